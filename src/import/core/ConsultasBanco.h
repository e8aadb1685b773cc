#pragma once

#include "LeitorLeiaute.h"
#include "Query.h"

#include <QHash>

namespace vorna::importacao {

// The readers' look-ups on the module's connection, one prepared statement each for the
// whole file. Product answers are kept for one pass (the same code and supplier give the
// same answer within it); the box look-up runs for every line.
class ConsultasBanco final : public ConsultasLeiaute
{
public:
    ConsultasBanco(db::Database &db, const QVariant &codigoEmpresa,
                   const QVariant &codigoFornecedor);

    std::optional<QString> caixaImportada(const QString &numeroCaixa) override;
    std::optional<QVariant> produto(const QString &codigo) override;
    bool fornecedorIntegracao(const QString &cnpj) override;
    bool especieIntegracao(const QString &cnpj, const QVariant &idEspecie) override;
    bool idadeIntegracao(const QString &cnpj, const QVariant &idIdade) override;

    // Forgets the product answers: the storing pass asks again.
    void novaPassagem() { mProdutos.clear(); }
    // Statements run so far, per look-up.
    int execucoesProduto() const { return mExecucoesProduto; }
    int execucoesCaixa() const { return mExecucoesCaixa; }

private:
    QVariant mEmpresa;
    QVariant mFornecedor;
    db::Query mCaixa;
    db::Query mProduto;
    db::Query mFornecedorIntegracao;
    db::Query mEspecie;
    db::Query mIdade;
    QHash<QString, std::optional<QVariant>> mProdutos;
    int mExecucoesProduto = 0;
    int mExecucoesCaixa = 0;
};

} // namespace vorna::importacao
