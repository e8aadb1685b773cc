#include "import/ImportacaoArquivo.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/TextStatement.h"
#include "db/Transaction.h"
#include "import/ArquivoTexto.h"
#include "import/ConsultasBanco.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoAntecipada.h"
#include "import/GravacaoCabecalho.h"
#include "import/InsercaoEmBloco.h"
#include "import/Leiaute218.h"
#include "import/Leiaute251.h"
#include "import/LeiauteCSV.h"
#include "import/LeiauteERP.h"
#include "import/LotesImportacao.h"
#include "import/ObservadorImportacao.h"
#include "import/RegistroArquivo.h"
#include "import/SequenciaBanco.h"

#include <QFileInfo>
#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace vorna::importacao {

namespace {

bool nuloOuZero(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return true;
    if (valor.toString().trimmed().isEmpty())
        return true;
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok && numero == 0;
}

QString processamentoCancelado(const QString &falha, const QString &mensagemBanco)
{
    return falha + QStringLiteral("\rErro: ") + mensagemBanco
        + QStringLiteral("\rProcessamento Cancelado !");
}

} // namespace

// What the look-ups in sets need, gathered while the structure pass reads the lines: the
// boxes to look up, the distinct product codes in the order they first appear, and the code
// of each line.
struct ListasArquivo
{
    QStringList caixas;
    QStringList codigos;
    std::vector<int> codigoDaLinha;
    QHash<QString, int> indiceCodigo;

    void acrescenta(const LeitorLeiaute &leitor, const QString &linha)
    {
        const CaixaLinha caixa = leitor.caixa(linha);
        if (!caixa.ausente() && LeitorLeiaute::consultavel(caixa.consultada, "NUMERO_CAIXA"))
            caixas.append(caixa.consultada);
        const QString codigo = leitor.codigoProduto(linha).codigo;
        auto indice = indiceCodigo.constFind(codigo);
        if (indice == indiceCodigo.cend()) {
            indice = indiceCodigo.insert(codigo, int(codigos.size()));
            codigos.append(codigo);
        }
        codigoDaLinha.push_back(*indice);
    }
};

namespace {

std::unique_ptr<LeitorLeiaute> criaLeitor(PadraoLayout padrao, const QLocale &numeros)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return std::make_unique<LeiauteERP>(numeros);
    case PadraoLayout::CSV:
        return std::make_unique<LeiauteCSV>(numeros);
    case PadraoLayout::TXT218:
        return std::make_unique<Leiaute218>(numeros);
    case PadraoLayout::TXT251:
        return std::make_unique<Leiaute251>(numeros);
    }
    throw falha(QStringLiteral("Leiaute de arquivo desconhecido (%1).").arg(int(padrao)));
}

} // namespace

ImportacaoArquivo::ImportacaoArquivo(db::Database &db, GravacaoCabecalho &gravacao,
                                     ObservadorImportacao *observador, QLocale numeros)
    : mDb(db), mGravacao(gravacao), mObservador(observador), mNumeros(std::move(numeros))
{
}

QString ImportacaoArquivo::mensagemSituacaoInclusao()
{
    return QStringLiteral("ATENÇÃO! A inclusão de arquivos poderá ser feita somente para "
                          "registros \"Pendentes\" e \"Divergentes\". Por favor verifique.");
}

QString ImportacaoArquivo::mensagemInconsistencias()
{
    return QStringLiteral("Existem inconsistências no arquivo. Por favor verifique.\r"
                          "Processamento Cancelado !");
}

void ImportacaoArquivo::verificaPreCondicoes(const CabecalhoLote &cabecalho,
                                             const QString &caminho) const
{
    if (nuloOuZero(cabecalho.codigoEmpresa))
        throw recusa(QStringLiteral("ATENÇÃO! É necessário informar a empresa. "
                                    "Por favor verifique."));
    if (nuloOuZero(cabecalho.codigoFornecedor))
        throw recusa(QStringLiteral("ATENÇÃO! É necessário informar o fornecedor. "
                                    "Por favor verifique."));
    const QFileInfo arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.exists() || arquivo.isDir())
        throw recusa(QStringLiteral("ATENÇÃO! Aquivo informado não existe. Por favor verifique."));
}

