#pragma once

#include "ImportacaoProduto.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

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
    // SEQUENCIAL_PRODUTO of the supplier's material code, when registered.
    virtual std::optional<QVariant> produto(const QString &codigo) = 0;
    // Supplier-integration registers of the ERP layout's slaughter data.
    virtual bool fornecedorIntegracao(const QString &cnpj) = 0;
    virtual bool especieIntegracao(const QString &cnpj, const QVariant &idEspecie) = 0;
    virtual bool idadeIntegracao(const QString &cnpj, const QVariant &idIdade) = 0;
};

// What a check needs besides the line: where entries go and whom to ask.
struct ContextoLeitura
{
    QString arquivo; // file name without its folder
    ListaInconsistencias &inconsistencias;
    ConsultasLeiaute &consultas;
    // The product found for the last line whose look-up succeeded.
    QVariant produtoAtual;

    void adiciona(int linha, const QString &posicao, const QString &conteudo,
                  const QString &erro);
};

// Item columns a reader fills for one line, in statement order.
class ColunasItem
{
public:
    void define(const char *coluna, const QVariant &valor)
    {
        mColunas.append({QLatin1String(coluna), valor});
    }
    const QList<std::pair<QLatin1String, QVariant>> &colunas() const { return mColunas; }
    // Value of a column, or an invalid QVariant when the reader did not name it.
    QVariant valor(const char *coluna) const;
    bool possui(const char *coluna) const;
    void alteraValor(qsizetype indice, const QVariant &valor) { mColunas[indice].second = valor; }
    void clear() { mColunas.clear(); }

private:
    QList<std::pair<QLatin1String, QVariant>> mColunas;
};

// Supplier product code of a line and where it sits, for the storing look-up's entry.
struct CodigoProdutoLinha
{
    QString codigo;  // trimmed
    QString posicao; // position text of the layout's product check
};

// One reader per layout standard: the structure check, the content checks in their order
// and the item columns.
class LeitorLeiaute
{
public:
    virtual ~LeitorLeiaute() = default;

    virtual PadraoLayout padrao() const = 0;
    // Resets what a reader keeps from one line to the next.
    virtual void inicia() {}
    virtual void verificaEstrutura(const QString &linha, int numeroLinha,
                                   ContextoLeitura &contexto) = 0;
    // Every check runs, also after an earlier one failed; conversion errors of the fields
    // the checks convert throw vorna::Error.
    virtual void verificaConteudo(const QString &linha, int numeroLinha,
                                  ContextoLeitura &contexto) = 0;
    virtual CodigoProdutoLinha codigoProduto(const QString &linha) const = 0;
    // The columns after ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO and
    // SEQUENCIAL_PRODUTO. Conversion errors throw vorna::Error.
    virtual void colunasItem(const QString &linha, int numeroLinha,
                             const CabecalhoLote &cabecalho, ColunasItem &item) const = 0;

protected:
    // The two shared look-ups with their entries.
    static void verificaCaixa(ContextoLeitura &contexto, int numeroLinha,
                              const QString &posicao, const QString &caixaMostrada,
                              const QString &caixaConsultada);
    // A missing code (empty or `zeros`) is reported as such; any other is looked up.
    static void verificaProduto(ContextoLeitura &contexto, int numeroLinha,
                                const QString &posicao, const QString &codigo,
                                const QString &zeros);
};

// "Produto (X) não configurado para o fornecedor (...)!  Linha (N)".
QString mensagemProdutoNaoConfigurado(const QString &codigo, int numeroLinha);
// "A Caixa número (X) já foi importada no arquivo (Y)".
QString mensagemCaixaImportada(const QString &caixa, const QString &nomeArquivo);

} // namespace vorna::importacao
