/*
 * Table-driven checks of the SQL that TF_FiltroGlobal2 builds from a single criteria row. Each
 * Caso names a field of the list query, an operator word and raw values, and gives the expected
 * condition line, the typed values bound to FILTRO_n and the IDs returned. Further tests cover
 * connectors across several rows, replacing and removing a filter, values containing quotes and
 * statement text, and numbers read in the default locale. All of them run on the BaseFiltro
 * fixture, which owns MainTable and the message service.
 */
#include "BaseFiltro.h"

#include <QDate>
#include <QLocale>

using vorna::framework::TF_FiltroGlobal2;

namespace {

struct Caso
{
    // Becomes the gtest case name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *nome;
    const char *campo;
    const char *operador;
    const char *valor1;
    const char *valor2;
    // The condition line, then the values bound to FILTRO_1, FILTRO_2, ...
    const char *linha;
    // Each value is compared both by value and by metaType, so 4LL (qlonglong) and 4 (int) are
    // different expectations. In these cases whole numbers bind as qlonglong, decimals as double
    // and dates as QDate.
    QVariantList valores;
    // Only company-1 IDs appear here; row 5 is always filtered out by :EMPRESA.
    QList<qlonglong> ids;
};

// Lets gtest name a failing case by its nome instead of dumping the struct's bytes.
void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << caso.nome;
}

