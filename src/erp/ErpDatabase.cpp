/*
 * Locates, creates, checks and opens the ERP database on SQLite or PostgreSQL. On SQLite the
 * database is a folder holding main.db and one file per schema name; main.db is opened and the
 * others are attached under their schema names. On PostgreSQL it is one database reached by host,
 * port and name. Creation reads the engine's scripts from Qt resources, splits them with
 * splitSqlScript and runs them in one transaction; on SQLite a failure removes the files this call
 * created. Checks and creation use OwnConnection, a uniquely named connection removed at scope
 * end, while openErpDatabase registers its connection under the caller's name.
 */
#include "erp/ErpDatabase.h"

#include "db/Error.h"
#include "db/Query.h"
#include "erp/SqlScript.h"
#include "erp/SqliteRoutines.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace vorna::erp {

namespace {

const QString kMainFile = QStringLiteral("main.db");
// Each name is both the attach alias and the base name of its file, as in VORNA_FIS.db.
const QStringList kSchemaNames = {
    QStringLiteral("VORNA"),     QStringLiteral("VORNA_FIS"), QStringLiteral("VORNA_MAT"),
    QStringLiteral("VORNA_VEN"), QStringLiteral("VORNA_PCP"), QStringLiteral("VORNA_PEC"),
};

// Scripts in the order they run; each schema's tables before anything that refers to them.
QStringList sqliteScripts()
{
    // Eight scripts: main, the six schemas in list order, then demo.
    QStringList scripts{QStringLiteral("main")};
    scripts += kSchemaNames;
    scripts += QStringLiteral("demo");
    return scripts;
}

QStringList postgresScripts()
{
    // Ten scripts: schemas, the six schema scripts in lower case (vorna_fis and so on), then
    // routines, demo and roles.
    QStringList scripts{QStringLiteral("schemas")};
    for (const QString &schema : kSchemaNames)
        scripts += schema.toLower();
    scripts += {QStringLiteral("routines"), QStringLiteral("demo"), QStringLiteral("roles")};
    return scripts;
}

QString readScript(const QString &engine, const QString &name)
{
    // Scripts are compiled-in resources, e.g. :/vorna/schema/postgresql/vorna_fis.sql; a missing
    // one throws db::Error naming it.
    QFile file(QStringLiteral(":/vorna/schema/%1/%2.sql").arg(engine, name));
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Script %1/%2.sql não encontrado.").arg(engine, name));
    return QString::fromUtf8(file.readAll());
}

QString uniqueConnectionName(const char *purpose)
{
    // The atomic counter gives every call its own name, e.g. vorna_erp_check_3, even across
    // threads, so two OwnConnections never share a registered connection.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vorna_erp_%1_%2").arg(QString::fromLatin1(purpose)).arg(++counter);
}

// A connection of our own, closed and removed when the scope ends.
class OwnConnection
{
public:
    explicit OwnConnection(const QString &driver, const char *purpose)
        : mName(uniqueConnectionName(purpose))
    {
        QSqlDatabase::addDatabase(driver, mName);
    }
    // The inner scope destroys the local handle before removeDatabase, because Qt expects no
    // handle to the connection to remain; callers likewise declare their handle after the
    // OwnConnection so it is destroyed first.
    ~OwnConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(mName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(mName);
    }
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;

    // false: fetch the registered connection without opening it.
    QSqlDatabase db() const { return QSqlDatabase::database(mName, false); }

private:
    QString mName;
};

QString errorText(const QSqlError &error)
{
    return db::databaseMessage(error);
}

void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw db::Error(errorText(q.lastError()));
}

QVariant scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw db::Error(errorText(q.lastError()));
    // First column of the first row, or an invalid QVariant when no row comes back.
    return q.next() ? q.value(0) : QVariant();
}

void runScript(const QSqlDatabase &db, const QString &engine, const QString &name)
{
    // Each statement runs on its own QSqlQuery, one per exec; the error quotes only the
    // statement's first line.
    const QStringList statements = splitSqlScript(readScript(engine, name));
    for (const QString &statement : statements) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            throw db::Error(
                QStringLiteral("Falha ao criar a base de dados do ERP (%1/%2.sql): %3\n%4")
                    .arg(engine, name, errorText(q.lastError()),
                         statement.section(QLatin1Char('\n'), 0, 0)));
        }
    }
}

QString sqliteFile(const ErpLocation &location, const QString &schema)
{
    return QDir(location.sqliteDir).filePath(schema + QStringLiteral(".db"));
}

QStringList sqliteFiles(const ErpLocation &location)
{
    QStringList files{QDir(location.sqliteDir).filePath(kMainFile)};
    for (const QString &schema : kSchemaNames)
        files += sqliteFile(location, schema);
    return files;
}

