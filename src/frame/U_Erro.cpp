/*
 * Shows the module's error dialog and handles the accounting-inconsistency path. Translate takes
 * the raw message of an exception. A message carrying CTB_ONLINE goes to
 * mostraInconsistenciasContabeis, which records the inconsistencies, shows them through the
 * factory's form when there are rows, and then runs the clearing statements even if a step before
 * failed. Any other message is stored as sMensagemTecnica, replaced by the database's readable
 * text when it can be asked, and shown in Memo1, modally unless the dialog is already open. The
 * dialog paints its own background and icon, and its menu copies both texts to the clipboard.
 */
#include "frame/U_Erro.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Query.h"
#include "frame/U_Datamodule_Library.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace vorna::frame {

TF_Erro *F_Erro = nullptr;

namespace {

const QLatin1String MarcadorContabil("CTB_ONLINE");
const QLatin1String
    GravaInconsistencia("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia");
const QLatin1String ZeraInconsistencia("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia");
const QColor Marinho(0, 0, 128);

// Inside an Oracle block a procedure is named alone; elsewhere each call is a statement.
QString chamadaNoBloco(const db::Dialect &dialeto, const QString &rotina)
{
    return dialeto.kind() == db::Dialect::Kind::Oracle ? rotina : dialeto.procedureCall(rotina);
}

} // namespace

QString comandoMensagemErro(const db::Dialect &dialeto)
{
    // The single column is aliased mensagem, the name mensagemTraduzida reads back; :1 receives
    // the raw message.
    return QStringLiteral("select ")
        + dialeto.functionCall(QStringLiteral("vorna.pkg_erro.mensagem_erro"),
                               {QStringLiteral(":1")})
        + QStringLiteral(" mensagem from dual");
}

QStringList comandosGravaInconsistencia(const db::Dialect &dialeto)
{
    return {chamadaNoBloco(dialeto, GravaInconsistencia)};
}

QStringList comandosZeraInconsistencia(const db::Dialect &dialeto)
{
    // The clearing procedure comes first and the DELETE then empties the inconsistency table, both
    // in the same block.
    return {chamadaNoBloco(dialeto, ZeraInconsistencia),
            QStringLiteral("DELETE FROM VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO")};
}

