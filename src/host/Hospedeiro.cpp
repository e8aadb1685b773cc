/*
 * Runs the host in three stages over one named connection. abreBanco opens the ERP database, first
 * creating it when allowed. gravaParametrosSessao inserts the session rows the module reads.
 * rodaModulo loads the library and calls DBSync, Ex_F_ImportacaoProduto and LibExit in that order.
 * A failure in the first two stages becomes a message on the standard error and exit code 1;
 * rodaModulo reports its own failures the same way. The connection is closed and removed only once
 * rodaModulo has returned, after the module has been unloaded.
 */
#include "host/Hospedeiro.h"

#include "db/Error.h"
#include "host/VigiaTela.h"
#include "instalacao/PastasInstaladas.h"
#include "modulo/EntradasModulo.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <exception>
#include <memory>

namespace vorna::host {

namespace {

// The name of the single connection every lookup in this file uses; executa removes it on every
// path.
const QLatin1String Conexao("VORNA_HOST");

void informa(const QString &texto)
{
    // Every message carries the program's prefix and is flushed at once, so it is not left in a
    // buffer while the module runs.
    std::fprintf(stderr, "vorna-host: %s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString nomeServidor(const erp::ErpLocation &local)
{
    // SQLite is shown as its absolute folder, other engines as "host:port/database". For example,
    // host localhost, port 5432 and base erp give "localhost:5432/erp".
    if (local.kind == erp::ErpLocation::Kind::SQLite)
        return QDir(local.sqliteDir).absolutePath();
    return QStringLiteral("%1:%2/%3").arg(local.host).arg(local.port).arg(local.database);
}

} // namespace

// The user the ERP database was opened for; the SQLite demo's routines answer for VORNA
// unless told otherwise.
QString Hospedeiro::usuarioSessao() const
{
    // Precedence: the --usuario option first, then the user in the location, then VORNA.
    if (!mOpcoes.usuario.isEmpty())
        return mOpcoes.usuario;
    if (!mOpcoes.local.user.isEmpty())
        return mOpcoes.local.user;
    return QStringLiteral("VORNA");
}

QString bibliotecaPadrao()
{
    return instalacao::localiza(QStringLiteral("libvorna_importacao.so"),
                                instalacao::Pasta::Modulos);
}

int Hospedeiro::executa()
{
    // Only opening and the hand-over are caught here, because rodaModulo reports its own failures
    // and returns a code instead of throwing.
    try {
        abreBanco();
        gravaParametrosSessao();
    } catch (const std::exception &e) {
        informa(db::userMessage(e));
        QSqlDatabase::removeDatabase(Conexao);
        return 1;
    }
    const int resultado = rodaModulo();
    {
        // The handle lives in its own block so it is gone before removeDatabase. Removing a
        // connection while a QSqlDatabase copy still exists makes Qt warn that it is in use.
        QSqlDatabase banco = QSqlDatabase::database(Conexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(Conexao);
    return resultado;
}

void Hospedeiro::abreBanco()
{
    const erp::ErpLocation &local = mOpcoes.local;
    // A missing database is an error unless --criar-demo allows creating the demo one.
    if (!erp::databaseExists(local)) {
        if (!mOpcoes.criarDemo)
            throw db::Error(QStringLiteral("A base de dados %1 não existe (use --criar-demo).")
                                .arg(local.toString()));
        erp::createDemoDatabase(local);
        informa(QStringLiteral("base de demonstração criada em %1").arg(local.toString()));
    }
    erp::openErpDatabase(local, Conexao, mOpcoes.usuario);
}

// What the ERP host leaves for the module before DBSync: its engine's parameters, never
// the password.
void Hospedeiro::gravaParametrosSessao()
{
    // False keeps the lookup from reopening the connection that abreBanco opened.
    QSqlDatabase banco = QSqlDatabase::database(Conexao, false);
    QList<QPair<QString, QString>> parametros{
        {QStringLiteral("SERVER NAME"), nomeServidor(mOpcoes.local)},
        {QStringLiteral("USER NAME"), usuarioSessao()}};
    // The check is isNull, not isEmpty: main sets these only when the option is given, so absent
    // options write no row.
    if (!mOpcoes.idioma.isNull())
        parametros.append({QStringLiteral("LANGUAGE"), mOpcoes.idioma});
    if (!mOpcoes.empresa.isNull())
        parametros.append({QStringLiteral("DEFAULT COMPANY"), mOpcoes.empresa});

    QSqlQuery q(banco);
    if (!q.prepare(QStringLiteral("insert into VORNA.VORNA_SESSION (NAME, C_VALUE, N_VALUE) "
                                  "values (:nome, :valor, :ordem)")))
        throw db::Error(q.lastError().text());
    // Rows are numbered 1, 2, … in insertion order. SERVER NAME gets 1 and USER NAME gets 2; with
    // only --empresa, DEFAULT COMPANY gets 3.
    int ordem = 0;
    for (const auto &[nome, valor] : parametros) {
        // Every name carries the "*BDE*" prefix, for example "*BDE*USER NAME".
        q.bindValue(QStringLiteral(":nome"), QStringLiteral("*BDE*") + nome);
        q.bindValue(QStringLiteral(":valor"), valor);
        q.bindValue(QStringLiteral(":ordem"), ++ordem);
        if (!q.exec())
            throw db::Error(q.lastError().text());
    }
}

int Hospedeiro::rodaModulo()
{
    // An empty --biblioteca falls back to the default search.
    const QString caminho = mOpcoes.biblioteca.isEmpty() ? bibliotecaPadrao() : mOpcoes.biblioteca;
    QLibrary modulo(caminho);
    if (!modulo.load()) {
        informa(
            QStringLiteral("não foi possível carregar %1: %2").arg(caminho, modulo.errorString()));
        return 1;
    }
    auto dbSync = reinterpret_cast<DBSyncFunc>(modulo.resolve("DBSync"));
    auto abreTela =
        reinterpret_cast<Ex_F_ImportacaoProdutoFunc>(modulo.resolve("Ex_F_ImportacaoProduto"));
    auto libExit = reinterpret_cast<LibExitFunc>(modulo.resolve("LibExit"));
    // All three entry points must resolve. Otherwise the library is unloaded before any of them is
    // called.
    if (!dbSync || !abreTela || !libExit) {
        informa(QStringLiteral("%1 não exporta os pontos de entrada do módulo.").arg(caminho));
        modulo.unload();
        return 1;
    }

    // The watcher starts polling when it is built, so it must exist before the screen is opened.
    // It is built only to close the screen by itself or to take a picture.
    std::unique_ptr<VigiaTela> vigia;
    if (mOpcoes.semTela || !mOpcoes.captura.isEmpty())
        vigia = std::make_unique<VigiaTela>(mOpcoes.captura);
    int resultado = 0;
    // The module has shown why an entry point failed; the host only stops.
    QSqlDatabase banco = QSqlDatabase::database(Conexao, false);
    // DBSync gets the driver of the host's open connection. A non-zero result stops the run before
    // any screen opens.
    if (dbSync(nullptr, banco.driver(), nullptr) != 0) {
        informa(QStringLiteral("o módulo não assumiu a conexão (DBSync falhou)."));
        resultado = 1;
    } else if (abreTela(nullptr, mOpcoes.modal) != 0) {
        informa(QStringLiteral("o módulo não abriu a tela (Ex_F_ImportacaoProduto falhou)."));
        resultado = 1;
    } else if (!mOpcoes.modal && janelaAberta()) {
        // A modal call returns once the screen is closed; a non-modal screen lives in the
        // host's own loop, which ends when its last window closes.
        QApplication::exec();
    }
    // Which screen came up, and so in which language, for whoever could not see it.
    if (vigia && !vigia->tituloPrimeiraJanela().isEmpty())
        informa(QStringLiteral("tela aberta: %1").arg(vigia->tituloPrimeiraJanela()));
    // A picture that was taken but could not be saved makes the run fail even when the module
    // succeeded.
    if (vigia && vigia->capturou()) {
        if (vigia->capturaGravada()) {
            informa(QStringLiteral("tela capturada em %1").arg(mOpcoes.captura));
        } else {
            informa(QStringLiteral("não foi possível gravar %1").arg(mOpcoes.captura));
            resultado = 1;
        }
    }
    // The module lets go of the connection before the host closes it.
    libExit();
    // Unloading comes only after LibExit, so the module's code is still loaded while it lets go of
    // the connection.
    modulo.unload();
    return resultado;
}

} // namespace vorna::host
