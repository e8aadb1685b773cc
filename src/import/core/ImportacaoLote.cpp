/*
 * Commits an imported batch into the reception tables and undoes that commit. importaProdutos
 * checks the items and the typed document first. Then, in one transaction, it locks the batch,
 * reads the movement type and creates a romaneio when the batch has none. It reads every item in
 * key order, writes one CONSISTENCIA_ITEM_RECEPCAO row per item with a reserved key, links each
 * item to its row, and saves the header as imported. desfazImportacao also works under the lock:
 * it refuses when the romaneio is already used by a product reception, otherwise it unlinks the
 * items, deletes the reception rows and returns the batch to pending. The helpers turn header and
 * item values into the numbers and text that statements and messages expect.
 */
#include "ImportacaoLote.h"

#include "Database.h"
#include "ErroImportacao.h"
#include "GravacaoCabecalho.h"
#include "InsercaoEmBloco.h"
#include "LotesImportacao.h"
#include "NumeroDigitado.h"
#include "ObservadorImportacao.h"
#include "Query.h"
#include "SequenciaBanco.h"
#include "Transaction.h"
#include "U_VORNA.h"

#include <QDateTime>

#include <cmath>
#include <optional>
#include <vector>

namespace vorna::importacao {

namespace {

// Texts shown to the user; importaProdutos and desfazImportacao throw them through recusa or
// falha.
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

// Null or blank text only. Unlike a zero check, "0" is not empty, so a romaneio of 0 is converted
// and kept rather than replaced by a new one.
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
    // 12.0 prints as "12", while 12.5 falls through to toString and prints "12.5". The 1e15 bound
    // keeps the cast to qint64 exact, and a null value prints as empty text.
    if (ok && std::isfinite(numero) && numero == std::trunc(numero) && std::fabs(numero) < 1e15)
        return QString::number(static_cast<qint64>(numero));
    return valor.toString();
}

// Whole numbers bound as integers, whatever type the header happened to hold them in.
QVariant comoNumero(const QVariant &valor)
{
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    // A null, non-numeric, infinite or NaN value binds as null. "42" becomes qlonglong 42, and 4.5
    // stays the double 4.5.
    if (valor.isNull() || !ok || !std::isfinite(numero))
        return QVariant();
    if (numero == std::trunc(numero) && std::fabs(numero) < 1e15)
        return QVariant(static_cast<qlonglong>(numero));
    return QVariant(numero);
}

QString textoDataHora(const QVariant &valor)
{
    const QDateTime dataHora = db::toDateTime(valor);
    // A value db::toDateTime cannot read is shown as its raw text. A value at midnight is shown as
    // dd/MM/yyyy only; any other time adds hh:mm:ss.
    if (!dataHora.isValid())
        return valor.toString();
    if (dataHora.time() == QTime(0, 0))
        return dataHora.toString(QStringLiteral("dd/MM/yyyy"));
    return dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

bool temItensSelect(db::Query &q, qint64 idImportacaoProduto)
{
    // Counts the items across every file of the batch. Getting no row and getting a zero count
    // both mean no items.
    q.add(QStringLiteral("SELECT COUNT(*) QUANTIDADE"))
        .add(QStringLiteral("  FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"))
        .add(QStringLiteral("  JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"))
        .add(QStringLiteral(
            "    ON A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO"))
        .add(QStringLiteral(" WHERE A.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));
    // Prepared on the caller's query object, so the count runs on whatever connection that query
    // uses.
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
    return q.first() && q.value(0).toLongLong() > 0;
}

// Item columns the commit reads, in the select's order.
enum ColunaItem {
    // Each value is a column index into leItens' SELECT, which lists the same 29 columns in this
    // order. ItemColunas is the count used to size each Item, so adding a column means updating
    // both places together.
    ItemId,
    ItemNumeroCaixa,
    ItemDataProducao,
    ItemSequencialProduto,
    ItemPesoLiquido,
    ItemQuantidade,
    ItemTaraTotal,
    ItemTaraInterna,
    ItemTaraExterna,
    ItemDataValidade,
    ItemNumeroDocumento,
    ItemSerie,
    ItemBanda,
    ItemSequenciaAbate,
    ItemDataAbateEtiqueta,
    ItemDataAbate,
    ItemIdEspecie,
    ItemSexo,
    ItemIdIdade,
    ItemDia,
    ItemIdRegistroAbate,
    ItemCnpjFornecedor,
    ItemSiglaMercado,
    ItemCodigoSif,
    ItemIdPallet,
    ItemTaraPallet,
    ItemTaraRack,
    ItemTaraStrech,
    ItemTaraCantoneira,
    ItemColunas
};

using Item = std::vector<QVariant>;

// Read whole before writing: the open list of the detail screen is in key order too.
std::vector<Item> leItens(db::Database &db, qint64 idImportacaoProduto)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT I.ID_IMPORTACAO_PRODUTO_ITEM, I.NUMERO_CAIXA, I.DATA_PRODUCAO,"))
        .add(QStringLiteral(
            "       I.SEQUENCIAL_PRODUTO, I.PESO_LIQUIDO, I.QUANTIDADE, I.TARA_TOTAL,"))
        .add(QStringLiteral(
            "       I.TARA_INTERNA, I.TARA_EXTERNA, I.DATA_VALIDADE, I.NUMERO_DOCUMENTO,"))
        .add(QStringLiteral("       I.SERIE, I.BANDA, I.SEQUENCIA_ABATE, I.DATA_ABATE_ETIQUETA,"))
        .add(QStringLiteral("       I.DATA_ABATE, I.ID_ESPECIE, I.SEXO, I.ID_IDADE, I.DIA,"))
        .add(QStringLiteral(
            "       I.ID_REGISTRO_ABATE, I.CNPJ_FORNECEDOR, I.SIGLA_MERCADO, I.CODIGO_SIF,"))
        .add(QStringLiteral("       I.ID_PALLET, I.TARA_PALLET, I.TARA_RACK, I.TARA_STRECH,"))
        .add(QStringLiteral("       I.TARA_CANTONEIRA"))
        .add(QStringLiteral("  FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"))
        .add(QStringLiteral("  JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"))
        .add(QStringLiteral(
            "    ON A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO"))
        .add(QStringLiteral(" WHERE A.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
        .add(QStringLiteral(" ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM"));
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
    // All rows are read and the query closed before the caller writes anything, so no write runs
    // while this result set is open.
    q.open();
    std::vector<Item> itens;
    while (q.next()) {
        // Each row becomes a vector of ItemColunas values, indexed by ColunaItem.
        Item item(ItemColunas);
        for (int i = 0; i < ItemColunas; ++i)
            item[i] = q.value(i);
        itens.push_back(std::move(item));
    }
    q.close();
    return itens;
}

bool noPallet(const Item &item)
{
    bool ok = false;
    // A null, zero or non-numeric pallet id means the box is off a pallet.
    const double idPallet = item[ItemIdPallet].toDouble(&ok);
    return ok && idPallet > 0;
}

// DATA_ABATE_ETIQUETA when the label carried a real date, else the slaughter date.
QVariant dataAbate(const Item &item)
{
    const QDate etiqueta = db::toDate(item[ItemDataAbateEtiqueta]);
    // A label date that is invalid or not later than this cutoff counts as absent, and the item's
    // slaughter date is used instead.
    if (etiqueta.isValid() && etiqueta > QDate(1899, 12, 30))
        return item[ItemDataAbateEtiqueta];
    return item[ItemDataAbate];
}

// What the reception rows of one commit share.
struct DadosRecepcao
{
    QVariant empresa;
    QVariant romaneio;
    QVariant tipoMovimento;
    QVariant especieMovimento;
};

// The reception row of one box, its columns in the statement's order. A box off a pallet
// (no `desmontarPallet`) leaves the pallet columns out altogether, so the table's defaults
// apply.
ColunasItem linhaRecepcao(const Item &item, qint64 idConsistencia, const DadosRecepcao &recepcao,
                          const QVariant &documento, const QVariant &serie,
                          std::optional<double> desmontarPallet)
{
    ColunasItem linha;
    // Origin and destination are both the batch's company. DATA_IMPRESSA repeats the production
    // date, and NUMERO_NOTA_SAIDA repeats the document.
    linha.define("ID_CONSISTENCIA_ITEM_RECEPCAO", idConsistencia);
    linha.define("CODIGO_EMPRESA_ORIGEM", recepcao.empresa);
    linha.define("CODIGO_EMPRESA_DESTINO", recepcao.empresa);
    linha.define("SEQUENCIAL_ROMANEIO", recepcao.romaneio);
    linha.define("NUMERO_CAIXA", item[ItemNumeroCaixa]);
    linha.define("DATA_PRODUCAO", item[ItemDataProducao]);
    linha.define("DATA_IMPRESSA", item[ItemDataProducao]);
    linha.define("SEQUENCIAL_PRODUTO", item[ItemSequencialProduto]);
    linha.define("PESO", item[ItemPesoLiquido]);
    linha.define("TIPO_MOVIMENTO", recepcao.tipoMovimento);
    linha.define("ESPECIE_MOVIMENTO", recepcao.especieMovimento);
    // The flag columns are fixed at 0 for an imported reception.
    linha.define("ESTORNO", 0);
    linha.define("SEGUNDA_VIA", 0);
    linha.define("REPROCESSAMENTO", 0);
    linha.define("REIMPRESSAO", 0);
    linha.define("QUANTIDADE", item[ItemQuantidade]);
    linha.define("TARA_TOTAL", item[ItemTaraTotal]);
    linha.define("TARA_EMBALAGEM", item[ItemTaraInterna]);
    linha.define("TARA_CAIXA", item[ItemTaraExterna]);
    linha.define("DATA_VALIDADE", item[ItemDataValidade]);
    linha.define("NUMERO_DOCUMENTO", documento);
    linha.define("NUMERO_NOTA_SAIDA", documento);
    linha.define("SERIE", serie);
    // The band is stored as text, with whole numbers printed without decimals, so 3.0 becomes "3";
    // a null band stays null.
    linha.define("banda",
                 item[ItemBanda].isNull() ? QVariant() : QVariant(textoNumero(item[ItemBanda])));
    linha.define("sequencia_abate", item[ItemSequenciaAbate]);
    linha.define("data_abate", dataAbate(item));
    linha.define("id_especie", item[ItemIdEspecie]);
    linha.define("sexo", item[ItemSexo]);
    linha.define("id_idade", item[ItemIdIdade]);
    linha.define("dia", item[ItemDia]);
    linha.define("id_registro_abate", item[ItemIdRegistroAbate]);
    linha.define("cnpj_fornecedor", item[ItemCnpjFornecedor]);
    linha.define("SIGLA_MERCADO", item[ItemSiglaMercado]);
    // Only a box on a pallet has desmontarPallet set. Its pallet columns take the item's pallet id
    // and tares, destination "PRD", type "N", and the parameter value read for the box.
    if (desmontarPallet) {
        linha.define("id_pallet", item[ItemIdPallet]);
        linha.define("sequencial_produto_pallet", item[ItemSequencialProduto]);
        linha.define("destino_pallet", QStringLiteral("PRD"));
        linha.define("desmontar_automatico_pallet", *desmontarPallet);
        linha.define("tipo_pallet", QStringLiteral("N"));
        linha.define("tara_pallet", item[ItemTaraPallet]);
        linha.define("tara_rack_pallet", item[ItemTaraRack]);
        linha.define("tara_strech_pallet", item[ItemTaraStrech]);
        linha.define("tara_cantoneira_pallet", item[ItemTaraCantoneira]);
    }
    linha.define("codigo_sif", item[ItemCodigoSif]);
    return linha;
}

} // namespace

ParametroDesmontarPallet::ParametroDesmontarPallet(db::Database &db) : mConsulta(db)
{
    // Built once per object; valor rebinds the company for each call.
    mConsulta.add(QStringLiteral(" select p.desmontar_pallet_ler_etq_exp    "))
        .add(QStringLiteral("   from vorna_pcp.parametros p            "))
        .add(QStringLiteral("  where p.codigo_empresa = :codigo_empresa"));
}

double ParametroDesmontarPallet::valor(double codigoEmpresa)
{
    mConsulta.bind(QStringLiteral("codigo_empresa"), codigoEmpresa);
    // A company with no parameters row reads 0.
    const double valor = mConsulta.first() ? mConsulta.value(0).toDouble() : 0;
    // Closed after each read so the next bind and first start from a fresh execution.
    mConsulta.close();
    return valor;
}

double parametroDesmontarPallet(db::Database &db, double codigoEmpresa)
{
    // A one-off read that builds the statement, uses it once and discards it.
    return ParametroDesmontarPallet(db).valor(codigoEmpresa);
}

ImportacaoLote::ImportacaoLote(db::Database &db, GravacaoCabecalho &gravacao,
                               ObservadorImportacao *observador, QLocale numeros)
    : mDb(db), mGravacao(gravacao), mObservador(observador), mNumeros(std::move(numeros))
{
}

bool ImportacaoLote::possuiItens(const CabecalhoLote &cabecalho)
{
    db::Query q(mDb);
    // Runs on a fresh query each time, so it gives the current count whether called before the
    // lock or under it.
    return temItensSelect(q, cabecalho.idImportacaoProduto);
}

void ImportacaoLote::importaProdutos(CabecalhoLote &cabecalho)
{
    // The screen asks this before it commits; the command-line tool relies on it here. It
    // is asked again under the lock.
    if (!operacaoDoNucleo([&] { return possuiItens(cabecalho); }))
        throw recusa(MsgSemItens);

    const PadraoLayout padrao = cabecalho.padrao();
    // ERP takes document and series from the file. Every other layout needs them typed on the
    // header, and blank ones are refused before any lock is taken.
    const bool documentoDigitado = padrao != PadraoLayout::QuelmoraERP;
    if (documentoDigitado) {
        if (cabecalho.numeroDocumento.trimmed().isEmpty())
            throw recusa(MsgDocumentoObrigatorio);
        if (cabecalho.serie.trimmed().isEmpty())
            throw recusa(MsgSerieObrigatoria);
    }
    // CSV and 218 carry no document of their own; 251 keeps the file's in the reception.
    const bool documentoDoArquivo = padrao == PadraoLayout::QuelmoraERP
        || padrao == PadraoLayout::TXT251;

    // The writing statements outlive the transaction: PostgreSQL cannot release a statement
    // while the transaction that failed it is still open. Each is prepared once per batch.
    db::Query insereRomaneio(mDb);
    InsercaoEmBloco insereConsistencias(mDb,
                                        QStringLiteral("VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"));
    ParametroDesmontarPallet desmontarPallet(mDb);
    SequenciaBanco sequenciaConsistencia(mDb,
                                         QStringLiteral("VORNA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO"));

    // The status a failure may turn into "D": the row's, once it is locked. Inside the
    // caller's transaction the mark is the caller's.
    QString statusInicial = cabecalho.status;
    // Computed before the transaction below opens, so it reflects only whether the caller already
    // holds one.
    const bool marcaFalha = !mDb.inTransaction();
    CabecalhoLote importado;
    try {
        operacaoDoNucleo([&] {
            db::Transaction transacao(mDb);

            // Decided on the locked row, not on the caller's copy: a second clerk committing
            // the same batch waits here and then finds it imported.
            cabecalho = bloqueiaLote(mDb, cabecalho);
            statusInicial = cabecalho.status;
            // Only "P" and "D" batches are committed. Any other status is refused, with nothing
            // written.
            if (!loteAberto(cabecalho.status))
                throw recusa(MsgSituacaoImportacao);
            // Another clerk may have removed the files meanwhile.
            if (!possuiItens(cabecalho))
                throw recusa(MsgSemItens);
            // importado is a snapshot of the locked row and is the copy that gets the new status.
            // cabecalho keeps the locked values until the commit succeeds.
            importado = cabecalho;

            QVariant tipoMovimento;
            QVariant especieMovimento;
            {
                db::Query q(mDb);
                q.add(QStringLiteral("SELECT TM.CODIGO_TIPO_MOVIMENTACAO, TM.ESPECIE_RELACIONADA"))
                    .add(QStringLiteral("  FROM VORNA_PCP.PARAMETROS P"))
                    .add(QStringLiteral("  JOIN VORNA_MAT.TIPO_MOVIMENTACAO TM"))
                    .add(QStringLiteral(
                        "    ON P.RECEPCAO_IMPORTACAO_PRODUTO = TM.CODIGO_TIPO_MOVIMENTACAO"))
                    .add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
                q.bind(QStringLiteral("CODIGO_EMPRESA"), cabecalho.codigoEmpresa);
                // A company with no parameters row, or no matching movement type, stops the commit
                // here, before any write.
                if (!q.first())
                    throw falha(MsgTipoMovimentacao);
                tipoMovimento = q.value(0);
                especieMovimento = q.value(1);
            }

            QVariant romaneio = cabecalho.sequencialRomaneio;
            // A batch without a romaneio gets a new one from SQ_ROMANEIO plus a ROMANEIO row. Its
            // DATA and DATA_SAIDA use the dialect's current-date expression, spliced into the SQL
            // text. An existing romaneio is only converted to a number, so a batch committed again
            // after an undo reuses the romaneio it kept.
            if (vazio(romaneio)) {
                romaneio = session::ProximoSequencial(mDb, QStringLiteral("VORNA_VEN.SQ_ROMANEIO"));
                const QString hoje = mDb.dialect().currentDate();
                db::Query &q = insereRomaneio;
                q.add(QStringLiteral("INSERT INTO VORNA_VEN.ROMANEIO"))
                    .add(QStringLiteral(
                        "  (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE,"))
                    .add(QStringLiteral(
                        "   KM_FINAL, KM_INICIAL, VALE, EXPEDIDO, SOBRA, EM_EXPEDICAO,"))
                    .add(
                        QStringLiteral("   IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO,"))
                    .add(QStringLiteral(
                        "   NAO_POSSUI_CHEQUE, LIBERADO, VALOR_FRETE, PAGAR_DESCARGA,"))
                    .add(QStringLiteral(
                        "   PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM)"))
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
            } else {
                romaneio = comoNumero(romaneio);
            }

            // Every item is loaded before the first reception row is written. Their key order
            // fixes the order in which reception keys are handed out.
            const std::vector<Item> itens = leItens(mDb, cabecalho.idImportacaoProduto);

            // Converted once; a bad number fails before the first item is written.
            QVariant documento;
            QVariant serie;
            // ERP leaves documento and serie null. 251 converts them too, yet its reception rows
            // take each item's own document and series below.
            if (documentoDigitado) {
                documento = numeroDigitado(cabecalho.numeroDocumento, QStringLiteral("Documento"),
                                           mNumeros);
                serie = numeroDigitado(cabecalho.serie, QStringLiteral("Série"), mNumeros);
            }

            // VinculosItens receives the layout choice and the converted document and series, then
            // one item id and reception key per item. It is flushed only after the reception rows.
            VinculosItens vinculos(mDb, documentoDigitado, documento, serie);
            const DadosRecepcao recepcao{cabecalho.codigoEmpresa, romaneio, tipoMovimento,
                                         especieMovimento};

            // The keys of every reception row in one statement, handed out in item order.
            sequenciaConsistencia.reserva(qint64(itens.size()));

            // The session's company cannot change inside this transaction: asked once, and only
            // when a box is on a pallet. The parameter is read for every such box.
            std::optional<double> empresaSessao;

            if (mObservador)
                mObservador->inicioProgresso(static_cast<int>(itens.size()));
            int feitos = 0;
            for (const Item &item : itens) {
                const bool pallet = noPallet(item);
                const qint64 idConsistencia = sequenciaConsistencia.proximo();
                // ERP and 251 send the document and series that came with each item; CSV and 218
                // send the typed ones.
                const QVariant documentoItem = documentoDoArquivo ? item[ItemNumeroDocumento]
                                                                  : documento;
                const QVariant serieItem = documentoDoArquivo ? item[ItemSerie] : serie;

                std::optional<double> desmontar;
                if (pallet) {
                    // session::EmpresaAtual is called at most once per commit, and not at all when
                    // no box is on a pallet. The parameter is looked up for the session's company,
                    // not for the batch's codigoEmpresa.
                    if (!empresaSessao)
                        empresaSessao = session::EmpresaAtual(mDb);
                    desmontar = desmontarPallet.valor(*empresaSessao);
                }
                const ColunasItem linha = linhaRecepcao(item, idConsistencia, recepcao,
                                                        documentoItem, serieItem, desmontar);
                insereConsistencias.insere(linha);
                // Each item is queued for its link right after its reception row, with the same
                // reserved key.
                vinculos.vincula(item[ItemId], idConsistencia);

                if (mObservador)
                    mObservador->progresso(++feitos);
            }

            // Reception rows are flushed first, then the links, so each reception key an item is
            // linked to has been written already.
            insereConsistencias.descarrega();
            vinculos.descarrega();

            // The new status travels with the reception rows: a batch never reads "D" while its
            // boxes sit in the reception, so it can never be committed twice.
            importado.status = StatusImportado;
            // Import date and user come from the server session, not from the client.
            importado.dataImportacao = session::DataServidor(mDb);
            importado.usuarioProcessamento = session::UsuarioBanco(mDb);
            importado.sequencialRomaneio = romaneio;
            // Saved inside this transaction, so status, date, user and romaneio commit or roll
            // back together with the reception rows.
            mGravacao.grava(importado);

            transacao.commit();
        });
    } catch (const ErroImportacao &e) {
        // The guard has rolled back by now. A refusal must not mark the batch "D": a batch
        // in "I" still has its boxes in the reception tables, and "C" is final.
        if (!marcaFalha)
            throw;
        throw marcaDivergente(mGravacao, cabecalho, statusInicial, e, QStringLiteral("\r\n"));
    }

    // The caller's header takes the committed values only on success. On a failure it keeps the
    // locked row read inside the lambda.
    cabecalho = importado;
}

void ImportacaoLote::desfazImportacao(CabecalhoLote &cabecalho)
{
    operacaoDoNucleo([&] {
        db::Transaction transacao(mDb);

        // The lock makes a concurrent commit or undo of the same batch wait until this transaction
        // ends.
        CabecalhoLote atual = bloqueiaLote(mDb, cabecalho);
        // Only an imported batch has anything to undo; elsewhere "P" would revive a
        // cancelled one.
        if (atual.status != StatusImportado) {
            // The caller's header gets the locked row even on refusal, so it shows the status that
            // caused it.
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
            // The romaneio is compared as a number. Any product reception already using it blocks
            // the undo, and the message quotes the romaneio, that reception's id and its date.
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
            // Both statements run with the named parameters: the items lose their reception key
            // first, then every reception row of the romaneio is deleted. Neither the ROMANEIO row
            // nor the header's sequencialRomaneio is removed.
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

            // Back to pending, with import date and user cleared. The romaneio stays on the header
            // for a later commit.
            desfeito.status = StatusPendente;
            desfeito.dataImportacao = QVariant();
            desfeito.usuarioProcessamento = QVariant();
            mGravacao.grava(desfeito);
            transacao.commit();
        } catch (const std::exception &e) {
            throw falha(MsgFalhaDesfazer + db::userMessage(e));
        }
        // The caller's header becomes the undone one only after the commit.
        cabecalho = desfeito;
    });
}

} // namespace vorna::importacao
