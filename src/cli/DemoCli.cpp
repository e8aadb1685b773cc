/*
 * Runs the demo on the demo database, creating it when absent. Every sample path is resolved
 * before the first batch is created, so a missing file stops the run early. It then runs three
 * parts in order: one batch per layout with its good samples imported, the bad CSV refused in the
 * CSV batch with its inconsistencies listed, and import, reversal and import again of the ERP
 * batch. A progress bar is drawn only when stderr is a terminal, and it is ended after each
 * operation. Any unexpected outcome clears `tudoCerto`, so the run ends with `SaidaRecusado`
 * instead of `SaidaOk`.
 */
#include "cli/DemoCli.h"

#include "cli/BarraProgressoTerminal.h"
#include "cli/SessaoCli.h"
#include "db/Error.h"
#include "erp/ErpDatabase.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/ImportacaoLote.h"
#include "import/LotesImportacao.h"
#include "import/TextoLeiaute.h"
#include "instalacao/PastasInstaladas.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

#ifndef VORNA_AMOSTRAS_DIR
// A relative default, so QDir resolves it against the current working directory; it is used only
// when no installed samples folder exists.
#define VORNA_AMOSTRAS_DIR "samples"
#endif

namespace vorna::cli {

using namespace vorna::importacao;

namespace {

// `cabecalho` starts empty and is filled by `criaLote` in part 1; parts 2 and 3 read it back
// through `lotes[1]` and `lotes[0]`.
struct LoteDemo
{
    PadraoLayout padrao;
    int fornecedor;
    QStringList arquivos;
    CabecalhoLote cabecalho;
};

// Adds the word to each of the four known status letters; any other status is shown unchanged.
QString descricaoStatus(const QString &status)
{
    if (status == StatusPendente)
        return QStringLiteral("P (Pendente)");
    if (status == StatusDivergente)
        return QStringLiteral("D (Divergente)");
    if (status == StatusImportado)
        return QStringLiteral("I (Importado)");
    if (status == StatusCancelado)
        return QStringLiteral("C (Cancelado)");
    return status;
}

// Indents every line of a message by four spaces, with its breaks kept; for example "a\nb" becomes
// "    a\n    b".
QString recuo(const QString &texto)
{
    QString r = textoLegivel(texto, Quebras::Mantidas);
    r.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return QStringLiteral("    ") + r;
}

} // namespace

DemoCli::DemoCli(const OpcoesCli &opcoes, const SaidaCli &saida) : mOpcoes(opcoes), mSaida(saida) {}

// The installed data folder wins only when its samples subfolder is an existing directory.
QString DemoCli::pastaAmostrasPadrao()
{
    const QString instaladas = QDir(instalacao::pastaInstalada(instalacao::Pasta::Dados))
                                   .filePath(QStringLiteral("samples"));
    if (QFileInfo(instaladas).isDir())
        return instaladas;
    return QString::fromUtf8(VORNA_AMOSTRAS_DIR);
}

// An empty `--amostras` falls back to the default folder; a missing file throws `db::Error` naming
// the full path it tried.
QString DemoCli::amostra(const QString &nome) const
{
    const QString pasta = mOpcoes.amostras.isEmpty() ? pastaAmostrasPadrao() : mOpcoes.amostras;
    const QString caminho = QDir(pasta).filePath(nome);
    if (!QFileInfo::exists(caminho))
        throw db::Error(
            QStringLiteral("Arquivo de exemplo não encontrado: %1 (use --amostras PASTA).")
                .arg(caminho));
    return caminho;
}

int DemoCli::executa()
{
    const erp::ErpLocation local = erp::ErpLocation::parse(mOpcoes.db);
    // The samples write decimals the Brazilian way.
    const QLocale numeros = mOpcoes.numeros(QLocale(QLocale::Portuguese, QLocale::Brazil));

    mSaida.escreve(QStringLiteral("Demonstração vorna-importa\n==========================\n"));
    if (erp::databaseExists(local)) {
        mSaida.escreve(QStringLiteral("Base de dados: %1 (já existente)\n")
                           .arg(textoLegivel(local.toString())));
    } else {
        erp::createDemoDatabase(local);
        mSaida.escreve(QStringLiteral("Base de dados: %1 (criada agora)\n")
                           .arg(textoLegivel(local.toString())));
    }

    // The order is relied on later: index 0 is the ERP batch used in part 3, and index 1 is the
    // CSV batch used in part 2.
    QList<LoteDemo> lotes = {
        {PadraoLayout::QuelmoraERP,
         FornecedorERPeCSV,
         {QStringLiteral("erp_376_valido.txt"), QStringLiteral("erp_447_valido.txt"),
          QStringLiteral("erp_376_pallet_valido.txt")},
         {}},
        {PadraoLayout::CSV, FornecedorERPeCSV, {QStringLiteral("csv_valido.txt")}, {}},
        {PadraoLayout::TXT218, FornecedorTXT, {QStringLiteral("txt218_valido.txt")}, {}},
        {PadraoLayout::TXT251, FornecedorTXT, {QStringLiteral("txt251_valido.txt")}, {}},
    };
    // Check every sample before anything is written.
    for (const LoteDemo &l : lotes)
        for (const QString &nome : l.arquivos)
            amostra(nome);
    // The bad sample is resolved here as well, so its absence also stops the run before any batch
    // is created.
    const QString inconsistente = amostra(QStringLiteral("csv_inconsistente.txt"));

    SessaoCli sessao(mOpcoes.db, mOpcoes.usuario);
    db::Database &db = sessao.database();
    GravacaoCabecalhoDireta gravacao(db);
    // Stays null when stderr is redirected; the importers then get a null observer, and each
    // `finaliza` call below is guarded by this check.
    std::unique_ptr<BarraProgressoTerminal> barra;
    if (BarraProgressoTerminal::terminalDisponivel())
        barra = std::make_unique<BarraProgressoTerminal>();
    bool tudoCerto = true;

    mSaida.escreve(
        QStringLiteral("\n1. Um lote por padrão de leiaute, com os arquivos de exemplo\n"));
    for (LoteDemo &l : lotes) {
        l.cabecalho = criaLote(db, Empresa, l.fornecedor, l.padrao);
        mSaida.escreve(QStringLiteral("  Lote %1 - %2 (empresa %3, fornecedor %4)\n")
                           .arg(l.cabecalho.idImportacaoProduto)
                           .arg(descricaoLayout(l.padrao))
                           .arg(Empresa)
                           .arg(l.fornecedor));
        for (const QString &nome : l.arquivos) {
            // Each file gets its own importer and inconsistency list, and that list is opened
            // before the import runs.
            ImportacaoArquivo importacao(db, gravacao, barra.get(), numeros);
            importacao.inconsistencias().abre();
            try {
                const ResultadoImportacao r =
                    importacao.importaArquivo(l.cabecalho, amostra(nome), l.padrao);
                mSaida.escreve(QStringLiteral("    + %1: %2 itens gravados (arquivo %3)\n")
                                   .arg(nome)
                                   .arg(r.itens)
                                   .arg(r.idArquivo.value_or(0)));
            } catch (const ErroImportacao &e) {
                // A refused good sample marks the run as failed, but the loop goes on with the
                // remaining files and batches.
                tudoCerto = false;
                mSaida.escreveErro(
                    QStringLiteral("    ! %1 recusado:\n%2\n").arg(nome, recuo(e.message())));
            }
            // Closes the progress line, so the next message starts on a fresh line instead of
            // overwriting the bar.
            if (barra)
                barra->finaliza();
        }
    }

    LoteDemo &loteCsv = lotes[1];
    mSaida.escreve(QStringLiteral("\n2. Um arquivo com inconsistências no lote %1 (CSV)\n")
                       .arg(loteCsv.cabecalho.idImportacaoProduto));
    {
        ImportacaoArquivo importacao(db, gravacao, barra.get(), numeros);
        importacao.inconsistencias().abre();
        QString mensagem;
        try {
            importacao.importaArquivo(loteCsv.cabecalho, inconsistente, loteCsv.padrao);
            // Reaching this line means the bad file was accepted, which is itself a failure of the
            // demo; `mensagem` then stays empty.
            tudoCerto = false;
        } catch (const ErroImportacao &e) {
            mensagem = e.message();
        }
        if (barra)
            barra->finaliza();
        mSaida.escreve(QStringLiteral("    - %1: recusado, nada foi gravado\n%2\n")
                           .arg(QFileInfo(inconsistente).fileName(), recuo(mensagem)));
        QList<QStringList> linhas;
        // One table row per inconsistency entry: line, position, content and error text.
        for (const Inconsistencia &e : importacao.inconsistencias().entradas())
            linhas.append({QString::number(e.LINHA), e.POSICAO, e.CONTEUDO, e.ERRO});
        QString t = tabela({QStringLiteral("Linha"), QStringLiteral("Posição"),
                            QStringLiteral("Conteúdo"), QStringLiteral("Erro")},
                           linhas);
        // Indents the table under the step's heading; the trim drops the table's trailing line
        // break before one is added back.
        t.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
        mSaida.escreve(QStringLiteral("\n    ") + t.trimmed() + QLatin1Char('\n'));
        // Read back from the database, so the status shown is the one stored after the refusal.
        const CabecalhoLote atual = carregaCabecalho(db, loteCsv.cabecalho.idImportacaoProduto);
        mSaida.escreve(
            QStringLiteral("    Status do lote: %1\n").arg(descricaoStatus(atual.status)));
    }

    LoteDemo &loteErp = lotes[0];
    const qint64 id = loteErp.cabecalho.idImportacaoProduto;
    mSaida.escreve(QStringLiteral("\n3. O caminho completo do lote %1 (%2)\n")
                       .arg(id)
                       .arg(descricaoLayout(loteErp.padrao)));
    // Each step reloads the header, because the previous step changed its status and romaneio; it
    // returns the romaneio stored after the step.
    auto passo = [&](const QString &titulo, bool importar) {
        CabecalhoLote cabecalho = carregaCabecalho(db, id);
        ImportacaoLote importacao(db, gravacao, barra.get(), numeros);
        QString falha;
        try {
            if (importar)
                importacao.importaProdutos(cabecalho);
            else
                importacao.desfazImportacao(cabecalho);
        } catch (const ErroImportacao &e) {
            falha = e.message();
        }
        if (barra)
            barra->finaliza();
        const CabecalhoLote atual = carregaCabecalho(db, id);
        QString linha = QStringLiteral("  %1: %2, status %3")
                            .arg(titulo,
                                 falha.isEmpty() ? QStringLiteral("ok") : QStringLiteral("falhou"),
                                 descricaoStatus(atual.status));
        if (!atual.sequencialRomaneio.isNull())
            linha += QStringLiteral(", romaneio %1").arg(atual.sequencialRomaneio.toLongLong());
        mSaida.escreve(linha + QLatin1Char('\n'));
        if (!falha.isEmpty()) {
            tudoCerto = false;
            mSaida.escreveErro(recuo(falha) + QLatin1Char('\n'));
        }
        return atual.sequencialRomaneio;
    };
    // The first import's romaneio is kept so it can be compared after the reversal and the second
    // import.
    const QVariant romaneio = passo(QStringLiteral("Importar"), true);
    passo(QStringLiteral("Desfazer importação"), false);
    const QVariant romaneioNovo = passo(QStringLiteral("Importar de novo"), true);
    // If the first import stored romaneio 5 and the import after the reversal stores 5 again,
    // reuse is reported; any other value is a warning.
    if (romaneio == romaneioNovo) {
        mSaida.escreve(QStringLiteral("  O mesmo romaneio foi reutilizado.\n"));
    } else {
        tudoCerto = false;
        mSaida.escreveErro(QStringLiteral("  Atenção: o romaneio mudou.\n"));
    }

    mSaida.escreve(
        QStringLiteral("\nVeja os lotes com \"vorna-importa --db %1 lote mostrar ID\".\n")
            .arg(textoLegivel(local.toString())));
    if (!tudoCerto)
        mSaida.escreveErro(QStringLiteral("A demonstração não terminou como esperado.\n"));
    return tudoCerto ? SaidaOk : SaidaRecusado;
}

} // namespace vorna::cli
