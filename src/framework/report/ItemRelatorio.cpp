#include "framework/report/ItemRelatorio.h"

#include <QtMath>

namespace vorna::framework {

ItemRelatorio::ItemRelatorio(Tipo tipo, const QString &nome, QObject *parent)
    : QObject(parent), mTipo(tipo), mGeometria(0, 0, 10, 17), mFonte(fonteRelatorio(10))
{
    setObjectName(nome);
}

QRect ItemRelatorio::geometriaNaBanda(int larguraBanda) const
{
    QRect r = mGeometria;
    switch (mAlinhaBanda) {
    case AlinhaBanda::Esquerda:
        r.moveLeft(0);
        break;
    case AlinhaBanda::Direita:
        r.moveLeft(larguraBanda - r.width());
        break;
    case AlinhaBanda::Nenhum:
        break;
    }
    return r;
}

QFont fonteRelatorio(double pontos, bool negrito)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setStyleHint(QFont::SansSerif);
    // Points at 96 units per inch; a pixel size keeps the text in step with the painter's
    // scale instead of the device's own resolution.
    fonte.setPixelSize(qRound(pontos * 96.0 / 72.0));
    fonte.setBold(negrito);
    return fonte;
}

} // namespace vorna::framework
