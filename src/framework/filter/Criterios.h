#pragma once

#include <QString>
#include <QStringList>

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

// A criteria row: connective ("E" or "OU"), field name, operator word and one or two
// values. The browse form keeps its rows between two uses of the filter dialog and the
// dialog edits its own copy; both are criteria queries shaped by defineConsultaCriterios.
namespace criterio {
inline const QString Conector = QStringLiteral("CONECTOR");
inline const QString Campo = QStringLiteral("CAMPO");
inline const QString Operador = QStringLiteral("OPERADOR");
inline const QString Valor1 = QStringLiteral("VALOR1");
inline const QString Valor2 = QStringLiteral("VALOR2");
} // namespace criterio

// The twelve operator words a criteria row may hold, in the order the dialog lists them.
QStringList operadoresCriterio();

// Shapes `consulta` as a criteria query: the five text columns above (2, 30, 15, 40 and 40
// characters, in that order) and update statements that are only comments, so that rows
// are appended, edited and deleted in memory and nothing is ever written to the database.
// The data set needs no connection; open() (again) leaves it empty.
void defineConsultaCriterios(db::DataSet &consulta);

// Copies every row of `origem` into `destino`, which is reopened empty first; fields are
// copied by position, values as they are. A closed `origem` copies no row.
void CopiaCriterios(db::DataSet &destino, const db::DataSet &origem);

} // namespace vorna::framework
