/*
 * Reads an INI-like file whose sections name languages into parallel lists of names and
 * key-to-text tables. texto answers from the table chosen by mIndice while mAtivo is set, else
 * returns the given default.
 */
#include "frame/LocalizadorGrade.h"

#include <QFile>
#include <QStringDecoder>

namespace vorna::frame {

bool LocalizadorGrade::carrega(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = arquivo.readAll();
    // Files written on Windows workstations are often in the ANSI code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Bytes that are not valid UTF-8 are reread as Latin-1, which maps every byte to a character.
    QString conteudo = utf8(bytes);
    if (utf8.hasError())
        conteudo = QString::fromLatin1(bytes);

    QStringList idiomas;
    QList<QHash<QString, QString>> textos;
    const QStringList linhas = conteudo.split(QLatin1Char('\n'));
    for (QString linha : linhas) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            idiomas.append(linha.mid(1, linha.size() - 2).trimmed());
            textos.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Lines before the first section, or with no key before '=', are ignored; a repeated key
        // keeps its last value, and text after '=' keeps its leading spaces.
        if (igual > 0 && !textos.isEmpty())
            textos.last().insert(linha.left(igual).trimmed(), linha.mid(igual + 1));
    }
    // The lists change only after a successful open; mIndice is left as is and may now fall
    // outside them, which texto checks.
    mIdiomas = idiomas;
    mTextos = textos;
    return true;
}

QString LocalizadorGrade::texto(const QString &chave, const QString &padrao) const
{
    if (!mAtivo || mIndice < 0 || mIndice >= mTextos.size())
        return padrao;
    return mTextos.at(mIndice).value(chave, padrao);
}

} // namespace vorna::frame
