// The detail form: saving and deleting in a transaction, the lock for viewing and the close
// question.

#include "Telas.h"
#include "db/Transaction.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using namespace vorna::framework;
using namespace vorna::framework::teste;
using vorna::db::DataSet;

namespace {

class DetailGrid : public BaseForms
{
protected:
    // The base setup may have skipped or failed before creating erp and banco, so the screens are
    // built only after that is checked.
    void SetUp() override
    {
        BaseForms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lista = std::make_unique<TelaLista>(*banco);
        // The list is shown before the detail is built, so that tabela() is the list's dataset
        // with the three seeded rows.
        lista->show();
        detalhe = std::make_unique<TelaDetalhe>(*lista);
    }

    void TearDown() override
    {
        // The detail's edits point at the list's data source, so the detail is freed before the
        // list.
        detalhe.reset();
        lista.reset();
        BaseForms::TearDown();
    }

    DataSet &tabela() { return *lista->MainTable; }
    QString nomeNoBanco(int codigo)
    {
        // coalesce turns a NULL name into '<nulo>', so a NULL stays distinct from an empty name in
        // the comparisons.
        return valorHost(QStringLiteral("select coalesce(NOME, '<nulo>') from TESTE_FORM "
                                        "where CODIGO = %1")
                             .arg(codigo)
                             .toUtf8())
            .toString();
    }
    int linhasNoBanco() { return valorHost("select count(*) from TESTE_FORM").toInt(); }

    std::unique_ptr<TelaLista> lista;
    std::unique_ptr<TelaDetalhe> detalhe;
};

TEST_F(DetailGrid, GravaComTransacaoPropriaOuDoChamador)
{
    detalhe->MainTable = &tabela();
    tabela().edit();
    tabela().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("PICANHA"));
    bool dentroDaTransacao = false;
    detalhe->OnCommit = [&](bool exclusao) {
        EXPECT_FALSE(exclusao);
        dentroDaTransacao = banco->inTransaction();
    };
    // No transaction is open here, so Grava opens its own. OnCommit is expected to run inside it,
    // and nothing is expected to stay open afterwards.
    detalhe->Grava();
    EXPECT_TRUE(dentroDaTransacao);
    EXPECT_FALSE(banco->inTransaction());
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("PICANHA"));
    EXPECT_EQ(tabela().state(), DataSet::State::Browse);
    EXPECT_FALSE(tabela().updatesPending());

    // A caller's transaction is joined and left to it: its rollback undoes the save.
    {
        // doChamador is never committed, so leaving the block rolls it back. NOME is then expected
        // to read PICANHA again, which shows that Grava did not commit a transaction it did not
        // open.
        vorna::db::Transaction doChamador(*banco);
        tabela().edit();
        tabela().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("FRALDINHA"));
        detalhe->Grava();
        EXPECT_TRUE(banco->inTransaction());
    }
    EXPECT_EQ(nomeNoBanco(1), QStringLiteral("PICANHA"));
}

// Two ways a save can fail: the database refuses the statement, or OnCommit throws after the
// statement has run.
struct CasoFalhaGravacao
{
    const char *nome;
    bool falhaNoOnCommit;
};

