// How long a supplier file takes through the detail screen, the way a clerk attaches it (a
// new batch, "+", the file chosen in the file dialog, the question answered Yes), against
// the whole vorna-importa arquivo adicionar process on the same SQLite demo database and
// file, with the load inside this process beside them. Best of three runs taken
// alternately. For the screen it also counts how often the progress bar's value changed and
// how often the window painted during the load. Prints figures; asserts nothing.
#include "GeradorArquivos.h"
#include "LotesBench.h"
#include "OpcoesArquivos.h"
#include "SessaoBench.h"
#include "db/DataSet.h"
#include "db/Error.h"
#include "erp/ErpDatabase.h"
#include "frame/ServicoMensagens.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/LotesImportacao.h"
#include "import/TextoLeiaute.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/PesquisasGlobais.h"
#include "telas/U_ImportacaoProduto.h"
#include "telas/U_ImportacaoProdutoDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

using namespace vorna;
using importacao::PadraoLayout;
using importacao::ui::F_ImportacaoProdutoDetalhe;

namespace {

constexpr int Repeticoes = 3;
constexpr double Infinito = std::numeric_limits<double>::infinity();

// The clerk answers Yes to "Deseja importar o arquivo?"; any other box means the load did
// not go as measured, and its text is kept to stop the benchmark with.
class MensagensBench final : public frame::ServicoMensagens
{
public:
    void aviso(const QString &texto) override { inesperadas.append(texto); }
    bool pergunta(const QString &texto) override
    {
        if (texto != QStringLiteral("Deseja importar o arquivo?"))
            inesperadas.append(texto);
        return true;
    }
    void erro(const QString &texto) override { inesperadas.append(texto); }

    QStringList inesperadas;
};

// What the screen showed while the file loaded.
struct MedicaoTela
{
    double segundos = 0;
    double itens = 0; // the item grid read again alone, as the screen reads it after a load
    int valoresBarra = 0; // changes of the progress bar's value
    int pinturasBarra = 0; // paint events of the progress bar
    int pinturasJanela = 0; // paint passes of the detail window
    qint64 lote = 0;
};

// Counts the paint events of the bar and the paint passes of its window (each pass, queued
// or forced by a repaint, is one update request to the window).
class ContaPinturas final : public QObject
{
public:
    ContaPinturas(QWidget &janela, QProgressBar &barra, MedicaoTela &medicao)
        : mJanela(janela), mBarra(barra), mMedicao(medicao)
    {
        mValores = QObject::connect(&barra, &QProgressBar::valueChanged,
                                    [this] { ++mMedicao.valoresBarra; });
        qApp->installEventFilter(this);
    }
    ~ContaPinturas() override { QObject::disconnect(mValores); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == &mBarra && evento->type() == QEvent::Paint)
            ++mMedicao.pinturasBarra;
        else if (objeto == &mJanela && evento->type() == QEvent::UpdateRequest)
            ++mMedicao.pinturasJanela;
        return false;
    }

private:
    QWidget &mJanela;
    QProgressBar &mBarra;
    MedicaoTela &mMedicao;
    QMetaObject::Connection mValores;
};

void esperaExposta(QWidget &janela)
{
    const QDeadlineTimer prazo(10000);
    while (!(janela.windowHandle() && janela.windowHandle()->isExposed()) && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!janela.windowHandle() || !janela.windowHandle()->isExposed())
        throw db::Error(QStringLiteral("A janela %1 não apareceu.").arg(janela.objectName()));
}

// Answers the file dialog with `arquivo` as soon as it comes up.
class EscolheArquivo final
{
public:
    EscolheArquivo(QFileDialog &dialogo, const QString &arquivo)
    {
        mVigia.setInterval(0);
        QObject::connect(&mVigia, &QTimer::timeout, [this, &dialogo, arquivo] {
            if (QApplication::activeModalWidget() != &dialogo || !dialogo.isVisible())
                return;
            // Answered once: a timer left running would keep every later processEvents of
            // the screen busy until its time limit.
            mVigia.stop();
            dialogo.selectFile(arquivo);
            // The dialog's own accept, as its Open button runs it.
            static_cast<QDialog &>(dialogo).accept();
        });
        mVigia.start();
    }

private:
    QTimer mVigia;
};

