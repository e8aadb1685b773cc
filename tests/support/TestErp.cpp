/*
 * Gives each test its own copy of the demo ERP database on SQLite or PostgreSQL. A process-wide
 * Templates singleton builds the demo at most once per hash of the schema scripts: a folder in the
 * system's temporary directory for SQLite, a template database kept on the server for PostgreSQL.
 * It also holds the admin connection to the server. TestErp copies that template, opens its host
 * connections through erp::openErpDatabase, and closes them and drops its copy when destroyed. A
 * gtest environment closes the admin connection after all tests. ensureApplication must run before
 * any SQL driver is touched, so the constructor calls it first.
 */
#include "TestErp.h"

#include "db/Error.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <mutex>

namespace vorna::test {

namespace {

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Declared ahead because Templates uses it before its definition further down.
QString scriptsHash(const char *engine);

QString uniqueName(const char *prefix)
{
    // Atomic so that threads in one process never share a number, while the pid in the name keeps
    // processes apart; in process 4321, uniqueName("vorna_t") gives vorna_t_4321_1, then
    // vorna_t_4321_2.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("%1_%2_%3")
        .arg(QString::fromLatin1(prefix))
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

void closeConnection(const QString &name)
{
    {
        // Scoped so this handle is destroyed before removeDatabase; Qt warns and keeps the
        // connection if a QSqlDatabase copy is still alive at removal.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The demo built once per process; each test copies it.
class Templates
{
public:
    static Templates &instance()
    {
        static Templates templates;
        return templates;
    }

    // Built once per version of the scripts into the system's temporary folder and shared by
    // every test process; each test copies the files.
    QString sqliteTemplateDir()
    {
        // The mutex guards both cached names and the admin connection while a template is found or
        // built.
        std::lock_guard lock(mMutex);
        if (!mSqliteTemplate.isEmpty())
            return mSqliteTemplate;
        // The scripts hash is in the folder name, so changed scripts get a new folder and a stale
        // demo is never reused.
        const QString dir =
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("vorna-erp-template-") + scriptsHash("sqlite"));
        // The database file exists under `dir` only after a finished build was renamed into place,
        // so its presence marks a complete template.
        if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("VORNA_PEC.db")))) {
            // Each builder writes into its own sibling folder, such as <dir>.part_4321_1, so
            // concurrent processes never write the same files.
            const QString building = dir + QStringLiteral(".") + uniqueName("part");
            erp::createDemoDatabase(erp::ErpLocation::parse(QStringLiteral("sqlite:") + building));
            // Whoever renames first wins; the others use the winner's copy.
            if (!QDir().rename(building, dir))
                QDir(building).removeRecursively();
        }
        // Cached whether this process built the folder or used another process's copy.
        mSqliteTemplate = dir;
        return mSqliteTemplate;
    }

    // Parsed from VORNA_TEST_PG on every call; the constructor checks first that the variable is
    // set.
    erp::ErpLocation server() const { return erp::ErpLocation::parse(env("VORNA_TEST_PG")); }

