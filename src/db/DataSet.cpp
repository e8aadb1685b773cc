/*
 * Keeps a statement's rows in memory with a current row, and writes edits back through update
 * statements. open() reads rows either through SqliteRows or through a QSqlQuery, builds or reuses
 * Field objects, and takes a snapshot of the row pointers in mCommitted. Moving, inserting and
 * deleting first post a pending edit through leaveEditing. post and deleteRecord either write at
 * once or add the row to mLog. mRows, mCommitted and mLog hold shared pointers to the same Row
 * objects, so a row edited through mRows is the row the log writes and the row cancelUpdates
 * restores.
 */
#include "db/DataSet.h"

#include "db/ColumnType.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/NativeHandles.h"
#include "db/Query.h"
#include "db/SqliteRows.h"
#include "db/Statement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace vorna::db {

DataSet::DataSet(Database &db, QObject *parent) : QObject(parent), mDb(&db)
{
    // The connection keeps a list of its data sets so that it can close them, or make them forget
    // it when it is destroyed.
    mDb->attach(this);
}

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::~DataSet()
{
    // Only the constructor that takes a connection attaches. mDb is also null after
    // forgetDatabase, and then there is nothing to detach from.
    if (mDb)
        mDb->detach(this);
}

void DataSet::setParam(const QString &name, const QVariant &value)
{
    // Names are stored upper-cased, and param() upper-cases the name it looks up, so "id", "Id"
    // and ":ID"'s name "ID" all reach the same entry.
    mParams.insert(name.toUpper(), value);
}

QVariant DataSet::param(const QString &name) const
{
    return mParams.value(name.toUpper());
}

void DataSet::setHandler(Event event, Handler handler)
{
    // Each event has one handler; setting another replaces it.
    mHandlers[event] = std::move(handler);
}

void DataSet::fire(Event event)
{
    const auto it = mHandlers.find(event);
    // An empty std::function stored for an event is skipped rather than called.
    if (it != mHandlers.end() && it->second)
        it->second(*this);
}

// ---- opening -------------------------------------------------------------------------

void DataSet::open()
{
    // Reopening goes through close() so that old rows, the log and the edit backup are dropped; on
    // a first open the state is Inactive and close() does nothing.
    close();
    // When isNoOp rejects the statement, the fields come from the declared definitions alone and
    // the set starts empty.
    if (isNoOp(mSql)) {
        defineFields(mFieldDefs);
        mRows.clear();
    } else {
        readStatement();
    }
    // Whatever was read becomes the state that cancelUpdates() returns to.
    mCommitted = mRows;
    mState = State::Browse;
    // An empty result gives no current row: recNo() is -1 and both bof and eof are true.
    mCurrent = mRows.empty() ? -1 : 0;
    mBof = true;
    mEof = mRows.empty();
    emit rowsReset();
    emit currentChanged(mCurrent);
    fire(Event::AfterOpen);
}

void DataSet::readStatement()
{
    Database &db = requireDatabase();
    // The lines are joined with newlines, so the text runs exactly as the list holds it.
    const QString text = mSql.join(QLatin1Char('\n'));
    // A connection for which sqliteHandle yields a handle is read through SqliteRows; any other
    // connection is read through QSqlQuery.
    if (sqliteHandle(db))
        readSqlite(db, text);
    else
        readQuery(db, text);
}

// SQLite's rows straight from its own handle: the driver's way costs a QVariant and a copy
// per value before each field converts it.
void DataSet::readSqlite(Database &db, const QString &text)
{
    // Each named parameter is resolved through param(), so one that was never set goes to sqlValue
    // as a null QVariant.
    SqliteRows result(db, text, [&](const QString &name) { return sqlValue(db, param(name)); });
    // The fields must be defined before the loop, because take() converts each row's values
    // through mFields.
    defineFields(withOverrides(result.columns()));
    std::vector<RowPtr> rows;
    while (result.atRow()) {
        auto row = std::make_shared<Row>();
        row->values = result.take(mFields);
        // The copy is the baseline that OLD_ placeholders bind and that cancelUpdates() restores.
        row->original = row->values;
        rows.push_back(std::move(row));
    }
    mRows = std::move(rows);
}

