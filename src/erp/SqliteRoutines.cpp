/*
 * Implements the ERP package routines as SQLite functions bound to one connection, plus the
 * message cleaner mensagemErro. registerSqliteRoutines takes the raw sqlite3 handle from the Qt
 * driver, creates one Session (user, a random session id, an optional company override) and
 * registers each entry of kRoutines with its own shared_ptr to that Session as user data. Each
 * routine reaches the Session through session(ctx) and runs its lookups through Statement on the
 * same connection, which turns any SQLite failure into the function's error result. Accounting
 * inconsistencies are staged per session id in a pending table, then copied or cleared as a group.
 */
#include "erp/SqliteRoutines.h"

#include "db/Error.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QUuid>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#include <optional>

namespace vorna::erp {

namespace {

// State shared by every routine registered in one call of registerSqliteRoutines; routines only
// reach it through session().
struct Session
{
    // UTF-8 of the name given at registration; bound to ?1 of each VORNA.USUARIO lookup and
    // compared through upper() on both sides, so case does not matter.
    QByteArray user;
    // A brace-less UUID made once per registration; it keys this session's rows in the
    // inconsistency tables.
    QByteArray id;
    // Null until set: then the user's default company applies.
    std::optional<double> empresa;
};

using SessionPtr = std::shared_ptr<Session>;

// The user data is a heap SessionPtr, hence the double dereference; valid only inside functions
// registered by registerSqliteRoutines.
Session &session(sqlite3_context *ctx)
{
    return **static_cast<SessionPtr *>(sqlite3_user_data(ctx));
}

// A statement run from inside a routine on the routine's own connection.
class Statement
{
public:
    // A failed prepare is kept in mRc with mStmt left null; later binds are skipped and step()
    // reports it.
    Statement(sqlite3_context *ctx, const char *sql) : mCtx(ctx)
    {
        mRc = sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql, -1, &mStmt, nullptr);
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(mStmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // The text is copied by SQLite, so the QByteArray need not outlive the statement; after a
    // failure further binds are skipped, keeping the first error code.
    Statement &bind(int index, const QByteArray &text)
    {
        if (ok())
            mRc = sqlite3_bind_text(mStmt, index, text.constData(), int(text.size()),
                                    SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int index, sqlite3_value *value)
    {
        if (ok())
            mRc = sqlite3_bind_value(mStmt, index, value);
        return *this;
    }
    // Steps once; true when a row came back. On failure the routine reports the error.
    bool step()
    {
        // A failed prepare or bind surfaces here, so callers need to check ok() only once, after
        // stepping.
        if (!ok())
            return fail();
        const int rc = sqlite3_step(mStmt);
        if (rc == SQLITE_ROW)
            return true;
        // SQLITE_DONE means no row with ok() still true; any other code is kept so ok() turns
        // false.
        if (rc != SQLITE_DONE) {
            mRc = rc;
            return fail();
        }
        return false;
    }
    bool ok() const { return mRc == SQLITE_OK; }
    sqlite3_stmt *handle() const { return mStmt; }

private:
    // Callers must return without setting another result afterwards, or this error would be
    // overwritten.
    bool fail()
    {
        sqlite3_result_error(mCtx, sqlite3_errmsg(sqlite3_context_db_handle(mCtx)), -1);
        return false;
    }

    sqlite3_context *mCtx;
    sqlite3_stmt *mStmt = nullptr;
    int mRc = SQLITE_OK;
};

// Whole values come back as INTEGER: 3.0 truncates to 3, equals 3.0, and returns 3; 2.5 truncates
// to 2, 2.0 differs, so 2.5 stays REAL.
void resultNumber(sqlite3_context *ctx, double value)
{
    const auto whole = static_cast<sqlite3_int64>(value);
    if (static_cast<double>(whole) == value)
        sqlite3_result_int64(ctx, whole);
    else
        sqlite3_result_double(ctx, value);
}

void usuario(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QByteArray &user = session(ctx).user;
    sqlite3_result_text(ctx, user.constData(), int(user.size()), SQLITE_TRANSIENT);
}

// The override from setEmpresa wins; otherwise the user's CODIGO_EMPRESA_PADRAO; with no user row
// or a NULL column, company 1.
void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    Session &s = session(ctx);
    if (s.empresa) {
        resultNumber(ctx, *s.empresa);
        return;
    }
    Statement st(
        ctx, "SELECT CODIGO_EMPRESA_PADRAO FROM VORNA.USUARIO WHERE upper(USUARIO) = upper(?1)");
    st.bind(1, s.user);
    const bool found = st.step();
    // step() already set the error result; returning keeps it.
    if (!st.ok())
        return;
    if (found && sqlite3_column_type(st.handle(), 0) != SQLITE_NULL)
        resultNumber(ctx, sqlite3_column_double(st.handle(), 0));
    else
        sqlite3_result_int(ctx, 1);
}

void setEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Session &s = session(ctx);
    sqlite3_value *value = argv[0];
    // Numeric affinity is applied first, so the text '5' counts as a number while 'abc' or a blob
    // is rejected.
    const int type = sqlite3_value_numeric_type(value);
    // NULL drops the override, so getEmpresa falls back to the user's default company.
    if (type == SQLITE_NULL)
        s.empresa.reset();
    else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        s.empresa = sqlite3_value_double(value);
    else {
        sqlite3_result_error(ctx, "Código de empresa inválido.", -1);
        return;
    }
    sqlite3_result_null(ctx);
}

// 1 when the user may not do it; a user without a row may do nothing.
void direito(sqlite3_context *ctx, const char *sql)
{
    Statement st(ctx, sql);
    st.bind(1, session(ctx).user);
    const bool found = st.step();
    if (!st.ok())
        return;
    // Example: NO_INSERT = 0 gives 0 (allowed); NO_INSERT = 1, a NULL column or no user row gives
    // 1.
    const bool allowed = found && sqlite3_column_type(st.handle(), 0) != SQLITE_NULL
        && sqlite3_column_double(st.handle(), 0) == 0.0;
    sqlite3_result_int(ctx, allowed ? 0 : 1);
}

void getNoInsert(sqlite3_context *ctx, int, sqlite3_value **)
{
    direito(ctx, "SELECT NO_INSERT FROM VORNA.USUARIO WHERE upper(USUARIO) = upper(?1)");
}

void getNoUpdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    direito(ctx, "SELECT NO_UPDATE FROM VORNA.USUARIO WHERE upper(USUARIO) = upper(?1)");
}

void getNoDelete(sqlite3_context *ctx, int, sqlite3_value **)
{
    direito(ctx, "SELECT NO_DELETE FROM VORNA.USUARIO WHERE upper(USUARIO) = upper(?1)");
}

void permissaoEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A NULL company answers 0 without querying.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    Statement st(ctx,
                 "SELECT 1 FROM VORNA.USUARIO_EMPRESA"
                 " WHERE upper(USUARIO) = upper(?1) AND CODIGO_EMPRESA = ?2");
    // The company argument is bound with its own SQL type, so the table decides how CODIGO_EMPRESA
    // compares with it.
    st.bind(1, session(ctx).user).bind(2, argv[0]);
    const bool found = st.step();
    if (st.ok())
        sqlite3_result_int(ctx, found ? 1 : 0);
}