ResultadoImportacao ImportacaoArquivo::importaArquivo(CabecalhoLote &cabecalho,
                                                      const QString &caminho, PadraoLayout padrao)
{
    return executa(cabecalho, caminho, padrao, true);
}

ResultadoImportacao ImportacaoArquivo::validaArquivo(const CabecalhoLote &cabecalho,
                                                     const QString &caminho, PadraoLayout padrao)
{
    CabecalhoLote copia = cabecalho;
    return executa(copia, caminho, padrao, false);
}

ResultadoImportacao ImportacaoArquivo::executa(CabecalhoLote &cabecalho, const QString &caminho,
                                               PadraoLayout padrao, bool grava)
{
    verificaPreCondicoes(cabecalho, caminho);
    mInconsistencias.reiniciaGerouInconsistencia();
    // The status a failure may turn into "D": the row's, once it is locked.
    QString statusInicial = cabecalho.status;
    // A dry run changes nothing, so it takes no lock and leaves no mark; a load inside the
    // caller's transaction leaves the mark to the caller.
    const bool marcaFalha = grava && !mDb.inTransaction();
    std::optional<db::Transaction> transacao;
    try {
        return operacaoDoNucleo([&] {
            const auto leitor = criaLeitor(padrao, mNumeros);
            if (grava) {
                transacao.emplace(mDb);
                cabecalho = bloqueiaLote(mDb, cabecalho);
                statusInicial = cabecalho.status;
                if (!loteAberto(cabecalho.status))
                    throw recusa(mensagemSituacaoInclusao());
            }
            const ResultadoImportacao resultado =
                le(cabecalho, caminho, *leitor, grava, transacao && transacao->owns());
            if (transacao) {
                transacao->commit();
                progresso(0);
                status(QStringLiteral("Importação do Arquivo Concluída!"));
            }
            return resultado;
        });
    } catch (const ErroImportacao &e) {
        // Rolled back first, so that the mark survives.
        transacao.reset();
        if (!marcaFalha)
            throw;
        throw marcaDivergente(mGravacao, cabecalho, statusInicial, e, QStringLiteral("\r"));
    }
}

// One file's run: what its steps share.
struct LeituraArquivo
{
    CabecalhoLote &cabecalho;
    LeitorLeiaute &leitor;
    const ArquivoTexto &arquivo;
    ConsultasBanco &consultas;
    ContextoLeitura &contexto;
    ListasArquivo listas = {};

    const QString &nome() const { return contexto.arquivo; }
    int total() const { return int(arquivo.quantidade()); }
};

ResultadoImportacao ImportacaoArquivo::le(CabecalhoLote &cabecalho, const QString &caminho,
                                          LeitorLeiaute &leitor, bool grava, bool transacaoPropria)
{
    const ArquivoTexto arquivo = abreArquivo(caminho);
    ConsultasBanco consultas(mDb, cabecalho.codigoEmpresa, cabecalho.codigoFornecedor,
                             cabecalho.idImportacaoProduto);
    ContextoLeitura contexto{QFileInfo(caminho).fileName(), mInconsistencias, consultas, QVariant(),
                             &cabecalho};
    LeituraArquivo leitura{cabecalho, leitor, arquivo, consultas, contexto};

    std::optional<GravacaoAntecipada> antecipada;
    if (grava && GravacaoAntecipada::possivel(mDb, transacaoPropria)) {
        // The file row goes first, while little else is in memory: the database copies the
        // whole text once more to write it. Whether the batch already had files is asked
        // before, so that this row does not count.
        consultas.perguntaArquivosDoLote();
        antecipada.emplace(mDb);
        antecipada->inicia(cabecalho, leitura.nome(), arquivo.textoGravado(), leitor.padrao(),
                           leitura.total());
        consultas.antesDeConsultar([&antecipada] { antecipada->pausa(); });
    }
    verificaEstrutura(leitura);
    preparaConteudo(leitura);
    verificaConteudo(leitura, antecipada ? &*antecipada : nullptr);
    recusaSeInconsistente();
    if (antecipada && antecipada->conclui(leitura.total()))
        return confereProdutos(leitura, *antecipada);
    return passagemGravacao(leitura, grava);
}

