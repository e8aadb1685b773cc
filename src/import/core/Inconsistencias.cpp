/*
 * Gathers import inconsistencies in memory, one entry per file line and position. Each text field
 * is cut to its column's width.
 */
#include "Inconsistencias.h"

namespace vorna::importacao {

namespace {

QString cortado(const QVariant &valor, int largura)
{
    const QString texto = valor.toString();
    // Cuts only when the text is too long: at width 3, "abcdef" becomes "abc", while "ab" is kept
    // as it is.
    return texto.size() > largura ? texto.left(largura) : texto;
}

} // namespace

void ListaInconsistencias::abre()
{
    // Starts a new list by dropping earlier entries.
    mEntradas.clear();
}

void ListaInconsistencias::adicionaInconsistencia(int idArquivo, int linha,
                                                   const QVariant &arquivo,
                                                   const QVariant &posicao,
                                                   const QVariant &conteudo,
                                                   const QVariant &erro)
{
    Inconsistencia entrada;
    entrada.ID_IMPORTACAO_PRODUTO_ARQUIVO = idArquivo;
    entrada.ARQUIVO = cortado(arquivo, Inconsistencia::LarguraArquivo);
    entrada.LINHA = linha;
    entrada.POSICAO = cortado(posicao, Inconsistencia::LarguraPosicao);
    entrada.CONTEUDO = cortado(conteudo, Inconsistencia::LarguraConteudo);
    entrada.ERRO = cortado(erro, Inconsistencia::LarguraErro);
    mEntradas.append(entrada);
    // Set on every addition, so it records that at least one inconsistency was produced.
    mGerou = true;
}

} // namespace vorna::importacao
