// The search dialog the screens use: its statement, every comparison and case option with
// hostile words, confirmation of a single row, sorting kept across searches, the keyboard
// and the state kept between uses.

#include "BasePesquisa.h"
#include "framework/forms/TDBGrid.h"
#include "search/C_PesquisaGlobal5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTranslator>

using namespace vorna;
using namespace vorna::search;
using namespace vorna::search::teste;

namespace {

// Shared statement with its own ORDER BY. The dialog wraps it in "SELECT * FROM (" and a closing
// line.
const QString Sql = QStringLiteral("select CODIGO, NOME from TESTE_PESQUISA order by CODIGO");

// Gives each test a fresh dialog on every backend.
class Pesquisa5 : public BasePesquisa
{
protected:
    void SetUp() override
    {
        BasePesquisa::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dialog is built only after the base setup succeeds, because it needs banco.
        dialogo = std::make_unique<TF_PesquisaGlobal5>(banco.get());
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base teardown, while the database it was given still
        // exists.
        dialogo.reset();
        BasePesquisa::TearDown();
    }

    // Open with the import screen's arguments (and `ordem`); `passo` runs in the dialog.
    QVariant abre(const std::function<void()> &passo, pgStyle estilo = pgWordSearch,
                  const QString &ordem = QString(), const QString &sql = Sql)
    {
        QVariant resultado;
        duranteModal(*dialogo, passo,
                     [&] { resultado = dialogo->Open(sql, 1, 2, 3, estilo, ordem); });
        return resultado;
    }

    // The literal value of the closing line, as the engine wants it.
    QString fecho() const
    {
        // PostgreSQL requires an alias on a subquery in FROM, so its closing line is ") T". The
        // other engines take a bare ")".
        return GetParam() == test::Backend::PostgreSQL ? QStringLiteral(") T")
                                                       : QStringLiteral(")");
    }

    void digita(const QString &texto)
    {
        // Focus comes first, then clear, so the typed keys go into an empty box whatever text a
        // previous use left there.
        dialogo->Word_Search->setFocus();
        dialogo->Word_Search->clear();
        QTest::keyClicks(dialogo->Word_Search, texto);
    }

