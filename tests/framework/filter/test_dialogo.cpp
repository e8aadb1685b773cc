/*
 * Drives the filter dialog through its widgets and its refusal paths. RecusaFiltro feeds one bad
 * criterion and checks that the dialog reports exactly one error and leaves MainTable's statement,
 * parameter and rows untouched. The other tests fill panels as a user does, copy criteria to and
 * from a stored DataSet and follow how a panel reacts to the operator. They also save a capture,
 * check the layout in each session language, route a navigator failure to the module's handler and
 * switch translations while the dialog is open. escolhe picks a combo item by its data, and linhas
 * reads criteria rows as pipe-joined text.
 */
#include "BaseFiltro.h"
#include "VerificaTela.h"
#include "frame/DespachanteIdiomas.h"
#include "frame/Eventos.h"
#include "framework/filter/GradeCriterios.h"
#include "framework/filter/NavegadorCriterios.h"
#include "framework/filter/PainelCriterio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using vorna::framework::CopiaCriterios;
using vorna::framework::defineConsultaCriterios;
using vorna::framework::PainelCriterio;
using vorna::framework::TF_FiltroGlobal2;
namespace criterio = vorna::framework::criterio;

namespace {

// Both texts are compared exactly, including the \n\r pair, so any wording change in the dialog
// must be copied here.
const QString MensagemData = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
const QString MensagemCriterio = QStringLiteral("Erro no Critério de Seleção!");

// What the user does with a box of a panel: picks the item holding `valor`.
void escolhe(QComboBox *lista, const QString &valor)
{
    // Finding the item by its data rather than its text makes this work in any language.
    const int indice = lista->findData(valor);
    ASSERT_GE(indice, 0) << valor.toStdString();
    lista->setCurrentIndex(indice);
    // setCurrentIndex does not emit activated, which is the signal a user's pick produces, so it
    // is emitted by hand.
    emit lista->activated(indice);
}

// Returns each row as its fields joined by '|' in field order; an empty value leaves an empty
// slot, e.g. E|ID|IGUAL||.
QStringList linhas(const vorna::db::DataSet &criterios)
{
    QStringList saida;
    for (int linha = 0; linha < criterios.recordCount(); ++linha) {
        QStringList campos;
        for (int campo = 0; campo < criterios.fieldCount(); ++campo)
            campos << criterios.value(linha, campo).toString();
        saida << campos.join('|');
    }
    return saida;
}

} // namespace

// Refusals leave the list query as it was: statement, parameters, rows.
class RecusaFiltro : public BaseFiltro
{
protected:
    // criterio holds field, operator, value 1 and value 2. QStringList::value returns an empty
    // string past the end, so shorter lists leave the rest blank.
    void esperaRecusa(const QStringList &criterio, const QString &mensagem)
    {
        const QStringList antes = MainTable.sql();
        TF_FiltroGlobal2 dialogo;
        adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), criterio.value(0), criterio.value(1),
                 criterio.value(2), criterio.value(3));
        filtra(dialogo, confirma);
        EXPECT_FALSE(dialogo.OK);
        EXPECT_EQ(mensagens.mensagens(), erro(mensagem));
        EXPECT_EQ(MainTable.sql(), antes);
        EXPECT_EQ(MainTable.param(QStringLiteral("EMPRESA")), QVariant(1));
        // All five company-1 rows remain, so MainTable still shows the unfiltered list.
        EXPECT_EQ(ids(), (QList<qlonglong>{1, 2, 3, 4, 6}));
    }
};

TEST_F(RecusaFiltro, DataInvalidaMostraOFormato)
{
    // 31/02 is not a real date, so even a well-formed DD/MM/AAAA value is refused.
    esperaRecusa({"VALIDADE", "IGUAL", "31/02/2024"}, MensagemData);
}

TEST_F(RecusaFiltro, SegundaDataInvalidaDoIntervalo)
{
    // Only the second value is bad, in ISO form, yet the whole filter is refused.
    esperaRecusa({"VALIDADE", "ENTRE", "01/01/2024", "2024-05-01"}, MensagemData);
}

TEST_F(RecusaFiltro, PadraoNumCampoDataNaoEData)
{
    // A pattern operator on a date field is still checked as a date, so 2024 gets the date
    // message.
    esperaRecusa({"VALIDADE", "CONTENDO", "2024"}, MensagemData);
}

TEST_F(RecusaFiltro, DataVaziaNaLista)
{
    // The trailing comma leaves an empty item, which fails as a date.
    esperaRecusa({"VALIDADE", "DENTRO", "01/03/2024,"}, MensagemData);
}

