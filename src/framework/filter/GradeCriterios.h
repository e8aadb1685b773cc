#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

class PainelCriterio;

// The repeating panel of the criteria rows: one PainelCriterio per row, eight in view,
// the current row highlighted. It follows the data set: rows added or removed rebuild it.
class GradeCriterios : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int LinhasVisiveis = 8;

    GradeCriterios(db::DataSet &criterios, QWidget *parent = nullptr);

    // Field names offered by every panel.
    void defineCampos(const QStringList &campos);
    int quantidadePaineis() const { return int(mPaineis.size()); }
    PainelCriterio *painel(int linha) const { return mPaineis.value(linha); }

private:
    void reconstroi();
    void marcaCorrente(int linha);

    db::DataSet &mCriterios;
    QStringList mCampos;
    QList<PainelCriterio *> mPaineis;
};

} // namespace vorna::framework
