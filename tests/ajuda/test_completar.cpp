// The bash completion of the three tools, as bash runs it: the commands and options it offers
// come from the tools' own help.

#include "Ferramentas.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorna::test;

namespace {

struct Caso
{
    QStringList palavras; // the command line, the word being completed last
    QStringList esperadas; // what is offered, in any order
};

// What the completion offers for `palavras`, with the built tools first on PATH.
QStringList oferecidas(const QStringList &palavras, const QString &pasta)
{
    // Each word is single-quoted so that an empty last word survives as an empty element.
    // {"vorna-pix", ""} gives COMP_WORDS=( 'vorna-pix' '') and COMP_CWORD=1, the state bash sets
    // when completing after a space.
    QString linha;
    for (const QString &p : palavras)
        linha += " '" + p + "'";
    // Sources the completion script and calls its function as bash would, then prints each
    // COMPREPLY entry on its own line.
    const QString script = QStringLiteral("source '%1'\n"
                                          "COMP_WORDS=(%2)\n"
                                          "COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n"
                                          "_vorna_completar\n"
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                               .arg(QStringLiteral(VORNA_SOURCE_DIR "/ajuda/vorna.bash"), linha);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QStringList caminhos;
    for (const char *f : {"vorna-importa", "vorna-pix", "vorna-soap"})
        caminhos.append(QFileInfo(binario(QString::fromLatin1(f))).absolutePath());
    // The tools' directories go before the inherited PATH, so the completion reads the help of the
    // built binaries and not of any installed ones.
    ambiente.insert("PATH", caminhos.join(':') + ':' + ambiente.value("PATH"));
    // Running inside `pasta` makes file-name completion list the test's temporary files.
    const Execucao e = executa("/bin/bash", {"-c", "cd '" + pasta + "' && " + script}, ambiente);
    EXPECT_EQ(e.codigo, 0) << e.descreve();
    EXPECT_TRUE(e.erro.isEmpty()) << e.descreve();
    // With no candidates, printf still prints one empty line, and skipping empty parts turns that
    // into an empty list. Sorting takes the order of COMPREPLY out of the comparison.
    QStringList lista = e.saida.split('\n', Qt::SkipEmptyParts);
    lista.sort();
    return lista;
}

TEST(CompletarBash, ComandosOpcoesEValoresVemDaAjuda)
{
    // The folder certificados and the empty file cliente.pem are what the "cert" and "cli" cases
    // expect from file-name completion.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QDir(pasta.path()).mkdir("certificados");
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(pasta.filePath("cliente.pem")).open(QIODevice::WriteOnly);

    const QList<Caso> casos = {
        {{"vorna-importa", ""}, {"arquivo", "config", "demo", "init-demo", "lote"}},
        {{"vorna-importa", "lote", ""},
         {"cancelar", "criar", "desfazer", "excluir", "importar", "mostrar"}},
        {{"vorna-importa", "--db", "sqlite:x", "ar"}, {"arquivo"}},
        {{"vorna-importa", "lote", "criar", "--"},
         {"--db", "--empresa", "--fornecedor", "--help", "--json", "--layout", "--locale",
          "--usuario"}},
        {{"vorna-importa", "lote", "criar", "--layout", ""}, {"206", "218", "251", "CSV"}},
        {{"vorna-importa", "demo", "--amostras", "cert"}, {"certificados"}},
        {{"vorna-pix", ""}, {"brcode", "cob", "csr", "loc"}},
        {{"vorna-pix", "brcode", ""}, {"dinamico", "estatico", "ler"}},
        {{"vorna-pix", "loc", "criar", "--ambiente", ""}, {"producao", "teste"}},
        {{"vorna-pix", "cob", "criar", "--certificado", "cli"}, {"cliente.pem"}},
        {{"vorna-pix", "cob", "criar", "--host-"},
         {"--host-api", "--host-portal", "--host-seguranca"}},
        {{"vorna-soap", ""}, {"chamar", "envelope", "servicos", "wsdl"}},
        {{"vorna-soap", "chamar", "--"},
         {"--ajuda", "--ca", "--espaco", "--help", "--json", "--tempo-limite", "--url"}},
        {{"vorna-soap", "wsdl", "--e"}, {"--endereco", "--espaco"}},
    };
    for (const Caso &caso : casos) {
        QStringList esperadas = caso.esperadas;
        // Both sides are sorted and joined with spaces, so a failure shows the two lists as
        // readable strings.
        esperadas.sort();
        EXPECT_EQ(oferecidas(caso.palavras, pasta.path()).join(' ').toStdString(),
                  esperadas.join(' ').toStdString())
            << caso.palavras.join(' ').toStdString();
    }
}

} // namespace
