#pragma once

#include <QByteArray>
#include <QString>

namespace vorna::integration::pix {

// A secret kept scrambled in memory: each byte is xor-ed with the byte at the same position of
// a key taken from the time of the assignment ("hhnnsszzz"), repeated as needed; a byte equal
// to its key byte is kept as it is, so that no zero byte appears.
class TextoEmbaralhado
{
public:
    void definir(const QString &texto);
    QString texto() const;
    bool vazio() const { return mDados.isEmpty(); }

private:
    static QByteArray aplicar(const QByteArray &dados, const QByteArray &chave);
    QByteArray mDados;
    QByteArray mChave;
};

} // namespace vorna::integration::pix
