/*
 * Keeps a report band's elements as its direct children, places each new one to the right of those
 * already there, and deletes removed ones.
 */
#include "framework/report/BandaRelatorio.h"

#include <algorithm>

namespace vorna::framework {

BandaRelatorio::BandaRelatorio(Tipo tipo, const QString &nome, int altura, QObject *parent)
    : QObject(parent), mTipo(tipo), mAltura(altura)
{
    setObjectName(nome);
}

QList<ItemRelatorio *> BandaRelatorio::itens() const
{
    return findChildren<ItemRelatorio *>(QString(), Qt::FindDirectChildrenOnly);
}

void BandaRelatorio::adiciona(ItemRelatorio *item)
{
    constexpr int larguraInicial = 10;
    constexpr int espaco = 10;
    // The new item is not yet a child, so only existing ones count: the first lands at 20, and
    // after one ending at 150 the next lands at 160.
    int direita = larguraInicial;
    for (const ItemRelatorio *outro : itens())
        direita = std::max(direita, outro->direita());
    item->setLeft(direita + espaco);
    item->setParent(this);
}

void BandaRelatorio::remove(ItemRelatorio *item)
{
    item->setParent(nullptr);
    delete item;
}

} // namespace vorna::framework
