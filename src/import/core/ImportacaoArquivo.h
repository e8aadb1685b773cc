#pragma once

#include "ImportacaoProduto.h"
#include "Inconsistencias.h"
#include "ResultadoImportacao.h"

#include <QString>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

class GravacaoCabecalho;
class LeitorLeiaute;
class ObservadorImportacao;

// Loads one supplier file into a batch: count, structure pass, content pass, then the
// file row and one item per line in one transaction, or nothing at all.
class ImportacaoArquivo
{
public:
    ImportacaoArquivo(db::Database &db, GravacaoCabecalho &gravacao,
                      ObservadorImportacao *observador = nullptr);

    // Filled by the readers; emptied only by abre() (the caller does it before each file).
    ListaInconsistencias &inconsistencias() { return mInconsistencias; }

    // The three preconditions throw vorna::db::Error with their messages; everything after is
    // handled. The load holds the batch's lock and decides on the row's status: outside
    // "P" and "D" it is refused and nothing changes. On any other failure nothing of the
    // file is left and the batch becomes "D" (status only, after the rollback, and only
    // while the row still reads the status the load began from); the result carries the
    // message to show. On return `cabecalho` holds the row as the load read it.
    ResultadoImportacao importaArquivo(CabecalhoLote &cabecalho, const QString &caminho,
                                       PadraoLayout padrao);
    // The same checks and conversions; nothing stored, the batch untouched.
    ResultadoImportacao validaArquivo(const CabecalhoLote &cabecalho, const QString &caminho,
                                      PadraoLayout padrao);

    // One reader per layout standard.
    ResultadoImportacao importaLeiauteERP(CabecalhoLote &cabecalho, const QString &caminho);
    ResultadoImportacao importaLeiauteCSV(CabecalhoLote &cabecalho, const QString &caminho);
    ResultadoImportacao importaLeiaute218(CabecalhoLote &cabecalho, const QString &caminho);
    ResultadoImportacao importaLeiaute251(CabecalhoLote &cabecalho, const QString &caminho);

    static QString mensagemInconsistencias();
    // Files are added only to a batch in "P" or "D".
    static QString mensagemSituacaoInclusao();

private:
    void verificaPreCondicoes(const CabecalhoLote &cabecalho, const QString &caminho) const;
    ResultadoImportacao executa(CabecalhoLote &cabecalho, const QString &caminho,
                                LeitorLeiaute &leitor, bool grava);

    void status(const QString &texto);
    void inicioProgresso(int maximo);
    void progresso(int valor);

    db::Database &mDb;
    GravacaoCabecalho &mGravacao;
    ObservadorImportacao *mObservador;
    ListaInconsistencias mInconsistencias;
};

} // namespace vorna::importacao
