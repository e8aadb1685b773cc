#pragma once

#include <QPointer>
#include <QSqlDriver>

namespace vorna::db {

// A driver that owns nothing: results and transactions go to the host's driver, so the
// module's connection shares the host's session. Closing it never closes the host.
class ForwardingDriver final : public QSqlDriver
{
public:
    explicit ForwardingDriver(QSqlDriver *host);

    QSqlDriver *host() const { return mHost; }

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
              int port, const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    QStringList tables(QSql::TableType type) const override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString formatValue(const QSqlField &field, bool trimStrings) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;

private:
    bool forward(bool (QSqlDriver::*call)());

    QPointer<QSqlDriver> mHost;
};

} // namespace vorna::db