// A new batch of the list screen: supplier and layout chosen, then "+" with the file picked
// in the file dialog; timed from the click to the window's last paint of the result.
MedicaoTela carregaPelaTela(importacao::ui::TF_ImportacaoProduto &lista, MensagensBench &mensagens,
                            PadraoLayout padrao, const QString &arquivo, int linhas)
{
    MedicaoTela medicao;
    std::exception_ptr falha;
    auto &detalhe = *F_ImportacaoProdutoDetalhe;
    mensagens.inesperadas.clear();
    QTimer::singleShot(0, &detalhe, [&] {
        try {
            esperaExposta(detalhe);
            db::DataSet &linha = *lista.MainTable;
            linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR"))
                .setValue(bench::fornecedorDemo(padrao));
            detalhe.edtFornecedorExit();
            detalhe.cmbPadraoLayout->setCurrentIndex(static_cast<int>(padrao));
            detalhe.edtCaminhoArquivo->clear();
            QCoreApplication::processEvents();
            {
                const EscolheArquivo escolha(*detalhe.opdCaminhoDocumento, arquivo);
                const ContaPinturas conta(detalhe, *detalhe.ProgressBar, medicao);
                QElapsedTimer relogio;
                relogio.start();
                detalhe.btnAdicionaArquivo->click();
                QCoreApplication::processEvents();
                medicao.segundos = relogio.nsecsElapsed() / 1e9;
            }
            QElapsedTimer relogioItens;
            relogioItens.start();
            detalhe.Q_ItensImportados->open();
            medicao.itens = relogioItens.nsecsElapsed() / 1e9;
            medicao.lote = linha.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
            const QString concluida = QStringLiteral("Importação do Arquivo Concluída!");
            if (!mensagens.inesperadas.isEmpty() || detalhe.lblStatusImportacao->text() != concluida
                || detalhe.Q_ItensImportados->recordCount() != linhas)
                throw db::Error(QStringLiteral("A carga pela tela não terminou como esperado "
                                               "(%1 itens): %2")
                                    .arg(detalhe.Q_ItensImportados->recordCount())
                                    .arg(mensagens.inesperadas.join(QStringLiteral(" | "))));
        } catch (...) {
            falha = std::current_exception();
        }
        detalhe.done(QDialog::Rejected);
    });
    lista.B_Novo->click();
    if (falha)
        std::rethrow_exception(falha);
    return medicao;
}

double carregaPelaFerramenta(db::Database &db, const QString &local, PadraoLayout padrao,
                             const QString &arquivo)
{
    const qint64 lote = bench::criaLoteDemo(db, padrao).idImportacaoProduto;
    const double segundos =
        bench::ferramenta(local,
                          {QStringLiteral("arquivo"), QStringLiteral("adicionar"),
                           QString::number(lote), arquivo})
            .segundos;
    bench::apagaLote(db, lote);
    return segundos;
}

double carregaNoProcesso(db::Database &db, PadraoLayout padrao, const QString &arquivo)
{
    importacao::CabecalhoLote lote = bench::criaLoteDemo(db, padrao);
    const double segundos = bench::carregaNoProcesso(db, lote, padrao, arquivo);
    bench::apagaLote(db, lote.idImportacaoProduto);
    return segundos;
}

// Best of the runs of one file.
struct Figuras
{
    qint64 tamanho = 0;
    double tela = Infinito;
    double comando = Infinito;
    double interno = Infinito;
    MedicaoTela melhorTela; // counts of the fastest screen run
};

QString numero(double valor, int casas)
{
    return QString::number(valor, 'f', casas);
}

// The three ways take turns, so that a busy moment of the machine does not fall on one of
// them only.
Figuras mede(importacao::ui::TF_ImportacaoProduto &lista, MensagensBench &mensagens,
             db::Database &db, const QString &local, PadraoLayout padrao, const QString &arquivo,
             int linhas)
{
    Figuras f;
    f.tamanho = QFileInfo(arquivo).size();
    for (int vez = 0; vez < Repeticoes; ++vez) {
        const MedicaoTela tela = carregaPelaTela(lista, mensagens, padrao, arquivo, linhas);
        bench::apagaLote(db, tela.lote);
        if (tela.segundos < f.tela) {
            f.tela = tela.segundos;
            f.melhorTela = tela;
        }
        f.comando = std::min(f.comando, carregaPelaFerramenta(db, local, padrao, arquivo));
        f.interno = std::min(f.interno, carregaNoProcesso(db, padrao, arquivo));
    }
    return f;
}

