// The error dialog as the clerk meets it: failures thrown from a button's slot, translated by
// the demo database on SQLite and PostgreSQL, the accounting inconsistencies, the clipboard.

#include "Modais.h"
#include "ServicoMensagensRoteiro.h"
#include "SessaoDemo.h"
#include "db/DataSet.h"
#include "db/Dialect.h"
#include "frame/DespachanteIdiomas.h"
#include "frame/Eventos.h"
#include "frame/U_Erro.h"
#include "modulo/Biblioteca.h"
#include "search/U_ProcessarContabilizacaoInconsistencia.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDriver>
#include <QToolButton>

#include <sqlite3.h>

using namespace vorna::frame;
using vorna::db::Dialect;
using vorna::test::Backend;
using T = ServicoMensagensRoteiro::Tipo;

namespace {

// A click whose slot fails as `falha` does; false when the slot did not run to its end.
bool cliqueQueFalha(const std::function<void()> &falha)
{
    // click() emits clicked synchronously. executaEvento runs falha and returns false when it did
    // not run to its end, and that result is stored in concluido.
    QPushButton botao;
    bool concluido = true;
    QObject::connect(&botao, &QPushButton::clicked, [&] { concluido = executaEvento(falha); });
    botao.click();
    return concluido;
}

// Captures the message by value, so the thrower outlives the caller's string.
std::function<void()> lanca(const QString &mensagem)
{
    return [mensagem] { throw vorna::db::Error(mensagem); };
}

// A fixture with the library built and F_Erro's accounting form factory wrapped, so tests can
// count forms, see whether a form's list was freed, and make that list fail.
class DialogoErro : public SessaoDemo
{
protected:
    void SetUp() override
    {
        SessaoDemo::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        instalaServicoMensagens(&mensagens);
        biblioteca = std::make_unique<Biblioteca>();
        // F_Erro exists once the Biblioteca is built, even before DBSync.
        ASSERT_NE(F_Erro, nullptr);
        // The search layer's form, watched: how often it is made, its list, and a list that
        // fails when a test asks for one.
        F_Erro->setFabricaInconsistenciaContabil(
            [this,
             fabrica =
                 vorna::search::fabricaInconsistenciaContabil(DataModule_Library->Database1())] {
                // Each form comes from the search layer's factory for Database1. ultimaLista is a
                // QPointer, so it turns null once the form's list is freed. A non-empty
                // listaQueFalha replaces the list's SQL.
                FormInconsistenciaContabil f = fabrica();
                ++formsCriados;
                ultimaLista = f.Q_Inconsistencia;
                if (!listaQueFalha.isEmpty())
                    f.Q_Inconsistencia->setSql(listaQueFalha);
                return f;
            });
    }

    void TearDown() override
    {
        biblioteca.reset();
        instalaServicoMensagens(nullptr);
        SessaoDemo::TearDown();
    }

    void dbSync() { biblioteca->DBSync(hostDb().driver()); }

    // Any backend other than SQLite uses the PostgreSQL dialect.
    const Dialect &dialeto() const
    {
        return Dialect::forKind(GetParam() == Backend::SQLite ? Dialect::Kind::SQLite
                                                              : Dialect::Kind::PostgreSQL);
    }

