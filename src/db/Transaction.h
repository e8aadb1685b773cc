#pragma once

#include "db/Database.h"

namespace vorna::db {

// The one transaction guard. It joins the transaction the caller already holds, or starts one
// of its own; commit() and the rollback on leaving the scope without it (for instance by an
// exception) touch only a transaction this guard started: a joined one is its owner's to end.
class Transaction
{
public:
    explicit Transaction(Database &db) : mDb(db), mOwn(!db.inTransaction())
    {
        if (mOwn)
            mDb.startTransaction();
    }
    ~Transaction()
    {
        if (mOwn && mOpen && mDb.inTransaction()) {
            try {
                mDb.rollback();
            } catch (...) {
                // The original failure is the one worth reporting.
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        if (mOwn && mOpen)
            mDb.commit();
        mOpen = false;
    }
    // Whether this guard started the transaction (and a failure rolls it back).
    bool owns() const { return mOwn; }

private:
    Database &mDb;
    bool mOwn;
    bool mOpen = true;
};

} // namespace vorna::db
