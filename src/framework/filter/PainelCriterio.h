#pragma once

#include <QFrame>

class QComboBox;
class QLineEdit;

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

// One criteria row on screen: connective, field, operator and the two values, each box
// writing to its column of the row as soon as the user changes it.
class PainelCriterio : public QFrame
{
    Q_OBJECT

public:
    // Column widths, shared with the header labels above the panels.
    static constexpr int LarguraConector = 46;
    static constexpr int LarguraCampo = 170;
    // Wide enough for the longest operator word in every language.
    static constexpr int LarguraOperador = 150;
    static constexpr int LarguraValor = 112;
    static constexpr int Margem = 3;
    static constexpr int Espaco = 4;
    static constexpr int Altura = 29;
    // Everything a row holds side by side.
    static constexpr int LarguraLinha = 2 * Margem + LarguraConector + LarguraCampo
        + LarguraOperador + 2 * LarguraValor + 4 * Espaco;

    PainelCriterio(db::DataSet &criterios, int linha, const QStringList &campos,
                   QWidget *parent = nullptr);

    int linha() const { return mLinha; }
    // Shows the row's values again (another box of the row changed one).
    void mostraValores();
    void marcaCorrente(bool corrente);

    QComboBox *DBComboBox3 = nullptr;
    QComboBox *DBComboBox1 = nullptr;
    QComboBox *DBComboBox2 = nullptr;
    QLineEdit *DBEdit1 = nullptr;
    QLineEdit *DBEdit2 = nullptr;

signals:
    // A box of this panel took the focus.
    void focado(int linha);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void DBEdit1Click();
    void DBEdit2Click();
    void DBComboBox2Change();
    void retranslateUi();
    QString operador() const;
    void escreve(const QString &coluna, const QString &valor);
    static void permiteEntrada(QLineEdit *edit, bool permite);

    db::DataSet &mCriterios;
    int mLinha;
};

} // namespace vorna::framework