TEST_F(DetailGrid, FalhaAoGravarDesfazEVoltaAEdicao)
{
    for (const CasoFalhaGravacao c : {CasoFalhaGravacao{"comando recusado", false},
                                      CasoFalhaGravacao{"OnCommit falha", true}}) {
        SCOPED_TRACE(c.nome);
        // Read on each pass because the second case starts from what the first case saved. With
        // the seed 10.5, the first case saves 11.5, then the second saves 12.5.
        const double antes = valorHost("select VALOR from TESTE_FORM where CODIGO = 1").toDouble();
        detalhe->MainTable = &tabela();
        detalhe->OnCommit = [&](bool) {
            if (c.falhaNoOnCommit)
                throw vorna::db::Error(QStringLiteral("dependente recusado"));
        };
        tabela().edit();
        tabela().fieldByName(QStringLiteral("VALOR")).setValue(antes + 1);
        // Only the refused-statement case clears NOME, so the update breaks the NOT NULL rule; the
        // other case fails only in OnCommit.
        if (!c.falhaNoOnCommit)
            tabela().fieldByName(QStringLiteral("NOME")).clear(); // NOT NULL
        EXPECT_THROW(detalhe->Grava(), vorna::db::Error);
        EXPECT_FALSE(banco->inTransaction());
        EXPECT_EQ(valorHost("select VALOR from TESTE_FORM where CODIGO = 1").toDouble(), antes);
        // After a failure the row is expected back in Edit with the typed VALOR still pending, so
        // the user can correct it without typing it again.
        EXPECT_EQ(tabela().state(), DataSet::State::Edit) << "the user corrects and saves again";
        EXPECT_TRUE(tabela().updatesPending());
        EXPECT_EQ(tabela().fieldByName(QStringLiteral("VALOR")).asDouble(), antes + 1);

        // The handler is replaced with a no-op and a name is set, so the same pending change now
        // saves at antes + 1.
        detalhe->OnCommit = [](bool) {};
        tabela().fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("CORRIGIDO"));
        detalhe->Grava();
        EXPECT_EQ(valorHost("select VALOR from TESTE_FORM where CODIGO = 1").toDouble(), antes + 1);
        EXPECT_FALSE(tabela().updatesPending());
    }
}

TEST_F(DetailGrid, ExcluiRegistroPerguntaERetorno)
{
    // No: nothing deleted, no transaction.
    mensagens = vorna::frame::ServicoMensagensRoteiro({false});
    bool transacaoAberta = false;
    detalhe->OnCommit = [&](bool exclusao) {
        // Stays true only if OnCommit is called for a delete while a transaction is open.
        transacaoAberta = exclusao && banco->inTransaction();
    };
    // The arguments are the dataset, whether to ask first, and Retorno. With the question asked,
    // the scripted answer "no" keeps all three rows.
    detalhe->ExcluiRegistro(tabela(), true, 6);
    EXPECT_EQ(linhasNoBanco(), 3);
    ASSERT_EQ(mensagens.mensagens().size(), 1);
    EXPECT_EQ(mensagens.mensagens()[0].texto, QStringLiteral("Deseja excluir registro?"));

    // Without the question only Retorno 6 deletes.
    detalhe->ExcluiRegistro(tabela(), false, 7);
    EXPECT_EQ(linhasNoBanco(), 3);
    detalhe->ExcluiRegistro(tabela(), false, 6);
    EXPECT_EQ(linhasNoBanco(), 2);
    EXPECT_TRUE(transacaoAberta);
    EXPECT_EQ(tabela().recordCount(), 2);
    EXPECT_FALSE(tabela().updatesPending());
    EXPECT_FALSE(banco->inTransaction());

    mensagens = vorna::frame::ServicoMensagensRoteiro({true});
    // Asked with Retorno 0, the scripted "yes" still deletes, so it is the answer that decides
    // here and not Retorno.
    detalhe->ExcluiRegistro(tabela(), true, 0);
    EXPECT_EQ(linhasNoBanco(), 1);
}

TEST_F(DetailGrid, FalhaAoExcluirDesfazETrazALinhaDeVolta)
{
    host("create trigger nao_exclui before delete on TESTE_FORM "
         "begin select raise(abort, 'exclusao recusada'); end");
    // The trigger makes every delete abort. The error is expected to reach the caller, with the
    // transaction rolled back and the row restored in the dataset in Browse state.
    EXPECT_THROW(detalhe->ExcluiRegistro(tabela(), false, 6), vorna::db::Error);
    EXPECT_FALSE(banco->inTransaction());
    EXPECT_EQ(linhasNoBanco(), 3);
    EXPECT_EQ(tabela().recordCount(), 3);
    EXPECT_FALSE(tabela().updatesPending());
    EXPECT_EQ(tabela().state(), DataSet::State::Browse);

    // A before-delete handler that aborts silently: the row stays, no message.
    host("drop trigger nao_exclui");
    // SilentAbort thrown from BeforeDelete is expected to stop the delete without showing a
    // message; executaEvento reports it by returning false.
    tabela().setHandler(DataSet::Event::BeforeDelete,
                        [](DataSet &) { throw vorna::db::SilentAbort(); });
    EXPECT_FALSE(executaEvento([&] { detalhe->ExcluiRegistro(tabela(), false, 6); }));
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
    EXPECT_EQ(linhasNoBanco(), 3);
}

