/*
 * Builds the search bar frame: a column combo, a comparison combo whose items carry the
 * statement's comparison words as data, the word box with its own popup menu, and three case
 * radios. The Geracao given at construction only changes the order of the first three comparisons
 * and of the first two case radios. The getters read the current choices, and pesquisa hands them,
 * with the box's text, to pesquisaPalavra. retranslateUi runs once at construction and again on
 * each language change, and it rewrites only what is shown.
 */
#include "search/BarraPesquisa.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace vorna::search {

namespace {

// The comparisons are the system's own words: the statement is built from them.
QStringList comparacoes(BarraPesquisa::Geracao geracao)
{
    // Both generations give nine items: three word comparisons, then the six symbols. Segunda
    // moves "Contendo" to the front, so a caller's DefaultOperator of 1 (index 0) picks "Contendo"
    // there and "Iniciado" in Quinta.
    QStringList padroes = {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                           QStringLiteral("Contendo")};
    if (geracao == BarraPesquisa::Geracao::Segunda)
        padroes = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                   QStringLiteral("Finalizado")};
    return padroes + QStringList{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                 QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

// Tahoma 7 pt bold radio with no caption yet; retranslateUi sets the caption.
QRadioButton *radio(const QString &nome, QWidget *pai)
{
    auto *r = new QRadioButton(pai);
    r->setObjectName(nome);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(7);
    fonte.setBold(true);
    r->setFont(fonte);
    return r;
}

} // namespace

BarraPesquisa::BarraPesquisa(Geracao geracao, int altura, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    // The height comes from the dialog (51, 54 or 57 in the dialogs here) and does not change with
    // content.
    setFixedHeight(altura);
    setFrameShape(QFrame::StyledPanel);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(140);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Text and data start equal; retranslateUi later rewrites the text only, so operador, which
    // reads the data, never sees a translated word.
    for (const QString &comparacao : comparacoes(geracao))
        ComboBox2->addItem(comparacao, comparacao);
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = radio(QStringLiteral("RadioMaiuscula"), this);
    // Maiúsculas starts checked, so caixa() returns Caixa::Maiusculas until the user picks another
    // radio.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = radio(QStringLiteral("RadioMinuscula"), this);
    RadioIdentico = radio(QStringLiteral("RadioIdentico"), this);

    PopupMenu2 = new QMenu(Word_Search);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Shown in the menu; the dialog's key preview gives Enter in the box to this item.
    Localizar1 = new QAction(Word_Search);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    // Return as the shortcut of Localizar1.
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    PopupMenu2->addAction(Localizar1);
    // The custom policy replaces the line edit's standard context menu with PopupMenu2, popped up
    // at the click point mapped to screen coordinates.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });

    // Row 0 of the grid must stay the QHBoxLayout `linha`: adiciona reaches it by position and
    // casts it without checking.
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(6, 4, 6, 4);
    grade->setVerticalSpacing(2);
    auto *linha = new QHBoxLayout;
    linha->addWidget(ComboBox1);
    linha->addWidget(ComboBox2);
    // Stretch factor 1 lets the word box take all the width the combos and any added controls
    // leave free.
    linha->addWidget(Word_Search, 1);
    grade->addLayout(linha, 0, 0);
    auto *opcoes = new QHBoxLayout;
    if (geracao == Geracao::Segunda) {
        opcoes->addWidget(RadioMinuscula);
        opcoes->addWidget(RadioMaiuscula);
    } else {
        opcoes->addWidget(RadioMaiuscula);
        opcoes->addWidget(RadioMinuscula);
    }
    opcoes->addWidget(RadioIdentico);
    opcoes->addStretch();
    grade->addLayout(opcoes, 1, 0);
    retranslateUi();
}

void BarraPesquisa::adiciona(QWidget *controle)
{
    // Both casts rely on the layout built in the constructor; controls go after Word_Search, at
    // the end of row 0.
    auto *grade = static_cast<QGridLayout *>(layout());
    static_cast<QHBoxLayout *>(grade->itemAtPosition(0, 0)->layout())->addWidget(controle);
}

// The three radios share a parent, so Qt's auto-exclusivity leaves at most one checked; when none
// is, the result falls back to Identico.
Caixa BarraPesquisa::caixa() const
{
    if (RadioMaiuscula->isChecked())
        return Caixa::Maiusculas;
    if (RadioMinuscula->isChecked())
        return Caixa::Minusculas;
    return Caixa::Identico;
}

QString BarraPesquisa::campo() const
{
    return ComboBox1->currentText();
}

QString BarraPesquisa::operador() const
{
    // Reads the item's data, not its text, so the statement gets the untranslated word.
    return ComboBox2->currentData().toString();
}

void BarraPesquisa::pesquisa(db::DataSet &query, const QStringList &linhasFinais) const
{
    // linhasFinais passes through unchanged; the default is an empty list.
    pesquisaPalavra(query, campo(), caixa(), operador(), Word_Search->text(), linhasFinais);
}

void BarraPesquisa::changeEvent(QEvent *event)
{
    // Captions are rebuilt before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void BarraPesquisa::retranslateUi()
{
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Localizar1->setText(tr("Localizar"));
    // The items keep the system's word as their data; only what is shown changes.
    for (int i = 0; i < ComboBox2->count(); ++i) {
        // Only the three word comparisons are retranslated; the symbols keep the text they were
        // given.
        const QString chave = ComboBox2->itemData(i).toString();
        if (chave == QLatin1String("Contendo"))
            ComboBox2->setItemText(i, tr("Contendo"));
        else if (chave == QLatin1String("Iniciado"))
            ComboBox2->setItemText(i, tr("Iniciado"));
        else if (chave == QLatin1String("Finalizado"))
            ComboBox2->setItemText(i, tr("Finalizado"));
    }
}

} // namespace vorna::search
