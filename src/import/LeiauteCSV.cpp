/*
 * Reads semicolon-separated lines of ten fields. verificaEstrutura() counts the separators and
 * checks the length, verificaCampos() runs the ordered checks in Verificacoes, and colunasItem()
 * fills one item while leaving sequence, series and document null. Every field read goes through
 * campo(), which splits a line once and caches the spans in mCampos, keyed by the line's data
 * address and size. This way the many reads of one line cost a single scan. Locations here are
 * field numbers, not character spans: posicaoCampo() turns them into captions from Legendas, and
 * localCaractere() maps a character index back to its field.
 */
#include "import/LeiauteCSV.h"

#include "import/TextoLeiaute.h"

namespace vorna::importacao {

namespace {

// The same separator drives the splitting, the counting in localCaractere() and the structure
// messages.
const QString Separador = QStringLiteral(";");

// Field numbers of the record (from 1).
enum Campo {
    // Starting at 1 makes each value the field number. Legendas and mCampos are indexed by that
    // value minus one.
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

LocalCampo ondeCampo(Campo c)
{
    return LocalCampo::campo(int(c));
}

// The content checks in their order, each placed by the field's caption; the tare sums last.
const VerificacaoCampo Verificacoes[] = {
    VerificacaoCampo::caixa(QStringLiteral("Número da Caixa não informado")),
    VerificacaoCampo::produto(QStringLiteral("000000000000")),
    VerificacaoCampo::presenca(ondeCampo(DataProducao), QStringLiteral("00000000"),
                               QStringLiteral("Data Produção não informado")),
    VerificacaoCampo::presenca(ondeCampo(DataValidade), QStringLiteral("00000000"),
                               QStringLiteral("Data Validade não informada")),
    VerificacaoCampo::presenca(ondeCampo(PesoLiquido), QStringLiteral("000000"),
                               QStringLiteral("Peso Líquido não informado")),
    VerificacaoCampo::presenca(ondeCampo(PesoBruto), QStringLiteral("000000"),
                               QStringLiteral("Peso Bruto não informado")),
    VerificacaoCampo::presenca(
        ondeCampo(Quantidade), QStringLiteral("000000"),
        QStringLiteral("Quantidade não informada ou deve ser maior do que ZERO")),
    VerificacaoCampo::regra(),
};

} // namespace

QString LeiauteCSV::campo(const QString &linha, int numero) const
{
    // A cache hit needs the same data address and the same size. A different QString with equal
    // text has another address and is scanned again.
    if (linha.constData() != mLinhaCampos.constData() || linha.size() != mLinhaCampos.size()) {
        // extraiCampo() for every field in one scan: past the last separator every field is
        // the rest of the line.
        mLinhaCampos = linha;
        qsizetype inicio = 0;
        for (size_t k = 0; k < mCampos.size(); ++k) {
            const qsizetype achado = linha.indexOf(Separador, inicio);
            // With fewer than ten fields, every remaining slot gets the tail after the last
            // separator. For example, "a;b;c" gives "a", "b", then "c" for each of fields 3 to 10.
            if (achado < 0) {
                for (; k < mCampos.size(); ++k)
                    mCampos[k] = {inicio, linha.size() - inicio};
                break;
            }
            // On "a;b;c", field 1 becomes {0, 1}, and inicio moves to 2, just past the separator.
            mCampos[k] = {inicio, achado - inicio};
            inicio = achado + Separador.size();
        }
    }
    // numero must be 1 to 10, since it picks one of the ten cached slots.
    const auto [inicio, tamanho] = mCampos[size_t(numero - 1)];
    return linha.mid(inicio, tamanho);
}

double LeiauteCSV::numero(const QString &linha, int c, int numeroLinha) const
{
    // The raw field text is converted together with the field's location and the regional settings
    // from numeros().
    return converteNumero(campo(linha, c), numeroLinha, ondeCampo(Campo(c)), numeros());
}

NumeroExato LeiauteCSV::exato(const QString &linha, int c, int numeroLinha) const
{
    return converteExato(campo(linha, c), numeroLinha, ondeCampo(Campo(c)), numeros());
}

void LeiauteCSV::verificaEstrutura(const QString &linha, int numeroLinha, ContextoLeitura &contexto)
{
    const QString necessarios = QString::number(QuantidadeDelimitadores);
    const QString padrao = QStringLiteral("Padrão");
    // The checks cascade: no first separator, then fewer than nine, then a tenth one. A zero
    // position means that separator was not found, and only the first failing case is reported.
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
    // This is a separate test, so an overlong line gets this entry even when its separators were
    // also wrong.
    if (linhaLongaDemais(linha))
        contexto.adiciona(numeroLinha, padrao, QString(),
                          QStringLiteral("Excedeu a quantidade máxima de caracteres permitidos (")
                              + QString::number(TamanhoMaximoLinha) + QStringLiteral(")."));
}

void LeiauteCSV::verificaCampos(const QString &linha, int n, ContextoLeitura &contexto)
{
    verificaEmOrdem(Verificacoes, linha, n, contexto);
}

void LeiauteCSV::verificaRegra(const QString &linha, int n, ContextoLeitura &)
{
    // The tare sums are computed but record nothing; they still refuse texts that are no
    // numbers. Not on a line already refused for its length: its fields may be megabytes.
    if (linhaLongaDemais(linha))
        return;
    const double tara = numero(linha, TaraInterna, n) + numero(linha, TaraExterna, n);
    if (tara == 0) {
        const double diferenca =
            numero(linha, PesoBruto, n) * 0.001 - numero(linha, PesoLiquido, n);
        Q_UNUSED(diferenca);
    }
}

QString LeiauteCSV::textoAparado(const QString &linha, const LocalCampo &local) const
{
    // For this layout a location's inicio() is the field number, not a character position.
    return campoAparado(linha, local.inicio());
}

QString LeiauteCSV::posicaoCampo(const LocalCampo &local) const
{
    // Only field locations 1 to 10 have a caption. Any other location falls back to the base class
    // text.
    if (local.ehCampo() && local.inicio() >= NumeroCaixa && local.inicio() <= Sif)
        return QString::fromUtf8(Legendas[local.inicio() - 1]);
    return LeitorLeiaute::posicaoCampo(local);
}

LocalCampo LeiauteCSV::localCaractere(const QString &linha, qsizetype indice) const
{
    // The field is one more than the separators before the index. In "12;34;56", index 4 has one
    // separator before it, so it is field 2.
    return LocalCampo::campo(int(QStringView(linha).left(indice).count(Separador)) + 1);
}

CaixaLinha LeiauteCSV::caixa(const QString &linha) const
{
    const QString numero = campoAparado(linha, NumeroCaixa);
    // The box is shown and looked up with the same trimmed text and reported by its caption rather
    // than a span.
    return {numero, numero, QStringLiteral("Número Caixa"), QStringLiteral("0000000000")};
}

CodigoProdutoLinha LeiauteCSV::codigoProduto(const QString &linha) const
{
    return {campoAparado(linha, CodigoProduto), QStringLiteral("Cód. Produto")};
}

void LeiauteCSV::colunasItem(const QString &linha, int n, const CabecalhoLote &,
                             ColunasItem &item) const
{
    // This is a null QVariant typed as double: these columns get no value from this layout but
    // keep a numeric type.
    const QVariant nulo(QMetaType::fromType<double>());
    item.define("CODIGO_PRODUTO_ARQUIVO", campoAparado(linha, CodigoProduto),
                ondeCampo(CodigoProduto));
    item.define("SEQUENCIA_PESAGEM", nulo);
    item.define("NUMERO_CAIXA", campoAparado(linha, NumeroCaixa), ondeCampo(NumeroCaixa));
    // Dates are read from the field as written: the day must be its first character.
    item.define("DATA_PRODUCAO",
                converteData(campo(linha, DataProducao), n, ondeCampo(DataProducao)),
                ondeCampo(DataProducao));
    item.define("DATA_VALIDADE",
                converteData(campo(linha, DataValidade), n, ondeCampo(DataValidade)),
                ondeCampo(DataValidade));
    // Numbers go in as exact values straight from exato(), without the milesimos() step the
    // fixed-position layouts apply.
    item.define("QUANTIDADE", exato(linha, Quantidade, n), ondeCampo(Quantidade));
    item.define("PESO_BRUTO", exato(linha, PesoBruto, n), ondeCampo(PesoBruto));
    item.define("PESO_LIQUIDO", exato(linha, PesoLiquido, n), ondeCampo(PesoLiquido));
    item.define("TARA_INTERNA", exato(linha, TaraInterna, n), ondeCampo(TaraInterna));
    item.define("TARA_EXTERNA", exato(linha, TaraExterna, n), ondeCampo(TaraExterna));
    // The total comes from two fresh conversions of the tare fields and is cited against both of
    // them.
    item.define("TARA_TOTAL", exato(linha, TaraInterna, n) + exato(linha, TaraExterna, n),
                {ondeCampo(TaraInterna), ondeCampo(TaraExterna)});
    item.define("SERIE", nulo);
    item.define("NUMERO_DOCUMENTO", nulo);
    // The SIF code is the tenth field, trimmed.
    item.define("CODIGO_SIF", campoAparado(linha, Sif), ondeCampo(Sif));
}

} // namespace vorna::importacao