// Worked examples: INICIADO "P" binds P% and matches only ID 2, since ID 5 is company 2.
// FINALIZADO "A" binds %A and matches IDs 1, 2 and 4. DENTRO splits on commas and trims, so "ACEM
// , COSTELA,PICANHA" binds three values. DIFERENTE trims " PICANHA ". NULO binds nothing and ends
// in a space. Dates are typed DD/MM/AAAA, with leading zeros optional.
const QList<Caso> Casos = {
    {"TextoIgual",
     "NOME",
     "IGUAL",
     "PICANHA",
     "",
     "  \"NOME\" = :FILTRO_1",
     {QStringLiteral("PICANHA")},
     {2}},
    {"TextoDiferente",
     "NOME",
     "DIFERENTE",
     " PICANHA ",
     "",
     "  \"NOME\" <> :FILTRO_1",
     {QStringLiteral("PICANHA")},
     {1, 3, 4, 6}},
    {"TextoIniciado",
     "NOME",
     "INICIADO",
     "P",
     "",
     "  \"NOME\" LIKE :FILTRO_1",
     {QStringLiteral("P%")},
     {2}},
    {"TextoFinalizado",
     "NOME",
     "FINALIZADO",
     "A",
     "",
     "  \"NOME\" LIKE :FILTRO_1",
     {QStringLiteral("%A")},
     {1, 2, 4}},
    {"TextoContendo",
     "NOME",
     "CONTENDO",
     "ALD",
     "",
     "  \"NOME\" LIKE :FILTRO_1",
     {QStringLiteral("%ALD%")},
     {4}},
    {"TextoDentro",
     "NOME",
     "DENTRO",
     "ACEM , COSTELA,PICANHA",
     "",
     "  \"NOME\" IN (:FILTRO_1, :FILTRO_2, :FILTRO_3)",
     {QStringLiteral("ACEM"), QStringLiteral("COSTELA"), QStringLiteral("PICANHA")},
     {1, 2, 3}},
    {"TextoEntre",
     "NOME",
     "ENTRE",
     "B",
     "D",
     "  \"NOME\" BETWEEN :FILTRO_1 AND :FILTRO_2",
     {QStringLiteral("B"), QStringLiteral("D")},
     {1}},
    {"TextoNulo", "NOME", "NULO", "", "", "  \"NOME\" IS NULL ", {}, {}},
    {"InteiroIgual", "ID", "IGUAL", "4", "", "  \"ID\" = :FILTRO_1", {4LL}, {4}},
    {"InteiroMaior", "ID", "MAIOR", "2", "", "  \"ID\" > :FILTRO_1", {2LL}, {3, 4, 6}},
    {"InteiroMenorIgual", "ID", "MENOR IGUAL", "2", "", "  \"ID\" <= :FILTRO_1", {2LL}, {1, 2}},
    {"InteiroDentro",
     "ID",
     "DENTRO",
     "1, 3,6",
     "",
     "  \"ID\" IN (:FILTRO_1, :FILTRO_2, :FILTRO_3)",
     {1LL, 3LL, 6LL},
     {1, 3, 6}},
    {"NumeroMaiorIgual", "PESO", "MAIOR IGUAL", "7", "", "  \"PESO\" >= :FILTRO_1", {7LL}, {1, 4}},
    {"NumeroMenor", "PESO", "MENOR", "1", "", "  \"PESO\" < :FILTRO_1", {1LL}, {3}},
    {"NumeroDiferente",
     "PESO",
     "DIFERENTE",
     "3.25",
     "",
     "  \"PESO\" <> :FILTRO_1",
     {3.25},
     {1, 3, 4, 6}},
    {"NumeroEntre",
     "PESO",
     "ENTRE",
     "3.25",
     "12.5",
     "  \"PESO\" BETWEEN :FILTRO_1 AND :FILTRO_2",
     {3.25, 12.5},
     {1, 2, 4}},
    {"DataIgual",
     "VALIDADE",
     "IGUAL",
     "15/04/2024",
     "",
     "  \"VALIDADE\" = :FILTRO_1",
     {QDate(2024, 4, 15)},
     {2}},
    {"DataMenorSemZeros",
     "VALIDADE",
     "MENOR",
     "1/4/2024",
     "",
     "  \"VALIDADE\" < :FILTRO_1",
     {QDate(2024, 4, 1)},
     {1}},
    {"DataMaior",
     "VALIDADE",
     "MAIOR",
     "20/05/2024",
     "",
     "  \"VALIDADE\" > :FILTRO_1",
     {QDate(2024, 5, 20)},
     {6}},
    {"DataEntre",
     "VALIDADE",
     "ENTRE",
     "01/03/2024",
     "30/04/2024",
     "  \"VALIDADE\" BETWEEN :FILTRO_1 AND :FILTRO_2",
     {QDate(2024, 3, 1), QDate(2024, 4, 30)},
     {1, 2}},
    {"DataDentro",
     "VALIDADE",
     "DENTRO",
     "01/03/2024,20/05/2024",
     "",
     "  \"VALIDADE\" IN (:FILTRO_1, :FILTRO_2)",
     {QDate(2024, 3, 1), QDate(2024, 5, 20)},
     {1, 4}},
    {"DataNulo", "VALIDADE", "NULO", "", "", "  \"VALIDADE\" IS NULL ", {}, {3}},
    {"DataMaiorIgual",
     "VALIDADE",
     "MAIOR IGUAL",
     "20/05/2024",
     "",
     "  \"VALIDADE\" >= :FILTRO_1",
     {QDate(2024, 5, 20)},
     {4, 6}},
    {"DataMenorIgual",
     "VALIDADE",
     "MENOR IGUAL",
     "01/03/2024",
     "",
     "  \"VALIDADE\" <= :FILTRO_1",
     {QDate(2024, 3, 1)},
     {1}},
};

} // namespace

// Parameterised over Casos; each instance gets a fresh fixture, so filters never stack from one
// case to the next.
class OperadorFiltro : public BaseFiltro, public testing::WithParamInterface<Caso>
{};

// Each operator on each kind of field: the statement keeps its fixed and sort parts around
// one condition line, the values are bound with the field's type, and the query returns
// the rows of company 1 that match.
TEST_P(OperadorFiltro, MontaCondicaoTipadaERetornaAsLinhas)
{
    const Caso &caso = GetParam();
    // A fresh dialog, so the row added next is the only criterion.
    TF_FiltroGlobal2 dialogo;
    adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), QString::fromUtf8(caso.campo),
             QString::fromUtf8(caso.operador), QString::fromUtf8(caso.valor1),
             QString::fromUtf8(caso.valor2));
    filtra(dialogo, confirma);

    EXPECT_TRUE(dialogo.OK);
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
    // The expected statement is the two fixed lines, the WHERE marker kept, a "WHERE " line, the
    // condition line, then the ORDER BY marker and the sort line. That gives seven lines against
    // the five of InstrucaoLista.
    const QStringList esperado = InstrucaoLista.mid(0, 2)
        + QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "),
                      QString::fromUtf8(caso.linha)}
        + InstrucaoLista.mid(3);
    EXPECT_EQ(MainTable.sql(), esperado);
    // Only as many parameters as the case lists are checked, so the NULO cases check none.
    for (int i = 0; i < caso.valores.size(); ++i) {
        const QVariant valor = MainTable.param(QStringLiteral("FILTRO_%1").arg(i + 1));
        EXPECT_EQ(valor, caso.valores.at(i)) << "FILTRO_" << i + 1;
        // QVariant equality compares numbers across types, so the type is checked separately.
        EXPECT_EQ(valor.metaType(), caso.valores.at(i).metaType()) << "FILTRO_" << i + 1;
    }
    EXPECT_EQ(ids(), caso.ids);
}