void imprime(PadraoLayout padrao, int linhas, const Figuras &f)
{
    bench::escreve(QStringLiteral("%1 %2 %3 | %4 %5 %6 | %7 %8 | %9 %10 | %11 %12 %13\n")
                       .arg(importacao::codigoLayoutCabecalho(padrao), -7)
                       .arg(linhas, 7)
                       .arg(numero(f.tamanho / (1024.0 * 1024.0), 1), 6)
                       .arg(numero(f.tela, 3), 6)
                       .arg(numero(linhas / f.tela, 0), 8)
                       .arg(numero(f.melhorTela.itens, 3), 7)
                       .arg(numero(f.comando, 3), 9)
                       .arg(numero(f.tela / f.comando, 2), 8)
                       .arg(numero(f.interno, 3), 9)
                       .arg(numero(f.tela / f.interno, 2), 8)
                       .arg(f.melhorTela.valoresBarra, 7)
                       .arg(f.melhorTela.pinturasBarra, 5)
                       .arg(f.melhorTela.pinturasJanela, 6));
}

} // namespace

int main(int argc, char *argv[])
{
    // The generated files write decimals the Brazilian way, which the screen reads on a
    // workstation with the C locale.
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Compara a carga de um arquivo pela tela de detalhe (botão \"+\") com o comando "
        "vorna-importa arquivo adicionar, no banco SQLite de demonstração."));
    parser.addHelpOption();
    bench::OpcoesArquivos arquivos(parser);
    parser.process(app);
    if (!arquivos.le(parser))
        return 2;

    MensagensBench mensagens;
    frame::instalaServicoMensagens(&mensagens);
    int saida = 0;
    try {
        QTemporaryDir pasta;
        const QString local = QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("demo"));
        erp::createDemoDatabase(erp::ErpLocation::parse(local));
        bench::SessaoBench sessao(local);
        search::F_PesquisaGlobal5 = new search::TF_PesquisaGlobal5(&sessao.db());
        const auto pesquisa = qScopeGuard([] {
            delete search::F_PesquisaGlobal5;
            search::F_PesquisaGlobal5 = nullptr;
        });
        {
            importacao::ui::TF_ImportacaoProduto lista(sessao.db());
            lista.show();
            esperaExposta(lista);
            lista.cmbEmpresa->setCurrentIndex(
                lista.cmbEmpresa->findData(qlonglong(bench::EmpresaDemo)));
            lista.B_Localiza->click();

            bench::escreve(QStringLiteral("\nTela de detalhe e comando (%1)\n").arg(local));
            bench::escreve(
                QStringLiteral("leiaute  linhas arq MB | tela s linhas/s itens s | comando s "
                               "tela/cmd | interno s tela/int | valores barra janela\n"));
            qint64 proximaCaixa = 7000000000LL;
            for (PadraoLayout padrao : arquivos.leiautes()) {
                for (int linhas : arquivos.tamanhos()) {
                    const QString arquivo =
                        QDir(pasta.path())
                            .filePath(QStringLiteral("%1_%2.txt")
                                          .arg(importacao::codigoLayoutCabecalho(padrao))
                                          .arg(linhas));
                    bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR), arquivo, linhas,
                                       proximaCaixa);
                    proximaCaixa += linhas;
                    imprime(padrao, linhas,
                            mede(lista, mensagens, sessao.db(), local, padrao, arquivo, linhas));
                    QFile::remove(arquivo);
                }
            }
        }
        bench::escreve(
            QStringLiteral(
                "\nMelhor de %1 execuções alternadas. tela = do clique em \"+\" (arquivo "
                "escolhido na caixa de arquivos, pergunta respondida) até a janela pintar o "
                "resultado; comando = vorna-importa arquivo adicionar do início ao fim; "
                "itens = a grade de itens lida de novo, sozinha (parte de tela); interno = a carga "
                "dentro do processo, sem tela; valores = mudanças do valor "
                "da barra de progresso; barra = pinturas da barra; janela = pinturas da "
                "janela (na execução mais rápida da tela).\n")
                .arg(Repeticoes));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", db::userMessage(e).toUtf8().constData());
        saida = 1;
    }
    frame::instalaServicoMensagens(nullptr);
    return saida;
}
