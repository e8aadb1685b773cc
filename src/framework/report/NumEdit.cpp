/*
 * Implements a numeric QLineEdit whose value lives only in its text: Value parses the text on
 * every call, while setValue and the focus handlers rewrite it in fixed notation. Without the
 * focus, paintEvent draws the style's frame and a grouped rendering instead of the text itself.
 * keyPressEvent passes each typed character through aceitaCaractere, which normalises separators,
 * toggles the sign on '-' and keeps the decimal part within mDecimals. focusOutEvent checks the
 * MinValue and MaxValue range and, when it fails, signals or beeps and queues taking the focus
 * back.
 */
#include "framework/report/NumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace vorna::framework {

namespace {

QChar separadorDecimal()
{
    // Only the first character of the current locale's decimal point is used, e.g. ',' under a
    // Brazilian locale.
    return QLocale().decimalPoint().at(0);
}

bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    // The vertical centring is added here; mAlignment holds only the horizontal part.
    QLineEdit::setAlignment(mAlignment | Qt::AlignVCenter);
    setValue(0);
}

void TNumEdit::setAlignment(Qt::Alignment alinhamento)
{
    // Vertical bits are dropped so that mAlignment keeps only what paintEvent combines with
    // AlignVCenter.
    mAlignment = alinhamento & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(mAlignment | Qt::AlignVCenter);
    update();
}

void TNumEdit::setDecimals(int decimais)
{
    // The value is read before mDecimals changes and written back, so the text is reformatted;
    // e.g. "12,5" at 1 decimal becomes "12,50" at 2 with a ',' separator.
    const double valor = Value();
    mDecimals = std::clamp(decimais, 0, 255);
    setValue(valor);
}

void TNumEdit::setShowSeparator(bool mostra)
{
    mShowSeparator = mostra;
    update();
}

double TNumEdit::Value() const
{
    const QString texto = text();
    // A text equal to the widget's object name reads as 0.
    if (!objectName().isEmpty() && texto == objectName())
        return 0;
    const QChar separador = separadorDecimal();
    QString numero;
    bool temSeparador = false;
    // Every character other than a digit or the first separator is skipped, group separators
    // included; e.g. "-1.234,5" under a ',' separator collects "1234.5".
    for (const QChar c : texto) {
        if (digito(c)) {
            numero += c;
        } else if (c == separador && !temSeparador) {
            numero += QLatin1Char('.');
            temSeparador = true;
        }
    }
    // Nothing but a sign or a separator reads as zero rather than failing.
    const double valor = numero.toDouble();
    // Only a leading '-' makes the value negative; a '-' elsewhere is ignored.
    return texto.startsWith(QLatin1Char('-')) ? -valor : valor;
}

QString TNumEdit::textoFixo(double valor) const
{
    QLocale local;
    // The edited text carries no group separators, so it holds only the plain digits that Value
    // reads back.
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    return local.toString(valor, 'f', mDecimals);
}

void TNumEdit::setValue(double valor)
{
    setText(textoFixo(valor));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::textoExibido() const
{
    // Without separators the shown text is just the fixed text.
    if (!mShowSeparator)
        return textoFixo(Value());
    QLocale local;
    // Clearing OmitGroupSeparator asks for groups; e.g. 1234.5 with 2 decimals under a Brazilian
    // locale shows "1.234,50".
    local.setNumberOptions(local.numberOptions() & ~QLocale::OmitGroupSeparator);
    return local.toString(Value(), 'f', mDecimals);
}

bool TNumEdit::noIntervalo() const
{
    // Both bounds at zero mean there is no range, so any value passes.
    if (mMinValue == 0 && mMaxValue == 0)
        return true;
    const double valor = Value();
    return valor >= mMinValue && valor <= mMaxValue;
}

bool TNumEdit::todoSelecionado() const
{
    return hasSelectedText() && selectedText().size() == text().size();
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The text is rewritten in fixed notation from its parsed value before everything is selected.
    setText(textoFixo(Value()));
    selectAll();
    // The click that gave the focus would place the caret; its release selects again.
    mSelecionarAoSoltar = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (noIntervalo())
        return;
    // The beep is only the fallback when nothing is connected to OnOutOfRange.
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange(this);
    else
        bipa();
    selectAll();
    // The focus is still moving away; take it back once it has settled.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    // With the focus the base class paints the plain editable text and the caret.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    // Without the focus the frame comes from the style and the text is drawn by hand, so the
    // grouped rendering never enters the widget's actual text.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &painter, this);
    // The content rect of the style, less the text margins, inset by 2 pixels on each side.
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &opcao, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0);
    painter.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    painter.drawText(area, int(mAlignment | Qt::AlignVCenter), textoExibido());
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (mSelecionarAoSoltar)
        selectAll();
    // The flag is cleared after every release, so only the release of the focusing click selects
    // all.
    mSelecionarAoSoltar = false;
}

