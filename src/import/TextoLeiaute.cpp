/*
 * Slices and converts the text of supplier file lines, using 1-based inclusive position ranges or
 * separator-delimited fields, trimming blanks and control characters. Field text becomes integers,
 * doubles, exact numbers or DDMMYYYY dates. Each conversion first tries cheap readers
 * (inteiroSimples, decimalSimples) and falls back to QLocale only when they refuse. When every
 * reader refuses, a db::Error names the line, the LocalCampo and the text as textoMostrado shows
 * it. The position variants read through views into the line and copy text only when the fast
 * integer path fails.
 */
#include "import/TextoLeiaute.h"

#include "db/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace vorna::importacao {

namespace {

bool ehAparavel(QChar c)
{
    // Space, tab and every other character at or below U+0020 are trimmable. U+007F is not,
    // although ehControle counts it as a control character.
    return c.unicode() <= 0x20;
}

// Optional sign followed by digits.
std::optional<qint64> inteiroSimples(QStringView texto)
{
    QStringView v = texto;
    bool negativo = false;
    if (!v.isEmpty() && (v.front() == QLatin1Char('+') || v.front() == QLatin1Char('-'))) {
        negativo = v.front() == QLatin1Char('-');
        v = v.mid(1);
    }
    // A lone sign or an empty text is refused here.
    if (!somenteDigitos(v))
        return std::nullopt;
    // Leading zeros go before the length check, so "000000000000000000000042" is accepted, and at
    // least one digit always remains. At most 18 digits keeps the value at 999999999999999999 or
    // below, so the loop cannot overflow qint64.
    while (v.size() > 1 && v.front() == QLatin1Char('0'))
        v = v.mid(1);
    if (v.size() > 18)
        return std::nullopt;
    qint64 valor = 0;
    for (QChar c : v)
        valor = valor * 10 + (c.unicode() - '0');
    return negativo ? -valor : valor;
}

// Digits, the format's decimal point and digits ("21,358"), the fractions the files hold:
// read to the same double as the format's general reader, without it.
std::optional<double> decimalSimples(QStringView texto, const QLocale &numeros)
{
    constexpr qsizetype Maximo = 40;
    // Three characters is the least that can hold a digit on each side of the point. Forty is the
    // size of the buffer below.
    if (texto.size() < 3 || texto.size() > Maximo)
        return std::nullopt;
    const QString ponto = numeros.decimalPoint();
    // Only a one-character decimal point and ASCII digits can be copied byte by byte for
    // from_chars. Any other format goes to the general reader.
    if (ponto.size() != 1 || numeros.zeroDigit() != QLatin1String("0"))
        return std::nullopt;
    char c[Maximo];
    qsizetype posicaoPonto = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar ch = texto.at(i);
        // Only the first decimal point is marked. A second one fails the digit test and refuses
        // the text.
        if (ch == ponto.front() && posicaoPonto < 0) {
            posicaoPonto = i;
            c[i] = '.';
        } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            c[i] = char(ch.unicode());
        } else {
            return std::nullopt;
        }
    }
    // A point at either end (",5" or "21,") is left to the general reader.
    if (posicaoPonto <= 0 || posicaoPonto == texto.size() - 1)
        return std::nullopt;
    double valor = 0;
    // The buffer now holds "21.358" for "21,358". The parse must use every character and give a
    // finite value.
    const auto [fim, erro] = std::from_chars(c, c + texto.size(), valor, std::chars_format::fixed);
    if (erro != std::errc() || fim != c + texto.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

db::Error erroNumero(const QString &texto, int linha, LocalCampo local, bool inteiro)
{
    return db::Error(
        QStringLiteral("Valor \"%1\" não é um número %2válido (linha %3, %4).")
            .arg(textoMostrado(texto), inteiro ? QStringLiteral("inteiro ") : QString())
            .arg(linha)
            .arg(local.texto()));
}

// Day, month or year as the date routine reads it: blanks around the digits are skipped.
std::optional<int> parteData(QStringView texto)
{
    const QStringView aparado = aparaVista(texto);
    // An empty or blank part fails somenteDigitos. More than four digits is refused.
    if (!somenteDigitos(aparado) || aparado.size() > 4)
        return std::nullopt;
    return aparado.toInt();
}

// A blank before the day is what makes the date wrong: only the right end is cut.
QString semBrancosADireita(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && ehAparavel(texto.at(fim - 1)))
        --fim;
    return texto.left(fim);
}

} // namespace

bool somenteDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool campoPreenchido(const QString &linha, int inicio, const QString &zeros, int largura)
{
    const QString bruto = trecho(linha, inicio, inicio + largura - 1);
    // The text is not trimmed, so a field of blanks counts as filled. Only an empty text or one
    // equal to zeros counts as empty.
    return !bruto.isEmpty() && bruto != zeros;
}

