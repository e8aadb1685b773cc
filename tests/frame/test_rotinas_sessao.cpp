// The session routines on the demo ERP database, through an adopted "Data_Base".

#include "SessaoDemo.h"
#include "frame/LogotipoEmpresa.h"
#include "session/U_VORNA.h"

#include <QDateTime>
#include <QSqlQuery>

using namespace vorna;
using namespace vorna::session;
using vorna::test::Backend;

namespace {

// Runs the session routines against the demo ERP database on each backend, through a
// TDataModule_Library whose Database1 adopts the driver of the fixture's host connection. The
// tests seed and read rows directly with host, escreveSessao and sessao, then call the routines
// through db(). They cover the database user, the current company, the default company from
// connection parameters, the server date, sequences and their errors, and field lookup with
// conditions. They also cover company name and logo, and reading and deleting hand-over rows
// inside the caller's transaction. The data module is created after the base SetUp and destroyed
// before the base TearDown.
class RotinasSessao : public SessaoDemo
{
protected:
    void SetUp() override
    {
        SessaoDemo::SetUp();
        // A skipped or failed base setup leaves no host connection to adopt; dm stays null, and
        // gtest then does not run the test body.
        if (IsSkipped() || HasFatalFailure())
            return;
        dm = std::make_unique<frame::TDataModule_Library>();
        // Sharing the host's driver puts the routines in the same session as the fixture, which
        // the read-only and transaction tests rely on.
        dm->Database1().adopt(hostDb().driver());
    }

    void TearDown() override
    {
        // Reset first so the data module lets go of the adopted driver before the base fixture
        // tears the connection down.
        dm.reset();
        SessaoDemo::TearDown();
    }

    db::Database &db() { return dm->Database1(); }