void DataSet::readQuery(Database &db, const QString &text)
{
    QSqlQuery query(db.connection());
    // Rows are read once, in order, so the driver need not keep earlier rows to allow scrolling
    // back.
    query.setForwardOnly(true);
    // PostgreSQL's NUMERIC as its exact text: the fields keep what a double would drop.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(text))
        throw Error(databaseMessage(query.lastError()));
    // Every placeholder in the text is bound, including those never set; their param() is null.
    for (const QString &name : placeholders(text))
        query.bindValue(QLatin1Char(':') + name, sqlValue(db, param(name)));
    if (!query.exec())
        throw Error(databaseMessage(query.lastError()));

    QList<FieldDef> defs;
    // One definition per result column, taken from what columnType reports for that column.
    for (int i = 0; i < query.record().count(); ++i)
        defs.append(columnType(query, i));
    defineFields(withOverrides(defs));

    std::vector<RowPtr> rows;
    while (query.next()) {
        auto row = std::make_shared<Row>();
        row->values.reserve(qsizetype(mFields.size()));
        for (const auto &field : mFields)
            row->values.append(field->convert(query.value(field->index())));
        row->original = row->values;
        rows.push_back(std::move(row));
    }
    mRows = std::move(rows);
}

// For each reported column, a declared definition of the same name, in any case, replaces its
// type, size and blob flag, while the result's own spelling of the name stays. If two declarations
// match, the later one wins. Example: declared scale -1 and engine scale 2 keep 2; a declared
// scale of 4 gives 4.
QList<FieldDef> DataSet::withOverrides(QList<FieldDef> defs) const
{
    for (FieldDef &def : defs) {
        for (const FieldDef &declared : mFieldDefs) {
            // The engine's scale stays unless the declaration names one.
            if (declared.name.compare(def.name, Qt::CaseInsensitive) == 0)
                def = FieldDef{def.name, declared.type, declared.size, declared.blob,
                               declared.scale >= 0 ? declared.scale : def.scale};
        }
    }
    return defs;
}

// Field objects outlive a reopen when their column is still there, so that references
// and display formats taken after an earlier open stay good.
void DataSet::defineFields(const QList<FieldDef> &defs)
{
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < defs.size(); ++i) {
        // A reused field is moved out of mFields, which leaves a null slot behind; this is why the
        // search skips null entries.
        auto kept = std::find_if(mFields.begin(), mFields.end(), [&](const auto &field) {
            return field && field->name().compare(defs[i].name, Qt::CaseInsensitive) == 0;
        });
        if (kept != mFields.end()) {
            (*kept)->redefine(i, defs[i]);
            fields.push_back(std::move(*kept));
        } else {
            fields.push_back(std::make_unique<Field>(*this, i, defs[i]));
        }
    }
    // Old fields whose names are not in defs are destroyed here.
    mFields = std::move(fields);
}

void DataSet::close()
{
    // Closing twice emits rowsReset only once.
    if (mState == State::Inactive)
        return;
    mState = State::Inactive;
    mRows.clear();
    mCommitted.clear();
    mLog.clear();
    mEditBackup.clear();
    mCurrent = -1;
    mBof = mEof = true;
    emit rowsReset();
}

// ---- fields --------------------------------------------------------------------------

const Field &DataSet::field(int index) const
{
    // An out-of-range index throws instead of reaching the vector.
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Campo %1 não existe.").arg(index));
    return *mFields[size_t(index)];
}

Field &DataSet::field(int index)
{
    // The const_cast is sound here because *this is itself non-const.
    return const_cast<Field &>(std::as_const(*this).field(index));
}

const Field *DataSet::findField(const QString &name) const
{
    for (const auto &field : mFields) {
        // The search is linear and ignores case. When two fields share a name in different cases,
        // the first one is returned.
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

Field *DataSet::findField(const QString &name)
{
    return const_cast<Field *>(std::as_const(*this).findField(name));
}

const Field &DataSet::fieldByName(const QString &name) const
{
    const Field *field = findField(name);
    if (!field)
        throw Error(QStringLiteral("Campo %1 não encontrado.").arg(name));
    return *field;
}

Field &DataSet::fieldByName(const QString &name)
{
    return const_cast<Field &>(std::as_const(*this).fieldByName(name));
}

QVariant DataSet::currentValue(int index) const
{
    // With no current row the value is null. QList::value also gives null for an index past the
    // row's values.
    return mCurrent < 0 ? QVariant() : mRows[size_t(mCurrent)]->values.value(index);
}

QVariant DataSet::currentOldValue(int index) const
{
    return mCurrent < 0 ? QVariant() : mRows[size_t(mCurrent)]->original.value(index);
}

void DataSet::setCurrentValue(int index, const QVariant &value)
{
    // Fields write through this method, so assigning a value outside edit or insert state throws.
    // rowChanged lets a grid repaint the row.
    if (!isEditing())
        throw Error(QStringLiteral("O registro não está em edição."));
    mRows[size_t(mCurrent)]->values[index] = value;
    emit rowChanged(mCurrent);
}

QVariant DataSet::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount())
        throw Error(QStringLiteral("Registro %1 não existe.").arg(row));
    // field() checks fieldIndex and throws for a bad index before the row's values are read.
    return mRows[size_t(row)]->values.value(field(fieldIndex).index());
}

