#pragma once

#include <functional>
#include <vector>

namespace vorna::framework {

// Rows of varying height laid out on pages of one free height.
struct PaginacaoLinhas
{
    struct Pagina
    {
        int primeira = 0; // first row on the page
        int ate = 0; // one past the last row
    };

    std::vector<Pagina> paginas;
    // Each row's height, cut to the free height.
    std::vector<int> alturas;

    // A row taller than a page gets a page of its own and is cut there; no rows still make
    // one (empty) page.
    static PaginacaoLinhas distribui(int linhas, int livre, const std::function<int(int)> &altura);
};

} // namespace vorna::framework