namespace {

db::Database &dataBase()
{
    // Every database use of the dialog goes through here, so before load or after LibExit a
    // db::Error is thrown instead of dereferencing null.
    if (!DataModule_Library)
        throw db::Error(QStringLiteral("O módulo de dados não está carregado."));
    return DataModule_Library->Database1();
}

// The readable text the database makes of a raw message; the raw message itself when it
// cannot be asked (no connection, no such function), so the dialog is never left empty.
QString mensagemTraduzida(const QString &mensagem)
{
    try {
        db::Database &banco = dataBase();
        db::Query q(banco);
        q.add(comandoMensagemErro(banco.dialect()));
        // Bound by the name "1", matching the :1 placeholder of comandoMensagemErro.
        q.bind(QStringLiteral("1"), mensagem);
        if (!q.first())
            return QString();
        return q.value(QStringLiteral("mensagem")).toString();
    } catch (...) {
        return mensagem;
    }
}

// White card with a navy frame and a pale band behind the button.
QPixmap arteFundo(const QSize &tamanho)
{
    QPixmap arte(tamanho);
    arte.fill(Qt::white);
    QPainter p(&arte);
    p.setRenderHint(QPainter::Antialiasing);
    // faixa is the band's height in pixels: the gradient covers the bottom 44 rows, where
    // SpeedButton1 sits (rows 174 to 200 of the 208-high dialog).
    const int faixa = 44;
    QLinearGradient gradiente(0, tamanho.height() - faixa, 0, tamanho.height());
    gradiente.setColorAt(0, QColor(236, 241, 250));
    gradiente.setColorAt(1, QColor(214, 224, 243));
    p.fillRect(0, tamanho.height() - faixa, tamanho.width(), faixa, gradiente);
    p.fillRect(0, 0, tamanho.width(), 5, Marinho);
    p.setPen(QPen(Marinho, 2));
    p.setBrush(Qt::NoBrush);
    // The outline is inset by 1 pixel so that the 2-pixel pen, centred on the edge, stays inside
    // the pixmap.
    p.drawRect(QRectF(1, 1, tamanho.width() - 2, tamanho.height() - 2));
    return arte;
}

// A red disc with a white exclamation mark.
QPixmap arteIcone(const QSize &tamanho)
{
    QPixmap icone(tamanho);
    icone.fill(Qt::transparent);
    QPainter p(&icone);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc is 6 pixels smaller than the shorter side so the antialiased outline is not
    // clipped; for Image2's 53 x 57 that gives lado 47, placed at x 3, y 5.
    const qreal lado = qMin(tamanho.width(), tamanho.height()) - 6;
    const QRectF disco((tamanho.width() - lado) / 2, (tamanho.height() - lado) / 2, lado, lado);
    // The highlight's centre is shifted up and left by a fifth of the diameter.
    QRadialGradient brilho(disco.center() - QPointF(lado / 5, lado / 5), lado * 0.7);
    brilho.setColorAt(0, QColor(235, 80, 70));
    brilho.setColorAt(1, QColor(170, 20, 20));
    p.setPen(QPen(QColor(120, 10, 10), 1.5));
    p.setBrush(brilho);
    p.drawEllipse(disco);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The mark scales with the disc: the bar is 14% of it wide and runs from 18% to 60% down, and
    // the dot sits at 68%; with lado 47 the bar is about 6.6 pixels wide.
    const qreal largura = lado * 0.14;
    const qreal x = disco.center().x() - largura / 2;
    p.drawRoundedRect(QRectF(x, disco.top() + lado * 0.18, largura, lado * 0.42), largura / 2,
                      largura / 2);
    p.drawEllipse(QRectF(x, disco.top() + lado * 0.68, largura, largura));
    return icone;
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Image1(new QLabel(this)),
      Image2(new QLabel(this)),
      Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QToolButton(this)),
      PopupMenu1(new QMenu(this)),
      Copiarinformaestcnicas1(new QAction(this)),
      Fechar1(new QAction(this))
{
    setObjectName(QStringLiteral("F_Erro"));
    // Every geometry below is centred on this fixed 479 x 208 box, e.g. Memo1 at x (479 - 305) / 2
    // = 87 and the button at (479 - 80) / 2 = 199.
    setFixedSize(479, 208);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setAutoFillBackground(true);

    Image1->setObjectName(QStringLiteral("Image1"));
    // Image1 covers the whole dialog and is created first, so the later children are stacked above
    // it.
    Image1->setGeometry(rect());
    Image1->setPixmap(arteFundo(size()));

    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry((width() - 53) / 2, 12, 53, 57);
    Image2->setPixmap(arteIcone(Image2->size()));

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry((width() - 305) / 2, 72, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // A transparent background in the style sheet and on the viewport together lets the card art
    // show behind the text.
    Memo1->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; color: navy; }"));
    Memo1->viewport()->setAutoFillBackground(false);
    // The custom policy replaces the editor's own context menu with PopupMenu1, opened at the
    // click point mapped to screen coordinates.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu1->popup(Memo1->mapToGlobal(ponto)); });

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry((width() - 80) / 2, 174, 80, 26);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont negrito = SpeedButton1->font();
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    // Flat, yet with an outline, so that it reads as a button and not as a link.
    SpeedButton1->setStyleSheet(
        QStringLiteral("QToolButton { color: navy; background: white; border: 1px solid #9aabd0;"
                       " border-radius: 3px; }"
                       "QToolButton:hover { background: #eef2fb; border-color: navy; }"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Listed first, the keypad key names the shortcut "Enter" in the menu; both keys close.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    // Enter closes from anywhere in the dialog, not only while the menu is open.
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            &TF_Erro::Copiarinformaestcnicas1Click);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);

    retranslateUi();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Erro::showEvent(QShowEvent *event)
{
    // Centres the dialog on the available area of its screen each time it is shown; with no screen
    // it keeps its position.
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString mensagem = db::userMessage(E);
    // The test is case-sensitive, so a lower-case marker takes the ordinary path.
    if (mensagem.contains(MarcadorContabil, Qt::CaseSensitive)) {
        mostraInconsistenciasContabeis();
        return;
    }
    // The raw message is stored before translation, so the copy action can give both texts.
    sMensagemTecnica = mensagem;
    QString texto = mensagemTraduzida(mensagem);
    // CR LF pairs are replaced first, so "a\r\nb" gives one line break and not two; lone CRs
    // follow.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(texto);
    // The dialog is reused, so the cursor goes back to the top even if a previous text was
    // scrolled.
    Memo1->moveCursor(QTextCursor::Start);
    SpeedButton1->setFocus();
    // When the dialog is already visible only the text changes and no second modal loop starts;
    // otherwise exec blocks until OK or Enter.
    if (!isVisible())
        exec();
}

void TF_Erro::mostraInconsistenciasContabeis()
{
    db::Database &banco = dataBase();
    // Whatever happens on the way, the recorded inconsistencies are cleared at the end.
    std::exception_ptr falha;
    try {
        banco.execBlock(comandosGravaInconsistencia(banco.dialect()));
        // Throwing keeps a missing factory on the same failure path, so the clearing still runs.
        if (!mFabricaContabil)
            throw db::Error(
                QStringLiteral("O relatório de inconsistências contábeis não está disponível."));
        FormInconsistenciaContabil contabil = mFabricaContabil();
        // Closed before opening, so the list is opened afresh after the recording.
        contabil.Q_Inconsistencia->close();
        contabil.Q_Inconsistencia->open();
        if (!contabil.Q_Inconsistencia->isEmpty())
            contabil.form->exec();
    } catch (...) {
        falha = std::current_exception();
    }
    try {
        banco.execBlock(comandosZeraInconsistencia(banco.dialect()));
    } catch (...) {
        // The first failure wins: a clearing error is rethrown only when the earlier steps
        // succeeded.
        if (!falha)
            falha = std::current_exception();
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click()
{
    // Accepted is the only result; Enter and Return through Fechar1 end the dialog the same way.
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Example: shown text "X" and raw text "Y" give a header line, X, a blank line, the second
    // header line, Y and a final newline.
    const QString texto = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText()
        + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica
        + QLatin1Char('\n');
    QApplication::clipboard()->setText(texto);
}

} // namespace vorna::frame
