#pragma once

#include <QStringList>
#include <QVariantMap>

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

// The filter of a set of criteria rows: the lines to append to the fixed part and the
// value of each parameter they name.
struct ClausulaFiltro
{
    enum class Falha { Nenhuma, DataInvalida, Criterio };
    Falha falha = Falha::Nenhuma;
    QStringList linhas;
    QVariantMap valores;
};

// Builds the WHERE lines of every row of `criterios`, in order, over the fields of
// `tabela`. Values are typed by their field: text, a dd/mm/yyyy date (DataInvalida when it
// is not one), or a number; a row naming an unknown field or operator, or a number that
// does not read as one, is a Criterio failure.
ClausulaFiltro montaClausulaFiltro(const db::DataSet &criterios, const db::DataSet &tabela);

} // namespace vorna::framework
