#pragma once

#include <QString>

class QWidget;

namespace vorna::importacao {
class ListaInconsistencias;
}

namespace vorna::importacao::ui {

// Shows the inconsistencies of the last file in the report preview, modal, with printing
// and saving as PDF or CSV; returns when the preview closes.
void mostraRelatorioInconsistencia(const ListaInconsistencias &lista, QWidget *parent);

// Writes the list as a CSV file a spreadsheet opens (UTF-8, ";"-separated, a header line).
// False when the file cannot be written.
bool salvaCsvInconsistencias(const ListaInconsistencias &lista, const QString &arquivo);

} // namespace vorna::importacao::ui