    QSqlDatabase admin()
    {
        // Opened lazily on first use and reused by name afterwards.
        if (!QSqlDatabase::contains(mAdminName)) {
            const erp::ErpLocation location = server();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), mAdminName);
            db.setHostName(location.host);
            db.setPort(location.port);
            db.setDatabaseName(location.database);
            db.setUserName(location.user);
            if (!db.open()) {
                const QString message = db.lastError().text();
                // The local handle is emptied before removeDatabase so no copy of the failed
                // connection survives, and the freed name lets a later call try again.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(mAdminName);
                throw db::Error(QStringLiteral("PostgreSQL de teste inacessível: ") + message);
            }
        }
        return QSqlDatabase::database(mAdminName, false);
    }

    void adminExec(const QString &sql)
    {
        // Every statement goes through the admin connection; a failure throws with the SQL text
        // and the driver's message.
        QSqlQuery q(admin());
        if (!q.exec(sql))
            throw db::Error(sql + QStringLiteral(": ") + q.lastError().text());
    }

    erp::ErpLocation postgresDatabase(const QString &name) const
    {
        // Same host, port and account as the server; only the database name changes.
        erp::ErpLocation location = server();
        location.database = name;
        return location;
    }

    // One template per version of the scripts, shared by every test process on the server
    // and kept there: building the demo costs seconds, copying it a fraction of one.
    QString postgresTemplate()
    {
        std::lock_guard lock(mMutex);
        if (!mPgTemplate.isEmpty())
            return mPgTemplate;
        const QString name = QStringLiteral("vorna_template_") + scriptsHash("postgresql");
        // A session-level advisory lock on the admin connection serialises template building
        // across all test processes on the server until the matching unlock with the same key.
        adminExec(QStringLiteral("SELECT pg_advisory_lock(7407270)"));
        try {
            QSqlQuery q(admin());
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(name);
            if (!q.exec())
                throw db::Error(q.lastError().text());
            // No row means no template for this scripts hash exists yet.
            if (!q.next()) {
                // Built under another name and renamed, so that a half-built one is never used.
                const QString building = name + QStringLiteral("_")
                    + QString::number(QCoreApplication::applicationPid());
                // Clears a leftover of an earlier run that had the same pid; WITH (FORCE) also
                // ends sessions still connected to it.
                adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
                adminExec(QStringLiteral("CREATE DATABASE %1").arg(building));
                try {
                    erp::createDemoDatabase(postgresDatabase(building));
                } catch (...) {
                    adminExec(
                        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
                    throw;
                }
                // The template appears under its final name in one step, only after the demo was
                // fully built.
                adminExec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
            }
        } catch (...) {
            // On the error path the unlock's own result is ignored, so the original exception
            // propagates rather than an unlock failure.
            QSqlQuery(admin()).exec(QStringLiteral("SELECT pg_advisory_unlock(7407270)"));
            throw;
        }
        adminExec(QStringLiteral("SELECT pg_advisory_unlock(7407270)"));
        // Cached only after success; after a failure the next call tries again.
        mPgTemplate = name;
        return mPgTemplate;
    }

    void tearDown()
    {
        std::lock_guard lock(mMutex);
        // Only closed if it was ever opened, so a run with SQLite alone touches no server.
        if (QSqlDatabase::contains(mAdminName))
            closeConnection(mAdminName);
    }

private:
    std::mutex mMutex;
    QString mSqliteTemplate;
    QString mPgTemplate;
    const QString mAdminName = QStringLiteral("vorna_test_admin");
};

// Closes the shared connections once every test has run, while Qt is still alive.
class TemplatesEnvironment : public ::testing::Environment
{
public:
    // Runs after every test, while the never-deleted QCoreApplication still exists.
    void TearDown() override { Templates::instance().tearDown(); }
};

// Registering during static initialisation makes gtest call TearDown at the end of the run; gtest
// takes ownership of the environment object.
[[maybe_unused]] ::testing::Environment *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TemplatesEnvironment);

// Short digest of one engine's scripts as compiled into the tests.
QString scriptsHash(const char *engine)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Reads the scripts compiled into the test binary as Qt resources, one folder per engine.
    QDirIterator it(QStringLiteral(":/vorna/schema/") + QString::fromLatin1(engine), QDir::Files);
    QStringList files;
    while (it.hasNext())
        files.append(it.next());
    // Sorted so the digest does not depend on the iterator's order; each path is hashed with its
    // contents, so renaming a script also changes the digest, while unreadable files are skipped.
    files.sort();
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(path.toUtf8());
            hash.addData(file.readAll());
        }
    }
    // SHA-1 gives 20 bytes, 40 hex characters; the first 12 lowercase characters are kept, which
    // also leaves unquoted PostgreSQL names unchanged.
    return QString::fromLatin1(hash.result().toHex().left(12));
}