    void adicionaInconsistencia(const QString &especie)
    {
        QSqlQuery q(hostDb());
        // procedureCall builds the call for the current dialect with six placeholders: company 1,
        // date, code 77, species, document "NF 123" and reason.
        ASSERT_TRUE(q.prepare(dialeto().procedureCall(
            QStringLiteral("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.adiciona_inconsistencia"),
            {QStringLiteral(":e"), QStringLiteral(":d"), QStringLiteral(":c"), QStringLiteral(":s"),
             QStringLiteral(":n"), QStringLiteral(":r")})));
        q.bindValue(QStringLiteral(":e"), 1);
        q.bindValue(QStringLiteral(":d"), QStringLiteral("2024-03-04"));
        q.bindValue(QStringLiteral(":c"), 77);
        q.bindValue(QStringLiteral(":s"), especie);
        q.bindValue(QStringLiteral(":n"), QStringLiteral("NF 123"));
        q.bindValue(QStringLiteral(":r"), QStringLiteral("Conta contábil não parametrizada"));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    int linhas(const QString &tabela)
    {
        QSqlQuery q(hostDb());
        EXPECT_TRUE(q.exec(QStringLiteral("select count(*) from ") + tabela))
            << q.lastError().text().toStdString();
        // Yields -1 when the count query returns no row, which no real count can equal.
        return q.next() ? q.value(0).toInt() : -1;
    }
    int registradas() { return linhas(QStringLiteral("VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO")); }
    int pendentes() { return linhas(QStringLiteral("VORNA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")); }

    QStringList listaQueFalha;
    int formsCriados = 0;
    QPointer<vorna::db::DataSet> ultimaLista;
    ServicoMensagensRoteiro mensagens;
    std::unique_ptr<Biblioteca> biblioteca;
};

// The four ways to close: the OK button, the Fechar menu action, the Return key and the keypad
// Enter key.
enum class Fecha { Ok, Fechar, Enter, EnterNumerico };

struct CasoErro
{
    const char *bruta;
    const char *exibida;
    Fecha como;
};

TEST_P(DialogoErro, MostraOTextoDoBancoEFechaComOkFecharOuEnter)
{
    dbSync();
    // Memo1 shows the text the demo database's translation returns for the raw message, while
    // sMensagemTecnica keeps the raw text. The cases drop "ERROR:", "ORA-nnnnn:" and Portuguese
    // "ERRO:"/"DETALHE:" prefixes and trailing context, stack or driver lines, and turn CRLF into
    // "\n".
    const CasoErro casos[] = {
        {"ERROR:  Lote cancelado\nCONTEXT:  PL/pgSQL function f() line 3 at RAISE\n"
         "(P0001) QPSQL: Unable to create query",
         "Lote cancelado", Fecha::Ok},
        {"ORA-20001: Empresa bloqueada para lançamentos\nORA-06512: at line 1",
         "Empresa bloqueada para lançamentos", Fecha::Enter},
        {"ERRO:  valor nulo na coluna \"status\"\r\nDETALHE:  Registro que falhou contém (1).",
         "valor nulo na coluna \"status\"\nRegistro que falhou contém (1).", Fecha::Fechar},
        // The marker counts only in upper case.
        {"ORA-20002: ctb_online em minúsculas", "ctb_online em minúsculas", Fecha::EnterNumerico},
    };
    for (const CasoErro &c : casos) {
        const QString bruta = QString::fromUtf8(c.bruta);
        const int modais = comModais(
            [&] { EXPECT_FALSE(cliqueQueFalha(lanca(bruta))); },
            [&](QDialog &dialogo) {
                // The modal must be F_Erro itself; ASSERT_EQ here leaves only this lambda.
                ASSERT_EQ(&dialogo, F_Erro);
                EXPECT_EQ(F_Erro->Memo1->toPlainText(), QString::fromUtf8(c.exibida));
                EXPECT_EQ(F_Erro->sMensagemTecnica, bruta);
                if (c.como == Fecha::Ok)
                    QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton);
                else if (c.como == Fecha::Fechar)
                    F_Erro->Fechar1->trigger();
                else
                    QTest::keyClick(F_Erro->Memo1,
                                    c.como == Fecha::Enter ? Qt::Key_Return : Qt::Key_Enter);
                EXPECT_FALSE(dialogo.isVisible()) << c.bruta;
                // Whichever of the four ways closes it, the dialog is accepted.
                EXPECT_EQ(dialogo.result(), QDialog::Accepted) << c.bruta;
            });
        EXPECT_EQ(modais, 1) << c.bruta;
    }
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
}

// The second error replaces the first in both memo and technical text, and the copy action takes
// the second one.
TEST_P(DialogoErro, DoisErrosSeguidosOSegundoSubstituiOPrimeiroAteNaCopia)
{
    dbSync();
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    const QString primeira = QStringLiteral("ERROR:  Primeira falha\n(23505)");
    const QString segunda = QStringLiteral("ORA-20010: Segunda falha\nDETAIL: linha 2");
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(primeira)); }), 1);
    EXPECT_EQ(F_Erro->sMensagemTecnica, primeira);
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(segunda)); },
                        [&](QDialog &) {
                            EXPECT_EQ(F_Erro->Memo1->toPlainText(),
                                      QStringLiteral("Segunda falha\nlinha 2"));
                            EXPECT_EQ(F_Erro->sMensagemTecnica, segunda);
                            F_Erro->Copiarinformaestcnicas1->trigger();
                            // Copying leaves the dialog up.
                            EXPECT_TRUE(F_Erro->isVisible());
                        }),
              1);
    // Copied format: a header, the displayed text, a blank line, a second header, then the
    // technical text, each ending in a newline.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\n"
                             "Segunda falha\nlinha 2\n"
                             "\n"
                             "****** Mensagem Técnica ******\n"
                             "ORA-20010: Segunda falha\nDETAIL: linha 2\n"));
}

