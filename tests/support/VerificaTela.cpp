/*
 * Finds visible layout faults in a widget tree and reports them as text lines or as gtest
 * failures. defeitosVisiveis walks every visible, non-window descendant of the window. It flags a
 * tool bar extension button and a widget reaching outside the window, unless a scroll area's
 * viewport clips it. It also flags text larger than its box, measured per widget kind with font
 * and style metrics, and overlap with later siblings. verificaJanela lets layouts settle and
 * checks the window at its own size. A resizable window is checked again at TelaMinima and then
 * restored, while a fixed-size one must simply be no larger than TelaMinima.
 */
#include "VerificaTela.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vorna::teste {

namespace {

// The chain of object names from the window down, class names where a widget has none.
QString nome(const QWidget &janela, const QWidget *w)
{
    // Collected from the widget up to, but not including, the window, then joined top-down; an
    // unnamed button inside a frame named "painel" gives "painel/QPushButton".
    QStringList partes;
    for (; w && w != &janela; w = w->parentWidget())
        partes.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                 : w->objectName());
    return partes.join(QLatin1Char('/'));
}

// Scrolled content is clipped by its viewport on purpose; it is not measured against the
// window.
bool dentroDeRolagem(const QWidget &janela, const QWidget *w)
{
    // `w` trails `p` by one step, so this asks whether `w` itself or any ancestor below the window
    // is the viewport of its parent scroll area.
    for (const QWidget *p = w->parentWidget(); p && p != &janela; w = p, p = p->parentWidget()) {
        const auto *rolagem = qobject_cast<const QAbstractScrollArea *>(p);
        if (rolagem && rolagem->viewport() == w)
            return true;
    }
    return false;
}

QString semMnemonico(QString texto)
{
    // A doubled "&&" is parked as a control character so the next step does not strip it, then
    // restored as one literal "&"; "Salvar && &Sair" becomes "Salvar & Sair".
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

QString formata(const QWidget &janela, const QWidget *w, const QString &texto, int precisa, int tem)
{
    return QStringLiteral("%1: \"%2\" precisa de %3 px, tem %4")
        .arg(nome(janela, w), texto)
        .arg(precisa)
        .arg(tem);
}

void verificaRotulo(const QWidget &janela, const QLabel &rotulo, QStringList &defeitos)
{
    // A scaled label stretches a picture to fit, so it cannot overflow.
    if (rotulo.text().isEmpty() || rotulo.hasScaledContents())
        return;
    const int margem = rotulo.margin();
    // contentsRect already excludes the frame; the label's own margin shrinks the room on every
    // side.
    const QRect area = rotulo.contentsRect().adjusted(margem, margem, -margem, -margem);
    QSize precisa;
    if (rotulo.wordWrap() || Qt::mightBeRichText(rotulo.text())) {
        QTextDocument documento;
        documento.setDefaultFont(rotulo.font());
        // A zero document margin makes the size cover the text alone.
        documento.setDocumentMargin(0);
        if (Qt::mightBeRichText(rotulo.text()))
            documento.setHtml(rotulo.text());
        else
            documento.setPlainText(rotulo.text());
        // With wrapping the document is limited to the label's width and reports the height it
        // needs; -1 lets it grow in width only.
        documento.setTextWidth(rotulo.wordWrap() ? area.width() : -1);
        precisa = documento.size().toSize();
    } else {
        // With a buddy "&" marks the mnemonic and is not drawn.
        precisa = rotulo.fontMetrics().size(
            0, rotulo.buddy() ? semMnemonico(rotulo.text()) : rotulo.text());
    }
    if (precisa.width() > area.width())
        defeitos << formata(janela, &rotulo, rotulo.text(), precisa.width(), area.width());
    // Checked separately from the width, so a label too narrow and too short gives two lines, the
    // second tagged with height.
    if (precisa.height() > area.height())
        defeitos << formata(janela, &rotulo, rotulo.text(), precisa.height(), area.height())
                + QStringLiteral(" de altura");
}

void verificaBotao(const QWidget &janela, const QAbstractButton &botao, QStringList &defeitos)
{
    // The mnemonic "&" is stripped first, so an icon-only button with an empty text is skipped.
    const QString texto = semMnemonico(botao.text());
    if (texto.isEmpty())
        return;
    const QStyle *estilo = botao.style();
    int precisa = botao.fontMetrics().horizontalAdvance(texto);
    const auto *ferramenta = qobject_cast<const QToolButton *>(&botao);
    // A non-tool button with an icon always has it beside the text; a tool button only in
    // TextBesideIcon style.
    const bool iconeAoLado = !botao.icon().isNull()
        && (!ferramenta || ferramenta->toolButtonStyle() == Qt::ToolButtonTextBesideIcon);
    if (iconeAoLado)
        precisa = precisa + botao.iconSize().width() + 4;
    else if (!botao.icon().isNull())
        precisa = qMax(precisa, botao.iconSize().width());
    // Check boxes and radio buttons also draw an indicator and a gap before their text.
    if (qobject_cast<const QCheckBox *>(&botao))
        precisa += estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &botao)
            + estilo->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &botao);
    else if (qobject_cast<const QRadioButton *>(&botao))
        precisa += estilo->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &botao)
            + estilo->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &botao);
    // What the frame leaves inside: 2 pixels on each side.
    const int tem = botao.width() - 4;
    if (precisa > tem)
        defeitos << formata(janela, &botao, texto, precisa, tem);
}

