/*
 * Keeps a secret xor-ed with a key made at assignment. aplicar both scrambles and restores, since
 * xor with the same key byte undoes itself.
 */
#include "integration/pix/TextoEmbaralhado.h"

#include <QTime>

namespace vorna::integration::pix {

QByteArray TextoEmbaralhado::aplicar(const QByteArray &dados, const QByteArray &chave)
{
    QByteArray saida = dados;
    for (qsizetype i = 0; i < saida.size(); ++i) {
        const char k = chave.at(i % chave.size());
        if (saida.at(i) != k) {
            saida[i] = char(saida.at(i) ^ k);
        }
    }
    return saida;
}

void TextoEmbaralhado::definir(const QString &texto)
{
    // The key is nine digit characters from the clock, so it is never empty and the modulo in
    // aplicar always has a divisor.
    mChave = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    mDados = aplicar(texto.toUtf8(), mChave);
}

QString TextoEmbaralhado::texto() const
{
    return mDados.isEmpty() ? QString() : QString::fromUtf8(aplicar(mDados, mChave));
}

} // namespace vorna::integration::pix
