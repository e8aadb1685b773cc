// DBSync, Ex_F_ImportacaoProduto before it and LibExit of the library on the demo ERP database.

#include "ServicoMensagensRoteiro.h"
#include "SessaoDemo.h"
#include "db/DataSet.h"
#include "frame/Relogios.h"
#include "modulo/Biblioteca.h"
#include "session/U_VORNA.h"
#include "telas/U_ImportacaoProduto.h"

#include <QSqlDatabase>

using namespace vorna::frame;

namespace {

// A fixture with the library built on the demo database and a scripted message service that has no
// answers, so any question throws. TearDown undoes SetUp in reverse order: library, then message
// service, then database.
class CicloBiblioteca : public SessaoDemo
{
protected:
    void SetUp() override
    {
        SessaoDemo::SetUp();
        // When the base setup skipped or failed, nothing is installed; TearDown copes because
        // reset on an empty pointer does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        instalaServicoMensagens(&mensagens);
        biblioteca = std::make_unique<Biblioteca>();
    }

    void TearDown() override
    {
        biblioteca.reset();
        instalaServicoMensagens(nullptr);
        SessaoDemo::TearDown();
    }

    // Passes the host connection's driver, which Database1 then adopts.
    void dbSync() { biblioteca->DBSync(hostDb().driver()); }
    // Valid only between Biblioteca construction and LibExit, while DataModule_Library is
    // non-null.
    vorna::db::Database &database1() { return DataModule_Library->Database1(); }
    int idioma() { return DataModule_Library->siLangDispatcher_Main().ActiveLanguage(); }

