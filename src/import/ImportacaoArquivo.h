#pragma once

#include "import/ImportacaoProduto.h"
#include "import/Inconsistencias.h"
#include "import/ResultadoImportacao.h"
#include "import/TextoLeiaute.h"

#include <QLocale>
#include <QString>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

class ArquivoTexto;
class GravacaoAntecipada;
class GravacaoCabecalho;
class LeitorLeiaute;
struct LeituraArquivo;
class ObservadorImportacao;

// Loads one supplier file into a batch: count, structure pass, content pass, then the
// file row and one item per line in one transaction, or nothing at all.
class ImportacaoArquivo
{
public:
    // `numeros`: the regional format the file's numbers and the typed document and series
    // are read in.
    ImportacaoArquivo(db::Database &db, GravacaoCabecalho &gravacao,
                      ObservadorImportacao *observador = nullptr,
                      QLocale numeros = localeNumerosPadrao());

    // Filled by the readers; emptied only by abre() (the caller does it before each file).
    ListaInconsistencias &inconsistencias() { return mInconsistencias; }

    // Reads the file with the reader of `padrao` and stores it. Throws ErroImportacao:
    // a refusal for the three preconditions and for a batch whose locked row is outside "P"
    // and "D" (nothing changes); an inconsistency when the checks recorded entries; a failure
    // otherwise. After an inconsistency or a failure nothing of the file is left and the
    // batch becomes "D" (status only, after the rollback, only while the row still reads the
    // status the load began from, and only when the load owned its transaction: a caller's
    // transaction is the caller's to end). `cabecalho` holds the row as the load read it.
    // A cancellation asked through the observer undoes the whole load and leaves the status
    // as it was.
    ResultadoImportacao importaArquivo(CabecalhoLote &cabecalho, const QString &caminho,
                                       PadraoLayout padrao);
    // The same checks and conversions; nothing stored, the batch untouched.
    ResultadoImportacao validaArquivo(const CabecalhoLote &cabecalho, const QString &caminho,
                                      PadraoLayout padrao);

    static QString mensagemInconsistencias();
    // Files are added only to a batch in "P" or "D".
    static QString mensagemSituacaoInclusao();

private:
    void verificaPreCondicoes(const CabecalhoLote &cabecalho, const QString &caminho) const;
    ResultadoImportacao executa(CabecalhoLote &cabecalho, const QString &caminho,
                                PadraoLayout padrao, bool grava);
    // The steps of one file's run, in their order.
    ResultadoImportacao le(CabecalhoLote &cabecalho, const QString &caminho, LeitorLeiaute &leitor,
                           bool grava, bool transacaoPropria);
    ArquivoTexto abreArquivo(const QString &caminho);
    void verificaEstrutura(LeituraArquivo &leitura);
    void preparaConteudo(LeituraArquivo &leitura);
    void verificaConteudo(LeituraArquivo &leitura, GravacaoAntecipada *antecipada);
    void recusaSeInconsistente();
    ResultadoImportacao passagemGravacao(LeituraArquivo &leitura, bool grava);
    qint64 gravaRegistroArquivo(LeituraArquivo &leitura);
    ResultadoImportacao confereProdutos(LeituraArquivo &leitura,
                                        const GravacaoAntecipada &gravacao);
    void perguntaProdutosDeNovo(LeituraArquivo &leitura);
    // The entry of a line whose product is no longer registered.
    void produtoAusente(LeituraArquivo &leitura, int indiceLinha);
    // Writes items; a failure says which part of the load failed.
    template <class Escrita>
    void gravaItens(Escrita &&escrita);
    // Empties the progress bar and the status line after a refused or failed load.
    void limpaProgresso();

    void status(const QString &texto);
    void inicioProgresso(int maximo);
    void progresso(int valor);

    db::Database &mDb;
    GravacaoCabecalho &mGravacao;
    ObservadorImportacao *mObservador;
    QLocale mNumeros;
    ListaInconsistencias mInconsistencias;
};

} // namespace vorna::importacao
