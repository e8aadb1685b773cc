// Session routines that need no database, and the guards that keep others from asking it.

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "session/U_VORNA.h"

#include <gtest/gtest.h>

#include <functional>

using vorna::db::DataSet;
using vorna::db::FieldDef;

namespace {

// IIF returns the second argument when the first converts to true and the third otherwise: nonzero
// numbers and the text "true" count as true, while zero, "false" and a null QVariant count as
// false.
TEST(IIF, DevolveOSegundoOuOTerceiroPeloPrimeiro)
{
    struct Case
    {
        QVariant condicao;
        bool verdadeiro;
    };
    const Case cases[] = {
        {true, true},
        {false, false},
        {1, true},
        {0, false},
        {-3.5, true},
        {QStringLiteral("true"), true},
        {QStringLiteral("false"), false},
        {QVariant(), false},
    };
    // Values of different types, so a mixed-up branch cannot compare equal by accident.
    const QVariant sim(QStringLiteral("sim"));
    const QVariant nao(42);
    for (const Case &c : cases)
        EXPECT_EQ(vorna::session::IIF(c.condicao, sim, nao), c.verdadeiro ? sim : nao)
            << c.condicao.toString().toStdString();
}

// Any code of zero or below returns "<Todas>" before touching the database; a positive code
// queries it, and on a database with no connection that throws vorna::db::Error.
TEST(NomeEmpresa, ZeroOuNegativoSaoTodasSemConsulta)
{
    // Not adopted: any query would throw.
    vorna::db::Database semConexao(QStringLiteral("sem_conexao"));
    for (double codigo : {0.0, -1.0, -0.5, -1000.0})
        EXPECT_EQ(vorna::session::NomeEmpresa(semConexao, codigo), QStringLiteral("<Todas>"))
            << codigo;
    EXPECT_THROW(vorna::session::NomeEmpresa(semConexao, 1), vorna::db::Error);
}

// One posted row (CODIGO 1, NOME "A", FOTO null) in memory.
std::unique_ptr<DataSet> umaLinha()
{
    auto ds = std::make_unique<DataSet>();
    ds->setFieldDefs({FieldDef{QStringLiteral("CODIGO"), QMetaType::Int},
                      FieldDef{QStringLiteral("NOME"), QMetaType::QString, 20},
                      FieldDef{QStringLiteral("FOTO"), QMetaType::QByteArray, 0, true}});
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO")).setValue(1);
    ds->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("A"));
    ds->post();
    return ds;
}

// One row-change case: its name for the failure message, the steps applied to a fresh one-row data
// set, and the expected RegistroAlterado result.
struct CasoRegistro
{
    const char *nome;
    std::function<void(DataSet &)> prepara;
    bool alterado;
};

TEST(RegistroAlterado, PorEstadoECampo)
{
    auto campo = [](DataSet &ds, const char *nome) -> vorna::db::Field & {
        return ds.fieldByName(QString::fromLatin1(nome));
    };
    // Only a pending edit or insert holding a different value counts. Values equal by content,
    // even the text "1" for the number 1, do not count, and neither does an insert whose fields
    // are all still null. Posting returns to browse, which counts as unchanged.
    const CasoRegistro casos[] = {
        {"browse after post", [](DataSet &) {}, false},
        {"edit without change", [](DataSet &ds) { ds.edit(); }, false},
        {"edit to the same value",
         [&](DataSet &ds) {
             ds.edit();
             campo(ds, "NOME").setValue(QStringLiteral("A"));
             campo(ds, "CODIGO").setValue(QStringLiteral("1"));
         },
         false},
        {"edit to another value",
         [&](DataSet &ds) {
             ds.edit();
             campo(ds, "NOME").setValue(QStringLiteral("B"));
         },
         true},
        {"edit of the number field",
         [&](DataSet &ds) {
             ds.edit();
             campo(ds, "CODIGO").setValue(2);
         },
         true},
        {"edit to null",
         [&](DataSet &ds) {
             ds.edit();
             campo(ds, "NOME").clear();
         },
         true},
        {"edit assigning the large object",
         [&](DataSet &ds) {
             ds.edit();
             campo(ds, "FOTO").setValue(QByteArray("png"));
         },
         true},
        {"insert with every field null", [](DataSet &ds) { ds.append(); }, false},
        {"insert with one value",
         [&](DataSet &ds) {
             ds.append();
             campo(ds, "NOME").setValue(QStringLiteral("NOVO"));
         },
         true},
        {"insert with only the large object",
         [&](DataSet &ds) {
             ds.append();
             campo(ds, "FOTO").setValue(QByteArray("png"));
         },
         true},
        {"browse after posting a change",
         [&](DataSet &ds) {
             ds.edit();
             campo(ds, "NOME").setValue(QStringLiteral("C"));
             ds.post();
         },
         false},
    };
    for (const CasoRegistro &caso : casos) {
        // A fresh data set per case keeps one case's edit or insert from leaking into the next.
        auto ds = umaLinha();
        caso.prepara(*ds);
        EXPECT_EQ(vorna::session::RegistroAlterado(ds.get()), caso.alterado) << caso.nome;
    }
}

// RegistroAlterado is false for a null pointer, a closed data set and an open empty one.
TEST(RegistroAlterado, FalsoSemRegistros)
{
    EXPECT_FALSE(vorna::session::RegistroAlterado(nullptr));
    DataSet fechado;
    fechado.setFieldDefs({FieldDef{QStringLiteral("NOME")}});
    EXPECT_FALSE(vorna::session::RegistroAlterado(&fechado));
    fechado.open();
    EXPECT_FALSE(vorna::session::RegistroAlterado(&fechado));
    // A first row typed into an empty data set does not: the data set is still empty.
    fechado.append();
    fechado.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("X"));
    EXPECT_FALSE(vorna::session::RegistroAlterado(&fechado));
    // Once it is stored, a second row typed counts.
    fechado.post();
    fechado.append();
    fechado.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Y"));
    EXPECT_TRUE(vorna::session::RegistroAlterado(&fechado));
}

} // namespace