    std::unique_ptr<TF_PesquisaGlobal5> dialogo;
};

TEST_P(Pesquisa5, OpenMontaAInstrucaoNosDoisEstilos)
{
    QStringList linhas;
    abre([&] {
        // In pgWordSearch the panel, B_Localiza and Pesquisar1 are active and Tag is 1. The column
        // combo starts on NOME, the comparison on Contendo, and focus is in the box.
        linhas = dialogo->Query().sql();
        EXPECT_TRUE(dialogo->Panel1->isVisible());
        EXPECT_TRUE(dialogo->B_Localiza->isVisible());
        EXPECT_TRUE(dialogo->Pesquisar1->isEnabled());
        EXPECT_EQ(dialogo->Tag, 1);
        EXPECT_EQ(dialogo->ComboBox1->currentText().toUpper(), "NOME");
        EXPECT_EQ(dialogo->ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(QApplication::focusWidget(), dialogo->Word_Search);
    });
    // With no order given, the two marker lines follow the wrapped statement and nothing comes
    // after them.
    EXPECT_EQ(linhas,
              (QStringList{"SELECT * FROM (", Sql, fecho(), "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"}));
    EXPECT_FALSE(dialogo->Query().isOpen()) << "closed between uses";

    abre(
        [&] {
            linhas = dialogo->Query().sql();
            // pgSingle hides the search panel, disables Pesquisar1, sets Tag to 0 and puts focus
            // on the grid.
            EXPECT_FALSE(dialogo->Panel1->isVisible());
            EXPECT_FALSE(dialogo->B_Localiza->isVisible());
            EXPECT_FALSE(dialogo->Pesquisar1->isEnabled());
            EXPECT_EQ(dialogo->Tag, 0);
            EXPECT_EQ(QApplication::focusWidget(), dialogo->DBGrid1);
            // The statement's own ORDER BY stays inside; the one asked for sorts the rows.
            // Where the null name goes depends on the engine.
            QList<int> ordem = codigos(dialogo->Query());
            ordem.removeAll(6);
            // These are the six non-null names sorted by NOME, with code 6 removed because its
            // place differs by engine.
            EXPECT_EQ(ordem, (QList<int>{3, 1, 2, 7, 4, 5}));
        },
        pgSingle, QLatin1Char(' ') + campo("NOME") + QLatin1Char(' '));
    EXPECT_EQ(linhas,
              (QStringList{"SELECT * FROM (", Sql, fecho(), "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"" + campo("NOME") + "\""}));
}

TEST_P(Pesquisa5, ColunaRowidFicaEscondidaEForaDaLista)
{
    // A column named ROWID is hidden in the grid and left out of the column combo.
    const QString sql = QStringLiteral("select CODIGO as ROWID, CODIGO, NOME from TESTE_PESQUISA");
    QVariant resultado = abre(
        [&] {
            QStringList itens;
            for (int i = 0; i < dialogo->ComboBox1->count(); ++i)
                itens << dialogo->ComboBox1->itemText(i).toUpper();
            EXPECT_EQ(itens, (QStringList{"CODIGO", "NOME"}));
            EXPECT_TRUE(dialogo->DBGrid1->isColumnHidden(0));
            EXPECT_FALSE(dialogo->DBGrid1->isColumnHidden(1));
            dialogo->DBGrid1->setFocus();
            // Row 2 is the third row, CODIGO 3, and Return confirms it as the result.
            dialogo->Query().moveTo(2);
            QTest::keyClick(dialogo->DBGrid1, Qt::Key_Return);
        },
        pgWordSearch, QString(), sql);
    EXPECT_EQ(resultado.toInt(), 3) << "Enter in the grid confirms the current row";
}

struct CasoPesquisa
{
    // Index into ComboBox1.
    int coluna; // 0 CODIGO, 1 NOME
    Caixa caixa;
    const char *operador;
    const char *palavra;
    QList<int> esperados;
};

// Every word typed in the box goes to the engine as a bound value: quotes, comments and a
// second statement are text to compare, found where a row holds them and nowhere else.
TEST_P(Pesquisa5, CadaComparacaoECaixaComPalavrasHostis)
{
    // Traced: "  boi " is trimmed before Iniciado, so it still finds 1 and 2. Identico "=" keeps
    // case, so "boi magro" finds nothing. An empty word finds every non-null name with Contendo
    // and nothing with "=". The quoted and commented words are only matched as text, so just the
    // row whose name holds them, code 4, is found.
    const CasoPesquisa casos[] = {
        {1, Caixa::Maiusculas, "Contendo", "boi", {1, 2}},
        {1, Caixa::Maiusculas, "Iniciado", "  boi ", {1, 2}},
        {1, Caixa::Maiusculas, "Finalizado", "gordo", {1}},
        {1, Caixa::Minusculas, "Contendo", "BOI", {1, 2}},
        {1, Caixa::Minusculas, "Iniciado", "PICANHA", {5}},
        {1, Caixa::Identico, "=", "Boi Magro", {2}},
        {1, Caixa::Identico, "=", "boi magro", {}},
        {1, Caixa::Maiusculas, "=", "", {}},
        {1, Caixa::Maiusculas, "Contendo", "", {1, 2, 3, 4, 5, 7}},
        {1, Caixa::Identico, "<", "B", {3}},
        {1, Caixa::Identico, ">=", "O", {4, 5}},
        {1, Caixa::Identico, "<>", "CUPIM", {1, 2, 3, 4, 5}},
        {1, Caixa::Identico, "<=", "ALCATRA", {3}},
        {1, Caixa::Identico, ">", "O''BRIEN", {4, 5}},
        {1, Caixa::Maiusculas, "Contendo", "'brien; drop table teste_pesquisa --", {4}},
        {1, Caixa::Identico, "Finalizado", "--", {4}},
        {1, Caixa::Maiusculas, "Contendo", "x' OR '1'='1", {}},
        {1, Caixa::Maiusculas, "=", "1' OR 1=1 --", {}},
        {1, Caixa::Minusculas, "Contendo", "'); DROP TABLE TESTE_PESQUISA; --", {}},
        {1, Caixa::Identico, "Iniciado", "BOI\" OR \"1\"=\"1", {}},
        // A numeric column takes the case options and the patterns as text on every engine.
        {0, Caixa::Maiusculas, "Iniciado", "1", {1}},
        {0, Caixa::Identico, "Contendo", "7", {7}},
        {0, Caixa::Identico, ">=", "6", {6, 7}},
    };
    for (const CasoPesquisa &c : casos) {
        SCOPED_TRACE(std::string(c.operador) + " " + c.palavra);
        QList<int> achados;
        QString instrucao;
        const QVariant confirmado = abre(
            [&] {
                dialogo->ComboBox1->setCurrentIndex(c.coluna);
                // The comparison is chosen by its data key, so the choice does not depend on
                // captions.
                dialogo->ComboBox2->setCurrentIndex(
                    dialogo->ComboBox2->findData(QString::fromUtf8(c.operador)));
                QRadioButton *radio = c.caixa == Caixa::Maiusculas ? dialogo->RadioMaiuscula
                    : c.caixa == Caixa::Minusculas                 ? dialogo->RadioMinuscula
                                                                   : dialogo->RadioIdentico;
                radio->setChecked(true);
                digita(QString::fromUtf8(c.palavra));
                QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
                // The statement is joined into one line, so the check below can show the typed
                // word never entered it.
                instrucao = dialogo->Query().sql().join(' ');
                // A single match closes the dialog and returns its code. Otherwise the rows left
                // in the grid are the result.
                if (dialogo->isVisible())
                    achados = codigos(dialogo->Query());
            },
            pgWordSearch, campo("CODIGO"));
        if (!confirmado.isNull())
            achados = {confirmado.toInt()};
        EXPECT_EQ(achados, c.esperados);
        const QString palavra = QString::fromUtf8(c.palavra).trimmed();
        // Words under three characters are not checked, since short text such as "1", "7" or "--"
        // can appear in the statement by itself.
        if (palavra.size() >= 3) {
            EXPECT_FALSE(instrucao.contains(palavra, Qt::CaseInsensitive))
                << "the word stays out of the statement";
        }
    }
    // Seven rows remain after the texts that mention dropping the table.
    EXPECT_EQ(linhasTabela(), 7);
}

TEST_P(Pesquisa5, UmaLinhaConfirmaVariasVaoParaAPrimeira)
{
    bool fechouSozinho = false;
    const QVariant resultado = abre([&] {
        digita(QStringLiteral("o"));
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialogo->isVisible()) << "several rows: the dialog stays";
        // With several rows, the first one is current and focus moves to the grid.
        EXPECT_EQ(dialogo->Query().recNo(), 0);
        EXPECT_EQ(QApplication::focusWidget(), dialogo->DBGrid1);
        EXPECT_GT(dialogo->Query().recordCount(), 1);
        digita(QStringLiteral("gordo"));
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        // A single match closes the dialog by itself, with no key pressed in the grid.
        fechouSozinho = !dialogo->isVisible();
    });
    EXPECT_TRUE(fechouSozinho);
    EXPECT_EQ(resultado.toInt(), 1);
}

TEST_P(Pesquisa5, OrdenarEntaoPesquisarMantemAOrdem)
{
    QStringList linhas;
    abre([&] {
        dialogo->RadioIdentico->setChecked(true);
        dialogo->ComboBox2->setCurrentIndex(dialogo->ComboBox2->findText("<>"));
        // NOME, column 1, sorted by a click on its title.
        dialogo->DBGrid1TitleClick(1);
        digita(QStringLiteral("CUPIM"));
        // In NOME order, "<> CUPIM" leaves out code 7 and gives 3, 1, 2, 4, 5.
        QTest::keyClick(dialogo.get(), Qt::Key_F3);
        EXPECT_EQ(codigos(dialogo->Query()), (QList<int>{3, 1, 2, 4, 5}));
        digita(QStringLiteral("ALCATRA"));
        // The new search replaces the condition: "<> ALCATRA" leaves out 3, brings 7 back, and
        // keeps the NOME order.
        dialogo->B_Localiza->click();
        EXPECT_EQ(codigos(dialogo->Query()), (QList<int>{1, 2, 7, 4, 5}));
        // Searching then sorting keeps the condition.
        dialogo->DBGrid1TitleClick(0);
        // Sorting by CODIGO keeps the "<> ALCATRA" condition.
        EXPECT_EQ(codigos(dialogo->Query()), (QList<int>{1, 2, 4, 5, 7}));
        linhas = dialogo->Query().sql();
    });
    // The combo texts give the column names as the engine reports them, and they are used to build
    // the expected lines.
    const QString nome = dialogo->ComboBox1->itemText(1);
    const QString codigo = dialogo->ComboBox1->itemText(0);
    EXPECT_EQ(linhas,
              (QStringList{"SELECT * FROM (", Sql, fecho(), "/* Clausula WHERE */",
                           "WHERE \"" + nome + "\" <> :PESQUISA", "/* Clausula ORDER BY */",
                           "ORDER BY \"" + codigo + "\""}));
}

TEST_P(Pesquisa5, EscapeCancelaEEstadoFicaParaAProximaVez)
{
    const QVariant cancelado = abre([&] {
        dialogo->RadioMinuscula->setChecked(true);
        dialogo->ComboBox2->setCurrentIndex(0);
        digita(QStringLiteral("boi"));
        EXPECT_TRUE(dialogo->B_Localiza->isEnabled());
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Escape);
    });
    // Escape closes the dialog with a null result.
    EXPECT_TRUE(cancelado.isNull());
    EXPECT_FALSE(dialogo->isVisible());

