/*
 * Loads one supplier text file into a batch, or only checks it. executa checks the preconditions
 * and, for a real load, opens a transaction and locks the batch row before le reads the file. le
 * runs a structure pass and then a content pass over every line with the layout's reader,
 * collecting inconsistencies in mInconsistencias. Only when both passes are clean does it write
 * the file row and one item per line. Product answers are cached per pass in ConsultasBanco and
 * asked again before storing. An ErroImportacao from a load outside a caller's transaction is
 * rolled back and handed to marcaDivergente with the status read under the lock.
 */
#include "ImportacaoArquivo.h"

#include "ArquivoTexto.h"
#include "ConsultasBanco.h"
#include "Database.h"
#include "ErroImportacao.h"
#include "GravacaoCabecalho.h"
#include "InsercaoEmBloco.h"
#include "Leiaute218.h"
#include "Leiaute251.h"
#include "LeiauteCSV.h"
#include "LeiauteERP.h"
#include "LotesImportacao.h"
#include "ObservadorImportacao.h"
#include "Query.h"
#include "SequenciaBanco.h"
#include "TextStatement.h"
#include "Transaction.h"

#include <QFileInfo>
#include <QSet>

#include <map>
#include <memory>
#include <optional>

namespace vorna::importacao {

namespace {

bool nuloOuZero(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return true;
    if (valor.toString().trimmed().isEmpty())
        return true;
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok && numero == 0;
}

// Joins the failure text, the database's message and the cancel notice with carriage returns,
// giving "<falha>\rErro: <mensagem>\rProcessamento Cancelado !".
QString processamentoCancelado(const QString &falha, const QString &mensagemBanco)
{
    return falha + QStringLiteral("\rErro: ") + mensagemBanco
        + QStringLiteral("\rProcessamento Cancelado !");
}

// What the look-ups in sets need, read from every line in one pass: the boxes to look up
// and the distinct product codes, in the order they first appear.
struct ListasArquivo
{
    QStringList caixas;
    QStringList codigos;
};

// A box is kept for every line where it is present and accepted by consultavel, repeats included.
// Product codes are deduplicated through codigosVistos while keeping first-seen order, so lines
// with codes A, B, A give codigos [A, B].
ListasArquivo listasArquivo(const ArquivoTexto &arquivo, const LeitorLeiaute &leitor)
{
    ListasArquivo listas;
    listas.caixas.reserve(arquivo.quantidade());
    QSet<QString> codigosVistos;
    for (qsizetype i = 0; i < arquivo.quantidade(); ++i) {
        const QString linha = arquivo.linha(i);
        const CaixaLinha caixa = leitor.caixa(linha);
        if (!caixa.ausente() && LeitorLeiaute::consultavel(caixa.consultada, "NUMERO_CAIXA"))
            listas.caixas.append(caixa.consultada);
        const QString codigo = leitor.codigoProduto(linha).codigo;
        if (!codigosVistos.contains(codigo)) {
            codigosVistos.insert(codigo);
            listas.codigos.append(codigo);
        }
    }
    return listas;
}

// The file's text goes to the engine as it is held, one parameter, never copied into the
// statement.
void insereArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                   const QString &nome, const QByteArray &textoUtf8, PadraoLayout padrao)
{
    // Positional parameters $1 to $4 follow the column order of the statement; the file text is
    // bound as UTF-8 bytes.
    QVariantList valores{idArquivo, cabecalho.idImportacaoProduto, nome, textoUtf8};
    QString sql = QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                 "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
                                 "NOME_ARQUIVO, ARQUIVO");
    // The ERP layout's file row leaves out the LAYOUT column. Every other standard adds it as a
    // fifth parameter holding codigoLayoutArquivo(padrao).
    if (padrao != PadraoLayout::QuelmoraERP) {
        sql += QStringLiteral(", LAYOUT) VALUES ($1, $2, $3, $4, $5)");
        valores.append(codigoLayoutArquivo(padrao));
    } else {
        sql += QStringLiteral(") VALUES ($1, $2, $3, $4)");
    }
    db::execWithText(db, sql, valores);
}

