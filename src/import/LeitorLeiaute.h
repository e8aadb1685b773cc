#pragma once

#include "import/ImportacaoProduto.h"
#include "import/TextoLeiaute.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vorna::importacao {

class ListaInconsistencias;

// The database questions a reader's content checks ask. The pipeline answers them with
// the shared statements; tests answer them from tables.
class ConsultasLeiaute
{
public:
    virtual ~ConsultasLeiaute() = default;
    // Name of the file that brought the box, when it was already imported.
    virtual std::optional<QString> caixaImportada(const QString &numeroCaixa) = 0;
    // Name of another file of the batch being loaded that holds the box.
    virtual std::optional<QString> caixaNoLote(const QString &numeroCaixa) = 0;
    // SEQUENCIAL_PRODUTO of the supplier's material code, when registered.
    virtual std::optional<QVariant> produto(const QString &codigo) = 0;
    // Supplier-integration registers of the ERP layout's slaughter data.
    virtual bool fornecedorIntegracao(const QString &cnpj) = 0;
    virtual bool especieIntegracao(const QString &cnpj, const QVariant &idEspecie) = 0;
    virtual bool idadeIntegracao(const QString &cnpj, const QVariant &idIdade) = 0;
};

// What a check needs besides the line: where entries go and whom to ask. One per file run.
struct ContextoLeitura
{
    QString arquivo; // file name without its folder
    ListaInconsistencias &inconsistencias;
    ConsultasLeiaute &consultas;
    // The product found for the last line whose look-up succeeded.
    QVariant produtoAtual;
    // The batch the file goes to: the 218 layout takes document and series from it. Without
    // one, an empty header.
    const CabecalhoLote *cabecalho = nullptr;
    // Box number (as stored) -> line where the file first holds it.
    QHash<QString, int> caixasDoArquivo = {};
    // Positions that got an entry in the content checks of the line being checked.
    int linhaVerificada = 0;
    QStringList posicoesDaLinha = {};

    void adiciona(int linha, const QString &posicao, const QString &conteudo, const QString &erro);
    // The content checks of `linha` start.
    void iniciaLinha(int linha);
    bool posicaoComEntrada(const QString &posicao) const
    {
        return posicoesDaLinha.contains(posicao);
    }
};

// Where an item value comes from: one field, two for a value computed from two (a sum or a
// difference of weights), none for a value the line does not hold.
class OrigemValor
{
public:
    OrigemValor() = default;
    OrigemValor(LocalCampo campo) : mPrimeiro(campo) {}
    OrigemValor(LocalCampo primeiro, LocalCampo segundo) : mPrimeiro(primeiro), mSegundo(segundo) {}

    const std::optional<LocalCampo> &primeiro() const { return mPrimeiro; }
    const std::optional<LocalCampo> &segundo() const { return mSegundo; }

private:
    std::optional<LocalCampo> mPrimeiro;
    std::optional<LocalCampo> mSegundo;
};

// The columns of one row in statement order, with their values and, for the items a reader
// fills from a line, where each value came from.
class ColunasItem
{
public:
    void define(const char *coluna, const QVariant &valor, OrigemValor origem = {})
    {
        mColunas.append({QLatin1String(coluna), valor});
        mOrigens.append(origem);
    }
    // A number of the file, as the column keeps it (valorDaColuna()).
    void define(const char *coluna, const NumeroExato &numero, OrigemValor origem = {});
    const QList<std::pair<QLatin1String, QVariant>> &colunas() const { return mColunas; }
    const OrigemValor &origem(qsizetype indice) const { return mOrigens.at(indice); }
    // Value of a column, or an invalid QVariant when the reader did not name it.
    QVariant valor(const char *coluna) const;
    bool possui(const char *coluna) const;
    // Changes the value of a column the reader named.
    void alteraValor(const char *coluna, const QVariant &valor);
    void clear()
    {
        mColunas.clear();
        mOrigens.clear();
    }

private:
    QList<std::pair<QLatin1String, QVariant>> mColunas;
    QList<OrigemValor> mOrigens;
};

// What an item column of VORNA_VEN.IMPORTACAO_PRODUTO_ITEM holds alike on every database.
struct LimiteColuna
{
    enum class Tipo { Texto, Numero, Data };