bool allFilesExist(const ErpLocation &location)
{
    for (const QString &file : sqliteFiles(location)) {
        if (!QFileInfo(file).isFile())
            return false;
    }
    return true;
}

void attachSchemas(const QSqlDatabase &db, const ErpLocation &location)
{
    for (const QString &schema : kSchemaNames) {
        QSqlQuery q(db);
        // The schema name is written into the text, while the file path is bound as a parameter;
        // ATTACH ... AS VORNA_FIS makes its tables reachable as VORNA_FIS.table.
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
        q.addBindValue(sqliteFile(location, schema));
        if (!q.exec())
            throw db::Error(QStringLiteral("Não foi possível abrir %1: %2")
                                .arg(sqliteFile(location, schema), errorText(q.lastError())));
    }
    exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
}

// Always read-write, even just to look: a writer killed in the middle of a transaction
// leaves a hot journal that only a connection allowed to write can roll back, and until
// then no connection can read the file.
void openSqlite(QSqlDatabase &db, const ErpLocation &location,
                std::chrono::milliseconds busyTimeout = DefaultBusyTimeout)
{
    db.setDatabaseName(QDir(location.sqliteDir).filePath(kMainFile));
    // The option takes milliseconds: the default 10 s becomes QSQLITE_BUSY_TIMEOUT=10000.
    db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qint64(busyTimeout.count())));
    if (!db.open())
        throw db::Error(QStringLiteral("Não foi possível abrir a base de dados do ERP em %1: %2")
                            .arg(location.sqliteDir, errorText(db.lastError())));
    attachSchemas(db, location);
}

// Oracle users are upper case, PostgreSQL folds unquoted role names to lower case.
QString postgresLogin(const QString &user)
{
    // Example: "ADMIN" logs in as "admin", a mixed-case "Admin" is kept as written, and an empty
    // user stays empty.
    return user == user.toUpper() ? user.toLower() : user;
}

void openPostgres(QSqlDatabase &db, const ErpLocation &location, const QString &user)
{
    db.setHostName(location.host);
    db.setPort(location.port);
    db.setDatabaseName(location.database);
    const QString login = postgresLogin(user.isEmpty() ? location.user : user);
    // With no user, no name is set and the driver's default login applies.
    if (!login.isEmpty())
        db.setUserName(login);
    if (!db.open())
        throw db::Error(QStringLiteral("Não foi possível conectar à base de dados do ERP em %1: %2")
                            .arg(location.toString(), errorText(db.lastError())));
}