TEST_F(DetailGrid, NovoRegistroGravaPeloBotaoEFechaSemPergunta)
{
    // NovoRegistro is expected to show the form with a fresh record in Insert state. That is the
    // first show, so mostras is 1.
    duranteModal(*detalhe, [&] {
        EXPECT_EQ(tabela().state(), DataSet::State::Insert);
        EXPECT_EQ(detalhe->mostras, 1);
        EXPECT_EQ(detalhe->focusWidget(), detalhe->edtCodigo) << "FirstTabField";
        detalhe->edtCodigo->setText(QStringLiteral("10"));
        detalhe->edtNome->setFocus();
        detalhe->edtNome->setText(QStringLiteral("MAMINHA"));
        int saidas = 0;
        // The handler is attached after edtNome already has focus, so only the exit caused by
        // Grava is counted.
        detalhe->edtNome->OnExit = [&](QObject *quem) {
            ++saidas;
            EXPECT_EQ(quem, detalhe->edtNome);
        };
        // Only typed, still in the focused edit: Grava hands it to the field first.
        detalhe->B_Grava->click();
        EXPECT_EQ(saidas, 1);
        EXPECT_FALSE(detalhe->isVisible());
    });
    detalhe->NovoRegistro(tabela());
    // The save closes the form, so no close question is asked.
    EXPECT_TRUE(tripla.perguntas.isEmpty());
    EXPECT_EQ(nomeNoBanco(10), QStringLiteral("MAMINHA"));
    EXPECT_EQ(tabela().state(), DataSet::State::Browse);
}

TEST_F(DetailGrid, BotaoNovoComGravacaoFalhaFicaNoRegistro)
{
    // B_Novo first saves the current record and only then prepares a fresh one.
    duranteModal(*detalhe, [&] {
        detalhe->edtCodigo->setText(QStringLiteral("11"));
        detalhe->edtCodigo->setFocus();
        // CODIGO 11 without a name fails the NOT NULL rule, so the fresh record is not prepared.
        detalhe->B_Novo->click(); // NOME missing: the save fails
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_EQ(mensagens.mensagens()[0].tipo, vorna::frame::ServicoMensagensRoteiro::Tipo::Erro);
        EXPECT_TRUE(detalhe->isVisible());
        EXPECT_EQ(tabela().state(), DataSet::State::Edit);
        EXPECT_EQ(tabela().fieldByName(QStringLiteral("CODIGO")).asInteger(), 11);
        EXPECT_EQ(detalhe->mostras, 1) << "no fresh record was prepared";
        // The failed insert stays in the dataset as a fourth row, now in Edit state, so the user
        // can complete it.
        EXPECT_EQ(tabela().recordCount(), 4);

        detalhe->edtNome->setFocus();
        detalhe->edtNome->setText(QStringLiteral("MAMINHA"));
        detalhe->B_Novo->click();
        EXPECT_EQ(tabela().state(), DataSet::State::Insert);
        EXPECT_EQ(detalhe->mostras, 2);
        // Row 11 is saved and a fresh empty row is added: 3 + 1 + 1 = 5.
        EXPECT_EQ(tabela().recordCount(), 5);
        detalhe->B_Sair->click(); // the fresh record is empty: no question
        EXPECT_FALSE(detalhe->isVisible());
    });
    detalhe->NovoRegistro(tabela());
    EXPECT_EQ(nomeNoBanco(11), QStringLiteral("MAMINHA"));
    // Leaving the empty fresh row cancels it, which brings the count back from 5 to 4.
    EXPECT_EQ(tabela().recordCount(), 4) << "the empty new record was cancelled";
}

