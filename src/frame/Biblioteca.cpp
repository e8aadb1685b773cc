#include "Biblioteca.h"

#include "Error.h"
#include "Eventos.h"
#include "Relogios.h"
#include "ServicoMensagens.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_VORNA.h"

#include <QApplication>

namespace vorna::frame {

namespace {

const char *const AvisoRelogio = "Data/hora do servidor é muito diferente do computador local.";
const char *const TelaIndisponivel =
    "A tela de importação de produtos não está disponível nesta versão do módulo.";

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
    // Shared instances, in creation order: the search dialogs, F_Erro, DataModule_Library.
    mErro = std::make_unique<TF_Erro>();
    F_Erro = mErro.get();
    mDataModule = std::make_unique<TDataModule_Library>(nullptr, pastaExecutavel);
    DataModule_Library = mDataModule.get();
    mRelogiosSistema = std::make_unique<RelogiosSistema>(mDataModule->Database1());
}

Biblioteca::~Biblioteca()
{
    LibExit();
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
    if (modal) {
        Relogios &relogios = mRelogios ? *mRelogios : *mRelogiosSistema;
        const QDateTime servidor = relogios.servidor();
        const QDateTime local = relogios.local();
        if (!relogiosCompativeis(servidor, local)) {
            servicoMensagens().aviso(QString::fromUtf8(AvisoRelogio));
            return;
        }
    }
    // TF_ImportacaoProduto is created into F_ImportacaoProduto and shown here (modally,
    // then freed, when `modal`) once the list screen is part of the build.
    servicoMensagens().aviso(QString::fromUtf8(TelaIndisponivel));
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
    // The handler DBSync installed would reach a freed dialog.
    instalaTratadorExcecao({});
    // Each global is cleared before its instance goes. The search dialogs are not part of
    // this build yet: their turns free nothing.
    for (const QString &nome : ordemLibExit()) {
        if (nome == QLatin1String("F_Erro"))
            F_Erro = nullptr;
        if (nome == QLatin1String("DataModule_Library")) {
            mRelogiosSistema.reset();
            DataModule_Library = nullptr;
        }
        if (mObservadorLiberacao)
            mObservadorLiberacao(nome);
        if (nome == QLatin1String("F_Erro"))
            mErro.reset();
        if (nome == QLatin1String("DataModule_Library"))
            mDataModule.reset(); // releases "Data_Base" before the host closes its connection
    }
    // F_PesquisaGlobal5Report stays with its owner until the library is unloaded.
    return 0;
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
