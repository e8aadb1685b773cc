#pragma once

#include "db/Field.h"
#include "db/FieldDef.h"
#include "db/UpdateSql.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vorna::db {

class Database;
class Query;

// A statement's rows held in memory with a current row, edited in place and written back
// through update statements. With cached updates on, posts and deletes only go to a change
// log until applyUpdates() runs the log's statements on the connection (in the order the
// rows first changed) and commitUpdates() accepts them; cancelUpdates() puts the rows back
// as they were. With cached updates off, each post and delete is written at once.
// Without a statement the data set lives in memory only, shaped by its field definitions.
// Every failure throws db::Error.
class DataSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    // Handlers of the data set's events. A "before" handler cancels its action by throwing
    // (db::SilentAbort or db::Error); the exception reaches the caller.
    enum class Event { AfterOpen, AfterInsert, BeforePost, AfterPost, BeforeDelete, AfterDelete };
    using Handler = std::function<void(DataSet &)>;

    explicit DataSet(Database &db, QObject *parent = nullptr);
    // In memory only: no statement can be opened or written.
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    Database *database() const { return mDb; }

    // The statement, one entry per line; open() runs it as it stands.
    QStringList &sql() { return mSql; }
    const QStringList &sql() const { return mSql; }
    void setSql(const QStringList &lines) { mSql = lines; }
    // `name` without the colon, any case. A parameter never set is bound as null.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    // The shape of an in-memory data set; for a statement, overrides of the type and width
    // its result reports for columns of the same name.
    void setFieldDefs(const QList<FieldDef> &defs) { mFieldDefs = defs; }

    // Reopens when already open; the current row becomes the first.
    void open();
    // Drops the rows and every pending change; the fields stay.
    void close();
    bool isOpen() const { return mState != State::Inactive; }
    State state() const { return mState; }
    bool isEditing() const { return mState == State::Edit || mState == State::Insert; }

    int fieldCount() const { return int(mFields.size()); }
    // Setting a field's value changes the data set: only a non-const data set hands out
    // fields that can.
    Field &field(int index);
    const Field &field(int index) const;
    // Any case. Throws when there is no such field.
    Field &fieldByName(const QString &name);
    const Field &fieldByName(const QString &name) const;
    Field *findField(const QString &name);
    const Field *findField(const QString &name) const;

    int recordCount() const { return int(mRows.size()); }
    bool isEmpty() const { return mRows.empty(); }
    // Index of the current row; -1 when there is none.
    int recNo() const { return mCurrent; }
    bool bof() const { return mBof; }
    bool eof() const { return mEof; }
    // Moving posts a pending edit first.
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // Makes the first row whose field equals `value` current; false leaves the row alone.
    bool locate(const QString &fieldName, const QVariant &value);
    // Any row's value, for grids.
    QVariant value(int row, int fieldIndex) const;
    QVariant value(int row, const QString &fieldName) const;

    void edit();
    // A new row before the current one; append() puts it at the end.
    void insert();
    void append();
    void post();
    void cancel();
    // In insert state this cancels the new row.
    void deleteRecord();

    bool cachedUpdates() const { return mCachedUpdates; }
    void setCachedUpdates(bool on) { mCachedUpdates = on; }
    UpdateSql &updateSql() { return mUpdateSql; }
    void setUpdateSql(const UpdateSql &statements) { mUpdateSql = statements; }
    bool updatesPending() const { return !mLog.empty(); }
    // Posts a pending edit, then writes the log; on failure the log stays as it was.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

    void setHandler(Event event, Handler handler);

signals:
    // Rows were read, dropped, added or removed: whoever shows them starts over.
    void rowsReset();
    void rowChanged(int row);
    void currentChanged(int row);

private:
    friend class Field;
    enum class Change { None, Modified, Inserted, Deleted };
    struct Row
    {
        QVariantList values;
        QVariantList original;
        Change change = Change::None;
    };
    using RowPtr = std::shared_ptr<Row>;

    QVariant currentValue(int index) const;
    QVariant currentOldValue(int index) const;
    void setCurrentValue(int index, const QVariant &value);

    void readStatement();
    void readSqlite(Database &db, const QString &text);
    void readQuery(Database &db, const QString &text);
    void defineFields(const QList<FieldDef> &defs);
    QList<FieldDef> withOverrides(QList<FieldDef> defs) const;
    void requireOpen() const;
    void requireRow() const;
    Database &requireDatabase() const;
    // The connection is being destroyed: closed, and without a connection from now on.
    friend class Database;
    void forgetDatabase();
    void leaveEditing();
    void startInsert(int position);
    void setCurrent(int row);
    void resetBlobFlags();
    void fire(Event event);
    void record(const RowPtr &row, Change change);
    void write(Query &query, const QStringList &statement, const Row &row);
    const QStringList &statementFor(Change change) const;
    void writeNow(const Row &row, Change change);

    Database *mDb = nullptr;
    QStringList mSql;
    QVariantMap mParams;
    QList<FieldDef> mFieldDefs;
    std::vector<std::unique_ptr<Field>> mFields;
    std::vector<RowPtr> mRows;
    // The rows as last read or committed, to bring them back on cancelUpdates().
    std::vector<RowPtr> mCommitted;
    std::vector<RowPtr> mLog;
    QVariantList mEditBackup;
    State mState = State::Inactive;
    int mCurrent = -1;
    bool mBof = true;
    bool mEof = true;
    bool mCachedUpdates = false;
    UpdateSql mUpdateSql;
    std::map<Event, Handler> mHandlers;
};

} // namespace vorna::db
