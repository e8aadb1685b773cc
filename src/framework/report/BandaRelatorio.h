#pragma once

#include "framework/report/ItemRelatorio.h"

#include <QColor>
#include <QList>
#include <QObject>

namespace vorna::framework {

// A horizontal strip of a report page holding elements: page header, column header,
// detail (once per row) or page footer.
class BandaRelatorio : public QObject
{
    Q_OBJECT

public:
    enum class Tipo { CabecalhoPagina, CabecalhoColunas, Detalhe, RodapePagina };

    BandaRelatorio(Tipo tipo, const QString &nome, int altura, QObject *parent = nullptr);

    Tipo tipo() const { return mTipo; }
    int altura() const { return mAltura; }
    void setAltura(int altura) { mAltura = altura; }
    // No colour: the page shows through.
    QColor cor() const { return mCor; }
    void setCor(const QColor &cor) { mCor = cor; }
    bool linhaTopo() const { return mLinhaTopo; }
    void setLinhaTopo(bool linha) { mLinhaTopo = linha; }

    // The band's elements in the order they were added.
    QList<ItemRelatorio *> itens() const;

    // Adds an element placed 10 units right of the rightmost right edge on the band, the
    // new element counted at its initial place (left 0, width 10): the first lands at 20.
    // The band takes ownership.
    void adiciona(ItemRelatorio *item);
    // Takes an element off the band and deletes it.
    void remove(ItemRelatorio *item);

private:
    Tipo mTipo;
    int mAltura;
    QColor mCor;
    bool mLinhaTopo = false;
};

} // namespace vorna::framework
