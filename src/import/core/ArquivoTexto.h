#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorna::importacao {

// A supplier file read once into memory. A byte-order mark selects the encoding,
// otherwise the workstation's ANSI code page (Windows-1252).
class ArquivoTexto
{
public:
    // Throws vorna::db::Error when the file cannot be read.
    static ArquivoTexto le(const QString &caminho);
    static ArquivoTexto deBytes(const QByteArray &bytes);

    // Lines end at LF, CR LF or CR; a final line break adds no empty line. The lines are
    // views into this object's text: keep the object alive while they are used, and copy
    // (QString::fromUtf16 or Inconsistencias) whatever must outlive it.
    const QStringList &linhas() const & { return mLinhas; }
    const QStringList &linhas() const && = delete;
    // The text kept with the file row: every line followed by CR LF.
    QString textoGravado() const { return mTexto; }

private:
    template <typename Unidade, typename Decodifica>
    void monta(const Unidade *dados, qsizetype tamanho, Decodifica decodifica);

    // The lines are views into mTexto (no copy of a file that may be large); mTexto is
    // never changed after it is built, so they stay valid for as long as this object's
    // text is shared.
    QString mTexto;
    QStringList mLinhas;
};

} // namespace vorna::importacao
