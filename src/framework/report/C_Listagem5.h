#pragma once

#include "framework/report/C_Relatorio_Default5.h"
#include "framework/report/GradeImpressa.h"

#include <QMetaType>

namespace vorna::framework {

// The listing of a browse form's grid: one column per grid column, with the grid's titles
// and widths, over the rows of the grid's data set.
class TF_Listagem5 : public TF_Relatorio_Default5
{
    Q_OBJECT

public:
    explicit TF_Listagem5(QObject *parent = nullptr);

    BandaRelatorio *ColumnHeaderBand1() const { return mCabecalhoColunas; }
    BandaRelatorio *DetailBand1() const { return mDetalhe; }

    // Fills the column-header and detail bands from the grid; a grid without a data set
    // leaves them empty. Columns that do not fit the page are left out (the page turns
    // landscape first when they do not fit a portrait one), and the page header names them.
    void CriaRelatorio(const GradeImpressa &grade);

    // How a column of a grid of `tipo` over a field of `tipoCampo` is justified.
    static Qt::Alignment alinhamentoColuna(GradeImpressa::Tipo tipo, QMetaType::Type tipoCampo);

private:
    void adicionaColuna(const GradeImpressa::Coluna &coluna, Qt::Alignment alinhamento);
    void viraPaisagem();
    void avisaOmitidas();

    // Titles of the columns left out.
    QStringList mOmitidas;
};

} // namespace vorna::framework