TEST_F(RecusaFiltro, TextoNumCampoNumerico)
{
    esperaRecusa({"PESO", "IGUAL", "doze"}, MensagemCriterio);
}

TEST_F(RecusaFiltro, CampoQueAConsultaNaoTem)
{
    // EMPRESA is in PRODUTO but not among the list query's columns, so it cannot be filtered on.
    esperaRecusa({"EMPRESA", "IGUAL", "2"}, MensagemCriterio);
}

// The fixed part already ends in a clause of its own: the database rejects the statement.
TEST_F(RecusaFiltro, InstrucaoRejeitadaPeloBanco)
{
    // This statement has no markers, so the filter goes ahead of ORDER BY, after the GROUP BY.
    MainTable.setSql({QStringLiteral("SELECT ID, NOME FROM PRODUTO WHERE EMPRESA = :EMPRESA"),
                      QStringLiteral("GROUP BY ID, NOME"), QStringLiteral("ORDER BY ID")});
    MainTable.open();
    QStringList antes = MainTable.sql();
    TF_FiltroGlobal2 dialogo;
    adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), QStringLiteral("NOME"),
             QStringLiteral("IGUAL"), QStringLiteral("ACEM"));
    filtra(dialogo, confirma);
    EXPECT_FALSE(dialogo.OK);
    EXPECT_EQ(mensagens.mensagens(), erro(MensagemCriterio));
    EXPECT_EQ(MainTable.sql(), antes);
    // Still the five rows opened before the dialog ran.
    EXPECT_EQ(MainTable.recordCount(), 5);
}

// The browse form's use: the stored criteria fill the dialog, come back on OK and stay as
// they were on Cancel; the next dialog starts from them.
TEST_F(BaseFiltro, CriteriosGuardadosEntreDoisUsos)
{
    // armazem is given the same layout as a dialog's Q_Criterio, so CopiaCriterios can copy rows
    // both ways.
    vorna::db::DataSet armazem;
    defineConsultaCriterios(armazem);
    armazem.open();

    auto usa = [&](const std::function<void(TF_FiltroGlobal2 &)> &acao) {
        auto *dialogo = new TF_FiltroGlobal2;
        // The stored rows fill the dialog before it runs, and they are copied back only on OK.
        CopiaCriterios(*dialogo->Q_Criterio, armazem);
        filtra(*dialogo, acao);
        const bool ok = dialogo->OK;
        if (ok)
            CopiaCriterios(armazem, *dialogo->Q_Criterio);
        // Deleted inside usa, so every use starts from a new dialog.
        delete dialogo;
        return ok;
    };

    // First use: two rows typed in the panels.
    ASSERT_TRUE(usa([](TF_FiltroGlobal2 &d) {
        // Insert creates row 0 with its defaults, which panel 0's boxes then change.
        d.DBNavigator1->BotaoInserir->click();
        PainelCriterio *p = d.DBCtrlGrid1->painel(0);
        escolhe(p->DBComboBox1, QStringLiteral("NOME"));
        escolhe(p->DBComboBox2, QStringLiteral("INICIADO"));
        QTest::keyClicks(p->DBEdit1, QStringLiteral("P"));
        // The second row is appended directly on the dataset; it shows as panel 1 and keeps the
        // default operator IGUAL, as the stored rows show.
        d.Q_Criterio->last();
        d.Q_Criterio->append();
        d.Q_Criterio->post();
        PainelCriterio *q = d.DBCtrlGrid1->painel(1);
        escolhe(q->DBComboBox3, QStringLiteral("OU"));
        escolhe(q->DBComboBox1, QStringLiteral("ID"));
        QTest::keyClicks(q->DBEdit1, QStringLiteral("1"));
        confirma(d);
    }));
    const QStringList guardados = {QStringLiteral("E|NOME|INICIADO|P|"),
                                   QStringLiteral("OU|ID|IGUAL|1|")};
    EXPECT_EQ(linhas(armazem), guardados);
    // NOME LIKE P% OR ID = 1 gives PICANHA (ID 2) and COSTELA (ID 1).
    EXPECT_EQ(ids(), (QList<qlonglong>{1, 2}));

    // Second use: the panels show the stored rows; the user changes them, then cancels.
    const QStringList instrucao = MainTable.sql();
    EXPECT_FALSE(usa([&](TF_FiltroGlobal2 &d) {
        ASSERT_EQ(d.DBCtrlGrid1->quantidadePaineis(), 2);
        PainelCriterio *p = d.DBCtrlGrid1->painel(0);
        EXPECT_EQ(p->DBComboBox1->currentData().toString(), QStringLiteral("NOME"));
        EXPECT_EQ(p->DBComboBox2->currentData().toString(), QStringLiteral("INICIADO"));
        EXPECT_EQ(p->DBEdit1->text(), QStringLiteral("P"));
        EXPECT_EQ(d.DBCtrlGrid1->painel(1)->DBComboBox3->currentData().toString(),
                  QStringLiteral("OU"));
        // Edits a value and deletes a row, then cancels, so none of it may reach armazem or
        // MainTable.
        QTest::keyClicks(p->DBEdit1, QStringLiteral("X"));
        d.DBNavigator1->BotaoExcluir->click();
        d.B_Cancela->click();
    }));
    EXPECT_EQ(linhas(armazem), guardados);
    EXPECT_EQ(MainTable.sql(), instrucao);
    // The first use's filter is still bound.
    EXPECT_EQ(MainTable.param(QStringLiteral("FILTRO_1")), QVariant(QStringLiteral("P%")));
    EXPECT_EQ(ids(), (QList<qlonglong>{1, 2}));
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
}

