/*
 * Carries out the command that the parser put into OpcoesCli: executa passes it through despacha
 * to one handler per command, and any db::Error that escapes a handler becomes a refusal, either a
 * JSON object shaped like that command's outcome or a message on stderr. database() opens the
 * session on first use and keeps it for the rest of the command. Each long operation gets its own
 * Observador, which is a terminal bar or a silent observer, optionally wrapped by the envelope,
 * with Ctrl+C routed to the outermost one. After every batch or file operation the handlers reread
 * the batch header, so the status they report is the one the database now holds.
 */
#include "cli/ExecutorComandos.h"

#include "cli/BarraProgressoTerminal.h"
#include "cli/CancelamentoPorSinal.h"
#include "cli/DemoCli.h"
#include "cli/SessaoCli.h"
#include "cli/ValoresColuna.h"
#include "db/Error.h"
#include "erp/ErpDatabase.h"
#include "import/AcoesLote.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/ImportacaoLote.h"
#include "import/LotesImportacao.h"
#include "import/TextoLeiaute.h"

#include <QFileInfo>
#include <QJsonArray>

namespace vorna::cli {

using namespace vorna::importacao;

namespace {

// Status text of the file-loading phase; arquivoCarregar hands it to the envelope as the phase
// that changes the database.
const QString StatusImportandoArquivo = QStringLiteral("Importando Arquivo...");

// Turns a null or invalid QVariant into JSON null; any other value goes through valorJson under
// the fixed column name "N". Used for sequencial_romaneio, which a batch may not have yet.
QJsonValue jsonOpcional(const QVariant &valor)
{
    return valor.isNull() || !valor.isValid() ? QJsonValue(QJsonValue::Null)
                                              : valorJson(QStringLiteral("N"), valor);
}

// Rows as JSON objects keyed by lower-case column names, plus the same rows as table text.
struct Linhas
{
    // Column names as read, in their original case and order; the table headers and the header
    // lines of loteMostrar use them.
    QStringList colunas;
    // One object per row, with keys lower-cased from colunas.
    QJsonArray json;
    // One list of cells per row, aligned with colunas.
    QList<QStringList> texto;
};

// Converts every row once into both shapes, so the JSON and the text keep the same rows in the
// same column order. Each row is indexed through lidas.colunas, so every row must hold at least as
// many values as there are columns.
Linhas linhasMostradas(const LinhasLidas &lidas)
{
    Linhas linhas;
    linhas.colunas = lidas.colunas;
    for (const QVariantList &valores : lidas.linhas) {
        QJsonObject objeto;
        QStringList celulas;
        for (qsizetype i = 0; i < lidas.colunas.size(); ++i) {
            const QString &coluna = lidas.colunas.at(i);
            // Only the JSON key is lower-cased, so a column STATUS becomes "status" in JSON but
            // stays STATUS in the table header.
            objeto.insert(coluna.toLower(), valorJson(coluna, valores.at(i)));
            celulas.append(textoValor(coluna, valores.at(i)));
        }
        linhas.json.append(objeto);
        linhas.texto.append(celulas);
    }
    return linhas;
}

// The "resultado" of a refused load.
QString resultadoJson(ErroImportacao::Tipo tipo)
{
    // Only an Inconsistente refusal reports "inconsistente"; every other ErroImportacao type
    // reports "erro".
    return tipo == ErroImportacao::Tipo::Inconsistente ? QStringLiteral("inconsistente")
                                                       : QStringLiteral("erro");
}

} // namespace

// Keeps references to the options and the output, so both must outlive the executor; the envelope
// is moved in and may be empty.
ExecutorComandos::ExecutorComandos(const OpcoesCli &opcoes, const SaidaCli &saida,
                                   EnvoltorioObservador envoltorio)
    : mOpcoes(opcoes), mSaida(saida), mEnvoltorio(std::move(envoltorio))
{
}

importacao::ObservadorImportacao *ExecutorComandos::Observador::observador() const
{
    // The envelope is the outermost observer when it exists; otherwise the bar or silent observer
    // is used directly.
    if (envoltorio)
        return envoltorio.get();
    return proprio.get();
}

// Builds a new observer stack for one operation. On a terminal it creates a BarraProgressoTerminal
// and keeps a raw pointer to it in barra for status and finaliza calls. Off a terminal it creates
// a plain ObservadorImportacao. The envelope, when configured, gets the inner observer and the
// phase text.
ExecutorComandos::Observador ExecutorComandos::observador(const QString &fase) const
{
    Observador o;
    if (BarraProgressoTerminal::terminalDisponivel()) {
        auto barra = std::make_unique<BarraProgressoTerminal>();
        o.barra = barra.get();
        o.proprio = std::move(barra);
    } else {
        o.proprio = std::make_unique<importacao::ObservadorImportacao>();
    }
    // With no envelope factory, envoltorio stays null and observador() falls back to proprio.
    if (mEnvoltorio)
        o.envoltorio = mEnvoltorio(o.proprio.get(), fase);
    // Created after the envelope so that Ctrl+C reaches whichever observer is outermost; built
    // earlier, it would bypass the envelope.
    o.sinais = std::make_unique<CancelamentoPorSinal>(*o.observador());
    return o;
}

// Defined here because unique_ptr<SessaoCli> needs the complete type to destroy it, and the header
// only forward-declares SessaoCli.
ExecutorComandos::~ExecutorComandos() = default;

db::Database &ExecutorComandos::database()
{
    // The session is opened on the first call only; later calls in the same command reuse it.
    if (!mSessao) {
        const erp::ErpLocation local = erp::ErpLocation::parse(mOpcoes.db);
        // Asked on the session's own connection: one login per command, not two.
        std::unique_ptr<SessaoCli> sessao;
        // When the schema files are absent, no session is attempted and sessao stays null, so a
        // missing location gets the same message as a location without ERP objects.
        if (erp::schemaFilesPresent(local))
            sessao = std::make_unique<SessaoCli>(mOpcoes.db, mOpcoes.usuario);
        // The thrown db::Error reaches executa, which turns it into recusa's output.
        if (!sessao || !erp::holdsErpObjects(sessao->database().connection(), local.kind))
            throw db::Error(QStringLiteral("A base de dados %1 não existe. Crie-a com "
                                           "\"vorna-importa --db %1 init-demo\".")
                                .arg(local.toString()));
        // Only a session whose database holds ERP objects is stored; a refused one is dropped, so
        // mSessao stays null.
        mSessao = std::move(sessao);
    }
    return mSessao->database();
}

CabecalhoLote ExecutorComandos::cabecalhoDoComando()
{
    // Reads the header of the batch whose id was given, then replaces its document number and
    // series with the values typed in the options.
    CabecalhoLote cabecalho = carregaCabecalho(database(), mOpcoes.idLote);
    cabecalho.numeroDocumento = mOpcoes.documento;
    cabecalho.serie = mOpcoes.serie;
    return cabecalho;
}

int ExecutorComandos::executa()
{
    // Only db::Error is caught here. The batch and file handlers catch ErroImportacao themselves,
    // so that their refusals can still report the batch's current status.
    try {
        return despacha();
    } catch (const db::Error &e) {
        return recusa(e.message());
    }
}

int ExecutorComandos::despacha()
{
    switch (mOpcoes.comando) {
    // Help and version only write text and never call database().
    case Comando::Ajuda:
        mSaida.escreve(AnalisadorLinhaComando::textoAjuda(mOpcoes.topicoAjuda));
        return SaidaOk;
    case Comando::Versao:
        mSaida.escreve(AnalisadorLinhaComando::textoVersao());
        return SaidaOk;
    case Comando::InitDemo:
        return initDemo();
    case Comando::LoteCriar:
        return loteCriar();
    case Comando::LoteMostrar:
        return loteMostrar();
    case Comando::LoteImportar:
    case Comando::LoteDesfazer:
    case Comando::LoteCancelar:
    case Comando::LoteExcluir:
        // The four batch-level commands share one handler, which switches on the command again to
        // pick the operation.
        return loteOperacao();
    case Comando::ArquivoAdicionar:
        return arquivoCarregar(true);
    case Comando::ArquivoValidar:
        return arquivoCarregar(false);
    case Comando::ArquivoRemover:
        return arquivoRemover();
    case Comando::Demo:
        return demo();
    case Comando::Config:
        return config();
    }
    // Reached only for a Comando value that the switch does not list.
    return SaidaUso;
}

int ExecutorComandos::initDemo()
{
    const erp::ErpLocation local = erp::ErpLocation::parse(mOpcoes.db);
    // An existing database is left untouched and reported with criada false; only a missing one is
    // created.
    const bool existia = erp::databaseExists(local);
    if (!existia)
        erp::createDemoDatabase(local);
    const QString mensagem = existia
        ? QStringLiteral("A base de demonstração já existe em %1.").arg(local.toString())
        : QStringLiteral("Base de demonstração criada em %1.").arg(local.toString());
    if (mOpcoes.json)
        mSaida.escreveJson({{QStringLiteral("resultado"), QStringLiteral("ok")},
                            {QStringLiteral("criada"), !existia},
                            {QStringLiteral("db"), local.toString()},
                            {QStringLiteral("mensagem"), mensagem}});
    else
        mSaida.escreve(textoLegivel(mensagem) + QLatin1Char('\n'));
    return SaidaOk;
}

int ExecutorComandos::loteCriar()
{
    // Dereferences empresa and fornecedor, which leValoresDasOpcoes requires for "lote criar", and
    // turns the layout code into the batch's pattern.
    const CabecalhoLote lote =
        criaLote(database(), *mOpcoes.empresa, *mOpcoes.fornecedor, padraoDoCodigo(mOpcoes.layout));
    if (mOpcoes.json)
        mSaida.escreveJson({{QStringLiteral("resultado"), QStringLiteral("ok")},
                            {QStringLiteral("mensagem"),
                             QStringLiteral("Lote %1 criado.").arg(lote.idImportacaoProduto)},
                            {QStringLiteral("id"), lote.idImportacaoProduto}});
    else
        mSaida.escreve(QString::number(lote.idImportacaoProduto) + QLatin1Char('\n'));
    return SaidaOk;
}

int ExecutorComandos::loteMostrar()
{
    // comConteudo decides whether the stored text of each file comes back in the files' columns.
    const ConteudoLote conteudo = leConteudoLote(database(), mOpcoes.idLote, mOpcoes.comConteudo);
    const Linhas lote = linhasMostradas(conteudo.lote);
    const Linhas arquivos = linhasMostradas(conteudo.arquivos);
    const Linhas itens = linhasMostradas(conteudo.itens);

    if (mOpcoes.json) {
        // The header is a single row, so JSON gives it as one object, while files and items are
        // arrays.
        mSaida.escreveJson({{QStringLiteral("lote"), lote.json.first()},
                            {QStringLiteral("arquivos"), arquivos.json},
                            {QStringLiteral("itens"), itens.json}});
        return SaidaOk;
    }

    QString texto = QStringLiteral("Lote %1\n").arg(mOpcoes.idLote);
    const QStringList &valores = lote.texto.first();
    // Each header column becomes a line with the name left-justified to 22 characters, followed by
    // its value.
    for (int i = 0; i < lote.colunas.size(); ++i)
        texto += QStringLiteral("  %1: %2\n")
                     .arg(lote.colunas.at(i).leftJustified(22), textoLegivel(valores.at(i)));
    texto += QStringLiteral("\nArquivos (%1):\n").arg(arquivos.texto.size());
    QList<QStringList> linhasArquivos = arquivos.texto;
    if (mOpcoes.comConteudo) {
        // The stored text is shown below the table, not inside it.
        const int indice = arquivos.colunas.indexOf(QStringLiteral("ARQUIVO"));
        // The column is removed from copies of the columns and rows, so arquivos.texto still holds
        // the text for the blocks below.
        QStringList colunas = arquivos.colunas;
        colunas.removeAt(indice);
        for (QStringList &l : linhasArquivos)
            l.removeAt(indice);
        texto += tabela(colunas, linhasArquivos);
        // Each block is headed by the row's third cell and shows the ARQUIVO text with its line
        // breaks kept.
        for (const QStringList &l : arquivos.texto)
            texto += QStringLiteral("\n--- %1 ---\n%2")
                         .arg(textoLegivel(l.at(2)), textoLegivel(l.at(indice), Quebras::Mantidas));
    } else {
        texto += tabela(arquivos.colunas, linhasArquivos);
    }
    texto += QStringLiteral("\nItens (%1):\n").arg(itens.texto.size());
    texto += tabela(itens.colunas, itens.texto);
    mSaida.escreve(texto);
    return SaidaOk;
}

int ExecutorComandos::loteOperacao()
{
    // The session opens before the observer exists, so a refused location fails before any bar is
    // shown.
    db::Database &db = database();
    CabecalhoLote cabecalho = cabecalhoDoComando();
    const QLocale numeros = mOpcoes.numeros(localeNumerosPadrao());

    QString sucesso;
    QString falha;
    {
        // An empty phase tells the envelope that the whole operation changes the database.
        const Observador progresso = observador(QString());
        BarraProgressoTerminal *barra = progresso.barra;
        GravacaoCabecalhoDireta gravacao(db);
        ImportacaoLote importacao(db, gravacao, progresso.observador(), numeros);
        try {
            switch (mOpcoes.comando) {
            case Comando::LoteImportar:
                if (barra)
                    barra->status(QStringLiteral("Importando produtos..."));
                // Each success text is set before its call and is shown only if falha stays empty.
                sucesso = QStringLiteral("Importação dos produtos concluída.");
                importacao.importaProdutos(cabecalho);
                break;
            case Comando::LoteDesfazer:
                sucesso = QStringLiteral("Importação desfeita.");
                importacao.desfazImportacao(cabecalho);
                break;
            case Comando::LoteCancelar:
                sucesso = QStringLiteral("Lote cancelado.");
                cancelaLote(db, cabecalho);
                break;
            case Comando::LoteExcluir:
                sucesso = QStringLiteral("Lote excluído.");
                excluiLote(db, cabecalho);
                break;
            default:
                // Returns the usage code before any output; despacha sends only the four commands
                // above here.
                return SaidaUso;
            }
        } catch (const ErroImportacao &e) {
            falha = e.message();
        }
        // finaliza runs after success and after a caught ErroImportacao alike. A db::Error leaves
        // the scope without it and ends in recusa.
        if (barra)
            barra->finaliza();
    }
    // ok means that no failure message was captured.
    const bool ok = falha.isEmpty();
    const QString mensagem = ok ? sucesso : falha;
    // After a successful exclusion the batch is gone, so its header is not reread and status and
    // romaneio stay null.
    const bool excluido = ok && mOpcoes.comando == Comando::LoteExcluir;

    // What the database holds now, not what the operation meant to leave.
    QJsonValue status = QJsonValue::Null;
    QJsonValue romaneio = QJsonValue::Null;
    if (!excluido) {
        // The header is reread after a failure as well, so a refusal still reports the batch's
        // actual status.
        const CabecalhoLote atual = carregaCabecalho(db, mOpcoes.idLote);
        status = atual.status;
        romaneio = jsonOpcional(atual.sequencialRomaneio);
    }

    if (mOpcoes.json) {
        mSaida.escreveJson(
            {{QStringLiteral("resultado"), ok ? QStringLiteral("ok") : QStringLiteral("erro")},
             {QStringLiteral("mensagem"), mensagem},
             {QStringLiteral("status_lote"), status},
             {QStringLiteral("sequencial_romaneio"), romaneio}});
    } else {
        QString texto = textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n');
        if (!excluido) {
            texto += QStringLiteral("Lote %1: status %2")
                         .arg(mOpcoes.idLote)
                         .arg(textoLegivel(status.toString()));
            // The text names a romaneio only when the batch has one.
            if (!romaneio.isNull())
                texto += QStringLiteral(", romaneio %1").arg(romaneio.toInteger());
            texto += QLatin1Char('\n');
        }
        (ok ? mSaida.escreve(texto) : mSaida.escreveErro(texto));
    }
    // Success and a caught refusal map to different exit codes; SaidaUso is returned only above.
    return ok ? SaidaOk : SaidaRecusado;
}

int ExecutorComandos::arquivoRemover()
{
    db::Database &db = database();
    CabecalhoLote cabecalho = cabecalhoDoComando();
    // The message starts as the success text, for example "Arquivo 7 removido do lote 3." for file
    // 7 of batch 3, and an ErroImportacao replaces it.
    bool ok = true;
    QString mensagem = QStringLiteral("Arquivo %1 removido do lote %2.")
                           .arg(mOpcoes.idArquivo)
                           .arg(mOpcoes.idLote);
    try {
        removeArquivo(db, cabecalho, mOpcoes.idArquivo);
    } catch (const ErroImportacao &e) {
        ok = false;
        mensagem = e.message();
    }
    // Reread whether or not the removal succeeded, so the JSON always carries the current status
    // and romaneio.
    const CabecalhoLote atual = carregaCabecalho(db, mOpcoes.idLote);
    if (mOpcoes.json) {
        mSaida.escreveJson(
            {{QStringLiteral("resultado"), ok ? QStringLiteral("ok") : QStringLiteral("erro")},
             {QStringLiteral("mensagem"), mensagem},
             {QStringLiteral("status_lote"), atual.status},
             {QStringLiteral("sequencial_romaneio"), jsonOpcional(atual.sequencialRomaneio)}});
    } else {
        const QString texto = textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n');
        (ok ? mSaida.escreve(texto) : mSaida.escreveErro(texto));
    }
    return ok ? SaidaOk : SaidaRecusado;
}

// Shared by "arquivo adicionar" (gravar true, importaArquivo) and "arquivo validar" (gravar false,
// validaArquivo). Both read the file with the batch's own pattern and the chosen number locale.
int ExecutorComandos::arquivoCarregar(bool gravar)
{
    db::Database &db = database();
    CabecalhoLote cabecalho = cabecalhoDoComando();

    GravacaoCabecalhoDireta gravacao(db);
    const Observador progresso = observador(StatusImportandoArquivo);
    BarraProgressoTerminal *barra = progresso.barra;
    ImportacaoArquivo importacao(db, gravacao, progresso.observador(),
                                 mOpcoes.numeros(localeNumerosPadrao()));
    // Opened before the load so that the inconsistencies the core finds are collected, including
    // those of a load it then refuses.
    importacao.inconsistencias().abre();

    ResultadoImportacao resultado;
    // Starts as the success code for the mode; on refusal it becomes "inconsistente" or "erro"
    // through resultadoJson.
    QString json = gravar ? QStringLiteral("gravado") : QStringLiteral("valido");
    QString mensagem;
    try {
        // The core decides on the batch's status under its lock.
        resultado = gravar
            ? importacao.importaArquivo(cabecalho, mOpcoes.caminho, cabecalho.padrao())
            : importacao.validaArquivo(cabecalho, mOpcoes.caminho, cabecalho.padrao());
    } catch (const ErroImportacao &e) {
        json = resultadoJson(e.tipo());
        mensagem = e.message();
    }
    // The bar is finished before the header is reread and any output is written.
    if (barra)
        barra->finaliza();

    const CabecalhoLote atual = carregaCabecalho(db, mOpcoes.idLote);
    const auto &entradas = importacao.inconsistencias().entradas();
    // A load counts as accepted when no ErroImportacao message was captured.
    const bool aceito = mensagem.isEmpty();

    if (mOpcoes.json) {
        QJsonArray lista;
        for (const Inconsistencia &e : entradas)
            lista.append(QJsonObject{{QStringLiteral("arquivo"), e.ARQUIVO},
                                     {QStringLiteral("linha"), e.LINHA},
                                     {QStringLiteral("posicao"), e.POSICAO},
                                     {QStringLiteral("conteudo"), e.CONTEUDO},
                                     {QStringLiteral("erro"), e.ERRO}});
        mSaida.escreveJson(
            {{QStringLiteral("resultado"), json},
             {QStringLiteral("mensagem"), mensagem},
             {QStringLiteral("id_arquivo"),
              resultado.idArquivo ? QJsonValue(*resultado.idArquivo) : QJsonValue::Null},
             {QStringLiteral("itens"), resultado.itens},
             {QStringLiteral("status_lote"), atual.status},
             {QStringLiteral("inconsistencias"), lista}});
        return aceito ? SaidaOk : SaidaRecusado;
    }

    QString texto;
    const QString nome = textoLegivel(QFileInfo(mOpcoes.caminho).fileName());
    // For example: "Arquivo itens.txt gravado no lote 3: 12 itens (arquivo 5)." If the core gave
    // no id, 0 is shown.
    if (aceito && gravar)
        texto += QStringLiteral("Arquivo %1 gravado no lote %2: %3 itens (arquivo %4).\n")
                     .arg(nome)
                     .arg(mOpcoes.idLote)
                     .arg(resultado.itens)
                     .arg(resultado.idArquivo.value_or(0));
    else if (aceito)
        texto += QStringLiteral("Arquivo %1 válido para o lote %2: %3 itens seriam gravados "
                                "(nada foi gravado).\n")
                     .arg(nome)
                     .arg(mOpcoes.idLote)
                     .arg(resultado.itens);
    // On refusal, no summary line is written; the error message, the inconsistencies and the
    // status follow.
    if (!mensagem.isEmpty())
        texto += textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n');
    // The inconsistency table is written whenever entries exist, even when the load was accepted.
    if (!entradas.isEmpty()) {
        QList<QStringList> linhas;
        for (const Inconsistencia &e : entradas)
            linhas.append({e.ARQUIVO, QString::number(e.LINHA), e.POSICAO, e.CONTEUDO, e.ERRO});
        texto += QStringLiteral("\nInconsistências (%1):\n").arg(entradas.size());
        texto +=
            tabela({QStringLiteral("Arquivo"), QStringLiteral("Linha"), QStringLiteral("Posição"),
                    QStringLiteral("Conteúdo"), QStringLiteral("Erro")},
                   linhas);
    }
    texto += QStringLiteral("Status do lote %1: %2\n")
                 .arg(mOpcoes.idLote)
                 .arg(textoLegivel(atual.status));
    (aceito ? mSaida.escreve(texto) : mSaida.escreveErro(texto));
    // A refused load goes to stderr with SaidaRecusado, both in text mode and here.
    return aceito ? SaidaOk : SaidaRecusado;
}

int ExecutorComandos::recusa(const QString &mensagem)
{
    // In text mode a refusal is the message alone, with its line breaks kept.
    if (!mOpcoes.json) {
        mSaida.escreveErro(textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n'));
        return SaidaRecusado;
    }
    // The same keys as the command's outcome, so that scripts read one shape.
    QJsonObject json{{QStringLiteral("resultado"), QStringLiteral("erro")},
                     {QStringLiteral("mensagem"), mensagem}};
    // Adds the keys the command's own outcome would carry, with null or empty values. Help,
    // version, demo and config get only resultado and mensagem.
    switch (mOpcoes.comando) {
    case Comando::InitDemo:
        json.insert(QStringLiteral("criada"), false);
        json.insert(QStringLiteral("db"), QJsonValue::Null);
        break;
    case Comando::LoteCriar:
        json.insert(QStringLiteral("id"), QJsonValue::Null);
        break;
    case Comando::LoteImportar:
    case Comando::LoteDesfazer:
    case Comando::LoteCancelar:
    case Comando::LoteExcluir:
    case Comando::ArquivoRemover:
        json.insert(QStringLiteral("status_lote"), QJsonValue::Null);
        json.insert(QStringLiteral("sequencial_romaneio"), QJsonValue::Null);
        break;
    case Comando::ArquivoAdicionar:
    case Comando::ArquivoValidar:
        json.insert(QStringLiteral("id_arquivo"), QJsonValue::Null);
        // A refused file reports zero items and an empty inconsistency list, since no load result
        // exists.
        json.insert(QStringLiteral("itens"), 0);
        json.insert(QStringLiteral("status_lote"), QJsonValue::Null);
        json.insert(QStringLiteral("inconsistencias"), QJsonArray());
        break;
    default:
        break;
    }
    mSaida.escreveJson(json);
    return SaidaRecusado;
}

int ExecutorComandos::demo()
{
    // The demo runs with the same options and output, and its exit code is passed through
    // unchanged.
    DemoCli demo(mOpcoes, mSaida);
    return demo.executa();
}

// Shows each value that the parser took from an option, a settings file or a default, as collected
// in mOpcoes.configurados; it never calls database().
int ExecutorComandos::config()
{
    const QString programa = QStringLiteral("vorna-importa");
    const QString usuario = ConfiguracaoCli::arquivoUsuario(programa);
    const QStringList sistema = ConfiguracaoCli::arquivosSistema(programa);
    if (mOpcoes.json) {
        // Stable codes for scripts; the text mode uses descricaoOrigem instead.
        static const QMap<OrigemValor, QString> codigos = {
            {OrigemValor::Opcao, QStringLiteral("opcao")},
            {OrigemValor::ArquivoIndicado, QStringLiteral("arquivo")},
            {OrigemValor::ArquivoUsuario, QStringLiteral("usuario")},
            {OrigemValor::ArquivoSistema, QStringLiteral("sistema")},
            {OrigemValor::Padrao, QStringLiteral("padrao")}};
        QJsonArray valores;
        for (const ValorDeConfiguracao &c : mOpcoes.configurados)
            valores.append(QJsonObject{
                {QStringLiteral("opcao"), QStringLiteral("--") + c.opcao},
                {QStringLiteral("chave"), c.chave},
                {QStringLiteral("valor"), c.valor.valor},
                {QStringLiteral("origem"), codigos.value(c.valor.origem)},
                {QStringLiteral("arquivo"),
                 c.valor.arquivo.isEmpty() ? QJsonValue() : QJsonValue(c.valor.arquivo)}});
        mSaida.escreveJson(
            {{QStringLiteral("resultado"), QStringLiteral("ok")},
             {QStringLiteral("valores"), valores},
             {QStringLiteral("arquivoUsuario"), usuario},
             {QStringLiteral("arquivosSistema"), QJsonArray::fromStringList(sistema)}});
        return SaidaOk;
    }
    QList<QStringList> linhas;
    for (const ValorDeConfiguracao &c : mOpcoes.configurados) {
        // An empty value, such as --locale given by neither option nor file, is shown as the name
        // of the system's number locale.
        const QString valor = c.valor.valor.isEmpty()
            ? QStringLiteral("o do sistema (%1)").arg(importacao::localeNumerosPadrao().name())
            : c.valor.valor;
        linhas.append({QStringLiteral("--") + c.opcao, c.chave, valor, c.valor.descricaoOrigem()});
    }
    // Paths are listed whether or not they exist; a missing file is marked "(não existe)".
    const auto existe = [](const QString &caminho) {
        return QFileInfo::exists(caminho) ? caminho : caminho + QStringLiteral(" (não existe)");
    };
    QString texto = tabela({QStringLiteral("Opção"), QStringLiteral("Chave"),
                            QStringLiteral("Valor"), QStringLiteral("Origem")},
                           linhas)
        + QStringLiteral("\nArquivo do usuário: %1\n").arg(textoLegivel(existe(usuario)));
    for (const QString &caminho : sistema)
        texto += QStringLiteral("Arquivo do sistema: %1\n").arg(textoLegivel(existe(caminho)));
    mSaida.escreve(texto);
    return SaidaOk;
}

} // namespace vorna::cli
