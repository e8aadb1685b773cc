/*
 * Test fixture run once per database backend. SetUp builds a TestErp for the backend and a second
 * db::Database that adopts the driver of the ERP's connection, and most helpers run SQL through
 * that adopted database. The helpers insert batch, file and item rows, read back headers,
 * consistency rows and counts, and list how the items of a batch are linked. GravacaoEspia wraps
 * the direct header save, recording each call's status and transaction state before it delegates,
 * and can throw through `antes` before anything is written. TearDown resets the adopted database
 * before the ERP whose driver it took.
 */
#pragma once

// A demo ERP database with an adopted "Data_Base", batches written with plain SQL, and a
// header save that can be told to fail.

#include "TestErp.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoProduto.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vorna::importacao::teste {

// Saves like the command-line tool, after recording what it was asked to save and
// whether a transaction was open then; `antes` may throw to stand for a failed save.
class GravacaoEspia : public GravacaoCabecalho
{
public:
    // mDb is only asked whether a transaction is open; the real writing goes to mDireta, built on
    // the same database.
    explicit GravacaoEspia(db::Database &db) : mDb(db), mDireta(db) {}

    void grava(CabecalhoLote &cabecalho) override
    {
        // Recorded before `antes` runs, so a call that `antes` makes throw still leaves its status
        // and transaction flag behind, and mDireta is never reached.
        status.append(cabecalho.status);
        emTransacao.append(mDb.inTransaction());
        if (antes)
            antes(cabecalho);
        mDireta.grava(cabecalho);
    }

    // Same recording as grava; the result of the conditional save is passed back unchanged from
    // mDireta.
    bool gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado) override
    {
        status.append(cabecalho.status);
        emTransacao.append(mDb.inTransaction());
        if (antes)
            antes(cabecalho);
        return mDireta.gravaStatus(cabecalho, statusEsperado);
    }

    // Empty by default, in which case both saves go straight to mDireta.
    std::function<void(const CabecalhoLote &)> antes;
    // status and emTransacao grow together, one entry per call of either save, so index i of each
    // describes the same call.
    QStringList status;
    QList<bool> emTransacao;

private:
    db::Database &mDb;
    GravacaoCabecalhoDireta mDireta;
};

