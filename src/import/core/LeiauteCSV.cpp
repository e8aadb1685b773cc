#include "LeiauteCSV.h"

#include "TextoLeiaute.h"

namespace vorna::importacao {

namespace {

const QString Separador = QStringLiteral(";");

// Field numbers of the record (from 1).
enum Campo {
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
const char *const Legendas[] = {"Número Caixa", "Cód. Produto",     "Data Produção",
                                "Data Validade", "Peso Líquido",     "Tara Interna",
                                "Tara Externa", "Peso Bruto",        "Quantidade Peças",
                                "Código SIF"};

QString campo(const QString &linha, Campo c)
{
    return campoCSV(int(c) - 1, linha);
}

QString campoAparado(const QString &linha, Campo c)
{
    return apara(campo(linha, c));
}

LocalCampo ondeCampo(Campo c)
{
    return LocalCampo::campo(int(c));
}

double numero(const QString &linha, Campo c, int numeroLinha)
{
    return converteNumero(campo(linha, c), numeroLinha, ondeCampo(c));
}

QVariant valor(const QString &linha, Campo c, int numeroLinha)
{
    return converteValorNumerico(campo(linha, c), numeroLinha, ondeCampo(c));
}

// Dates are read from the field as written: the day must be its first character.
QDate data(const QString &linha, Campo c, int numeroLinha)
{
    return converteData(campo(linha, c), numeroLinha, ondeCampo(c));
}

void verificaPresenca(ContextoLeitura &contexto, const QString &linha, int numeroLinha,
                      Campo c, const QString &zeros, const QString &posicao,
                      const QString &mensagem)
{
    const QString texto = campoAparado(linha, c);
    if (campoAusente(texto, zeros))
        contexto.adiciona(numeroLinha, posicao, texto, mensagem);
}

} // namespace

void LeiauteCSV::verificaEstrutura(const QString &linha, int numeroLinha,
                                   ContextoLeitura &contexto)
{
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
    if (linhaLongaDemais(linha))
        contexto.adiciona(numeroLinha, padrao, QString(),
                          QStringLiteral("Excedeu a quantidade máxima de caracteres permitidos (")
                              + QString::number(TamanhoMaximoLinha) + QStringLiteral(")."));
}

void LeiauteCSV::verificaCampos(const QString &linha, int n, ContextoLeitura &contexto)
{
    const QString caixa = campoAparado(linha, NumeroCaixa);
    if (campoAusente(caixa, QStringLiteral("0000000000")))
        contexto.adiciona(n, QStringLiteral("Número Caixa"), caixa,
                          QStringLiteral("Número da Caixa não informado"));
    else
        verificaCaixa(contexto, n, QStringLiteral("Número Caixa"), caixa, caixa);

    const QString codigo = campoAparado(linha, CodigoProduto);
    verificaProduto(contexto, n, QStringLiteral("Cód. Produto"), codigo, QStringLiteral("000000000000"));

    verificaPresenca(contexto, linha, n, DataProducao, QStringLiteral("00000000"),
                     QStringLiteral("Data Produção"), QStringLiteral("Data Produção não informado"));
    verificaPresenca(contexto, linha, n, DataValidade, QStringLiteral("00000000"),
                     QStringLiteral("Data Validade"), QStringLiteral("Data Validade não informada"));
    verificaPresenca(contexto, linha, n, PesoLiquido, QStringLiteral("000000"),
                     QStringLiteral("Peso Líquido"), QStringLiteral("Peso Líquido não informado"));
    verificaPresenca(contexto, linha, n, PesoBruto, QStringLiteral("000000"),
                     QStringLiteral("Peso Bruto"), QStringLiteral("Peso Bruto não informado"));
    verificaPresenca(contexto, linha, n, Quantidade, QStringLiteral("000000"),
                     QStringLiteral("Quantidade Peças"),
                     QStringLiteral("Quantidade não informada ou deve ser maior do que ZERO"));

    // The tare sums are computed but record nothing; they still refuse texts that are no
    // numbers. Not on a line already refused for its length: its fields may be megabytes.
    if (linhaLongaDemais(linha))
        return;
    const double tara = numero(linha, TaraInterna, n) + numero(linha, TaraExterna, n);
    if (tara == 0) {
        const double diferenca = numero(linha, PesoBruto, n) * 0.001 - numero(linha, PesoLiquido, n);
        Q_UNUSED(diferenca);
    }
}

QString LeiauteCSV::posicaoCampo(const LocalCampo &local) const
{
    if (local.ehCampo() && local.inicio() >= NumeroCaixa && local.inicio() <= Sif)
        return QString::fromUtf8(Legendas[local.inicio() - 1]);
    return LeitorLeiaute::posicaoCampo(local);
}

LocalCampo LeiauteCSV::localCaractere(const QString &linha, qsizetype indice) const
{
    return LocalCampo::campo(int(QStringView(linha).left(indice).count(Separador)) + 1);
}

CodigoProdutoLinha LeiauteCSV::codigoProduto(const QString &linha) const
{
    return {campoAparado(linha, CodigoProduto), QStringLiteral("Cód. Produto")};
}

void LeiauteCSV::colunasItem(const QString &linha, int n, const CabecalhoLote &,
                             ColunasItem &item) const
{
    const QVariant nulo(QMetaType::fromType<double>());
    item.define("CODIGO_PRODUTO_ARQUIVO", campoAparado(linha, CodigoProduto),
                ondeCampo(CodigoProduto));
    item.define("SEQUENCIA_PESAGEM", nulo);
    item.define("NUMERO_CAIXA", campoAparado(linha, NumeroCaixa), ondeCampo(NumeroCaixa));
    item.define("DATA_PRODUCAO", data(linha, DataProducao, n), ondeCampo(DataProducao));
    item.define("DATA_VALIDADE", data(linha, DataValidade, n), ondeCampo(DataValidade));
    item.define("QUANTIDADE", valor(linha, Quantidade, n), ondeCampo(Quantidade));
    item.define("PESO_BRUTO", valor(linha, PesoBruto, n), ondeCampo(PesoBruto));
    item.define("PESO_LIQUIDO", valor(linha, PesoLiquido, n), ondeCampo(PesoLiquido));
    item.define("TARA_INTERNA", valor(linha, TaraInterna, n), ondeCampo(TaraInterna));
    item.define("TARA_EXTERNA", valor(linha, TaraExterna, n), ondeCampo(TaraExterna));
    item.define("TARA_TOTAL", numero(linha, TaraInterna, n) + numero(linha, TaraExterna, n),
                {ondeCampo(TaraInterna), ondeCampo(TaraExterna)});
    item.define("SERIE", nulo);
    item.define("NUMERO_DOCUMENTO", nulo);
    item.define("CODIGO_SIF", campoAparado(linha, Sif), ondeCampo(Sif));
}

} // namespace vorna::importacao
