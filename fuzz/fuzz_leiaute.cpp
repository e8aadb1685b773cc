// libFuzzer target of one layout reader: the bytes are a supplier file, read through the
// passes of the file pipeline with look-ups answered from the input itself.
//
// VORNA_LEITOR names the reader class. With VORNA_LISTA_APOS_ARQUIVO=1 the inconsistency
// list is read only after the file and the input bytes are gone: an entry text that still
// points into the file's buffer is then a use after free that AddressSanitizer reports.

#include "db/Error.h"
#include "import/ArquivoTexto.h"
#include "import/ImportacaoProduto.h"
#include "import/Inconsistencias.h"
#include "import/Leiaute218.h"
#include "import/Leiaute251.h"
#include "import/LeiauteCSV.h"
#include "import/LeiauteERP.h"
#include "import/LeitorLeiaute.h"
#include "import/TextoLeiaute.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#ifndef VORNA_LEITOR
#error "VORNA_LEITOR must name the reader class"
#endif
#ifndef VORNA_LISTA_APOS_ARQUIVO
#define VORNA_LISTA_APOS_ARQUIVO 0
#endif

namespace {

using namespace vorna::importacao;
using Leitor = VORNA_LEITOR;

// The files' number format must not depend on the machine that runs the target.
const QLocale &numeros()
{
    static const QLocale brasil = localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return brasil;
}

constexpr bool ListaAposArquivo = VORNA_LISTA_APOS_ARQUIVO != 0;

const QString NomeArquivo = QStringLiteral("fornecedor.txt");

// Kept so that the reads of every character cannot be optimised away.
volatile std::uint32_t soma = 0;

void toca(const QString &texto)
{
    std::uint32_t s = soma;
    for (qsizetype i = 0; i < texto.size(); ++i)
        s = s * 31 + texto.at(i).unicode();
    soma = s;
}

[[noreturn]] void falha(const char *oQue, qsizetype indice, const Inconsistencia &e)
{
    std::fprintf(stderr, "Entrada %lld da lista: %s (linha %d, posição \"%s\", erro \"%s\")\n",
                 static_cast<long long>(indice), oQue, e.LINHA, e.POSICAO.toLocal8Bit().constData(),
                 e.ERRO.toLocal8Bit().constData());
    std::abort();
}

// Own hash: qHash is seeded per process and the answers must not change between runs.
std::uint32_t espalha(const QString &texto)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : texto)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

bool ultimoDigitoPar(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    const QChar c = texto.back();
    return c.isDigit() && c.digitValue() % 2 == 0;
}

// Deterministic answers drawn from what the reader asks: a box was already imported when
// it starts with '9', in another file of the batch when it ends with '7', a product is
// registered when its code has an even length, and so on.
class ConsultasDaEntrada final : public ConsultasLeiaute
{
public:
    std::optional<QString> caixaImportada(const QString &numeroCaixa) override
    {
        toca(numeroCaixa);
        if (!numeroCaixa.startsWith(QLatin1Char('9')))
            return std::nullopt;
        return QStringLiteral("anterior_%1.txt").arg(espalha(numeroCaixa) % 1000);
    }
    std::optional<QString> caixaNoLote(const QString &numeroCaixa) override
    {
        toca(numeroCaixa);
        if (!numeroCaixa.endsWith(QLatin1Char('7')))
            return std::nullopt;
        return QStringLiteral("outro_do_lote.txt");
    }
    std::optional<QVariant> produto(const QString &codigo) override
    {
        toca(codigo);
        if (codigo.size() % 2 != 0)
            return std::nullopt;
        return QVariant(qlonglong(espalha(codigo) % 100000 + 1));
    }
    bool fornecedorIntegracao(const QString &cnpj) override
    {
        toca(cnpj);
        return ultimoDigitoPar(cnpj);
    }
    bool especieIntegracao(const QString &cnpj, const QVariant &idEspecie) override
    {
        toca(cnpj);
        return !ultimoDigitoPar(idEspecie.toString());
    }
    bool idadeIntegracao(const QString &cnpj, const QVariant &idIdade) override
    {
        toca(cnpj);
        return espalha(idIdade.toString()) % 3 != 0;
    }
};

