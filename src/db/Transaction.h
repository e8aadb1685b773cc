#pragma once

#include "Database.h"

#include <optional>

namespace vorna::db {

// Starts a transaction on the module's connection and rolls it back when the scope is
// left without commit(), for instance by an exception.
class Transaction
{
public:
    explicit Transaction(Database &db) : mDb(db) { mDb.startTransaction(); }
    ~Transaction()
    {
        if (mOpen && mDb.inTransaction()) {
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
        mDb.commit();
        mOpen = false;
    }

private:
    Database &mDb;
    bool mOpen = true;
};

// Joins the transaction a caller already holds, or owns one of its own: commit() commits
// (and a failure rolls back) only what this scope started.
class TransactionScope
{
public:
    explicit TransactionScope(Database &db)
    {
        if (!db.inTransaction())
            mOwn.emplace(db);
    }

    void commit()
    {
        if (mOwn)
            mOwn->commit();
    }

private:
    std::optional<Transaction> mOwn;
};

} // namespace vorna::db
