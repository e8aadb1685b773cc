/*
 * Shows one PainelCriterio per criteria row in a scroll area and keeps the panels in step with the
 * data set. A reset of the rows rebuilds every panel, a change of current row moves the highlight,
 * and a changed row refreshes only its own panel. Focus entering a panel makes its row current.
 */
#include "framework/filter/GradeCriterios.h"

#include "db/DataSet.h"
#include "frame/Eventos.h"
#include "framework/filter/PainelCriterio.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace vorna::framework {

GradeCriterios::GradeCriterios(db::DataSet &criterios, QWidget *parent)
    : QScrollArea(parent), mCriterios(criterios)
{
    setObjectName(QStringLiteral("DBCtrlGrid1"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The height fits exactly eight panels; further rows scroll.
    setFixedHeight(LinhasVisiveis * PainelCriterio::Altura);
    // A whole row beside the scroll bar, also before the rows exist.
    setMinimumWidth(PainelCriterio::LarguraLinha + verticalScrollBar()->sizeHint().width());
    connect(&mCriterios, &db::DataSet::rowsReset, this, &GradeCriterios::reconstroi);
    connect(&mCriterios, &db::DataSet::currentChanged, this, &GradeCriterios::marcaCorrente);
    connect(&mCriterios, &db::DataSet::rowChanged, this, [this](int linha) {
        if (PainelCriterio *p = painel(linha))
            p->mostraValores();
    });
    reconstroi();
}

void GradeCriterios::defineCampos(const QStringList &campos)
{
    mCampos = campos;
    reconstroi();
}

void GradeCriterios::reconstroi()
{
    // The old panels go with the old content widget.
    mPaineis.clear();
    // setWidget below deletes the previous content widget; clearing mPaineis first means the list
    // never holds those deleted pointers.
    auto *conteudo = new QWidget;
    auto *layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int linha = 0; linha < mCriterios.recordCount(); ++linha) {
        auto *p = new PainelCriterio(mCriterios, linha, mCampos, conteudo);
        connect(p, &PainelCriterio::focado, this,
                [this](int l) { frame::executaEvento([&] { mCriterios.moveTo(l); }); });
        layout->addWidget(p);
        mPaineis.append(p);
    }
    layout->addStretch();
    setWidget(conteudo);
    // New panels start unmarked, so the current row's highlight is set again.
    marcaCorrente(mCriterios.recNo());
}

void GradeCriterios::marcaCorrente(int linha)
{
    for (PainelCriterio *p : std::as_const(mPaineis))
        p->marcaCorrente(p->linha() == linha);
    if (PainelCriterio *p = painel(linha))
        ensureWidgetVisible(p, 0, 0);
}

} // namespace vorna::framework
