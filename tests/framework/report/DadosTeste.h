#pragma once

#include "db/DataSet.h"
#include "framework/report/GradeImpressa.h"

#include <memory>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

// An in-memory data set of `linhas` rows with one field of each kind a grid shows
// (CODIGO integer, NOME text, VALOR float, EMISSAO date-time, NASCIMENTO date), and grids
// over it.
std::unique_ptr<vorna::db::DataSet> dadosTeste(int linhas);

// A grid of `tipo` with one column per (field, width) pair, titled after the field.
vorna::framework::GradeImpressa gradeTeste(vorna::framework::GradeImpressa::Tipo tipo,
                                           vorna::db::DataSet *dados,
                                           const QList<std::pair<QString, int>> &colunas);