QVariant DataSet::value(int row, const QString &fieldName) const
{
    return value(row, fieldByName(fieldName).index());
}

// ---- navigation ----------------------------------------------------------------------

void DataSet::requireOpen() const
{
    if (!isOpen())
        throw Error(QStringLiteral("O conjunto de dados está fechado."));
}

void DataSet::requireRow() const
{
    if (mCurrent < 0)
        throw Error(QStringLiteral("Não há registro corrente."));
}

void DataSet::leaveEditing()
{
    requireOpen();
    // An edit is posted before moving, so a BeforePost handler or a failed write that throws stops
    // the move as well.
    if (isEditing())
        post();
}

void DataSet::setCurrent(int row)
{
    // Moving to the row that is already current emits nothing, but the callers still update bof
    // and eof.
    if (row == mCurrent)
        return;
    mCurrent = row;
    resetBlobFlags();
    emit currentChanged(row);
}

void DataSet::first()
{
    leaveEditing();
    // On an empty set this gives no current row, with both flags true.
    setCurrent(isEmpty() ? -1 : 0);
    mBof = true;
    mEof = isEmpty();
}

void DataSet::last()
{
    leaveEditing();
    // On an empty set recordCount() - 1 is -1, which means no current row.
    setCurrent(recordCount() - 1);
    mBof = isEmpty();
    mEof = true;
}

void DataSet::next()
{
    leaveEditing();
    // At the last row the position stays and only eof is set. Example: 3 rows with current 2 gives
    // 3 < 3, which is false, so eof becomes true.
    if (mCurrent + 1 < recordCount()) {
        setCurrent(mCurrent + 1);
        mBof = false;
        mEof = false;
    } else {
        mEof = true;
    }
}

void DataSet::prior()
{
    leaveEditing();
    // At row 0, or with no row, the position stays and only bof is set.
    if (mCurrent > 0) {
        setCurrent(mCurrent - 1);
        mBof = false;
        mEof = false;
    } else {
        mBof = true;
    }
}

void DataSet::moveTo(int row)
{
    leaveEditing();
    // Any pending edit is posted before the range check, so a bad row still posts the edit and
    // then throws.
    if (row < 0 || row >= recordCount())
        throw Error(QStringLiteral("Registro %1 não existe.").arg(row));
    setCurrent(row);
    mBof = mEof = false;
}

