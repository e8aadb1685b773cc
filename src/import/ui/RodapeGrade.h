#pragma once

#include <QMap>
#include <QWidget>

namespace vorna::framework {
class GradeDataSet;
}

namespace vorna::importacao::ui {

// The footer of a grid: the sum of some of its columns, under each column, in a display
// format; follows the rows of the grid's data set, its column widths and its scrolling.
class RodapeGrade : public QWidget
{
    Q_OBJECT

public:
    RodapeGrade(framework::GradeDataSet &grade, const QStringList &campos, const QString &formato,
                QWidget *parent);

    // The text shown under the column of `campo`; empty for a column without a sum.
    QString textoSoma(const QString &campo) const { return mTextos.value(campo.toUpper()); }
    // Sums the rows again.
    void recalcula();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    framework::GradeDataSet &mGrade;
    QStringList mCampos;
    QString mFormato;
    QMap<QString, QString> mTextos;
};

} // namespace vorna::importacao::ui