    const char *coluna;
    const char *nome; // caption in the messages
    bool feminino; // "negativa"
    Tipo tipo;
    int largura = 0; // text: characters
    // Numbers as NUMERIC(digitos, casas): below 10^(digitos - casas) once rounded to `casas`
    // decimals. Columns without a scale (casas below 0) keep what comes, and are held to the
    // integers every database keeps exactly.
    int digitos = 0;
    int casas = -1;
    bool negativo = true; // whether a negative value is allowed
    // An identifier: a whole number; a fraction is refused, never rounded away.
    bool inteiro = false;

    // The largest value as the messages write it: "999999999,999" for NUMERIC(12, 3).
    QString maximoMostrado() const;
};

// Limits of an item column; nullptr for the columns no file fills.
const LimiteColuna *limiteColuna(QLatin1String coluna);
// Why the value does not fit the column, as an entry's message; empty when it fits.
QString foraDoLimite(const LimiteColuna &limite, const QVariant &valor);
// A number of a file as its column keeps it on every database: brought to the column's scale
// (half away from zero) before it is checked and bound. Identifiers and columns without a
// scale get it exactly.
QVariant valorDaColuna(const char *coluna, const NumeroExato &numero);

// The box number of a line: as written (trimmed), as looked up, where it sits and the text of
// zeros that counts as missing.
struct CaixaLinha
{
    QString mostrada;
    QString consultada;
    QString posicao;
    QString zeros;

    bool ausente() const { return campoAusente(mostrada, zeros); }
};

// Supplier product code of a line and where it sits, for the storing look-up's entry.
struct CodigoProdutoLinha
{
    QString codigo; // trimmed
    QString posicao; // position text of the layout's product check
};

// One content check of a layout: a row of the ordered table its reader runs through
// LeitorLeiaute::verificaEmOrdem().
struct VerificacaoCampo
{
    enum class Tipo {
        Caixa, // the box: missing, already imported, repeated, in another file of the batch
        Produto, // the supplier's product code: missing, or not registered
        Presenca, // a required field: missing when blank or the all-zeros text
        Regra, // the layout's own rule (LeitorLeiaute::verificaRegra())
    };

    Tipo tipo;
    LocalCampo local; // Presenca: where the field lies
    QString zeros; // Produto, Presenca: the all-zeros text; empty when only a blank is missing
    QString mensagem; // Caixa, Presenca: the entry's message when the field is missing

    static VerificacaoCampo caixa(const QString &mensagemAusente)
    {
        return {Tipo::Caixa, LocalCampo::posicoes(0, 0), QString(), mensagemAusente};
    }
    static VerificacaoCampo produto(const QString &zeros)
    {
        return {Tipo::Produto, LocalCampo::posicoes(0, 0), zeros, QString()};
    }
    static VerificacaoCampo presenca(LocalCampo local, const QString &zeros,
                                     const QString &mensagem)
    {
        return {Tipo::Presenca, local, zeros, mensagem};
    }
    static VerificacaoCampo regra()
    {
        return {Tipo::Regra, LocalCampo::posicoes(0, 0), QString(), QString()};
    }
};

// One reader per layout standard: the structure check, the content checks in their order
// and the item columns.
class LeitorLeiaute
{
public:
    // Line length up to which a layout without a maximum of its own is read.
    static constexpr int TamanhoMaximoLinha = 4096;

    // `numeros`: the regional format the file's numbers are read in.
    explicit LeitorLeiaute(QLocale numeros) : mNumeros(std::move(numeros)) {}
    virtual ~LeitorLeiaute() = default;

    virtual PadraoLayout padrao() const = 0;
    const QLocale &numeros() const { return mNumeros; }
    // Resets what a reader keeps from one line to the next.
    virtual void inicia() {}
    virtual void verificaEstrutura(const QString &linha, int numeroLinha,
                                   ContextoLeitura &contexto) = 0;
    // The layout's checks, then the item values against the column limits. Every check
    // runs, also after an earlier one failed; conversion errors of the fields the layout's
    // checks convert throw vorna::db::Error. The values of a line longer than the structure
    // check allows are not read: that line is refused already.
    void verificaConteudo(const QString &linha, int numeroLinha, ContextoLeitura &contexto);
    // The item of the line verificaConteudo() checked last, led by the key columns (null), or
    // nullptr when its values could not all be read. Valid until the next line is checked.
    ColunasItem *itemVerificado() { return mItemLido ? &mValoresLinha : nullptr; }
    virtual CodigoProdutoLinha codigoProduto(const QString &linha) const = 0;
    virtual CaixaLinha caixa(const QString &linha) const = 0;
    // The columns after ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO and
    // SEQUENCIAL_PRODUTO. Conversion errors throw vorna::db::Error.
    virtual void colunasItem(const QString &linha, int numeroLinha, const CabecalhoLote &cabecalho,
                             ColunasItem &item) const = 0;
    // Longer than the structure check allows.
    virtual bool linhaLongaDemais(const QString &linha) const = 0;
    // Whether a text fits the text column and may be bound in a look-up.
    static bool consultavel(const QString &texto, const char *coluna);

protected:
    // The layout's own content checks, in their order: its table through verificaEmOrdem().
    virtual void verificaCampos(const QString &linha, int numeroLinha,
                                ContextoLeitura &contexto) = 0;
    // Position text of a field in the layout's entries: "158 a 162", or a CSV caption.
    virtual QString posicaoCampo(const LocalCampo &local) const;
    // The field that holds the character at `indice` (from 0).
    virtual LocalCampo localCaractere(const QString &linha, qsizetype indice) const;

