#pragma once

#include "ImportacaoProduto.h"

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
};

// Writes the ten header columns with one UPDATE keyed by the batch id.
class GravacaoCabecalhoDireta final : public GravacaoCabecalho
{
public:
    explicit GravacaoCabecalhoDireta(db::Database &db) : mDb(db) {}
    void grava(CabecalhoLote &cabecalho) override;

private:
    db::Database &mDb;
};

} // namespace vorna::importacao
