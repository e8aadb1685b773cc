/*
 * Builds and paints the printed descriptions of the product import file layouts. Static row
 * tables, each row holding a position, an optional size, a type key, a description key and a
 * required flag, become translated cells through linhasPosicionais. paginaPosicional or paginaCSV
 * wrap those cells into PaginaLeiaute values, and paginasDoPadrao picks the pages for a standard.
 * The report fills its pages only in prepara, so until that runs numeroPaginas is 0 and
 * pintaPagina paints nothing. pintaPagina draws the title, the notes, the column titles and rows
 * as tall as their wrapped text, plus an optional note cell spanning the last column.
 */
#include "telas/RelatoriosLeiaute.h"

#include "framework/report/ItemRelatorio.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"
#include "telas/RelatorioTexto.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QtMath>

#include <algorithm>

namespace vorna::importacao::ui {

namespace {

// Page margins in millimetres: this one for the top, left and right, MargemBaseMm for the bottom,
// as layoutPagina and pintaPagina use them.
constexpr double MargemMm = 6.35;
constexpr double MargemBaseMm = 19.05;
// Padding in report units on each side of a cell's text; wrapping width is the cell width minus
// twice this value.
constexpr int Folga = 4;
// A row is never shorter than this, even when all its cells are empty or hold one short line.
constexpr int AlturaMinimaLinha = 18;
// Fixed height of the grey column-title row; titles are not measured.
constexpr int AlturaTitulosTabela = 20;
// Left indent of the note lines under each section heading.
constexpr int RecuoNota = 16;

// The separator the CSV reader splits its lines at.
const QString SeparadorCsv = QStringLiteral(";");

// Must equal the context spelled in every QT_TRANSLATE_NOOP below, since traduz looks the marked
// keys up under it; the class's tr() uses the same qualified class name, so QT_TR_NOOP keys share
// one context.
const char *const Contexto = "vorna::importacao::ui::RelatorioLeiaute";

// Translates at call time, so pages built after a language change show the new texts.
QString traduz(const char *texto)
{
    return QCoreApplication::translate(Contexto, texto);
}

// A row of a fixed-width layout's table.
struct LinhaPosicional
{
    // Printed as it stands, never translated.
    const char *posicao;
    const char *tamanho; // only the 251-position table has this column
    // tipo and descricao are untranslated keys; linhasPosicionais passes them through traduz when
    // the cells are built.
    const char *tipo;
    const char *descricao;
    // True prints "Obrigatório" in the last column, false leaves that cell empty.
    bool obrigatorio;
};

// Type keys are only marked for translation here; the translated text is looked up per row.
const char *const Alfa =
    QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Alfa-Numérico");
const char *const Numerico =
    QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Numérico");
const char *const Data = QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Data");
const char *const Texto = QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "String");

// The fixed-width layouts' general notes.
QStringList notasPosicionais()
{
    // Each string prints as one line, so the first two split one sentence where the printed line
    // breaks.
    return {traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute",
                                     "As informações  do tipo  numérica deverão  ser  preenchidas "
                                     "com zeros à esquerda e as informações ")),
            traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute",
                                     "alfa-numéricas deverão ser alinhadas à esquerda, preenchida "
                                     "com espaços  em branco à direita.")),
            traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute",
                                     "O arquivo deverá possuir a extensão txt."))};
}

QString obrigatorio()
{
    return traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Obrigatório"));
}

// Converts rows [de, ate) into cell lists; nothing checks that ate does not exceed N.
template <size_t N>
QList<QStringList> linhasPosicionais(const LinhaPosicional (&linhas)[N], size_t de, size_t ate)
{
    QList<QStringList> tabela;
    for (size_t i = de; i < ate; ++i) {
        const LinhaPosicional &l = linhas[i];
        QStringList celulas{QString::fromUtf8(l.posicao)};
        // Rows with a size get five cells, others four, which must match paginaPosicional's
        // comTamanho so cells line up with their columns.
        if (l.tamanho)
            celulas << QString::fromUtf8(l.tamanho);
        celulas << traduz(l.tipo) << traduz(l.descricao)
                << (l.obrigatorio ? obrigatorio() : QString());
        tabela << celulas;
    }
    return tabela;
}