void createSqlite(const ErpLocation &location)
{
    if (!QDir().mkpath(location.sqliteDir))
        throw db::Error(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(location.sqliteDir));
    // Only files missing now are recorded, so a failure deletes what this call made and keeps
    // files that were already there.
    QStringList created;
    for (const QString &file : sqliteFiles(location)) {
        if (!QFileInfo::exists(file))
            created += file;
    }
    // By the time the outer catch runs, unwinding has destroyed the OwnConnection and closed the
    // connection, so the files are removed after SQLite has let go of them.
    try {
        OwnConnection connection(QStringLiteral("QSQLITE"), "create");
        QSqlDatabase db = connection.db();
        openSqlite(db, location);
        // One transaction over every attached file: all of it or nothing.
        exec(db, QStringLiteral("BEGIN"));
        try {
            for (const QString &script : sqliteScripts())
                runScript(db, QStringLiteral("sqlite"), script);
            exec(db, QStringLiteral("COMMIT"));
        } catch (...) {
            // ROLLBACK runs unchecked, so its own failure cannot replace the script's error.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (...) {
        for (const QString &file : created)
            QFile::remove(file);
        throw;
    }
}

void createPostgres(const ErpLocation &location)
{
    OwnConnection connection(QStringLiteral("QPSQL"), "create");
    QSqlDatabase db = connection.db();
    openPostgres(db, location, QString());
    // All scripts share one transaction; PostgreSQL rolls back DDL too, so a failure leaves the
    // database as it was.
    exec(db, QStringLiteral("BEGIN"));
    try {
        for (const QString &script : postgresScripts())
            runScript(db, QStringLiteral("postgresql"), script);
        exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

[[noreturn]] void malformed(const QString &text, const QString &why = QString())
{
    QString message = QStringLiteral("Local da base de dados inválido: \"%1\".").arg(text);
    if (!why.isEmpty())
        message += QLatin1Char(' ') + why;
    message += QStringLiteral(" Use sqlite:PASTA ou postgresql://USUARIO@SERVIDOR:PORTA/BASE.");
    throw db::Error(message);
}

} // namespace

ErpLocation ErpLocation::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    ErpLocation location;
    if (trimmed.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        QString dir = trimmed.mid(7);
        if (dir.startsWith(QLatin1String("//")))
            dir = dir.mid(2);
        if (dir.isEmpty())
            malformed(text, QStringLiteral("Falta a pasta."));
        location.kind = Kind::SQLite;
        location.sqliteDir = dir;
        return location;
    }
    if (!trimmed.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        && !trimmed.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        malformed(text);

    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        malformed(text);
    if (!url.password().isEmpty())
        malformed(
            text,
            QStringLiteral("A senha não pode constar do endereço (use PGPASSWORD ou ~/.pgpass)."));
    if (url.hasQuery() || url.hasFragment())
        malformed(text);
    if (url.host().isEmpty())
        malformed(text, QStringLiteral("Falta o servidor."));
    // The path must be exactly one segment: "/erp" gives erp, while "", "/" or "/a/b" are
    // rejected.
    const QString database = url.path().mid(1);
    if (!url.path().startsWith(QLatin1Char('/')) || database.isEmpty()
        || database.contains(QLatin1Char('/')))
        malformed(text, QStringLiteral("Falta o nome da base."));
    location.kind = Kind::PostgreSQL;
    location.user = url.userName();
    location.host = url.host();
    // 5432 when the URL gives no port.
    location.port = url.port(5432);
    location.database = database;
    return location;
}

QString ErpLocation::toString() const
{
    if (kind == Kind::SQLite)
        return QStringLiteral("sqlite:") + sqliteDir;
    // The port is always written, whether it was given or defaulted; a password never appears
    // because parse refuses one.
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += user + QLatin1Char('@');
    return text + host + QLatin1Char(':') + QString::number(port) + QLatin1Char('/') + database;
}

bool holdsErpObjects(const QSqlDatabase &db, ErpLocation::Kind kind)
{
    // Both engines test for one table, IMPORTACAO_PRODUTO in the VORNA_VEN schema. On SQLite the
    // check looks in the VORNA_VEN file's own sqlite_master; on PostgreSQL to_regclass returns
    // NULL for a missing relation.
    if (kind == ErpLocation::Kind::SQLite)
        return scalar(db,
                      QStringLiteral("SELECT count(*) FROM VORNA_VEN.sqlite_master"
                                     " WHERE type = 'table' AND name = 'IMPORTACAO_PRODUTO'"))
                   .toInt()
            > 0;
    return scalar(db,
                  QStringLiteral("SELECT to_regclass('vorna_ven.importacao_produto') IS NOT NULL"))
        .toBool();
}

bool schemaFilesPresent(const ErpLocation &location)
{
    return location.kind != ErpLocation::Kind::SQLite || allFilesExist(location);
}

bool databaseExists(const ErpLocation &location)
{
    // Missing SQLite files answer false without opening anything; opening would make SQLite create
    // them empty.
    if (!schemaFilesPresent(location))
        return false;
    const bool sqlite = location.kind == ErpLocation::Kind::SQLite;
    OwnConnection connection(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), "check");
    QSqlDatabase db = connection.db();
    if (sqlite)
        openSqlite(db, location);
    else
        openPostgres(db, location, QString());
    return holdsErpObjects(db, location.kind);
}

void createDemoDatabase(const ErpLocation &location)
{
    // A location that already holds the objects is refused, so the scripts never run over existing
    // data; a SQLite folder missing any file counts as absent.
    if (databaseExists(location))
        throw db::Error(
            QStringLiteral("A base de dados do ERP já existe em %1.").arg(location.toString()));
    if (location.kind == ErpLocation::Kind::SQLite)
        createSqlite(location);
    else
        createPostgres(location);
}

QSqlDatabase openErpDatabase(const ErpLocation &location, const QString &connectionName,
                             const QString &user, std::chrono::milliseconds busyTimeout)
{
    const bool sqlite = location.kind == ErpLocation::Kind::SQLite;
    // Unlike creation, opening never makes files: a missing one throws before SQLite could create
    // it empty.
    if (sqlite && !allFilesExist(location))
        throw db::Error(
            QStringLiteral("A base de dados do ERP não existe em %1.").arg(location.toString()));

    QSqlDatabase db = QSqlDatabase::addDatabase(
        sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), connectionName);
    try {
        if (sqlite) {
            openSqlite(db, location, busyTimeout);
            // The package routines are registered for the given user, or for VORNA when none is
            // given.
            registerSqliteRoutines(db, user.isEmpty() ? QStringLiteral("VORNA") : user);
        } else {
            openPostgres(db, location, user);
        }
    } catch (...) {
        // The handle is cleared before removeDatabase so no copy of the connection is left in use,
        // which frees the name for another attempt.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return db;
}

} // namespace vorna::erp
