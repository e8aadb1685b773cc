/*
 * Reads fixed-position lines of 206 to 447 characters, where a line of exactly 447 also carries
 * slaughter data. verificaEstrutura() checks the length, and verificaCampos() runs the common
 * checks in Verificacoes. For full lines it also runs VerificacoesAbate and the look-ups of
 * verificaIntegracao(), and verificaRegra() holds the zero-tare rule. The look-ups compare CNPJ,
 * species and age with the last values kept in mUltimoCnpj, mUltimaEspecie and mUltimaIdade, so
 * inicia() has to reset them before a file's lines are read. colunasItem() fills one item, adding
 * slaughter, pallet and label-date columns only when their data is present.
 */
#include "import/LeiauteERP.h"

#include "import/TextoLeiaute.h"

namespace vorna::importacao {

namespace {

// This text is appended to each of the three integration entries.
const QString MensagemModuloIntegracao =
    QStringLiteral(" em Fornecedor Integração - Ex_F_FornecedorIntegracao - Virura_VI.Dll");

LocalCampo em(int inicio, int fim)
{
    return LocalCampo::posicoes(inicio, fim);
}

// The content checks of every line in their order; the zero-tare rule last.
const VerificacaoCampo Verificacoes[] = {
    VerificacaoCampo::caixa(QStringLiteral("Número da Caixa não informado")),
    VerificacaoCampo::presenca(em(53, 60), QStringLiteral("00000000"),
                               QStringLiteral("Data Produção não informado")),
    VerificacaoCampo::produto(QStringLiteral("000000000000")),
    VerificacaoCampo::presenca(em(85, 90), QStringLiteral("000000"),
                               QStringLiteral("Peso Líquido não informado")),
    VerificacaoCampo::presenca(
        em(175, 180), QStringLiteral("000000"),
        QStringLiteral("Quantidade não informada ou deve ser maior do que ZERO")),
    VerificacaoCampo::presenca(em(61, 68), QStringLiteral("00000000"),
                               QStringLiteral("Data Validade não informada")),
    VerificacaoCampo::presenca(em(7, 15), QStringLiteral("000000000"),
                               QStringLiteral("Número Documento não informado")),
    // Zeros are a series; only a blank one is missing.
    VerificacaoCampo::presenca(em(4, 6), QString(), QStringLiteral("Série Nota não informado")),
    VerificacaoCampo::regra(),
};

// The slaughter data of a line that carries it, in their order.
const VerificacaoCampo VerificacoesAbate[] = {
    VerificacaoCampo::presenca(em(377, 377), QStringLiteral("0"),
                               QStringLiteral("Banda não informada")),
    VerificacaoCampo::presenca(em(378, 381), QStringLiteral("0000"),
                               QStringLiteral("Sequência de Abate não informada")),
    VerificacaoCampo::presenca(em(382, 389), QStringLiteral("00000000"),
                               QStringLiteral("Data de Abate não informada")),
    VerificacaoCampo::presenca(em(390, 398), QStringLiteral("000000000"),
                               QStringLiteral("Id Espécie Animal não informado")),
    VerificacaoCampo::presenca(em(399, 399), QStringLiteral("0"),
                               QStringLiteral("Sexo não informado")),
    VerificacaoCampo::presenca(em(400, 408), QStringLiteral("000000000"),
                               QStringLiteral("Idade do Animal não informada")),
    VerificacaoCampo::presenca(em(409, 424), QStringLiteral("0000000000000000"),
                               QStringLiteral("D.I.A. do Animal não informado")),
    VerificacaoCampo::presenca(em(425, 433), QStringLiteral("000000000"),
                               QStringLiteral("ID Registro Abate não informado")),
    VerificacaoCampo::presenca(em(434, 447), QStringLiteral("00000000000000"),
                               QStringLiteral("CNPJ do Fornecedor não informado")),
};

} // namespace

void LeiauteERP::inicia()
{
    // "X" is one character, while the compared texts are 14 and 9 characters wide on a full line.
    // So the first full line after inicia() runs all three look-ups.
    mUltimoCnpj = QStringLiteral("X");
    mUltimaEspecie = QStringLiteral("X");
    mUltimaIdade = QStringLiteral("X");
}

void LeiauteERP::verificaEstrutura(const QString &linha, int numeroLinha, ContextoLeitura &contexto)
{
    // Sizes are raw, not trimmed. The entries cite 206 and 447, the shortest and longest accepted
    // lines.
    if (linha.size() < TamanhoMinimo)
        contexto.adiciona(numeroLinha, QStringLiteral("1 a 206"), QString(),
                          QStringLiteral("Não possui a quantidade mínima de caracteres "
                                         "necessários."));
    else if (linha.size() > TamanhoAbate)
        contexto.adiciona(numeroLinha, QStringLiteral("1 a 447"), QString(),
                          QStringLiteral("Não possui a quantidade máxima de caracteres "
                                         "permitidos."));
}

void LeiauteERP::verificaCampos(const QString &linha, int n, ContextoLeitura &contexto)
{
    verificaEmOrdem(Verificacoes, linha, n, contexto);
    // Only a line of exactly 447 characters has slaughter data. Lines from 206 to 446 skip these
    // checks and the look-ups.
    if (linha.size() == TamanhoAbate) {
        verificaEmOrdem(VerificacoesAbate, linha, n, contexto);
        // This runs after the presence checks, so a blank CNPJ is reported missing and is still
        // looked up.
        verificaIntegracao(linha, n, contexto);
    }
}

void LeiauteERP::verificaRegra(const QString &linha, int n, ContextoLeitura &contexto)
{
    // No tares and no weight difference, unless the weights only look alike.
    double tara = (numeroPosicao(linha, 91, 96, n) + numeroPosicao(linha, 97, 102, n)) * 0.001;
    if (tara == 0)
        tara = numeroPosicao(linha, 150, 155, n) * 0.001 - numeroPosicao(linha, 85, 90, n) * 0.001;
    // An entry needs a zero result and different trimmed texts. Gross and net both "010000" give
    // zero but record nothing, because the texts match.
    if (tara == 0 && trechoAparado(linha, 150, 155) != trechoAparado(linha, 85, 90))
        contexto.adiciona(n, QStringLiteral("91 a 96 e 97 a 102"),
                          trechoAparado(linha, 91, 96) + QStringLiteral("e")
                              + trechoAparado(linha, 97, 102),
                          QStringLiteral("Soma de Tara Embalagem com Tara Total ficando zerada"));
}

void LeiauteERP::verificaIntegracao(const QString &linha, int n, ContextoLeitura &contexto)
{
    // The look-ups are bound with the raw texts and run only when the text changed. A NUL
    // would break the statement; the value check refuses the line for it.
    const QString cnpj = trecho(linha, 434, 447);
    // A CNPJ containing a NUL is never looked up, neither for itself nor for species and age, but
    // it still becomes the remembered value.
    const bool consultaCnpj = !cnpj.contains(QChar(0));
    // Each value is remembered on its own, so a new CNPJ with an unchanged species or age doesn't
    // repeat those two look-ups.
    if (cnpj != mUltimoCnpj) {
        mUltimoCnpj = cnpj;
        if (consultaCnpj && !contexto.consultas.fornecedorIntegracao(cnpj))
            contexto.adiciona(n, QStringLiteral("434 a 447"), apara(cnpj),
                              QStringLiteral("Fornecedor não localizado")
                                  + MensagemModuloIntegracao);
    }
    const QString especie = trecho(linha, 390, 398);
    if (especie != mUltimaEspecie) {
        mUltimaEspecie = especie;
        // The species is looked up by its converted value, together with the raw CNPJ text.
        const QVariant id = valorPosicao(linha, 390, 398, n);
        if (consultaCnpj && !contexto.consultas.especieIntegracao(cnpj, id))
            contexto.adiciona(n, QStringLiteral("390 a 398"), apara(especie),
                              QStringLiteral("Espécie não parametrizada")
                                  + MensagemModuloIntegracao);
    }
    const QString idade = trecho(linha, 400, 408);
    if (idade != mUltimaIdade) {
        mUltimaIdade = idade;
        const QVariant id = valorPosicao(linha, 400, 408, n);
        if (consultaCnpj && !contexto.consultas.idadeIntegracao(cnpj, id))
            contexto.adiciona(n, QStringLiteral("400 a 408"), apara(idade),
                              QStringLiteral("Idade  não parametrizada")
                                  + MensagemModuloIntegracao);
    }
}

CaixaLinha LeiauteERP::caixa(const QString &linha) const
{
    // The box is shown and looked up as the same trimmed text, leading zeros kept.
    const QString numero = trechoAparado(linha, 182, 206);
    return {numero, numero, QStringLiteral("182 a 206"), QStringLiteral("0000000000")};
}

CodigoProdutoLinha LeiauteERP::codigoProduto(const QString &linha) const
{
    return {trechoAparado(linha, 37, 48), QStringLiteral("37 a 48")};
}

void LeiauteERP::colunasItem(const QString &linha, int n, const CabecalhoLote &,
                             ColunasItem &item) const
{
    item.define("CODIGO_PRODUTO_ARQUIVO", trechoAparado(linha, 37, 48), em(37, 48));
    // The weighing sequence is read from the line, unlike the other layouts, which use the line
    // number or null.
    item.define("SEQUENCIA_PESAGEM", exatoPosicao(linha, 19, 24, n), em(19, 24));
    item.define("NUMERO_CAIXA", trechoAparado(linha, 182, 206), em(182, 206));
    item.define("DATA_PRODUCAO", dataPosicao(linha, 53, 60, n), em(53, 60));
    item.define("DATA_VALIDADE", dataPosicao(linha, 61, 68, n), em(61, 68));
    // Quantity and weights go in through milesimos(). Series, document and the slaughter numbers
    // below go in as exact values.
    item.define("QUANTIDADE", exatoPosicao(linha, 175, 180, n).milesimos(), em(175, 180));
    item.define("PESO_BRUTO", exatoPosicao(linha, 150, 155, n).milesimos(), em(150, 155));
    item.define("PESO_LIQUIDO", exatoPosicao(linha, 85, 90, n).milesimos(), em(85, 90));
    const NumeroExato taraInterna = exatoPosicao(linha, 91, 96, n);
    const NumeroExato taraExterna = exatoPosicao(linha, 97, 102, n);
    item.define("TARA_INTERNA", taraInterna.milesimos(), em(91, 96));
    item.define("TARA_EXTERNA", taraExterna.milesimos(), em(97, 102));
    item.define("TARA_TOTAL", (taraInterna + taraExterna).milesimos(), {em(91, 96), em(97, 102)});
    item.define("SERIE", exatoPosicao(linha, 4, 6, n), em(4, 6));
    // The label date is optional: blank or invalid leaves the column null.
    const QDate etiqueta = dataDDMMYYYY(trecho(linha, 69, 76));
    item.define("DATA_ABATE_ETIQUETA",
                etiqueta.isValid() ? QVariant(etiqueta) : QVariant(QMetaType::fromType<QDate>()),
                em(69, 76));
    item.define("SIGLA_MERCADO", trechoAparado(linha, 147, 149), em(147, 149));
    // This uses the same condition as verificaCampos(), so shorter lines leave every slaughter
    // column undefined.
    if (linha.size() == TamanhoAbate) {
        item.define("BANDA", exatoPosicao(linha, 377, 377, n), em(377, 377));
        item.define("SEQUENCIA_ABATE", exatoPosicao(linha, 378, 381, n), em(378, 381));
        item.define("DATA_ABATE", dataPosicao(linha, 382, 389, n), em(382, 389));
        item.define("ID_ESPECIE", exatoPosicao(linha, 390, 398, n), em(390, 398));
        item.define("SEXO", trechoAparado(linha, 399, 399), em(399, 399));
        item.define("ID_IDADE", exatoPosicao(linha, 400, 408, n), em(400, 408));
        item.define("DIA", trechoAparado(linha, 409, 424), em(409, 424));
        item.define("ID_REGISTRO_ABATE", exatoPosicao(linha, 425, 433, n), em(425, 433));
        item.define("CNPJ_FORNECEDOR", trechoAparado(linha, 434, 447), em(434, 447));
    }
    // Pallet columns appear only when campoPreenchido() accepts the 20-character pallet id against
    // its all-zero text. Each pallet tare then needs its own 6-character field to pass the same
    // way, so a zero tare leaves its column undefined rather than 0.
    if (campoPreenchido(linha, 333, QStringLiteral("00000000000000000000"), 20)) {
        item.define("ID_PALLET", exatoPosicao(linha, 333, 352, n), em(333, 352));
        const QString zeros = QStringLiteral("000000");
        if (campoPreenchido(linha, 353, zeros, 6))
            item.define("TARA_PALLET", exatoPosicao(linha, 353, 358, n), em(353, 358));
        if (campoPreenchido(linha, 359, zeros, 6))
            item.define("TARA_RACK", exatoPosicao(linha, 359, 364, n), em(359, 364));
        if (campoPreenchido(linha, 365, zeros, 6))
            item.define("TARA_STRECH", exatoPosicao(linha, 365, 370, n), em(365, 370));
        if (campoPreenchido(linha, 371, zeros, 6))
            item.define("TARA_CANTONEIRA", exatoPosicao(linha, 371, 376, n), em(371, 376));
    }
    // The document number spans nine positions here, 7 to 15, the same span its presence check
    // uses.
    item.define("NUMERO_DOCUMENTO", exatoPosicao(linha, 7, 15, n), em(7, 15));
    // The SIF code lies just before the pallet id, at 329 to 332, and is stored trimmed.
    item.define("CODIGO_SIF", trechoAparado(linha, 329, 332), em(329, 332));
}

} // namespace vorna::importacao