    ServicoMensagensRoteiro mensagens;
    std::unique_ptr<Biblioteca> biblioteca;
};

// The rows to write, the params Database1 should then hold (names without the "*BDE*" marker) and
// the expected language.
struct CasoSessao
{
    const char *nome;
    QList<SessaoDemo::Linha> linhas;
    QStringList parametros;
    int idioma;
};

TEST_P(CicloBiblioteca, DBSyncAssumeAsLinhasDeSessao)
{
    const auto L = [](const char *nome, const char *valor, int ordem) {
        return SessaoDemo::Linha{QString::fromLatin1(nome), QString::fromLatin1(valor), ordem};
    };
    // Every "*BDE*" in a name is removed, even a second one inside it. Params follow n_value
    // order, and when a name appears twice the first line, the one with the smaller n_value, sets
    // the language: 4 before 7 gives 2.
    const CasoSessao casos[] = {
        {"english", {L("*BDE*LANGUAGE", "3", 1)}, {QStringLiteral("LANGUAGE=3")}, 3},
        {"spanish and a company",
         {L("*BDE*DEFAULT COMPANY", "2", 2), L("*BDE*LANGUAGE", "2", 1)},
         {QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=2")},
         2},
        {"language not a number",
         {L("*BDE*LANGUAGE", "ingles", 1)},
         {QStringLiteral("LANGUAGE=ingles")},
         1},
        {"language not whole", {L("*BDE*LANGUAGE", "2.5", 1)}, {QStringLiteral("LANGUAGE=2.5")}, 1},
        {"no language", {L("*BDE*SERVER NAME", "srv", 1)}, {QStringLiteral("SERVER NAME=srv")}, 1},
        {"marker twice in a name",
         {L("*BDE*LANG*BDE*UAGE", "3", 1)},
         {QStringLiteral("LANGUAGE=3")},
         3},
        {"one name twice: the smaller n_value wins",
         {L("*BDE*LANGUAGE", "3", 7), L("*BDE*LANGUAGE", "2", 4)},
         {QStringLiteral("LANGUAGE=2"), QStringLiteral("LANGUAGE=3")},
         2},
    };
    // A DBSync on an empty session clears the params and sets the language back to 1 before each
    // case.
    for (const CasoSessao &c : casos) {
        // Start each case from Portuguese with nothing installed.
        dbSync();
        ASSERT_EQ(idioma(), 1);
        escreveSessao(c.linhas);
        dbSync();
        EXPECT_EQ(database1().params(), c.parametros) << c.nome;
        EXPECT_EQ(idioma(), c.idioma) << c.nome;
        // DBSync consumes the rows it reads: none are left in the table.
        EXPECT_TRUE(sessao().isEmpty()) << c.nome;
        EXPECT_TRUE(database1().isAdopted()) << c.nome;
        EXPECT_TRUE(hostDb().isOpen()) << c.nome;
    }
}

TEST_P(CicloBiblioteca, SegundoDBSyncNaoEncontraLinhas)
{
    escreveSessao({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1},
                   {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2"), 2}});
    dbSync();
    ASSERT_EQ(idioma(), 3);
    ASSERT_EQ(database1().param(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("2"));
    // No rows are left after the first DBSync, so the second one clears the params and sets the
    // language back to 1 while staying adopted.
    dbSync();
    EXPECT_TRUE(database1().params().isEmpty());
    EXPECT_EQ(idioma(), 1);
    EXPECT_TRUE(database1().isAdopted());
}

TEST_P(CicloBiblioteca, DBSyncFechaOsConjuntosDaConexao)
{
    dbSync();
    vorna::db::DataSet empresas(database1());
    empresas.setSql({QStringLiteral("select CODIGO_EMPRESA from VORNA_FIS.EMPRESA")});
    empresas.open();
    ASSERT_TRUE(empresas.isOpen());
    // A DBSync closes every data set open on Database1, even when the connection is the same.
    dbSync();
    EXPECT_FALSE(empresas.isOpen());
}

TEST_P(CicloBiblioteca, DBSyncQueFalhaMantemParametrosEIdioma)
{
    escreveSessao({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1}});
    dbSync();
    // A DBSync with no driver throws and leaves the params, the language and the host connection
    // as they were.
    EXPECT_THROW(biblioteca->DBSync(nullptr), vorna::db::Error);
    EXPECT_EQ(database1().params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(idioma(), 3);
    EXPECT_TRUE(hostDb().isOpen());
}

TEST_P(CicloBiblioteca, ConsultasDoModuloUsamAConexaoDoSistema)
{
    dbSync();
    // The row is inserted inside an open host transaction; the module reads it through the same
    // connection, and NomeEmpresa returns the name in upper case.
    ASSERT_TRUE(hostDb().transaction());
    host(QStringLiteral("insert into VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                        "values (60, 'Empresa da Transacao')"));
    // Uncommitted, yet the module sees it: one session.
    EXPECT_EQ(vorna::session::NomeEmpresa(database1(), 60), QStringLiteral("EMPRESA DA TRANSACAO"));
    ASSERT_TRUE(hostDb().rollback());
    EXPECT_EQ(vorna::session::NomeEmpresa(database1(), 60), QString());
}

TEST_P(CicloBiblioteca, ChamadaModalAntesDoDBSyncFalhaNaConexao)
{
    // Before any DBSync, Database1 has no connection, so the modal entry throws Error before it
    // shows any message.
    EXPECT_THROW(biblioteca->Ex_F_ImportacaoProduto(true), vorna::db::Error);
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
    // The screen made before the clock check went with the failure.
    EXPECT_EQ(vorna::importacao::ui::F_ImportacaoProduto, nullptr);
}

TEST_P(CicloBiblioteca, LibExitLiberaDataBaseEDeixaOSistemaAberto)
{
    dbSync();
    ASSERT_TRUE(QSqlDatabase::contains(QStringLiteral("Data_Base")));
    // LibExit removes the "Data_Base" connection, but the host connection stays open and still
    // accepts writes.
    EXPECT_EQ(biblioteca->LibExit(), 0);
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("Data_Base")));
    EXPECT_EQ(DataModule_Library, nullptr);
    ASSERT_TRUE(hostDb().isOpen());
    EXPECT_TRUE(sessao().isEmpty());
    host(QStringLiteral("insert into VORNA.VORNA_SESSION (name, c_value, n_value) "
                        "values ('depois', 'x', 1)"));
}

// Runs the suite on each available backend.
VORNA_INSTANCIA_BACKENDS(CicloBiblioteca);

} // namespace
