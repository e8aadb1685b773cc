#pragma once

// Fixtures for the layout readers: lines built by position, look-ups answered from
// tables, and an inconsistency list that also keeps the texts before the width cut.

#include "import/Inconsistencias.h"
#include "import/LeitorLeiaute.h"
#include "import/TextoLeiaute.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace vorna::importacao::teste {

// A fixed-width line of blanks into which fields are written at 1-based positions.
class LinhaFixa
{
public:
    explicit LinhaFixa(int tamanho) : mTexto(tamanho, QLatin1Char(' ')) {}
    explicit LinhaFixa(QString texto) : mTexto(std::move(texto)) {}

    LinhaFixa &em(int inicio, const QString &valor)
    {
        const int fim = inicio - 1 + int(valor.size());
        if (fim > mTexto.size())
            mTexto += QString(fim - mTexto.size(), QLatin1Char(' '));
        mTexto.replace(inicio - 1, valor.size(), valor);
        return *this;
    }
    LinhaFixa &tamanho(int n)
    {
        if (n < mTexto.size())
            mTexto.truncate(n);
        else
            mTexto += QString(n - mTexto.size(), QLatin1Char(' '));
        return *this;
    }
    const QString &texto() const { return mTexto; }
    operator QString() const { return mTexto; }

private:
    QString mTexto;
};

// Look-ups answered from tables, counting how often each was asked.
class ConsultasTabela : public ConsultasLeiaute
{
public:
    QHash<QString, QString> caixas; // box -> file that brought it
    QHash<QString, QString> caixasLote; // box -> another file of the batch
    QHash<QString, QVariant> produtos; // supplier code -> SEQUENCIAL_PRODUTO
    QSet<QString> fornecedores; // CNPJ (raw)
    QSet<QString> especies; // CNPJ + "/" + id
    QSet<QString> idades; // CNPJ + "/" + id

    int perguntasCaixa = 0;
    int perguntasProduto = 0;
    int perguntasFornecedor = 0;
    int perguntasEspecie = 0;
    int perguntasIdade = 0;
    QStringList caixasPerguntadas;

    std::optional<QString> caixaImportada(const QString &numeroCaixa) override
    {
        ++perguntasCaixa;
        caixasPerguntadas.append(numeroCaixa);
        if (caixas.contains(numeroCaixa))
            return caixas.value(numeroCaixa);
        return std::nullopt;
    }
    std::optional<QString> caixaNoLote(const QString &numeroCaixa) override
    {
        if (caixasLote.contains(numeroCaixa))
            return caixasLote.value(numeroCaixa);
        return std::nullopt;
    }
    std::optional<QVariant> produto(const QString &codigo) override
    {
        ++perguntasProduto;
        if (produtos.contains(codigo))
            return produtos.value(codigo);
        return std::nullopt;
    }
    bool fornecedorIntegracao(const QString &cnpj) override
    {
        ++perguntasFornecedor;
        return fornecedores.contains(cnpj);
    }
    bool especieIntegracao(const QString &cnpj, const QVariant &id) override
    {
        ++perguntasEspecie;
        return especies.contains(cnpj + QLatin1Char('/') + id.toString());
    }
    bool idadeIntegracao(const QString &cnpj, const QVariant &id) override
    {
        ++perguntasIdade;
        return idades.contains(cnpj + QLatin1Char('/') + id.toString());
    }
};

// One expected entry, with the texts as the reader words them (before the list's cut).
struct Entrada
{
    int linha = 1;
    QString posicao;
    QString conteudo;
    QString erro;

    bool operator==(const Entrada &) const = default;
};

inline void PrintTo(const Entrada &e, std::ostream *os)
{
    *os << "{linha " << e.linha << ", \"" << e.posicao.toStdString() << "\", \""
        << e.conteudo.toStdString() << "\", \"" << e.erro.toStdString() << "\"}";
}

class ListaRegistrada : public ListaInconsistencias
{
public:
    QList<Entrada> brutas;

    void adicionaInconsistencia(int idArquivo, int linha, const QVariant &arquivo,
                                const QVariant &posicao, const QVariant &conteudo,
                                const QVariant &erro) override
    {
        brutas.append({linha, posicao.toString(), conteudo.toString(), erro.toString()});
        ListaInconsistencias::adicionaInconsistencia(idArquivo, linha, arquivo, posicao, conteudo,
                                                     erro);
    }
};

// A reader with its fixture: the look-ups, the list and the context of one file.
struct Bancada
{
    ConsultasTabela consultas;
    ListaRegistrada lista;
    ContextoLeitura contexto{QStringLiteral("ARQUIVO.TXT"), lista, consultas, QVariant()};

    std::vector<Entrada> entradas() const
    {
        return std::vector<Entrada>(lista.brutas.cbegin(), lista.brutas.cend());
    }
};

// The number format the tests read in, whatever the machine's regional settings.
inline QLocale brasil()
{
    return localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

inline QLocale estadosUnidos()
{
    return localeNumeros(QLocale(QLocale::English, QLocale::UnitedStates));
}

inline std::vector<Entrada> nenhuma()
{
    return {};
}

} // namespace vorna::importacao::teste

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << v.typeName() << ':' << v.toString().toStdString();
}
QT_END_NAMESPACE
