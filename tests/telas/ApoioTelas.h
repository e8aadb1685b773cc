#pragma once

// The two import screens on a fresh demo ERP: the list screen shown, its one detail screen,
// the shared search dialog, scripted messages, and helpers that act inside modal windows.

#include "Modais.h"
#include "ServicoMensagensRoteiro.h"
#include "TestErp.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/PesquisasGlobais.h"
#include "telas/U_ImportacaoProduto.h"
#include "telas/U_ImportacaoProdutoDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Texts readable in a failure.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace vorna::frame {
inline void PrintTo(const ServicoMensagensRoteiro::Mensagem &m, std::ostream *saida)
{
    *saida << int(m.tipo) << ": " << m.texto.toStdString();
}
} // namespace vorna::frame

namespace vorna::importacao::ui::teste {

using Mensagens = frame::ServicoMensagensRoteiro;

using ::comModais;

// Runs `passo` once the modal `form` is up and active, then ends its loop even when `passo`
// failed an assertion; `abre` shows the form.
inline void duranteModal(QDialog &form, std::function<void()> passo,
                         const std::function<void()> &abre)
{
    QTimer::singleShot(0, &form, [&form, passo = std::move(passo)] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        passo();
        if (form.isVisible())
            form.done(QDialog::Rejected);
    });
    abre();
}

inline QString amostra(const char *nome)
{
    return QStringLiteral(VORNA_SAMPLES_DIR "/") + QString::fromLatin1(nome);
}

// Writes a picture of `janela` for a person to look at.
inline void captura(QWidget &janela, const char *nome)
{
    QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
    QCoreApplication::processEvents();
    EXPECT_TRUE(
        janela.grab().save(QStringLiteral(VORNA_CAPTURAS_DIR "/") + QString::fromLatin1(nome)));
}

class BaseTelas : public testing::Test
{
protected:
    virtual test::Backend backend() const { return test::Backend::SQLite; }

    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(backend());
        erp = std::make_unique<test::TestErp>(backend());
        banco = std::make_unique<db::Database>();
        banco->adopt(erp->db().driver());
        frame::instalaServicoMensagens(&mensagens);
        search::F_PesquisaGlobal5 = new search::TF_PesquisaGlobal5(banco.get());
        lista = std::make_unique<TF_ImportacaoProduto>(*banco);
    }

    void TearDown() override
    {
        lista.reset();
        delete search::F_PesquisaGlobal5;
        search::F_PesquisaGlobal5 = nullptr;
        frame::instalaServicoMensagens(nullptr);
        banco.reset();
        erp.reset();
    }

    // Shows the list screen (its show handler prepares the filter).
    void mostraLista()
    {
        lista->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
    }

    TF_ImportacaoProdutoDetalhe &detalhe() { return *F_ImportacaoProdutoDetalhe; }
    db::DataSet &tabela() { return *lista->MainTable; }

    // Searches with the company of `empresa` (0 for all) and the four status boxes.
    void pesquisa(int empresa, bool p, bool i, bool d, bool c)
    {
        lista->cmbEmpresa->setCurrentIndex(lista->cmbEmpresa->findData(qlonglong(empresa)));
        lista->ckbPendentes->setChecked(p);
        lista->ckbImportado->setChecked(i);
        lista->ckbDivergente->setChecked(d);
        lista->ckbCancelados->setChecked(c);
        lista->B_Localiza->click();
    }

    // Batch ids of the list's rows, in order.
    QList<qlonglong> idsListados()
    {
        QList<qlonglong> ids;
        for (int i = 0; i < tabela().recordCount(); ++i)
            ids.append(tabela().value(i, QStringLiteral("ID_IMPORTACAO_PRODUTO")).toLongLong());
        return ids;
    }

    // Makes the batch current in the list and opens it in the detail screen; `passo` runs
    // there.
    void abreLote(qint64 id, const std::function<void()> &passo)
    {
        if (!tabela().isOpen() || !tabela().locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), id)) {
            pesquisa(0, true, true, true, true);
            ASSERT_TRUE(tabela().locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), id)) << id;
        }
        duranteModal(detalhe(), passo, [this] { lista->B_Altera->click(); });
    }

    void host(const QString &sql)
    {
        QSqlQuery q(erp->db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    QVariant valor(const QString &sql)
    {
        QSqlQuery q(erp->db());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0);
    }

    QString statusNoBanco(qint64 id)
    {
        return valor(QStringLiteral("select STATUS from VORNA_VEN.IMPORTACAO_PRODUTO "
                                    "where ID_IMPORTACAO_PRODUTO = %1")
                         .arg(id))
            .toString();
    }

    // A batch header written straight into the database.
    void insereLote(qint64 id, int empresa, int fornecedor, const char *status, const char *layout)
    {
        host(QStringLiteral("insert into VORNA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                            "DATA_CRIACAO, USUARIO_CRIACAO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                            "STATUS, LAYOUT) values (%1, '2024-03-08 08:00:00', 'VORNA', %2, %3, "
                            "'%4', '%5')")
                 .arg(id)
                 .arg(empresa)
                 .arg(fornecedor)
                 .arg(QString::fromLatin1(status), QString::fromLatin1(layout)));
    }

    // Types `caminho`, presses "+", answers Yes and closes whatever report comes up; returns
    // how many modal windows came up.
    int anexa(const QString &caminho)
    {
        mensagens = Mensagens({true});
        detalhe().edtCaminhoArquivo->setText(caminho);
        return comModais([this] { detalhe().btnAdicionaArquivo->click(); });
    }

    std::unique_ptr<test::TestErp> erp;
    std::unique_ptr<db::Database> banco;
    Mensagens mensagens;
    std::unique_ptr<TF_ImportacaoProduto> lista;
};

// The same cases on every backend.
class TelasBackends : public BaseTelas, public testing::WithParamInterface<test::Backend>
{
protected:
    test::Backend backend() const override { return GetParam(); }
};

#define VORNA_INSTANCIA_BACKENDS(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, testing::ValuesIn(vorna::test::backends()), \
                             vorna::test::backendParamName)

} // namespace vorna::importacao::ui::teste
