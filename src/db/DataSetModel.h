#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include <functional>

namespace vorna::db {

class DataSet;

// A read-only table over a data set's rows for grids: one column per field (or per
// chosen field), texts through the fields' display formats, numbers right-aligned.
// It follows the data set: opening, closing and adding or removing rows reset it, a
// changed row repaints.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString caption;
    };
    // Text colour of a row; an invalid colour keeps the view's own.
    using ColourRule = std::function<QColor(const DataSet &, int row)>;

    explicit DataSetModel(DataSet &dataSet, QObject *parent = nullptr);

    DataSet &dataSet() const { return *mDataSet; }
    // No columns chosen: every field, captioned with its name.
    void setColumns(const QList<Column> &columns);
    QList<Column> columns() const;
    // The data set's field index shown in a column; -1 when the data set lacks it.
    int fieldIndex(int column) const;
    void setForegroundRule(ColourRule rule);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: formatted text; EditRole: the stored value; TextAlignmentRole;
    // ForegroundRole from the colour rule.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void reset();
    void repaintRow(int row);

    DataSet *mDataSet;
    QList<Column> mChosen;
    ColourRule mColourRule;
};

} // namespace vorna::db
