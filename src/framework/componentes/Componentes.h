#pragma once

#include "frame/Eventos.h"

#include <QFrame>
#include <QObject>
#include <QToolButton>

#include <functional>

class QAction;
class QBoxLayout;
class QKeySequence;
class QMenu;
class QStyle;

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

// The framework's slots run through the module's one event guard.
using frame::executaEvento;

// A tool bar button of the framework: 65 x 26, flat, bold navy caption under a small glyph,
// hint shown; it never takes the focus, so Enter and Tab skip it.
class TSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    TSpeedButton(const QString &nome, QWidget *parent);
    // One of the style's standard icons as the glyph.
    void setGlyph(int pixmapPadrao);
};

// What data-aware controls bind to: the data set whose current row they show and edit.
class TDataSource : public QObject
{
    Q_OBJECT

public:
    TDataSource(const QString &nome, db::DataSet *dataSet, QObject *parent);
    db::DataSet *DataSet() const { return mDataSet; }

private:
    db::DataSet *mDataSet;
};

// The white tool bar strip every framework form carries on top: Panel_ToolBar holding the
// thin Panel_TopToolBar, the tool bar ToolBar1 and the bottom line Bevel_Panel.
struct MolduraBarra
{
    QFrame *Panel_ToolBar = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QFrame *ToolBar1 = nullptr;
    QFrame *Bevel_Panel = nullptr;

    // Builds the strip as a child of `pai`; the caller puts Panel_ToolBar in its layout.
    explicit MolduraBarra(QWidget *pai);
    // Appends a button or a separator to ToolBar1, in order.
    void adiciona(QWidget *item);
};

// A speed button named `nome` with one of the style's standard icons on `barra`; a click runs
// `clique` (when given) through the event guard.
TSpeedButton *criaBotao(const QString &nome, int glyph, QWidget *barra,
                        std::function<void()> clique = {});
// A tool bar separator of the given width.
QFrame *criaSeparador(const QString &nome, int largura, QWidget *pai);
// A menu item owned by `dono` and shown in `menu`; its shortcut works on the whole form.
QAction *criaItemMenu(const QString &nome, const QKeySequence &atalho, QMenu *menu, QWidget *dono);
QAction *criaSeparadorMenu(const QString &nome, QMenu *menu, QWidget *dono);
// A form of single border keeps the size it has once shown, on every platform: the window
// hint alone holds on Windows only. Forms with a sizeable border are left alone.
void fixaTamanhoBordaSimples(QWidget &form);
// The font and colours of a framework form.
void aplicaAparenciaForm(QWidget *form);

} // namespace vorna::framework
