#pragma once

#include "TestErp.h"
#include "db/Dialect.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantMap>

#include <stdexcept>
#include <vector>

namespace vorna::test {

inline const db::Dialect &dialectOf(Backend backend)
{
    return db::Dialect::forKind(backend == Backend::SQLite ? db::Dialect::Kind::SQLite
                                                           : db::Dialect::Kind::PostgreSQL);
}

// Runs a statement with named values; throws with the database's text on failure.
inline QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &values = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw std::runtime_error(
            (sql + QStringLiteral(" -> ") + q.lastError().text()).toStdString());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        throw std::runtime_error(
            (sql + QStringLiteral(" -> ") + q.lastError().text()).toStdString());
    return q;
}

// First column of the first row, or an invalid QVariant when there is no row.
inline QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantMap &values = {})
{
    QSqlQuery q = run(db, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

inline std::vector<QVariantList> rows(const QSqlDatabase &db, const QString &sql,
                                      const QVariantMap &values = {})
{
    QSqlQuery q = run(db, sql, values);
    std::vector<QVariantList> out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        out.push_back(row);
    }
    return out;
}

// Base of the tests that run once per backend on a fresh demo database.
class ErpTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        mErp = std::make_unique<TestErp>(GetParam());
    }
    void TearDown() override { mErp.reset(); }

    QSqlDatabase db() const { return mErp->db(); }
    const db::Dialect &dialect() const { return dialectOf(GetParam()); }
    // "select <routine>(args) X from dual" through the engine's naming of the routine.
    QVariant call(const QString &routine, const QStringList &args = {},
                  const QVariantMap &values = {}) const
    {
        return one(
            db(),
            QStringLiteral("select %1 X from dual").arg(dialect().functionCall(routine, args)),
            values);
    }

    std::unique_ptr<TestErp> mErp;
};

} // namespace vorna::test
