#pragma once

#include <QLineEdit>

#include <functional>

namespace vorna::framework {

class TDataSource;

// A data-aware edit box: shows one field of its data source's current row and writes the
// typed text back when it loses the focus (putting the data set into edit state if needed),
// then runs its exit handler.
class TDBEdit : public QLineEdit
{
    Q_OBJECT

public:
    using Handler = std::function<void(QObject *sender)>;

    TDBEdit(const QString &nome, QWidget *parent);

    void setDataField(TDataSource *fonte, const QString &campo);

    // Writes the text into the field when it differs from what the field shows; an empty
    // text clears the field. Throws db::Error when the text does not fit the field.
    void UpdateRecord();

    Handler OnExit;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void mostraCampo();

    TDataSource *mFonte = nullptr;
    QString mCampo;
};

} // namespace vorna::framework