// Columns and widths are appended in step so that larguras[c] belongs to colunas[c]; without the
// size column the fixed widths sum to 90 + 100 + 120 = 310.
PaginaLeiaute paginaPosicional(const QString &notaTamanho, bool comTamanho)
{
    PaginaLeiaute pagina;
    pagina.titulo = traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute",
                                             "Leiaute Importação de Produtos"));
    pagina.notas = notasPosicionais();
    pagina.notaTamanho = notaTamanho;
    pagina.colunas << traduz(
        QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Posição"));
    pagina.larguras << 90;
    if (comTamanho) {
        pagina.colunas << traduz(
            QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Tamanho"));
        pagina.larguras << 75;
    }
    pagina.colunas
        << traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Tipo"))
        << traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Descrição"))
        << traduz(QT_TRANSLATE_NOOP("vorna::importacao::ui::RelatorioLeiaute", "Restrição"));
    // Descrição gets 0 and so takes whatever the fixed columns leave.
    pagina.larguras << 100 << 0 << 120;
    return pagina;
}

// Column widths resolved on a table of `largura` units.
QList<double> largurasColunas(const PaginaLeiaute &pagina, double largura)
{
    // Sums the fixed widths, then gives each 0 column largura minus that sum; on the CSV page 170
    // + 120 = 290, so Descrição gets largura - 290.
    double fixas = 0;
    for (int l : pagina.larguras)
        fixas += l;
    QList<double> larguras;
    for (int l : pagina.larguras)
        larguras << (l > 0 ? l : largura - fixas);
    return larguras;
}

// Descriptions read from the left; the short codes stand centred in their columns.
Qt::Alignment alinhamentoColuna(const PaginaLeiaute &pagina, int coluna)
{
    // QList::value returns 0 past the end too, so a column with no width entry is left-aligned
    // like the flexible one.
    return pagina.larguras.value(coluna) == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
}

QFont fonteTabela(bool negrito = false)
{
    return framework::fonteRelatorio(9, negrito);
}

// Wraps at the same inner width pintaCelula uses, so the measured height matches what is painted.
double alturaTexto(const QString &texto, const QFont &fonte, double largura, Qt::Alignment a)
{
    return textoQuebrado(texto, fonte, largura - 2 * Folga, a)->boundingRect().height();
}

// Paints the cell's background, `texto` wrapped inside it and centred vertically, and the
// border, in that order so that nothing covers the text.
void pintaCelula(QPainter &painter, const QRectF &celula, const QString &texto, const QFont &fonte,
                 Qt::Alignment alinhamento, const QColor &fundo = QColor())
{
    // The default QColor is invalid, so cells painted without a colour keep what is already
    // underneath.
    if (fundo.isValid())
        painter.fillRect(celula, fundo);
    const auto layout = textoQuebrado(texto, fonte, celula.width() - 2 * Folga, alinhamento);
    const double altura = layout->boundingRect().height();
    // Centres the text vertically; the max with 0 keeps text taller than the cell starting at its
    // top instead of above it.
    layout->draw(&painter,
                 QPointF(celula.left() + Folga,
                         celula.top() + std::max(0.0, (celula.height() - altura) / 2)));
    painter.drawRect(celula);
}

} // namespace

