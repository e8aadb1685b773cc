/*
 * Builds an in-memory data set whose row i holds CODIGO i, NOME "Cliente i", VALOR i × 10.5 and
 * two dates i days after fixed days. It also turns (field, width) pairs into printable grid
 * columns.
 */
#include "DadosTeste.h"

#include "db/Field.h"

#include <QDateTime>

using vorna::db::DataSet;
using vorna::db::FieldDef;
using vorna::framework::GradeImpressa;

std::unique_ptr<DataSet> dadosTeste(int linhas)
{
    auto dados = std::make_unique<DataSet>();
    dados->setFieldDefs({FieldDef{QStringLiteral("CODIGO"), QMetaType::LongLong},
                         FieldDef{QStringLiteral("NOME"), QMetaType::QString, 60},
                         FieldDef{QStringLiteral("VALOR"), QMetaType::Double},
                         FieldDef{QStringLiteral("EMISSAO"), QMetaType::QDateTime},
                         FieldDef{QStringLiteral("NASCIMENTO"), QMetaType::QDate}});
    // The set is opened before the rows are appended.
    dados->open();
    for (int i = 1; i <= linhas; ++i) {
        dados->append();
        dados->fieldByName(QStringLiteral("CODIGO")).setValue(i);
        dados->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Cliente %1").arg(i));
        dados->fieldByName(QStringLiteral("VALOR")).setValue(i * 10.5);
        dados->fieldByName(QStringLiteral("EMISSAO"))
            .setValue(QDateTime(QDate(2026, 1, 1).addDays(i), QTime(8, 30)));
        dados->fieldByName(QStringLiteral("NASCIMENTO")).setValue(QDate(1990, 1, 1).addDays(i));
        dados->post();
    }
    // Leaves the cursor on row 1, so a reader starts at the first record.
    dados->first();
    return dados;
}

GradeImpressa gradeTeste(GradeImpressa::Tipo tipo, DataSet *dados,
                         const QList<std::pair<QString, int>> &colunas)
{
    GradeImpressa grade;
    grade.tipo = tipo;
    grade.dataSet = dados;
    for (const auto &[campo, largura] : colunas)
        grade.colunas.append({campo.at(0) + campo.mid(1).toLower(), largura, campo, true});
    return grade;
}