// Accepts the call and returns NULL; there are no parameters to set on this engine.
void setNlsParameters(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_null(ctx);
}

void mensagemErroSql(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL in, NULL out; any other value is read as UTF-8 text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray out =
        mensagemErro(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// Runs statements whose only parameter ?1 is the session id.
void runForSession(sqlite3_context *ctx, std::initializer_list<const char *> sqls)
{
    // Statements run in list order; a failure stops the list, and changes already made by earlier
    // ones are not undone here.
    for (const char *sql : sqls) {
        Statement st(ctx, sql);
        st.bind(1, session(ctx).id);
        st.step();
        if (!st.ok())
            return;
    }
    sqlite3_result_null(ctx);
}

void adicionaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Statement st(ctx,
                 "INSERT INTO VORNA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE"
                 " (SESSAO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.bind(1, session(ctx).id);
    // The six arguments go to ?2 through ?7 in registration order: company, date, key, kind,
    // document, error text; ?1 is always the session id.
    for (int i = 0; i < 6; ++i)
        st.bind(i + 2, argv[i]);
    st.step();
    if (st.ok())
        sqlite3_result_null(ctx);
}

void gravaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The copy runs before the delete, so a failed copy stops the list and leaves the pending rows
    // in place.
    runForSession(
        ctx,
        {
            "INSERT INTO VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO"
            " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, SESSAO)"
            " SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, SESSAO"
            " FROM VORNA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE WHERE SESSAO = ?1",
            "DELETE FROM VORNA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE WHERE SESSAO = ?1",
        });
}

void zeraInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Only rows of this session id are cleared, pending and recorded alike.
    runForSession(ctx,
                  {
                      "DELETE FROM VORNA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE WHERE SESSAO = ?1",
                      "DELETE FROM VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE SESSAO = ?1",
                  });
}

// args is the exact argument count SQLite enforces for the name; flags are ORed with SQLITE_UTF8.
struct Routine
{
    const char *name;
    int args;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
    int flags;
};