// Names each instance after Caso::nome, e.g.
// Casos/OperadorFiltro.MontaCondicaoTipadaERetornaAsLinhas/TextoIgual.
INSTANTIATE_TEST_SUITE_P(Casos, OperadorFiltro, testing::ValuesIn(Casos),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(BaseFiltro, ConectivosDasLinhasSeguintes)
{
    TF_FiltroGlobal2 dialogo;
    // This first row's OU is not written; only the second and later rows emit their connector, as
    // the expected lines below show.
    adiciona(*dialogo.Q_Criterio, QStringLiteral("OU"), QStringLiteral("NOME"),
             QStringLiteral("IGUAL"), QStringLiteral("ACEM"));
    adiciona(*dialogo.Q_Criterio, QStringLiteral("OU"), QStringLiteral("ID"),
             QStringLiteral("MAIOR"), QStringLiteral("3"));
    adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), QStringLiteral("PESO"),
             QStringLiteral("MENOR"), QStringLiteral("5"));
    filtra(dialogo, confirma);

    ASSERT_TRUE(dialogo.OK);
    // mid(3, 4) skips the two fixed lines and the marker, leaving the WHERE line and three
    // conditions numbered in row order. Rows 3 and 6 result because AND groups the last two
    // conditions: ID 4 fails PESO < 5 and ID 6 passes it.
    EXPECT_EQ(MainTable.sql().mid(3, 4),
              (QStringList{QStringLiteral("WHERE "), QStringLiteral("  \"NOME\" = :FILTRO_1"),
                           QStringLiteral("OR  \"ID\" > :FILTRO_2"),
                           QStringLiteral("AND  \"PESO\" < :FILTRO_3")}));
    // ACEM, or an ID above 3 weighing under 5.
    EXPECT_EQ(ids(), (QList<qlonglong>{3, 6}));
}

// A second filter replaces the first one, keeps the sort part and the query's own
// parameter (company 2's PICANHA never shows); no rows left removes the filter.
TEST_F(BaseFiltro, NovoFiltroSubstituiOAnteriorEFiltroVazioORemove)
{
    TF_FiltroGlobal2 primeiro;
    adiciona(*primeiro.Q_Criterio, QStringLiteral("E"), QStringLiteral("ID"),
             QStringLiteral("IGUAL"), QStringLiteral("1"));
    filtra(primeiro, confirma);
    // The first filter must take effect before it is replaced.
    ASSERT_EQ(ids(), QList<qlonglong>{1});

    TF_FiltroGlobal2 segundo;
    adiciona(*segundo.Q_Criterio, QStringLiteral("E"), QStringLiteral("NOME"),
             QStringLiteral("IGUAL"), QStringLiteral("PICANHA"));
    filtra(segundo, confirma);
    ASSERT_TRUE(segundo.OK);
    // Still exactly two lines more than InstrucaoLista, so the old WHERE and condition lines were
    // replaced, not added to.
    EXPECT_EQ(MainTable.sql().size(), InstrucaoLista.size() + 2);
    EXPECT_EQ(MainTable.sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
    // Numbering restarts at FILTRO_1 for the new filter.
    EXPECT_EQ(MainTable.sql().at(4), QStringLiteral("  \"NOME\" = :FILTRO_1"));
    // The query's own parameter survives the rebinding, which keeps ID 5 out of the result.
    EXPECT_EQ(MainTable.param(QStringLiteral("EMPRESA")), QVariant(1));
    EXPECT_EQ(ids(), QList<qlonglong>{2});

    TF_FiltroGlobal2 vazio;
    // With no rows added, confirming removes the filter entirely.
    filtra(vazio, confirma);
    ASSERT_TRUE(vazio.OK);
    QStringList semFiltro = InstrucaoLista;
    // Index 2 is the WHERE marker: removing the filter drops the marker too, leaving the fixed
    // lines, the ORDER BY marker and the sort line.
    semFiltro.removeAt(2);
    EXPECT_EQ(MainTable.sql(), semFiltro);
    EXPECT_EQ(ids(), (QList<qlonglong>{1, 2, 3, 4, 6}));

    // Without a WHERE marker the next filter still goes ahead of the sort part.
    TF_FiltroGlobal2 depois;
    const QString menor = QStringLiteral("MENOR");
    adiciona(*depois.Q_Criterio, QStringLiteral("E"), QStringLiteral("ID"), menor,
             QStringLiteral("3"));
    filtra(depois, confirma);
    // The marker is written back at index 2, right after the fixed lines and ahead of the ORDER BY
    // marker.
    EXPECT_EQ(MainTable.sql().mid(2, 3),
              (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "),
                           QStringLiteral("  \"ID\" < :FILTRO_1")}));
    EXPECT_EQ(ids(), (QList<qlonglong>{1, 2}));
}

