// The rules the search dialogs share: comparisons, case, the statement lines of a search and
// the first generation's keyword sorting.

#include "BasePesquisa.h"
#include "db/Identifier.h"
#include "db/StatementMarkers.h"
#include "search/C_PesquisaGlobal.h"
#include "search/PesquisaComum.h"

using namespace vorna;
using namespace vorna::search;

namespace {

// One row of the predicate table: the comparison as it is chosen, the typed value, the SQL
// fragment expected, and the value expected to be bound to :PESQUISA.
struct CasoPredicado
{
    const char *operador;
    const char *valor;
    const char *texto;
    const char *vinculado;
};

TEST(Predicado, CadaComparacaoVinculaOValorAparado)
{
    // Traced through the table: "Contendo" with "  boi " is trimmed and wrapped as "%boi%",
    // "Iniciado" gives "boi%" and "Finalizado" gives "%boi". The other operators bind the trimmed
    // value as it stands, so the quoted text given to "<" is only a value and never enters the
    // fragment. An empty "Contendo" binds "%%".
    const CasoPredicado casos[] = {
        {"Contendo", "  boi ", " LIKE :PESQUISA", "%boi%"},
        {"Iniciado", "boi", " LIKE :PESQUISA", "boi%"},
        {"Finalizado", "boi", " LIKE :PESQUISA", "%boi"},
        {"=", " 12 ", " = :PESQUISA", "12"},
        {"<", "x' OR '1'='1", " < :PESQUISA", "x' OR '1'='1"},
        {"<=", "a", " <= :PESQUISA", "a"},
        {">", "a", " > :PESQUISA", "a"},
        {">=", "a", " >= :PESQUISA", "a"},
        {"<>", "a", " <> :PESQUISA", "a"},
        {"Contendo", "", " LIKE :PESQUISA", "%%"},
    };
    for (const CasoPredicado &c : casos) {
        SCOPED_TRACE(c.operador);
        const CondicaoPesquisa p =
            predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor));
        EXPECT_EQ(p.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(p.valor, QString::fromUtf8(c.vinculado));
    }
    // An operator outside the table throws db::Error rather than being passed into the SQL, even
    // the plain word "LIKE".
    EXPECT_THROW(predicado(QStringLiteral("LIKE"), QStringLiteral("a")), db::Error);
}

TEST(Predicado, SoAsLetrasDeAAZMudamDeCaixa)
{
    // Only A to Z change case: "ação" becomes "AçãO", and the accented letters keep their case in
    // both directions.
    EXPECT_EQ(maiusculasAscii(QStringLiteral("ação boi; drop")), QStringLiteral("AçãO BOI; DROP"));
    EXPECT_EQ(minusculasAscii(QStringLiteral("AÇÃO BOI")), QStringLiteral("aÇÃo boi"));
    // quoteIdentifier wraps the name in double quotes and doubles any double quote inside it.
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("Ra\"zão")), QStringLiteral("\"Ra\"\"zão\""));
}

