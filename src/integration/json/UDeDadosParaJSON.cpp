/*
 * Holds the field maps of the boleto registration API. Each map is an ordered list of keys with
 * one owned entry per key, and five fixed maps are built from literal tables. Maps keyed by column
 * take both names from their table. Maps built from API field names leave both names empty, so
 * montaJSON uses the key for the column and for the field alike. All five live in one
 * function-local static, built on the first call of any accessor and shared by every later caller.
 */
#include "integration/json/UDeDadosParaJSON.h"

namespace vorna::integration::json {

TDeDadosParaJSON::TDeDadosParaJSON(const QString &nomeColunaDataSet, TJSONTipoCampo tipoDoCampoJSON,
                                   const QString &nomeColunaAPI)
    : mNomeColunaDataSet(nomeColunaDataSet),
      mTipoDoCampoJSON(tipoDoCampoJSON),
      mNomeColunaAPI(nomeColunaAPI)
{
}

// Keys and entries go into parallel containers at the same index, so chave(i) and entrada(i)
// always belong together. A repeated key is appended again and procura finds only its first one.
// The entry must not be null, since entrada dereferences it.
void ListaDeDadosParaJSON::adiciona(const QString &chave, std::unique_ptr<TDeDadosParaJSON> entrada)
{
    mChaves.append(chave);
    mEntradas.push_back(std::move(entrada));
}

const TDeDadosParaJSON *ListaDeDadosParaJSON::procura(const QString &chave) const
{
    // A linear, case-sensitive search; the first matching key wins.
    const qsizetype indice = mChaves.indexOf(chave);
    return indice < 0 ? nullptr : mEntradas.at(indice).get();
}

namespace {

using enum TJSONTipoCampo;

struct Mapeamento
{
    const char *coluna;
    const char *api;
    // Rows that name no type are written as text.
    TJSONTipoCampo tipo = tpString;
};

// Keyed by the data set column.
ListaDeDadosParaJSON porColuna(std::initializer_list<Mapeamento> mapeamentos)
{
    ListaDeDadosParaJSON lista;
    // Each table column serves as the key and as the column read.
    for (const Mapeamento &m : mapeamentos) {
        lista.adiciona(QLatin1String(m.coluna),
                       std::make_unique<TDeDadosParaJSON>(QLatin1String(m.coluna), m.tipo,
                                                          QLatin1String(m.api)));
    }
    return lista;
}

// Keyed by the API field, column and API name left empty.
ListaDeDadosParaJSON porCampoApi(std::initializer_list<const char *> campos)
{
    ListaDeDadosParaJSON lista;
    for (const char *campo : campos) {
        lista.adiciona(QLatin1String(campo),
                       std::make_unique<TDeDadosParaJSON>(QString(), tpString, QString()));
    }
    return lista;
}

// All five lists, built together and in this order when first asked for.
struct Mapas
{
    // Only VALOR (money) and hibrido (boolean) carry a type. The date columns are text, so a QDate
    // or QDateTime prints as dd/MM/yyyy without any time, and a text column is sent as stored.
    // Rows such as "SacadoEnderecoPais" read a column that has the same name as the API field.
    ListaDeDadosParaJSON titulo = porColuna({
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
        {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
        {"BAIRRO", "SacadoEnderecoBairro"},
        {"CEP", "SacadoEnderecoCep"},
        {"CIDADE", "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
        {"ENDERECO", "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", "SacadoEnderecoPais"},
        {"UF", "SacadoEnderecoUf"},
        {"NOME_CLIENTE", "SacadoNome"},
        {"SacadoTelefone", "SacadoTelefone"},
        {"SacadoCelular", "SacadoCelular"},
        {"DATA_EMISSAO", "TituloDataEmissao"},
        {"DATA_VENCIMENTO", "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
        {"NUMERO_TITULO", "TituloNumeroDocumento"},
        {"VALOR", "TituloValor", tpMoney},
        {"ACEITE_COBRANCA", "TituloAceite"},
        {"TituloDocEspecie", "TituloDocEspecie"},
        {"DATA_DESCONTO", "TituloDataDesconto"},
        {"DESCONTO", "TituloValorDescontoTaxa"},
        {"TituloCodigoMulta", "TituloCodigoMulta"},
        {"TituloDataMulta", "TituloDataMulta"},
        {"MULTA", "TituloValorMultaTaxa"},
        {"CODIGO_PROTESTO", "titulocodprotesto"},
        {"DIAS_PROTESTO", "TituloPrazoProtesto"},
        {"hibrido", "hibrido", tpBoolean},
    });
    // As an integer, 2.0 is written as 2 and a fractional value throws ErroJSON.
    ListaDeDadosParaJSON tipoImpressao = porColuna({
        {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
    });
    // Each name below serves at once as key, column and API field.
    ListaDeDadosParaJSON cedente = porCampoApi({
        "CedenteRazaoSocial",
        "CedenteNomeFantasia",
        "CedenteCPFCNPJ",
        "CedenteEnderecoLogradouro",
        "CedenteEnderecoNumero",
        "CedenteEnderecoComplemento",
        "CedenteEnderecoBairro",
        "CedenteEnderecoCEP",
        "CedenteEnderecoCidadeIBGE",
        "CedenteTelefone",
        "CedenteEmail",
    });
    ListaDeDadosParaJSON conta = porCampoApi({
        "ContaCodigoBanco",
        "ContaAgencia",
        "ContaAgenciaDV",
        "ContaNumero",
        "ContaNumeroDV",
        "ContaTipo",
        "ContaCodigoBeneficiario",
        "ContaCodigoEmpresa",
        "ContaValidacaoAtiva",
        "ContaImpressaoAtualizada",
    });
    ListaDeDadosParaJSON convenio = porCampoApi({
        "ConvenioNumero",
        "ConvenioDescricao",
        "ConvenioCarteira",
        "ConvenioEspecie",
        "ConvenioPadraoCNAB",
        "ConvenioReiniciarDiariamente",
        "ConvenioNumeroRemessa",
        "ConvenioUtilizaVan",
        "Conta",
        "ConvenioDensidaDeRemessa",
        "ConvenioApiId",
        "ConvenioApiKey",
        "ConvenioApiSecret",
        "ConvenioEstacao",
        "ConvenioNossoNumeroBanco",
    });
};

// A function-local static is built once, even when several threads ask for it first together, and
// destroyed at process exit. So the references handed out stay valid until then.
const Mapas &mapas()
{
    static const Mapas instancia;
    return instancia;
}

} // namespace

// Each accessor returns a reference into the shared instance; asking for any one map builds all
// five.
const ListaDeDadosParaJSON &ListaCamposTitulo()
{
    return mapas().titulo;
}

const ListaDeDadosParaJSON &ListaTipoImpressao()
{
    return mapas().tipoImpressao;
}

const ListaDeDadosParaJSON &ListaCedente()
{
    return mapas().cedente;
}

const ListaDeDadosParaJSON &ListaConta()
{
    return mapas().conta;
}

const ListaDeDadosParaJSON &ListaConvenio()
{
    return mapas().convenio;
}

} // namespace vorna::integration::json