void TNumEdit::bipa()
{
    QApplication::beep();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Clipboard shortcuts bypass the character filter; Value later skips whatever is not a digit
    // or the separator.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar caractere;
    // Backspace becomes '\b' so that it goes through the same rules as a typed character.
    if (event->key() == Qt::Key_Backspace) {
        caractere = QLatin1Char('\b');
    } else {
        const QString texto = event->text();
        // Keys without a character (arrows, Delete, Enter) are the edit box's own.
        if (texto.size() != 1 || texto.at(0) < QLatin1Char(' ')) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        caractere = texto.at(0);
    }
    // A refused character is dropped; aceitaCaractere has already beeped, moved the caret or
    // toggled the sign.
    if (!aceitaCaractere(caractere))
        return;
    if (caractere == QLatin1Char('\b'))
        backspace();
    else
        insert(QString(caractere));
}

bool TNumEdit::aceitaCaractere(QChar &caractere)
{
    const QChar separador = separadorDecimal();
    const QChar menos = QLatin1Char('-');
    const QChar retrocesso = QLatin1Char('\b');
    // Both '.' and ',' act as the separator key, whatever the locale; the parameter is rewritten
    // so the caller inserts the locale's one.
    if (caractere == QLatin1Char(',') || caractere == QLatin1Char('.'))
        caractere = separador;
    const bool aceito = digito(caractere) || caractere == menos || caractere == separador
        || caractere == retrocesso;
    // Any character but '-' typed at position 0 of a negative number would land before the sign,
    // so it is refused.
    const bool antesDoSinal = cursorPosition() == 0 && !hasSelectedText() && Value() < 0
        && caractere != menos;
    // The separator is also refused when no decimals are allowed.
    if (!aceito || antesDoSinal || (caractere == separador && mDecimals == 0)) {
        bipa();
        return false;
    }

    if (caractere == menos) {
        // With the whole text selected '-' replaces it; otherwise it only toggles the sign and is
        // not typed.
        if (todoSelecionado())
            return true;
        trocaSinal();
        return false;
    }

    const QString texto = text();
    const int cursor = cursorPosition();
    const int posSeparador = texto.indexOf(separador);
    if (caractere == separador) {
        if (todoSelecionado())
            return true;
        // A second separator only moves the caret past the existing one.
        if (posSeparador >= 0) {
            setCursorPosition(posSeparador + 1);
            return false;
        }
        // Placing a separator leaves at most mDecimals characters after it; e.g. "12345" with the
        // caret at 2 and 2 decimals is cut to "1234", and the insert gives "12,34".
        if (texto.size() - cursor > mDecimals) {
            setText(texto.left(cursor + mDecimals));
            setCursorPosition(cursor);
        }
        return true;
    }

    // The decimal part is full when the caret is past the separator, nothing is selected and the
    // decimal part already holds mDecimals characters.
    const bool decimaisCompletas = posSeparador >= 0 && cursor > posSeparador && !hasSelectedText()
        && texto.size() - posSeparador - 1 >= mDecimals;
    // Backspace always deletes the character before the caret, and only that one.
    if (!decimaisCompletas || caractere == retrocesso)
        return true;
    // Inside a full decimal part the last digit is dropped to make room; e.g. "1,23" with the
    // caret after the ',' and typing 9 gives "1,2", then "1,92".
    if (cursor < texto.size()) {
        setText(texto.left(texto.size() - 1));
        setCursorPosition(cursor);
        return true;
    }
    // At the end of a full decimal part the digit is refused.
    bipa();
    return false;
}

void TNumEdit::trocaSinal()
{
    const double valor = Value();
    const int cursor = cursorPosition();
    // Zero has no sign to toggle; the caret shifts with the '-' added or removed so it stays on
    // the same digit.
    if (valor > 0) {
        setText(QLatin1Char('-') + text());
        setCursorPosition(cursor + 1);
    } else if (valor < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, cursor - 1));
    }
}

} // namespace vorna::framework
