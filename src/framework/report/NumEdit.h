#pragma once

#include <QLineEdit>

namespace vorna::framework {

// A numeric edit box. Without the focus it shows its value formatted (thousands groups,
// fixed decimals, aligned); with the focus it holds the plain number, filters what is
// typed and keeps the decimals within `Decimals`. A range set by MinValue and MaxValue
// (both 0: none) is enforced when the focus leaves.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ Value WRITE setValue)

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    Qt::Alignment Alignment() const { return mAlignment; }
    // Left, right or centre; also while the box is being edited.
    void setAlignment(Qt::Alignment alinhamento);
    int Decimals() const { return mDecimals; }
    // 0 to 255.
    void setDecimals(int decimais);
    double MaxValue() const { return mMaxValue; }
    void setMaxValue(double v) { mMaxValue = v; }
    double MinValue() const { return mMinValue; }
    void setMinValue(double v) { mMinValue = v; }
    bool ShowSeparator() const { return mShowSeparator; }
    void setShowSeparator(bool mostra);

    // Digits and the first decimal separator of the text, negative when it starts with "-".
    double Value() const;
    // Writes the number in fixed notation with `Decimals` decimals.
    void setValue(double valor);

    // The text drawn while the box has no focus.
    QString textoExibido() const;

signals:
    // The focus tried to leave with the value out of range; without a receiver, a beep.
    void OnOutOfRange(QObject *sender);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The warning sound of a refused key or value.
    virtual void bipa();

private:
    QString textoFixo(double valor) const;
    bool noIntervalo() const;
    bool todoSelecionado() const;
    // Applies the typing rules to one character; true when the character is to be typed.
    bool aceitaCaractere(QChar &caractere);
    void trocaSinal();

    Qt::Alignment mAlignment = Qt::AlignRight;
    int mDecimals = 2;
    double mMaxValue = 0;
    double mMinValue = 0;
    bool mShowSeparator = true;
    bool mSelecionarAoSoltar = false;
};

} // namespace vorna::framework
