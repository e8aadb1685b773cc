/*
 * Edits one criteria row with three combo boxes and two text boxes. The widgets never hold the
 * row: each user change is written to the data set at once through escreve, and mostraValores
 * copies the row back into the widgets. The operator decides which value boxes take input; this is
 * checked on construction, on an operator change, and again on clicks or focus. An event filter on
 * all five boxes reports focus, so the grid can make this row current.
 */
#include "framework/filter/PainelCriterio.h"

#include "db/DataSet.h"
#include "frame/Eventos.h"
#include "framework/filter/Criterios.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

namespace vorna::framework {

namespace {

// Compared with the row's trimmed operator word to decide which value boxes take input.
const QString Entre = QStringLiteral("ENTRE");
const QString Nulo = QStringLiteral("NULO");

QComboBox *novaLista(const QString &nome, int largura, QWidget *pai)
{
    auto *lista = new QComboBox(pai);
    lista->setObjectName(nome);
    lista->setFixedWidth(largura);
    return lista;
}

QLineEdit *novoValor(const QString &nome, QWidget *pai)
{
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(nome);
    edit->setFixedWidth(PainelCriterio::LarguraValor);
    // Forty characters, the size of the VALOR1 and VALOR2 columns.
    edit->setMaxLength(40);
    return edit;
}

// Shows the item whose data is `valor`; none when the row holds another text.
void seleciona(QComboBox *lista, const QString &valor)
{
    // The blocker keeps this programmatic change from emitting the box's change signals.
    const QSignalBlocker bloqueio(lista);
    lista->setCurrentIndex(lista->findData(valor));
}

} // namespace

PainelCriterio::PainelCriterio(db::DataSet &criterios, int linha, const QStringList &campos,
                               QWidget *parent)
    : QFrame(parent), mCriterios(criterios), mLinha(linha)
{
    setObjectName(QStringLiteral("PainelCriterio%1").arg(linha + 1));
    setFixedHeight(Altura);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(Margem, 2, Margem, 2);
    layout->setSpacing(Espaco);

    DBComboBox3 = novaLista(QStringLiteral("DBComboBox3"), LarguraConector, this);
    // Items carry the stored word as data and start with empty captions, which retranslateUi fills
    // in.
    DBComboBox3->addItem(QString(), QStringLiteral("E"));
    DBComboBox3->addItem(QString(), QStringLiteral("OU"));
    DBComboBox1 = novaLista(QStringLiteral("DBComboBox1"), LarguraCampo, this);
    for (const QString &campo : campos)
        DBComboBox1->addItem(campo, campo);
    DBComboBox2 = novaLista(QStringLiteral("DBComboBox2"), LarguraOperador, this);
    for (const QString &palavra : operadoresCriterio())
        DBComboBox2->addItem(QString(), palavra);
    DBEdit1 = novoValor(QStringLiteral("DBEdit1"), this);
    DBEdit2 = novoValor(QStringLiteral("DBEdit2"), this);
    const QList<QWidget *> caixas = {DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2};
    for (QWidget *caixa : caixas) {
        layout->addWidget(caixa);
        // The panel filters the events of all five boxes to catch focus and clicks.
        caixa->installEventFilter(this);
    }
    layout->addStretch();

    retranslateUi();
    mostraValores();
    // The value boxes open in the state the stored operator calls for: DBEdit1 is closed only for
    // NULO, and DBEdit2 is open only for ENTRE.
    permiteEntrada(DBEdit1, operador() != Nulo);
    permiteEntrada(DBEdit2, operador() == Entre);

    // Every handler runs through the module's event guard.
    connect(DBComboBox3, &QComboBox::activated, this, [this] {
        frame::executaEvento(
            [this] { escreve(criterio::Conector, DBComboBox3->currentData().toString()); });
    });
    connect(DBComboBox1, &QComboBox::activated, this, [this] {
        frame::executaEvento(
            [this] { escreve(criterio::Campo, DBComboBox1->currentData().toString()); });
    });
    connect(DBComboBox2, &QComboBox::activated, this, [this] {
        frame::executaEvento([this] {
            escreve(criterio::Operador, DBComboBox2->currentData().toString());
            // The operator is written first, because DBComboBox2Change reads it back from the row.
            DBComboBox2Change();
        });
    });
    // textEdited fires only for user typing, so text set by mostraValores is never written back.
    connect(DBEdit1, &QLineEdit::textEdited, this, [this](const QString &texto) {
        frame::executaEvento([&] { escreve(criterio::Valor1, texto); });
    });
    connect(DBEdit2, &QLineEdit::textEdited, this, [this](const QString &texto) {
        frame::executaEvento([&] { escreve(criterio::Valor2, texto); });
    });
}

QString PainelCriterio::operador() const
{
    return mCriterios.value(mLinha, criterio::Operador).toString().trimmed();
}

void PainelCriterio::mostraValores()
{
    const auto texto = [this](const QString &coluna) {
        return mCriterios.value(mLinha, coluna).toString().trimmed();
    };
    seleciona(DBComboBox3, texto(criterio::Conector));
    seleciona(DBComboBox1, texto(criterio::Campo));
    seleciona(DBComboBox2, texto(criterio::Operador));
    // Only a changed text is set, so that the cursor of the box being typed in stays.
    for (auto [edit, coluna] :
         {std::pair{DBEdit1, criterio::Valor1}, {DBEdit2, criterio::Valor2}}) {
        if (edit->text() != texto(coluna))
            edit->setText(texto(coluna));
    }
}

void PainelCriterio::escreve(const QString &coluna, const QString &valor)
{
    // The row is made current before editing, so the change lands on this panel's row even when
    // another row was current.
    mCriterios.moveTo(mLinha);
    mCriterios.edit();
    mCriterios.fieldByName(coluna).setValue(valor);
    // Each change is posted on its own, so no row stays in edit state between keystrokes.
    mCriterios.post();
}

void PainelCriterio::marcaCorrente(bool corrente)
{
    // Midlight marks the current row; autoFillBackground, set in the constructor, makes the role
    // change visible.
    setBackgroundRole(corrente ? QPalette::Midlight : QPalette::Window);
}

void PainelCriterio::permiteEntrada(QLineEdit *edit, bool permite)
{
    // Read-only rather than disabled, so the box still receives the mouse presses and focus that
    // the event filter reacts to.
    edit->setReadOnly(!permite);
    edit->setCursor(permite ? Qt::IBeamCursor : Qt::ForbiddenCursor);
    // A box that takes no input looks it, so the clerk sees which values count.
    QPalette paleta = edit->palette();
    paleta.setBrush(QPalette::Base,
                    QApplication::palette().brush(permite ? QPalette::Base : QPalette::Window));
    edit->setPalette(paleta);
}

void PainelCriterio::DBEdit1Click()
{
    permiteEntrada(DBEdit1, operador() != Nulo);
}

void PainelCriterio::DBEdit2Click()
{
    permiteEntrada(DBEdit2, operador() == Entre);
}

void PainelCriterio::DBComboBox2Change()
{
    // Example: choosing NULO clears both values and closes both boxes; switching from ENTRE to
    // IGUAL clears only Valor2 and closes DBEdit2.
    if (operador() == Nulo)
        escreve(criterio::Valor1, QString());
    if (operador() != Entre)
        escreve(criterio::Valor2, QString());
    // The boxes take the state a click would give them now, not only at the next click.
    DBEdit1Click();
    DBEdit2Click();
}

bool PainelCriterio::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    frame::executaEvento([&] {
        // Focus in any box reports this row, so the grid makes it current.
        if (tipo == QEvent::FocusIn)
            emit focado(mLinha);
        // DBEdit1 is rechecked only on a mouse press, while DBEdit2 is also rechecked on a double
        // click and on focus in.
        if (objeto == DBEdit1 && tipo == QEvent::MouseButtonPress)
            DBEdit1Click();
        if (objeto == DBEdit2
            && (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick
                || tipo == QEvent::FocusIn))
            DBEdit2Click();
    });
    // The event is never consumed here; the base filter lets it go on to the box.
    return QFrame::eventFilter(objeto, evento);
}

void PainelCriterio::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(evento);
}

void PainelCriterio::retranslateUi()
{
    // The rows hold the Portuguese words; only the captions change with the language.
    for (QComboBox *lista : {DBComboBox3, DBComboBox2}) {
        // Each caption is the translation of the stored word used as source text; with no
        // translation loaded, the word itself shows.
        for (int i = 0; i < lista->count(); ++i)
            lista->setItemText(i, tr(lista->itemData(i).toString().toUtf8().constData()));
    }
}

} // namespace vorna::framework