void verificaCabecalho(const QWidget &janela, const QHeaderView &cabecalho, QStringList &defeitos)
{
    const QAbstractItemModel *modelo = cabecalho.model();
    // Only horizontal headers with a model have titles to measure.
    if (!modelo || cabecalho.orientation() != Qt::Horizontal)
        return;
    const int margem = cabecalho.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecalho);
    const int seta = cabecalho.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &cabecalho);
    for (int secao = 0; secao < cabecalho.count(); ++secao) {
        // Hidden or zero-width sections show no title.
        if (cabecalho.isSectionHidden(secao) || cabecalho.sectionSize(secao) == 0)
            continue;
        const QString titulo = modelo->headerData(secao, Qt::Horizontal).toString();
        QFont fonte = cabecalho.font();
        const QVariant daFonte = modelo->headerData(secao, Qt::Horizontal, Qt::FontRole);
        // A font from the model's FontRole wins; resolve fills the attributes it leaves unset from
        // the header's font.
        if (daFonte.canConvert<QFont>())
            fonte = daFonte.value<QFont>().resolve(fonte);
        // The widest line of a multi-line title plus a margin on both sides: with a 4 px margin
        // and a 50 px line, 58 px.
        int precisa = 2 * margem;
        for (const QString &linha : titulo.split(QLatin1Char('\n')))
            precisa = qMax(precisa, QFontMetrics(fonte).horizontalAdvance(linha) + 2 * margem);
        if (cabecalho.isSortIndicatorShown() && cabecalho.sortIndicatorSection() == secao)
            precisa += seta + margem;
        if (precisa > cabecalho.sectionSize(secao))
            defeitos << formata(janela, &cabecalho, titulo, precisa, cabecalho.sectionSize(secao));
    }
}

void verificaEdicao(const QWidget &janela, const QLineEdit &edicao, QStringList &defeitos)
{
    if (edicao.text().isEmpty())
        return;
    QStyleOptionFrame opcao;
    opcao.initFrom(&edicao);
    opcao.rect = edicao.rect();
    // The style's contents rect depends on the frame width, so a frameless edit gets its full
    // width.
    opcao.lineWidth = edicao.hasFrame()
        ? edicao.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, &edicao)
        : 0;
    const QMargins margens = edicao.textMargins();
    // QLineEdit keeps 2 pixels on each side of its text.
    const int tem =
        edicao.style()->subElementRect(QStyle::SE_LineEditContents, &opcao, &edicao).width()
        - margens.left() - margens.right() - 4;
    // displayText is what is drawn, so a password field is measured by its echo characters.
    const int precisa = edicao.fontMetrics().horizontalAdvance(edicao.displayText());
    if (precisa > tem)
        defeitos << formata(janela, &edicao, edicao.displayText(), precisa, tem);
}

void verificaLista(const QWidget &janela, const QComboBox &lista, QStringList &defeitos)
{
    if (lista.currentText().isEmpty())
        return;
    QStyleOptionComboBox opcao;
    opcao.initFrom(&lista);
    opcao.rect = lista.rect();
    opcao.editable = lista.isEditable();
    opcao.frame = lista.hasFrame();
    // The option describes the combo as drawn, so the edit-field rect excludes the drop-down
    // arrow.
    opcao.subControls = QStyle::SC_All;
    const int tem =
        lista.style()
            ->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, &lista)
            .width();
    const int precisa = lista.fontMetrics().horizontalAdvance(lista.currentText());
    if (precisa > tem)
        defeitos << formata(janela, &lista, lista.currentText(), precisa, tem);
}

void verificaGrupo(const QWidget &janela, const QGroupBox &grupo, QStringList &defeitos)
{
    if (grupo.title().isEmpty())
        return;
    // The style's minimum width covers the title together with its frame and any check indicator.
    const int precisa = grupo.minimumSizeHint().width();
    if (precisa > grupo.width())
        defeitos << formata(janela, &grupo, grupo.title(), precisa, grupo.width());
}

void verificaTexto(const QWidget &janela, const QWidget *w, QStringList &defeitos)
{
    // At most one check per widget; widgets of other kinds are not measured for text.
    if (const auto *rotulo = qobject_cast<const QLabel *>(w))
        verificaRotulo(janela, *rotulo, defeitos);
    else if (const auto *botao = qobject_cast<const QAbstractButton *>(w))
        verificaBotao(janela, *botao, defeitos);
    else if (const auto *cabecalho = qobject_cast<const QHeaderView *>(w))
        verificaCabecalho(janela, *cabecalho, defeitos);
    else if (const auto *edicao = qobject_cast<const QLineEdit *>(w))
        verificaEdicao(janela, *edicao, defeitos);
    else if (const auto *lista = qobject_cast<const QComboBox *>(w))
        verificaLista(janela, *lista, defeitos);
    else if (const auto *grupo = qobject_cast<const QGroupBox *>(w))
        verificaGrupo(janela, *grupo, defeitos);
}