// Each reader gets the locale it uses to parse numbers.
std::unique_ptr<LeitorLeiaute> criaLeitor(PadraoLayout padrao, const QLocale &numeros)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return std::make_unique<LeiauteERP>(numeros);
    case PadraoLayout::CSV:
        return std::make_unique<LeiauteCSV>(numeros);
    case PadraoLayout::TXT218:
        return std::make_unique<Leiaute218>(numeros);
    case PadraoLayout::TXT251:
        return std::make_unique<Leiaute251>(numeros);
    }
    // Reached only for a value outside the four enumerators, such as an integer cast into
    // PadraoLayout; the message shows that integer.
    throw falha(QStringLiteral("Leiaute de arquivo desconhecido (%1).").arg(int(padrao)));
}

} // namespace

ImportacaoArquivo::ImportacaoArquivo(db::Database &db, GravacaoCabecalho &gravacao,
                                     ObservadorImportacao *observador, QLocale numeros)
    : mDb(db), mGravacao(gravacao), mObservador(observador), mNumeros(std::move(numeros))
{
}

QString ImportacaoArquivo::mensagemSituacaoInclusao()
{
    return QStringLiteral("ATENÇÃO! A inclusão de arquivos poderá ser feita somente para "
                          "registros \"Pendentes\" e \"Divergentes\". Por favor verifique.");
}

QString ImportacaoArquivo::mensagemInconsistencias()
{
    return QStringLiteral("Existem inconsistências no arquivo. Por favor verifique.\r"
                          "Processamento Cancelado !");
}

void ImportacaoArquivo::verificaPreCondicoes(const CabecalhoLote &cabecalho,
                                             const QString &caminho) const
{
    // Checked in the order company, supplier, file, so the first missing item decides the message.
    if (nuloOuZero(cabecalho.codigoEmpresa))
        throw recusa(QStringLiteral("ATENÇÃO! É necessário informar a empresa. "
                                    "Por favor verifique."));
    if (nuloOuZero(cabecalho.codigoFornecedor))
        throw recusa(QStringLiteral("ATENÇÃO! É necessário informar o fornecedor. "
                                    "Por favor verifique."));
    const QFileInfo arquivo(caminho);
    // An empty path, a path that does not exist and a path naming a directory all get the same
    // message.
    if (caminho.isEmpty() || !arquivo.exists() || arquivo.isDir())
        throw recusa(QStringLiteral("ATENÇÃO! Aquivo informado não existe. Por favor verifique."));
}

ResultadoImportacao ImportacaoArquivo::importaArquivo(CabecalhoLote &cabecalho,
                                                      const QString &caminho, PadraoLayout padrao)
{
    // grava = true: lock the batch, write the file and its items, commit.
    return executa(cabecalho, caminho, padrao, true);
}

ResultadoImportacao ImportacaoArquivo::validaArquivo(const CabecalhoLote &cabecalho,
                                                     const QString &caminho, PadraoLayout padrao)
{
    // executa takes a modifiable header, so the dry run works on a copy and leaves the caller's
    // header as it was.
    CabecalhoLote copia = cabecalho;
    return executa(copia, caminho, padrao, false);
}

