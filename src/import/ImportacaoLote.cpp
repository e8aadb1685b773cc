#include "import/ImportacaoLote.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/InsercaoEmBloco.h"
#include "import/LotesImportacao.h"
#include "import/NumeroDigitado.h"
#include "import/ObservadorImportacao.h"
#include "import/SequenciaBanco.h"
#include "session/U_VORNA.h"

#include <QDateTime>

#include <cmath>
#include <optional>
#include <vector>

namespace vorna::importacao {

namespace {

const QString MsgSemItens = QStringLiteral("Não Existem itens a serem importados!");
const QString MsgDocumentoObrigatorio =
    QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório. \r\nPor favor verifique!");
const QString MsgSerieObrigatoria =
    QStringLiteral("ATENÇÃO! O campo \"Série\" é Obrigatório. \r\nPor favor verifique!");
const QString MsgSituacaoImportacao =
    QStringLiteral("ATENÇÃO! Para Gerar Consistencia Item Recepção a importação de produtos\r\n"
                   "deverá estar com a situação Pendente ou Divergente. Por favor verifique.");
const QString MsgTipoMovimentacao = QStringLiteral(
    "ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação para Recepção de Importação "
    "de Produtos\r\nParâmetros Produção, aba Estoque, sub aba Recepção. Por favor verifique.");
const QString MsgSituacaoDesfazer =
    QStringLiteral("ATENÇÃO! Somente importações com a situação Importado podem ser desfeitas. "
                   "Por favor verifique.");
const QString MsgFalhaDesfazer =
    QStringLiteral("Falha ao desfazer importação dos produtos. Erro: ");

bool vazio(const QVariant &valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

// A number as the screens print it: whole numbers without decimals.
QString textoNumero(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (ok && std::isfinite(numero) && numero == std::trunc(numero) && std::fabs(numero) < 1e15)
        return QString::number(static_cast<qint64>(numero));
    return valor.toString();
}

// Whole numbers bound as integers, whatever type the header happened to hold them in.
QVariant comoNumero(const QVariant &valor)
{
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (valor.isNull() || !ok || !std::isfinite(numero))
        return QVariant();
    if (numero == std::trunc(numero) && std::fabs(numero) < 1e15)
        return QVariant(static_cast<qlonglong>(numero));
    return QVariant(numero);
}

QString textoDataHora(const QVariant &valor)
{
    const QDateTime dataHora = db::toDateTime(valor);
    if (!dataHora.isValid())
        return valor.toString();
    if (dataHora.time() == QTime(0, 0))
        return dataHora.toString(QStringLiteral("dd/MM/yyyy"));
    return dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

bool temItensSelect(db::Query &q, qint64 idImportacaoProduto)
{
    q.add(QStringLiteral("SELECT COUNT(*) QUANTIDADE"))
        .add(QStringLiteral("  FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"))
        .add(QStringLiteral("  JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"))
        .add(QStringLiteral(
            "    ON A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO"))
        .add(QStringLiteral(" WHERE A.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
    return q.first() && q.value(0).toLongLong() > 0;
}

// The one test of a box on a pallet, for the keys read and the rows written alike.
const QString NoPallet = QStringLiteral("I.ID_PALLET > 0");

// An item as the commit sees it before writing: its key and whether its box is on a pallet.
struct ChaveItem
{
    qint64 id;
    bool pallet;
};

// In key order: the open list of the detail screen is in key order too.
std::vector<ChaveItem> leChavesItens(db::Database &db, qint64 idImportacaoProduto)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT I.ID_IMPORTACAO_PRODUTO_ITEM,")
          + QStringLiteral(" CASE WHEN %1 THEN 1 ELSE 0 END PALLET").arg(NoPallet))
        .add(QStringLiteral("  FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"))
        .add(QStringLiteral("  JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"))
        .add(QStringLiteral(
            "    ON A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO"))
        .add(QStringLiteral(" WHERE A.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
        .add(QStringLiteral(" ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM"));
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
    q.open();
    std::vector<ChaveItem> itens;
    while (q.next())
        itens.push_back({q.value(0).toLongLong(), q.value(1).toInt() == 1});
    q.close();
    return itens;
}

// A text column of the items as the reception gets it: an empty text, which items stored by
// earlier versions may hold, is NULL, as the production database keeps it.
QString semTextoVazio(const QString &coluna)
{
    return QStringLiteral("NULLIF(") + coluna + QStringLiteral(", '')");
}

// What the reception rows of one commit share.
struct DadosRecepcao
{
    QVariant empresa;
    QVariant romaneio;
    QVariant tipoMovimento;
    QVariant especieMovimento;
    // Typed on the header; null where each row keeps its item's.
    QVariant documento;
    QVariant serie;
};

// Writes the reception rows of the paired items, on a pallet or off it, in item order, from the
// items themselves. A box off a pallet leaves the pallet columns out altogether, so the table's
// defaults apply; `desmontarPallet` is given for the boxes on one.
void insereRecepcao(db::Database &db, const DadosRecepcao &recepcao, bool documentoDoArquivo,
                    std::optional<double> desmontarPallet)
{
    const bool pallet = desmontarPallet.has_value();
    // Bound values carry their type: PostgreSQL reads an untyped one in a select list as text.
    const QString numero = QStringLiteral("CAST(:%1 AS NUMERIC)");
    const QString documento = documentoDoArquivo ? QStringLiteral("I.NUMERO_DOCUMENTO")
                                                 : numero.arg(QStringLiteral("NUMERO_DOCUMENTO"));
    const QString notaSaida = documentoDoArquivo ? QStringLiteral("I.NUMERO_DOCUMENTO")
                                                 : numero.arg(QStringLiteral("NUMERO_NOTA_SAIDA"));
    const QString serie = documentoDoArquivo ? QStringLiteral("I.SERIE")
                                             : numero.arg(QStringLiteral("SERIE"));
    QList<std::pair<QString, QString>> colunas = {
        {QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO"),
         QStringLiteral("V.ID_CONSISTENCIA_ITEM_RECEPCAO")},
        {QStringLiteral("CODIGO_EMPRESA_ORIGEM"), numero.arg(QStringLiteral("EMPRESA_ORIGEM"))},
        {QStringLiteral("CODIGO_EMPRESA_DESTINO"), numero.arg(QStringLiteral("EMPRESA_DESTINO"))},
        {QStringLiteral("SEQUENCIAL_ROMANEIO"), numero.arg(QStringLiteral("ROMANEIO"))},
        {QStringLiteral("NUMERO_CAIXA"), semTextoVazio(QStringLiteral("I.NUMERO_CAIXA"))},
        {QStringLiteral("DATA_PRODUCAO"), QStringLiteral("I.DATA_PRODUCAO")},
        {QStringLiteral("DATA_IMPRESSA"), QStringLiteral("I.DATA_PRODUCAO")},
        {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("I.SEQUENCIAL_PRODUTO")},
        {QStringLiteral("PESO"), QStringLiteral("I.PESO_LIQUIDO")},
        {QStringLiteral("TIPO_MOVIMENTO"), numero.arg(QStringLiteral("TIPO_MOVIMENTO"))},
        {QStringLiteral("ESPECIE_MOVIMENTO"),
         QStringLiteral("CAST(:ESPECIE_MOVIMENTO AS VARCHAR(10))")},
        {QStringLiteral("ESTORNO"), QStringLiteral("0")},
        {QStringLiteral("SEGUNDA_VIA"), QStringLiteral("0")},
        {QStringLiteral("REPROCESSAMENTO"), QStringLiteral("0")},
        {QStringLiteral("REIMPRESSAO"), QStringLiteral("0")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("I.QUANTIDADE")},
        {QStringLiteral("TARA_TOTAL"), QStringLiteral("I.TARA_TOTAL")},
        {QStringLiteral("TARA_EMBALAGEM"), QStringLiteral("I.TARA_INTERNA")},
        {QStringLiteral("TARA_CAIXA"), QStringLiteral("I.TARA_EXTERNA")},
        {QStringLiteral("DATA_VALIDADE"), QStringLiteral("I.DATA_VALIDADE")},
        {QStringLiteral("NUMERO_DOCUMENTO"), documento},
        {QStringLiteral("NUMERO_NOTA_SAIDA"), notaSaida},
        {QStringLiteral("SERIE"), serie},
        // The band is a digit; the reception keeps it as text.
        {QStringLiteral("banda"), QStringLiteral("CAST(CAST(I.BANDA AS INTEGER) AS VARCHAR(2))")},
        {QStringLiteral("sequencia_abate"), QStringLiteral("I.SEQUENCIA_ABATE")},
        // The label's slaughter date when it carried a real one. No cast on the bound date:
        // SQLite would make a number of it.
        {QStringLiteral("data_abate"),
         QStringLiteral("CASE WHEN I.DATA_ABATE_ETIQUETA > :DATA_SEM_ETIQUETA"
                        " THEN I.DATA_ABATE_ETIQUETA ELSE I.DATA_ABATE END")},
        {QStringLiteral("id_especie"), QStringLiteral("I.ID_ESPECIE")},
        {QStringLiteral("sexo"), semTextoVazio(QStringLiteral("I.SEXO"))},
        {QStringLiteral("id_idade"), QStringLiteral("I.ID_IDADE")},
        {QStringLiteral("dia"), semTextoVazio(QStringLiteral("I.DIA"))},
        {QStringLiteral("id_registro_abate"), QStringLiteral("I.ID_REGISTRO_ABATE")},
        {QStringLiteral("cnpj_fornecedor"), semTextoVazio(QStringLiteral("I.CNPJ_FORNECEDOR"))},
        {QStringLiteral("SIGLA_MERCADO"), semTextoVazio(QStringLiteral("I.SIGLA_MERCADO"))},
    };
    if (pallet) {
        colunas += {
            {QStringLiteral("id_pallet"), QStringLiteral("I.ID_PALLET")},
            {QStringLiteral("sequencial_produto_pallet"), QStringLiteral("I.SEQUENCIAL_PRODUTO")},
            {QStringLiteral("destino_pallet"), QStringLiteral("'PRD'")},
            {QStringLiteral("desmontar_automatico_pallet"),
             numero.arg(QStringLiteral("DESMONTAR"))},
            {QStringLiteral("tipo_pallet"), QStringLiteral("'N'")},
            {QStringLiteral("tara_pallet"), QStringLiteral("I.TARA_PALLET")},
            {QStringLiteral("tara_rack_pallet"), QStringLiteral("I.TARA_RACK")},
            {QStringLiteral("tara_strech_pallet"), QStringLiteral("I.TARA_STRECH")},
            {QStringLiteral("tara_cantoneira_pallet"), QStringLiteral("I.TARA_CANTONEIRA")},
        };
    }
    colunas.append({QStringLiteral("codigo_sif"), semTextoVazio(QStringLiteral("I.CODIGO_SIF"))});

    QStringList nomes;
    QStringList valores;
    for (const auto &[nome, valor] : std::as_const(colunas)) {
        nomes.append(nome);
        valores.append(valor);
    }
    db::Query q(db);
    q.add(QStringLiteral("INSERT INTO VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"))
        .add(QStringLiteral("  (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')'))
        .add(QStringLiteral("SELECT ") + valores.join(QStringLiteral(", ")))
        .add(QStringLiteral("  FROM ") + QLatin1String(VinculosItens::Tabela)
             + QStringLiteral(" V"))
        .add(QStringLiteral("  JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"))
        .add(QStringLiteral("    ON I.ID_IMPORTACAO_PRODUTO_ITEM = V.ID_IMPORTACAO_PRODUTO_ITEM"))
        .add((pallet ? QStringLiteral(" WHERE %1")
                     : QStringLiteral(" WHERE NOT (%1) OR I.ID_PALLET IS NULL"))
                 .arg(NoPallet))
        .add(QStringLiteral(" ORDER BY V.ID_IMPORTACAO_PRODUTO_ITEM"));
    q.bind(QStringLiteral("EMPRESA_ORIGEM"), recepcao.empresa)
        .bind(QStringLiteral("EMPRESA_DESTINO"), recepcao.empresa)
        .bind(QStringLiteral("ROMANEIO"), recepcao.romaneio)
        .bind(QStringLiteral("TIPO_MOVIMENTO"), recepcao.tipoMovimento)
        .bind(QStringLiteral("ESPECIE_MOVIMENTO"), recepcao.especieMovimento)
        .bind(QStringLiteral("DATA_SEM_ETIQUETA"), QDate(1899, 12, 30));
    if (!documentoDoArquivo)
        q.bind(QStringLiteral("NUMERO_DOCUMENTO"), recepcao.documento)
            .bind(QStringLiteral("NUMERO_NOTA_SAIDA"), recepcao.documento)
            .bind(QStringLiteral("SERIE"), recepcao.serie);
    if (pallet)
        q.bind(QStringLiteral("DESMONTAR"), *desmontarPallet);
    q.exec();
}

// CSV and 218 carry no document of their own: the clerk types it on the header.
bool documentoDigitado(PadraoLayout padrao)
{
    return padrao != PadraoLayout::QuelmoraERP;
}

// 251 keeps the file's document in the reception, as the ERP layout does.
bool documentoDoArquivo(PadraoLayout padrao)
{
    return padrao == PadraoLayout::QuelmoraERP || padrao == PadraoLayout::TXT251;
}

// The typed document and series as numbers.
std::pair<QVariant, QVariant> documentoESerieDigitados(const CabecalhoLote &cabecalho,
                                                       const QLocale &numeros)
{
    return {numeroDigitado(cabecalho.numeroDocumento, QStringLiteral("Documento"), numeros),
            numeroDigitado(cabecalho.serie, QStringLiteral("Série"), numeros)};
}

void exigeDocumentoDigitado(const CabecalhoLote &cabecalho)
{
    if (!documentoDigitado(cabecalho.padrao()))
        return;
    if (cabecalho.numeroDocumento.trimmed().isEmpty())
        throw recusa(MsgDocumentoObrigatorio);
    if (cabecalho.serie.trimmed().isEmpty())
        throw recusa(MsgSerieObrigatoria);
}

// The company's movement type for the reception of imported products, and its species.
std::pair<QVariant, QVariant> movimentoRecepcao(db::Database &db, const QVariant &codigoEmpresa)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT TM.CODIGO_TIPO_MOVIMENTACAO, TM.ESPECIE_RELACIONADA"))
        .add(QStringLiteral("  FROM VORNA_PCP.PARAMETROS P"))
        .add(QStringLiteral("  JOIN VORNA_MAT.TIPO_MOVIMENTACAO TM"))
        .add(QStringLiteral("    ON P.RECEPCAO_IMPORTACAO_PRODUTO = TM.CODIGO_TIPO_MOVIMENTACAO"))
        .add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    if (!q.first())
        throw falha(MsgTipoMovimentacao);
    return {q.value(0), q.value(1)};
}

// The batch's romaneio: the one an earlier commit wrote, or a new one written through
// `insereRomaneio`.
QVariant romaneioDoLote(db::Database &db, const CabecalhoLote &cabecalho, db::Query &insereRomaneio)
{
    if (!vazio(cabecalho.sequencialRomaneio))
        return comoNumero(cabecalho.sequencialRomaneio);
    const QVariant romaneio =
        session::ProximoSequencial(db, QStringLiteral("VORNA_VEN.SQ_ROMANEIO"));
    const QString hoje = db.dialect().currentDate();
    db::Query &q = insereRomaneio;
    q.add(QStringLiteral("INSERT INTO VORNA_VEN.ROMANEIO"))
        .add(QStringLiteral("  (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE,"))
        .add(QStringLiteral("   KM_FINAL, KM_INICIAL, VALE, EXPEDIDO, SOBRA, EM_EXPEDICAO,"))
        .add(QStringLiteral("   IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO,"))
        .add(QStringLiteral("   NAO_POSSUI_CHEQUE, LIBERADO, VALOR_FRETE, PAGAR_DESCARGA,"))
        .add(QStringLiteral("   PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM)"))
        .add(QStringLiteral("VALUES"))
        .add(QStringLiteral("  (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, ") + hoje
             + QStringLiteral(", ") + hoje + QStringLiteral(", 'D',"))
        .add(QStringLiteral("   0, 0, 0, 1, 0, 0,"))
        .add(QStringLiteral("   0, 0, 0,"))
        .add(QStringLiteral("   0, 1, 0, 0,"))
        .add(QStringLiteral("   0, 0, 0)"));
    q.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), cabecalho.codigoEmpresa);
    q.exec();
    return romaneio;
}

// Which reception rows the paired items need.
struct CaixasDosItens
{
    bool algumPallet = false;
    bool algumForaDoPallet = false;
};

// Pairs each item, in item order, with the next reserved key of the reception rows.
CaixasDosItens vinculaItens(const std::vector<ChaveItem> &itens,
                            SequenciaBanco &sequenciaConsistencia, VinculosItens &vinculos,
                            ObservadorImportacao *observador)
{
    if (observador)
        observador->inicioProgresso(static_cast<int>(itens.size()));
    int feitos = 0;
    CaixasDosItens caixas;
    for (const ChaveItem &item : itens) {
        vinculos.vincula(item.id, sequenciaConsistencia.proximo());
        (item.pallet ? caixas.algumPallet : caixas.algumForaDoPallet) = true;
        if (observador)
            observador->progresso(++feitos);
        paraSeCancelado(observador);
    }
    vinculos.descarrega();
    return caixas;
}

// The reception rows of the boxes off a pallet, then of those on one.
void insereRecepcoes(db::Database &db, const DadosRecepcao &recepcao, bool documentoDoArquivo,
                     const CaixasDosItens &caixas)
{
    if (caixas.algumForaDoPallet)
        insereRecepcao(db, recepcao, documentoDoArquivo, std::nullopt);
    if (caixas.algumPallet) {
        // The session's company cannot change inside this transaction, nor the parameter
        // read within it.
        const double empresaSessao = session::EmpresaAtual(db);
        insereRecepcao(db, recepcao, documentoDoArquivo,
                       parametroDesmontarPallet(db, empresaSessao));
    }
}

} // namespace

double parametroDesmontarPallet(db::Database &db, double codigoEmpresa)
{
    db::Query q(db);
    q.add(QStringLiteral(" select p.desmontar_pallet_ler_etq_exp    "))
        .add(QStringLiteral("   from vorna_pcp.parametros p            "))
        .add(QStringLiteral("  where p.codigo_empresa = :codigo_empresa"));
    q.bind(QStringLiteral("codigo_empresa"), codigoEmpresa);
    const double valor = q.first() ? q.value(0).toDouble() : 0;
    q.close();
    return valor;
}

ImportacaoLote::ImportacaoLote(db::Database &db, GravacaoCabecalho &gravacao,
                               ObservadorImportacao *observador, QLocale numeros)
    : mDb(db), mGravacao(gravacao), mObservador(observador), mNumeros(std::move(numeros))
{
}

bool ImportacaoLote::possuiItens(const CabecalhoLote &cabecalho)
{
    db::Query q(mDb);
    return temItensSelect(q, cabecalho.idImportacaoProduto);
}

void ImportacaoLote::importaProdutos(CabecalhoLote &cabecalho)
{
    // The screen asks this before it commits; the command-line tool relies on it here. It
    // is asked again under the lock.
    if (!operacaoDoNucleo([&] { return possuiItens(cabecalho); }))
        throw recusa(MsgSemItens);
    exigeDocumentoDigitado(cabecalho);
    // The layout as the caller holds it.
    const PadraoLayout padrao = cabecalho.padrao();

    // The writing statements outlive the transaction: PostgreSQL cannot release a statement
    // while the transaction that failed it is still open. Each is prepared once per batch.
    db::Query insereRomaneio(mDb);
    SequenciaBanco sequenciaConsistencia(mDb,
                                         QStringLiteral("VORNA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO"));

    // The status a failure may turn into "D": the row's, once it is locked. Inside the
    // caller's transaction the mark is the caller's.
    QString statusInicial = cabecalho.status;
    const bool marcaFalha = !mDb.inTransaction();
    CabecalhoLote importado;
    try {
        operacaoDoNucleo([&] {
            db::Transaction transacao(mDb);

            // Decided on the locked row, not on the caller's copy: a second clerk committing
            // the same batch waits here and then finds it imported.
            cabecalho = bloqueiaLote(mDb, cabecalho);
            statusInicial = cabecalho.status;
            recusaSeNaoImportavel(cabecalho);
            importado = cabecalho;

            const auto [tipoMovimento, especieMovimento] =
                movimentoRecepcao(mDb, cabecalho.codigoEmpresa);
            const QVariant romaneio = romaneioDoLote(mDb, cabecalho, insereRomaneio);
            const std::vector<ChaveItem> itens = leChavesItens(mDb, cabecalho.idImportacaoProduto);
            // Converted once; a bad number fails before the first item is written.
            const auto [documento, serie] = documentoDigitado(padrao)
                ? documentoESerieDigitados(cabecalho, mNumeros)
                : std::pair<QVariant, QVariant>();
            const DadosRecepcao recepcao{cabecalho.codigoEmpresa, romaneio,  tipoMovimento,
                                         especieMovimento,        documento, serie};

            // The keys of every reception row in one statement, handed out in item order.
            sequenciaConsistencia.reserva(qint64(itens.size()));
            VinculosItens vinculos(mDb);
            const CaixasDosItens caixas =
                vinculaItens(itens, sequenciaConsistencia, vinculos, mObservador);
            insereRecepcoes(mDb, recepcao, documentoDoArquivo(padrao), caixas);
            vinculos.aplica(documentoDigitado(padrao), documento, serie);

            // The new status travels with the reception rows: a batch never reads "D" while its
            // boxes sit in the reception, so it can never be committed twice.
            marcaImportado(importado, romaneio);
            transacao.commit();
        });
    } catch (const ErroImportacao &e) {
        // The guard has rolled back by now. A refusal must not mark the batch "D": a batch
        // in "I" still has its boxes in the reception tables, and "C" is final.
        if (!marcaFalha)
            throw;
        throw marcaDivergente(mGravacao, cabecalho, statusInicial, e, QStringLiteral("\r\n"));
    }

    cabecalho = importado;
}

void ImportacaoLote::recusaSeNaoImportavel(const CabecalhoLote &cabecalho)
{
    if (!loteAberto(cabecalho.status))
        throw recusa(MsgSituacaoImportacao);
    // Another clerk may have removed the files meanwhile.
    if (!possuiItens(cabecalho))
        throw recusa(MsgSemItens);
}

void ImportacaoLote::marcaImportado(CabecalhoLote &importado, const QVariant &romaneio)
{
    importado.status = StatusImportado;
    importado.dataImportacao = session::DataServidor(mDb);
    importado.usuarioProcessamento = session::UsuarioBanco(mDb);
    importado.sequencialRomaneio = romaneio;
    mGravacao.grava(importado);
}

void ImportacaoLote::desfazImportacao(CabecalhoLote &cabecalho)
{
    operacaoDoNucleo([&] {
        db::Transaction transacao(mDb);

        CabecalhoLote atual = bloqueiaLote(mDb, cabecalho);
        // Only an imported batch has anything to undo; elsewhere "P" would revive a
        // cancelled one.
        if (atual.status != StatusImportado) {
            cabecalho = atual;
            throw recusa(MsgSituacaoDesfazer);
        }
        if (!possuiItens(atual))
            throw recusa(MsgSemItens);
        cabecalho = atual;
        CabecalhoLote desfeito = atual;

        {
            db::Query q(mDb);
            q.add(QStringLiteral("SELECT ID_RECEPCAO_PRODUTO, DATA_RECEPCAO"))
                .add(QStringLiteral("  FROM VORNA_VEN.RECEPCAO_PRODUTO"))
                .add(QStringLiteral(" WHERE NUMERO_ROMANEIO = :NUMERO_ROMANEIO"));
            q.bind(QStringLiteral("NUMERO_ROMANEIO"), comoNumero(cabecalho.sequencialRomaneio));
            if (q.first()) {
                const QChar aspas = QLatin1Char('"');
                throw recusa(
                    QStringLiteral("Não será possivel desfazer a importação, pois o romaneio ")
                    + aspas + textoNumero(cabecalho.sequencialRomaneio) + aspas
                    + QStringLiteral(" já está sendo utilizado na recepção de produtos ") + aspas
                    + textoNumero(q.value(0)) + aspas + QStringLiteral(" - Data ") + aspas
                    + textoDataHora(q.value(1)) + aspas
                    + QStringLiteral(".\r\n Processo Cancelado!"));
            }
        }

        try {
            mDb.execBlock({QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"
                                          " SET ID_CONSISTENCIA_ITEM_RECEPCAO = NULL"
                                          " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN"
                                          " (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO"
                                          " FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                                          " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO)"),
                           QStringLiteral("DELETE FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"
                                          " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO")},
                          {{QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto},
                           {QStringLiteral("SEQUENCIAL_ROMANEIO"),
                            comoNumero(cabecalho.sequencialRomaneio)}});

            desfeito.status = StatusPendente;
            desfeito.dataImportacao = QVariant();
            desfeito.usuarioProcessamento = QVariant();
            mGravacao.grava(desfeito);
            transacao.commit();
        } catch (const std::exception &e) {
            throw falha(MsgFalhaDesfazer + db::userMessage(e));
        }
        cabecalho = desfeito;
    });
}

} // namespace vorna::importacao
