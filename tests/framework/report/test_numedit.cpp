// The numeric edit box: what typing does, how the value is read and written, how it is
// shown without the focus, and the range check when the focus leaves.

#include "DadosTeste.h"
#include "framework/report/NumEdit.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using vorna::framework::TNumEdit;

namespace {

// Counts the beeps instead of sounding them.
class NumEditContaBipes : public TNumEdit
{
public:
    using TNumEdit::TNumEdit;
    // Beeps counted since construction; the tests compare totals or differences.
    int bipes = 0;

protected:
    // Replaces the real beep, so rejected keys and values can be counted without sound.
    void bipa() override { ++bipes; }
};

class NumEditLocal : public testing::Test
{
protected:
    // Brazilian numbers: "," decimals, "." thousands.
    void SetUp() override
    {
        // Keeps the current default locale so TearDown can put it back for the tests that follow.
        anterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override { QLocale::setDefault(anterior); }

    QLocale anterior;
};

// One typing case: the starting text and caret, the keys typed, and the text, caret and beep count
// expected afterwards.
struct CasoDigitacao
{
    const char *descricao;
    int decimais;
    const char *texto;
    int cursor; // -1: the whole text selected
    const char *digitado; // "\b" is backspace
    const char *esperado;
    int cursorEsperado; // -1: not checked
    int bipes;
};

class Digitacao : public NumEditLocal, public testing::WithParamInterface<CasoDigitacao>
{};

TEST_P(Digitacao, Regras)
{
    const CasoDigitacao caso = GetParam();
    NumEditContaBipes edit;
    edit.setDecimals(caso.decimais);
    edit.setText(QString::fromUtf8(caso.texto));
    // A cursor of -1 selects all the text, so the first key acts on the whole selection.
    if (caso.cursor < 0)
        edit.selectAll();
    else
        edit.setCursorPosition(caso.cursor);
    // Each char goes as one key click; backspace has no printable key, so it is sent as
    // Qt::Key_Backspace.
    for (const char *c = caso.digitado; *c; ++c) {
        if (*c == '\b')
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            QTest::keyClick(&edit, *c);
    }
    EXPECT_EQ(edit.text(), QString::fromUtf8(caso.esperado));
    if (caso.cursorEsperado >= 0) {
        EXPECT_EQ(edit.cursorPosition(), caso.cursorEsperado);
    }
    EXPECT_EQ(edit.bipes, caso.bipes);
}

// Worked cases: "12345" with the caret at 1 and "," typed gives "1,23", with the decimals cut to
// two and the caret at 2, while at 3 it gives "123,45"; with "12,34" already full, a digit at 4
// goes in and the last decimal drops ("12,394" becomes "12,39"), but at the end it beeps.
INSTANTIATE_TEST_SUITE_P(
    Casos, Digitacao,
    testing::Values(
        CasoDigitacao{"virgula sem decimais", 0, "12", 2, ",", "12", 2, 1},
        CasoDigitacao{"ponto sem decimais", 0, "12", 2, ".", "12", 2, 1},
        CasoDigitacao{"letra", 2, "12", 2, "a", "12", 2, 1},
        CasoDigitacao{"espaco e sinais", 2, "12", 2, " +e", "12", 2, 3},
        CasoDigitacao{"digitos", 0, "", 0, "305", "305", 3, 0},
        CasoDigitacao{"ponto vira virgula", 2, "3", 1, ".5", "3,5", 3, 0},
        CasoDigitacao{"segundo separador pula para tras dele", 2, "12,34", 1, ",", "12,34", 3, 0},
        CasoDigitacao{"separador corta o texto longo", 2, "12345", 1, ",", "1,23", 2, 0},
        CasoDigitacao{"separador perto do fim nao corta", 2, "12345", 3, ",", "123,45", 4, 0},
        CasoDigitacao{"decimais completas: o ultimo sai", 2, "12,34", 4, "9", "12,39", 5, 0},
        CasoDigitacao{"decimais completas no fim: bipe", 2, "12,34", 5, "9", "12,34", 5, 1},
        CasoDigitacao{"decimais incompletas aceitam", 2, "12,3", 4, "4", "12,34", 5, 0},
        CasoDigitacao{"retrocesso no fim com decimais completas", 2, "12,34", 5, "\b", "12,3", 4,
                      0},
        CasoDigitacao{"retrocesso apaga so o anterior", 2, "12,34", 4, "\b", "12,4", 3, 0},
        CasoDigitacao{"digito na parte inteira", 2, "12,34", 1, "7", "172,34", 2, 0},
        CasoDigitacao{"menos torna negativo", 2, "12,5", 2, "-", "-12,5", 3, 0},
        CasoDigitacao{"menos torna positivo", 2, "-12,5", 3, "-", "12,5", 2, 0},
        CasoDigitacao{"menos no zero nada muda", 2, "0", 1, "-", "0", 1, 0},
        CasoDigitacao{"menos com tudo selecionado substitui", 2, "12,5", -1, "-", "-", 1, 0},
        CasoDigitacao{"digito antes do sinal: bipe", 2, "-12", 0, "5", "-12", 0, 1},
        CasoDigitacao{"menos antes do sinal troca", 2, "-12", 0, "-", "12", 0, 0},
        CasoDigitacao{"digito substitui a selecao", 2, "12,34", -1, "7", "7", 1, 0},
        CasoDigitacao{"separador substitui a selecao", 2, "12,34", -1, ",", ",", 1, 0}),
    [](const testing::TestParamInfo<CasoDigitacao> &info) {
        // Names the cases by index, because gtest parameter names may hold only letters, digits
        // and underscores.
        return "Caso" + std::to_string(info.index);
    });

TEST_F(NumEditLocal, LeituraDoValor)
{
    TNumEdit edit;
    edit.setObjectName(QStringLiteral("NumEdit1"));
    // Read with the Brazilian locale: "." groups are ignored, "12,3,4" reads as 12.34, a lone "-"
    // reads as 0, a trailing "-" is ignored, and letters read as 0, even "NumEdit1", the edit's
    // own object name.
    const std::pair<const char *, double> casos[] = {
        {"1.234,56", 1234.56}, {"-12,5", -12.5}, {"12,3,4", 12.34}, {"abc", 0}, {"", 0}, {"-", 0},
        {",5", 0.5},           {"NumEdit1", 0},  {"7-", 7}};
    for (const auto &[texto, valor] : casos) {
        edit.setText(QString::fromUtf8(texto));
        EXPECT_DOUBLE_EQ(edit.Value(), valor) << texto;
    }
}

TEST_F(NumEditLocal, EscritaEExibicaoDoValor)
{
    TNumEdit edit;
    edit.setValue(1234.56);
    // text() holds the value without grouping; textoExibido() is the form shown without the focus,
    // grouped while the separator is on.
    EXPECT_EQ(edit.text(), QStringLiteral("1234,56"));
    EXPECT_EQ(edit.textoExibido(), QStringLiteral("1.234,56"));
    edit.setShowSeparator(false);
    EXPECT_EQ(edit.textoExibido(), QStringLiteral("1234,56"));
    // Lowering the decimals rewrites the current text, rounding 1234.56 to 1235.
    edit.setDecimals(0);
    EXPECT_EQ(edit.text(), QStringLiteral("1235"));
    edit.setValue(-3);
    EXPECT_EQ(edit.text(), QStringLiteral("-3"));
    edit.setDecimals(3);
    edit.setShowSeparator(true);
    edit.setValue(-1234567.125);
    EXPECT_EQ(edit.textoExibido(), QStringLiteral("-1.234.567,125"));
    EXPECT_EQ(edit.Alignment(), Qt::AlignRight);
}

// Two edits in one active window, so moving the focus between them sends real focus-in and
// focus-out events.
class NumEditComFoco : public NumEditLocal
{
protected:
    void SetUp() override
    {
        NumEditLocal::SetUp();
        auto *layout = new QVBoxLayout(&janela);
        edit = new NumEditContaBipes(&janela);
        outro = new TNumEdit(&janela);
        layout->addWidget(edit);
        layout->addWidget(outro);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // The focus starts on outro, so the first setFocus on edit is an entry.
        outro->setFocus();
    }