class BancoDemo : public testing::TestWithParam<test::Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        erp = std::make_unique<test::TestErp>(GetParam());
        banco = std::make_unique<db::Database>();
        // Helpers use db(), not erp->db(); only `host` goes through the ERP's own connection.
        banco->adopt(erp->db().driver());
    }

    void TearDown() override
    {
        // The adopting database is released first, while the ERP that owns the driver still
        // exists.
        banco.reset();
        erp.reset();
    }

    db::Database &db() { return *banco; }

    // Each key is bound by name, so key "ID" fills the ":ID" placeholder.
    void exec(const QString &sql, const QVariantMap &valores = {})
    {
        db::Query q(db());
        q.add(sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }

    // DDL straight on the host connection: PostgreSQL cannot prepare it.
    void host(const QString &sql)
    {
        QSqlQuery q(erp->db());
        if (!q.exec(sql))
            throw db::Error(sql + QStringLiteral(": ") + q.lastError().text());
    }

    // The first row, keyed by upper-case column name; empty when there is none.
    QVariantMap linha(const QString &sql, const QVariantMap &valores = {})
    {
        db::Query q(db());
        q.add(sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bind(it.key(), it.value());
        QVariantMap resultado;
        // Only the first row is read. Names are upper-cased so tests can look up "STATUS" even
        // when the backend reports column names in lower case, as PostgreSQL does for unquoted
        // names.
        if (q.first()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                resultado.insert(r.fieldName(i).toUpper(), q.value(i));
        }
        return resultado;
    }

    QVariant valor(const QString &sql, const QVariantMap &valores = {})
    {
        db::Query q(db());
        q.add(sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bind(it.key(), it.value());
        // No row gives an empty QVariant.
        return q.first() ? q.value(0) : QVariant();
    }

    qint64 conta(const QString &sql, const QVariantMap &valores = {})
    {
        // An empty QVariant from valor becomes 0, so a query without rows counts as zero.
        return valor(sql, valores).toLongLong();
    }

    // The returned header mirrors the row just written: supplier 101 appears both in the struct
    // and as a literal in the SQL, and a fixed creation date is used so the two can be compared.
    // The default romaneio is bound as the empty QVariant it is.
    CabecalhoLote insereLote(qint64 id, int empresa, const QString &status, const QString &layout,
                             const QVariant &romaneio = QVariant())
    {
        CabecalhoLote c;
        c.idImportacaoProduto = id;
        c.codigoEmpresa = empresa;
        c.codigoFornecedor = 101;
        c.status = status;
        c.layout = layout;
        c.dataCriacao = QDateTime(QDate(2024, 3, 8), QTime(8, 0));
        c.usuarioCriacao = QStringLiteral("VORNA");
        c.sequencialRomaneio = romaneio;
        exec(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO,"
                            " DATA_CRIACAO, USUARIO_CRIACAO, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                            " STATUS, LAYOUT, SEQUENCIAL_ROMANEIO) VALUES (:ID, :DATA, :USUARIO,"
                            " :EMPRESA, 101, :STATUS, :LAYOUT, :ROMANEIO)"),
             {{QStringLiteral("ID"), id},
              {QStringLiteral("DATA"), c.dataCriacao},
              {QStringLiteral("USUARIO"), c.usuarioCriacao},
              {QStringLiteral("EMPRESA"), empresa},
              {QStringLiteral("STATUS"), status},
              {QStringLiteral("LAYOUT"), layout},
              {QStringLiteral("ROMANEIO"), romaneio}});
        return c;
    }

    void insereArquivo(qint64 id, qint64 lote)
    {
        // The file name comes from the id: id 7 gives "arquivo7.txt".
        exec(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                            " (ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO)"
                            " VALUES (:ID, :LOTE, :NOME)"),
             {{QStringLiteral("ID"), id},
              {QStringLiteral("LOTE"), lote},
              {QStringLiteral("NOME"), QStringLiteral("arquivo%1.txt").arg(id)}});
    }

    // A box with every column filled; `trocas` replaces or nulls some of them.
    static QVariantMap itemPadrao(qint64 id, qint64 arquivo)
    {
        return {
            {QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"), id},
            {QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), arquivo},
            {QStringLiteral("CODIGO_PRODUTO_ARQUIVO"), QStringLiteral("100100100002")},
            {QStringLiteral("SEQUENCIAL_PRODUTO"), 5002},
            {QStringLiteral("SEQUENCIA_PESAGEM"), 4},
            {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("CX%1").arg(id)},
            {QStringLiteral("DATA_PRODUCAO"), QDate(2024, 3, 1)},
            {QStringLiteral("DATA_VALIDADE"), QDate(2024, 6, 1)},
            {QStringLiteral("QUANTIDADE"), 3},
            {QStringLiteral("PESO_BRUTO"), 25.875},
            {QStringLiteral("PESO_LIQUIDO"), 24.125},
            {QStringLiteral("TARA_INTERNA"), 0.25},
            {QStringLiteral("TARA_EXTERNA"), 1.5},
            {QStringLiteral("TARA_TOTAL"), 1.75},
            {QStringLiteral("NUMERO_DOCUMENTO"), 555},
            {QStringLiteral("SERIE"), 3},
            {QStringLiteral("CODIGO_SIF"), QStringLiteral("4321")},
            {QStringLiteral("SIGLA_MERCADO"), QStringLiteral("ME")},
            {QStringLiteral("DATA_ABATE_ETIQUETA"), QVariant()},
            {QStringLiteral("BANDA"), 2},
            {QStringLiteral("SEQUENCIA_ABATE"), 17},
            {QStringLiteral("DATA_ABATE"), QDate(2024, 2, 27)},
            {QStringLiteral("ID_ESPECIE"), 1},
            {QStringLiteral("SEXO"), QStringLiteral("F")},
            {QStringLiteral("ID_IDADE"), 2},
            {QStringLiteral("DIA"), QStringLiteral("DIA77")},
            {QStringLiteral("ID_REGISTRO_ABATE"), 880},
            {QStringLiteral("CNPJ_FORNECEDOR"), QStringLiteral("11222333000181")},
            {QStringLiteral("ID_PALLET"), QVariant()},
            {QStringLiteral("TARA_PALLET"), 20.5},
            {QStringLiteral("TARA_RACK"), 3.25},
            {QStringLiteral("TARA_STRECH"), 0.375},
            {QStringLiteral("TARA_CANTONEIRA"), 0.625},
        };
    }

    void insereItem(qint64 id, qint64 arquivo, const QVariantMap &trocas = {})
    {
        // A key in `trocas` overrides the default; a QVariant() value nulls that column; a key
        // that itemPadrao lacks adds a column to the INSERT.
        QVariantMap colunas = itemPadrao(id, arquivo);
        for (auto it = trocas.cbegin(); it != trocas.cend(); ++it)
            colunas.insert(it.key(), it.value());
        // One key list feeds both the column list and the placeholders, so they line up: key
        // "SERIE" yields column SERIE and placeholder ":SERIE".
        const QStringList nomes = colunas.keys();
        QStringList marcas;
        for (const QString &n : nomes)
            marcas << QLatin1Char(':') + n;
        exec(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ITEM (") + nomes.join(u',')
                 + QStringLiteral(") VALUES (") + marcas.join(u',') + QLatin1Char(')'),
             colunas);
    }

    // The batch's items in key order: (item, consistency row, document, series).
    struct Vinculo
    {
        qint64 item;
        // Kept as a QVariant so an unlinked item (null) can be told apart from any id.
        QVariant consistencia;
        double documento;
        double serie;
    };
    // Items are reached through their files, so only items whose file belongs to `lote` are
    // listed, ordered by item id.
    QList<Vinculo> vinculos(qint64 lote)
    {
        db::Query q(db());
        q.add(QStringLiteral("SELECT I.ID_IMPORTACAO_PRODUTO_ITEM, I.ID_CONSISTENCIA_ITEM_RECEPCAO,"
                             " I.NUMERO_DOCUMENTO, I.SERIE FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"
                             " JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A ON"
                             " A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                             " WHERE A.ID_IMPORTACAO_PRODUTO = :LOTE"
                             " ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM"));
        q.bind(QStringLiteral("LOTE"), lote);
        q.open();
        QList<Vinculo> lista;
        while (q.next())
            lista.append({q.value(0).toLongLong(), q.value(1), q.value(2).toDouble(),
                          q.value(3).toDouble()});
        return lista;
    }

    // An empty map when no header has that id.
    QVariantMap cabecalhoGravado(qint64 lote)
    {
        return linha(QStringLiteral("SELECT * FROM VORNA_VEN.IMPORTACAO_PRODUTO"
                                    " WHERE ID_IMPORTACAO_PRODUTO = :LOTE"),
                     {{QStringLiteral("LOTE"), lote}});
    }

    QVariantMap consistencia(const QVariant &id)
    {
        return linha(QStringLiteral("SELECT * FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"
                                    " WHERE ID_CONSISTENCIA_ITEM_RECEPCAO = :ID"),
                     {{QStringLiteral("ID"), id}});
    }

    // Counts consistency rows pointing at one romaneio; zero when there are none.
    qint64 consistenciasDoRomaneio(const QVariant &romaneio)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"
                                    " WHERE SEQUENCIAL_ROMANEIO = :R"),
                     {{QStringLiteral("R"), romaneio}});
    }

    qint64 romaneios() { return conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.ROMANEIO")); }

    qint64 consistencias()
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"));
    }

    std::unique_ptr<test::TestErp> erp;
    std::unique_ptr<db::Database> banco;
};

// Instantiates `Suite` once per backend in test::backends(), with test names from
// backendParamName.
#define VORNA_BACKENDS_COMMIT(Suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, testing::ValuesIn(vorna::test::backends()), \
                             vorna::test::backendParamName)

} // namespace vorna::importacao::teste
