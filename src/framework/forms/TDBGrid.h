#pragma once

#include "framework/forms/GradeDataSet.h"

namespace vorna::framework {

// The plain data grid. A click on a column title is reported by TitleClick, which a screen
// wires to its form's CliqueTitulo; Enter in the grid moves to the next column.
class TDBGrid : public GradeDataSet
{
    Q_OBJECT

public:
    TDBGrid(const QString &nome, QWidget *parent);

    bool ReadOnly() const { return mReadOnly; }
    void setReadOnly(bool somenteLeitura) { mReadOnly = somenteLeitura; }

    // The selected column moves one to the right, from the last visible one to the first.
    void avancaColuna();

signals:
    void TitleClick(int coluna);

private:
    bool mReadOnly = false;
};

} // namespace vorna::framework