// One flat table split into two printed pages at fixed indices; InicioPagina2 and InicioNota count
// entries of this array, so inserting or removing a row before them shifts both pages and the
// note.
QList<PaginaLeiaute> RelatorioLeiaute::paginasERP()
{
    static const LinhaPosicional linhas[] = {
        {"1 a 3", nullptr, Alfa, QT_TR_NOOP("Código da Filial"), false},
        {"4 a 6", nullptr, Numerico, QT_TR_NOOP("Série do Documento"), true},
        {"7 a 15", nullptr, Numerico,
         QT_TR_NOOP("Número do documento com 9 posições e zeros a  esquerda"), true},
        {"16 a 18", nullptr, Numerico,
         QT_TR_NOOP("No. do item do documento com 3 posições e zeros a esquerda"), false},
        {"19 a 24", nullptr, Numerico,
         QT_TR_NOOP("Seq. de pesagem com 6 posições e zeros a esquerda, não pode se repetir "
                    "no arquivo"),
         false},
        {"25 a 36", nullptr, Alfa,
         QT_TR_NOOP("Cod Filial + Série Volume + Numero volume (Mandar com 12 zeros)"), false},
        {"37 a 48", nullptr, Alfa, QT_TR_NOOP("Cod. Produto com 12 posições alinhado a esquerda"),
         true},
        {"49 a 52", nullptr, Alfa,
         QT_TR_NOOP("Cod. Referencia do Produto fixo  0 + mais 3 espaços"), false},
        {"53 a 60", nullptr, Alfa, QT_TR_NOOP("Data de produção do volume"), true},
        {"61 a 68", nullptr, Alfa, QT_TR_NOOP("Data de Validade do volume"), true},
        {"69 a 76", nullptr, Alfa, QT_TR_NOOP("Data de validade da caixa"), false},
        {"77 a 84", nullptr, Alfa, QT_TR_NOOP("Brancos"), false},
        {"85 a 90", nullptr, Numerico,
         QT_TR_NOOP("Peso Líquido - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500"), true},
        {"91 a 96", nullptr, Numerico,
         QT_TR_NOOP("Tara Interna - com 3 decimais Ex. 100 g ficaria 000100"), true},
        {"97 a 102", nullptr, Numerico,
         QT_TR_NOOP("Tara Externa - com 3 decimais Ex. 1 kg ficaria 001000"), true},
        {"103 a 103", nullptr, Alfa, QT_TR_NOOP("E = em estoque, B = Baixado (Mandar com B)"),
         false},
        {"104 a 130", nullptr, Alfa, QT_TR_NOOP("Brancos"), false},
        {"131 a 140", nullptr, Alfa, QT_TR_NOOP("Preencher com * + 9 espaços em branco"), false},
        {"141 a 143", nullptr, Numerico, QT_TR_NOOP("Quant. Interna do Volume"), false},
        {"144 a 146", nullptr, Numerico,
         QT_TR_NOOP("Quant. dentro das embalagens dentro do volume"), false},
        {"147 a 149", nullptr, Alfa,
         QT_TR_NOOP("Sigla do Mercado Destino da Caixa (LG, CHN, CH, MI ... )"), false},
        {"150 a 155", nullptr, Numerico,
         QT_TR_NOOP("Peso Bruto - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500"), true},
        {"156 a 158", nullptr, Alfa, QT_TR_NOOP("Preencher com TMV"), false},
        {"159 a 164", nullptr, Numerico,
         QT_TR_NOOP("Hora de geração do volume Ex. 14h:48m:09s ' 144809"), false},
        {"165 a 171", nullptr, Alfa, QT_TR_NOOP("Brancos"), false},
        {"171 a 171", nullptr, Alfa, QT_TR_NOOP("Preencger com TMV"), false},
        {"174 a 174", nullptr, Alfa, QT_TR_NOOP("Brancos"), false},
        {"175 a 180", nullptr, Numerico,
         QT_TR_NOOP("Qtde PC/CX com 3 decimais Ex. 2 PC ficaria 002000"), true},
        {"181 a 181", nullptr, Alfa, QT_TR_NOOP("Brancos"), false},
        {"182 a 206", nullptr, Numerico,
         QT_TR_NOOP("Numero caixa + Brancos (10 Para o numero da caixa + 15 brancos)"), true},
        {"207 a 246", nullptr, Alfa, QT_TR_NOOP("Codigo de Barras"), false},
        {"247 a 260", nullptr, Alfa, QT_TR_NOOP("Número Caixa"), false},
        {"261 a 320", nullptr, Alfa, QT_TR_NOOP("Unidade de Produção"), false},
        {"321 a 328", nullptr, Alfa, QT_TR_NOOP("Data da Embalagem (formato DDMMYYYY)"), false},
        {"329 a 332", nullptr, Alfa, QT_TR_NOOP("Número SIF"), false},
        // Page 2.
        {"333 a 352", nullptr, Numerico, QT_TR_NOOP("ID Pallet"), false},
        {"353 a 358", nullptr, Numerico, QT_TR_NOOP("Tara Pallet"), false},
        {"359 a 364", nullptr, Numerico, QT_TR_NOOP("Tara Rack"), false},
        {"365 a 370", nullptr, Numerico, QT_TR_NOOP("Tara Strech"), false},
        {"371 a 376", nullptr, Numerico, QT_TR_NOOP("Tara Cantoneira"), false},
        // Required only in 447-byte records: one note beside them all.
        {"377 a 377", nullptr, Numerico, QT_TR_NOOP("Banda (1 ou 2)"), false},
        {"378 a 381", nullptr, Numerico, QT_TR_NOOP("Sequência Abate Exemplo 0001"), false},
        {"382 a 389", nullptr, Numerico, QT_TR_NOOP("Data de Abate DDMMYYYY"), false},
        {"390 a 398", nullptr, Numerico, QT_TR_NOOP("Id Espécie Animal"), false},
        {"399 a 399", nullptr, Alfa, QT_TR_NOOP("Sexo M ou F"), false},
        {"400 a 408", nullptr, Numerico, QT_TR_NOOP("Id Idade Animal"), false},
        {"409 a 424", nullptr, Numerico, QT_TR_NOOP("D.I.A"), false},
        {"425 a 433", nullptr, Numerico, QT_TR_NOOP("Id Registro Abate"), false},
        {"434 a 447", nullptr, Numerico, QT_TR_NOOP("CNPJ Fornecedor"), false},
    };
    // Index of "333 a 352", the first row of the second page.
    constexpr size_t InicioPagina2 = 35;
    // Index of "377 a 377", the first row sharing the 447-byte note.
    constexpr size_t InicioNota = 40;

    // Both pages carry the same size note above their tables.
    const QString tamanho = tr("* tamanho 376 ou 447 bytes");
    PaginaLeiaute primeira = paginaPosicional(tamanho, false);
    primeira.linhas = linhasPosicionais(linhas, 0, InicioPagina2);
    PaginaLeiaute segunda = paginaPosicional(tamanho, false);
    segunda.linhas = linhasPosicionais(linhas, InicioPagina2, std::size(linhas));
    // The note row is given relative to the second page's own rows: 40 - 35 = 5, so rows 5 to the
    // end share one note cell.
    segunda.linhaNota = int(InicioNota - InicioPagina2);
    segunda.nota = tr("Campos obrigatórios na caso o registro do aquivo tenha 447 bytes");
    return {primeira, segunda, paginaCSV()};
}