// A new row takes "E", "IGUAL" and the query's first field; choosing an operator clears
// the values it does not use and sets which value boxes take input.
TEST_F(BaseFiltro, PainelSegueOOperador)
{
    TF_FiltroGlobal2 dialogo;
    filtra(dialogo, [](TF_FiltroGlobal2 &d) {
        d.DBNavigator1->BotaoInserir->click();
        ASSERT_EQ(d.DBCtrlGrid1->quantidadePaineis(), 1);
        PainelCriterio *p = d.DBCtrlGrid1->painel(0);
        EXPECT_EQ(linhas(*d.Q_Criterio), QStringList{QStringLiteral("E|ID|IGUAL||")});
        EXPECT_EQ(p->DBComboBox1->currentText(), QStringLiteral("ID"));
        // Four items: the list query's ID, NOME, PESO and VALIDADE, without PRODUTO's EMPRESA.
        EXPECT_EQ(p->DBComboBox1->count(), 4);
        // IGUAL takes a single value, so the second box is read-only.
        EXPECT_TRUE(p->DBEdit2->isReadOnly());

        escolhe(p->DBComboBox2, QStringLiteral("ENTRE"));
        QTest::mouseClick(p->DBEdit2, Qt::LeftButton);
        EXPECT_FALSE(p->DBEdit2->isReadOnly());
        QTest::keyClicks(p->DBEdit1, QStringLiteral("2"));
        QTest::keyClicks(p->DBEdit2, QStringLiteral("4"));
        EXPECT_EQ(linhas(*d.Q_Criterio), QStringList{QStringLiteral("E|ID|ENTRE|2|4")});

        escolhe(p->DBComboBox2, QStringLiteral("MAIOR"));
        // Switching to MAIOR clears the second value already typed.
        EXPECT_EQ(linhas(*d.Q_Criterio), QStringList{QStringLiteral("E|ID|MAIOR|2|")});
        EXPECT_EQ(p->DBEdit2->text(), QString());
        EXPECT_TRUE(p->DBEdit2->isReadOnly());

        escolhe(p->DBComboBox2, QStringLiteral("NULO"));
        QTest::mouseClick(p->DBEdit1, Qt::LeftButton);
        EXPECT_EQ(linhas(*d.Q_Criterio), QStringList{QStringLiteral("E|ID|NULO||")});
        EXPECT_EQ(p->DBEdit1->text(), QString());
        EXPECT_TRUE(p->DBEdit1->isReadOnly());
        // Typing into the read-only box changes nothing.
        QTest::keyClicks(p->DBEdit1, QStringLiteral("9"));
        EXPECT_EQ(p->DBEdit1->text(), QString());

        escolhe(p->DBComboBox2, QStringLiteral("MENOR"));
        QTest::mouseClick(p->DBEdit1, Qt::LeftButton);
        EXPECT_FALSE(p->DBEdit1->isReadOnly());
        QTest::keyClicks(p->DBEdit1, QStringLiteral("3"));
        confirma(d);
    });
    EXPECT_TRUE(dialogo.OK);
    // The final MENOR 3 on ID leaves IDs 1 and 2.
    EXPECT_EQ(ids(), (QList<qlonglong>{1, 2}));
}

