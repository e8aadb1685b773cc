#include "modulo/Biblioteca.h"

#include "db/Error.h"
#include "frame/Eventos.h"
#include "frame/Relogios.h"
#include "frame/ServicoMensagens.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/U_ProcessarContabilizacaoInconsistencia.h"
#include "session/U_VORNA.h"
#include "telas/U_ImportacaoProduto.h"

#include <QApplication>

#include <utility>

namespace vorna::frame {

namespace {

using importacao::ui::F_ImportacaoProduto;
using importacao::ui::TF_ImportacaoProduto;

const char *const AvisoRelogio = "Data/hora do servidor é muito diferente do computador local.";

// The module's dialogs need an application object with widgets. A host without one gets
// one made here; a host whose own has no widgets cannot show the module.
std::unique_ptr<QApplication> garanteAplicacao()
{
    if (QCoreApplication *existente = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication *>(existente))
            throw db::Error(QStringLiteral(
                "O objeto de aplicação do sistema não tem janelas; o módulo não pode exibir "
                "suas telas."));
        return nullptr;
    }
    static int argc = 1;
    static char nome[] = "vorna_importacao";
    static char *argv[] = {nome, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int idiomaDoParametro(const QString &valor)
{
    bool ok = false;
    const int idioma = valor.toInt(&ok);
    return ok ? idioma : 1;
}

Biblioteca::Biblioteca(const QString &pastaExecutavel)
{
    if (DataModule_Library)
        throw db::Error(QStringLiteral("O módulo já está carregado."));
    mAplicacao = garanteAplicacao();
    // Shared instances, in creation order. The search dialogs reach "Data_Base" at their
    // first use, once the data module exists.
    const auto cria = [](auto &instancia, auto &global) {
        using Classe = typename std::remove_reference_t<decltype(instancia)>::element_type;
        instancia = std::make_unique<Classe>();
        global = instancia.get();
    };
    cria(mPesquisaGlobal, F_PesquisaGlobal);
    cria(mPesquisaGlobal2, F_PesquisaGlobal2);
    cria(mPesquisaGlobal5, F_PesquisaGlobal5);
    cria(mPesquisaGlobal5Report, F_PesquisaGlobal5Report);
    cria(mErro, F_Erro);
    mDataModule = std::make_unique<TDataModule_Library>(nullptr, pastaExecutavel);
    DataModule_Library = mDataModule.get();
    mErro->setFabricaInconsistenciaContabil(
        search::fabricaInconsistenciaContabil(mDataModule->Database1()));
    mRelogiosSistema = std::make_unique<RelogiosSistema>(mDataModule->Database1());
}

Biblioteca::~Biblioteca()
{
    LibExit();
    // The owner's turn: the library is going away.
    F_PesquisaGlobal5Report = nullptr;
    mPesquisaGlobal5Report.reset();
}

void Biblioteca::exigeCarregada() const
{
    if (mFinalizada)
        throw db::Error(QStringLiteral("O módulo já foi finalizado."));
}

void Biblioteca::DBSync(QSqlDriver *hostDriver)
{
    exigeCarregada();
    // LibExit takes it out again before F_Erro goes.
    instalaTratadorExcecao([](const std::exception &e) { F_Erro->Translate(nullptr, e); });

    db::Database &database = mDataModule->Database1();
    database.closeDataSets();
    database.release();
    database.adopt(hostDriver);
    const QString linhas = session::LeParametrosSessao(database);

    database.release();
    database.setParams(linhas.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    database.adopt(hostDriver);

    mDataModule->siLangDispatcher_Main().setActiveLanguage(
        idiomaDoParametro(database.param(QStringLiteral("LANGUAGE"))));
}

void Biblioteca::Ex_F_ImportacaoProduto(bool modal)
{
    exigeCarregada();
    auto tela = std::make_unique<TF_ImportacaoProduto>(mDataModule->Database1());
    TF_ImportacaoProduto *const endereco = tela.get();
    F_ImportacaoProduto = endereco;
    // Whoever frees the screen, the global never points at a freed one.
    QObject::connect(endereco, &QObject::destroyed, [endereco] {
        if (F_ImportacaoProduto == endereco)
            F_ImportacaoProduto = nullptr;
    });

    if (!modal) {
        // Nobody else frees it: it goes once closed, or in LibExit, before what it uses.
        QObject::connect(endereco, &QDialog::finished, endereco, &QObject::deleteLater);
        mTelas.removeIf([](const QPointer<TF_ImportacaoProduto> &t) { return t.isNull(); });
        mTelas.append(endereco);
        tela.release()->show();
        return;
    }
    Relogios &relogios = mRelogios ? *mRelogios : *mRelogiosSistema;
    const QDateTime servidor = relogios.servidor();
    const QDateTime local = relogios.local();
    if (!relogiosCompativeis(servidor, local)) {
        servicoMensagens().aviso(QString::fromUtf8(AvisoRelogio));
        return;
    }
    tela->exec();
}

QStringList Biblioteca::ordemLibExit()
{
    QStringList nomes;
    for (const char *nome : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                             "DataModule_Library"})
        nomes.append(QString::fromLatin1(nome));
    return nomes;
}

int Biblioteca::LibExit()
{
    if (mFinalizada)
        return 0;
    mFinalizada = true;
    liberaTelas();
    // The handler DBSync installed would reach a freed dialog.
    instalaTratadorExcecao({});
    // Each global is cleared before its instance goes.
    const auto libera = [this](const char *nome, auto &global, auto &instancia) {
        global = nullptr;
        if (mObservadorLiberacao)
            mObservadorLiberacao(QString::fromLatin1(nome));
        instancia.reset();
    };
    libera("F_PesquisaGlobal", F_PesquisaGlobal, mPesquisaGlobal);
    libera("F_PesquisaGlobal2", F_PesquisaGlobal2, mPesquisaGlobal2);
    libera("F_PesquisaGlobal5", F_PesquisaGlobal5, mPesquisaGlobal5);
    libera("F_Erro", F_Erro, mErro);
    mRelogiosSistema.reset();
    // Releases "Data_Base" before the host closes its connection.
    libera("DataModule_Library", DataModule_Library, mDataModule);
    // F_PesquisaGlobal5Report stays with its owner until the library is unloaded.
    return 0;
}

void Biblioteca::liberaTelas()
{
    // The screens use the search dialogs and "Data_Base", which go next.
    for (const QPointer<TF_ImportacaoProduto> &tela : std::exchange(mTelas, {})) {
        if (!tela)
            continue;
        if (mObservadorLiberacao)
            mObservadorLiberacao(QStringLiteral("F_ImportacaoProduto"));
        if (tela->isVisible())
            tela->close();
        // Also drops the deletion its closing asked for.
        delete tela.data();
    }
}

namespace {

std::unique_ptr<Biblioteca> &instanciaProcesso()
{
    static std::unique_ptr<Biblioteca> instancia;
    return instancia;
}

} // namespace

Biblioteca &Biblioteca::processo()
{
    auto &instancia = instanciaProcesso();
    if (!instancia)
        instancia = std::make_unique<Biblioteca>();
    return *instancia;
}

Biblioteca *Biblioteca::processoSeExiste()
{
    return instanciaProcesso().get();
}

} // namespace vorna::frame
