#pragma once

#include <QString>
#include <QStringList>

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

// When the sort rewriting adds the line "/* Clausula WHERE */" before its own lines.
enum class RegraMarcadorWhere {
    // When the statement text holds no WHERE marker anywhere (the browse form).
    SemMarcadorWhere,
    // When the statement had no ORDER BY marker line, whatever else it holds (the detail
    // form).
    SemMarcadorOrderBy,
};

// The statement `instrucao` sorted by `campo`: the last "/* Clausula ORDER BY */" line and
// every line after it go (a marker on the first line counts as none), the WHERE marker is
// added by `regra`, then the ORDER BY marker and "ORDER BY" with the field name in double
// quotes, followed by a blank and `direcao` when one is given ("ASC" or "DESC").
QStringList ordenaInstrucao(const QStringList &instrucao, const QString &campo,
                            RegraMarcadorWhere regra, const QString &direcao = QString());

// Sorts a list query: rewrites its statement as above and reopens it, with the hourglass
// cursor meanwhile. A statement the database refuses stays rewritten, the query closed, and
// the failure (db::Error) goes on.
void reordena(db::DataSet &consulta, const QString &campo, RegraMarcadorWhere regra,
              const QString &direcao = QString());

} // namespace vorna::framework