ResultadoImportacao ImportacaoArquivo::executa(CabecalhoLote &cabecalho, const QString &caminho,
                                               PadraoLayout padrao, bool grava)
{
    // Thrown before the try below, so a failed precondition never reaches marcaDivergente.
    verificaPreCondicoes(cabecalho, caminho);
    mInconsistencias.reiniciaGerouInconsistencia();
    // The status a failure may turn into "D": the row's, once it is locked.
    QString statusInicial = cabecalho.status;
    // A dry run changes nothing, so it takes no lock and leaves no mark; a load inside the
    // caller's transaction leaves the mark to the caller.
    const bool marcaFalha = grava && !mDb.inTransaction();
    // Declared outside the lambda so the handler can reach it. On a dry run it stays empty and
    // nothing is committed.
    std::optional<db::Transaction> transacao;
    try {
        return operacaoDoNucleo([&] {
            const auto leitor = criaLeitor(padrao, mNumeros);
            if (grava) {
                transacao.emplace(mDb);
                // The locked row replaces the caller's header. The status check and statusInicial
                // therefore use what is stored now, not what the screen last showed.
                cabecalho = bloqueiaLote(mDb, cabecalho);
                statusInicial = cabecalho.status;
                if (!loteAberto(cabecalho.status))
                    throw recusa(mensagemSituacaoInclusao());
            }
            // le runs inside the transaction, so if anything fails after the first write, the file
            // row and its items are discarded together.
            const ResultadoImportacao resultado = le(cabecalho, caminho, *leitor, grava);
            // Only a real load opened a transaction. A dry run returns its result without the
            // final progress reset or the completion message.
            if (transacao) {
                transacao->commit();
                progresso(0);
                status(QStringLiteral("Importação do Arquivo Concluída!"));
            }
            return resultado;
        });
    } catch (const ErroImportacao &e) {
        // Rolled back first, so that the mark survives.
        transacao.reset();
        if (!marcaFalha)
            throw;
        // marcaDivergente gets the error and the status read under the lock; what it returns is
        // what propagates.
        throw marcaDivergente(mGravacao, cabecalho, statusInicial, e, QStringLiteral("\r"));
    }
}

