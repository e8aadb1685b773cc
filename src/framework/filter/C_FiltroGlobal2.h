#pragma once

#include "framework/componentes/Componentes.h"

#include <QDialog>
#include <QStringList>
#include <QVariantMap>

class QFrame;
class QLabel;

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

class GradeCriterios;
class NavegadorCriterios;

// The filter dialog of a list screen. The user edits criteria rows (connective, field,
// operator, values); on OK the dialog rewrites the part of the list query's statement
// between the lines "/* Clausula WHERE */" and "/* Clausula ORDER BY */", tests the new
// statement without fetching rows and only then applies it and reopens the query. Every
// typed value reaches the database as a bound parameter typed by its field (":FILTRO_1",
// ":FILTRO_2", ...; a list statement must not use parameters of that name itself).
//
// Use from a browse form, one dialog per use:
//
//     auto *dialogo = new TF_FiltroGlobal2(this);
//     CopiaCriterios(*dialogo->Q_Criterio, *Q_Criterio_Filtro2);
//     dialogo->Filtro(*MainTable);          // modal
//     if (dialogo->OK)                      // cancelled or refused: the store stays
//         CopiaCriterios(*Q_Criterio_Filtro2, *dialogo->Q_Criterio);
//     dialogo->deleteLater();
//
// Messages (an invalid date, a rejected statement) go through frame::servicoMensagens().
class TF_FiltroGlobal2 : public QDialog
{
    Q_OBJECT

public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // Shows the dialog modally on the rows of Q_Criterio, offering the fields of `MTable`.
    // On OK: builds the new statement, tests it and, when it passes, replaces MTable's
    // statement, keeps MTable's own parameter values, binds the criteria's values and
    // reopens MTable; `OK` tells whether that happened. On Cancel, an invalid date or a
    // statement the database rejects, MTable is left as it was. A failure while reopening
    // MTable after a passing test is not caught (db::Error).
    void Filtro(db::DataSet &MTable);

    // Whether the database accepts `instrucao` (a candidate statement without its sort
    // part) with the values bound so far; runs it on `MTable`'s connection so that it
    // returns no row. Any error counts as a refusal.
    bool TestaCriterio(const db::DataSet &MTable, const QStringList &instrucao);

    // The criteria rows: the whole state the caller fills before Filtro and reads after.
    db::DataSet *Q_Criterio = nullptr;
    // The last Filtro applied a statement.
    bool OK = false;
    // Name of the first field of the filtered query: the field of a new row.
    QString CampoDefault;

    QFrame *Panel_ToolBar = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QFrame *ToolBar1 = nullptr;
    QFrame *Bevel_Panel = nullptr;
    TSpeedButton *B_OK = nullptr;
    TSpeedButton *B_Cancela = nullptr;
    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    // Title of the second value, the upper bound of "ENTRE".
    QLabel *Label5 = nullptr;
    NavegadorCriterios *DBNavigator1 = nullptr;
    // One panel per criteria row, each with DBComboBox3 (connective), DBComboBox1 (field),
    // DBComboBox2 (operator), DBEdit1 and DBEdit2 (values).
    GradeCriterios *DBCtrlGrid1 = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert();
    void retranslateUi();
    // The query's own parameters with their values, taken before its statement changes.
    QVariantMap ParametersValues;
    // The criteria's bound values of the statement being built.
    QVariantMap mValoresCriterios;
};

} // namespace vorna::framework