// Every CSV field is marked required, so the Restrição column is the same on each row.
PaginaLeiaute RelatorioLeiaute::paginaCSV()
{
    static const char *const campos[][2] = {
        {QT_TR_NOOP("NúmeroCaixa"), QT_TR_NOOP("Número da Caixa que esta no código de Barras")},
        {QT_TR_NOOP("Código Produto"), QT_TR_NOOP("Código do Produto para ser identificado")},
        {QT_TR_NOOP("Data Produção"), QT_TR_NOOP("Data de produção do volume")},
        {QT_TR_NOOP("Data Validade"), QT_TR_NOOP("Data de Validade do volume")},
        {QT_TR_NOOP("Peso Líquido"), QT_TR_NOOP("Peso Líquido do Produto")},
        {QT_TR_NOOP("Embalagem Primária"), QT_TR_NOOP("Tara Interna com 3 decimais")},
        {QT_TR_NOOP("Embalagem Secundária"), QT_TR_NOOP("Tara Externa com 3 decimais")},
        {QT_TR_NOOP("Peso Bruto"), QT_TR_NOOP("Peso Bruto de Qtde KG com 3 decimais")},
        {QT_TR_NOOP("Quantidade Peças"), QT_TR_NOOP("Qtde PC/CX com 3 decimais")},
        {QT_TR_NOOP("SIF"), QT_TR_NOOP("SIF")},
    };
    PaginaLeiaute pagina;
    pagina.titulo = tr("Lay-Out Importação de Produtos - Padrão CSV");
    // The last note quotes SeparadorCsv itself, so the printed separator follows the constant the
    // reader uses.
    pagina.notas = QStringList{tr("Não precisa de tamanho fixo de campos "),
                               tr("As informações precisam seguir a ordem dos campos descritos "
                                  "abaixo"),
                               tr("O arquivo deverá possuir a extensão txt."),
                               tr("As informações  devem ser separadas por ") + QLatin1Char('"')
                                   + SeparadorCsv + QStringLiteral("\" ")};
    pagina.colunas = QStringList{tr("Campo"), tr("Descrição"), tr("Restrição")};
    pagina.larguras = {170, 0, 120};
    // QT_TR_NOOP only marked the keys; tr translates them here, each time the page is built.
    for (const auto &campo : campos)
        pagina.linhas << QStringList{tr(campo[0]), tr(campo[1]), obrigatorio()};
    return pagina;
}