// Only the message cleaner is marked deterministic: its result depends only on its argument, while
// the others read session state or tables.
const Routine kRoutines[] = {
    {"vorna_usuario", 0, usuario, 0},
    {"vorna_pkg_vorna_get_empresa", 0, getEmpresa, 0},
    {"vorna_pkg_vorna_set_empresa", 1, setEmpresa, 0},
    {"vorna_pkg_vorna_get_no_insert", 0, getNoInsert, 0},
    {"vorna_pkg_vorna_get_no_update", 0, getNoUpdate, 0},
    {"vorna_pkg_vorna_get_no_delete", 0, getNoDelete, 0},
    {"vorna_permissao_empresa", 1, permissaoEmpresa, 0},
    {"vorna_set_nls_parameters", 0, setNlsParameters, 0},
    {"vorna_pkg_erro_mensagem_erro", 1, mensagemErroSql, SQLITE_DETERMINISTIC},
    {"vorna_fis_pkg_inconsistencia_contabil_adiciona_inconsistencia", 6, adicionaInconsistencia, 0},
    {"vorna_fis_pkg_inconsistencia_contabil_grava_inconsistencia", 0, gravaInconsistencia, 0},
    {"vorna_fis_pkg_inconsistencia_contabil_zera_inconsistencia", 0, zeraInconsistencia, 0},
};

// Runs once per registration when SQLite drops that function; the Session goes with the last
// reference.
void destroySession(void *p)
{
    delete static_cast<SessionPtr *>(p);
}

// Only spaces and tabs, as btrim does in the PL/pgSQL twin.
QString trimBlanks(const QString &text, bool tabs = true)
{
    // With tabs false only spaces are trimmed; mensagemErro uses that for its fallback.
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [tabs](QChar c) {
        return c == QLatin1Char(' ') || (tabs && c == QLatin1Char('\t'));
    };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString mensagemErro(const QString &raw)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    static const QRegularExpression stackLine(QStringLiteral("^ORA-(06512|06510|04088)"));
    static const QRegularExpression contextLine(QStringLiteral(
        "^(CONTEXT|CONTEXTO|HINT|DICA|LOCATION|LOCAL|STATEMENT|COMANDO|WHERE|ONDE)\\s*:"));
    static const QRegularExpression driverSuffix(
        QStringLiteral("\\s*Q(PSQL|SQLITE|OCI|ODBC)\\s*:.*$"));
    static const QRegularExpression unableSuffix(QStringLiteral("\\s*Unable to [A-Za-z ]+$"));
    static const QRegularExpression sqlState(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
    static const QRegularExpression severity(
        QStringLiteral("^((ERROR|ERRO|FATAL|PANIC|ORA-[0-9]{5})\\s*:\\s*)+"));
    static const QRegularExpression detail(QStringLiteral("^(DETAIL|DETALHE)\\s*:\\s*"));

    QStringList out;
    // Trace: "ERROR:  duplicate key value\nDETAIL:  Key exists.\nQPSQL: Unable to create query"
    // yields "duplicate key value\nKey exists.", the driver line being emptied whole and dropped.
    for (QString line : raw.split(lineBreak)) {
        line = trimBlanks(line);
        if (line.contains(stackLine) || line.contains(contextLine))
            continue;
        // Driver suffixes go before the "Unable to" text, which also catches such text left at a
        // line's end.
        line.remove(driverSuffix);
        line.remove(unableSuffix);
        line.remove(sqlState);
        // Repeated prefixes such as "ERROR: FATAL:" all go; the detail label is removed only after
        // them.
        line.remove(severity);
        line.remove(detail);
        line = trimBlanks(line);
        if (!line.isEmpty())
            out.append(line);
    }
    // When every line was filtered out, the raw text comes back with only spaces trimmed, so a
    // non-blank message never turns empty.
    if (out.isEmpty())
        return trimBlanks(raw, false);
    return out.join(QLatin1Char('\n'));
}

void registerSqliteRoutines(const QSqlDatabase &db, const QString &user)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The QSQLITE driver exposes its handle as a QVariant of type "sqlite3*"; any other driver or
    // an unopened connection is refused.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw db::Error(QStringLiteral("A conexão não é uma base SQLite aberta."));
    sqlite3 *sqlite = *static_cast<sqlite3 *const *>(handle.constData());
    if (!sqlite)
        throw db::Error(QStringLiteral("A conexão não é uma base SQLite aberta."));

    // A fresh registration means a fresh session id and no company override.
    auto state = std::make_shared<Session>();
    state->user = user.toUtf8();
    state->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    for (const Routine &r : kRoutines) {
        // Each registration owns one reference; the connection releases it when it closes.
        auto *ref = new SessionPtr(state);
        const int rc = sqlite3_create_function_v2(sqlite, r.name, r.args, SQLITE_UTF8 | r.flags,
                                                  ref, r.function, nullptr, nullptr,
                                                  destroySession);
        if (rc != SQLITE_OK)
            throw db::Error(
                QStringLiteral("Falha ao registrar a rotina %1: %2")
                    .arg(QString::fromLatin1(r.name), QString::fromUtf8(sqlite3_errmsg(sqlite))));
    }
}

} // namespace vorna::erp
