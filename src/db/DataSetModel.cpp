/*
 * Presents a DataSet's rows as a Qt table model. rowsReset from the data set resets the whole
 * model, and rowChanged becomes dataChanged for that row. A column maps to a field by position
 * when no columns are chosen, or by the chosen field's name, which is looked up on each call.
 * Cells read any row through DataSet::value, so showing them never moves the data set's current
 * row.
 */
#include "db/DataSetModel.h"

#include "db/DataSet.h"

namespace vorna::db {

DataSetModel::DataSetModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), mDataSet(&dataSet)
{
    connect(&dataSet, &DataSet::rowsReset, this, &DataSetModel::reset);
    connect(&dataSet, &DataSet::rowChanged, this, &DataSetModel::repaintRow);
}

void DataSetModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    mChosen = columns;
    endResetModel();
}

QList<DataSetModel::Column> DataSetModel::columns() const
{
    // With chosen columns, the captions come from the choice; otherwise every field is listed
    // under its own name.
    if (!mChosen.isEmpty())
        return mChosen;
    QList<Column> all;
    for (int i = 0; i < mDataSet->fieldCount(); ++i)
        all.append({mDataSet->field(i).name(), mDataSet->field(i).name()});
    return all;
}

int DataSetModel::fieldIndex(int column) const
{
    // Without chosen columns, a column number is a field index; anything past the last field gives
    // -1.
    if (mChosen.isEmpty())
        return column < mDataSet->fieldCount() ? column : -1;
    // The name is resolved on each call, so a chosen column whose field is missing after a reopen
    // shows empty cells instead of throwing.
    const Field *field = mDataSet->findField(mChosen.value(column).field);
    return field ? field->index() : -1;
}

void DataSetModel::setForegroundRule(ColourRule rule)
{
    mColourRule = std::move(rule);
    // A rule applies to every cell, so the whole table is signalled for ForegroundRole only.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A closed data set keeps its fields, but it reports no rows.
    return parent.isValid() || !mDataSet->isOpen() ? 0 : mDataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return mChosen.isEmpty() ? mDataSet->fieldCount() : int(mChosen.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The stored value is passed through the field's display format; EditRole returns it
        // unformatted.
        return mDataSet->field(field).format(mDataSet->value(index.row(), field));
    case Qt::EditRole:
        return mDataSet->value(index.row(), field);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter
            | (mDataSet->field(field).isNumeric() ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ForegroundRole:
        if (mColourRule) {
            const QColor colour = mColourRule(*mDataSet, index.row());
            if (colour.isValid())
                return colour;
        }
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns().value(section).caption;
}

void DataSetModel::reset()
{
    // The data set has already changed by the time rowsReset arrives, so an empty begin/end pair
    // only tells views to read everything again.
    beginResetModel();
    endResetModel();
}

void DataSetModel::repaintRow(int row)
{
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace vorna::db