    const QVariant fechado = abre([&] {
        // On the next use, the word is kept and selected and the case option is kept, but the
        // comparison is back on Contendo.
        EXPECT_EQ(dialogo->Word_Search->text(), "boi");
        EXPECT_EQ(dialogo->Word_Search->selectedText(), "boi");
        EXPECT_TRUE(dialogo->RadioMinuscula->isChecked());
        EXPECT_TRUE(dialogo->B_Localiza->isEnabled());
        // DefaultOperator chooses the comparison again.
        EXPECT_EQ(dialogo->ComboBox2->currentText(), "Contendo");
        dialogo->Word_Search->clear();
        // An empty box disables B_Localiza.
        EXPECT_FALSE(dialogo->B_Localiza->isEnabled());
        dialogo->close();
    });
    EXPECT_TRUE(fechado.isNull());
}

TEST_P(Pesquisa5, EnterComCaixaVaziaPesquisaMesmoComBotaoDesabilitado)
{
    abre([&] {
        dialogo->Word_Search->clear();
        dialogo->ComboBox2->setCurrentIndex(dialogo->ComboBox2->findText("Iniciado"));
        dialogo->Word_Search->setFocus();
        // Return still searches with an empty box: Iniciado finds all six non-null names and "="
        // finds none.
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        EXPECT_EQ(codigos(dialogo->Query()), (QList<int>{1, 2, 3, 4, 5, 7}));
        dialogo->ComboBox2->setCurrentIndex(dialogo->ComboBox2->findText("="));
        dialogo->Word_Search->setFocus();
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialogo->Query().isEmpty());
    });
}

