#pragma once

#include "erp/ErpDatabase.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QTemporaryDir;

namespace vorna::test {

enum class Backend { SQLite, PostgreSQL };

// Backends the database tests run on: SQLite, and PostgreSQL on the server VORNA_TEST_PG
// names ("postgresql://USER@HOST:PORT/DB" of an account that may create databases). Both are
// always listed, so that the set of test cases never depends on the environment; a case on a
// backend that is missing here skips itself (fails under CI=true) through
// VORNA_REQUIRE_BACKEND.
std::vector<Backend> backends();
const char *backendName(Backend backend);
// Name generator for INSTANTIATE_TEST_SUITE_P: "SQLite", "PostgreSQL".
std::string backendParamName(const ::testing::TestParamInfo<Backend> &info);

// Why the backend cannot be used on this machine, or an empty text.
std::string unavailableReason(Backend backend);
// True under CI=true: an unavailable backend is a failure there, not a skip.
bool mustFailWhenUnavailable();

// The application object for the whole test process, unless the test program made one (the
// widget tests make a QApplication); the SQL drivers are plugins and need one.
void ensureApplication();

// A fresh demo ERP database on one backend with an open host connection, removed again when
// the object goes. On PostgreSQL the demo is built once into a template database, kept on the
// server (one per version of the scripts), and each TestErp gets a copy of it. Throws
// vorna::db::Error when the database cannot be made.
class TestErp
{
public:
    // `user` is the session user (default "VORNA" on SQLite, the server's account on
    // PostgreSQL).
    explicit TestErp(Backend backend, const QString &user = QString(),
                     const QString &connectionName = QString());
    ~TestErp();
    TestErp(const TestErp &) = delete;
    TestErp &operator=(const TestErp &) = delete;

    Backend backend() const { return mBackend; }
    const erp::ErpLocation &location() const { return mLocation; }
    QString connectionName() const { return mConnectionName; }
    QSqlDatabase db() const;

    // Another host connection to the same database, closed with this object.
    QSqlDatabase openConnection(const QString &connectionName, const QString &user = QString());

private:
    Backend mBackend;
    erp::ErpLocation mLocation;
    QString mConnectionName;
    QStringList mConnections;
    std::unique_ptr<QTemporaryDir> mDir;
};

} // namespace vorna::test

// First statement of a database test body or SetUp: skips the test when its backend is not
// available here, fails it instead under CI=true.
#define VORNA_REQUIRE_BACKEND(backend)                                          \
    do {                                                                        \
        const std::string vornaWhy = ::vorna::test::unavailableReason(backend); \
        if (!vornaWhy.empty()) {                                                \
            if (::vorna::test::mustFailWhenUnavailable())                       \
                FAIL() << vornaWhy;                                             \
            else                                                                \
                GTEST_SKIP() << vornaWhy;                                       \
        }                                                                       \
    } while (0)
