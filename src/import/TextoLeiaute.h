#pragma once

#include "import/NumeroExato.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

// Small text routines shared by the layout readers. Positions are 1-based and inclusive.
namespace vorna::importacao {

// True when the raw text at positions inicio .. inicio+largura-1 (not trimmed) is neither
// empty nor the all-zeros text. Blanks count as filled.
bool campoPreenchido(const QString &linha, int inicio, const QString &zeros, int largura);

// Field k (from 1; below 1 counts as 1) of a line split by `separador`. With fewer than k
// separators, the last field that exists (empty when the line ends with a separator).
QString extraiCampo(int k, const QString &linha, const QString &separador);

// CSV field n = 0..9, that is extraiCampo(n + 1, linha, ";"); any other n gives field 1.
QString campoCSV(int n, const QString &linha);

// Greater than 0 exactly when the line holds at least n separators: the position of the
// n-th one within the text left after cutting the line behind each earlier hit.
int posicaoDelimitador(int n, const QString &linha, const QString &separador);

// Leading "0" characters removed; a text of zeros only comes back unchanged.
QString removeZerosEsquerda(const QString &texto);

// At least one character, and only the digits 0 to 9.
bool somenteDigitos(QStringView texto);

// Without leading and trailing blanks and control characters.
QString apara(const QString &texto);
// The same without copying.
QStringView aparaVista(QStringView texto);

// U+0000..U+001F and U+007F: no column may keep them, and a NUL breaks PostgreSQL statements.
bool ehControle(QChar c);
// Index of the first control character, or -1.
qsizetype posicaoControle(QStringView texto);

// Longest piece of a file's text a message repeats.
constexpr qsizetype LimiteTextoMostrado = 40;
// A file's text as messages show it: control characters written as "\x00", and cut after
// `limite` characters with "…".
QString textoMostrado(QStringView texto, qsizetype limite = LimiteTextoMostrado);

// Raw text of positions inicio .. fim; what exists of it beyond the end of the line.
QString trecho(const QString &linha, int inicio, int fim);
// The same, trimmed.
QString trechoAparado(const QString &linha, int inicio, int fim);

// Trimmed text empty or equal to the layout's all-zeros text.
bool campoAusente(const QString &textoAparado, const QString &zeros);

// "7 a 15".
QString textoPosicao(int inicio, int fim);

// Regional number formats the files' numbers and the typed document and series are read in.
// Each operation gets one and hands it to its readers; group separators are always refused.
// The system's, or Brazilian Portuguese where the system has none (C/POSIX).
QLocale localeNumerosPadrao();
// A format chosen by name (the command line's --locale).
QLocale localeNumeros(QLocale escolhido);

// Where a converted field sits, named in the conversion messages: "posição 85 a 90" for
// fixed positions, "campo 5" for a CSV field. The text is made only when a message needs it.
class LocalCampo
{
public:
    static LocalCampo posicoes(int inicio, int fim) { return LocalCampo(inicio, fim); }
    static LocalCampo campo(int numero) { return LocalCampo(numero, -1); }
    QString texto() const;

    bool ehCampo() const { return mFim < 0; }
    int inicio() const { return mInicio; } // first position, or the CSV field's number
    int fim() const { return mFim; }
    // The same field, or a fixed range inside this one.
    bool contem(const LocalCampo &outro) const
    {
        if (ehCampo() || outro.ehCampo())
            return ehCampo() && outro.ehCampo() && mInicio == outro.mInicio;
        return mInicio <= outro.mInicio && outro.mFim <= mFim;
    }

private:
    LocalCampo(int inicio, int fim) : mInicio(inicio), mFim(fim) {}
    int mInicio;
    int mFim; // below 0 for a CSV field numbered mInicio
};

// Conversions of field texts. Each throws db::Error with the line, the place and the text.
double converteNumero(const QString &texto, int linha, LocalCampo local, const QLocale &numeros);
// The same number exactly: what converteNumero() accepts, never through a double when it is
// written as digits with the format's decimal point.
NumeroExato converteExato(const QString &texto, int linha, LocalCampo local,
                          const QLocale &numeros);
// That number as it is bound (NumeroExato::valor()).
QVariant converteValorNumerico(const QString &texto, int linha, LocalCampo local,
                               const QLocale &numeros);
qint64 converteInteiro(const QString &texto, int linha, LocalCampo local);
// DDMMYYYY: day from positions 1-2, month 3-4 (trimmed), year 5-8 (trimmed).
QDate converteData(const QString &texto, int linha, LocalCampo local);
// The same without throwing: an invalid QDate when the text is no valid date. A year of one
// or two digits lands within [year of `hoje` - 50, year of `hoje` + 49]; an invalid `hoje`
// is today.
QDate dataDDMMYYYY(const QString &texto, QDate hoje = QDate());

// Conversions of fixed positions: the trimmed text of the positions (raw for dates).
double numeroPosicao(const QString &linha, int inicio, int fim, int numeroLinha,
                     const QLocale &numeros);
NumeroExato exatoPosicao(const QString &linha, int inicio, int fim, int numeroLinha,
                         const QLocale &numeros);
QVariant valorPosicao(const QString &linha, int inicio, int fim, int numeroLinha,
                      const QLocale &numeros);
qint64 inteiroPosicao(const QString &linha, int inicio, int fim, int numeroLinha);
QDate dataPosicao(const QString &linha, int inicio, int fim, int numeroLinha);

} // namespace vorna::importacao