    std::unique_ptr<frame::TDataModule_Library> dm;
};

TEST_P(RotinasSessao, UsuarioBancoEOUsuarioDaSessao)
{
    // SQLite has no login, so the expected user there is the fixed VORNA; otherwise it is the user
    // of the ERP location. The names are compared in upper case.
    const QString esperado = GetParam() == Backend::SQLite ? QStringLiteral("VORNA")
                                                           : erp->location().user;
    EXPECT_EQ(UsuarioBanco(db()).toUpper(), esperado.toUpper());
}

TEST_P(RotinasSessao, SetEmpresaMudaEmpresaAtual)
{
    // Descending order, so each call changes the company from the previous value.
    for (double empresa : {3.0, 2.0, 1.0}) {
        dm->SetEmpresa(empresa);
        EXPECT_EQ(EmpresaAtual(db()), int(empresa));
    }
}

TEST_P(RotinasSessao, Database1AfterConnectDefineAEmpresaPadrao)
{
    // Parameters are NAME=value lines. A non-numeric DEFAULT COMPANY and an absent one both fall
    // back to company 1.
    const std::pair<QStringList, int> casos[] = {
        {{QStringLiteral("DEFAULT COMPANY=3")}, 3},
        {{QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=2")}, 2},
        {{QStringLiteral("DEFAULT COMPANY=abc")}, 1},
        {{}, 1},
    };
    for (const auto &[parametros, empresa] : casos) {
        // Set to 9 first, so a call that left the company unchanged would show 9 rather than the
        // previous case's value.
        dm->SetEmpresa(9);
        db().setParams(parametros);
        dm->Database1AfterConnect();
        EXPECT_EQ(EmpresaAtual(db()), empresa) << parametros.join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(RotinasSessao, DataServidorEORelogioDoServidor)
{
    const QDateTime servidor = DataServidor(db());
    ASSERT_TRUE(servidor.isValid());
    // Same machine, same time zone.
    EXPECT_LE(qAbs(servidor.date().daysTo(QDate::currentDate())), 1);
}

TEST_P(RotinasSessao, ProximoSequencialAparaONome)
{
    // Surrounding spaces and a tab are trimmed, so all three calls draw from the same sequence,
    // e.g. 10, 11, 12.
    const qint64 primeiro = ProximoSequencial(db(), QStringLiteral("  VORNA_VEN.SQ_ROMANEIO "));
    EXPECT_EQ(ProximoSequencial(db(), QStringLiteral("VORNA_VEN.SQ_ROMANEIO\t")), primeiro + 1);
    EXPECT_EQ(ProximoSequencial(db(), QStringLiteral("VORNA_VEN.SQ_ROMANEIO")), primeiro + 2);
}

TEST_P(RotinasSessao, ProximoSequencialQueFalhaNomeiaASequenciaAparada)
{
    // The third name is not in schema.sequence form; it too must be reported as missing, e.g.
    // "Sequence SQ SEM SENTIDO não existe!" after trimming.
    for (const char *nome :
         {"  VORNA_VEN.SQ_NAO_EXISTE  ", "VORNA_VEN.SQ_NAO_EXISTE", "SQ SEM SENTIDO"}) {
        try {
            ProximoSequencial(db(), QString::fromLatin1(nome));
            // Reached only when no exception was thrown.
            ADD_FAILURE() << nome;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Sequence ") + QString::fromLatin1(nome).trimmed()
                          + QStringLiteral(" não existe!"));
        }
    }
}

// Only a missing sequence is said to be missing; a database that cannot write says so.
TEST_P(RotinasSessao, ProximoSequencialEmSessaoSomenteLeituraDizIsso)
{
    const bool sqlite = GetParam() == Backend::SQLite;
    QSqlQuery sessao(hostDb());
    // The switch is set on the host connection, whose session db() shares.
    ASSERT_TRUE(sessao.exec(sqlite ? QStringLiteral("PRAGMA query_only = 1")
                                   : QStringLiteral("SET default_transaction_read_only = on")));
    try {
        ProximoSequencial(db(), QStringLiteral("VORNA_VEN.SQ_ROMANEIO"));
        ADD_FAILURE() << "drew a value on a read-only session";
    } catch (const db::Error &e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("não existe")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("somente para leitura")))
            << e.message().toStdString();
    }
    ASSERT_TRUE(sessao.exec(sqlite ? QStringLiteral("PRAGMA query_only = 0")
                                   : QStringLiteral("SET default_transaction_read_only = off")));
    // Back in writable mode, the same sequence draws a value again.
    EXPECT_GT(ProximoSequencial(db(), QStringLiteral("VORNA_VEN.SQ_ROMANEIO")), 0);
}

struct CasoBusca
{
    const char *nome;
    QVariant chave;
    const char *condicao;
    QVariant esperado;
};

TEST_P(RotinasSessao, BuscaCampoComESemCondicao)
{
    const QVariant sul(QStringLiteral("FRIGORIFICO VORNA FILIAL SUL LTDA"));
    // A key given as a number or as text must find the same row.
    const CasoBusca casos[] = {
        {"number key, no condition", 2, "", sul},
        {"text key", QStringLiteral("2"), "", sul},
        {"condition that holds", 2, "NOME_FANTASIA = 'VORNA SUL'", sul},
        {"condition that fails", 2, "NOME_FANTASIA = 'OUTRA'", QVariant()},
        {"no such key", 99, "", QVariant()},
        // The condition is one parenthesised term: its OR cannot reach past the key.
        {"no such key, condition with OR", 99, "1 = 1 OR 1 = 1", QVariant()},
        {"condition with OR", 2, "CGC = 'X' OR NOME_FANTASIA = 'VORNA SUL'", sul},
    };
    for (const CasoBusca &c : casos) {
        const QVariant valor =
            BuscaCampo(db(), QStringLiteral("VORNA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                       QStringLiteral("CODIGO_EMPRESA"), QString::fromLatin1(c.condicao), c.chave);
        // Nullness and text are compared separately, because a null QVariant and an empty string
        // give the same toString().
        EXPECT_EQ(valor.isNull(), c.esperado.isNull()) << c.nome;
        EXPECT_EQ(valor.toString(), c.esperado.toString()) << c.nome;
    }
}

TEST_P(RotinasSessao, ErrosDoBancoSobem)
{
    // A missing table does not become a null result; the db::Error reaches the caller.
    EXPECT_THROW(BuscaCampo(db(), QStringLiteral("VORNA_FIS.NAO_EXISTE"), QStringLiteral("X"),
                            QStringLiteral("Y"), QString(), 1),
                 db::Error);
}

TEST_P(RotinasSessao, NomeEmpresaEmMaiusculas)
{
    host(QStringLiteral("insert into VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                        "values (50, 'Frigorífico de Teste')"));
    // Upper-casing also covers accented letters. An unknown company gives an empty string, and
    // company 0 gives "<Todas>".
    EXPECT_EQ(NomeEmpresa(db(), 50), QStringLiteral("FRIGORÍFICO DE TESTE"));
    EXPECT_EQ(NomeEmpresa(db(), 3), QStringLiteral("VORNA ENTREPOSTO DE CARNES LTDA"));
    EXPECT_EQ(NomeEmpresa(db(), 77), QString());
    EXPECT_EQ(NomeEmpresa(db(), 0), QStringLiteral("<Todas>"));
}

TEST_P(RotinasSessao, LogotipoEmpresaDaEmpresaDaSessao)
{
    // The demo data gives company 1 a 16×16 logo.
    dm->SetEmpresa(1);
    const std::optional<QImage> logo = vorna::frame::LogotipoEmpresa(db());
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(16, 16));
    // A company without a logo, and one that does not exist.
    for (double empresa : {2.0, 99.0}) {
        dm->SetEmpresa(empresa);
        EXPECT_FALSE(vorna::frame::LogotipoEmpresa(db()).has_value()) << empresa;
    }
}

TEST_P(RotinasSessao, LeParametrosSessaoLeEmOrdemEApaga)
{
    // Rows are seeded out of order, with a duplicated name, a prefix repeated inside a name, a
    // null value and a row without the prefix.
    escreveSessao({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2},
                   {QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("srv"), 1},
                   {QStringLiteral("*BDE*A*BDE*B"), QStringLiteral("x"), 3},
                   {QStringLiteral("*BDE*DUP"), QStringLiteral("segunda"), 5},
                   {QStringLiteral("*BDE*DUP"), QStringLiteral("primeira"), 4},
                   {QStringLiteral("*BDE*VAZIO"), QVariant(), 6},
                   {QStringLiteral("OUTRA"), QStringLiteral("fica"), 0}});
    // Read in n_value order with every "*BDE*" removed from names, e.g. "*BDE*A*BDE*B" becomes
    // "AB". Both duplicates stay, and a null value reads as an empty one.
    EXPECT_EQ(
        LeParametrosSessao(db()),
        QStringLiteral("SERVER NAME=srv\nLANGUAGE=3\nAB=x\nDUP=primeira\nDUP=segunda\nVAZIO="));
    // Only the hand-over rows go.
    EXPECT_EQ(sessao(), QStringList{QStringLiteral("OUTRA=fica")});
    // A second read finds nothing, because the first deleted the rows it returned.
    EXPECT_EQ(LeParametrosSessao(db()), QString());
}

TEST_P(RotinasSessao, RotinasEntramNaTransacaoDoChamador)
{
    escreveSessao({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1}});
    // The rollback must undo the deletion done inside the caller's transaction, bringing the row
    // back. A routine that committed on its own would leave it gone.
    db().startTransaction();
    EXPECT_EQ(LeParametrosSessao(db()), QStringLiteral("LANGUAGE=2"));
    db().rollback();
    EXPECT_EQ(sessao(), QStringList{QStringLiteral("*BDE*LANGUAGE=2")});
}

TEST(LogotipoEmpresa, NuncaFalha)
{
    // A Database with no open connection: LogotipoEmpresa must absorb the failure and return no
    // value.
    vorna::db::Database semConexao(QStringLiteral("sem_conexao"));
    std::optional<QImage> logo;
    EXPECT_NO_THROW(logo = vorna::frame::LogotipoEmpresa(semConexao));
    EXPECT_FALSE(logo.has_value());
}

// Instantiates RotinasSessao once for each backend.
VORNA_INSTANCIA_BACKENDS(RotinasSessao);

} // namespace
