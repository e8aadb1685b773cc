#pragma once

#include <QList>
#include <QString>

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

// A grid as the listing report prints it, built by the screen that owns the grid: the
// report needs neither the widget nor the form, only what the grid shows.
struct GradeImpressa
{
    // The three kinds of grid a browse form prints; they differ in which columns are
    // printed and which field types are right-justified.
    enum class Tipo {
        GradeDados, // a plain data grid (TDBGrid)
        TabelaSuite, // a grid-suite table view (TcxGridDBTableView)
        BandasSuite, // a grid-suite banded table view (TcxGridDBBandedTableView)
    };

    struct Coluna
    {
        QString titulo;
        int largura = 0; // on-screen width in pixels
        QString campo; // field name in the data set
        bool visivel = true;
    };

    Tipo tipo = Tipo::GradeDados;
    db::DataSet *dataSet = nullptr; // the rows to print; null prints empty bands
    QList<Coluna> colunas; // in the grid's column order
};

} // namespace vorna::framework
