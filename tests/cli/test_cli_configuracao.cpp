// vorna-importa's settings files: the user's over the system's, an option over both, and
// "config" saying where each value came from.

#include "ExecucaoCli.h"
#include "PastasConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vorna::test;

namespace {

class CliConfiguracao : public testing::Test
{
protected:
    // PastasConfiguracao supplies scratch paths for the user and system settings files of
    // "vorna-importa"; mPasta is a separate scratch folder.
    QString arquivoUsuario() const { return mPastas.arquivoUsuario("vorna-importa"); }
    QString arquivoSistema() const { return mPastas.arquivoSistema("vorna-importa"); }
    static void escreve(const QString &caminho, const QByteArray &texto)
    {
        PastasConfiguracao::escreve(caminho, texto);
    }
    // The tool in the scratch settings folders.
    static ExecucaoCli executa(const QStringList &argumentos) { return executaCli(argumentos); }

    PastasConfiguracao mPastas;
    QTemporaryDir mPasta;
};

TEST_F(CliConfiguracao, ConfigMostraCadaValorEDeOndeVeio)
{
    struct Caso
    {
        const char *nome;
        std::optional<QByteArray> usuario;
        std::optional<QByteArray> sistema;
        QStringList opcoes;
        QString db, origemDb, locale, origemLocale;
    };
    // Columns: case name, user file text, system file text, extra options, then expected database
    // value and origin, and expected locale value and origin. An absent file is written as empty
    // text.
    const QList<Caso> casos = {
        {"sem arquivos", {}, {}, {}, "sqlite:data/demo", "padrao", "", "padrao"},
        {"so o do sistema",
         {},
         "[Banco]\nEndereco=sqlite:/srv/erp\n[Arquivos]\nLocale=pt_BR\n",
         {},
         "sqlite:/srv/erp",
         "sistema",
         "pt_BR",
         "sistema"},
        {"o do usuario vale sobre o do sistema",
         "[Banco]\nEndereco=postgresql://vorna@erp:5432/erp\n",
         "[Banco]\nEndereco=sqlite:/srv/erp\n[Arquivos]\nLocale=pt_BR\n",
         {},
         "postgresql://vorna@erp:5432/erp",
         "usuario",
         "pt_BR",
         "sistema"},
        {"a opcao vale sobre os dois",
         "[Banco]\nEndereco=postgresql://vorna@erp:5432/erp\n[Arquivos]\nLocale=en_US\n",
         "[Banco]\nEndereco=sqlite:/srv/erp\n",
         {"--db", "sqlite:aqui", "--locale", "de_DE"},
         "sqlite:aqui",
         "opcao",
         "de_DE",
         "opcao"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both files are rewritten on every iteration, so nothing from the previous case carries
        // over.
        escreve(arquivoUsuario(), caso.usuario.value_or(QByteArray()));
        escreve(arquivoSistema(), caso.sistema.value_or(QByteArray()));

        // The options go before "--json config" as global options.
        const ExecucaoCli r = executa(caso.opcoes + QStringList{"--json", "config"});
        ASSERT_EQ(r.codigo, 0) << r.descreve();
        const QJsonArray valores = r.json().value("valores").toArray();
        // Exactly two entries in fixed order: index 0 is Banco/Endereco with option --db, index 1
        // is Arquivos/Locale.
        ASSERT_EQ(valores.size(), 2) << r.descreve();
        const QJsonObject db = valores.at(0).toObject();
        const QJsonObject locale = valores.at(1).toObject();
        EXPECT_EQ(db.value("opcao").toString(), "--db");
        EXPECT_EQ(db.value("chave").toString(), "Banco/Endereco");
        EXPECT_EQ(db.value("valor").toString(), caso.db) << r.descreve();
        EXPECT_EQ(db.value("origem").toString(), caso.origemDb) << r.descreve();
        EXPECT_EQ(locale.value("chave").toString(), "Arquivos/Locale");
        EXPECT_EQ(locale.value("valor").toString(), caso.locale) << r.descreve();
        EXPECT_EQ(locale.value("origem").toString(), caso.origemLocale) << r.descreve();
        // "arquivo" holds the source file's path for the "usuario" and "sistema" origins, and is
        // empty for "padrao" and "opcao".
        const QString arquivoDb = caso.origemDb == "usuario" ? arquivoUsuario()
            : caso.origemDb == "sistema"                     ? arquivoSistema()
                                                             : QString();
        EXPECT_EQ(db.value("arquivo").toString(), arquivoDb) << r.descreve();
        // The user file's path is always reported, whether or not it supplied a value.
        EXPECT_EQ(r.json().value("arquivoUsuario").toString(), arquivoUsuario());
    }

    // The readable form names the file a value came from.
    escreve(arquivoUsuario(), "[Banco]\nEndereco=sqlite:/srv/erp\n");
    // The database comes from the user file and the locale from the system file, so the text
    // output must name both files.
    escreve(arquivoSistema(), "[Arquivos]\nLocale=pt_BR\n");
    const ExecucaoCli texto = executa({"config"});
    EXPECT_EQ(texto.codigo, 0) << texto.descreve();
    EXPECT_TRUE(texto.saida.contains("arquivo do usuário (" + arquivoUsuario() + ")"))
        << texto.descreve();
    EXPECT_TRUE(texto.saida.contains("arquivo do sistema (" + arquivoSistema() + ")"))
        << texto.descreve();
}

// The settings do the work of the options they replace.
TEST_F(CliConfiguracao, BaseELocaleDoArquivoValemNosComandos)
{
    // A path inside the scratch folder that init-demo must create as a directory, taken from the
    // user file's address with no --db option.
    const QString base = mPasta.filePath("base");
    escreve(arquivoUsuario(),
            "[Banco]\nEndereco=sqlite:" + base.toUtf8() + "\n[Arquivos]\nLocale=en_US\n");
    ExecucaoCli r = executa({"--json", "init-demo"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("db").toString(), "sqlite:" + base) << r.descreve();
    EXPECT_TRUE(QFileInfo(base).isDir());

    r = executa(
        {"--json", "lote", "criar", "--empresa", "1", "--fornecedor", "101", "--layout", "CSV"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    // The id from the JSON of "lote criar" is passed as text to the next commands.
    const QString id = QString::number(r.json().value("id").toInteger());

    // The file's en_US cannot read the sample's decimal commas; the option's pt_BR can.
    r = executa({"--json", "arquivo", "validar", id, amostra("csv_valido.txt")});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    r = executa(
        {"--json", "--locale", "pt_BR", "arquivo", "validar", id, amostra("csv_valido.txt")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
}

TEST_F(CliConfiguracao, ArquivoQueNaoServeEhErroDeUsoQueODiz)
{
    struct Caso
    {
        const char *nome;
        QByteArray texto; // empty: a folder where the file should be
        QString mensagem;
    };
    // Each expected message includes the user file's path, so the error must name the file at
    // fault.
    const QList<Caso> casos = {
        {"locale desconhecido", "[Arquivos]\nLocale=klingon\n",
         "Valor inválido para Arquivos/Locale em " + arquivoUsuario() + ": klingon"},
        {"base vazia", "[Banco]\nEndereco=\n",
         "Valor vazio para Banco/Endereco em " + arquivoUsuario()},
        {"pasta no lugar do arquivo",
         {},
         "Não foi possível ler o arquivo de configuração " + arquivoUsuario()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clears anything left at the file's path before writing the case's text.
        QDir(arquivoUsuario()).removeRecursively();
        escreve(arquivoUsuario(), caso.texto);
        // Empty text marks the case that puts a folder at the file's path, so reading the settings
        // fails.
        if (caso.texto.isEmpty())
            QDir().mkpath(arquivoUsuario());

        const ExecucaoCli r = executa({"config"});
        // Bad settings give exit code 2, the usage-error code, as distinct from the exit code 1
        // that the other failures here return.
        EXPECT_EQ(r.codigo, 2) << r.descreve();
        EXPECT_TRUE(r.erro.contains(caso.mensagem)) << r.descreve();
        // The help needs no settings.
        EXPECT_EQ(executa({"config", "--help"}).codigo, 0);
    }
}

} // namespace
