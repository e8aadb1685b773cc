/*
 * Holds the shared parts of the layout readers: the entries recorded through the reading context,
 * the column lookups on ColunasItem, the two standard messages, and the box and product checks
 * that the readers call from their content checks.
 */
#include "LeitorLeiaute.h"

#include "Inconsistencias.h"
#include "TextoLeiaute.h"

namespace vorna::importacao {

void ContextoLeitura::adiciona(int linha, const QString &posicao, const QString &conteudo,
                               const QString &erro)
{
    // Every entry is recorded with 0 as its first argument and the context's file name, so each
    // reader's entries carry the same file.
    inconsistencias.adicionaInconsistencia(0, linha, arquivo, posicao, conteudo, erro);
}

QVariant ColunasItem::valor(const char *coluna) const
{
    const QLatin1String nome(coluna);
    // A linear scan where the first match wins; define only appends, so a column defined twice
    // returns its first value.
    for (const auto &[c, v] : mColunas) {
        if (c == nome)
            return v;
    }
    // An invalid QVariant marks a column that was never named, which is not the same as a column
    // defined with a null value.
    return QVariant();
}

bool ColunasItem::possui(const char *coluna) const
{
    const QLatin1String nome(coluna);
    for (const auto &par : mColunas) {
        if (par.first == nome)
            return true;
    }
    return false;
}

QString mensagemProdutoNaoConfigurado(const QString &codigo, int numeroLinha)
{
    return QStringLiteral("Produto (") + codigo
           + QStringLiteral(") não configurado para o fornecedor (Cadastro de Materiais -> "
                            "Aba Compra -> Grupo Fornecedores)!  Linha (")
           + QString::number(numeroLinha) + QStringLiteral(")");
}

QString mensagemCaixaImportada(const QString &caixa, const QString &nomeArquivo)
{
    return QStringLiteral("A Caixa número (") + caixa
           + QStringLiteral(") já foi importada no arquivo (") + nomeArquivo
           + QStringLiteral(")");
}

void LeitorLeiaute::verificaCaixa(ContextoLeitura &contexto, int numeroLinha,
                                  const QString &posicao, const QString &caixaMostrada,
                                  const QString &caixaConsultada)
{
    // An entry is added only when the look-up names an earlier file. The queried number and the
    // text shown in the entry may differ.
    if (const auto nome = contexto.consultas.caixaImportada(caixaConsultada))
        contexto.adiciona(numeroLinha, posicao, caixaMostrada,
                          mensagemCaixaImportada(caixaMostrada, *nome));
}

void LeitorLeiaute::verificaProduto(ContextoLeitura &contexto, int numeroLinha,
                                    const QString &posicao, const QString &codigo,
                                    const QString &zeros)
{
    // The missing-code test comes first, so an empty or all-zero code is never looked up. On a
    // failed look-up produtoAtual keeps the product of an earlier line.
    if (campoAusente(codigo, zeros))
        contexto.adiciona(numeroLinha, posicao, codigo,
                          QStringLiteral("Código do Produto não informado"));
    else if (const auto produto = contexto.consultas.produto(codigo))
        contexto.produtoAtual = *produto;
    else
        contexto.adiciona(numeroLinha, posicao, codigo,
                          mensagemProdutoNaoConfigurado(codigo, numeroLinha));
}

} // namespace vorna::importacao
