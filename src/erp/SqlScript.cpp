/*
 * Cuts a SQL script into statements at semicolons, walking it one character at a time. It skips
 * over text where a semicolon does not end a statement: line and block comments, quoted text and
 * identifiers, and dollar-quoted bodies. Comments are dropped and quoted parts are copied whole.
 * An unterminated comment, quote or dollar body throws with the line it starts on.
 */
#include "erp/SqlScript.h"

#include "db/Error.h"

namespace vorna::erp {

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The dollar-quote tag starting at `pos` ("$$" or "$name$"), or an empty string.
QString dollarTag(const QString &text, qsizetype pos)
{
    // A $ right after a letter, digit, _ or $ belongs to a name and opens no tag.
    if (pos > 0 && isIdentifierChar(text.at(pos - 1)))
        return QString();
    qsizetype end = pos + 1;
    // Example: at "$body$" the loop stops on the second $ and the tag is "$body$"; "$$" gives
    // "$$"; at "$1" no $ follows, so there is no tag.
    if (end < text.size() && (text.at(end).isLetter() || text.at(end) == QLatin1Char('_'))) {
        while (end < text.size()
               && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')))
            ++end;
    }
    if (end < text.size() && text.at(end) == QLatin1Char('$'))
        return text.mid(pos, end - pos + 1);
    return QString();
}

[[noreturn]] void unterminated(const char *what, const QString &text, qsizetype pos)
{
    // The line is one more than the newlines before pos.
    const qsizetype line = text.left(pos).count(QLatin1Char('\n')) + 1;
    throw db::Error(QStringLiteral("Script SQL inválido: %1 sem fim a partir da linha %2.")
                        .arg(QString::fromUtf8(what))
                        .arg(line));
}

} // namespace

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    // Whether current holds anything but whitespace; finish() drops a statement without it, so
    // ";;" or a stretch of comments yields nothing.
    bool hasCode = false;
    const qsizetype n = script.size();
    qsizetype i = 0;

    auto finish = [&] {
        if (hasCode)
            statements.append(current.trimmed());
        current.clear();
        hasCode = false;
    };

    while (i < n) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                unterminated("comentário", script, i);
            // A block comment becomes a space so the tokens on either side stay apart.
            current += QLatin1Char(' ');
            i = end + 2;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            for (;;) {
                end = script.indexOf(c, end);
                if (end < 0)
                    unterminated(c == QLatin1Char('\'') ? "texto" : "identificador", script, i);
                // A doubled quote is an escaped quote inside the text, so the search continues
                // past it.
                if (end + 1 < n && script.at(end + 1) == c) {
                    end += 2; // doubled quote inside
                    continue;
                }
                break;
            }
            current += script.mid(i, end - i + 1);
            hasCode = true;
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('$')) {
            const QString tag = dollarTag(script, i);
            if (!tag.isEmpty()) {
                const qsizetype end = script.indexOf(tag, i + tag.size());
                if (end < 0)
                    unterminated("corpo entre cifrões", script, i);
                current += script.mid(i, end + tag.size() - i);
                hasCode = true;
                i = end + tag.size();
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            finish();
            ++i;
            continue;
        }
        current += c;
        if (!c.isSpace())
            hasCode = true;
        ++i;
    }
    finish();
    return statements;
}

} // namespace vorna::erp