ArquivoTexto ImportacaoArquivo::abreArquivo(const QString &caminho)
{
    ArquivoTexto arquivo = ArquivoTexto::le(caminho);
    inicioProgresso(int(arquivo.quantidade()));
    status(QStringLiteral("Verificando integridade da estrutura do arquivo..."));
    if (arquivo.quantidade() == 0)
        throw falha(QStringLiteral("ERRO! O arquivo está vazio. Por favor verifique."));
    return arquivo;
}

void ImportacaoArquivo::verificaEstrutura(LeituraArquivo &leitura)
{
    const int total = leitura.total();
    leitura.contexto.caixasDoArquivo.reserve(total);
    leitura.leitor.inicia();
    leitura.listas.caixas.reserve(total);
    leitura.listas.codigoDaLinha.reserve(size_t(total));
    progresso(0);
    for (int i = 0; i < total; ++i) {
        const QString linha = leitura.arquivo.linha(i);
        leitura.leitor.verificaEstrutura(linha, i + 1, leitura.contexto);
        leitura.listas.acrescenta(leitura.leitor, linha);
        progresso(i + 1);
        paraSeCancelado(mObservador);
    }
}

void ImportacaoArquivo::preparaConteudo(LeituraArquivo &leitura)
{
    status(QStringLiteral("Verificando integridade do conteúdo do arquivo..."));
    progresso(0);
    // The boxes of the whole file, looked up together inside the file's transaction before
    // the content checks ask for them one by one (and before any item of the file is written).
    leitura.consultas.antecipaCaixas(leitura.listas.caixas);
}

void ImportacaoArquivo::verificaConteudo(LeituraArquivo &leitura, GravacaoAntecipada *antecipada)
{
    for (int i = 0; i < leitura.total(); ++i) {
        leitura.leitor.verificaConteudo(leitura.arquivo.linha(i), i + 1, leitura.contexto);
        if (antecipada) {
            if (mInconsistencias.gerouInconsistencia())
                antecipada->para();
            else
                antecipada->grava(leitura.leitor.itemVerificado(), leitura.contexto.produtoAtual,
                                  leitura.listas.codigoDaLinha[size_t(i)]);
        }
        progresso(i + 1);
        paraSeCancelado(mObservador);
    }
}

void ImportacaoArquivo::recusaSeInconsistente()
{
    if (!mInconsistencias.gerouInconsistencia())
        return;
    limpaProgresso();
    throw ErroImportacao(ErroImportacao::Tipo::Inconsistente, mensagemInconsistencias());
}

void ImportacaoArquivo::perguntaProdutosDeNovo(LeituraArquivo &leitura)
{
    // The product is looked up again: its registration may have changed since the checks.
    // Each distinct code is asked once, before the lines are stored.
    leitura.consultas.novaPassagem();
    for (const QString &codigo : std::as_const(leitura.listas.codigos))
        leitura.consultas.produto(codigo);
}

void ImportacaoArquivo::produtoAusente(LeituraArquivo &leitura, int indiceLinha)
{
    const int numeroLinha = indiceLinha + 1;
    const CodigoProdutoLinha codigo =
        leitura.leitor.codigoProduto(leitura.arquivo.linha(indiceLinha));
    leitura.contexto.adiciona(numeroLinha, codigo.posicao, codigo.codigo,
                              mensagemProdutoNaoConfigurado(codigo.codigo, numeroLinha));
}

