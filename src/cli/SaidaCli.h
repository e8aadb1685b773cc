#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vorna::cli {

// Where the tool writes: results on stdout, messages and progress on stderr, in UTF-8.
class SaidaCli
{
public:
    void escreve(const QString &texto) const;     // stdout
    void escreveErro(const QString &texto) const; // stderr
    void escreveJson(const QJsonObject &objeto) const;
};

// JSON value of a database column: dates "YYYY-MM-DD", date-times "YYYY-MM-DDTHH:MM:SS",
// numbers as numbers (integral values as integers), nulls as null.
QJsonValue valorJson(const QString &coluna, const QVariant &valor);
// The same value as table text ("" for null).
QString textoValor(const QString &coluna, const QVariant &valor);
// Messages of the system use \r as line break; a terminal wants \n.
QString textoLegivel(const QString &mensagem);
// A plain text table with a header line, columns left-aligned and padded.
QString tabela(const QStringList &cabecalhos, const QList<QStringList> &linhas);

} // namespace vorna::cli
