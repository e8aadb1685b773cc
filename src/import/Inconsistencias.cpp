#include "import/Inconsistencias.h"

#include <algorithm>

namespace vorna::importacao {

namespace {

// Always a copy of its own: a reader's texts may be views into the file's buffer, and the
// list outlives the file.
QString cortado(const QVariant &valor, int largura)
{
    const QString texto = valor.toString();
    return QString(texto.unicode(), std::min<qsizetype>(texto.size(), largura));
}

} // namespace

void ListaInconsistencias::abre()
{
    mEntradas.clear();
}

void ListaInconsistencias::adicionaInconsistencia(int idArquivo, int linha, const QVariant &arquivo,
                                                  const QVariant &posicao, const QVariant &conteudo,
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
    mGerou = true;
}

} // namespace vorna::importacao
