/*
 * Reads the ";"-separated CSV layout. The structure check counts separators and measures the
 * line's length. The content checks look up the box and the product and require the dates, weights
 * and quantity. colunasItem turns the ten fields into item columns. Every field is read through
 * the anonymous helpers, which map a Campo number (from 1) to the zero-based index campoCSV takes
 * and to the LocalCampo that entries and conversions report. posicaoCampo and localCaractere turn
 * a location back into a caption, or find the field that holds a character.
 */
#include "LeiauteCSV.h"

#include "TextoLeiaute.h"

namespace vorna::importacao {

namespace {

// The same separator splits the fields, is counted by the structure check and marks field borders
// in localCaractere, so changing it changes all three.
const QString Separador = QStringLiteral(";");

// Field numbers of the record (from 1).
enum Campo {
    // Starting at 1 makes the rest run 2..10, so Sif is 10; posicaoCampo's range check and the
    // Legendas index (number - 1) both rely on this numbering.
    NumeroCaixa = 1,
    CodigoProduto,
    DataProducao,
    DataValidade,
    PesoLiquido,
    TaraInterna,
    TaraExterna,
    PesoBruto,
    Quantidade,
    Sif
};

// Captions of the fields in the entries, by number.
const char *const Legendas[] = {
    "Número Caixa", "Cód. Produto", "Data Produção", "Data Validade",    "Peso Líquido",
    "Tara Interna", "Tara Externa", "Peso Bruto",    "Quantidade Peças", "Código SIF"};

QString campo(const QString &linha, Campo c)
{
    // Field numbers start at 1 and campoCSV indexes from 0: CodigoProduto (2) reads index 1, the
    // second field.
    return campoCSV(int(c) - 1, linha);
}

QString campoAparado(const QString &linha, Campo c)
{
    return apara(campo(linha, c));
}

LocalCampo ondeCampo(Campo c)
{
    // The location keeps the 1-based field number, which posicaoCampo later turns back into the
    // field's caption.
    return LocalCampo::campo(int(c));
}

// Gives a plain double for arithmetic such as the tare sum; valor below gives the QVariant that
// the item columns store.
double numero(const QString &linha, Campo c, int numeroLinha, const QLocale &numeros)
{
    return converteNumero(campo(linha, c), numeroLinha, ondeCampo(c), numeros);
}

QVariant valor(const QString &linha, Campo c, int numeroLinha, const QLocale &numeros)
{
    return converteValorNumerico(campo(linha, c), numeroLinha, ondeCampo(c), numeros);
}

// Dates are read from the field as written: the day must be its first character.
QDate data(const QString &linha, Campo c, int numeroLinha)
{
    return converteData(campo(linha, c), numeroLinha, ondeCampo(c));
}

} // namespace

// The three delimiter tests form one else-if chain, so a line gets at most one delimiter entry; a
// position of 0 is taken as not found. Example: "a;b;c" has a first separator but no ninth, so it
// gets the "Não Encontrado (9)" entry. A line with a tenth separator gets the "Superior" entry.
void LeiauteCSV::verificaEstrutura(const QString &linha, int numeroLinha, ContextoLeitura &contexto)
{
    // The needed count as text, "9", used in both count messages.
    const QString necessarios = QString::number(QuantidadeDelimitadores);
    const QString padrao = QStringLiteral("Padrão");
    if (posicaoDelimitador(1, linha, Separador) == 0)
        contexto.adiciona(numeroLinha, padrao, QString(),
                          QStringLiteral(" Layout fora do Padrão. Náo encontrado Delimitador \"")
                              + Separador + QStringLiteral("\" "));
    else if (posicaoDelimitador(QuantidadeDelimitadores, linha, Separador) == 0)
        contexto.adiciona(numeroLinha, padrao, QString(),
                          QStringLiteral(" Layout fora do Padrão. Quantidade de Delimitador "
                                         "Necessários Não Encontrado (")
                              + necessarios + QStringLiteral(") "));
    else if (posicaoDelimitador(QuantidadeDelimitadores + 1, linha, Separador) > 0)
        contexto.adiciona(numeroLinha, padrao, QString(),
                          QStringLiteral(" Layout fora do Padrão. Quantidade de Delimitador "
                                         "Superior ao Necessários (")
                              + necessarios + QStringLiteral(") "));
    // This is a separate test, not part of the chain, so one line can get both a delimiter entry
    // and a length entry.
    if (linhaLongaDemais(linha))
        contexto.adiciona(numeroLinha, padrao, QString(),
                          QStringLiteral("Excedeu a quantidade máxima de caracteres permitidos (")
                              + QString::number(TamanhoMaximoLinha) + QStringLiteral(")."));
}

// The checks run in this order and each runs even when an earlier one recorded an entry. A
// successful product check leaves the product in contexto.produtoAtual.
void LeiauteCSV::verificaCampos(const QString &linha, int n, ContextoLeitura &contexto)
{
    verificaCaixa(contexto, n, linha, QStringLiteral("Número da Caixa não informado"));

    const QString codigo = campoAparado(linha, CodigoProduto);
    // A code equal to this run of zeros counts as missing, just like an empty one, and is never
    // looked up.
    verificaProduto(contexto, n, QStringLiteral("Cód. Produto"), codigo,
                    QStringLiteral("000000000000"));

    // Each presence check gets the field's caption, its trimmed text, a pattern of zeros and the
    // message for its entry.
    verificaPresenca(contexto, n, QStringLiteral("Data Produção"),
                     campoAparado(linha, DataProducao), QStringLiteral("00000000"),
                     QStringLiteral("Data Produção não informado"));
    verificaPresenca(contexto, n, QStringLiteral("Data Validade"),
                     campoAparado(linha, DataValidade), QStringLiteral("00000000"),
                     QStringLiteral("Data Validade não informada"));
    verificaPresenca(contexto, n, QStringLiteral("Peso Líquido"), campoAparado(linha, PesoLiquido),
                     QStringLiteral("000000"), QStringLiteral("Peso Líquido não informado"));
    verificaPresenca(contexto, n, QStringLiteral("Peso Bruto"), campoAparado(linha, PesoBruto),
                     QStringLiteral("000000"), QStringLiteral("Peso Bruto não informado"));
    verificaPresenca(contexto, n, QStringLiteral("Quantidade Peças"),
                     campoAparado(linha, Quantidade), QStringLiteral("000000"),
                     QStringLiteral("Quantidade não informada ou deve ser maior do que ZERO"));

    // The tare sums are computed but record nothing; they still refuse texts that are no
    // numbers. Not on a line already refused for its length: its fields may be megabytes.
    if (linhaLongaDemais(linha))
        return;
    // numero converts with the reader's regional number format. A tare text that is no number
    // therefore raises the conversion error here, during the checks, and not first in colunasItem.
    const double tara =
        numero(linha, TaraInterna, n, numeros()) + numero(linha, TaraExterna, n, numeros());
    if (tara == 0) {
        const double diferenca = numero(linha, PesoBruto, n, numeros()) * 0.001
            - numero(linha, PesoLiquido, n, numeros());
        Q_UNUSED(diferenca);
    }
}

QString LeiauteCSV::posicaoCampo(const LocalCampo &local) const
{
    // Only field locations numbered 1..10 get a caption; for example, field 5 gives Legendas[4],
    // "Peso Líquido". Any other location falls back to the base reader's text.
    if (local.ehCampo() && local.inicio() >= NumeroCaixa && local.inicio() <= Sif)
        return QString::fromUtf8(Legendas[local.inicio() - 1]);
    return LeitorLeiaute::posicaoCampo(local);
}

LocalCampo LeiauteCSV::localCaractere(const QString &linha, qsizetype indice) const
{
    // Counts the separators before the index. In "12;34;56", index 4 (the '4') has "12;3" before
    // it, which holds one ';', so the character is in field 2.
    return LocalCampo::campo(int(QStringView(linha).left(indice).count(Separador)) + 1);
}

CaixaLinha LeiauteCSV::caixa(const QString &linha) const
{
    const QString numero = campoAparado(linha, NumeroCaixa);
    // The trimmed box field serves both as the shown text and as the queried number.
    return {numero, numero, QStringLiteral("Número Caixa"), QStringLiteral("0000000000")};
}

CodigoProdutoLinha LeiauteCSV::codigoProduto(const QString &linha) const
{
    return {campoAparado(linha, CodigoProduto), QStringLiteral("Cód. Produto")};
}

// The batch header is not used. SEQUENCIA_PESAGEM, SERIE and NUMERO_DOCUMENTO have no field in
// this layout and get the typed null. The order of the define calls is the column order of the
// statement.
void LeiauteCSV::colunasItem(const QString &linha, int n, const CabecalhoLote &,
                             ColunasItem &item) const
{
    // A variant of type double built without a value, so these columns carry a type even though
    // nothing is filled in.
    const QVariant nulo(QMetaType::fromType<double>());
    item.define("CODIGO_PRODUTO_ARQUIVO", campoAparado(linha, CodigoProduto),
                ondeCampo(CodigoProduto));
    item.define("SEQUENCIA_PESAGEM", nulo);
    item.define("NUMERO_CAIXA", campoAparado(linha, NumeroCaixa), ondeCampo(NumeroCaixa));
    item.define("DATA_PRODUCAO", data(linha, DataProducao, n), ondeCampo(DataProducao));
    item.define("DATA_VALIDADE", data(linha, DataValidade, n), ondeCampo(DataValidade));
    item.define("QUANTIDADE", valor(linha, Quantidade, n, numeros()), ondeCampo(Quantidade));
    item.define("PESO_BRUTO", valor(linha, PesoBruto, n, numeros()), ondeCampo(PesoBruto));
    item.define("PESO_LIQUIDO", valor(linha, PesoLiquido, n, numeros()), ondeCampo(PesoLiquido));
    item.define("TARA_INTERNA", valor(linha, TaraInterna, n, numeros()), ondeCampo(TaraInterna));
    item.define("TARA_EXTERNA", valor(linha, TaraExterna, n, numeros()), ondeCampo(TaraExterna));
    // The total is computed from both tare fields and records both locations, so an error points
    // at either field; for example, 1.5 and 0.5 give 2.0.
    item.define("TARA_TOTAL",
                numero(linha, TaraInterna, n, numeros()) + numero(linha, TaraExterna, n, numeros()),
                {ondeCampo(TaraInterna), ondeCampo(TaraExterna)});
    item.define("SERIE", nulo);
    item.define("NUMERO_DOCUMENTO", nulo);
    item.define("CODIGO_SIF", campoAparado(linha, Sif), ondeCampo(Sif));
}

} // namespace vorna::importacao
