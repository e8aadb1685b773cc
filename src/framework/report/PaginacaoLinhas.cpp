/*
 * Splits rows of varying height into pages of one free height, filling each page until the next
 * row no longer fits and recording every row's height cut to that free height.
 */
#include "framework/report/PaginacaoLinhas.h"

#include <algorithm>

namespace vorna::framework {

PaginacaoLinhas PaginacaoLinhas::distribui(int linhas, int livre,
                                           const std::function<int(int)> &altura)
{
    PaginacaoLinhas resultado;
    Pagina pagina;
    int ocupado = 0;
    for (int linha = 0; linha < linhas; ++linha) {
        // A row taller than the free height is cut to it, so it fits alone on a page.
        const int h = std::min(altura(linha), livre);
        // A page breaks only once it has a row, so an oversized first row still goes on the
        // current page; e.g. free height 100 and heights 60, 60 give pages [0,1) and [1,2).
        if (ocupado + h > livre && pagina.ate > pagina.primeira) {
            resultado.paginas.push_back(pagina);
            pagina = Pagina{linha, linha};
            ocupado = 0;
        }
        resultado.alturas.push_back(h);
        ocupado += h;
        pagina.ate = linha + 1;
    }
    // The last page is always pushed, so zero rows give one page [0,0).
    resultado.paginas.push_back(pagina);
    return resultado;
}

} // namespace vorna::framework
