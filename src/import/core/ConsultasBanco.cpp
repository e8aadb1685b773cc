/*
 * Prepares, once per connection, the lookups an import runs for every line and reruns them with
 * new binds. They check whether a box was already imported or is in the current batch, find a
 * product's sequence by supplier code, and check the supplier, species and age integration
 * entries. Every query goes through primeiroValor, which reads only the first column of the first
 * row and closes the cursor even when reading throws. Product answers, found or not, are cached by
 * code. Whether the batch has files is asked once, and the box and product queries count how often
 * they reach the database.
 */
#include "ConsultasBanco.h"

namespace vorna::importacao {

namespace {

// The first column of the first row, if there is one; the cursor is released either way so
// that the transaction can commit on every engine.
std::optional<QVariant> primeiroValor(db::Query &q)
{
    try {
        std::optional<QVariant> valor;
        if (q.first())
            valor = q.value(0);
        q.close();
        return valor;
    } catch (...) {
        // The cursor is closed before the error propagates, so a failed read leaves no open cursor
        // behind.
        q.close();
        throw;
    }
}

bool possuiLinha(db::Query &q)
{
    // A row whose first column is NULL still counts as present.
    return primeiroValor(q).has_value();
}

std::optional<QString> nomeArquivo(db::Query &q)
{
    if (const auto valor = primeiroValor(q))
        return valor->toString();
    return std::nullopt;
}

} // namespace

ConsultasBanco::ConsultasBanco(db::Database &db, const QVariant &codigoEmpresa,
                               const QVariant &codigoFornecedor, qint64 idImportacaoProduto)
    : mEmpresa(codigoEmpresa),
      mFornecedor(codigoFornecedor),
      mLote(idImportacaoProduto),
      mCaixa(db),
      mCaixaLote(db),
      mArquivosLote(db),
      mProduto(db),
      mFornecedorIntegracao(db),
      mEspecie(db),
      mIdade(db)
{
    // A box counts as imported in any batch of this company whose status is not "C", while its
    // entry lot is neither shipped nor cancelled. The query is not limited to the current batch.
    mCaixa.add(QStringLiteral("SELECT IPA.NOME_ARQUIVO"));
    mCaixa.add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"));
    mCaixa.add(QStringLiteral(",VORNA_PCP.LOTE_ENTRADA L"));
    mCaixa.add(QStringLiteral(",VORNA_MAT.ALMOXARIFADO A"));
    mCaixa.add(QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"));
    mCaixa.add(QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO IP"));
    mCaixa.add(QStringLiteral("WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                              "IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"));
    mCaixa.add(QStringLiteral("AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO"));
    mCaixa.add(QStringLiteral("AND L.NUMERO_CAIXA = IPI.NUMERO_CAIXA"));
    mCaixa.add(QStringLiteral("AND ((L.EXPEDIDO = 0) and (L.CANCELADO = 0))"));
    mCaixa.add(QStringLiteral("AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO"));
    mCaixa.add(QStringLiteral("AND IP.STATUS <> 'C'"));
    mCaixa.add(QStringLiteral("AND IPI.NUMERO_CAIXA = :NUMERO_CAIXA"));
    mCaixa.add(QStringLiteral("AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // The first file of the batch (in load order) that holds the box.
    mCaixaLote.add(QStringLiteral("SELECT IPA.NOME_ARQUIVO"));
    mCaixaLote.add(QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"));
    mCaixaLote.add(QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"));
    mCaixaLote.add(QStringLiteral("WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                                  "IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"));
    mCaixaLote.add(QStringLiteral("AND IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));
    mCaixaLote.add(QStringLiteral("AND IPI.NUMERO_CAIXA = :NUMERO_CAIXA"));
    mCaixaLote.add(QStringLiteral("ORDER BY IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"));

    // A pure existence test: only whether some row comes back matters.
    mArquivosLote.add(QStringLiteral("SELECT 1 FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"));
    mArquivosLote.add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));

    mProduto.add(QStringLiteral("SELECT /*PRG# 0000*/ PR.SEQUENCIAL_PRODUTO"));
    mProduto.add(QStringLiteral("FROM VORNA_VEN.PRODUTO PR"));
    mProduto.add(QStringLiteral(",VORNA_MAT.MATERIAL M"));
    mProduto.add(QStringLiteral(",VORNA_MAT.MATERIAL_FORNECEDOR MF"));
    mProduto.add(QStringLiteral("WHERE PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL"));
    mProduto.add(QStringLiteral("AND M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"));
    mProduto.add(QStringLiteral("AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    mProduto.add(QStringLiteral("AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR"));

    mFornecedorIntegracao.add(QStringLiteral(" select f.codigo_fornecedor"));
    mFornecedorIntegracao.add(QStringLiteral(",f.razao_social"));
    mFornecedorIntegracao.add(QStringLiteral("from vorna_ven.fornecedor_integracao fi"));
    mFornecedorIntegracao.add(QStringLiteral(",vorna_mat.fornecedor f"));
    mFornecedorIntegracao.add(QStringLiteral("where fi.cnpj = f.cgc"));
    mFornecedorIntegracao.add(QStringLiteral("and f.cgc = :cnpj"));

    mEspecie.add(QStringLiteral("select f.codigo_fornecedor"));
    mEspecie.add(QStringLiteral(",f.razao_social"));
    mEspecie.add(QStringLiteral("from vorna_pec.especie_gado_integra ei"));
    mEspecie.add(QStringLiteral(",vorna_ven.fornecedor_integracao fi"));
    mEspecie.add(QStringLiteral(",vorna_mat.fornecedor f"));
    mEspecie.add(QStringLiteral("where ei.id_fornecedor_integracao = fi.id_fornecedor_integracao"));
    mEspecie.add(QStringLiteral("and fi.cnpj = f.cgc"));
    mEspecie.add(QStringLiteral("and f.cgc = :cnpj"));
    mEspecie.add(QStringLiteral("and ei.id_especie_gado_origem = :id_especie_gado_origem"));

    mIdade.add(QStringLiteral("select f.codigo_fornecedor"));
    mIdade.add(QStringLiteral(",f.razao_social"));
    mIdade.add(QStringLiteral("from vorna_pec.idade_integra ei"));
    mIdade.add(QStringLiteral(",vorna_ven.fornecedor_integracao fi"));
    mIdade.add(QStringLiteral(",vorna_mat.fornecedor f"));
    mIdade.add(QStringLiteral("where ei.id_fornecedor_integracao = fi.id_fornecedor_integracao"));
    mIdade.add(QStringLiteral("and fi.cnpj = f.cgc"));
    mIdade.add(QStringLiteral("and f.cgc = :cnpj"));
    mIdade.add(QStringLiteral("and ei.id_idade_origem = :id_idade_origem"));
}

std::optional<QString> ConsultasBanco::caixaImportada(const QString &numeroCaixa)
{
    // The counter rises before the query runs, so attempts that throw are counted too.
    ++mExecucoesCaixa;
    mCaixa.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    mCaixa.bind(QStringLiteral("CODIGO_EMPRESA"), mEmpresa);
    return nomeArquivo(mCaixa);
}

std::optional<QString> ConsultasBanco::caixaNoLote(const QString &numeroCaixa)
{
    // A batch id of 0 means there is no batch to look in, and no query runs.
    if (mLote == 0)
        return std::nullopt;
    // The answer about files is cached for the life of this object after the first call. A batch
    // without files then skips the box query on every later call.
    if (!mLoteTemArquivos) {
        mArquivosLote.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mLote);
        mLoteTemArquivos = possuiLinha(mArquivosLote);
    }
    if (!*mLoteTemArquivos)
        return std::nullopt;
    ++mExecucoesCaixaLote;
    mCaixaLote.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mLote);
    mCaixaLote.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    return nomeArquivo(mCaixaLote);
}

std::optional<QVariant> ConsultasBanco::produto(const QString &codigo)
{
    const auto guardado = mProdutos.constFind(codigo);
    // Cached misses are returned as well, so an unknown code reaches the database only once.
    if (guardado != mProdutos.cend())
        return *guardado;
    ++mExecucoesProduto;
    mProduto.bind(QStringLiteral("CODIGO_FORNECEDOR"), mFornecedor);
    mProduto.bind(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"), codigo);
    const std::optional<QVariant> sequencial = primeiroValor(mProduto);
    mProdutos.insert(codigo, sequencial);
    return sequencial;
}

bool ConsultasBanco::fornecedorIntegracao(const QString &cnpj)
{
    // The three integration checks are not cached: each call runs its query again.
    mFornecedorIntegracao.bind(QStringLiteral("cnpj"), cnpj);
    return possuiLinha(mFornecedorIntegracao);
}

bool ConsultasBanco::especieIntegracao(const QString &cnpj, const QVariant &idEspecie)
{
    mEspecie.bind(QStringLiteral("cnpj"), cnpj);
    mEspecie.bind(QStringLiteral("id_especie_gado_origem"), idEspecie);
    return possuiLinha(mEspecie);
}

bool ConsultasBanco::idadeIntegracao(const QString &cnpj, const QVariant &idIdade)
{
    mIdade.bind(QStringLiteral("cnpj"), cnpj);
    mIdade.bind(QStringLiteral("id_idade_origem"), idIdade);
    return possuiLinha(mIdade);
}

} // namespace vorna::importacao
