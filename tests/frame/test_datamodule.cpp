// The data module, the language switch, the grids' translations and the library's
// lifecycle without a database.

#include "ServicoMensagensRoteiro.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "modulo/Biblioteca.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorna::frame;
using vorna::db::Dialect;

namespace {

// Opening with WriteOnly creates the file or truncates it; if open fails, the ASSERT leaves only
// this helper. The file is closed when arquivo goes out of scope, before the data module reads it.
void escreve(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// With no traducaodevexpress.ini in the folder, the localizer stays inactive and texto returns the
// fallback it is given. The language is 1, and Database1 is neither adopted nor anything but the
// "Data_Base" connection.
TEST(DataModuleCreate, SemArquivoDeTraducaoDaGradeTudoBem)
{
    QTemporaryDir pasta;
    TDataModule_Library dm(nullptr, pasta.path());
    EXPECT_FALSE(dm.cxLocalizer().ativo());
    EXPECT_EQ(dm.cxLocalizer().texto(QStringLiteral("sdxGrid"), QStringLiteral("Grid")),
              QStringLiteral("Grid"));
    EXPECT_EQ(dm.siLangDispatcher_Main().ActiveLanguage(), 1);
    EXPECT_FALSE(dm.Database1().isAdopted());
    EXPECT_EQ(dm.Database1().connectionName(), QStringLiteral("Data_Base"));
}

TEST(DataModuleCreate, ArquivoDeTraducaoDaGradeEscolheOSegundoIdioma)
{
    QTemporaryDir pasta;
    // A UTF-8 file with three sections. idiomas lists them in file order, and the second (index 1)
    // is chosen. A key the chosen section lacks ("sdxOutra") gets the caller's fallback.
    escreve(pasta.filePath(QStringLiteral("traducaodevexpress.ini")),
            "; grid texts\n"
            "[English]\nsdxGroupBox=Drag a column header here\n\n"
            "[Portugu\xc3\xaas (Brasil)]\nsdxGroupBox=Arraste um cabe\xc3\xa7"
            "alho aqui\n"
            "sdxEmpty=<Nenhum dado>\n"
            "[Espa\xc3\xb1ol]\nsdxGroupBox=Arrastre\n");
    TDataModule_Library dm(nullptr, pasta.path());
    const LocalizadorGrade &loc = dm.cxLocalizer();
    EXPECT_TRUE(loc.ativo());
    EXPECT_EQ(loc.idiomas(),
              (QStringList{QStringLiteral("English"), QStringLiteral("Português (Brasil)"),
                           QStringLiteral("Español")}));
    EXPECT_EQ(loc.idioma(), 1);
    EXPECT_EQ(loc.texto(QStringLiteral("sdxGroupBox"), QString()),
              QStringLiteral("Arraste um cabeçalho aqui"));
    EXPECT_EQ(loc.texto(QStringLiteral("sdxEmpty"), QString()), QStringLiteral("<Nenhum dado>"));
    EXPECT_EQ(loc.texto(QStringLiteral("sdxOutra"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));
}

TEST(DataModuleCreate, ArquivoDeTraducaoAnsiELido)
{
    QTemporaryDir pasta;
    // A byte that is not valid UTF-8 (0xE7) still yields "cabeçalho", so such a file is read as a
    // single-byte encoding. Here too the second section, B, is the one used.
    escreve(pasta.filePath(QStringLiteral("traducaodevexpress.ini")),
            "[A]\nk=a\n[B]\nk=cabe\xe7\x61lho\n");
    TDataModule_Library dm(nullptr, pasta.path());
    EXPECT_EQ(dm.cxLocalizer().texto(QStringLiteral("k"), QString()), QStringLiteral("cabeçalho"));
}

TEST(DespachanteIdiomas, TrocaEAvisaSoQuandoMuda)
{
    DespachanteIdiomas d;
    EXPECT_EQ(DespachanteIdiomas::LangNames(),
              (QStringList{QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                           QStringLiteral("English")}));
    QSignalSpy mudancas(&d, &DespachanteIdiomas::languageChanged);
    struct Passo
    {
        int pedido;
        int ativo;
        int sinais;
    };
    // Each step is {requested, expected active, signals so far}. Asking for 1 when 1 is active
    // emits nothing; 3 emits the first signal; 3 again emits nothing; 2 emits the second. 0 is out
    // of range, so the language falls back to 1, and that change from 2 emits the third signal.
    // Then 7 and -1 also give 1, which is already active, so no signal is emitted.
    const Passo passos[] = {{1, 1, 0}, {3, 3, 1}, {3, 3, 1}, {2, 2, 2},
                            {0, 1, 3}, {7, 1, 3}, {-1, 1, 3}};
    for (const Passo &p : passos) {
        d.setActiveLanguage(p.pedido);
        EXPECT_EQ(d.ActiveLanguage(), p.ativo) << p.pedido;
        EXPECT_EQ(mudancas.size(), p.sinais) << p.pedido;
    }
    // The first signal carries the new language, 3, as its argument.
    EXPECT_EQ(mudancas.at(0).at(0).toInt(), 3);
}

TEST(Parametros, IdiomaEUmInteiroSenaoUm)
{
    // Only a plain decimal integer is taken. Empty, non-numeric, fractional, comma-decimal and hex
    // text all give 1, and so does a null QString.
    const std::pair<const char *, int> casos[] = {{"3", 3},   {"2", 2},   {"1", 1},   {"", 1},
                                                  {"abc", 1}, {"2.5", 1}, {"3,0", 1}, {"0x3", 1}};
    for (const auto &[texto, idioma] : casos)
        EXPECT_EQ(idiomaDoParametro(QString::fromLatin1(texto)), idioma) << texto;
    EXPECT_EQ(idiomaDoParametro(QString()), 1);
}

TEST(Parametros, EmpresaPadraoEUmNumeroSenaoUm)
{
    // The value after "DEFAULT COMPANY=" is read as a number, so fractions count. An unparsable
    // value, an empty value or a missing line gives 1.0.
    const std::pair<QStringList, double> casos[] = {
        {{QStringLiteral("DEFAULT COMPANY=3")}, 3.0},
        {{QStringLiteral("DEFAULT COMPANY=2.5")}, 2.5},
        {{QStringLiteral("DEFAULT COMPANY=abc")}, 1.0},
        {{QStringLiteral("DEFAULT COMPANY=")}, 1.0},
        {{QStringLiteral("LANGUAGE=3")}, 1.0},
        {{}, 1.0},
        // The first of two lines with one name counts.
        {{QStringLiteral("DEFAULT COMPANY=2"), QStringLiteral("DEFAULT COMPANY=3")}, 2.0},
    };
    for (const auto &[linhas, empresa] : casos) {
        // A fresh Database named "parametros" for each case, so params from one case do not carry
        // over.
        vorna::db::Database db(QStringLiteral("parametros"));
        db.setParams(linhas);
        EXPECT_DOUBLE_EQ(empresaPadrao(db), empresa) << linhas.join(QLatin1Char('|')).toStdString();
    }
}

TEST(Database1AfterConnect, ComandoDePapelSoOndePapeisTemSenha)
{
    // Only the Oracle dialect gets a SET ROLE statement, with the password appended as given;
    // PostgreSQL and SQLite get an empty command.
    EXPECT_EQ(comandoSetRole(Dialect::forKind(Dialect::Kind::Oracle), QStringLiteral("SENHA1")),
              QStringLiteral("SET ROLE VORNA_USER IDENTIFIED BY SENHA1"));
    EXPECT_TRUE(
        comandoSetRole(Dialect::forKind(Dialect::Kind::PostgreSQL), QStringLiteral("X")).isEmpty());
    EXPECT_TRUE(
        comandoSetRole(Dialect::forKind(Dialect::Kind::SQLite), QStringLiteral("X")).isEmpty());
}

TEST(ServicoMensagensRoteiro, RespondeEmOrdemERecusaPerguntasImprevistas)
{
    // The script answers questions in list order: p1 gets true, p2 gets false. Once the list runs
    // out, pergunta throws Error. Every call is recorded, the refused p3 included.
    ServicoMensagensRoteiro roteiro({true, false});
    roteiro.aviso(QStringLiteral("a"));
    EXPECT_TRUE(roteiro.pergunta(QStringLiteral("p1")));
    EXPECT_FALSE(roteiro.pergunta(QStringLiteral("p2")));
    roteiro.erro(QStringLiteral("e"));
    EXPECT_THROW(roteiro.pergunta(QStringLiteral("p3")), vorna::db::Error);
    using T = ServicoMensagensRoteiro::Tipo;
    EXPECT_EQ(roteiro.mensagens(),
              (QList<ServicoMensagensRoteiro::Mensagem>{{T::Aviso, QStringLiteral("a")},
                                                        {T::Pergunta, QStringLiteral("p1")},
                                                        {T::Pergunta, QStringLiteral("p2")},
                                                        {T::Erro, QStringLiteral("e")},
                                                        {T::Pergunta, QStringLiteral("p3")}}));
}

TEST(Ciclo, CargaCriaODataModuleSemTocarNoBanco)
{
    // The global is null until a Biblioteca is built and null again once it is gone.
    EXPECT_EQ(DataModule_Library, nullptr);
    {
        Biblioteca biblioteca;
        ASSERT_NE(DataModule_Library, nullptr);
        EXPECT_FALSE(DataModule_Library->Database1().isAdopted());
        // Building the library makes Database1 without registering a "Data_Base" Qt connection or
        // touching a database.
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("Data_Base")));
        // One library per process.
        EXPECT_THROW(Biblioteca outra, vorna::db::Error);
        EXPECT_EQ(biblioteca.LibExit(), 0);
    }
    EXPECT_EQ(DataModule_Library, nullptr);
}

// The global of a shared instance by its name.
const void *instanciaGlobal(const QString &nome)
{
    // The table is rebuilt on each call, so it holds the globals' current values rather than those
    // at first use.
    const std::pair<const char *, const void *> globais[] = {
        {"F_PesquisaGlobal", F_PesquisaGlobal},
        {"F_PesquisaGlobal2", F_PesquisaGlobal2},
        {"F_PesquisaGlobal5", F_PesquisaGlobal5},
        {"F_PesquisaGlobal5Report", F_PesquisaGlobal5Report},
        {"F_Erro", F_Erro},
        {"DataModule_Library", DataModule_Library}};
    for (const auto &[chave, ponteiro] : globais)
        if (nome == QLatin1String(chave))
            return ponteiro;
    // An unknown name is a nonfatal failure and yields null, which also makes any EXPECT_NE on it
    // fail.
    ADD_FAILURE() << "no such instance: " << nome.toStdString();
    return nullptr;
}

TEST(Ciclo, LibExitLiberaEmOrdemUmaVezEEncerraAsEntradas)
{
    // Held by unique_ptr so the test can destroy the library at a point of its choosing, after
    // LibExit.
    auto biblioteca = std::make_unique<Biblioteca>();
    const QString relatorio = QStringLiteral("F_PesquisaGlobal5Report");
    // Right after construction, the five instances LibExit frees and the multi-select report
    // search all exist.
    for (const QString &nome : Biblioteca::ordemLibExit() + QStringList{relatorio})
        EXPECT_NE(instanciaGlobal(nome), nullptr) << nome.toStdString();
    QStringList vistos;
    // Called once for each instance freed; at that moment, exactly the names seen so far have null
    // globals.
    biblioteca->setObservadorLiberacao([&](const QString &nome) {
        vistos << nome;
        // Each global is cleared before its instance goes, the later ones are still there.
        for (const QString &outro : Biblioteca::ordemLibExit())
            EXPECT_EQ(instanciaGlobal(outro) == nullptr, vistos.contains(outro))
                << nome.toStdString() << ": " << outro.toStdString();
    });
    EXPECT_EQ(biblioteca->LibExit(), 0);
    EXPECT_EQ(vistos,
              (QStringList{QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_PesquisaGlobal2"),
                           QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("F_Erro"),
                           QStringLiteral("DataModule_Library")}));
    EXPECT_EQ(vistos, Biblioteca::ordemLibExit());
    EXPECT_TRUE(biblioteca->finalizada());
    // Nothing is freed twice.
    EXPECT_EQ(biblioteca->LibExit(), 0);
    EXPECT_EQ(vistos.size(), 5);
    // Once finalized, the entry points throw Error instead of running.
    EXPECT_THROW(biblioteca->Ex_F_ImportacaoProduto(false), vorna::db::Error);
    EXPECT_THROW(biblioteca->DBSync(nullptr), vorna::db::Error);
    // The multi-select search stays with its owner until the library goes.
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
    // F_PesquisaGlobal5Report is cleared only when the Biblioteca itself is destroyed.
    biblioteca.reset();
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
}

} // namespace