TEST_P(DialogoErro, ConsultaDeTraducaoQueFalhaMostraAMensagemOriginal)
{
    dbSync();
    // The function is gone from the database.
    if (GetParam() == Backend::SQLite) {
        // The driver handle holds a sqlite3 pointer; registering the name with null callbacks
        // deletes the existing function from the connection.
        sqlite3 *handle = *static_cast<sqlite3 *const *>(hostDb().driver()->handle().constData());
        ASSERT_EQ(sqlite3_create_function_v2(handle, "vorna_pkg_erro_mensagem_erro", 1, SQLITE_UTF8,
                                             nullptr, nullptr, nullptr, nullptr, nullptr),
                  SQLITE_OK);
    } else {
        // On PostgreSQL the translation function is dropped outright.
        host(QStringLiteral("DROP FUNCTION vorna.pkg_erro_mensagem_erro(text)"));
    }
    // With the translation query failing, both the memo and the technical text show the raw
    // message.
    const QString semFuncao = QStringLiteral("ERROR:  Sem a função de tradução");
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(semFuncao)); },
                        [&](QDialog &) {
                            EXPECT_EQ(F_Erro->Memo1->toPlainText(), semFuncao);
                            EXPECT_EQ(F_Erro->sMensagemTecnica, semFuncao);
                        }),
              1);

    // The connection is gone.
    hostDb().close();
    // With the host connection closed, the raw message is still what the dialog shows.
    const QString semConexao = QStringLiteral("ERROR:  Sem conexão");
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(semConexao)); },
                        [&](QDialog &) { EXPECT_EQ(F_Erro->Memo1->toPlainText(), semConexao); }),
              1);
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
}

// An error whose text holds the upper-case CTB_ONLINE marker runs the accounting flow instead of
// the error dialog. Pending inconsistencies are recorded, listed in one form, and then both tables
// are emptied.
TEST_P(DialogoErro, InconsistenciasContabeisSaoGravadasMostradasELimpas)
{
    dbSync();
    // Preset so the test can show that the accounting flow leaves it untouched.
    F_Erro->sMensagemTecnica = QStringLiteral("erro anterior");
    adicionaInconsistencia(QStringLiteral("NFE"));
    adicionaInconsistencia(QStringLiteral("CTE"));
    ASSERT_EQ(pendentes(), 2);
    int linhasNaLista = -1;
    const int modais = comModais(
        [&] {
            EXPECT_FALSE(cliqueQueFalha(
                lanca(QStringLiteral("ORA-20500: CTB_ONLINE lançamento com inconsistências"))));
        },
        [&](QDialog &form) {
            auto *contabil =
                qobject_cast<vorna::search::TF_ProcessarContabilizacaoInconsistencia *>(&form);
            ASSERT_NE(contabil, nullptr) << form.metaObject()->className();
            EXPECT_EQ(contabil->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
            linhasNaLista = contabil->Q_Inconsistencia->recordCount();
        });
    EXPECT_EQ(modais, 1) << "the accounting form, never the error dialog";
    EXPECT_EQ(linhasNaLista, 2);
    EXPECT_EQ(formsCriados, 1);
    EXPECT_FALSE(ultimaLista) << "the form is released";
    EXPECT_EQ(registradas(), 0);
    EXPECT_EQ(pendentes(), 0);
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("erro anterior"));
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
}

TEST_P(DialogoErro, SemInconsistenciasNadaAparece)
{
    dbSync();
    // The marker also counts inside other text. A form is made for it, but with no inconsistencies
    // nothing is shown and its list is freed.
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(QStringLiteral("xCTB_ONLINEx"))); }), 0);
    EXPECT_EQ(formsCriados, 1);
    EXPECT_FALSE(ultimaLista);
    EXPECT_EQ(registradas(), 0);
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
}

TEST_P(DialogoErro, FormularioContabilQueFalhaAindaLimpaEAvisa)
{
    dbSync();
    adicionaInconsistencia(QStringLiteral("NFE"));
    // The form's list fails to open, yet both tables are still emptied and the failure reaches the
    // message service as one error naming the table.
    listaQueFalha = {QStringLiteral("select * from VORNA_FIS.TABELA_QUE_NAO_EXISTE")};
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(QStringLiteral("CTB_ONLINE"))); }), 0);
    EXPECT_EQ(registradas(), 0);
    EXPECT_EQ(pendentes(), 0);
    ASSERT_EQ(mensagens.mensagens().size(), 1);
    EXPECT_EQ(mensagens.mensagens().first().tipo, T::Erro);
    EXPECT_TRUE(mensagens.mensagens().first().texto.contains(
        QStringLiteral("TABELA_QUE_NAO_EXISTE"), Qt::CaseInsensitive))
        << mensagens.mensagens().first().texto.toStdString();
}

