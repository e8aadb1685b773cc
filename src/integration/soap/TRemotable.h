#pragma once

#include "integration/soap/Tipos.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// A data contract is a class derived from TRemotable (or from another contract) whose members
// the serializer reaches through a property table registered with RemClassRegistry (see
// Registro.h). A binding unit writes, for example:
//
//     class Motorista : public soap::TRemotable
//     {
//     public:
//         ~Motorista() override { delete FNascimento; }
//         const QString& Nome() const { return FNome; }
//         void SetNome(const QString& valor) { FNome = valor; FNome_Specified = true; }
//         bool Nome_Specified() const { return FNome_Specified; }
//         soap::TXSDateTime* Nascimento() const { return FNascimento; }
//         void SetNascimento(soap::TXSDateTime* valor)   // does not free the previous one
//         { FNascimento = valor; FNascimento_Specified = true; }
//         bool Nascimento_Specified() const { return FNascimento_Specified; }
//         qint32& Idade() { return FIdade; }           // required: no flag, no setter
//     private:
//         QString FNome;
//         bool FNome_Specified = false;
//         soap::TXSDateTime* FNascimento = nullptr;
//         bool FNascimento_Specified = false;
//         qint32 FIdade = 0;
//         friend struct Descricao;
//     };
//
//     struct Descricao   // in the unit's .cpp, befriended by every contract of the unit
//     {
//         static void registra()
//         {
//             using soap::Marca;
//             soap::RemClassRegistry().registraClasse<Motorista>(espaco, u"Motorista"_s, {},
//                 {soap::propriedade<&Motorista::FNome, &Motorista::FNome_Specified>(
//                      u"Nome"_s, Marca::Opcional | Marca::Anulavel),
//                  soap::propriedade<&Motorista::FNascimento, &Motorista::FNascimento_Specified>(
//                      u"Nascimento"_s, Marca::Opcional),
//                  soap::propriedade<&Motorista::FIdade>(u"Idade"_s)});
//         }
//     };
//
// Ownership: a contract owns its nested contracts, its TXSDateTime and TXSDecimal values and
// the objects in its arrays of objects; its destructor frees each of them once (the objects of
// each array, then the object members). A setter stores the new pointer without freeing the
// old one. Contracts cannot be copied.

namespace vorna::integration::soap {

class TRemotable
{
public:
    TRemotable() = default;
    virtual ~TRemotable() = default;
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;
};

// xsd:dateTime: date, time to the millisecond and the zone offset as written (none when the
// text carries no zone). The text form keeps the offset instead of converting to local time.
class TXSDateTime : public TRemotable
{
public:
    TXSDateTime() = default;
    TXSDateTime(QDate data, QTime hora, std::optional<int> deslocamentoMinutos = {});

    // Reads "2024-05-01T13:45:00", "...T13:45:00.250Z", "...T13:45:00-03:00"; false (and
    // nothing changed) when the text is no xsd:dateTime.
    bool defineTexto(const QString &texto);
    QString texto() const;

    QDate data() const { return mData; }
    QTime hora() const { return mHora; }
    std::optional<int> deslocamentoMinutos() const { return mDeslocamento; }

private:
    QDate mData{1, 1, 1}; // the schema's first instant until a value is given
    QTime mHora{0, 0};
    std::optional<int> mDeslocamento;
};

// xsd:decimal held as its exact text ("-12.50"), never through a binary floating point.
class TXSDecimal : public TRemotable
{
public:
    TXSDecimal() = default;
    explicit TXSDecimal(const QString &texto); // throws ErroSoap unless a valid decimal

    // False (and nothing changed) when the text is no xsd:decimal.
    bool defineTexto(const QString &texto);
    const QString &texto() const { return mTexto; }

private:
    QString mTexto = QStringLiteral("0");
};

} // namespace vorna::integration::soap