// The dialog with a few criteria, as a clerk sees it.
TEST_F(BaseFiltro, CapturaDoDialogo)
{
    TF_FiltroGlobal2 dialogo;
    adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), QStringLiteral("NOME"),
             QStringLiteral("CONTENDO"), QStringLiteral("PICANHA"));
    adiciona(*dialogo.Q_Criterio, QStringLiteral("OU"), QStringLiteral("VALIDADE"),
             QStringLiteral("ENTRE"), QStringLiteral("01/03/2024"), QStringLiteral("30/04/2024"));
    adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), QStringLiteral("PESO"),
             QStringLiteral("NULO"));
    // The old file is removed so that the existence check proves this run saved one.
    const QString arquivo = QStringLiteral(VORNA_CAPTURAS_DIR "/filtro.png");
    QFile::remove(arquivo);
    filtra(dialogo, [&](TF_FiltroGlobal2 &d) {
        EXPECT_TRUE(d.grab().save(arquivo));
        d.B_Cancela->click();
    });
    EXPECT_FALSE(dialogo.OK);
    EXPECT_TRUE(QFile::exists(arquivo));
}

// Eight criteria rows, the most the dialog shows at once, fit it whole in every language:
// frame, scroll bar, every column with its title.
TEST_F(BaseFiltro, OitoCriteriosCabemNosTresIdiomas)
{
    // Each language gets its own dispatcher and its own dialog.
    for (const auto &idioma : vorna::teste::IdiomasSessao) {
        frame::DespachanteIdiomas idiomas;
        idiomas.setPastaTraducoes(QStringLiteral(VORNA_TRADUCOES_DIR));
        idiomas.setActiveLanguage(idioma.codigo);
        TF_FiltroGlobal2 dialogo;
        for (int i = 0; i < 8; ++i)
            adiciona(*dialogo.Q_Criterio, QStringLiteral("OU"), QStringLiteral("VALIDADE"),
                     QStringLiteral("MAIOR IGUAL"), QStringLiteral("01/03/2024"),
                     QStringLiteral("30/04/2024"));
        filtra(dialogo, [&](TF_FiltroGlobal2 &d) {
            EXPECT_FALSE(d.Label5->text().isEmpty()) << "the second value has a title";
            vorna::teste::verificaJanela(d, QString::fromUtf8(idioma.nome));
            d.B_Cancela->click();
        });
    }
}

// A failure in a handler of the navigator reaches the module's error handler, not Qt.
TEST_F(BaseFiltro, FalhaNoNavegadorVaiAoTratadorDoModulo)
{
    TF_FiltroGlobal2 dialogo;
    // Closing the criteria dataset makes the insert button's handler fail.
    dialogo.Q_Criterio->close();
    QStringList falhas;
    // Collects the failure text; the handler is uninstalled right after the click, so later tests
    // get the default handling.
    frame::instalaTratadorExcecao(
        [&](const std::exception &e) { falhas << QString::fromUtf8(e.what()); });
    dialogo.DBNavigator1->BotaoInserir->click();
    frame::instalaTratadorExcecao({});
    // The one click sends exactly one failure to the handler.
    EXPECT_EQ(falhas.size(), 1);
}

// Switching the language retranslates the open dialog; the rows keep the Portuguese words.
TEST_F(BaseFiltro, TrocaDeIdiomaTraduzODialogoAberto)
{
    TF_FiltroGlobal2 dialogo;
    adiciona(*dialogo.Q_Criterio, QStringLiteral("OU"), QStringLiteral("NOME"),
             QStringLiteral("MAIOR IGUAL"), QStringLiteral("B"));
    QTranslator ingles;
    ASSERT_TRUE(ingles.load(QStringLiteral(VORNA_TRADUCOES_DIR "/vorna_importacao_en.qm")));
    filtra(dialogo, [&](TF_FiltroGlobal2 &d) {
        QCoreApplication::installTranslator(&ingles);
        // processEvents delivers the language change so that the open dialog retranslates before
        // the checks.
        QCoreApplication::processEvents();
        PainelCriterio *p = d.DBCtrlGrid1->painel(0);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Filter"));
        EXPECT_EQ(d.B_Cancela->text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Selection Criteria"));
        // The box shows the translated label, while the row underneath keeps MAIOR IGUAL.
        EXPECT_EQ(p->DBComboBox2->currentText(), QStringLiteral("GREATER OR EQUAL"));
        EXPECT_EQ(p->DBComboBox3->currentText(), QStringLiteral("OR"));
        QCoreApplication::removeTranslator(&ingles);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Filtro"));
        EXPECT_EQ(p->DBComboBox2->currentText(), QStringLiteral("MAIOR IGUAL"));
        confirma(d);
    });
    EXPECT_TRUE(dialogo.OK);
    // After the round trip the row still holds the Portuguese words.
    EXPECT_EQ(linhas(*dialogo.Q_Criterio), QStringList{QStringLiteral("OU|NOME|MAIOR IGUAL|B|")});
}