// SilentAbort ends the slot early and shows nothing; no dialog, message or technical text follows.
TEST_P(DialogoErro, AbortoSilenciosoNaoMostraNada)
{
    dbSync();
    bool concluido = true;
    EXPECT_EQ(
        comModais([&] { concluido = cliqueQueFalha([] { throw vorna::db::SilentAbort(); }); }), 0);
    EXPECT_FALSE(concluido);
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
    EXPECT_TRUE(F_Erro->sMensagemTecnica.isEmpty());
}

// Without DBSync, or after LibExit, the error goes to the message service as an Erro rather than
// to a dialog.
TEST_P(DialogoErro, AntesDoDBSyncEDepoisDoLibExitACaixaDeErro)
{
    const QString mensagem = QStringLiteral("Falha sem o diálogo");
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(mensagem)); }), 0);
    dbSync();
    biblioteca->LibExit();
    EXPECT_EQ(comModais([&] { cliqueQueFalha(lanca(mensagem)); }), 0);
    EXPECT_EQ(mensagens.mensagens(),
              (QList<ServicoMensagensRoteiro::Mensagem>{{T::Erro, mensagem}, {T::Erro, mensagem}}));
}

TEST_P(DialogoErro, CapturaDoDialogo)
{
    if (GetParam() != Backend::SQLite)
        GTEST_SKIP() << "one picture is enough";
    dbSync();
    const QString pasta = QStringLiteral(VORNA_BUILD_DIR "/capturas");
    QDir().mkpath(pasta);
    comModais(
        [&] {
            cliqueQueFalha(lanca(QStringLiteral(
                "ERROR:  O lote 42 já foi importado e não pode ser alterado.\n"
                "DETAIL:  Romaneio 17 de 05/03/2024.\n(P0001) QPSQL: Unable to create query")));
        },
        [&](QDialog &dialogo) {
            // The dialog opens at a fixed 479x208.
            EXPECT_EQ(dialogo.size(), QSize(479, 208));
            EXPECT_TRUE(dialogo.grab().save(pasta + QStringLiteral("/erro.png")));
            // The memo's own menu.
            emit F_Erro->Memo1->customContextMenuRequested(QPoint(20, 20));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(F_Erro->PopupMenu1));
            EXPECT_TRUE(F_Erro->PopupMenu1->grab().save(pasta + QStringLiteral("/erro_menu.png")));
            F_Erro->PopupMenu1->close();
        });
}

VORNA_INSTANCIA_BACKENDS(DialogoErro);

// TF_Erro follows the dispatcher's language without a database; the OK button keeps "&OK" in every
// language.
TEST(TF_Erro, TextosEmEspanholEIngles)
{
    TF_Erro erro;
    DespachanteIdiomas idiomas;
    idiomas.setPastaTraducoes(QStringLiteral(VORNA_BUILD_DIR "/bin/translations"));
    struct Caso
    {
        int idioma;
        const char *titulo;
        const char *copiar;
        const char *fechar;
    };
    // Goes through English and Spanish and then back to Portuguese, so a switch back is covered
    // too.
    const Caso casos[] = {
        {DespachanteIdiomas::Ingles, "Message", "Copy technical information", "Close"},
        {DespachanteIdiomas::Espanhol, "Mensaje", "Copiar información técnica", "Cerrar"},
        {DespachanteIdiomas::Portugues, "Mensagem", "Copiar informações técnicas", "Fechar"},
    };
    for (const Caso &c : casos) {
        idiomas.setActiveLanguage(c.idioma);
        // Lets posted events reach the dialog before its texts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(erro.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(erro.Copiarinformaestcnicas1->text(), QString::fromUtf8(c.copiar));
        EXPECT_EQ(erro.Fechar1->text(), QString::fromUtf8(c.fechar));
        EXPECT_EQ(erro.SpeedButton1->text(), QStringLiteral("&OK"));
    }
}

} // namespace

namespace {

// On the production engine the statements are the ERP's own.
TEST(TF_Erro, ComandosNoOracle)
{
    // The Oracle dialect produces the ERP's own statements: a select from dual, and each procedure
    // wrapped in one BEGIN ... END block.
    const Dialect &oracle = Dialect::forKind(Dialect::Kind::Oracle);
    EXPECT_EQ(comandoMensagemErro(oracle),
              QStringLiteral("select vorna.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    EXPECT_EQ(oracle.block(comandosGravaInconsistencia(oracle)),
              QStringList{QStringLiteral(
                  "BEGIN VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;")});
    EXPECT_EQ(oracle.block(comandosZeraInconsistencia(oracle)),
              QStringList{
                  QStringLiteral("BEGIN VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; "
                                 "DELETE FROM VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO; END;")});
}

} // namespace