TEST_P(Pesquisa5, DuploCliqueConfirmaEInstrucaoRecusadaSobeComoErro)
{
    const QVariant resultado = abre([&] {
        // Row 4 is the fifth row, code 5, which the double click confirms.
        dialogo->Query().moveTo(4);
        dialogo->DBGrid1DblClick();
    });
    EXPECT_EQ(resultado.toInt(), 5);
    // A statement the engine rejects makes Open throw db::Error to the caller, and the dialog is
    // not shown.
    EXPECT_THROW(dialogo->Open(QStringLiteral("select * from TABELA_QUE_NAO_EXISTE"), 1, 2, 3,
                               pgWordSearch, QString()),
                 db::Error);
    EXPECT_FALSE(dialogo->isVisible());
}

TEST_P(Pesquisa5, PesquisaRecusadaVaiParaOTratadorDeErros)
{
    abre([&] {
        // Dropping the table while the dialog is open makes the next search fail. The error
        // reaches the message service once, and the dialog stays open.
        host("drop table TESTE_PESQUISA");
        digita(QStringLiteral("boi"));
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialogo->isVisible()) << "the dialog stays for another try";
    });
    ASSERT_EQ(mensagens.mensagens().size(), 1);
    EXPECT_EQ(mensagens.mensagens()[0].tipo, frame::ServicoMensagensRoteiro::Tipo::Erro);
    EXPECT_TRUE(mensagens.mensagens()[0].texto.contains("TESTE_PESQUISA", Qt::CaseInsensitive))
        << mensagens.mensagens()[0].texto.toStdString();
}

TEST_P(Pesquisa5, EmEspanholMudaOQueSeLeNaoAComparacao)
{
    QTranslator tradutor;
    ASSERT_TRUE(tradutor.load(QStringLiteral(VORNA_TRADUCOES_DIR "/vorna_importacao_es.qm")));
    // processEvents delivers the language change that installing the translator posts, before the
    // dialog opens.
    QCoreApplication::installTranslator(&tradutor);
    QCoreApplication::processEvents();
    const QVariant resultado = abre([&] {
        EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Búsqueda "));
        EXPECT_EQ(dialogo->RadioMaiuscula->text(), QString::fromUtf8("&Mayúsculas"));
        EXPECT_EQ(dialogo->ComboBox2->currentText(), "Conteniendo");
        digita(QStringLiteral("gordo"));
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
    });
    // After the translator is removed, the captions return to Portuguese. Code 1, found with
    // "gordo" under Conteniendo, shows the comparison itself did not change.
    QCoreApplication::removeTranslator(&tradutor);
    QCoreApplication::processEvents();
    EXPECT_EQ(resultado.toInt(), 1);
    EXPECT_EQ(dialogo->ComboBox2->currentText(), "Contendo");
}

VORNA_INSTANCIA_BACKENDS(Pesquisa5);

} // namespace