    // The trimmed text of a field.
    virtual QString textoAparado(const QString &linha, const LocalCampo &local) const;
    // The check the layout's table names as its rule (VerificacaoCampo::regra()).
    virtual void verificaRegra(const QString &linha, int numeroLinha,
                               ContextoLeitura &contexto) = 0;

    // Runs a layout's table of checks in its order.
    void verificaEmOrdem(std::span<const VerificacaoCampo> verificacoes, const QString &linha,
                         int numeroLinha, ContextoLeitura &contexto);

    // Numbers of fixed positions in this reader's format.
    double numeroPosicao(const QString &linha, int inicio, int fim, int numeroLinha) const
    {
        return importacao::numeroPosicao(linha, inicio, fim, numeroLinha, mNumeros);
    }
    QVariant valorPosicao(const QString &linha, int inicio, int fim, int numeroLinha) const
    {
        return importacao::valorPosicao(linha, inicio, fim, numeroLinha, mNumeros);
    }
    NumeroExato exatoPosicao(const QString &linha, int inicio, int fim, int numeroLinha) const
    {
        return importacao::exatoPosicao(linha, inicio, fim, numeroLinha, mNumeros);
    }

private:
    // The box of the line: `mensagemAusente` when it is missing, else the shared look-ups
    // with their entries. A text the column could not hold (too long, or with control
    // characters) is not looked up: the value check reports it.
    void verificaCaixa(ContextoLeitura &contexto, int numeroLinha, const QString &linha,
                       const QString &mensagemAusente) const;
    // A missing code (empty or `zeros`) is reported as such; any other is looked up.
    void verificaProduto(ContextoLeitura &contexto, int numeroLinha, const QString &linha,
                         const QString &zeros) const;
    // A missing field (blank or `zeros`): its position text is made only for an entry, as
    // most lines have none.
    void verificaPresenca(ContextoLeitura &contexto, int numeroLinha, const QString &linha,
                          const VerificacaoCampo &verificacao) const;
    void verificaValores(const QString &linha, int numeroLinha, ContextoLeitura &contexto);
    QString posicaoOrigem(const OrigemValor &origem) const;

    QLocale mNumeros;
    // The values of the line being checked; kept so that its room serves the next line.
    ColunasItem mValoresLinha;
    bool mItemLido = false;
    // Per place of the line's columns, the name last there and its limits.
    std::vector<std::pair<const char *, const LimiteColuna *>> mLimites;
};

// The three key columns that lead every item row, in statement order: ID_IMPORTACAO_PRODUTO_ITEM,
// ID_IMPORTACAO_PRODUTO_ARQUIVO and SEQUENCIAL_PRODUTO.
void defineChavesItem(ColunasItem &item, const QVariant &idItem, const QVariant &idArquivo,
                      const QVariant &produto);

// "Produto (X) não configurado para o fornecedor (...)!  Linha (N)".
QString mensagemProdutoNaoConfigurado(const QString &codigo, int numeroLinha);
// "A Caixa número (X) já foi importada no arquivo (Y)".
QString mensagemCaixaImportada(const QString &caixa, const QString &nomeArquivo);
// "A Caixa número (X) está repetida no arquivo (Y), linha N".
QString mensagemCaixaRepetida(const QString &caixa, const QString &nomeArquivo, int primeiraLinha);
// "A Caixa número (X) já está no arquivo (Y) deste lote".
QString mensagemCaixaNoLote(const QString &caixa, const QString &nomeArquivo);

} // namespace vorna::importacao