qint64 ImportacaoArquivo::gravaRegistroArquivo(LeituraArquivo &leitura)
{
    status(QStringLiteral("Importando Arquivo..."));
    progresso(0);
    const qint64 idArquivo =
        SequenciaBanco(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO")).proximo();
    try {
        insereRegistroArquivo(mDb, idArquivo, leitura.cabecalho, leitura.nome(),
                              leitura.arquivo.textoGravado(), leitura.leitor.padrao());
    } catch (const std::exception &e) {
        limpaProgresso();
        throw falha(processamentoCancelado(QStringLiteral("Falha ao gravar o arquivo."),
                                           db::userMessage(e)));
    }
    return idArquivo;
}

// The storing pass: the file row, then one item per line with the product asked again. A
// line whose product is gone refuses the whole file; it is never stored under another
// line's product. A dry run reads the values the same way and writes nothing.
ResultadoImportacao ImportacaoArquivo::passagemGravacao(LeituraArquivo &leitura, bool grava)
{
    const int total = leitura.total();
    std::optional<qint64> idArquivo;
    std::optional<SequenciaBanco> sequenciaItem;
    // Every look-up of the storing pass is answered before the first item is written: the
    // items stream to the server with nothing else in between.
    InsercaoEmBloco insercao(mDb, QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"),
                             InsercaoEmBloco::Via::Fluxo);
    if (grava) {
        idArquivo = gravaRegistroArquivo(leitura);
        sequenciaItem.emplace(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"));
        // One statement for the keys of every line, handed out in line order.
        sequenciaItem->reserva(total);
    }
    perguntaProdutosDeNovo(leitura);
    bool algumAusente = false;
    ColunasItem item;
    for (int i = 0; i < total; ++i) {
        const int numeroLinha = i + 1;
        const QString linha = leitura.arquivo.linha(i);
        const QString codigo = leitura.listas.codigos.at(leitura.listas.codigoDaLinha[size_t(i)]);
        if (const std::optional<QVariant> produto = leitura.consultas.produto(codigo)) {
            leitura.contexto.produtoAtual = *produto;
        } else {
            produtoAusente(leitura, i);
            algumAusente = true;
        }
        item.clear();
        defineChavesItem(item, QVariant(), idArquivo ? QVariant(*idArquivo) : QVariant(),
                         leitura.contexto.produtoAtual);
        leitura.leitor.colunasItem(linha, numeroLinha, leitura.cabecalho, item);
        if (grava && !algumAusente) {
            item.alteraValor("ID_IMPORTACAO_PRODUTO_ITEM", sequenciaItem->proximo());
            gravaItens([&] { insercao.insere(item); });
        }
        progresso(numeroLinha);
        paraSeCancelado(mObservador);
    }
    recusaSeInconsistente();
    if (grava)
        gravaItens([&] { insercao.descarrega(); });
    return {idArquivo, total};
}

// The storing pass of items written during the checks: the products are asked again as the
// storing pass asks them; a line whose product is gone refuses the file, and the lines of a
// code whose product changed get the new one.
ResultadoImportacao ImportacaoArquivo::confereProdutos(LeituraArquivo &leitura,
                                                       const GravacaoAntecipada &gravacao)
{
    const ListasArquivo &listas = leitura.listas;
    status(QStringLiteral("Importando Arquivo..."));
    progresso(0);
    perguntaProdutosDeNovo(leitura);
    std::vector<bool> mudou(size_t(listas.codigos.size()), false);
    for (int i = 0; i < leitura.total(); ++i) {
        const int indice = listas.codigoDaLinha[size_t(i)];
        if (const std::optional<QVariant> produto =
                leitura.consultas.produto(listas.codigos.at(indice))) {
            leitura.contexto.produtoAtual = *produto;
            if (*produto != gravacao.produto(indice))
                mudou[size_t(indice)] = true;
        } else {
            produtoAusente(leitura, i);
        }
        progresso(i + 1);
        paraSeCancelado(mObservador);
    }
    recusaSeInconsistente();
    for (qsizetype c = 0; c < listas.codigos.size(); ++c) {
        if (!mudou[size_t(c)])
            continue;
        gravaItens([&] {
            db::execWithText(mDb,
                             QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM "
                                            "SET SEQUENCIAL_PRODUTO = $1 "
                                            "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = $2 "
                                            "AND CODIGO_PRODUTO_ARQUIVO = $3"),
                             {*leitura.consultas.produto(listas.codigos.at(c)),
                              gravacao.idArquivo(), listas.codigos.at(c)});
        });
    }
    return {gravacao.idArquivo(), leitura.total()};
}

template <class Escrita>
void ImportacaoArquivo::gravaItens(Escrita &&escrita)
{
    try {
        escrita();
    } catch (const std::exception &e) {
        limpaProgresso();
        throw falha(processamentoCancelado(QStringLiteral("Falha ao gravar os itens do arquivo."),
                                           db::userMessage(e)));
    }
}

void ImportacaoArquivo::limpaProgresso()
{
    status(QString());
    progresso(0);
}

void ImportacaoArquivo::status(const QString &texto)
{
    if (mObservador)
        mObservador->status(texto);
}

void ImportacaoArquivo::inicioProgresso(int maximo)
{
    if (mObservador)
        mObservador->inicioProgresso(maximo);
}

void ImportacaoArquivo::progresso(int valor)
{
    if (mObservador)
        mObservador->progresso(valor);
}

} // namespace vorna::importacao