ResultadoImportacao ImportacaoArquivo::le(CabecalhoLote &cabecalho, const QString &caminho,
                                          LeitorLeiaute &leitor, bool grava)
{
    // Only the bare file name is kept; it goes into NOME_ARQUIVO and into the readers' context.
    const QString nome = QFileInfo(caminho).fileName();
    const ArquivoTexto arquivo = ArquivoTexto::le(caminho);
    const int total = int(arquivo.quantidade());

    inicioProgresso(total);
    status(QStringLiteral("Verificando integridade da estrutura do arquivo..."));
    // A file with no lines stops here, before any look-up statement is prepared.
    if (total == 0)
        throw falha(QStringLiteral("ERRO! O arquivo está vazio. Por favor verifique."));

    ConsultasBanco consultas(mDb, cabecalho.codigoEmpresa, cabecalho.codigoFornecedor,
                             cabecalho.idImportacaoProduto);
    // produtoAtual starts null; the storing loop sets it from each line's product.
    ContextoLeitura contexto{nome, mInconsistencias, consultas, QVariant(), &cabecalho};
    leitor.inicia();

    progresso(0);
    for (int i = 0; i < total; ++i) {
        leitor.verificaEstrutura(arquivo.linha(i), i + 1, contexto);
        progresso(i + 1);
    }

    status(QStringLiteral("Verificando integridade do conteúdo do arquivo..."));
    progresso(0);
    // The boxes of the whole file, looked up together inside the file's transaction before
    // the content checks ask for them one by one.
    const ListasArquivo listas = listasArquivo(arquivo, leitor);
    consultas.antecipaCaixas(listas.caixas);
    for (int i = 0; i < total; ++i) {
        leitor.verificaConteudo(arquivo.linha(i), i + 1, contexto);
        progresso(i + 1);
    }

    // An inconsistency from either pass stops the load here, before any row is written.
    if (mInconsistencias.gerouInconsistencia()) {
        limpaProgresso();
        throw ErroImportacao(ErroImportacao::Tipo::Inconsistente, mensagemInconsistencias());
    }

    std::optional<qint64> idArquivo;
    std::optional<SequenciaBanco> sequenciaItem;
    // Every look-up of the storing pass is answered before the first item is written: the
    // items stream to the server with nothing else in between.
    InsercaoEmBloco insercao(mDb, QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"),
                             InsercaoEmBloco::Via::Fluxo);
    if (grava) {
        status(QStringLiteral("Importando Arquivo..."));
        progresso(0);
        // The file key is drawn from the sequence before the insert, so the same id can be stamped
        // on every item.
        idArquivo = SequenciaBanco(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"))
                        .proximo();
        // A failed file insert is rethrown as a failure that carries the database's message.
        try {
            insereArquivo(mDb, *idArquivo, cabecalho, nome, arquivo.textoGravado(),
                          leitor.padrao());
        } catch (const std::exception &e) {
            limpaProgresso();
            throw falha(processamentoCancelado(QStringLiteral("Falha ao gravar o arquivo."),
                                               db::userMessage(e)));
        }
        sequenciaItem.emplace(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"));
        // One statement for the keys of every line, handed out in line order.
        sequenciaItem->reserva(total);
    }

    // The product is looked up again: its registration may have changed since the checks. A
    // line whose product is gone refuses the whole file; it is never stored under another
    // line's product. Each distinct code is asked once, before the lines are stored.
    consultas.novaPassagem();
    // Warms the cache, so every consultas.produto call in the loop below is answered from
    // mProdutos and no look-up lands between item inserts.
    for (const QString &codigo : listas.codigos)
        consultas.produto(codigo);
    // Set on the first missing product. From then on no line is written, but the loop keeps going
    // so that every missing product in the file is reported.
    bool produtoAusente = false;
    ColunasItem item;
    for (int i = 0; i < total; ++i) {
        const int numeroLinha = i + 1;
        const QString linha = arquivo.linha(i);
        const CodigoProdutoLinha codigo = leitor.codigoProduto(linha);
        const std::optional<QVariant> produto = consultas.produto(codigo.codigo);
        if (produto) {
            // When the product is missing, produtoAtual keeps the previous line's value. The row
            // built below is then never written, because produtoAusente is set.
            contexto.produtoAtual = *produto;
        } else {
            contexto.adiciona(numeroLinha, codigo.posicao, codigo.codigo,
                              mensagemProdutoNaoConfigurado(codigo.codigo, numeroLinha));
            produtoAusente = true;
        }
        // One ColunasItem is reused for every line and emptied first, so no column of the previous
        // line survives.
        item.clear();
        // The key column is defined null first so it has the same place in every row; it gets its
        // sequence value only when the row is written. On a dry run idArquivo is empty, so the
        // file column stays null too.
        item.define("ID_IMPORTACAO_PRODUTO_ITEM", QVariant());
        item.define("ID_IMPORTACAO_PRODUTO_ARQUIVO", idArquivo ? QVariant(*idArquivo) : QVariant());
        item.define("SEQUENCIAL_PRODUTO", contexto.produtoAtual);
        leitor.colunasItem(linha, numeroLinha, cabecalho, item);
        if (grava && !produtoAusente) {
            // Keys come from the block reserved above, handed out in line order.
            item.alteraValor("ID_IMPORTACAO_PRODUTO_ITEM", sequenciaItem->proximo());
            gravaItens([&] { insercao.insere(item); });
        }
        progresso(numeroLinha);
    }
    if (produtoAusente) {
        limpaProgresso();
        throw ErroImportacao(ErroImportacao::Tipo::Inconsistente, mensagemInconsistencias());
    }
    // Flushes the rows the block insert still holds; a failure here gets the same items message.
    if (grava)
        gravaItens([&] { insercao.descarrega(); });
    // idArquivo is empty on a dry run; total counts every line of the file.
    return {idArquivo, total};
}

template <class Escrita>
void ImportacaoArquivo::gravaItens(Escrita &&escrita)
{
    // Any write exception clears the progress and becomes a failure that carries the database's
    // message.
    try {
        escrita();
    } catch (const std::exception &e) {
        limpaProgresso();
        throw falha(processamentoCancelado(QStringLiteral("Falha ao gravar os itens do arquivo."),
                                           db::userMessage(e)));
    }
}

void ImportacaoArquivo::limpaProgresso()
{
    status(QString());
    progresso(0);
}

// With no observer, the status and progress calls do nothing.
void ImportacaoArquivo::status(const QString &texto)
{
    if (mObservador)
        mObservador->status(texto);
}

void ImportacaoArquivo::inicioProgresso(int maximo)
{
    if (mObservador)
        mObservador->inicioProgresso(maximo);
}

void ImportacaoArquivo::progresso(int valor)
{
    if (mObservador)
        mObservador->progresso(valor);
}

} // namespace vorna::importacao