QString extraiCampo(int k, const QString &linha, const QString &separador)
{
    if (k < 1)
        k = 1;
    // Without a separator the whole line is field 1, and every other field too.
    if (separador.isEmpty())
        return linha;
    qsizetype inicio = 0; // start of the current field
    for (int campo = 1;; ++campo) {
        const qsizetype achado = linha.indexOf(separador, inicio);
        // With "a;b;c" and ";", k = 2 gives "b". Both k = 3 and k = 5 give "c".
        if (achado < 0)
            return linha.mid(inicio); // fewer than k separators: the last field there is
        if (campo == k)
            return linha.mid(inicio, achado - inicio);
        inicio = achado + separador.size();
    }
}

QString campoCSV(int n, const QString &linha)
{
    // Any n outside 0..9 becomes 0, that is, the first field.
    if (n < 0 || n > 9)
        n = 0;
    return extraiCampo(n + 1, linha, QStringLiteral(";"));
}

int posicaoDelimitador(int n, const QString &linha, const QString &separador)
{
    // The result is counted within what is left of the line, not from its start. For "ab;cd;e" and
    // n = 2, the second ";" is at position 3 of "cd;e", so the result is 3, not 6.
    if (n < 1 || separador.isEmpty())
        return 0;
    QStringView resto(linha);
    for (int i = 1;; ++i) {
        const qsizetype achado = resto.indexOf(separador);
        if (achado < 0)
            return 0;
        if (i == n)
            return int(achado + 1);
        resto = resto.mid(achado + separador.size());
    }
}

QString removeZerosEsquerda(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char('0'))
        ++i;
    // "0012" gives "12", but "000" comes back as "000".
    return i == texto.size() ? texto : texto.mid(i);
}

QString apara(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehAparavel(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && ehAparavel(texto.at(fim - 1)))
        --fim;
    // When nothing is trimmed, the original string is returned and no copy is made.
    if (inicio == 0 && fim == texto.size())
        return texto;
    return texto.mid(inicio, fim - inicio);
}

