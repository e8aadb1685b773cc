#include "PixTexto.h"

#include <QRegularExpression>
#include <QStringList>

namespace vorna::integration::pix {

namespace {

QChar semAcento(QChar c)
{
    // Decomposition leaves the base letter first (á -> a + ´, ç -> c + ¸).
    const QString decomposto = QString(c).normalized(QString::NormalizationForm_D);
    return decomposto.isEmpty() ? c : decomposto.at(0);
}

bool todosIguais(const QString &digitos)
{
    return digitos.count(digitos.at(0)) == digitos.size();
}

int digitoModulo11(const QString &digitos, const QList<int> &pesos)
{
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i) {
        soma += digitos.at(i).digitValue() * pesos.at(i);
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool soDigitos(const QString &texto, int tamanho)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return texto.size() == tamanho && digitos.match(texto).hasMatch();
}

} // namespace

QString textoPix(const QString &texto, int limite)
{
    QString resultado = texto.trimmed().left(limite);
    for (QChar &c : resultado) {
        c = semAcento(c);
        const char16_t u = c.unicode();
        const bool controlePermitido = u == 8 || u == 10 || u == 13;
        if (!controlePermitido && (u < 32 || u > 126)) {
            c = QLatin1Char(' ');
        }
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
    // The Pix directory takes addresses of up to 77 characters.
    static const QRegularExpression forma(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return email.size() <= 77 && forma.match(email).hasMatch();
}

bool validaChaveAleatoria(const QString &chave)
{
    static const QRegularExpression forma(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return forma.match(chave).hasMatch();
}

bool validaUF(const QString &uf)
{
    static const QStringList ufs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB "
                                                  "PE PI PR RJ RN RO RR RS SC SE SP TO")
                                       .split(QLatin1Char(' '));
    return ufs.contains(uf.toUpper());
}

TPixTipoChave tipoDaChave(const QString &chave)
{
    const QString k = chave.trimmed();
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
