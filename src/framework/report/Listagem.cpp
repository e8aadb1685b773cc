/*
 * Builds a grid's listing report inside a preview dialog and either returns the preview or shows
 * it modally, freeing it on return.
 */
#include "framework/report/Listagem.h"

#include "framework/report/C_Listagem5.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"

namespace vorna::framework {

std::unique_ptr<TF_Preview> criaPreviewListagem(const GradeImpressa &grade, const QString &titulo,
                                                QWidget *parent)
{
    auto preview = std::make_unique<TF_Preview>(parent);
    auto *relatorio = new TF_Listagem5(preview.get());
    relatorio->CriaRelatorio(grade);
    relatorio->QRLabel1()->setTexto(titulo);
    preview->anexa(relatorio);
    return preview;
}

void mostraListagem(const GradeImpressa &grade, const QString &titulo, QWidget *parent)
{
    const std::unique_ptr<TF_Preview> preview = criaPreviewListagem(grade, titulo, parent);
    // Execute blocks in the dialog's modal loop; the unique_ptr frees the preview, and with it the
    // report, when it returns.
    preview->Execute(*preview->ppViewer1()->documento());
}

} // namespace vorna::framework
