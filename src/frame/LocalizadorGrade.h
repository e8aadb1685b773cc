#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace vorna::frame {

// Translations of the grids' built-in texts, read from an INI file: one section per
// language, in file order, each holding "KEY=text" lines.
class LocalizadorGrade
{
public:
    // Reads the file; false (and nothing loaded) when it cannot be read.
    bool carrega(const QString &caminho);
    QStringList idiomas() const { return mIdiomas; }

    // Index into idiomas(), counting from 0.
    void setIdioma(int indice) { mIndice = indice; }
    int idioma() const { return mIndice; }
    void setAtivo(bool ativo) { mAtivo = ativo; }
    bool ativo() const { return mAtivo; }

    // The selected language's text for `chave` while active, else `padrao`.
    QString texto(const QString &chave, const QString &padrao) const;

private:
    QStringList mIdiomas;
    QList<QHash<QString, QString>> mTextos;
    int mIndice = 0;
    bool mAtivo = false;
};

} // namespace vorna::frame
