// The accounting inconsistency form: its list with the count, the company and period lines,
// and the printed report whose description grows with its text.

#include "BasePesquisa.h"
#include "Modais.h"
#include "db/Query.h"
#include "framework/forms/GradeSuite.h"
#include "framework/report/ItemRelatorio.h"
#include "search/RelatorioInconsistenciaContabil.h"
#include "search/U_ProcessarContabilizacaoInconsistencia.h"
#include "session/U_VORNA.h"

#include <QDate>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorna;
using namespace vorna::search;
using namespace vorna::search::teste;

namespace {

// A description far beyond the grid's 250 characters, its end marked.
QString descricaoLonga()
{
    // Pieces are appended until the text has at least 600 characters. This puts the final marker
    // well past the grid's 250-character cut, so the cut and the full print can be told apart.
    QString texto;
    for (int i = 1; texto.size() < 600; ++i)
        texto += QStringLiteral("Conta contábil %1 sem histórico padrão; ").arg(i);
    return texto + QStringLiteral("FIM-DA-DESCRICAO");
}

// Before each test, sets the session company to 2 and inserts three inconsistency rows for that
// company.
class Contabil : public BasePesquisa
{
protected:
    void SetUp() override
    {
        BasePesquisa::SetUp();
        // BasePesquisa::SetUp may have skipped or failed, and seeding without a working database
        // would only add errors.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The procedure call is built through the dialect, so its syntax fits each backend.
        // Company 2 matches the rows inserted below and gives the company name that the form
        // shows.
        db::Query empresa(*banco);
        empresa.add(banco->dialect().procedureCall(QStringLiteral("VORNA.PKG_VORNA.SET_EMPRESA"),
                                                   {QStringLiteral(":empresa")}));
        empresa.bind(QStringLiteral("empresa"), 2);
        empresa.exec();
        // One prepared insert, reused for every row with fresh bindings.
        QSqlQuery q(erp->db());
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "insert into VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
            "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) values (:e, :d, :c, :s, :o, :x)")));
        // Keys 501 and 503 share a date and 502 is a day earlier, so sorting by date and then by
        // kind gives 502, 501, 503. Key 501 carries the long description.
        const struct
        {
            int chave;
            const char *especie;
            const char *data;
            QString descricao;
        } linhas[] = {{501, "NF ENTRADA", "2026-03-02", descricaoLonga()},
                      {502, "ROMANEIO", "2026-03-01", QStringLiteral("Centro de custo inativo")},
                      {503, "NF SAIDA", "2026-03-02", QStringLiteral("Conta sem saldo")}};
        for (const auto &l : linhas) {
            q.bindValue(QStringLiteral(":e"), 2);
            q.bindValue(QStringLiteral(":d"), QString::fromLatin1(l.data));
            q.bindValue(QStringLiteral(":c"), l.chave);
            q.bindValue(QStringLiteral(":s"), QString::fromLatin1(l.especie));
            // DOCUMENTO is "DOC-" plus the key, for example DOC-501, which the PDF test looks for.
            q.bindValue(QStringLiteral(":o"), QStringLiteral("DOC-%1").arg(l.chave));
            q.bindValue(QStringLiteral(":x"), l.descricao);
            // A failed insert stops the setup and prints the driver's error text.
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
};

TEST_P(Contabil, ListaComTotalEmpresaEPeriodo)
{
    TF_ProcessarContabilizacaoInconsistencia form(*banco);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Inconsistências Contábeis"));
    EXPECT_EQ(form.sEmpresaContabil, "FRIGORIFICO VORNA FILIAL SUL LTDA");
    // Both ends of the default period are the server's date, so the expected text is built from
    // DataServidor and not from the local clock.
    const QString hoje = session::DataServidor(*banco).date().toString("dd/MM/yyyy");
    EXPECT_EQ(form.sPeriodoContabil, hoje + " a " + hoje);

    // Closing and reopening reloads the query, and the footer then counts the three seeded rows.
    form.Q_Inconsistencia->close();
    form.Q_Inconsistencia->open();
    EXPECT_EQ(form.lblRodape->text(), "Total:3");
    // By date, then kind.
    EXPECT_EQ(codigos(*form.Q_Inconsistencia, "CHAVE"), (QList<int>{502, 501, 503}));
    // After sorting, row 1 is key 501, and its DESCRICAO holds only the first 250 characters of
    // the long text.
    const QString cortada = form.Q_Inconsistencia->value(1, QStringLiteral("DESCRICAO")).toString();
    EXPECT_EQ(cortada, descricaoLonga().left(250));
    const QAbstractItemModel *m = form.cxGrid1DBTableView1->model();
    // Column 5 of the grid shows that same cut text under the "Descrição" title.
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), QString::fromUtf8("Descrição"));
    EXPECT_EQ(m->data(m->index(1, 5)).toString(), cortada);
    form.Q_Inconsistencia->close();
    // Closing the query brings the footer back to zero.
    EXPECT_EQ(form.lblRodape->text(), "Total:0");
}

