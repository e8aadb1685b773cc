/*
 * Text and key rules for Pix. textoPix cleans free text for a payload, the CPF and CNPJ checks
 * share one modulo-11 digit routine, and the e-mail and random-key patterns accept only lower
 * case. tipoDaChave tries these rules in turn to name the kind of a key, and normalizaChavePix
 * lowers capitals so that those patterns can match.
 */
#include "integration/pix/PixTexto.h"

#include "integration/pix/brcode/BRCode.h"

#include <QRegularExpression>
#include <QStringList>

namespace vorna::integration::pix {

namespace {

// Callers pass only texts of a checked length, so at(0) exists; a run of one repeated digit can
// pass the check digits, so it is refused here.
bool todosIguais(const QString &digitos)
{
    return digitos.count(digitos.at(0)) == digitos.size();
}

// Weights apply to the first pesos.size() digits. A remainder of 0 or 1 gives digit 0 and any
// other r gives 11 - r: sum 100 leaves 1 and gives 0, while sum 103 leaves 4 and gives 7.
int digitoModulo11(const QString &digitos, const QList<int> &pesos)
{
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i) {
        soma += digitos.at(i).digitValue() * pesos.at(i);
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Exact length and nothing but ASCII digits; the regular expression is built once.
bool soDigitos(const QString &texto, int tamanho)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return texto.size() == tamanho && digitos.match(texto).hasMatch();
}

} // namespace

QString textoPix(const QString &texto, int limite)
{
    // Folded first, so that a decomposed accent neither counts towards the limit nor
    // becomes a space; then one space for each character left outside printable ASCII.
    QString resultado;
    for (const char32_t c : semAcentos(texto).trimmed().toUcs4()) {
        // Checked before appending, so the result holds at most limite characters; a limit of 0
        // gives an empty text.
        if (resultado.size() == limite) {
            break;
        }
        const bool controlePermitido = c == 8 || c == 10 || c == 13;
        resultado += controlePermitido || (c >= 32 && c <= 126) ? QChar(char16_t(c))
                                                                : QLatin1Char(' ');
    }
    return resultado;
}

QString somenteDigitos(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digitos.append(c);
        }
    }
    return digitos;
}

bool validaCPF(const QString &cpf)
{
    if (!soDigitos(cpf, 11) || todosIguais(cpf)) {
        return false;
    }
    const int d1 = digitoModulo11(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // The second digit also weighs the first check digit, hence ten weights against nine.
    const int d2 = digitoModulo11(cpf, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return cpf.at(9).digitValue() == d1 && cpf.at(10).digitValue() == d2;
}

bool validaCNPJ(const QString &cnpj)
{
    if (!soDigitos(cnpj, 14) || todosIguais(cnpj)) {
        return false;
    }
    const int d1 = digitoModulo11(cnpj, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoModulo11(cnpj, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return cnpj.at(12).digitValue() == d1 && cnpj.at(13).digitValue() == d2;
}

bool validaEmailPix(const QString &email)
{
    // The Pix directory registers addresses of up to 77 characters, in lower case.
    static const QRegularExpression forma(
        QStringLiteral("^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9](?:[a-z0-9-]*[a-z0-9])?"
                       "(?:\\.[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)+$"));
    return email.size() <= 77 && forma.match(email).hasMatch();
}

bool validaChaveAleatoria(const QString &chave)
{
    static const QRegularExpression forma(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return forma.match(chave).hasMatch();
}

QString normalizaChavePix(const QString &chave)
{
    const QString limpa = chave.trimmed();
    // ASCII letters only: Unicode case mapping would turn other characters into these.
    QString minuscula = limpa;
    for (QChar &c : minuscula) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = c.toLower();
        }
    }
    return validaEmailPix(minuscula) || validaChaveAleatoria(minuscula) ? minuscula : limpa;
}

bool validaUF(const QString &uf)
{
    static const QStringList ufs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB "
                                                  "PE PI PR RJ RN RO RR RS SC SE SP TO")
                                       .split(QLatin1Char(' '));
    // Compared in upper case, so "sp" is accepted.
    return ufs.contains(uf.toUpper());
}

TPixTipoChave tipoDaChave(const QString &chave)
{
    const QString k = chave.trimmed();
    // Order matters: 11 digits with valid check digits are a CPF first. A phone needs "+55" and
    // then 11 digits, 14 characters in all, so bare digits failing both document checks end as
    // tchNenhuma.
    if (validaCPF(k)) {
        return TPixTipoChave::tchCPF;
    }
    if (validaCNPJ(k)) {
        return TPixTipoChave::tchCNPJ;
    }
    if (k.size() == 14 && k.startsWith(QLatin1String("+55")) && soDigitos(k.mid(3), 11)) {
        return TPixTipoChave::tchCelular;
    }
    if (k.contains(QLatin1Char('@')) && validaEmailPix(k)) {
        return TPixTipoChave::tchEmail;
    }
    if (validaChaveAleatoria(k)) {
        return TPixTipoChave::tchAleatoria;
    }
    return TPixTipoChave::tchNenhuma;
}

} // namespace vorna::integration::pix