// Lists only the described fields; the positions between them are not printed.
PaginaLeiaute RelatorioLeiaute::pagina218()
{
    static const LinhaPosicional linhas[] = {
        {"5 a 14", nullptr, Numerico, QT_TR_NOOP("Código de Barras Reduzido"), true},
        {"19 a 39", nullptr, Numerico, QT_TR_NOOP("Código de Barras Normal"), false},
        {"48 a 52", nullptr, Numerico, QT_TR_NOOP("Código do Produto"), true},
        {"103 a 142", nullptr, Alfa, QT_TR_NOOP("Descrição do Produto"), false},
        {"158 a 162", nullptr, Numerico,
         QT_TR_NOOP("Peso Líquido, com 3 decimais. Exemplo 21,358 Kg = 21358"), true},
        {"168 a 172", nullptr, Numerico,
         QT_TR_NOOP("Peso Bruto, com 3 decimais. Exemplo 21,358 Kg = 21358"), true},
        {"173 a 180", nullptr, Numerico,
         QT_TR_NOOP("Data de Produção. Exemplo 01/12/2020 = 01122020"), true},
        {"181 a 188", nullptr, Numerico,
         QT_TR_NOOP("Data de Validade. Exemplo 01/12/2020 = 01122020"), true},
    };
    PaginaLeiaute pagina = paginaPosicional(tr("* tamanho 218 bytes"), false);
    pagina.linhas = linhasPosicionais(linhas, 0, std::size(linhas));
    return pagina;
}

