#pragma once

#include "db/Query.h"
#include "import/LeitorLeiaute.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

namespace vorna::importacao {

// The readers' look-ups on the module's connection, one prepared statement each for the
// whole file. Product answers are kept for one pass (the same code and supplier give the
// same answer within it). The boxes of a file are looked up together, tens of thousands per
// statement as one list parameter, inside the file's transaction (antecipaCaixas); a box not
// asked that way is looked up alone. Without a batch (id 0) no box is found in the batch.
class ConsultasBanco final : public ConsultasLeiaute
{
public:
    ConsultasBanco(db::Database &db, const QVariant &codigoEmpresa,
                   const QVariant &codigoFornecedor, qint64 idImportacaoProduto = 0);

    std::optional<QString> caixaImportada(const QString &numeroCaixa) override;
    std::optional<QString> caixaNoLote(const QString &numeroCaixa) override;
    std::optional<QVariant> produto(const QString &codigo) override;
    bool fornecedorIntegracao(const QString &cnpj) override;
    bool especieIntegracao(const QString &cnpj, const QVariant &idEspecie) override;
    bool idadeIntegracao(const QString &cnpj, const QVariant &idIdade) override;

    // Asks now whether the batch has files, and keeps the answer for the box look-ups.
    void perguntaArquivosDoLote()
    {
        if (mLote != 0)
            loteTemArquivos();
    }
    // Answers the two box look-ups for these boxes (as looked up) in a few statements.
    void antecipaCaixas(const QStringList &caixas);
    // Boxes per statement of antecipaCaixas(). Each statement is a round trip to the server:
    // a file of 100,000 boxes takes two.
    static constexpr qsizetype CaixasPorConsulta = 50000;
    void defineCaixasPorConsulta(qsizetype caixas) { mCaixasPorConsulta = caixas; }
    // Runs before each statement of a look-up: a COPY streaming on the connection must end
    // first.
    void antesDeConsultar(std::function<void()> acao) { mAntesDeConsultar = std::move(acao); }
    // Forgets the product answers: the storing pass asks again.
    void novaPassagem() { mProdutos.clear(); }
    // Statements run so far, per look-up.
    int execucoesProduto() const { return mExecucoesProduto; }
    int execucoesCaixa() const { return mExecucoesCaixa; }
    int execucoesCaixaLote() const { return mExecucoesCaixaLote; }

private:
    void vaiConsultar();

    db::Database &mDb;
    std::function<void()> mAntesDeConsultar;
    QVariant mEmpresa;
    QVariant mFornecedor;
    qint64 mLote;
    // Whether the batch held any file when first asked: the first file of a batch (the
    // usual case) then costs no box look-up per line.
    std::optional<bool> mLoteTemArquivos;
    bool loteTemArquivos();
    // Boxes answered in advance, and the answers found for them.
    qsizetype mCaixasPorConsulta = CaixasPorConsulta;
    QSet<QString> mCaixasAntecipadas;
    QHash<QString, QString> mCaixasImportadas;
    QHash<QString, QString> mCaixasNoLote;
    db::Query mCaixa;
    db::Query mCaixaLote;
    db::Query mArquivosLote;
    db::Query mProduto;
    db::Query mFornecedorIntegracao;
    db::Query mEspecie;
    db::Query mIdade;
    QHash<QString, std::optional<QVariant>> mProdutos;
    int mExecucoesProduto = 0;
    int mExecucoesCaixa = 0;
    int mExecucoesCaixaLote = 0;
};

} // namespace vorna::importacao
