/*
 * A two-button bar that inserts or deletes criteria rows directly on the data set it was given;
 * the grid watching the same set redraws itself. Both clicks run through frame::executaEvento, and
 * an insertion reports the new row through inserido so the dialog can focus it.
 */
#include "framework/filter/NavegadorCriterios.h"

#include "db/DataSet.h"
#include "frame/Eventos.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace vorna::framework {

NavegadorCriterios::NavegadorCriterios(db::DataSet &criterios, QWidget *parent)
    : QWidget(parent), mCriterios(criterios)
{
    setObjectName(QStringLiteral("DBNavigator1"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BotaoInserir = new QToolButton(this);
    BotaoInserir->setObjectName(QStringLiteral("BotaoInserir"));
    BotaoInserir->setText(QStringLiteral("+"));
    BotaoExcluir = new QToolButton(this);
    BotaoExcluir->setObjectName(QStringLiteral("BotaoExcluir"));
    BotaoExcluir->setText(QStringLiteral("\u2212"));
    for (QToolButton *botao : {BotaoInserir, BotaoExcluir}) {
        // Fixed-size bold buttons keep the bar the same size in every language, since only their
        // tool tips are translated.
        botao->setFixedSize(25, 22);
        QFont fonte = botao->font();
        fonte.setBold(true);
        botao->setFont(fonte);
        layout->addWidget(botao);
    }
    connect(BotaoInserir, &QToolButton::clicked, this,
            [this] { frame::executaEvento([this] { insere(); }); });
    connect(BotaoExcluir, &QToolButton::clicked, this,
            [this] { frame::executaEvento([this] { exclui(); }); });
    retranslateUi();
}

void NavegadorCriterios::insere()
{
    mCriterios.insert();
    // Posting right away stores the row, with whatever the dialog's AfterInsert handler set,
    // before the signal reports its position.
    mCriterios.post();
    emit inserido(mCriterios.recNo());
}

void NavegadorCriterios::exclui()
{
    // On an empty set the click does nothing.
    if (!mCriterios.isEmpty())
        mCriterios.deleteRecord();
}

void NavegadorCriterios::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(evento);
}

void NavegadorCriterios::retranslateUi()
{
    BotaoInserir->setToolTip(tr("Inserir critério"));
    BotaoExcluir->setToolTip(tr("Excluir critério"));
}

} // namespace vorna::framework
