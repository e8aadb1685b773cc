#include "TDBEdit.h"

#include "Componentes.h"
#include "DataSet.h"
#include "Eventos.h"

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
    connect(ds, &db::DataSet::rowChanged, this, &TDBEdit::mostraCampo);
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
    if (executaEvento([this] { UpdateRecord(); }) && OnExit)
        executaEvento([this] { OnExit(this); });
}

} // namespace vorna::framework