// resposta is the scripted answer, digitado is the name typed, fica says whether the form is
// expected to stay open, and noBanco is the name expected in the database afterwards.
struct CasoFechar
{
    const char *nome;
    RespostaTripla resposta;
    const char *digitado;
    bool fica;
    const char *noBanco;
};

TEST_F(DetailGrid, PerguntaAoFecharComTresRespostas)
{
    const CasoFechar casos[] = {
        {"sim grava", RespostaTripla::Sim, "COXAO", false, "COXAO"},
        {"nao descarta", RespostaTripla::Nao, "COXAO", false, "BOI GORDO"},
        {"cancela fica aberta com a alteracao", RespostaTripla::Cancela, "COXAO", true,
         "BOI GORDO"},
        {"sim com gravacao recusada fica aberta", RespostaTripla::Sim, "", true, "BOI GORDO"},
    };
    for (const CasoFechar &c : casos) {
        SCOPED_TRACE(c.nome);
        // The "sim grava" case saves COXAO, so row 1 is reset and the dataset reopened before each
        // case.
        host("update TESTE_FORM set NOME = 'BOI GORDO' where CODIGO = 1");
        tabela().open();
        tripla.perguntas.clear();
        tripla.respostas = {c.resposta};
        mensagens = vorna::frame::ServicoMensagensRoteiro();
        duranteModal(*detalhe, [&] {
            detalhe->edtNome->setFocus();
            detalhe->edtNome->setText(QString::fromUtf8(c.digitado));
            // Escape tries to close the form; with a changed name this asks the three-answer
            // question once.
            QTest::keyClick(detalhe->edtNome, Qt::Key_Escape);
            EXPECT_EQ(tripla.perguntas,
                      QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
            // When the form stays open, duranteModal rejects it after this step. The checks below
            // show that this closing leaves the row in Browse state with no transaction open.
            EXPECT_EQ(detalhe->isVisible(), c.fica);
            if (c.fica) {
                EXPECT_EQ(tabela().fieldByName(QStringLiteral("NOME")).asString(),
                          QString::fromUtf8(c.digitado));
                EXPECT_TRUE(tabela().isEditing());
            }
        });
        detalhe->AlteraRegistro(tabela());
        // Only the case with an empty name fails on save, and its error is expected as the one
        // message.
        EXPECT_EQ(mensagens.mensagens().size(), *c.digitado ? 0 : 1) << "the failure is shown";
        EXPECT_EQ(nomeNoBanco(1), QString::fromUtf8(c.noBanco));
        EXPECT_EQ(tabela().state(), DataSet::State::Browse);
        EXPECT_FALSE(banco->inTransaction());
    }

    // Nothing changed: no question.
    tabela().open();
    tripla.perguntas.clear();
    duranteModal(*detalhe, [&] {
        // The row is unchanged, so closing through Sair1 asks nothing.
        detalhe->Sair1->trigger();
        EXPECT_FALSE(detalhe->isVisible());
    });
    detalhe->AlteraRegistro(tabela());
    EXPECT_TRUE(tripla.perguntas.isEmpty());
}

// Enabled states of the controls the lock acts on.
struct Estados
{
    // Field order matches the braced list in the estados lambda below.
    bool novo, grava, sair, extra, novo1, grava1, sair1, adiciona1, gradeSoLeitura, herdeiro;
    bool operator==(const Estados &) const = default;
};

// The test expects the lock to disable the plain TSpeedButton B_Extra while leaving this subclass
// enabled.
class BotaoHerdeiro : public TSpeedButton
{
    Q_OBJECT
public:
    using TSpeedButton::TSpeedButton;
};

TEST_F(DetailGrid, BloqueioParaQuemNaoAlteraEDesbloqueioNoNovo)
{
    auto *extra = new TSpeedButton(QStringLiteral("B_Extra"), detalhe->ToolBar1);
    auto *herdeiro = new BotaoHerdeiro(QStringLiteral("B_Herdeiro"), detalhe->ToolBar1);
    // Grava1 is disabled before any lock, so both expected states keep it false.
    detalhe->Grava1->setEnabled(false); // an earlier state the unlock must bring back
    const auto estados = [&] {
        return Estados{detalhe->B_Novo->isEnabled(),  detalhe->B_Grava->isEnabled(),
                       detalhe->B_Sair->isEnabled(),  extra->isEnabled(),
                       detalhe->Novo1->isEnabled(),   detalhe->Grava1->isEnabled(),
                       detalhe->Sair1->isEnabled(),   detalhe->Adiciona1->isEnabled(),
                       detalhe->grdItens->ReadOnly(), herdeiro->isEnabled()};
    };
    // livre is the state with nothing locked; Grava1 is false because of the line above.
    const Estados livre{true, true, true, true, true, false, true, true, false, true};
    // bloqueado keeps only the exits and the inherited button enabled, and makes the grid
    // read-only.
    const Estados bloqueado{false, false, true, false, false, false, true, false, true, true};
    direito("NO_UPDATE", 1);

    // Twice in a row: the second lock must not take the first one's disabled states for
    // the earlier ones.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        duranteModal(*detalhe, [&] {
            EXPECT_EQ(estados(), bloqueado);
            // Some controls' states are saved while locked. The new record below expects the count
            // back at 0.
            EXPECT_GT(detalhe->SavedObjectsCount, 1);
            EXPECT_FALSE(detalhe->OnShow) << "the show handler is kept in slot 0";
            detalhe->edtNome->setFocus();
            detalhe->edtNome->setText(QStringLiteral("MUDOU"));
            // This user may not change the row, so Escape closes the form without asking and
            // nothing is saved.
            QTest::keyClick(detalhe->edtNome, Qt::Key_Escape); // no question for this user
            EXPECT_FALSE(detalhe->isVisible());
        });
        detalhe->AlteraRegistro(tabela());
        // mostras equals the pass number, so the show handler ran on each locked show.
        EXPECT_EQ(detalhe->mostras, vez) << "the show handler ran before the lock";
        EXPECT_EQ(tabela().state(), DataSet::State::Browse);
        EXPECT_EQ(nomeNoBanco(1), QStringLiteral("BOI GORDO"));
    }
    EXPECT_TRUE(tripla.perguntas.isEmpty());

    // A new record finds everything as it was.
    duranteModal(*detalhe, [&] {
        EXPECT_EQ(estados(), livre);
        EXPECT_EQ(detalhe->SavedObjectsCount, 0);
        EXPECT_EQ(detalhe->mostras, 3);
    });
    detalhe->NovoRegistro(tabela());

    // With update rights nothing is locked.
    direito("NO_UPDATE", 0);
    duranteModal(*detalhe, [&] { EXPECT_EQ(estados(), livre); });
    detalhe->AlteraRegistro(tabela());
}

