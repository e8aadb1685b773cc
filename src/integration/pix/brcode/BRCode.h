#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include "integration/pix/brcode/Moeda.h"

#include <stdexcept>

namespace vorna::integration::pix {

// Pix payloads in the BR Code form (EMV QR Code, merchant-presented mode): each field is a
// two-digit id, a two-digit length and the value.

enum class TipoBRCode { Estatico, Dinamico };

// The fields of one payload. The key comes already checked by the PSP; the builder folds the
// accents of the free texts and refuses any character outside the BR Code's set.
struct DadosBRCode
{
    TipoBRCode tipo = TipoBRCode::Estatico;
    QString chave; // static: the Pix key (26-01)
    QString infoAdicional; // static: additional information (26-02), trimmed
    QString url; // dynamic: the location URL (26-25), written without "https://"
    QString nome; // 59
    QString cidade; // 60
    QString cep; // 61, digits only; absent when empty
    Moeda valor; // 54 with two decimals; absent when 0 or less
    QString txid; // 62-05; "***" when empty
};

// A payload read back: its fields and the values that the builder always writes the same.
struct BRCodeLido
{
    DadosBRCode dados;
    QString formato; // 00
    QString gui; // 26-00
    QString categoria; // 52
    QString moeda; // 53
    QString pais; // 58
    QString crc; // 63, four uppercase hexadecimal digits
};

// Refusal of a payload, with the text a user reads.
class ErroBRCode : public std::runtime_error
{
public:
    explicit ErroBRCode(const QString &mensagem);
    QString mensagem() const;
};

// The GUI of the Pix arrangement, sub-field 00 of field 26.
inline constexpr char GuiPix[] = "br.gov.bcb.pix";

// The copy-and-paste text of a static or dynamic payload, CRC included. Raises ErroBRCode
// ("Campo obrigatório, não informado: %s", the transaction id's messages, a field too long
// to be coded).
QString montaBRCode(const DadosBRCode &dados);

// Accents folded to their base letter, whatever the text's Unicode form (composed or not):
// the canonical decomposition without its combining marks.
QString semAcentos(const QString &texto);

// Raises ErroBRCode when a transaction id other than "***" breaks the rule of its kind of
// payload: up to 25 letters and digits in static codes, 26 to 35 in dynamic codes and charges.
void validaTxId(const QString &txid, TipoBRCode tipo);

// CRC16-CCITT (polynomial 0x1021, initial value 0xFFFF, no reflection, no final xor).
quint16 crc16BRCode(QByteArrayView dados);

// Reads a payload into its fields; raises ErroBRCode when it is malformed, its CRC does not
// match, a mandatory field is missing or holds what the BR Code does not allow.
BRCodeLido leBRCode(const QString &payload);

} // namespace vorna::integration::pix