void copyFolder(const QString &from, const QString &to)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(to))
        throw db::Error(QStringLiteral("Não foi possível criar a pasta ") + to);
    const QDir source(from);
    // Copies only top-level files; QFile::copy does not overwrite, so an existing file at the
    // destination fails the copy.
    for (const QString &file : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(file), QDir(to).filePath(file)))
            throw db::Error(QStringLiteral("Não foi possível copiar ") + source.filePath(file));
    }
}

} // namespace

std::vector<Backend> backends()
{
    return {Backend::SQLite, Backend::PostgreSQL};
}

const char *backendName(Backend backend)
{
    // Any value other than SQLite is named PostgreSQL.
    return backend == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

std::string backendParamName(const ::testing::TestParamInfo<Backend> &info)
{
    return backendName(info.param);
}

std::string unavailableReason(Backend backend)
{
    // Only PostgreSQL can be unavailable; SQLite always yields an empty text.
    if (backend == Backend::PostgreSQL && env("VORNA_TEST_PG").isEmpty())
        return "VORNA_TEST_PG is not set: no PostgreSQL server to test against";
    return std::string();
}

bool mustFailWhenUnavailable()
{
    // Compared case-insensitively, so "TRUE" counts, while "1" or "yes" does not.
    return env("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Static because QCoreApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "vorna-tests";
    static char *argv[] = {name, nullptr};
    // Never deleted: it must outlive every static that still talks to Qt.
    new QCoreApplication(argc, argv);
}

TestErp::TestErp(Backend backend, const QString &user, const QString &connectionName)
    : mBackend(backend),
      mConnectionName(connectionName.isEmpty() ? uniqueName("vorna_test") : connectionName)
{
    ensureApplication();
    Templates &templates = Templates::instance();
    if (backend == Backend::SQLite) {
        // The template is found or built before the temporary folder is made, so a build failure
        // leaves nothing to clean up.
        const QString from = templates.sqliteTemplateDir();
        mDir = std::make_unique<QTemporaryDir>();
        if (!mDir->isValid())
            throw db::Error(QStringLiteral("Não foi possível criar uma pasta temporária."));
        // A subfolder of the fresh temporary folder, created by copyFolder; the whole temporary
        // folder goes when mDir is destroyed.
        const QString dir = mDir->filePath(QStringLiteral("erp"));
        copyFolder(from, dir);
        mLocation = erp::ErpLocation::parse(QStringLiteral("sqlite:") + dir);
    } else {
        // Checked here as well, so using TestErp without VORNA_REQUIRE_BACKEND throws a clear
        // reason instead of parsing an empty location.
        if (env("VORNA_TEST_PG").isEmpty())
            throw db::Error(QString::fromStdString(unavailableReason(backend)));
        const QString source = templates.postgresTemplate();
        const QString name = uniqueName("vorna_t");
        // The server copies the template; both names are lowercase, so they need no quoting.
        templates.adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, source));
        mLocation = templates.postgresDatabase(name);
    }
    // Opened through openConnection so the main connection is recorded in mConnections and closed
    // by the destructor.
    openConnection(mConnectionName, user);
}

TestErp::~TestErp()
{
    // Connections are closed before the drop, so the drop does not have to end this test's own
    // sessions.
    for (const QString &name : std::as_const(mConnections))
        closeConnection(name);
    if (mBackend == Backend::PostgreSQL) {
        try {
            Templates::instance().adminExec(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(mLocation.database));
        } catch (const std::exception &e) {
            // Reported as a test failure instead of throwing out of a destructor.
            ADD_FAILURE() << e.what();
        }
    }
}

QSqlDatabase TestErp::db() const
{
    // Returns the existing handle by name without reopening it.
    return QSqlDatabase::database(mConnectionName, false);
}

QSqlDatabase TestErp::openConnection(const QString &connectionName, const QString &user)
{
    QSqlDatabase db = erp::openErpDatabase(mLocation, connectionName, user);
    // Recorded only after openErpDatabase returns, so a connection that failed to open is never
    // closed later.
    mConnections.append(connectionName);
    return db;
}

} // namespace vorna::test