// The only table with a size column, so comTamanho is true and each row has the five cells that
// column count needs; rows print in the order listed.
PaginaLeiaute RelatorioLeiaute::pagina251()
{
    static const LinhaPosicional linhas[] = {
        {"179 a 203", "25", Numerico, QT_TR_NOOP("Número Caixa"), true},
        {"050 a 057", "08", Data, QT_TR_NOOP("Data Produção DDMMYYYY"), true},
        {"034 a 045", "12", Texto,
         QT_TR_NOOP("Código do Produto (Alinhado à esquerda com espaços à direita)"), true},
        {"082 a 087", "06", Numerico,
         QT_TR_NOOP("Peso Líquido Qte KG com 3 decimais Ex. 53,5 kg ficaria 053500"), true},
        {"138 a 140", "03", Numerico, QT_TR_NOOP("Quantidade"), true},
        {"058 a 065", "08", Data, QT_TR_NOOP("Data Validade DDMMYYYY"), true},
        {"007 a 012", "06", Numerico, QT_TR_NOOP("Número Documento"), true},
        {"004 a 006", "03", Numerico, QT_TR_NOOP("Série"), true},
        {"094 a 099", "06", Numerico,
         QT_TR_NOOP("Tara Caixa  com 3 decimais Ex. 100 g ficaria 000100"), true},
        {"088 a 093", "06", Numerico,
         QT_TR_NOOP("Tara Embalagem com 3 decimais Ex. 100 g fcaria 000100"), true},
    };
    PaginaLeiaute pagina = paginaPosicional(tr("* tamanho 251 bytes"), true);
    pagina.linhas = linhasPosicionais(linhas, 0, std::size(linhas));
    return pagina;
}

// Each enum case returns; the trailing empty list is reached only for a value outside the
// enumeration.
QList<PaginaLeiaute> RelatorioLeiaute::paginasDoPadrao(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return paginasERP();
    case PadraoLayout::CSV:
        return {paginaCSV()};
    case PadraoLayout::TXT218:
        return {pagina218()};
    case PadraoLayout::TXT251:
        return {pagina251()};
    }
    return {};
}

RelatorioLeiaute::RelatorioLeiaute(PadraoLayout padrao, QObject *parent)
    : QObject(parent), mPadrao(padrao)
{
    // Indexed by the enum's integer value, so this order has to follow PadraoLayout's declaration
    // order.
    static const char *const nomes[] = {"ppRelLayout", "ppRelLayoutCSV", "ppReport218Posicoes",
                                        "ppReport251Posicoes"};
    setObjectName(QString::fromLatin1(nomes[int(padrao)]));
}

// numeroPaginas follows the size of the list rebuilt here, so the page count is known only after
// this call.
void RelatorioLeiaute::prepara()
{
    // Read at every layout, so that a language chosen meanwhile shows.
    mPaginas = paginasDoPadrao(mPadrao);
}

// A4 portrait; the bottom margin is wider than the other three.
QPageLayout RelatorioLeiaute::layoutPagina() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MargemMm, MargemMm, MargemMm, MargemBaseMm),
                       QPageLayout::Millimeter);
}

