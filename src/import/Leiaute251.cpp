/*
 * Reads lines of exactly 251 characters once trimmed. verificaEstrutura() checks that length, and
 * verificaCampos() runs the ordered checks in Verificacoes, which end with the tare rule in
 * verificaRegra(). colunasItem() fills one item, taking series and document number from the line
 * itself and ignoring the header. The box number sits at 179 to 203. It is looked up and stored
 * without its leading zeros, while entries show it as written.
 */
#include "import/Leiaute251.h"

#include "import/TextoLeiaute.h"

namespace vorna::importacao {

namespace {

LocalCampo em(int inicio, int fim)
{
    return LocalCampo::posicoes(inicio, fim);
}

// The content checks in their order; the zero-tare rule last.
const VerificacaoCampo Verificacoes[] = {
    VerificacaoCampo::caixa(QStringLiteral("Número da Caixa não informado")),
    VerificacaoCampo::presenca(em(50, 57), QStringLiteral("00000000"),
                               QStringLiteral("Data Produção não informado")),
    VerificacaoCampo::produto(QStringLiteral("000000000000")),
    VerificacaoCampo::presenca(em(82, 87), QStringLiteral("000000"),
                               QStringLiteral("Peso Líquido não informado")),
    VerificacaoCampo::presenca(
        em(138, 140), QStringLiteral("000"),
        QStringLiteral("Quantidade não informada ou deve ser maior do que ZERO")),
    VerificacaoCampo::presenca(em(58, 65), QStringLiteral("00000000"),
                               QStringLiteral("Data Validade não informada")),
    VerificacaoCampo::presenca(em(7, 12), QStringLiteral("000000"),
                               QStringLiteral("Número Documento não informado")),
    // Zeros are a series; only a blank one is missing.
    VerificacaoCampo::presenca(em(4, 6), QString(), QStringLiteral("Série Nota não informado")),
    VerificacaoCampo::regra(),
};

} // namespace

void Leiaute251::verificaEstrutura(const QString &linha, int numeroLinha, ContextoLeitura &contexto)
{
    // Trimming first means surrounding blanks don't count, so 251 characters plus trailing spaces
    // pass. Both entries cite the whole 1 to 251 span with no field text.
    const qsizetype tamanho = aparaVista(linha).size();
    if (tamanho < Tamanho)
        contexto.adiciona(numeroLinha, QStringLiteral("1 a 251"), QString(),
                          QStringLiteral("Não possui a quantidade mínima de caracteres "
                                         "necessários."));
    else if (tamanho > Tamanho)
        contexto.adiciona(numeroLinha, QStringLiteral("1 a 251"), QString(),
                          QStringLiteral("Excedeu a quantidade máxima de caracteres "
                                         "permitidos."));
}

void Leiaute251::verificaCampos(const QString &linha, int n, ContextoLeitura &contexto)
{
    verificaEmOrdem(Verificacoes, linha, n, contexto);
}

void Leiaute251::verificaRegra(const QString &linha, int n, ContextoLeitura &contexto)
{
    // The packaging tare (88 to 93) and the box tare (94 to 99) are summed as whole numbers and
    // scaled by 0.001.
    double tara = (numeroPosicao(linha, 88, 93, n) + numeroPosicao(linha, 94, 99, n)) * 0.001;
    // With both tares zero, the net weight stands in, so an entry needs tares and net weight all
    // zero. Tares 000000 and 000000 with net 012345 give 12.345 and record nothing.
    if (tara == 0)
        tara = numeroPosicao(linha, 82, 87, n) * 0.001;
    if (tara == 0)
        contexto.adiciona(n, QStringLiteral("88 a 93 e 94 a 99"),
                          trechoAparado(linha, 88, 93) + QStringLiteral("e")
                              + trechoAparado(linha, 94, 99),
                          QStringLiteral("Soma de Tara Embalagem com Tara Total ficando zerada"));
}

CaixaLinha Leiaute251::caixa(const QString &linha) const
{
    // The box is looked up without its leading zeros but reported as written.
    const QString numero = trechoAparado(linha, 179, 203);
    // The shown text comes first and the look-up text second, so the same box is reported with its
    // zeros but searched without them.
    return {numero, removeZerosEsquerda(numero), QStringLiteral("179 a 203"),
            QStringLiteral("000000000000")};
}

CodigoProdutoLinha Leiaute251::codigoProduto(const QString &linha) const
{
    return {trechoAparado(linha, 34, 45), QStringLiteral("34 a 45")};
}

// The header is not used, since every column, series and document included, comes from the line.
void Leiaute251::colunasItem(const QString &linha, int n, const CabecalhoLote &,
                             ColunasItem &item) const
{
    const NumeroExato taraEmbalagem = exatoPosicao(linha, 88, 93, n);
    const NumeroExato taraCaixa = exatoPosicao(linha, 94, 99, n);
    item.define("CODIGO_PRODUTO_ARQUIVO", trechoAparado(linha, 34, 45), em(34, 45));
    item.define("NUMERO_CAIXA", removeZerosEsquerda(trechoAparado(linha, 179, 203)), em(179, 203));
    item.define("DATA_PRODUCAO", dataPosicao(linha, 50, 57, n), em(50, 57));
    item.define("DATA_VALIDADE", dataPosicao(linha, 58, 65, n), em(58, 65));
    // Quantity, weight and tares go in through milesimos(). Series and document below go in as
    // exact values without it.
    item.define("QUANTIDADE", exatoPosicao(linha, 138, 140, n).milesimos(), em(138, 140));
    item.define("PESO_LIQUIDO", exatoPosicao(linha, 82, 87, n).milesimos(), em(82, 87));
    item.define("TARA_INTERNA", taraEmbalagem.milesimos(), em(88, 93));
    item.define("TARA_EXTERNA", taraCaixa.milesimos(), em(94, 99));
    // The total is the exact sum of the two tares, cited against both spans.
    item.define("TARA_TOTAL", (taraEmbalagem + taraCaixa).milesimos(), {em(88, 93), em(94, 99)});
    item.define("SERIE", exatoPosicao(linha, 4, 6, n), em(4, 6));
    item.define("NUMERO_DOCUMENTO", exatoPosicao(linha, 7, 12, n), em(7, 12));
}

} // namespace vorna::importacao
