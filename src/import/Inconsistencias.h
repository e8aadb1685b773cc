#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace vorna::importacao {

// One inconsistency found in a supplier file, as the report lists it.
struct Inconsistencia
{
    // Field widths of the list; longer texts are cut to them. The position is wide enough
    // for every position text the readers write ("158 a 162 e 168 a 172").
    static constexpr int LarguraArquivo = 60;
    static constexpr int LarguraPosicao = 30;
    static constexpr int LarguraConteudo = 30;
    static constexpr int LarguraErro = 500;

    int ID_IMPORTACAO_PRODUTO_ARQUIVO = 0;
    QString ARQUIVO;
    int LINHA = 0;
    QString POSICAO;
    QString CONTEUDO;
    QString ERRO;

    bool operator==(const Inconsistencia &) const = default;
};

// The in-memory list the readers fill; never written to the database. Entries keep the
// order in which they were found.
class ListaInconsistencias
{
public:
    virtual ~ListaInconsistencias() = default;

    // Empties the list (the detail screen does it before each file).
    void abre();

    // Appends one entry; the last four values are converted to text and cut to the widths.
    virtual void adicionaInconsistencia(int idArquivo, int linha, const QVariant &arquivo,
                                        const QVariant &posicao, const QVariant &conteudo,
                                        const QVariant &erro);

    // True when an entry was appended since the last reset.
    bool gerouInconsistencia() const { return mGerou; }
    void reiniciaGerouInconsistencia() { mGerou = false; }

    const QList<Inconsistencia> &entradas() const { return mEntradas; }
    const Inconsistencia &at(qsizetype i) const { return mEntradas.at(i); }
    qsizetype count() const { return mEntradas.size(); }
    bool isEmpty() const { return mEntradas.isEmpty(); }

private:
    QList<Inconsistencia> mEntradas;
    bool mGerou = false;
};

} // namespace vorna::importacao