// Works in report units after translating the origin to the top-left margin; out-of-range indices
// paint nothing, and save/restore keeps the translation and pen from leaking to the caller.
void RelatorioLeiaute::pintaPagina(QPainter &painter, int indice)
{
    if (indice < 0 || indice >= numeroPaginas())
        return;
    const PaginaLeiaute &pagina = mPaginas[indice];
    const QSizeF papel = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Usable width is the A4 width minus the left and right margins, converted from millimetres.
    const double largura = framework::milimetrosParaUnidades(papel.width() - 2 * MargemMm);
    painter.save();
    painter.translate(framework::milimetrosParaUnidades(MargemMm),
                      framework::milimetrosParaUnidades(MargemMm));
    painter.setPen(QPen(Qt::black, 1));

    // The title takes a 28-unit band and the rule below it sits at 32; y then advances by fixed
    // steps for headings (22) and note lines (16).
    textoLinha(painter, QRectF(0, 0, largura, 28), pagina.titulo, Qt::AlignHCenter,
               framework::fonteRelatorio(14, true));
    painter.drawLine(QLineF(0, 32, largura, 32));
    const QFont secao = framework::fonteRelatorio(10, true);
    const QFont nota = framework::fonteRelatorio(9);
    double y = 42;
    textoLinha(painter, QRectF(0, y, largura, 18), tr("Informações gerais sobre o arquivo."),
               Qt::AlignLeft, secao);
    y += 22;
    for (const QString &linha : pagina.notas) {
        textoLinha(painter, QRectF(RecuoNota, y, largura - RecuoNota, 16), linha, Qt::AlignLeft,
                   nota);
        y += 16;
    }
    y += 12;
    textoLinha(painter, QRectF(0, y, largura, 18), tr("Estrutura lógica do arquivo."),
               Qt::AlignLeft, secao);
    y += 22;
    // Layouts with an empty size note start the table directly under the section heading.
    if (!pagina.notaTamanho.isEmpty()) {
        textoLinha(painter, QRectF(RecuoNota, y, largura - RecuoNota, 16), pagina.notaTamanho,
                   Qt::AlignLeft, nota);
        y += 20;
    }

    const QList<double> larguras = largurasColunas(pagina, largura);
    // Index of the last column, the one the shared note covers.
    const int ultima = int(pagina.colunas.size()) - 1;
    double x = 0;
    for (int c = 0; c <= ultima; ++c) {
        pintaCelula(painter, QRectF(x, y, larguras[c], AlturaTitulosTabela), pagina.colunas[c],
                    fonteTabela(true), Qt::AlignHCenter, QColor(225, 225, 225));
        x += larguras[c];
    }
    y += AlturaTitulosTabela;

    const QFont fonte = fonteTabela();
    double topoNota = 0;
    for (int l = 0; l < pagina.linhas.size(); ++l) {
        const QStringList &celulas = pagina.linhas[l];
        // Rows from linhaNota on paint every column but the last, which is painted once after the
        // loop as a single tall cell.
        const bool comNota = pagina.linhaNota >= 0 && l >= pagina.linhaNota;
        const int colunasProprias = comNota ? ultima : ultima + 1;
        // Height is the tallest own cell's wrapped text plus padding top and bottom, at least
        // AlturaMinimaLinha; text 24 units tall gives 24 + 8 = 32.
        double altura = AlturaMinimaLinha;
        for (int c = 0; c < colunasProprias; ++c)
            altura = std::max(
                altura,
                alturaTexto(celulas.value(c), fonte, larguras[c], alinhamentoColuna(pagina, c))
                    + 2 * Folga);
        // Rounded up so y stays on whole units and adjacent row borders meet.
        altura = qCeil(altura);
        // Remembers where the first note row starts, the top of the note cell.
        if (l == pagina.linhaNota)
            topoNota = y;
        x = 0;
        for (int c = 0; c < colunasProprias; ++c) {
            pintaCelula(painter, QRectF(x, y, larguras[c], altura), celulas.value(c), fonte,
                        alinhamentoColuna(pagina, c));
            x += larguras[c];
        }
        y += altura;
    }
    // Drawn only when linhaNota names an existing row; the cell spans from topoNota down to the
    // end of the last row.
    if (pagina.linhaNota >= 0 && pagina.linhaNota < pagina.linhas.size())
        pintaCelula(painter,
                    QRectF(largura - larguras[ultima], topoNota, larguras[ultima], y - topoNota),
                    pagina.nota, fonte, Qt::AlignHCenter);
    painter.restore();
}

// The report is created with the preview as its QObject parent, so Qt deletes it together with the
// preview.
std::unique_ptr<framework::TF_Preview> criaPreviewLeiaute(PadraoLayout padrao, QWidget *parent)
{
    auto preview = std::make_unique<framework::TF_Preview>(parent);
    preview->anexa(new RelatorioLeiaute(padrao, preview.get()));
    return preview;
}

// The unique_ptr destroys the preview, and with it the report, once Execute returns.
void mostraRelatorioLeiaute(PadraoLayout padrao, QWidget *parent)
{
    const std::unique_ptr<framework::TF_Preview> preview = criaPreviewLeiaute(padrao, parent);
    preview->Execute(*preview->ppViewer1()->documento());
}

} // namespace vorna::importacao::ui