bool DataSet::locate(const QString &fieldName, const QVariant &value)
{
    leaveEditing();
    const Field &field = fieldByName(fieldName);
    QVariant wanted;
    try {
        // A value the field cannot convert can match no row, so locate returns false without
        // moving.
        wanted = field.convert(value);
    } catch (const Error &) {
        return false;
    }
    for (int row = 0; row < recordCount(); ++row) {
        // The comparison is QVariant equality against the converted value, scanning from row 0, so
        // the first match wins.
        if (mRows[size_t(row)]->values.value(field.index()) == wanted) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// ---- editing -------------------------------------------------------------------------

void DataSet::resetBlobFlags()
{
    // Each field's blob-modified flag covers one edit. Flags are cleared on every move and on
    // every change of editing state.
    for (const auto &field : mFields)
        field->mBlobModified = false;
}

void DataSet::edit()
{
    requireOpen();
    // Calling edit() again while already editing or inserting keeps the backup taken by the first
    // call.
    if (isEditing())
        return;
    requireRow();
    // cancel() restores the row from this copy; the row's original values stay as they were.
    mEditBackup = mRows[size_t(mCurrent)]->values;
    mState = State::Edit;
    resetBlobFlags();
}

void DataSet::insert()
{
    leaveEditing();
    // With no current row (-1) the new row goes to position 0.
    startInsert(std::max(mCurrent, 0));
}

void DataSet::append()
{
    leaveEditing();
    startInsert(recordCount());
}

// The new row holds one null per field and is placed before the row at position. Example: with 3
// rows and current 1, the new row becomes row 1 and the old row 1 becomes row 2. mCommitted is not
// touched, so cancelUpdates() drops the new row.
void DataSet::startInsert(int position)
{
    auto row = std::make_shared<Row>();
    for (int i = 0; i < fieldCount(); ++i)
        row->values.append(QVariant());
    row->original = row->values;
    mRows.insert(mRows.begin() + position, row);
    mState = State::Insert;
    mCurrent = position;
    mBof = mEof = false;
    resetBlobFlags();
    emit rowsReset();
    emit currentChanged(mCurrent);
    fire(Event::AfterInsert);
}

void DataSet::post()
{
    requireOpen();
    if (!isEditing())
        return;
    // A BeforePost handler that throws leaves the data set in Edit or Insert state.
    fire(Event::BeforePost);
    const RowPtr row = mRows[size_t(mCurrent)];
    const Change change = mState == State::Insert ? Change::Inserted : Change::Modified;
    if (mCachedUpdates) {
        record(row, change);
    } else {
        // If writeNow throws, the state is still Edit or Insert, so the caller can correct the row
        // and post again, or cancel.
        writeNow(*row, change);
        // Once the row is written, its values become the baseline for later OLD_ placeholders.
        row->original = row->values;
        mCommitted = mRows;
    }
    mState = State::Browse;
    mEditBackup.clear();
    resetBlobFlags();
    emit rowChanged(mCurrent);
    fire(Event::AfterPost);
}

void DataSet::cancel()
{
    requireOpen();
    if (mState == State::Insert) {
        // The placeholder row is removed, and the current row stays at the same index or moves to
        // the last row. Example: inserting into an empty set and then cancelling gives min(0, -1)
        // = -1, so there is no current row.
        mRows.erase(mRows.begin() + mCurrent);
        mState = State::Browse;
        mCurrent = std::min(mCurrent, recordCount() - 1);
        mBof = mEof = isEmpty();
        emit rowsReset();
        emit currentChanged(mCurrent);
    } else if (mState == State::Edit) {
        // The row gets back the values it had when edit() was called.
        mRows[size_t(mCurrent)]->values = mEditBackup;
        mState = State::Browse;
        emit rowChanged(mCurrent);
    }
    // In Browse state cancel() only clears the backup and the blob flags.
    mEditBackup.clear();
    resetBlobFlags();
}

void DataSet::deleteRecord()
{
    requireOpen();
    if (mState == State::Insert) {
        cancel();
        return;
    }
    // In Edit state, unposted changes are discarded before deleting. The delete statement binds
    // the restored values, and its OLD_ placeholders bind the originals.
    cancel();
    requireRow();
    // A BeforeDelete handler that throws stops the delete with the row still in place.
    fire(Event::BeforeDelete);
    const RowPtr row = mRows[size_t(mCurrent)];
    if (mCachedUpdates)
        record(row, Change::Deleted);
    else
        writeNow(*row, Change::Deleted);
    // The row leaves mRows, but mLog and, with cached updates on, mCommitted still hold it.
    mRows.erase(mRows.begin() + mCurrent);
    // With cached updates on, mCommitted still holds the deleted row, so cancelUpdates() can bring
    // it back.
    if (!mCachedUpdates)
        mCommitted = mRows;
    // The row that followed the deleted one takes its index; if the last row was deleted, the new
    // last row becomes current.
    mCurrent = std::min(mCurrent, recordCount() - 1);
    mBof = mEof = isEmpty();
    emit rowsReset();
    emit currentChanged(mCurrent);
    fire(Event::AfterDelete);
}

// ---- change log ----------------------------------------------------------------------

// A row has one entry in the log, kept at the place of its first change: a row inserted
// and then deleted leaves none, a changed row that is deleted is deleted by its old key.
void DataSet::record(const RowPtr &row, Change change)
{
    // A row's first change appends it to the log, which keeps the log in the order rows first
    // changed.
    if (row->change == Change::None) {
        row->change = change;
        mLog.push_back(row);
    } else if (change == Change::Deleted && row->change == Change::Inserted) {
        mLog.erase(std::find(mLog.begin(), mLog.end(), row));
        row->change = Change::None;
    } else if (change == Change::Deleted) {
        row->change = Change::Deleted;
    }
}

// Logged rows never carry None. Modified and any other value fall to the modify statement.
const QStringList &DataSet::statementFor(Change change) const
{
    switch (change) {
    case Change::Inserted:
        return mUpdateSql.insertSql;
    case Change::Deleted:
        return mUpdateSql.deleteSql;
    default:
        return mUpdateSql.modifySql;
    }
}

void DataSet::forgetDatabase()
{
    // Closing first drops the rows, the log and the edit backup together with the connection.
    close();
    mDb = nullptr;
}

Database &DataSet::requireDatabase() const
{
    if (!mDb)
        throw Error(QStringLiteral("O conjunto de dados não tem conexão com a base de dados."));
    return *mDb;
}

void DataSet::write(Query &query, const QStringList &statement, const Row &row)
{
    static const QLatin1String oldPrefix("OLD_");
    // In applyUpdates one query serves many rows, so its text and bindings are rebuilt for each
    // row.
    query.clear();
    query.add(statement);
    // A placeholder that names a field binds the row's current value. OLD_NAME binds the value
    // last read or committed for field NAME. A field literally named OLD_X is matched before the
    // prefix rule is tried.
    for (const QString &name : placeholders(query.text())) {
        if (const Field *field = findField(name)) {
            query.bind(name, row.values.value(field->index()));
        } else if (name.startsWith(oldPrefix, Qt::CaseInsensitive)
                   && (field = findField(name.mid(oldPrefix.size())))) {
            query.bind(name, row.original.value(field->index()));
        } else {
            throw Error(QStringLiteral("O parâmetro %1 não corresponde a nenhum campo.").arg(name));
        }
    }
    query.exec();
    // Nothing written means the row is no longer what was read.
    if (query.numRowsAffected() == 0)
        throw Error(QStringLiteral("O registro não foi gravado: ele foi alterado ou excluído "
                                   "por outro usuário."));
}

void DataSet::writeNow(const Row &row, Change change)
{
    const QStringList &statement = statementFor(change);
    // When the change kind has no statement, nothing is sent and the change stands only in memory.
    if (isNoOp(statement))
        return;
    Query query(requireDatabase());
    write(query, statement, row);
}

void DataSet::applyUpdates()
{
    leaveEditing();
    // One Query per change kind, created on first use and reused for every later row of that kind.
    std::map<Change, std::unique_ptr<Query>> queries;
    // Rows are written in log order. Nothing here clears mLog or updates original; commitUpdates()
    // or cancelUpdates() does that.
    for (const RowPtr &row : mLog) {
        const QStringList &statement = statementFor(row->change);
        if (isNoOp(statement))
            continue;
        auto &query = queries[row->change];
        if (!query)
            query = std::make_unique<Query>(requireDatabase());
        write(*query, statement, *row);
    }
}

void DataSet::commitUpdates()
{
    for (const RowPtr &row : mLog) {
        // The written values become the new baseline. Deleted rows are no longer in mRows and
        // simply leave with the log.
        row->original = row->values;
        row->change = Change::None;
    }
    mLog.clear();
    // The current rows, without the deleted ones, are now what cancelUpdates() returns to.
    mCommitted = mRows;
}

void DataSet::cancelUpdates()
{
    requireOpen();
    // A pending edit or insert is discarded first, so its row is not restored as if it had been
    // posted.
    cancel();
    for (const RowPtr &row : mLog) {
        // Modified and deleted rows get back their original values. Inserted rows are dropped in
        // the next step.
        row->values = row->original;
        row->change = Change::None;
    }
    mLog.clear();
    // Restoring the committed list removes inserted rows and puts deleted rows back in their
    // committed order.
    mRows = mCommitted;
    // The current row is clamped into range. Examples: -1 with 2 rows gives 0, 5 with 2 rows gives
    // 1, and an empty set gives -1.
    mCurrent = std::min(std::max(mCurrent, 0), recordCount() - 1);
    mBof = mEof = isEmpty();
    emit rowsReset();
    emit currentChanged(mCurrent);
}

} // namespace vorna::db
