/*
 * Checks splitSqlScript, which cuts a script into statements at semicolons that fall outside
 * quoted text, quoted identifiers, comments and dollar-quoted bodies. Each statement is trimmed
 * and has no final semicolon, and comments outside statements are dropped. Empty pieces yield no
 * statement, so a script of only comments and blanks gives an empty list. A string, identifier,
 * comment or dollar body left open makes the call throw db::Error.
 */
#include "db/Error.h"
#include "erp/SqlScript.h"

#include <gtest/gtest.h>

using vorna::erp::splitSqlScript;

namespace {

struct SplitCase
{
    const char *name;
    const char *script;
    QStringList statements;
};

class SplitSqlScript : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(SplitSqlScript, YieldsTheStatements)
{
    EXPECT_EQ(splitSqlScript(QString::fromUtf8(GetParam().script)), GetParam().statements);
}

// In a tagged body, only the matching $body$ closes it, so the inner $$ text stays part of the
// statement. "$1" is a positional parameter and does not open a body, so the semicolon after it
// still ends the statement.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSqlScript,
    ::testing::Values(
        SplitCase{"Plain",
                  "create table a (x int);\n insert into a values (1) ;",
                  {"create table a (x int)", "insert into a values (1)"}},
        SplitCase{"LastWithoutSemicolon", "select 1; select 2", {"select 1", "select 2"}},
        SplitCase{"SemicolonInText",
                  "insert into a values ('x;y');select 'it''s;'",
                  {"insert into a values ('x;y')", "select 'it''s;'"}},
        SplitCase{"SemicolonInIdentifier", "select 1 \"a;b\";", {"select 1 \"a;b\""}},
        SplitCase{"Comments",
                  "-- head; note\nselect 1; /* a; b */ select 2;\n-- tail;",
                  {"select 1", "select 2"}},
        SplitCase{
            "CommentMarksInText", "select '-- no', '/* no */';", {"select '-- no', '/* no */'"}},
        SplitCase{"DollarBody",
                  "create function f() returns void language plpgsql as $$\nbegin\n"
                  "  perform 1; perform 2;\nend;\n$$;\nselect f();",
                  {"create function f() returns void language plpgsql as $$\nbegin\n"
                   "  perform 1; perform 2;\nend;\n$$",
                   "select f()"}},
        SplitCase{"TaggedDollarBodyHoldingDollars",
                  "do $body$ begin execute $$select 1; select 2$$; end $body$; select 3",
                  {"do $body$ begin execute $$select 1; select 2$$; end $body$", "select 3"}},
        SplitCase{"PositionalParameterIsNoTag", "select $1, $2;", {"select $1, $2"}},
        SplitCase{"OnlyCommentsAndBlanks", "  -- nothing\n /* here */ ;; \n", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SplitSqlScriptErrors, UnterminatedPartsAreRefused)
{
    // Each script leaves one construct open: a string, an identifier, a block comment and a $$
    // body. The semicolons inside the body do not end the statement.
    for (const char *script :
         {"select 'open;", "select \"open", "select 1 /* open", "do $$ begin null; end;"}) {
        EXPECT_THROW(splitSqlScript(QString::fromUtf8(script)), vorna::db::Error) << script;
    }
}

} // namespace
