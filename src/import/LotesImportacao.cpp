/*
 * Keeps product-import batch headers in VORNA_VEN.IMPORTACAO_PRODUTO, together with the files and
 * items under them. It checks company and supplier before inserting a header, reads a header
 * either plainly or under a row lock, removes one file with its items, and dumps a batch's three
 * tables as plain rows. Every public entry point except removeArquivo runs its body through
 * operacaoDoNucleo; removeArquivo translates its errors itself. A change to a batch goes in a
 * fixed order: open a transaction, lock and reread the header with bloqueiaLote, decide on that
 * fresh status, then write and commit. A header whose ORIGEM is "R" is treated as if no batch had
 * that key.
 */
#include "import/LotesImportacao.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "import/ErroImportacao.h"
#include "session/U_VORNA.h"

#include <QSqlRecord>

namespace vorna::importacao {

namespace {

// A code counts as given only when it is not null and converts to a non-zero integer, so 0 and
// text that does not convert both read as missing.
bool preenchido(const QVariant &codigo)
{
    return !codigo.isNull() && codigo.toLongLong() != 0;
}

void exigeEmpresa(db::Database &db, const QVariant &codigoEmpresa)
{
    // The company must also pass VORNA.PERMISSAO_EMPRESA: the dialect spells the call, and the
    // lookup finds a name only when that function returns 1 for the row.
    const QString condicao = db.dialect().functionCall(QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                                       {QStringLiteral("CODIGO_EMPRESA")})
        + QStringLiteral(" = 1");
    // The || stops at a missing code, so no query runs then; a code that exists but fails the
    // permission yields a null name and the same refusal.
    if (!preenchido(codigoEmpresa)
        || session::BuscaCampo(db, QStringLiteral("VORNA_FIS.EMPRESA"),
                               QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                               condicao, codigoEmpresa)
               .isNull())
        throw recusa(QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique."));
}

void exigeFornecedor(db::Database &db, const QVariant &codigoFornecedor)
{
    // Unlike the company, the supplier lookup takes no extra condition: any row with this code is
    // enough.
    if (!preenchido(codigoFornecedor)
        || session::BuscaCampo(db, QStringLiteral("VORNA_MAT.FORNECEDOR"),
                               QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"),
                               QString(), codigoFornecedor)
               .isNull())
        throw recusa(QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique."));
}

} // namespace

void exigeEmpresaEFornecedor(db::Database &db, const QVariant &codigoEmpresa,
                             const QVariant &codigoFornecedor)
{
    // Company is checked before supplier, so when both are wrong only the company's refusal is
    // reported.
    operacaoDoNucleo([&] {
        exigeEmpresa(db, codigoEmpresa);
        exigeFornecedor(db, codigoFornecedor);
    });
}

CabecalhoLote criaLote(db::Database &db, const QVariant &codigoEmpresa,
                       const QVariant &codigoFornecedor, PadraoLayout padrao)
{
    return operacaoDoNucleo([&] {
        // Validation runs before the transaction opens, so for a refused company or supplier
        // ProximoSequencial is never called.
        exigeEmpresaEFornecedor(db, codigoEmpresa, codigoFornecedor);

        CabecalhoLote cabecalho;
        cabecalho.codigoEmpresa = codigoEmpresa.toLongLong();
        cabecalho.codigoFornecedor = codigoFornecedor.toLongLong();
        cabecalho.status = StatusPendente;
        cabecalho.layout = codigoLayoutCabecalho(padrao);

        // Key, creation date and database user are read inside the transaction, and commit is
        // reached only when exec returned without throwing.
        db::Transaction transacao(db);
        cabecalho.idImportacaoProduto =
            session::ProximoSequencial(db, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO"));
        cabecalho.dataCriacao = session::DataServidor(db);
        cabecalho.usuarioCriacao = session::UsuarioBanco(db);

        db::Query q(db);
        q.add(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO"))
            .add(QStringLiteral(
                "(ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, DATA_IMPORTACAO, USUARIO_CRIACAO,"))
            .add(QStringLiteral(" USUARIO_PROCESSAMENTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"))
            .add(QStringLiteral(" SEQUENCIAL_ROMANEIO, STATUS, LAYOUT)"))
            .add(QStringLiteral("VALUES"))
            .add(QStringLiteral(
                "(:ID_IMPORTACAO_PRODUTO, :DATA_CRIACAO, :DATA_IMPORTACAO, :USUARIO_CRIACAO,"))
            .add(QStringLiteral(" :USUARIO_PROCESSAMENTO, :CODIGO_EMPRESA, :CODIGO_FORNECEDOR,"))
            .add(QStringLiteral(" :SEQUENCIAL_ROMANEIO, :STATUS, :LAYOUT)"));
        // Import date, processing user and reception sequence are bound as typed nulls (date-time,
        // string, integer), since a new batch has not been processed yet.
        q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto)
            .bind(QStringLiteral("DATA_CRIACAO"), cabecalho.dataCriacao)
            .bind(QStringLiteral("DATA_IMPORTACAO"), QVariant(QMetaType::fromType<QDateTime>()))
            .bind(QStringLiteral("USUARIO_CRIACAO"), cabecalho.usuarioCriacao)
            .bind(QStringLiteral("USUARIO_PROCESSAMENTO"), QVariant(QMetaType::fromType<QString>()))
            .bind(QStringLiteral("CODIGO_EMPRESA"), cabecalho.codigoEmpresa)
            .bind(QStringLiteral("CODIGO_FORNECEDOR"), cabecalho.codigoFornecedor)
            .bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), QVariant(QMetaType::fromType<qlonglong>()))
            .bind(QStringLiteral("STATUS"), cabecalho.status)
            .bind(QStringLiteral("LAYOUT"), cabecalho.layout);
        q.exec();
        transacao.commit();
        // The returned header carries the values just written; dataImportacao,
        // usuarioProcessamento and sequencialRomaneio keep their defaults.
        return cabecalho;
    });
}

namespace {

CabecalhoLote leCabecalho(db::Database &db, qint64 idImportacaoProduto, bool bloqueia)
{
    db::Query q(db);
    // A null ORIGEM counts as 'P', so only rows explicitly marked 'R' are filtered out, and for
    // them the same not-found refusal is raised as for a missing key.
    q.add(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, DATA_IMPORTACAO,"))
        .add(QStringLiteral(" USUARIO_CRIACAO, USUARIO_PROCESSAMENTO, CODIGO_EMPRESA,"))
        .add(QStringLiteral(" CODIGO_FORNECEDOR, SEQUENCIAL_ROMANEIO, STATUS, LAYOUT"))
        .add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO"))
        .add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
        .add(QStringLiteral("AND COALESCE(ORIGEM, 'P') <> 'R'"));
    // The lock clause is appended only when asked for and only when the dialect returns a
    // non-empty one.
    if (bloqueia) {
        const QString trava = db.dialect().rowLockClause();
        if (!trava.isEmpty())
            q.add(trava);
    }
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
    // No row means the key is unknown or belongs to origin 'R'; the message names the key that was
    // asked for.
    if (!q.first())
        throw recusa(QStringLiteral("ATENÇÃO! Importação de produtos %1 não localizada. "
                                    "Por favor verifique.")
                         .arg(idImportacaoProduto));

    CabecalhoLote c;
    c.idImportacaoProduto = q.value(QStringLiteral("ID_IMPORTACAO_PRODUTO")).toLongLong();
    c.dataCriacao = q.value(QStringLiteral("DATA_CRIACAO"));
    c.dataImportacao = q.value(QStringLiteral("DATA_IMPORTACAO"));
    c.usuarioCriacao = q.value(QStringLiteral("USUARIO_CRIACAO"));
    c.usuarioProcessamento = q.value(QStringLiteral("USUARIO_PROCESSAMENTO"));
    c.codigoEmpresa = q.value(QStringLiteral("CODIGO_EMPRESA"));
    c.codigoFornecedor = q.value(QStringLiteral("CODIGO_FORNECEDOR"));
    c.sequencialRomaneio = q.value(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // The first character decides, as on the screens.
    c.status = q.value(QStringLiteral("STATUS")).toString().left(1);
    c.layout = q.value(QStringLiteral("LAYOUT")).toString();
    q.close();
    return c;
}

} // namespace

CabecalhoLote carregaCabecalho(db::Database &db, qint64 idImportacaoProduto)
{
    // A plain read without the lock, so it needs no open transaction.
    return operacaoDoNucleo([&] { return leCabecalho(db, idImportacaoProduto, false); });
}

CabecalhoLote bloqueiaLote(db::Database &db, const CabecalhoLote &cabecalho)
{
    return operacaoDoNucleo([&] {
        // Without an open transaction the lock would have nothing to hold it, so this is raised as
        // falha rather than as a refusal for the clerk.
        if (!db.inTransaction())
            throw falha(QStringLiteral("O lote só pode ser bloqueado dentro de uma transação."));
        CabecalhoLote atual = leCabecalho(db, cabecalho.idImportacaoProduto, true);
        // Document number and series are not among the columns read, so they are carried over from
        // the caller's copy; every other field comes from the locked row.
        atual.numeroDocumento = cabecalho.numeroDocumento;
        atual.serie = cabecalho.serie;
        return atual;
    });
}

void removeArquivo(db::Database &db, CabecalhoLote &cabecalho, qint64 idArquivo)
{
    try {
        // The transaction opens before bloqueiaLote, which throws without one. The header is
        // assigned at once, so the caller sees the reread row even when a later check refuses.
        db::Transaction transacao(db);
        cabecalho = bloqueiaLote(db, cabecalho);
        // The decision uses the status just read under the lock, not the caller's older copy.
        if (!loteAberto(cabecalho.status))
            throw recusa(QStringLiteral("ATENÇÃO! A remoção de arquivos poderá ser feita "
                                        "somente para registros \"Pendentes\" e "
                                        "\"Divergentes\". Por favor verifique."));
        // Confirms the file belongs to this batch, so the key of another batch's file is refused
        // instead of deleted.
        db::Query pertence(db);
        pertence.add(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO"))
            .add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"))
            .add(QStringLiteral(
                "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO"))
            .add(QStringLiteral("AND ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));
        pertence.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idArquivo)
            .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto);
        if (!pertence.first())
            throw recusa(QStringLiteral("ATENÇÃO! O arquivo %1 não pertence à importação de "
                                        "produtos %2. Por favor verifique.")
                             .arg(idArquivo)
                             .arg(cabecalho.idImportacaoProduto));
        pertence.close();

        // Items are deleted before their file row, both statements bound to the same file key and
        // sent as one block.
        db.execBlock({QStringLiteral(
                          "DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"
                          " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                      QStringLiteral(
                          "DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                          " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO")},
                     {{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idArquivo}});
        transacao.commit();
    } catch (const ErroImportacao &e) {
        // Refusals keep their own text; any other kind of ErroImportacao is rethrown as a failure
        // with the removal prefix in front of its message.
        if (e.tipo() == ErroImportacao::Tipo::Recusa)
            throw;
        throw falha(QStringLiteral("Falha ao remover o arquivo selecionado. ") + e.message());
    } catch (const std::exception &e) {
        throw falha(QStringLiteral("Falha ao remover o arquivo selecionado. ")
                    + db::userMessage(e));
    }
}

namespace {

// Reads every row into plain lists: column names are taken once from the record, then each row's
// values are taken by position in that same order.
LinhasLidas leLinhas(db::Query &q)
{
    LinhasLidas lidas;
    q.open();
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i)
        lidas.colunas.append(registro.fieldName(i).toUpper());
    while (q.next()) {
        QVariantList valores;
        valores.reserve(lidas.colunas.size());
        for (int i = 0; i < lidas.colunas.size(); ++i)
            valores.append(q.value(i));
        lidas.linhas.append(std::move(valores));
    }
    q.close();
    return lidas;
}

} // namespace

ConteudoLote leConteudoLote(db::Database &db, qint64 idImportacaoProduto, bool comTextoArquivos)
{
    return operacaoDoNucleo([&] {
        // This header read runs only for its refusal: an unknown key, or a row of origin 'R',
        // stops here before any of the three dumps.
        carregaCabecalho(db, idImportacaoProduto); // refuses unknown batches
        ConteudoLote conteudo;
        db::Query lote(db);
        // SELECT * dumps every column of the header row, not only the ten that leCabecalho reads.
        lote.add(QStringLiteral("SELECT * FROM VORNA_VEN.IMPORTACAO_PRODUTO"))
            .add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
            .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
        conteudo.lote = leLinhas(lote);

        db::Query arquivos(db);
        // The stored text column ARQUIVO is added only when comTextoArquivos is set; without it
        // each file row has four columns.
        arquivos.add(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO,"))
            .add(QStringLiteral(" NOME_ARQUIVO, LAYOUT")
                 + (comTextoArquivos ? QStringLiteral(", ARQUIVO") : QString()))
            .add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"))
            .add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
            .add(QStringLiteral("ORDER BY ID_IMPORTACAO_PRODUTO_ARQUIVO"))
            .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
        conteudo.arquivos = leLinhas(arquivos);

        db::Query itens(db);
        // Items are reached through their files, so only items of this batch's files come back, in
        // item-key order.
        itens.add(QStringLiteral("SELECT IPI.*"))
            .add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"))
            .add(QStringLiteral("INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"))
            .add(QStringLiteral(
                "ON IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO"))
            .add(QStringLiteral("WHERE IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
            .add(QStringLiteral("ORDER BY IPI.ID_IMPORTACAO_PRODUTO_ITEM"))
            .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto);
        conteudo.itens = leLinhas(itens);
        return conteudo;
    });
}

} // namespace vorna::importacao
