#include "ExecutorComandos.h"

#include "AcoesLote.h"
#include "BarraProgressoTerminal.h"
#include "DemoCli.h"
#include "ErpDatabase.h"
#include "Error.h"
#include "GravacaoCabecalho.h"
#include "ImportacaoArquivo.h"
#include "ImportacaoLote.h"
#include "LotesImportacao.h"
#include "Query.h"
#include "SessaoCli.h"
#include "TextoLeiaute.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSqlField>
#include <QSqlRecord>

namespace vorna::cli {

using namespace vorna::importacao;

namespace {

const QString StatusImportandoArquivo = QStringLiteral("Importando Arquivo...");

QJsonValue jsonOpcional(const QVariant &valor)
{
    return valor.isNull() || !valor.isValid() ? QJsonValue(QJsonValue::Null)
                                              : valorJson(QStringLiteral("N"), valor);
}

// Rows of a statement as JSON objects keyed by lower-case column names, plus the same
// rows as table text.
struct Linhas
{
    QStringList colunas;
    QJsonArray json;
    QList<QStringList> texto;
};

Linhas leLinhas(db::Query &q)
{
    Linhas linhas;
    q.open();
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i)
        linhas.colunas.append(registro.fieldName(i).toUpper());
    while (q.next()) {
        QJsonObject objeto;
        QStringList celulas;
        for (int i = 0; i < linhas.colunas.size(); ++i) {
            const QString &coluna = linhas.colunas.at(i);
            const QVariant valor = q.value(i);
            objeto.insert(coluna.toLower(), valorJson(coluna, valor));
            celulas.append(textoValor(coluna, valor));
        }
        linhas.json.append(objeto);
        linhas.texto.append(celulas);
    }
    q.close();
    return linhas;
}

QString situacaoJson(ResultadoImportacao::Situacao situacao)
{
    switch (situacao) {
    case ResultadoImportacao::Situacao::Gravado:
        return QStringLiteral("gravado");
    case ResultadoImportacao::Situacao::Inconsistente:
        return QStringLiteral("inconsistente");
    case ResultadoImportacao::Situacao::Valido:
        return QStringLiteral("valido");
    case ResultadoImportacao::Situacao::Erro:
    case ResultadoImportacao::Situacao::Recusado:
        break;
    }
    return QStringLiteral("erro");
}

} // namespace

ExecutorComandos::ExecutorComandos(const OpcoesCli &opcoes, const SaidaCli &saida)
    : mOpcoes(opcoes), mSaida(saida)
{
}

ExecutorComandos::~ExecutorComandos() = default;

db::Database &ExecutorComandos::database()
{
    if (!mSessao) {
        const erp::ErpLocation local = erp::ErpLocation::parse(mOpcoes.db);
        if (!erp::databaseExists(local))
            throw db::Error(QStringLiteral("A base de dados %1 não existe. Crie-a com "
                                       "\"vorna-importa --db %1 init-demo\".")
                            .arg(local.toString()));
        mSessao = std::make_unique<SessaoCli>(mOpcoes.db, mOpcoes.usuario);
    }
    return mSessao->database();
}

int ExecutorComandos::executa()
{
    if (!mOpcoes.locale.isEmpty())
        defineLocaleNumeros(QLocale(mOpcoes.locale));
    try {
        return despacha();
    } catch (const db::Error &e) {
        return recusa(e.message());
    }
}

int ExecutorComandos::despacha()
{
    switch (mOpcoes.comando) {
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
        return loteOperacao();
    case Comando::ArquivoAdicionar:
        return arquivoCarregar(true);
    case Comando::ArquivoValidar:
        return arquivoCarregar(false);
    case Comando::ArquivoRemover:
        return arquivoRemover();
    case Comando::Demo:
        return demo();
    }
    return SaidaUso;
}

