/*
 * Reads fixed-position lines of at least 218 characters. verificaEstrutura() checks the raw
 * length, and verificaCampos() runs the ordered checks in Verificacoes through verificaEmOrdem().
 * verificaRegra() compares the net and gross weights. caixa() and codigoProduto() give the box
 * number and product code as trimmed text. colunasItem() fills one item's columns, taking series
 * and document number from the batch header instead of the line. Spans are given by first and last
 * position, matching the texts cited in the entries.
 */
#include "import/Leiaute218.h"

#include "import/NumeroDigitado.h"
#include "import/TextoLeiaute.h"

namespace vorna::importacao {

namespace {

// Shortens LocalCampo::posicoes() so the table and the columns can name a span by its first and
// last position, as em(158, 162).
LocalCampo em(int inicio, int fim)
{
    return LocalCampo::posicoes(inicio, fim);
}

// The content checks in their order; the weight rule between the weights and the expiry date.
const VerificacaoCampo Verificacoes[] = {
    VerificacaoCampo::caixa(QStringLiteral("Código de Barras (Número da Caixa) não informado")),
    VerificacaoCampo::presenca(em(173, 180), QStringLiteral("00000000"),
                               QStringLiteral("Data de Fabricação (Produção) não informada")),
    VerificacaoCampo::produto(QStringLiteral("00000")),
    VerificacaoCampo::presenca(em(158, 162), QStringLiteral("00000"),
                               QStringLiteral("Peso Líquido não informado")),
    VerificacaoCampo::presenca(em(168, 172), QStringLiteral("00000"),
                               QStringLiteral("Peso Bruto não informado")),
    VerificacaoCampo::regra(),
    VerificacaoCampo::presenca(em(181, 188), QStringLiteral("00000000"),
                               QStringLiteral("Data Validade não informada")),
};

} // namespace

void Leiaute218::verificaEstrutura(const QString &linha, int numeroLinha, ContextoLeitura &contexto)
{
    // The length is measured untrimmed: 217 characters is short, 218 up to TamanhoMaximoLinha
    // passes, and only longer lines reach the second branch. A short line never also gets the
    // excess entry.
    if (linha.size() < TamanhoMinimo)
        contexto.adiciona(numeroLinha, QStringLiteral("1 a 218"), QString(),
                          QStringLiteral("Não possui a quantidade mínima de caracteres "
                                         "necessários."));
    else if (linhaLongaDemais(linha))
        contexto.adiciona(numeroLinha, textoPosicao(1, TamanhoMaximoLinha), QString(),
                          QStringLiteral("Excedeu a quantidade máxima de caracteres "
                                         "permitidos."));
}

void Leiaute218::verificaCampos(const QString &linha, int n, ContextoLeitura &contexto)
{
    verificaEmOrdem(Verificacoes, linha, n, contexto);
}

void Leiaute218::verificaRegra(const QString &linha, int n, ContextoLeitura &contexto)
{
    // Weights as whole grams; a blank one stops the reader even when reported missing.
    const double liquido = inteiroPosicao(linha, 158, 162, n) / 1000.0;
    const double bruto = inteiroPosicao(linha, 168, 172, n) / 1000.0;
    // Example: net 12500 and gross 12000 become 12.5 and 12.0, so an entry is added citing both
    // spans with the gross text. Equal weights, or both zero, add nothing.
    if ((bruto > 0 || liquido > 0) && liquido > bruto)
        contexto.adiciona(n, QStringLiteral("158 a 162 e 168 a 172"),
                          trechoAparado(linha, 168, 172),
                          QStringLiteral("Peso Liquido maior que o Peso Bruto"));
}

CaixaLinha Leiaute218::caixa(const QString &linha) const
{
    // The same trimmed text serves as the shown number and the looked-up number, leading zeros
    // included.
    const QString numero = trechoAparado(linha, 5, 14);
    return {numero, numero, QStringLiteral("5 a 14"), QStringLiteral("0000000000")};
}

CodigoProdutoLinha Leiaute218::codigoProduto(const QString &linha) const
{
    return {trechoAparado(linha, 48, 52), QStringLiteral("48 a 52")};
}

void Leiaute218::colunasItem(const QString &linha, int n, const CabecalhoLote &cabecalho,
                             ColunasItem &item) const
{
    // The weights are kept as exact values for the columns, and the tare subtraction below is done
    // on them rather than on doubles.
    const NumeroExato liquido = exatoPosicao(linha, 158, 162, n);
    const NumeroExato bruto = exatoPosicao(linha, 168, 172, n);
    item.define("CODIGO_PRODUTO_ARQUIVO", trechoAparado(linha, 48, 52), em(48, 52));
    item.define("SEQUENCIA_PESAGEM", n);
    item.define("NUMERO_CAIXA", trechoAparado(linha, 5, 14), em(5, 14));
    item.define("DATA_PRODUCAO", dataPosicao(linha, 173, 180, n), em(173, 180));
    item.define("DATA_VALIDADE", dataPosicao(linha, 181, 188, n), em(181, 188));
    // Each line counts as one piece. The internal tare is fixed at zero because no tare is read
    // from this layout. The weighing sequence above is simply the line number.
    item.define("QUANTIDADE", 1);
    item.define("PESO_BRUTO", bruto.milesimos(), em(168, 172));
    item.define("PESO_LIQUIDO", liquido.milesimos(), em(158, 162));
    item.define("TARA_INTERNA", 0);
    // The tare is what the gross weight has beyond the net one.
    item.define("TARA_EXTERNA", (bruto - liquido).milesimos(), {em(158, 162), em(168, 172)});
    // This is the same difference as the external tare, cited against both weight spans. With
    // gross 12.000 and net 11.500, both columns get the milesimos() of 0.500.
    item.define("TARA_TOTAL", (bruto - liquido).milesimos(), {em(158, 162), em(168, 172)});
    // Series and document come from the header through numeroDigitado() with their caption, so
    // every item of the batch gets the same values.
    item.define("SERIE", numeroDigitado(cabecalho.serie, QStringLiteral("Série"), numeros()));
    item.define("NUMERO_DOCUMENTO",
                numeroDigitado(cabecalho.numeroDocumento, QStringLiteral("Documento"), numeros()));
}

} // namespace vorna::importacao