    QWidget janela;
    NumEditContaBipes *edit = nullptr;
    TNumEdit *outro = nullptr;
};

TEST_F(NumEditComFoco, EntradaReescreveESelecionaTudo)
{
    edit->setText(QStringLiteral("0.012,5"));
    edit->setFocus();
    // On entry the text is rewritten from its value: "0.012,5" reads as 12.5 and comes back as
    // "12,50" with two decimals, all of it selected.
    EXPECT_EQ(edit->text(), QStringLiteral("12,50"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12,50"));
    // Writing the value with the focus selects it again.
    edit->setValue(7);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("7,00"));
}

TEST_F(NumEditComFoco, CliqueQueDaOFocoSelecionaTudo)
{
    edit->setValue(345.25);
    // Clicks 5 pixels from the left edge, halfway down the edit.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("345,25"));
    // A second click only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

TEST_F(NumEditComFoco, ForaDoIntervaloSegueOFoco)
{
    // Both bounds are inclusive: 1 and 10 are accepted, while 0 and 10.5, just outside, are
    // rejected.
    edit->setMinValue(1);
    edit->setMaxValue(10);
    struct Caso
    {
        double valor;
        bool aceito;
    };
    for (const Caso caso : {Caso{1, true}, Caso{10, true}, Caso{0, false}, Caso{10.5, false}}) {
        edit->setFocus();
        edit->setValue(caso.valor);
        // The beep count builds up across cases, so each case compares against the count taken
        // before it.
        const int bipes = edit->bipes;
        outro->setFocus();
        // Pending events are processed before the focus is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->hasFocus(), !caso.aceito) << caso.valor;
        EXPECT_EQ(edit->bipes - bipes, caso.aceito ? 0 : 1) << caso.valor;
        if (!caso.aceito) {
            // A rejected value is left fully selected in the edit that kept the focus.
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
    }
    // With a handler the handler runs instead of the beep.
    QSignalSpy evento(edit, &TNumEdit::OnOutOfRange);
    // The spy gives OnOutOfRange a receiver; 50 is above 10, so the signal fires once and the
    // focus still stays.
    edit->setFocus();
    edit->setValue(50);
    outro->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(evento.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(NumEditComFoco, SemIntervaloQualquerValorSai)
{
    edit->setFocus();
    // No minimum or maximum was set, so even -99999 lets the focus move on without a beep.
    edit->setValue(-99999);
    outro->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(outro->hasFocus());
    EXPECT_EQ(edit->bipes, 0);
}

} // namespace
