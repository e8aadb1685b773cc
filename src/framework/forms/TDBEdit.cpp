#include "framework/forms/TDBEdit.h"

#include "db/DataSet.h"
#include "frame/Eventos.h"
#include "framework/componentes/Componentes.h"

#include <QFocusEvent>

namespace vorna::framework {

TDBEdit::TDBEdit(const QString &nome, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(nome);
}

void TDBEdit::setDataField(TDataSource *fonte, const QString &campo)
{
    mFonte = fonte;
    mCampo = campo;
    db::DataSet *ds = fonte->DataSet();
    connect(ds, &db::DataSet::rowsReset, this, &TDBEdit::mostraCampo);
    connect(ds, &db::DataSet::currentChanged, this, &TDBEdit::mostraCampo);
    // A change of another field of the row must not wipe what is being typed here.
    connect(ds, &db::DataSet::rowChanged, this, [this] {
        if (!(hasFocus() && isModified()))
            mostraCampo();
    });
    mostraCampo();
}

void TDBEdit::mostraCampo()
{
    const db::DataSet *ds = mFonte ? mFonte->DataSet() : nullptr;
    const db::Field *campo = ds && ds->isOpen() && ds->recNo() >= 0 ? ds->findField(mCampo)
                                                                    : nullptr;
    setText(campo ? campo->asString() : QString());
}

void TDBEdit::UpdateRecord()
{
    db::DataSet *ds = mFonte ? mFonte->DataSet() : nullptr;
    db::Field *campo = ds && ds->isOpen() && ds->recNo() >= 0 ? ds->findField(mCampo) : nullptr;
    if (!campo || isReadOnly() || campo->asString() == text())
        return;
    if (!ds->isEditing())
        ds->edit();
    campo->setValue(text().isEmpty() ? QVariant() : QVariant(text()));
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only leaving for another control of the form is an exit; the window losing the
    // focus, or a menu opening, is not.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (executaEvento([this] { UpdateRecord(); }) && OnExit)
        executaEvento([this] { OnExit(this); });
}

} // namespace vorna::framework
