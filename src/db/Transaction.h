#pragma once

#include "Database.h"

#include <exception>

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

} // namespace vorna::db
