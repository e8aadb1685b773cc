#pragma once

#include "import/ImportacaoProduto.h"

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

// How a batch header is saved. The detail screen saves through its cached-update row;
// the command-line tool and the tests write the row directly. Either way the save joins
// a transaction that is already open and otherwise runs and commits its own.
class GravacaoCabecalho
{
public:
    virtual ~GravacaoCabecalho() = default;
    virtual void grava(CabecalhoLote &cabecalho) = 0;
    // The mark a failed operation leaves: STATUS only, set to `cabecalho.status`, and only
    // while the row still reads `statusEsperado`, so that it never overwrites what another
    // session did meanwhile. Returns whether the row changed; on false `cabecalho.status`
    // holds what the row reads now.
    virtual bool gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado) = 0;
};

class ErroImportacao;

// What a failed load or commit leaves once its own transaction is rolled back: the batch
// "D" through `gravacao.gravaStatus`, only while the row still reads `statusInicial` and only
// from "P" or "D" (a refusal or a cancellation leaves nothing). Returns the error to throw: `erro`
// itself, or with the mark's own failure appended after `separador` when it says something else.
ErroImportacao marcaDivergente(GravacaoCabecalho &gravacao, CabecalhoLote &cabecalho,
                               const QString &statusInicial, const ErroImportacao &erro,
                               const QString &separador);

// The statement behind every gravaStatus: joins the open transaction or runs its own.
bool gravaStatusLote(db::Database &db, CabecalhoLote &cabecalho, const QString &statusEsperado);

// Writes the ten header columns with one UPDATE keyed by the batch id.
class GravacaoCabecalhoDireta final : public GravacaoCabecalho
{
public:
    explicit GravacaoCabecalhoDireta(db::Database &db) : mDb(db) {}
    void grava(CabecalhoLote &cabecalho) override;
    bool gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado) override;

private:
    db::Database &mDb;
};

} // namespace vorna::importacao
