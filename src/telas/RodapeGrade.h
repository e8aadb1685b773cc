#pragma once

#include <QMap>
#include <QWidget>

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {
class GradeDataSet;
}

namespace vorna::importacao::ui {

// The footer of the item grid: the sum of some of its columns under each column, in a display
// format, and the number of boxes (rows) under another; follows the rows of the grid's data
// set, its column widths and its scrolling. A column is never narrower than its figure: a
// clipped sum would read as another value.
class RodapeGrade : public QWidget
{
    Q_OBJECT

public:
    RodapeGrade(framework::GradeDataSet &grade, const QStringList &campos, const QString &formato,
                const QString &campoContagem, QWidget *parent);

    // The text shown under the column of `campo`; empty for a column without a figure.
    QString textoSoma(const QString &campo) const { return mTextos.value(campo.toUpper()); }
    // Every figure by upper-case field name.
    const QMap<QString, QString> &textos() const { return mTextos; }
    // Sums the rows again.
    void recalcula();
    // The font the figures are painted in.
    QFont fonteTotais() const;

    // The footer's figures for the rows of `ds`: the sums of `campos` in `formato` and
    // "Caixas: n" under `campoContagem`, by upper-case field name.
    static QMap<QString, QString> totais(const db::DataSet &ds, const QStringList &campos,
                                         const QString &formato, const QString &campoContagem);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Widens each column whose figure does not fit it.
    void alargaColunas();

    framework::GradeDataSet &mGrade;
    QStringList mCampos;
    QString mFormato;
    QString mCampoContagem;
    QMap<QString, QString> mTextos;
};

} // namespace vorna::importacao::ui
