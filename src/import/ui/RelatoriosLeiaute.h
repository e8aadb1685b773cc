#pragma once

#include "ImportacaoProduto.h"

class QWidget;

namespace vorna::importacao::ui {

// Shows the printed description of a layout standard in the report preview, modal; returns
// when the preview closes.
void mostraRelatorioLeiaute(PadraoLayout padrao, QWidget *parent);

} // namespace vorna::importacao::ui
