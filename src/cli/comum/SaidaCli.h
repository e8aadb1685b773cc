#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace vorna::cli {

// Where the tool writes: results on stdout, messages and progress on stderr, in UTF-8.
class SaidaCli
{
public:
    void escreve(const QString &texto) const; // stdout
    void escreveErro(const QString &texto) const; // stderr
    void escreveJson(const QJsonObject &objeto) const;
};

// What happens to line breaks in textoLegivel: kept as lines (messages, whose lines the
// system ends with \r or \r\n) or escaped like any other control character (one-line
// texts such as table cells and file names).
enum class Quebras { Escapadas, Mantidas };
// A text from a file or the database as the readable output may show it: control characters
// (U+0000-U+001F, U+007F, U+0080-U+009F) become "\t", "\r", "\n" or "\x1b"-style escapes,
// so that no byte of a supplier file can move the cursor or reprogram the terminal.
QString textoLegivel(const QString &texto, Quebras quebras = Quebras::Escapadas);
// A plain text table with a header line, columns left-aligned and padded. Every cell goes
// through textoLegivel.
QString tabela(const QStringList &cabecalhos, const QList<QStringList> &linhas);

} // namespace vorna::cli
