#pragma once

#include <QWidget>

class QToolButton;

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

// The criteria rows' navigator: insert a row before the current one, delete the current
// row (without asking).
class NavegadorCriterios : public QWidget
{
    Q_OBJECT

public:
    NavegadorCriterios(db::DataSet &criterios, QWidget *parent = nullptr);

    QToolButton *BotaoInserir = nullptr;
    QToolButton *BotaoExcluir = nullptr;

signals:
    // A row was inserted at `linha`.
    void inserido(int linha);

protected:
    void changeEvent(QEvent *evento) override;

private:
    void insere();
    void exclui();
    void retranslateUi();

    db::DataSet &mCriterios;
};

} // namespace vorna::framework
