/*
 * Parses and prints the text forms of xsd:dateTime and xsd:decimal. Each defineTexto matches the
 * whole trimmed text against a pattern and assigns the members only after every check passes.
 */
#include "integration/soap/TRemotable.h"

#include "integration/soap/ErroSoap.h"

#include <QRegularExpression>

namespace vorna::integration::soap {

TXSDateTime::TXSDateTime(QDate data, QTime hora, std::optional<int> deslocamentoMinutos)
    : mData(data), mHora(hora), mDeslocamento(deslocamentoMinutos)
{
}

bool TXSDateTime::defineTexto(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral(
        R"(^(\d{4,})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(?:\.(\d+))?(Z|([+-])(\d\d):(\d\d))?$)"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate data(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The fraction is padded and cut to three digits, so it is truncated, not rounded: ".25" gives
    // 250, ".5" gives 500, ".123456" gives 123, and no fraction gives 0.
    const int milissegundos = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), milissegundos);
    // 24:00:00 is the end of the day, which QTime cannot hold.
    const bool fimDoDia = m.captured(4) == u"24" && m.captured(5) == u"00" && m.captured(6) == u"00"
        && milissegundos == 0;
    // 24:00:00 would make an invalid QTime, so it is replaced before the validity check. A nonzero
    // fraction after 24:00:00 stays invalid and is rejected.
    if (fimDoDia)
        hora = QTime(23, 59, 59, 999);
    if (!data.isValid() || !hora.isValid())
        return false;
    std::optional<int> deslocamento;
    if (m.captured(8) == u"Z")
        deslocamento = 0;
    else if (!m.captured(8).isEmpty()) {
        const int minutos = m.captured(10).toInt() * 60 + m.captured(11).toInt();
        // Offsets beyond 14 hours are refused: "+14:00" (840 minutes) passes, "+14:01" does not.
        if (minutos > 14 * 60)
            return false;
        deslocamento = m.captured(9) == u"-" ? -minutos : minutos;
    }
    mData = data;
    mHora = hora;
    mDeslocamento = deslocamento;
    return true;
}

QString TXSDateTime::texto() const
{
    // Milliseconds are written only when nonzero, so "13:45:00.000" prints as "13:45:00".
    QString t = mData.toString(QStringLiteral("yyyy-MM-dd")) + u'T'
        + mHora.toString(mHora.msec() ? QStringLiteral("HH:mm:ss.zzz")
                                      : QStringLiteral("HH:mm:ss"));
    if (!mDeslocamento)
        return t;
    // A zero offset always prints as "Z", even when it was read as "+00:00".
    if (*mDeslocamento == 0)
        return t + u'Z';
    const int minutos = std::abs(*mDeslocamento);
    // The sign comes from the stored value and the digits from its absolute value: -180 prints
    // "-03:00".
    return t + (*mDeslocamento < 0 ? u'-' : u'+')
        + QStringLiteral("%1:%2")
              .arg(minutos / 60, 2, 10, QLatin1Char('0'))
              .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

TXSDecimal::TXSDecimal(const QString &texto)
{
    if (!defineTexto(texto))
        throw ErroSoap(ErroSoap::Tipo::Resposta,
                       QStringLiteral("Valor decimal inválido: \"%1\".").arg(texto));
}

bool TXSDecimal::defineTexto(const QString &texto)
{
    // Accepts an optional sign with "12", "12." or ".5". The trimmed text is stored unchanged, so
    // "+3" stays "+3".
    static const QRegularExpression forma(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    const QString limpo = texto.trimmed();
    if (!forma.match(limpo).hasMatch())
        return false;
    mTexto = limpo;
    return true;
}

} // namespace vorna::integration::soap
