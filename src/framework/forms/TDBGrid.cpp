/*
 * Reports header clicks through TitleClick and moves the current column to the next visible one,
 * wrapping past the last.
 */
#include "framework/forms/TDBGrid.h"

#include <QHeaderView>

namespace vorna::framework {

TDBGrid::TDBGrid(const QString &nome, QWidget *parent) : GradeDataSet(nome, parent)
{
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::TitleClick);
}

void TDBGrid::avancaColuna()
{
    const int total = int(colunas().size());
    if (total == 0)
        return;
    int coluna = colunaAtual();
    // At most total steps, so with every column hidden it ends back at its start; 4 columns, at 3
    // with 0 hidden, lands on 1.
    for (int passo = 0; passo < total; ++passo) {
        coluna = (coluna + 1) % total;
        if (!isColumnHidden(coluna))
            break;
    }
    setColunaAtual(coluna);
}

} // namespace vorna::framework
