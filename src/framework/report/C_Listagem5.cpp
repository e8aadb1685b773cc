/*
 * Builds a listing of a printed grid on top of the default report template. The constructor
 * reshapes the template's header and footer and creates the column-header and detail bands.
 * CriaRelatorio adds a title label and a data text per column, both sharing one left edge. The
 * page turns landscape the first time a column overflows a portrait band; columns that still
 * overflow are dropped, and a notice under the title names them. alinhamentoColuna picks each
 * column's justification from its field type.
 */
#include "framework/report/C_Listagem5.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace vorna::framework {

TF_Listagem5::TF_Listagem5(QObject *parent) : TF_Relatorio_Default5(parent)
{
    setObjectName(QStringLiteral("F_Listagem5"));
    QRBand2()->setAltura(66);
    QRBand4()->setLinhaTopo(true);
    QRLabel5()->setLeft(393);
    QRSysData1()->setLeft(455);
    // Only the logo's height changes; its place and width stay as the template set them.
    QRect logo = QRImage1()->geometria();
    logo.setHeight(61);
    QRImage1()->setGeometria(logo);
    // Both rules are hidden; the footer band's own top line takes the place of its rule.
    QRShape2()->setHabilitado(false);
    ShapeRodape()->setHabilitado(false);

    mCabecalhoColunas = new BandaRelatorio(BandaRelatorio::Tipo::CabecalhoColunas,
                                           QStringLiteral("ColumnHeaderBand1"), 20, this);
    mCabecalhoColunas->setCor(QColor(192, 192, 192));
    mDetalhe =
        new BandaRelatorio(BandaRelatorio::Tipo::Detalhe, QStringLiteral("DetailBand1"), 17, this);
    mDetalhe->setCor(Qt::white);
}

Qt::Alignment TF_Listagem5::alinhamentoColuna(GradeImpressa::Tipo tipo, QMetaType::Type tipoCampo)
{
    bool direita = false;
    switch (tipoCampo) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        direita = true;
        break;
    // The grid suite's views also right-justify text and date-time columns.
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // Plain data grids keep these left; the other grid kinds right-justify them.
        direita = tipo != GradeImpressa::Tipo::GradeDados;
        break;
    default:
        break;
    }
    return (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void TF_Listagem5::CriaRelatorio(const GradeImpressa &grade)
{
    setDataSet(grade.dataSet);
    if (!grade.dataSet)
        return;
    setBanco(grade.dataSet->database());
    for (const GradeImpressa::Coluna &coluna : grade.colunas) {
        // Hidden columns are skipped only for the band-suite kind; other kinds list every column
        // given.
        if (grade.tipo == GradeImpressa::Tipo::BandasSuite && !coluna.visivel)
            continue;
        const db::Field *field = grade.dataSet->findField(coluna.campo);
        // A column whose field is not in the data set gets UnknownType and so is left-justified.
        const QMetaType::Type tipoCampo = field ? field->type() : QMetaType::UnknownType;
        adicionaColuna(coluna, alinhamentoColuna(grade.tipo, tipoCampo));
    }
    if (!mOmitidas.isEmpty())
        avisaOmitidas();
}

void TF_Listagem5::avisaOmitidas()
{
    // Under the title, on every page: a listing never loses a column without a word.
    auto *aviso = new ItemRelatorio(ItemRelatorio::Tipo::Rotulo,
                                    QStringLiteral("QRLabelColunasOmitidas"), QRBand2());
    // The width is taken from larguraBanda when the notice is written, after any turn to
    // landscape.
    aviso->setGeometria(QRect(160, 42, larguraBanda() - 160, 20));
    aviso->setAlinhaBanda(ItemRelatorio::AlinhaBanda::Direita);
    aviso->setAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
    aviso->setFonte(fonteRelatorio(8));
    aviso->setTexto(tr("Colunas fora da página por falta de espaço: %1")
                        .arg(mOmitidas.join(QStringLiteral(", "))));
}

void TF_Listagem5::adicionaColuna(const GradeImpressa::Coluna &coluna, Qt::Alignment alinhamento)
{
    auto *rotulo = new ItemRelatorio(ItemRelatorio::Tipo::Rotulo,
                                     QStringLiteral("QRLabel_%1").arg(coluna.campo));
    // adiciona chooses only the left edge; the grid's width is applied afterwards, keeping that
    // left.
    rotulo->setGeometria(QRect(0, 3, 10, 15));
    ColumnHeaderBand1()->adiciona(rotulo);
    rotulo->setGeometria(QRect(rotulo->left(), 3, coluna.largura, 15));
    rotulo->setTexto(coluna.titulo);
    rotulo->setFonte(fonteRelatorio(10, true));
    rotulo->setAlinhamento(alinhamento);

    auto *texto = new ItemRelatorio(ItemRelatorio::Tipo::TextoDados,
                                    QStringLiteral("QRDBText_%1").arg(coluna.campo));
    // adiciona places the text by the detail band's own contents, so its left is set again below
    // to keep it under its label.
    texto->setGeometria(QRect(rotulo->left(), 1, coluna.largura, 15));
    texto->setCampo(coluna.campo);
    texto->setAlinhamento(alinhamento);
    DetailBand1()->adiciona(texto);
    texto->setLeft(rotulo->left());

    // Landscape widens larguraBanda, so the same right edge is checked again; only one turn
    // happens, since the page is no longer portrait.
    if (texto->direita() > larguraBanda() && orientacao() == QPageLayout::Portrait)
        viraPaisagem();
    if (texto->direita() > larguraBanda()) {
        mOmitidas.append(coluna.titulo);
        // Removing both elements means the next column is placed after the last kept one, where a
        // narrower column may still fit.
        ColumnHeaderBand1()->remove(rotulo);
        DetailBand1()->remove(texto);
    }
}

void TF_Listagem5::viraPaisagem()
{
    setOrientacao(QPageLayout::Landscape);
    // Shifts the footer's date and page elements right by 328 units on the wider page.
    for (ItemRelatorio *item : {QRLabel5(), QRSysData1(), QRLabel6(), QRSysData2()})
        item->setLeft(item->left() + 328);
}

} // namespace vorna::framework