// Two visible siblings that share pixels: one covers the other's text or frame, a layout
// squeezed below what it holds.
void verificaSobreposicao(const QWidget &janela, const QWidget *w, QStringList &defeitos)
{
    const QWidget *pai = w->parentWidget();
    // By design a size grip lies over the window's corner and a backdrop spanning its
    // parent (the error dialog's art) under its siblings.
    const auto porDesenho = [pai](const QWidget *x) {
        // Compares against the parent's rect, so it runs only after the null check on `pai` below.
        return qobject_cast<const QSizeGrip *>(x) || x->geometry() == pai->rect();
    };
    if (!pai || w->geometry().isEmpty() || porDesenho(w))
        return;
    // Only siblings after `w` in child order are compared, so each overlapping pair is reported at
    // most once.
    bool depois = false;
    for (const QObject *objeto : pai->children()) {
        if (objeto == w) {
            depois = true;
            continue;
        }
        const auto *irmao = qobject_cast<const QWidget *>(objeto);
        if (!depois || !irmao || irmao->isWindow() || !irmao->isVisibleTo(&janela)
            || irmao->geometry().isEmpty() || porDesenho(irmao))
            continue;
        // Both geometries are in the shared parent's coordinates, so their intersection is the
        // shared area.
        const QRect comum = w->geometry().intersected(irmao->geometry());
        if (!comum.isEmpty())
            defeitos << QStringLiteral("%1 e %2 se sobrepõem em %3×%4 px")
                            .arg(nome(janela, w), nome(janela, irmao))
                            .arg(comum.width())
                            .arg(comum.height());
    }
}

void acomoda(QWidget &janela)
{
    // Layouts settle on posted events.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    janela.update();
}

} // namespace

QStringList defeitosVisiveis(const QWidget &janela)
{
    QStringList defeitos;
    const QRect areaJanela = janela.rect();
    // findChildren is recursive, so every descendant is visited, nested ones included.
    for (const QWidget *w : janela.findChildren<QWidget *>()) {
        // Separate windows have their own space, and widgets hidden in the window cannot be cut.
        if (w->isWindow() || !w->isVisibleTo(&janela))
            continue;
        // A tool bar that hides what does not fit behind its extension button.
        if (w->objectName() == QLatin1String("qt_toolbar_ext_button")) {
            defeitos << nome(janela, w->parentWidget())
                    + QStringLiteral(": a barra não cabe, botões escondidos");
            // The button itself is not measured further.
            continue;
        }
        if (!dentroDeRolagem(janela, w)) {
            // Mapped into window coordinates to compare with the window's own rect.
            const QRect area(w->mapTo(&janela, QPoint(0, 0)), w->size());
            // The whole rect must lie inside: in an 800×600 window, a 20×20 widget at (790,10) is
            // reported.
            if (!areaJanela.contains(area))
                defeitos << QStringLiteral("%1: (%2,%3 %4×%5) fora da janela %6×%7")
                                .arg(nome(janela, w))
                                .arg(area.x())
                                .arg(area.y())
                                .arg(area.width())
                                .arg(area.height())
                                .arg(areaJanela.width())
                                .arg(areaJanela.height());
        }
        // Text and overlap checks also run for widgets inside scroll areas.
        verificaTexto(janela, w, defeitos);
        verificaSobreposicao(janela, w, defeitos);
    }
    return defeitos;
}

void verificaJanela(QWidget &janela, const QString &contexto)
{
    const QString prefixo = contexto.isEmpty() ? QString() : contexto + QStringLiteral(": ");
    acomoda(janela);
    // Kept so the window can be given back its own size at the end.
    const QSize propria = janela.size();
    for (const QString &defeito : defeitosVisiveis(janela))
        ADD_FAILURE() << qPrintable(prefixo + defeito);
    // Equal minimum and maximum sizes mean the window cannot be resized, so a smaller screen
    // cannot shrink it.
    const bool fixa = janela.minimumSize() == janela.maximumSize();
    if (fixa) {
        EXPECT_LE(propria.width(), TelaMinima.width()) << qPrintable(prefixo);
        EXPECT_LE(propria.height(), TelaMinima.height()) << qPrintable(prefixo);
        return;
    }
    // resize is bounded by the window's minimum and maximum sizes, so a window with a larger
    // minimum stays larger and is checked at that size.
    janela.resize(TelaMinima);
    acomoda(janela);
    for (const QString &defeito : defeitosVisiveis(janela))
        ADD_FAILURE() << qPrintable(prefixo + QStringLiteral("1024×768: ") + defeito);
    // Restored and settled so later steps, such as a screenshot, see the window as it was.
    janela.resize(propria);
    acomoda(janela);
}

} // namespace vorna::teste