// Document and series as a clerk may type them, chosen by the input so that the header
// conversions of the 218 layout also see bad texts.
CabecalhoLote cabecalho(std::size_t tamanho)
{
    static const char *const documentos[][2] = {
        {"", ""}, {"123", "1"}, {"12,50", "001"}, {"abc", "99999999999999999999"}};
    const auto &escolha = documentos[tamanho % 4];
    CabecalhoLote c;
    c.idImportacaoProduto = 1;
    c.codigoEmpresa = 1;
    c.codigoFornecedor = 101;
    c.layout = codigoLayoutCabecalho(Leitor(numeros()).padrao());
    c.numeroDocumento = QString::fromLatin1(escolha[0]);
    c.serie = QString::fromLatin1(escolha[1]);
    return c;
}

// The passes of ImportacaoArquivo::executa. A conversion error stops the pipeline at the
// file; here it only ends the line, so that the lines after it are read too. Any other
// exception escapes and is a finding.
void le(const QStringList &linhas, const CabecalhoLote &cabecalhoLote, ListaInconsistencias &lista)
{
    Leitor leitor(numeros());
    ConsultasDaEntrada consultas;
    ContextoLeitura contexto{.arquivo = NomeArquivo,
                             .inconsistencias = lista,
                             .consultas = consultas,
                             .cabecalho = &cabecalhoLote};
    const int total = int(linhas.size());
    leitor.inicia();

    for (int i = 0; i < total; ++i) {
        try {
            leitor.verificaEstrutura(linhas.at(i), i + 1, contexto);
        } catch (const vorna::db::Error &) {
        }
    }
    for (int i = 0; i < total; ++i) {
        try {
            leitor.verificaConteudo(linhas.at(i), i + 1, contexto);
        } catch (const vorna::db::Error &) {
        }
    }
    ColunasItem item;
    for (int i = 0; i < total; ++i) {
        const int numeroLinha = i + 1;
        try {
            const CodigoProdutoLinha codigo = leitor.codigoProduto(linhas.at(i));
            if (const auto produto = consultas.produto(codigo.codigo))
                contexto.produtoAtual = *produto;
            else
                contexto.adiciona(numeroLinha, codigo.posicao, codigo.codigo,
                                  mensagemProdutoNaoConfigurado(codigo.codigo, numeroLinha));
            item.clear();
            item.define("ID_IMPORTACAO_PRODUTO_ITEM", QVariant());
            item.define("ID_IMPORTACAO_PRODUTO_ARQUIVO", QVariant());
            item.define("SEQUENCIAL_PRODUTO", contexto.produtoAtual);
            leitor.colunasItem(linhas.at(i), numeroLinha, cabecalhoLote, item);
            for (const auto &[coluna, valor] : item.colunas()) {
                if (valor.typeId() == QMetaType::QString)
                    toca(valor.toString());
            }
        } catch (const vorna::db::Error &) {
        }
    }
}

// Every text of every entry is read to its last character and held to its width.
void confere(const ListaInconsistencias &lista, qsizetype totalLinhas)
{
    const QString arquivoEsperado = NomeArquivo.left(Inconsistencia::LarguraArquivo);
    for (qsizetype i = 0; i < lista.count(); ++i) {
        const Inconsistencia &e = lista.at(i);
        toca(e.ARQUIVO);
        toca(e.POSICAO);
        toca(e.CONTEUDO);
        toca(e.ERRO);
        if (e.ARQUIVO.size() > Inconsistencia::LarguraArquivo)
            falha("ARQUIVO maior que a largura", i, e);
        if (e.POSICAO.size() > Inconsistencia::LarguraPosicao)
            falha("POSICAO maior que a largura", i, e);
        if (e.CONTEUDO.size() > Inconsistencia::LarguraConteudo)
            falha("CONTEUDO maior que a largura", i, e);
        if (e.ERRO.size() > Inconsistencia::LarguraErro)
            falha("ERRO maior que a largura", i, e);
        if (e.ARQUIVO != arquivoEsperado)
            falha("ARQUIVO não é o nome do arquivo lido", i, e);
        if (e.LINHA < 1 || e.LINHA > totalLinhas)
            falha("LINHA fora do arquivo", i, e);
        if (e.ERRO.isEmpty())
            falha("ERRO vazio", i, e);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    ListaInconsistencias lista;
    std::optional<QByteArray> bytes;
    bytes.emplace(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    std::optional<ArquivoTexto> arquivo;
    arquivo.emplace(ArquivoTexto::deBytes(*bytes));
    const qsizetype totalLinhas = arquivo->linhas().size();

    le(arquivo->linhas(), cabecalho(tamanho), lista);

    if constexpr (ListaAposArquivo) {
        arquivo.reset();
        bytes.reset();
    }
    confere(lista, totalLinhas);
    return 0;
}