TEST_F(DetailGrid, SemDireitoDeInserirNovoDesabilitado)
{
    direito("NO_INSERT", 1);
    duranteModal(*detalhe, [&] {
        EXPECT_FALSE(detalhe->B_Novo->isEnabled());
        EXPECT_FALSE(detalhe->Novo1->isEnabled());
        // With inserts refused, Insert in the edit is expected to leave the row in Edit instead of
        // starting a new record.
        QTest::keyClick(detalhe->edtNome, Qt::Key_Insert);
        EXPECT_EQ(tabela().state(), DataSet::State::Edit);
    });
    detalhe->AlteraRegistro(tabela());
    EXPECT_EQ(tabela().recordCount(), 3);
}

TEST_F(DetailGrid, ConsultaRegistroDevolveOsEstados)
{
    detalhe->Grava1->setEnabled(false);
    // A view-only show disables saving and new records while the row stays in Browse.
    duranteModal(*detalhe, [&] {
        EXPECT_FALSE(detalhe->B_Grava->isEnabled());
        EXPECT_FALSE(detalhe->B_Novo->isEnabled());
        EXPECT_FALSE(detalhe->Novo1->isEnabled());
        EXPECT_EQ(tabela().state(), DataSet::State::Browse);
    });
    detalhe->ConsultaRegistro(tabela());
    // B_Grava is expected to come back disabled, taking Grava1's earlier state.
    EXPECT_FALSE(detalhe->B_Grava->isEnabled()) << "takes Grava1's earlier state";
    EXPECT_FALSE(detalhe->Grava1->isEnabled());
    EXPECT_TRUE(detalhe->B_Novo->isEnabled());
    EXPECT_TRUE(detalhe->Novo1->isEnabled());
}

