/*
 * Writes tool output as UTF-8 and turns text from outside into a form a terminal can show. Each
 * write is flushed at once, so stdout and stderr lines interleave in the order they were produced.
 * tabela passes every data cell through textoLegivel before measuring column widths, so the widths
 * count the escaped text that is actually printed.
 */
#include "cli/comum/SaidaCli.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace vorna::cli {

namespace {

void grava(FILE *destino, const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), destino);
    // Flushing after every write keeps results and messages in order when both streams go to the
    // same terminal.
    std::fflush(destino);
}

} // namespace

void SaidaCli::escreve(const QString &texto) const
{
    grava(stdout, texto);
}

void SaidaCli::escreveErro(const QString &texto) const
{
    grava(stderr, texto);
}

void SaidaCli::escreveJson(const QJsonObject &objeto) const
{
    grava(stdout, QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Indented)));
}

QString textoLegivel(const QString &texto, Quebras quebras)
{
    // C0 controls, DEL and C1 controls.
    const auto controle = [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); };
    // When there is nothing to escape, the input is returned unchanged, without building a copy.
    if (std::none_of(texto.cbegin(), texto.cend(), [&](QChar c) { return controle(c.unicode()); }))
        return texto;

    QString r;
    r.reserve(texto.size() + 16);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (!controle(c)) {
            r += QChar(c);
            continue;
        }
        // Example with Mantidas: "a\r\nb" becomes "a\nb", and a lone "\r" also becomes "\n".
        if (quebras == Quebras::Mantidas && (c == u'\r' || c == u'\n')) {
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
            r += QLatin1Char('\n');
            continue;
        }
        switch (c) {
        case u'\t':
            r += QLatin1String("\\t");
            break;
        case u'\n':
            r += QLatin1String("\\n");
            break;
        case u'\r':
            r += QLatin1String("\\r");
            break;
        default:
            // Other controls become two hex digits, e.g. ESC (0x1B) gives "\x1b" and BEL gives
            // "\x07".
            r += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        }
    }
    return r;
}

QString tabela(const QStringList &cabecalhos, const QList<QStringList> &linhas)
{
    QList<QStringList> celulas;
    celulas.reserve(linhas.size());
    for (const QStringList &linha : linhas) {
        QStringList seguras;
        for (const QString &c : linha)
            seguras.append(textoLegivel(c));
        celulas.append(seguras);
    }

    // The headers set the number of columns and are not escaped. A cell beyond the header count
    // affects no width and is never printed, and a short row is filled with empty cells.
    QList<qsizetype> larguras;
    for (const QString &c : cabecalhos)
        larguras.append(c.size());
    for (const QStringList &linha : celulas)
        for (qsizetype i = 0; i < linha.size() && i < larguras.size(); ++i)
            larguras[i] = std::max(larguras[i], linha.at(i).size());

    auto formata = [&larguras](const QStringList &linha) {
        QString s;
        for (qsizetype i = 0; i < larguras.size(); ++i) {
            const QString celula = i < linha.size() ? linha.at(i) : QString();
            // The last column is not padded, so no line ends in filler spaces.
            s += i + 1 < larguras.size() ? celula.leftJustified(larguras[i]) + QStringLiteral("  ")
                                         : celula;
        }
        // Trailing whitespace is cut, except on an all-blank line, which keeps its padding.
        return s.trimmed().isEmpty() ? s : s.remove(QRegularExpression(QStringLiteral("\\s+$")));
    };

    QString texto = formata(cabecalhos) + QLatin1Char('\n');
    QStringList tracos;
    // The separator row is made of dashes exactly as wide as each column, and goes through the
    // same formatting.
    for (qsizetype l : larguras)
        tracos.append(QString(l, QLatin1Char('-')));
    texto += formata(tracos) + QLatin1Char('\n');
    for (const QStringList &linha : celulas)
        texto += formata(linha) + QLatin1Char('\n');
    return texto;
}

} // namespace vorna::cli