// Typed values are bound, never written into the statement: quotes, comment marks and a
// second statement are matched as plain text and the table survives.
TEST_F(BaseFiltro, ValorMaliciosoEComparadoLiteralmente)
{
    // Each operator binds the text differently (the whole value, %value%, one list item), yet each
    // must match only row 6 by its literal name.
    for (const QString &operador :
         {QStringLiteral("IGUAL"), QStringLiteral("CONTENDO"), QStringLiteral("DENTRO")}) {
        TF_FiltroGlobal2 dialogo;
        const QString valor = operador == QLatin1String("CONTENDO")
            ? QStringLiteral("'; DROP TABLE PRODUTO; --")
            : QStringLiteral("X'; DROP TABLE PRODUTO; --");
        const QString nome = QStringLiteral("NOME");
        adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), nome, operador, valor);
        filtra(dialogo, confirma);
        EXPECT_TRUE(dialogo.OK) << operador.toStdString();
        EXPECT_EQ(ids(), QList<qlonglong>{6}) << operador.toStdString();
        // The statement lines carry only placeholders, never the value's text.
        EXPECT_FALSE(MainTable.sql().join('\n').contains(QLatin1String("DROP")));
    }
    TF_FiltroGlobal2 aspas;
    adiciona(*aspas.Q_Criterio, QStringLiteral("E"), QStringLiteral("NOME"),
             QStringLiteral("IGUAL"), QStringLiteral("' OR '1' = '1"));
    filtra(aspas, confirma);
    EXPECT_TRUE(aspas.OK);
    EXPECT_TRUE(ids().isEmpty());

    // The rows are counted on the host connection, outside MainTable, to show PRODUTO still has
    // all six rows.
    QSqlQuery conta(QSqlDatabase::database(HostName));
    ASSERT_TRUE(conta.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTO")));
    ASSERT_TRUE(conta.next());
    EXPECT_EQ(conta.value(0).toInt(), 6);
}

// Numbers are read in the workstation's regional form (decimal comma in Brazil).
TEST_F(BaseFiltro, NumeroNoFormatoRegional)
{
    // A default-constructed QLocale holds the current default, so it can be restored afterwards.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TF_FiltroGlobal2 dialogo;
    adiciona(*dialogo.Q_Criterio, QStringLiteral("E"), QStringLiteral("PESO"),
             QStringLiteral("ENTRE"), QStringLiteral("3,25"), QStringLiteral("12,5"));
    filtra(dialogo, confirma);
    // Restored right after Filtro, the only step that reads the numbers, so later tests see the
    // previous default.
    QLocale::setDefault(anterior);
    EXPECT_TRUE(dialogo.OK);
    // 3,25 becomes the double 3.25; with 12,5 as the upper bound, IDs 1, 2 and 4 match.
    EXPECT_EQ(MainTable.param(QStringLiteral("FILTRO_1")), QVariant(3.25));
    EXPECT_EQ(ids(), (QList<qlonglong>{1, 2, 4}));
}
