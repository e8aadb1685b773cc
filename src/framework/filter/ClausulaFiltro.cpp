#include "framework/filter/ClausulaFiltro.h"

#include "db/DataSet.h"
#include "framework/filter/Criterios.h"

#include <QDate>
#include <QLocale>

#include <optional>

namespace vorna::framework {

namespace {

// Index of the last line holding `marcador`; a marker on the first line counts as absent.
qsizetype linhaDoMarcador(const QStringList &linhas, const QString &marcador)
{
    for (qsizetype i = linhas.size() - 1; i > 0; --i) {
        if (linhas.at(i).contains(marcador))
            return i;
    }
    return 0;
}

QString comparacao(const QString &operador)
{
    static const QHash<QString, QString> sql = {
        {QStringLiteral("IGUAL"), QStringLiteral("=")},
        {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
        {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},
        {QStringLiteral("DENTRO"), QStringLiteral("IN")},
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
    };
    return sql.value(operador);
}

QString padrao(const QString &operador, const QString &valor)
{
    if (operador == QLatin1String("INICIADO"))
        return valor + QLatin1Char('%');
    if (operador == QLatin1String("FINALIZADO"))
        return QLatin1Char('%') + valor;
    if (operador == QLatin1String("CONTENDO"))
        return QLatin1Char('%') + valor + QLatin1Char('%');
    return valor;
}

// A number in the workstation's regional form, or in the plain form with a decimal point.
std::optional<QVariant> numero(const QString &texto)
{
    bool ok = false;
    for (const QLocale &local : {QLocale(), QLocale::c()}) {
        const qlonglong inteiro = local.toLongLong(texto, &ok);
        if (ok)
            return QVariant(inteiro);
        const double real = local.toDouble(texto, &ok);
        if (ok)
            return QVariant(real);
    }
    return std::nullopt;
}

struct FalhaValor
{
    ClausulaFiltro::Falha falha;
};

// A typed value as the field's class asks for; throws FalhaValor.
QVariant valorTipado(QMetaType::Type tipo, const QString &texto)
{
    switch (tipo) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return texto;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate data = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
        if (!data.isValid())
            throw FalhaValor{ClausulaFiltro::Falha::DataInvalida};
        return tipo == QMetaType::QDate ? QVariant(data) : QVariant(data.startOfDay());
    }
    default:
        if (const auto valor = numero(texto))
            return *valor;
        throw FalhaValor{ClausulaFiltro::Falha::Criterio};
    }
}

QString identificador(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

class Montagem
{
public:
    explicit Montagem(const db::DataSet &tabela) : mTabela(tabela) {}

    // The condition of one row, without its connective.
    QString condicao(const db::DataSet &criterios, int linha)
    {
        const auto texto = [&](const QString &coluna) {
            return criterios.value(linha, coluna).toString().trimmed();
        };
        const db::Field *campo = mTabela.findField(texto(criterio::Campo));
        const QString operador = texto(criterio::Operador);
        const QString sql = comparacao(operador);
        if (!campo || sql.isEmpty())
            throw FalhaValor{ClausulaFiltro::Falha::Criterio};

        const auto parametro = [&](const QString &valor) {
            const QString nome = QStringLiteral("FILTRO_%1").arg(mValores.size() + 1);
            mValores.insert(nome, valorTipado(campo->type(), padrao(operador, valor)));
            return QLatin1Char(':') + nome;
        };
        QString valores;
        if (operador == QLatin1String("ENTRE")) {
            // Numbered in order: the lower bound first.
            const QString de = parametro(texto(criterio::Valor1));
            valores = de + QStringLiteral(" AND ") + parametro(texto(criterio::Valor2));
        } else if (operador == QLatin1String("DENTRO")) {
            QStringList itens;
            for (const QString &item : texto(criterio::Valor1).split(QLatin1Char(',')))
                itens << parametro(item.trimmed());
            valores = QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (operador != QLatin1String("NULO")) {
            valores = parametro(texto(criterio::Valor1));
        }
        return identificador(campo->name()) + QLatin1Char(' ') + sql + QLatin1Char(' ') + valores;
    }

    QVariantMap valores() const { return mValores; }

private:
    const db::DataSet &mTabela;
    QVariantMap mValores;
};

QString conectivo(const QString &conector)
{
    if (conector == QLatin1String("E"))
        return QStringLiteral("AND");
    if (conector == QLatin1String("OU"))
        return QStringLiteral("OR");
    throw FalhaValor{ClausulaFiltro::Falha::Criterio};
}

} // namespace

InstrucaoDividida divideInstrucao(const QStringList &instrucao)
{
    InstrucaoDividida dividida{instrucao, {}};
    const qsizetype where = linhaDoMarcador(instrucao, MarcadorWhere);
    const qsizetype orderBy = linhaDoMarcador(instrucao, MarcadorOrderBy);
    if (orderBy > 0) {
        dividida.cauda = dividida.cabeca.mid(orderBy);
        dividida.cabeca.resize(orderBy);
    }
    // A WHERE marker inside the sort part stays there.
    if (where > 0 && where < dividida.cabeca.size())
        dividida.cabeca.resize(where);
    return dividida;
}

ClausulaFiltro montaClausulaFiltro(const db::DataSet &criterios, const db::DataSet &tabela)
{
    ClausulaFiltro clausula;
    Montagem montagem(tabela);
    try {
        for (int linha = 0; linha < criterios.recordCount(); ++linha) {
            if (linha == 0)
                clausula.linhas << MarcadorWhere << QStringLiteral("WHERE ");
            const QString conector = linha == 0
                ? QString()
                : conectivo(criterios.value(linha, criterio::Conector).toString().trimmed());
            clausula.linhas << conector + QStringLiteral("  ")
                    + montagem.condicao(criterios, linha);
        }
    } catch (const FalhaValor &f) {
        return ClausulaFiltro{f.falha, {}, {}};
    }
    clausula.valores = montagem.valores();
    return clausula;
}

} // namespace vorna::framework