QStringView aparaVista(QStringView texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehAparavel(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && ehAparavel(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

bool ehControle(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

qsizetype posicaoControle(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (ehControle(texto.at(i)))
            return i;
    }
    return -1;
}

QString textoMostrado(QStringView texto, qsizetype limite)
{
    QString mostrado;
    // Room is kept for the ellipsis. An escape adds four characters, so when one is written near
    // the limit the result can pass limite by up to three.
    mostrado.reserve(std::min(texto.size(), limite) + 1);
    qsizetype i = 0;
    for (; i < texto.size() && mostrado.size() < limite; ++i) {
        const QChar c = texto.at(i);
        if (ehControle(c))
            mostrado += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            mostrado += c;
    }
    // The ellipsis marks that the input had characters left when the limit stopped the loop.
    if (i < texto.size())
        mostrado += QChar(0x2026);
    return mostrado;
}

namespace {

QStringView trechoVista(const QString &linha, int inicio, int fim)
{
    // A start below 1 counts as 1. A reversed range or one starting past the line gives an empty
    // view, and mid() clips a range running past the end.
    if (inicio < 1)
        inicio = 1;
    if (fim < inicio || inicio > linha.size())
        return QStringView();
    return QStringView(linha).mid(inicio - 1, fim - inicio + 1);
}

} // namespace

QString trecho(const QString &linha, int inicio, int fim)
{
    return trechoVista(linha, inicio, fim).toString();
}

QString trechoAparado(const QString &linha, int inicio, int fim)
{
    return aparaVista(trechoVista(linha, inicio, fim)).toString();
}

bool campoAusente(const QString &textoAparado, const QString &zeros)
{
    return textoAparado.isEmpty() || textoAparado == zeros;
}

QString textoPosicao(int inicio, int fim)
{
    return QString::number(inicio) + QStringLiteral(" a ") + QString::number(fim);
}

QLocale localeNumeros(QLocale escolhido)
{
    // With group separators refused, "1.234" in Brazilian Portuguese fails instead of reading as
    // 1234.
    escolhido.setNumberOptions(escolhido.numberOptions() | QLocale::RejectGroupSeparator);
    return escolhido;
}

QLocale localeNumerosPadrao()
{
    const QLocale sistema = QLocale::system();
    // A C/POSIX system format reads numbers as Brazilian Portuguese does.
    return localeNumeros(
        sistema.language() == QLocale::C ? QLocale(QLocale::Portuguese, QLocale::Brazil) : sistema);
}

QString LocalCampo::texto() const
{
    if (mFim < 0)
        return QStringLiteral("campo ") + QString::number(mInicio);
    return QStringLiteral("posição ") + textoPosicao(mInicio, mFim);
}

double converteNumero(const QString &texto, int linha, LocalCampo local, const QLocale &numeros)
{
    // The readers run in this order: plain integer, simple decimal, then the locale's full reader.
    // A non-finite result from the last one is refused like a failed parse.
    const QString aparado = apara(texto);
    if (const auto inteiro = inteiroSimples(aparado))
        return double(*inteiro);
    if (const auto decimal = decimalSimples(aparado, numeros))
        return *decimal;
    bool ok = false;
    const double valor = numeros.toDouble(aparado, &ok);
    if (!ok || !std::isfinite(valor))
        throw erroNumero(aparado, linha, local, false);
    return valor;
}

NumeroExato converteExato(const QString &texto, int linha, LocalCampo local, const QLocale &numeros)
{
    const QString aparado = apara(texto);
    const QString ponto = numeros.decimalPoint();
    // Digits with the format's decimal point are read exactly only when the point is one character
    // and the digits are ASCII.
    if (ponto.size() == 1 && numeros.zeroDigit() == QLatin1String("0")) {
        if (const auto exato = NumeroExato::le(aparado, ponto.front()))
            return *exato;
    }
    // Other shapes the regional format reads ("1e3"): by the double's shortest digits.
    return *NumeroExato::deValor(converteNumero(aparado, linha, local, numeros));
}

QVariant converteValorNumerico(const QString &texto, int linha, LocalCampo local,
                               const QLocale &numeros)
{
    return converteExato(texto, linha, local, numeros).valor();
}

qint64 converteInteiro(const QString &texto, int linha, LocalCampo local)
{
    const QString aparado = apara(texto);
    const auto inteiro = inteiroSimples(aparado);
    if (!inteiro)
        throw erroNumero(aparado, linha, local, true);
    return *inteiro;
}

QDate dataDDMMYYYY(const QString &texto, QDate hoje)
{
    // Views of the text: a file reads hundreds of thousands of dates.
    const QStringView t(texto);
    // The views cover characters 0-1, 2-3 and 4-7. A text shorter than eight characters gives
    // shorter or empty parts, and an empty part fails.
    const auto dia = parteData(t.mid(0, 2));
    const auto mes = parteData(t.mid(2, 2));
    const auto ano = parteData(t.mid(4, 4));
    if (!dia || !mes || !ano)
        return QDate();
    int a = *ano;
    // The width test uses the trimmed year. With hoje in 2024, "24" gives 2024 and "73" gives
    // 2073. "74" would give 2074, past 2073, so it becomes 1974. "80" becomes 1980.
    if (aparaVista(t.mid(4, 4)).size() <= 2) {
        // Two-digit years slide with the calendar: fifty years back, forty-nine ahead.
        const int atual = (hoje.isValid() ? hoje : QDate::currentDate()).year();
        a += atual - atual % 100;
        if (a < atual - 50)
            a += 100;
        else if (a > atual + 49)
            a -= 100;
    }
    // Year 0, for example "0000", is refused here. An impossible day or month still yields an
    // invalid QDate from the constructor.
    if (a < 1)
        return QDate();
    return QDate(a, *mes, *dia);
}

QDate converteData(const QString &texto, int linha, LocalCampo local)
{
    const QDate data = dataDDMMYYYY(texto);
    if (!data.isValid())
        throw db::Error(QStringLiteral("Data \"%1\" não é uma data válida (linha %2, %3).")
                            .arg(textoMostrado(semBrancosADireita(texto)))
                            .arg(linha)
                            .arg(local.texto()));
    return data;
}

// Fixed positions hold plain integers nearly always: those are read from the line itself,
// anything else goes through the conversion that reports it.
double numeroPosicao(const QString &linha, int inicio, int fim, int numeroLinha,
                     const QLocale &numeros)
{
    // The fast path reads a view of the line without allocating. The fallback copies the raw text,
    // and converteNumero trims it.
    if (const auto inteiro = inteiroSimples(aparaVista(trechoVista(linha, inicio, fim))))
        return double(*inteiro);
    return converteNumero(trecho(linha, inicio, fim), numeroLinha,
                          LocalCampo::posicoes(inicio, fim), numeros);
}

NumeroExato exatoPosicao(const QString &linha, int inicio, int fim, int numeroLinha,
                         const QLocale &numeros)
{
    if (const auto inteiro = inteiroSimples(aparaVista(trechoVista(linha, inicio, fim))))
        return NumeroExato::inteiro(*inteiro);
    return converteExato(trecho(linha, inicio, fim), numeroLinha, LocalCampo::posicoes(inicio, fim),
                         numeros);
}

QVariant valorPosicao(const QString &linha, int inicio, int fim, int numeroLinha,
                      const QLocale &numeros)
{
    return exatoPosicao(linha, inicio, fim, numeroLinha, numeros).valor();
}

qint64 inteiroPosicao(const QString &linha, int inicio, int fim, int numeroLinha)
{
    if (const auto inteiro = inteiroSimples(aparaVista(trechoVista(linha, inicio, fim))))
        return *inteiro;
    return converteInteiro(trecho(linha, inicio, fim), numeroLinha,
                           LocalCampo::posicoes(inicio, fim));
}

QDate dataPosicao(const QString &linha, int inicio, int fim, int numeroLinha)
{
    // Dates get the raw text of the positions, not a trimmed one.
    return converteData(trecho(linha, inicio, fim), numeroLinha, LocalCampo::posicoes(inicio, fim));
}

} // namespace vorna::importacao
