// The five field maps of the boleto registration API, entry by entry.

#include "integration/json/UDeDadosParaJSON.h"

#include <gtest/gtest.h>

using namespace vorna::integration::json;
using enum TJSONTipoCampo;

namespace {

// An expected map entry: the lookup key, the dataset column, the JSON type and the API field name.
struct Entrada
{
    const char *chave;
    const char *coluna;
    TJSONTipoCampo tipo;
    const char *api;
};

// The count is checked with ASSERT first, so the loop never indexes past the list. Each entry is
// then compared at its position, so order matters as much as content. SCOPED_TRACE tags every
// failure with the key being checked.
void confere(const ListaDeDadosParaJSON &lista, std::initializer_list<Entrada> esperadas)
{
    ASSERT_EQ(lista.count(), int(esperadas.size()));
    int i = 0;
    for (const Entrada &esperada : esperadas) {
        SCOPED_TRACE(esperada.chave);
        EXPECT_EQ(lista.chave(i), QLatin1String(esperada.chave));
        EXPECT_EQ(lista.entrada(i).NomeColunaDataSet(), QLatin1String(esperada.coluna));
        EXPECT_EQ(lista.entrada(i).TipoDoCampoJSON(), esperada.tipo);
        EXPECT_EQ(lista.entrada(i).NomeColunaAPI(), QLatin1String(esperada.api));
        // procura() must return the address of the stored entry at position i, not some other
        // entry carrying the same data.
        EXPECT_EQ(lista.procura(QLatin1String(esperada.chave)), &lista.entrada(i));
        ++i;
    }
}

// These lists keep only keys: each entry must have an empty column, an empty API name and type
// tpString.
void confereSoChaves(const ListaDeDadosParaJSON &lista, std::initializer_list<const char *> chaves)
{
    ASSERT_EQ(lista.count(), int(chaves.size()));
    int i = 0;
    for (const char *chave : chaves) {
        SCOPED_TRACE(chave);
        EXPECT_EQ(lista.chave(i), QLatin1String(chave));
        EXPECT_TRUE(lista.entrada(i).NomeColunaDataSet().isEmpty());
        EXPECT_EQ(lista.entrada(i).TipoDoCampoJSON(), tpString);
        EXPECT_TRUE(lista.entrada(i).NomeColunaAPI().isEmpty());
        ++i;
    }
}

// Thirty-three entries in fixed order. Every key equals its column name, while the API name
// usually differs. Only VALOR (tpMoney) and hibrido (tpBoolean) use a type other than tpString.
TEST(MapasJSON, CamposDoTituloNaOrdemComTipos)
{
    confere(
        ListaCamposTitulo(),
        {
            {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", tpString, "TituloLocalPagamento"},
            {"CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT", tpString, "CedenteContaNumero"},
            {"DIGITO_CONTA_CORRENTE_DEFAULT", "DIGITO_CONTA_CORRENTE_DEFAULT", tpString,
             "CedenteContaNumeroDV"},
            {"ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", tpString, "CedenteConvenioNumero"},
            {"CODIGO_BANCO", "CODIGO_BANCO", tpString, "CedenteContaCodigoBanco"},
            {"CNPJ_CLIENTE", "CNPJ_CLIENTE", tpString, "SacadoCPFCNPJ"},
            {"EMAIL_FINANCEIRO", "EMAIL_FINANCEIRO", tpString, "SacadoEmail"},
            {"ENDERECO_NUMERO_PLUGBOLETO", "ENDERECO_NUMERO_PLUGBOLETO", tpString,
             "SacadoEnderecoNumero"},
            {"BAIRRO", "BAIRRO", tpString, "SacadoEnderecoBairro"},
            {"CEP", "CEP", tpString, "SacadoEnderecoCep"},
            {"CIDADE", "CIDADE", tpString, "SacadoEnderecoCidade"},
            {"COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", tpString, "SacadoEnderecoComplemento"},
            {"ENDERECO", "ENDERECO", tpString, "SacadoEnderecoLogradouro"},
            {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString, "SacadoEnderecoPais"},
            {"UF", "UF", tpString, "SacadoEnderecoUf"},
            {"NOME_CLIENTE", "NOME_CLIENTE", tpString, "SacadoNome"},
            {"SacadoTelefone", "SacadoTelefone", tpString, "SacadoTelefone"},
            {"SacadoCelular", "SacadoCelular", tpString, "SacadoCelular"},
            {"DATA_EMISSAO", "DATA_EMISSAO", tpString, "TituloDataEmissao"},
            {"DATA_VENCIMENTO", "DATA_VENCIMENTO", tpString, "TituloDataVencimento"},
            {"NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", tpString, "TituloNossoNumero"},
            {"NUMERO_TITULO", "NUMERO_TITULO", tpString, "TituloNumeroDocumento"},
            {"VALOR", "VALOR", tpMoney, "TituloValor"},
            {"ACEITE_COBRANCA", "ACEITE_COBRANCA", tpString, "TituloAceite"},
            {"TituloDocEspecie", "TituloDocEspecie", tpString, "TituloDocEspecie"},
            {"DATA_DESCONTO", "DATA_DESCONTO", tpString, "TituloDataDesconto"},
            {"DESCONTO", "DESCONTO", tpString, "TituloValorDescontoTaxa"},
            {"TituloCodigoMulta", "TituloCodigoMulta", tpString, "TituloCodigoMulta"},
            {"TituloDataMulta", "TituloDataMulta", tpString, "TituloDataMulta"},
            {"MULTA", "MULTA", tpString, "TituloValorMultaTaxa"},
            {"CODIGO_PROTESTO", "CODIGO_PROTESTO", tpString, "titulocodprotesto"},
            {"DIAS_PROTESTO", "DIAS_PROTESTO", tpString, "TituloPrazoProtesto"},
            {"hibrido", "hibrido", tpBoolean, "hibrido"},
        });
    // This looks VALOR up by its key on a fresh call to ListaCamposTitulo(), independent of the
    // position check above.
    const TDeDadosParaJSON *valor = ListaCamposTitulo().procura(QStringLiteral("VALOR"));
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->TipoDoCampoJSON(), tpMoney);
    EXPECT_EQ(valor->NomeColunaAPI(), QStringLiteral("TituloValor"));
    // The API name TituloValor finds nothing, so procura() matches keys only, never API names.
    EXPECT_EQ(ListaCamposTitulo().procura(QStringLiteral("TituloValor")), nullptr);
}

// The map has a single entry, and it is the only one typed tpInteger.
TEST(MapasJSON, TipoDeImpressao)
{
    confere(
        ListaTipoImpressao(),
        {{"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", tpInteger, "TipoImpressao"}});
}

// The three lists hold 11, 10 and 15 keys. In ListaConvenio the key "Conta" is the only one
// without its list's prefix.
TEST(MapasJSON, CedenteContaEConvenioSoComAsChaves)
{
    confereSoChaves(ListaCedente(),
                    {"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ",
                     "CedenteEnderecoLogradouro", "CedenteEnderecoNumero",
                     "CedenteEnderecoComplemento", "CedenteEnderecoBairro", "CedenteEnderecoCEP",
                     "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"});
    confereSoChaves(ListaConta(),
                    {"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero",
                     "ContaNumeroDV", "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa",
                     "ContaValidacaoAtiva", "ContaImpressaoAtualizada"});
    confereSoChaves(ListaConvenio(),
                    {"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira", "ConvenioEspecie",
                     "ConvenioPadraoCNAB", "ConvenioReiniciarDiariamente", "ConvenioNumeroRemessa",
                     "ConvenioUtilizaVan", "Conta", "ConvenioDensidaDeRemessa", "ConvenioApiId",
                     "ConvenioApiKey", "ConvenioApiSecret", "ConvenioEstacao",
                     "ConvenioNossoNumeroBanco"});
}

} // namespace