int ExecutorComandos::initDemo()
{
    const erp::ErpLocation local = erp::ErpLocation::parse(mOpcoes.db);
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
    const CabecalhoLote lote = criaLote(database(), *mOpcoes.empresa, *mOpcoes.fornecedor,
                                        padraoDoCodigo(mOpcoes.layout));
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
    db::Database &db = database();
    carregaCabecalho(db, mOpcoes.idLote); // refuses unknown batches with a clear message

    db::Query qLote(db);
    qLote.add(QStringLiteral("SELECT * FROM VORNA_VEN.IMPORTACAO_PRODUTO"))
        .add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
        .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mOpcoes.idLote);
    const Linhas lote = leLinhas(qLote);

    db::Query qArquivos(db);
    qArquivos.add(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO,"))
        .add(QStringLiteral(" NOME_ARQUIVO, LAYOUT") + (mOpcoes.comConteudo ? QStringLiteral(", ARQUIVO")
                                                                          : QString()))
        .add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"))
        .add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
        .add(QStringLiteral("ORDER BY ID_IMPORTACAO_PRODUTO_ARQUIVO"))
        .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mOpcoes.idLote);
    const Linhas arquivos = leLinhas(qArquivos);

    db::Query qItens(db);
    qItens.add(QStringLiteral("SELECT IPI.*"))
        .add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"))
        .add(QStringLiteral("INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"))
        .add(QStringLiteral("ON IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO"))
        .add(QStringLiteral("WHERE IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
        .add(QStringLiteral("ORDER BY IPI.ID_IMPORTACAO_PRODUTO_ITEM"))
        .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mOpcoes.idLote);
    const Linhas itens = leLinhas(qItens);

    if (mOpcoes.json) {
        mSaida.escreveJson({{QStringLiteral("lote"), lote.json.first()},
                            {QStringLiteral("arquivos"), arquivos.json},
                            {QStringLiteral("itens"), itens.json}});
        return SaidaOk;
    }

    QString texto = QStringLiteral("Lote %1\n").arg(mOpcoes.idLote);
    const QStringList &valores = lote.texto.first();
    for (int i = 0; i < lote.colunas.size(); ++i)
        texto += QStringLiteral("  %1: %2\n")
                     .arg(lote.colunas.at(i).leftJustified(22), textoLegivel(valores.at(i)));
    texto += QStringLiteral("\nArquivos (%1):\n").arg(arquivos.texto.size());
    QList<QStringList> linhasArquivos = arquivos.texto;
    if (mOpcoes.comConteudo) {
        // The stored text is shown below the table, not inside it.
        const int indice = arquivos.colunas.indexOf(QStringLiteral("ARQUIVO"));
        QStringList colunas = arquivos.colunas;
        colunas.removeAt(indice);
        for (QStringList &l : linhasArquivos)
            l.removeAt(indice);
        texto += tabela(colunas, linhasArquivos);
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
    db::Database &db = database();
    CabecalhoLote cabecalho = carregaCabecalho(db, mOpcoes.idLote);
    cabecalho.numeroDocumento = mOpcoes.documento;
    cabecalho.serie = mOpcoes.serie;

    ResultadoOperacao resultado;
    QString sucesso;
    bool excluido = false;
    {
        std::unique_ptr<BarraProgressoTerminal> barra;
        if (BarraProgressoTerminal::terminalDisponivel())
            barra = std::make_unique<BarraProgressoTerminal>();
        PausaTeste pausa(barra.get(), QString());
        GravacaoCabecalhoDireta gravacao(db);
        ImportacaoLote importacao(db, gravacao, &pausa);
        switch (mOpcoes.comando) {
        case Comando::LoteImportar:
            if (barra)
                barra->status(QStringLiteral("Importando produtos..."));
            resultado = importacao.importaProdutos(cabecalho);
            sucesso = QStringLiteral("Importação dos produtos concluída.");
            break;
        case Comando::LoteDesfazer:
            resultado = importacao.desfazImportacao(cabecalho);
            sucesso = QStringLiteral("Importação desfeita.");
            break;
        case Comando::LoteCancelar:
            resultado = cancelaLote(db, cabecalho);
            sucesso = QStringLiteral("Lote cancelado.");
            break;
        case Comando::LoteExcluir:
            resultado = excluiLote(db, cabecalho);
            sucesso = QStringLiteral("Lote excluído.");
            excluido = resultado.ok;
            break;
        default:
            return SaidaUso;
        }
        if (barra)
            barra->finaliza();
    }
    const QString mensagem = resultado.ok && resultado.mensagem.isEmpty() ? sucesso
                                                                          : resultado.mensagem;

    // What the database holds now, not what the operation meant to leave.
    QJsonValue status = QJsonValue::Null;
    QJsonValue romaneio = QJsonValue::Null;
    if (!excluido) {
        const CabecalhoLote atual = carregaCabecalho(db, mOpcoes.idLote);
        status = atual.status;
        romaneio = jsonOpcional(atual.sequencialRomaneio);
    }

    if (mOpcoes.json) {
        mSaida.escreveJson({{QStringLiteral("resultado"),
                             resultado.ok ? QStringLiteral("ok") : QStringLiteral("erro")},
                            {QStringLiteral("mensagem"), mensagem},
                            {QStringLiteral("status_lote"), status},
                            {QStringLiteral("sequencial_romaneio"), romaneio}});
    } else {
        QString texto = textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n');
        if (!excluido) {
            texto += QStringLiteral("Lote %1: status %2")
                         .arg(mOpcoes.idLote)
                         .arg(textoLegivel(status.toString()));
            if (!romaneio.isNull())
                texto += QStringLiteral(", romaneio %1").arg(romaneio.toInteger());
            texto += QLatin1Char('\n');
        }
        (resultado.ok ? mSaida.escreve(texto) : mSaida.escreveErro(texto));
    }
    return resultado.ok ? SaidaOk : SaidaRecusado;
}

int ExecutorComandos::arquivoRemover()
{
    db::Database &db = database();
    CabecalhoLote cabecalho = carregaCabecalho(db, mOpcoes.idLote);
    const ResultadoOperacao resultado = removeArquivo(db, cabecalho, mOpcoes.idArquivo);
    const QString mensagem = resultado.ok
        ? QStringLiteral("Arquivo %1 removido do lote %2.").arg(mOpcoes.idArquivo).arg(mOpcoes.idLote)
        : resultado.mensagem;
    const CabecalhoLote atual = carregaCabecalho(db, mOpcoes.idLote);
    if (mOpcoes.json) {
        mSaida.escreveJson({{QStringLiteral("resultado"),
                             resultado.ok ? QStringLiteral("ok") : QStringLiteral("erro")},
                            {QStringLiteral("mensagem"), mensagem},
                            {QStringLiteral("status_lote"), atual.status},
                            {QStringLiteral("sequencial_romaneio"),
                             jsonOpcional(atual.sequencialRomaneio)}});
    } else {
        const QString texto = textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n');
        (resultado.ok ? mSaida.escreve(texto) : mSaida.escreveErro(texto));
    }
    return resultado.ok ? SaidaOk : SaidaRecusado;
}

int ExecutorComandos::arquivoCarregar(bool gravar)
{
    db::Database &db = database();
    CabecalhoLote cabecalho = carregaCabecalho(db, mOpcoes.idLote);
    cabecalho.numeroDocumento = mOpcoes.documento;
    cabecalho.serie = mOpcoes.serie;

    GravacaoCabecalhoDireta gravacao(db);
    std::unique_ptr<BarraProgressoTerminal> barra;
    if (BarraProgressoTerminal::terminalDisponivel())
        barra = std::make_unique<BarraProgressoTerminal>();
    PausaTeste pausa(barra.get(), StatusImportandoArquivo);
    ImportacaoArquivo importacao(db, gravacao, &pausa);
    importacao.inconsistencias().abre();

    ResultadoImportacao resultado;
    try {
        // The core decides on the batch's status under its lock.
        resultado = gravar ? importacao.importaArquivo(cabecalho, mOpcoes.caminho,
                                                       cabecalho.padrao())
                           : importacao.validaArquivo(cabecalho, mOpcoes.caminho,
                                                      cabecalho.padrao());
    } catch (const db::Error &e) {
        // The preconditions: nothing was read, the batch is untouched.
        resultado = ResultadoImportacao();
        resultado.mensagem = e.message();
    }
    if (barra)
        barra->finaliza();

    const CabecalhoLote atual = carregaCabecalho(db, mOpcoes.idLote);
    const auto &entradas = importacao.inconsistencias().entradas();
    const bool aceito = resultado.situacao == (gravar ? ResultadoImportacao::Situacao::Gravado
                                                      : ResultadoImportacao::Situacao::Valido);

    if (mOpcoes.json) {
        QJsonArray lista;
        for (const Inconsistencia &e : entradas)
            lista.append(QJsonObject{{QStringLiteral("arquivo"), e.ARQUIVO},
                                     {QStringLiteral("linha"), e.LINHA},
                                     {QStringLiteral("posicao"), e.POSICAO},
                                     {QStringLiteral("conteudo"), e.CONTEUDO},
                                     {QStringLiteral("erro"), e.ERRO}});
        mSaida.escreveJson(
            {{QStringLiteral("resultado"), situacaoJson(resultado.situacao)},
             {QStringLiteral("mensagem"), resultado.mensagem},
             {QStringLiteral("id_arquivo"),
              resultado.idArquivo ? QJsonValue(*resultado.idArquivo) : QJsonValue::Null},
             {QStringLiteral("itens"), resultado.itens},
             {QStringLiteral("status_lote"), atual.status},
             {QStringLiteral("inconsistencias"), lista}});
        return aceito ? SaidaOk : SaidaRecusado;
    }

    QString texto;
    const QString nome = textoLegivel(QFileInfo(mOpcoes.caminho).fileName());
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
    if (!resultado.mensagem.isEmpty())
        texto += textoLegivel(resultado.mensagem, Quebras::Mantidas) + QLatin1Char('\n');
    if (!entradas.isEmpty()) {
        QList<QStringList> linhas;
        for (const Inconsistencia &e : entradas)
            linhas.append({e.ARQUIVO, QString::number(e.LINHA), e.POSICAO, e.CONTEUDO, e.ERRO});
        texto += QStringLiteral("\nInconsistências (%1):\n").arg(entradas.size());
        texto += tabela({QStringLiteral("Arquivo"), QStringLiteral("Linha"),
                         QStringLiteral("Posição"), QStringLiteral("Conteúdo"),
                         QStringLiteral("Erro")},
                        linhas);
    }
    texto += QStringLiteral("Status do lote %1: %2\n")
                 .arg(mOpcoes.idLote)
                 .arg(textoLegivel(atual.status));
    (aceito ? mSaida.escreve(texto) : mSaida.escreveErro(texto));
    return aceito ? SaidaOk : SaidaRecusado;
}

int ExecutorComandos::recusa(const QString &mensagem)
{
    if (!mOpcoes.json) {
        mSaida.escreveErro(textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n'));
        return SaidaRecusado;
    }
    // The same keys as the command's outcome, so that scripts read one shape.
    QJsonObject json{{QStringLiteral("resultado"), QStringLiteral("erro")},
                     {QStringLiteral("mensagem"), mensagem}};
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
    DemoCli demo(mOpcoes, mSaida);
    return demo.executa();
}

} // namespace vorna::cli