TEST_P(Contabil, RelatorioImprimeADescricaoInteiraEmPdf)
{
    TF_ProcessarContabilizacaoInconsistencia form(*banco);
    form.Q_Inconsistencia->open();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("contabil.pdf");
    // The report is rendered to a temporary PDF, and its text is then read back with the external
    // pdftotext tool.
    ASSERT_TRUE(framework::salvaPdf(*form.Relatorio, pdf));
    EXPECT_EQ(form.Relatorio->pplbEmpresa->texto(), form.sEmpresaContabil);

    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // simplified joins the wrapped lines with single spaces, so phrases split across lines still
    // match. The raw text is kept for the line count below and for the failure message.
    const QString unido = texto.simplified();
    for (const QString &esperado :
         {QString::fromUtf8("Relação Inconsistências Contabilização"),
          QStringLiteral("FRIGORIFICO VORNA FILIAL SUL LTDA"), form.sPeriodoContabil,
          QStringLiteral("DOC-501"), QStringLiteral("ROMANEIO"), QStringLiteral("01/03/2026"),
          QStringLiteral("Vorna - Sistemas Corporativos - RB"), QStringLiteral("Pag.: 1"),
          QStringLiteral("FIM-DA-DESCRICAO")})
        EXPECT_TRUE(unido.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
    // The memo wraps: the long description takes many lines of the page.
    EXPECT_GT(texto.count(QStringLiteral("Conta contábil")), 5);
    // Even with the long memo, the three rows fit on one page.
    EXPECT_EQ(form.Relatorio->numeroPaginas(), 1);
}

TEST_P(Contabil, MuitasLinhasViramPaginasEAFabricaEntregaAForm)
{
    // Each pass copies row 501, long description included, which adds 40 rows to the three from
    // SetUp.
    for (int i = 0; i < 40; ++i)
        host("insert into VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
             "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) select CODIGO_EMPRESA, DATA, CHAVE + 100, "
             "ESPECIE, DOCUMENTO, DESCRICAO_ERRO from VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO "
             "where CHAVE = 501");
    // The factory returns a callable. Calling it builds the form and hands over the form together
    // with its query.
    frame::FormInconsistenciaContabil feito = fabricaInconsistenciaContabil(*banco)();
    ASSERT_TRUE(feito.form && feito.Q_Inconsistencia);
    feito.Q_Inconsistencia->open();
    // The cast relies on the factory having built a TF_ProcessarContabilizacaoInconsistencia.
    auto *form = static_cast<TF_ProcessarContabilizacaoInconsistencia *>(feito.form.get());
    // The report is prepared first so that numeroPaginas has pages to count.
    form->Relatorio->prepara();
    // 41 long descriptions of about nine lines each cannot share a page.
    EXPECT_GE(form->Relatorio->numeroPaginas(), 4);
}

// "Imprime" prints: the print dialog comes up, no preview.
TEST_P(Contabil, ImprimeVaiDiretoParaAImpressora)
{
    TF_ProcessarContabilizacaoInconsistencia form(*banco);
    form.Q_Inconsistencia->open();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QStringList vistas;
    // The second callback records the class of each modal it is given. The expectation below
    // allows exactly one, and it must be a print dialog.
    comModais(
        [&] { form.B_Imprime->click(); },
        [&](QDialog &modal) { vistas << QString::fromLatin1(modal.metaObject()->className()); });
    EXPECT_EQ(vistas, QStringList{QStringLiteral("QPrintDialog")});
}

VORNA_INSTANCIA_BACKENDS(Contabil);

} // namespace