// A window manager that never activates the modal window.
class SemAtivacao : public QObject
{
protected:
    // Returning true swallows every activation, so the form is shown but never becomes the active
    // window.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        return evento->type() == QEvent::WindowActivate;
    }
};

TEST_F(DetailGrid, BloqueiaAoMostrarMesmoSemAtivacao)
{
    direito("NO_UPDATE", 1);
    SemAtivacao gerenciador;
    detalhe->installEventFilter(&gerenciador);
    bool podeGravar = true;
    // A plain timer is used because duranteModal waits for activation, which this filter prevents;
    // the lock must already hold when the form is shown.
    QTimer::singleShot(0, detalhe.get(), [&] {
        podeGravar = detalhe->B_Grava->isEnabled() || detalhe->Grava1->isEnabled()
            || detalhe->B_Novo->isEnabled();
        detalhe->done(QDialog::Rejected);
    });
    detalhe->AlteraRegistro(tabela());
    EXPECT_FALSE(podeGravar);
}

// Single border: the shown form cannot be resized, whatever the platform.
TEST_F(DetailGrid, BordaSimplesNaoRedimensiona)
{
    duranteModal(*detalhe, [&] {
        EXPECT_EQ(detalhe->minimumSize(), detalhe->maximumSize());
        EXPECT_EQ(detalhe->minimumSize(), detalhe->size());
    });
    detalhe->AlteraRegistro(tabela());
}

// A derived screen attaches the sub-grid menu to its grid: in the grid the sub-grid's items
// own Insert, Enter and Ctrl+Delete, elsewhere the form's Novo1 owns Insert.
TEST_F(DetailGrid, CadaTeclaTemUmDono)
{
    // The sub-grid menu's actions are added to the grid, so their shortcuts apply while the grid
    // has focus.
    detalhe->grdItens->addActions(detalhe->PopupMenu2->actions());
    struct Caso
    {
        QKeySequence tecla;
        QAction *item;
    };
    const QList<Caso> casos = {{QKeySequence(Qt::Key_Insert), detalhe->Adiciona1},
                               {QKeySequence(Qt::Key_Return), detalhe->Modifica1},
                               {QKeySequence(Qt::CTRL | Qt::Key_Delete), detalhe->Exclui1}};
    QSignalSpy novos(detalhe->Novo1, &QAction::triggered);
    duranteModal(*detalhe, [&] {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.tecla.toString().toStdString());
            QSignalSpy disparos(caso.item, &QAction::triggered);
            detalhe->grdItens->setFocus();
            // Each key pressed in the grid must trigger only the sub-grid's matching item; the
            // Novo1 spy checks that Insert does not reach the form.
            QTest::keySequence(detalhe->grdItens, caso.tecla);
            EXPECT_EQ(disparos.count(), 1);
        }
        EXPECT_EQ(novos.count(), 0);
        detalhe->edtNome->setFocus();
        // Outside the grid, Insert is expected to trigger the form's Novo1.
        QTest::keyClick(detalhe->edtNome, Qt::Key_Insert);
        EXPECT_EQ(novos.count(), 1);
    });
    detalhe->AlteraRegistro(tabela());
}

} // namespace

#include "test_detailgrid.moc"
