/*
 * Builds the framework's shared form pieces: tool bar buttons, the white tool bar strip, menu
 * items, separators and the form font and colours. MolduraBarra stacks a 5-pixel top frame, the
 * 29-pixel ToolBar1 and a 3-pixel sunken line, which add up to the strip's fixed 37 pixels.
 * adiciona then fills ToolBar1 from the left. criaBotao wires each click through executaEvento.
 * criaItemMenu also registers each item on its owner form, so the item's shortcut works while the
 * menu is closed.
 */
#include "framework/componentes/Componentes.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace vorna::framework {

namespace {

const QColor Branco(Qt::white);
const QColor Marinho(0, 0, 128);

void pintaDeBranco(QWidget *w)
{
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Window, Branco);
    w->setPalette(paleta);
    // Without autoFillBackground the palette's Window colour would not be painted behind the child
    // frame.
    w->setAutoFillBackground(true);
}

QFont fonteForm()
{
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSize(8);
    return fonte;
}

} // namespace

TSpeedButton::TSpeedButton(const QString &nome, QWidget *parent) : QToolButton(parent)
{
    setObjectName(nome);
    setFixedSize(65, 26);
    setAutoRaise(true);
    // With NoFocus a click does not pull the focus away from the field being edited.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(11, 11));
    QFont fonte = fonteForm();
    fonte.setBold(true);
    setFont(fonte);
    QPalette paleta = palette();
    paleta.setColor(QPalette::ButtonText, Marinho);
    setPalette(paleta);
}

void TSpeedButton::setGlyph(int pixmapPadrao)
{
    // The int is cast directly to QStyle::StandardPixmap, so callers must pass one of that enum's
    // values.
    setIcon(style()->standardIcon(QStyle::StandardPixmap(pixmapPadrao)));
}

TDataSource::TDataSource(const QString &nome, db::DataSet *dataSet, QObject *parent)
    : QObject(parent), mDataSet(dataSet)
{
    setObjectName(nome);
}

MolduraBarra::MolduraBarra(QWidget *pai)
{
    Panel_ToolBar = new QFrame(pai);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(37);
    pintaDeBranco(Panel_ToolBar);
    auto *coluna = new QVBoxLayout(Panel_ToolBar);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    pintaDeBranco(Panel_TopToolBar);
    coluna->addWidget(Panel_TopToolBar);

    ToolBar1 = new QFrame(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(29);
    pintaDeBranco(ToolBar1);
    auto *linha = new QHBoxLayout(ToolBar1);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    // The stretch is added while the layout is empty and stays last, which adiciona relies on.
    linha->addStretch();
    coluna->addWidget(ToolBar1);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    coluna->addWidget(Bevel_Panel);
}

void MolduraBarra::adiciona(QWidget *item)
{
    auto *linha = static_cast<QHBoxLayout *>(ToolBar1->layout());
    // Items stay packed to the left, before the closing stretch.
    linha->insertWidget(linha->count() - 1, item);
}

TSpeedButton *criaBotao(const QString &nome, int glyph, QWidget *barra,
                        std::function<void()> clique)
{
    auto *botao = new TSpeedButton(nome, barra);
    botao->setGlyph(glyph);
    if (clique)
        QObject::connect(botao, &QToolButton::clicked, botao,
                         [clique = std::move(clique)] { executaEvento(clique); });
    return botao;
}

QFrame *criaSeparador(const QString &nome, int largura, QWidget *pai)
{
    auto *separador = new QFrame(pai);
    separador->setObjectName(nome);
    separador->setFixedSize(largura, 26);
    return separador;
}

QAction *criaItemMenu(const QString &nome, const QKeySequence &atalho, QMenu *menu, QWidget *dono)
{
    auto *item = new QAction(dono);
    item->setObjectName(nome);
    item->setShortcut(atalho);
    menu->addAction(item);
    dono->addAction(item);
    return item;
}

QAction *criaSeparadorMenu(const QString &nome, QMenu *menu, QWidget *dono)
{
    auto *item = new QAction(dono);
    item->setObjectName(nome);
    item->setSeparator(true);
    menu->addAction(item);
    return item;
}

void fixaTamanhoBordaSimples(QWidget &form)
{
    // Only forms with the fixed-size hint whose minimum and maximum still differ are fixed at
    // their current size; forms already fixed are left as they are.
    if (form.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint)
        && form.minimumSize() != form.maximumSize())
        form.setFixedSize(form.size());
}

void aplicaAparenciaForm(QWidget *form)
{
    form->setFont(fonteForm());
    QPalette paleta = form->palette();
    // The window colour comes from the application palette's Button role, so forms take the button
    // face colour; text is set to black.
    paleta.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    paleta.setColor(QPalette::WindowText, Qt::black);
    form->setPalette(paleta);
}

} // namespace vorna::framework