TEST(InstrucaoPesquisa, UmaSegundaPesquisaTrocaACondicaoEMantemAOrdem)
{
    // The statement has marker lines for WHERE and ORDER BY. insereCondicao puts "WHERE " plus the
    // condition on the line right after the WHERE marker.
    const QStringList base = {"SELECT * FROM (",      "select 1 A from dual",    ")",
                              "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"A\""};
    const QStringList primeira = insereCondicao(base, "Upper(\"A\") LIKE :PESQUISA");
    EXPECT_EQ(primeira,
              (QStringList{"SELECT * FROM (", "select 1 A from dual", ")", "/* Clausula WHERE */",
                           "WHERE Upper(\"A\") LIKE :PESQUISA", "/* Clausula ORDER BY */",
                           "ORDER BY \"A\""}));
    // A second call replaces the WHERE line that follows the marker instead of adding another one,
    // and the ORDER BY lines are left as they were.
    const QStringList segunda = insereCondicao(primeira, "\"A\" = :PESQUISA");
    EXPECT_EQ(
        segunda,
        (QStringList{"SELECT * FROM (", "select 1 A from dual", ")", "/* Clausula WHERE */",
                     "WHERE \"A\" = :PESQUISA", "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

// One statement shape for insereCondicao, with a name that is printed when its case fails.
struct CasoMarcadores
{
    const char *nome;
    QStringList linhas;
    QStringList esperado;
};

// A statement without one of the markers keeps its select and its sort; the search replaces
// an earlier condition instead of piling up.
TEST(InstrucaoPesquisa, SemUmDosMarcadoresOSelectEAOrdemFicam)
{
    // The expected lists are built from the same marker constants that insereCondicao looks for.
    const QString w = db::WhereMarker;
    const QString o = db::OrderByMarker;
    // Traced: without the ORDER BY marker, the old "WHERE A = 1" after the WHERE marker is
    // replaced. Without the WHERE marker, that marker and the condition go in before the ORDER BY
    // marker. With neither marker, both are appended at the end.
    const CasoMarcadores casos[] = {
        {"sem marcador ORDER BY",
         {"SELECT A FROM T", w, "WHERE A = 1"},
         {"SELECT A FROM T", w, "WHERE \"A\" = :PESQUISA"}},
        {"sem marcador WHERE",
         {"SELECT A FROM T", o, "ORDER BY A"},
         {"SELECT A FROM T", w, "WHERE \"A\" = :PESQUISA", o, "ORDER BY A"}},
        {"sem marcadores", {"SELECT A FROM T"}, {"SELECT A FROM T", w, "WHERE \"A\" = :PESQUISA"}},
    };
    for (const CasoMarcadores &c : casos)
        EXPECT_EQ(insereCondicao(c.linhas, "\"A\" = :PESQUISA"), c.esperado) << c.nome;
}

// One case for ordenaPorPalavrasChave: the statement, the column whose title was clicked, and the
// single-line result expected.
struct CasoOrdenacao
{
    const char *instrucao;
    const char *campo;
    const char *esperado;
};

TEST(OrdenacaoPalavrasChave, ReconstroiEmUmaLinhaEAlternaADirecao)
{
    // Line breaks become spaces, so the result is one line. Clicking the column already sorted ASC
    // flips it to DESC, and a second click flips it back. A different column starts at ASC. The
    // old ORDER BY and its comment are cut off, which leaves the doubled space seen in the
    // expected text.
    const CasoOrdenacao casos[] = {
        {"select * from T\n", "NOME", "select * from T order by \"NOME\" ASC /* ORDER ASC */"},
        {"select * from T\nwhere A like :WordSearch\n", "NOME",
         "select * from T\n where A like :WordSearch order by \"NOME\" ASC /* ORDER ASC */"},
        {"select * from T where A = 1 order by \"NOME\" ASC /* ORDER ASC */\n", "NOME",
         "select * from T  where A = 1 order by \"NOME\" DESC /* ORDER DESC */"},
        {"select * from T order by \"NOME\" DESC /* ORDER DESC */\n", "NOME",
         "select * from T  order by \"NOME\" ASC /* ORDER ASC */"},
        {"select * from T order by \"NOME\" ASC /* ORDER ASC */\n", "CODIGO",
         "select * from T  order by \"CODIGO\" ASC /* ORDER ASC */"},
        // The caller's own order by the very column: the click takes it off.
        {"select * from T order by \"NOME\"\n", "NOME", "select * from T "},
    };
    for (const CasoOrdenacao &c : casos) {
        SCOPED_TRACE(c.instrucao);
        EXPECT_EQ(
            ordenaPorPalavrasChave(QString::fromUtf8(c.instrucao), QString::fromUtf8(c.campo)),
            QString::fromUtf8(c.esperado));
    }
}

} // namespace
