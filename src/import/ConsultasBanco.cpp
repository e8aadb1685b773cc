/*
 * Answers the import's database look-ups: whether a box is already imported for the company or
 * held in this batch, which product a supplier's material code maps to, and whether a CNPJ,
 * species or age has an integration row. Each single look-up is prepared once in the constructor
 * and rebound on every call. antecipaCaixas asks about many boxes in slices and keeps the answers
 * in hashes, which caixaImportada and caixaNoLote then read instead of the database. Every look-up
 * that reaches the database first calls vaiConsultar, which runs mAntesDeConsultar when one is
 * set. Counters record the box and product executions.
 */
#include "import/ConsultasBanco.h"

#include "db/Database.h"

#include <algorithm>
#include <functional>

namespace vorna::importacao {

namespace {

// The first column of the first row, if there is one; the cursor is released either way so
// that the transaction can commit on every engine.
std::optional<QVariant> primeiroValor(db::Query &q)
{
    // A null QVariant for a row whose first column is NULL still counts as a value, so the
    // optional is set whenever a row exists.
    try {
        std::optional<QVariant> valor;
        if (q.first())
            valor = q.value(0);
        q.close();
        return valor;
    } catch (...) {
        q.close();
        throw;
    }
}

bool possuiLinha(db::Query &q)
{
    return primeiroValor(q).has_value();
}

std::optional<QString> nomeArquivo(db::Query &q)
{
    // A row whose file name is NULL yields an empty name, not nullopt, so the box still counts as
    // found.
    if (const auto valor = primeiroValor(q))
        return valor->toString();
    return std::nullopt;
}

// The box look-ups for one box ("= :NUMERO_CAIXA") or a list ("IN (...)", with the box
// number as the first column).
QStringList sqlCaixaImportada(const QString &condicao, bool comNumero)
{
    // A box counts as imported when an item of a batch not in status 'C' names it, and an entry
    // lot for that box is neither shipped nor cancelled, in a warehouse of the company. With
    // comNumero the box number comes first, so respondePorFatia reads value(0) as the box and
    // value(1) as the file.
    return {QStringLiteral("SELECT ")
                + (comNumero ? QStringLiteral("IPI.NUMERO_CAIXA, ") : QString())
                + QStringLiteral("IPA.NOME_ARQUIVO"),
            QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"),
            QStringLiteral(",VORNA_PCP.LOTE_ENTRADA L"),
            QStringLiteral(",VORNA_MAT.ALMOXARIFADO A"),
            QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
            QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO IP"),
            QStringLiteral(
                "WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
            QStringLiteral("AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO"),
            QStringLiteral("AND L.NUMERO_CAIXA = IPI.NUMERO_CAIXA"),
            QStringLiteral("AND ((L.EXPEDIDO = 0) and (L.CANCELADO = 0))"),
            QStringLiteral("AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO"),
            QStringLiteral("AND IP.STATUS <> 'C'"),
            QStringLiteral("AND IPI.NUMERO_CAIXA ") + condicao,
            QStringLiteral("AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// The first file of the batch (in load order) that holds the box.
QStringList sqlCaixaNoLote(const QString &condicao, bool comNumero)
{
    // Ordering by file id is what makes the keep-first rule in respondePorFatia choose the
    // earliest file loaded into the batch.
    return {QStringLiteral("SELECT ")
                + (comNumero ? QStringLiteral("IPI.NUMERO_CAIXA, ") : QString())
                + QStringLiteral("IPA.NOME_ARQUIVO"),
            QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"),
            QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
            QStringLiteral(
                "WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
            QStringLiteral("AND IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"),
            QStringLiteral("AND IPI.NUMERO_CAIXA ") + condicao,
            QStringLiteral("ORDER BY IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO")};
}

// A JSON array of texts, written straight: thousands of boxes per statement.
QString listaJson(const QStringList &caixas, qsizetype inicio, qsizetype quantidade)
{
    QString lista;
    // Only an estimate of 16 characters per box plus the brackets; a longer list simply grows.
    lista.reserve(quantidade * 16 + 2);
    lista.append(QLatin1Char('['));
    for (qsizetype i = 0; i < quantidade; ++i) {
        if (i > 0)
            lista.append(QLatin1Char(','));
        lista.append(QLatin1Char('"'));
        for (const QChar c : caixas.at(inicio + i)) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                lista.append(QLatin1Char('\\')).append(c);
            else if (c.unicode() < 0x20)
                lista.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            else
                lista.append(c);
        }
        lista.append(QLatin1Char('"'));
    }
    lista.append(QLatin1Char(']'));
    return lista;
}

// Runs the statement `sql` builds for each slice of `caixas` and keeps, per box, the file name
// of the first row that names it.
int respondePorFatia(db::Database &db,
                     const std::function<QStringList(const QString &condicao, bool comNumero)> &sql,
                     const QStringList &caixas, qsizetype porConsulta,
                     const std::function<void(db::Query &)> &vincula,
                     QHash<QString, QString> &respostas)
{
    int execucoes = 0;
    // Prepared once for every slice: a round trip per slice, not three.
    db::Query q(db);
    // One parameter carries the whole slice, so the same prepared text serves every slice whatever
    // its length.
    q.add(sql(QStringLiteral("IN (") + db.dialect().jsonTexts(QStringLiteral(":CAIXAS"))
                  + QLatin1Char(')'),
              true));
    // With 2,500 boxes and porConsulta 1,000, the slices hold 1,000, 1,000 and 500 boxes, and 3 is
    // returned; an empty list runs nothing and returns 0.
    for (qsizetype inicio = 0; inicio < caixas.size(); inicio += porConsulta) {
        const qsizetype quantidade = std::min(porConsulta, caixas.size() - inicio);
        vincula(q);
        q.bind(QStringLiteral("CAIXAS"), listaJson(caixas, inicio, quantidade));
        ++execucoes;
        try {
            q.open();
            while (q.next()) {
                const QString caixa = q.value(0).toString();
                // A box named by several rows keeps the first file. A box no row names gets no
                // entry, and respostaGuardada reads that as none.
                if (!respostas.contains(caixa))
                    respostas.insert(caixa, q.value(1).toString());
            }
            q.close();
        } catch (...) {
            // The cursor is closed on failure too, as in primeiroValor, before the exception goes
            // on.
            q.close();
            throw;
        }
    }
    return execucoes;
}

// The answer kept for a box asked in advance: its file, or none.
std::optional<QString> respostaGuardada(const QHash<QString, QString> &respostas,
                                        const QString &caixa)
{
    // A missing key means the box was asked in advance and no row named it.
    const auto achada = respostas.constFind(caixa);
    if (achada == respostas.cend())
        return std::nullopt;
    return *achada;
}

} // namespace

ConsultasBanco::ConsultasBanco(db::Database &db, const QVariant &codigoEmpresa,
                               const QVariant &codigoFornecedor, qint64 idImportacaoProduto)
    : mDb(db),
      mEmpresa(codigoEmpresa),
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
    // The one-box forms of the slice statements, for boxes that were not asked in advance.
    mCaixa.add(sqlCaixaImportada(QStringLiteral("= :NUMERO_CAIXA"), false));
    mCaixaLote.add(sqlCaixaNoLote(QStringLiteral("= :NUMERO_CAIXA"), false));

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

    // Only whether a row exists is used; the selected code and name are never read.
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

void ConsultasBanco::antecipaCaixas(const QStringList &caixas)
{
    // The set is filled as the list is walked, so a box repeated in the list, or asked in an
    // earlier call, is queried only once.
    QStringList novas;
    novas.reserve(caixas.size());
    mCaixasAntecipadas.reserve(mCaixasAntecipadas.size() + caixas.size());
    for (const QString &caixa : caixas) {
        if (!mCaixasAntecipadas.contains(caixa)) {
            mCaixasAntecipadas.insert(caixa);
            novas.append(caixa);
        }
    }
    // Nothing new means no callback and no statement.
    if (novas.isEmpty())
        return;
    // Called once for all the slices, not once per slice.
    vaiConsultar();
    mExecucoesCaixa += respondePorFatia(
        mDb, sqlCaixaImportada, novas, mCaixasPorConsulta,
        [this](db::Query &q) { q.bind(QStringLiteral("CODIGO_EMPRESA"), mEmpresa); },
        mCaixasImportadas);
    // Skipped when there is no batch or it has no files. caixaNoLote checks the same condition
    // before reading mCaixasNoLote, so the missing entries are never read as "not in the batch" by
    // mistake.
    if (mLote != 0 && loteTemArquivos())
        mExecucoesCaixaLote += respondePorFatia(
            mDb, sqlCaixaNoLote, novas, mCaixasPorConsulta,
            [this](db::Query &q) { q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mLote); },
            mCaixasNoLote);
}

void ConsultasBanco::vaiConsultar()
{
    if (mAntesDeConsultar)
        mAntesDeConsultar();
}

bool ConsultasBanco::loteTemArquivos()
{
    // Asked once per object: the first answer is kept even if files are added to the batch later.
    if (!mLoteTemArquivos) {
        vaiConsultar();
        mArquivosLote.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mLote);
        mLoteTemArquivos = possuiLinha(mArquivosLote);
    }
    return *mLoteTemArquivos;
}

std::optional<QString> ConsultasBanco::caixaImportada(const QString &numeroCaixa)
{
    // An anticipated box is answered from the hash even when absent, with no statement run and no
    // count added.
    if (mCaixasAntecipadas.contains(numeroCaixa))
        return respostaGuardada(mCaixasImportadas, numeroCaixa);
    // Counted here, once per single-box statement; respondePorFatia reports its own executions for
    // the slices.
    ++mExecucoesCaixa;
    vaiConsultar();
    mCaixa.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    mCaixa.bind(QStringLiteral("CODIGO_EMPRESA"), mEmpresa);
    return nomeArquivo(mCaixa);
}

std::optional<QString> ConsultasBanco::caixaNoLote(const QString &numeroCaixa)
{
    // Without a batch id, or with a batch that has no files, no box can be in the batch, so no
    // statement is run.
    if (mLote == 0 || !loteTemArquivos())
        return std::nullopt;
    if (mCaixasAntecipadas.contains(numeroCaixa))
        return respostaGuardada(mCaixasNoLote, numeroCaixa);
    ++mExecucoesCaixaLote;
    vaiConsultar();
    mCaixaLote.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), mLote);
    mCaixaLote.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    return nomeArquivo(mCaixaLote);
}

std::optional<QVariant> ConsultasBanco::produto(const QString &codigo)
{
    // Misses are cached as well: the hash holds the optional itself, so a code with no product is
    // asked only once, and a later call returns nullopt from the hash.
    const auto guardado = mProdutos.constFind(codigo);
    if (guardado != mProdutos.cend())
        return *guardado;
    ++mExecucoesProduto;
    vaiConsultar();
    mProduto.bind(QStringLiteral("CODIGO_FORNECEDOR"), mFornecedor);
    mProduto.bind(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"), codigo);
    const std::optional<QVariant> sequencial = primeiroValor(mProduto);
    // The code is stored exactly as given, so codes that differ only in spacing or case are asked
    // and cached separately.
    mProdutos.insert(codigo, sequencial);
    return sequencial;
}

bool ConsultasBanco::fornecedorIntegracao(const QString &cnpj)
{
    // The three integration checks keep no cache: each call runs its statement again.
    vaiConsultar();
    mFornecedorIntegracao.bind(QStringLiteral("cnpj"), cnpj);
    return possuiLinha(mFornecedorIntegracao);
}

bool ConsultasBanco::especieIntegracao(const QString &cnpj, const QVariant &idEspecie)
{
    vaiConsultar();
    mEspecie.bind(QStringLiteral("cnpj"), cnpj);
    mEspecie.bind(QStringLiteral("id_especie_gado_origem"), idEspecie);
    return possuiLinha(mEspecie);
}

bool ConsultasBanco::idadeIntegracao(const QString &cnpj, const QVariant &idIdade)
{
    vaiConsultar();
    mIdade.bind(QStringLiteral("cnpj"), cnpj);
    mIdade.bind(QStringLiteral("id_idade_origem"), idIdade);
    return possuiLinha(mIdade);
}

} // namespace vorna::importacao
