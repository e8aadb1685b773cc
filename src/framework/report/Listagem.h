#pragma once

#include "framework/report/GradeImpressa.h"

#include <memory>

class QString;
class QWidget;

namespace vorna::framework {

class TF_Preview;

// The preview of a grid's listing titled `titulo`, not yet shown; the preview owns the
// report, which goes with it.
std::unique_ptr<TF_Preview> criaPreviewListagem(const GradeImpressa &grade, const QString &titulo,
                                                QWidget *parent = nullptr);
// Prints a browse form's grid: builds the listing, shows its preview modally and frees both
// when the preview closes.
void mostraListagem(const GradeImpressa &grade, const QString &titulo, QWidget *parent = nullptr);

} // namespace vorna::framework
