#pragma once

#include "framework/componentes/Componentes.h"

#include <QDialog>
#include <QVBoxLayout>

#include <functional>

class QMenu;

namespace vorna::db {
class DataSet;
class Database;
} // namespace vorna::db

namespace vorna::search {

using framework::executaEvento;
using framework::TDataSource;
using framework::TSpeedButton;

// What the search dialogs share: the white tool bar strip with B_OK and B_Cancela, the
// form's popup menu (F3 searches, Enter confirms, Escape cancels), the query on "Data_Base"
// and the way Enter travels. The shared instances are made before the data module, so the
// query is made at its first use, on the data module's connection unless one was given.
class DialogoPesquisa : public QDialog
{
    Q_OBJECT

public:
    // `banco` null: the data module's "Data_Base".
    DialogoPesquisa(const QString &nome, db::Database *banco, QWidget *parent);
    ~DialogoPesquisa() override;

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QFrame *ToolBar2;
    QFrame *Bevel_Panel;
    QFrame *Panel2;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *N1;
    QAction *OK1;
    QAction *Cancela1;

    db::DataSet &Query();
    const db::DataSet &Query() const { return const_cast<DialogoPesquisa *>(this)->Query(); }
    TDataSource *DataSource1();
    // Whether the query has been made yet.
    bool queryFeita() const { return mQuery != nullptr; }

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    // A double click on the rows confirms.
    void DBGrid1DblClick();
    void DBGrid3D1DblClick();
    void B_SairClick();
    void B_SairClick2();

protected:
    // What Pesquisar1 (F3) starts.
    virtual void pesquisa() = 0;
    // Enter pressed in `foco`; the base confirms the current row.
    virtual void enter(QWidget *foco);
    // The query was just made: bind the grid to DataSource1.
    virtual void queryCriada() = 0;
    virtual void FormShow() {}
    virtual void retranslateUi();

    void adicionaNaBarra(QWidget *item) { mMoldura.adiciona(item); }
    // Where the derived dialog puts its search bar and grid, below the tool bar.
    QVBoxLayout *corpo() const { return mCorpo; }
    // Connects a button or menu item to `corpo` through the event guard.
    template <typename Emissor, typename Sinal>
    void liga(Emissor *emissor, Sinal sinal, std::function<void()> corpo)
    {
        connect(emissor, sinal, this, [corpo = std::move(corpo)] { executaEvento(corpo); });
    }

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool teclaPrevia(QKeyEvent &tecla);

    db::Database *mBanco;
    db::DataSet *mQuery = nullptr;
    TDataSource *mDataSource1 = nullptr;
    framework::MolduraBarra mMoldura;
    QVBoxLayout *mCorpo;
};

} // namespace vorna::search
