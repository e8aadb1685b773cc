#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorna::importacao {

// A supplier file read once into memory. A byte-order mark selects the encoding,
// otherwise the workstation's ANSI code page (Windows-1252). The text is held once, as the
// UTF-8 that is stored with the file row; a line is decoded when it is asked for, so a
// large file never sits in memory twice over.
class ArquivoTexto
{
public:
    // Throws vorna::db::Error when the file cannot be read.
    static ArquivoTexto le(const QString &caminho);
    static ArquivoTexto deBytes(const QByteArray &bytes);

    // Lines end at LF, CR LF or CR; a final line break adds no empty line.
    qsizetype quantidade() const { return qsizetype(mInicios.size()); }
    QString linha(qsizetype i) const;
    // Every line at once: for small files.
    QStringList linhas() const;
    // The text kept with the file row, in UTF-8: every line followed by CR LF.
    const QByteArray &textoGravado() const { return mTexto; }

private:
    template <typename Unidade, typename Decodifica>
    void monta(const Unidade *dados, qsizetype tamanho, Decodifica decodifica);
    // Windows-1252, the usual case, byte by byte.
    void montaAnsi(const QByteArray &bytes);
    // Keeps the bytes themselves when they already are the text kept; false otherwise.
    bool guardaComoEsta(const QByteArray &bytes);

    QByteArray mTexto;
    // Where each line starts in mTexto; it ends two bytes before the next one starts.
    std::vector<qsizetype> mInicios;
};

} // namespace vorna::importacao
