#include "import/ImportacaoArquivo.h"

#include "db/Database.h"
#include "db/NativeHandles.h"
#include "db/Query.h"
#include "db/TextStatement.h"
#include "db/Transaction.h"
#include "import/ArquivoTexto.h"
#include "import/ConsultasBanco.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/InsercaoEmBloco.h"
#include "import/Leiaute218.h"
#include "import/Leiaute251.h"
#include "import/LeiauteCSV.h"
#include "import/LeiauteERP.h"
#include "import/LotesImportacao.h"
#include "import/ObservadorImportacao.h"
#include "import/SequenciaBanco.h"

#include <QFileInfo>
#include <QHash>

#include <map>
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

// The file's text goes to the engine as it is held, one parameter, never copied into the
// statement.
void insereArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                   const QString &nome, const QByteArray &textoUtf8, PadraoLayout padrao)
{
    QVariantList valores{idArquivo, cabecalho.idImportacaoProduto, nome, textoUtf8};
    QString sql = QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                 "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
                                 "NOME_ARQUIVO, ARQUIVO");
    if (padrao != PadraoLayout::QuelmoraERP) {
        sql += QStringLiteral(", LAYOUT) VALUES ($1, $2, $3, $4, $5)");
        valores.append(codigoLayoutArquivo(padrao));
    } else {
        sql += QStringLiteral(") VALUES ($1, $2, $3, $4)");
    }
    db::execWithText(db, sql, valores);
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

// On SQLite, in a transaction of the load's own, the items are written while the content
// pass checks them, from the values the checks read: each line is read once. Everything goes
// under a savepoint; any failure takes it back and leaves the writing to the storing pass,
// which then fails the way it always did. An inconsistency just stops the writing: the
// load's rollback takes what was written.
class GravacaoAntecipada
{
public:
    explicit GravacaoAntecipada(db::Database &db)
        : mDb(db), mInsercao(db, QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"))
    {
    }

    static bool possivel(db::Database &db, bool transacaoPropria)
    {
        return transacaoPropria && db::sqliteHandle(db) != nullptr;
    }

    void inicia(const CabecalhoLote &cabecalho, const QString &nome, const QByteArray &texto,
                PadraoLayout padrao, qsizetype linhas, qsizetype codigos)
    {
        db::execWithText(mDb, QStringLiteral("SAVEPOINT ") + Ponto, {});
        mAberta = true;
        tenta([&] {
            mIdArquivo =
                SequenciaBanco(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"))
                    .proximo();
            insereArquivo(mDb, mIdArquivo, cabecalho, nome, texto, padrao);
            mSequencia.emplace(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"));
            mSequencia->reserva(linhas);
        });
        mProdutos.resize(size_t(codigos));
    }

    // The line just checked; `item` null when its values could not all be read.
    void grava(ColunasItem *item, const QVariant &produto, int indiceCodigo)
    {
        if (mEstado != Estado::Gravando)
            return;
        if (!item) {
            abandona();
            return;
        }
        tenta([&] {
            defineChaves(*item, mSequencia->proximo(), produto);
            mInsercao.insere(*item);
            mProdutos[size_t(indiceCodigo)] = produto;
            ++mGravadas;
        });
    }

    // An inconsistency: the file is refused, nothing more is written.
    void para()
    {
        if (mEstado == Estado::Gravando)
            mEstado = Estado::Parada;
    }

    // Whether every line is written; then the savepoint is released.
    bool conclui(qsizetype linhas)
    {
        if (mEstado == Estado::Gravando && mGravadas == linhas)
            tenta([&] { mInsercao.descarrega(); });
        if (mEstado != Estado::Gravando || mGravadas != linhas)
            return false;
        db::execWithText(mDb, QStringLiteral("RELEASE ") + Ponto, {});
        mAberta = false;
        return true;
    }

    qint64 idArquivo() const { return mIdArquivo; }
    // The product written with the lines of a code.
    const QVariant &produto(int indiceCodigo) const { return mProdutos[size_t(indiceCodigo)]; }

private:
    enum class Estado { Gravando, Parada, Abandonada };
    static inline const QString Ponto = QStringLiteral("VORNA_GRAVACAO_ANTECIPADA");

    void defineChaves(ColunasItem &item, qint64 idItem, const QVariant &produto)
    {
        item.alteraValor("ID_IMPORTACAO_PRODUTO_ITEM", idItem);
        item.alteraValor("ID_IMPORTACAO_PRODUTO_ARQUIVO", mIdArquivo);
        item.alteraValor("SEQUENCIAL_PRODUTO", produto);
    }

    template <class Passo>
    void tenta(Passo &&passo)
    {
        try {
            passo();
        } catch (const std::exception &) {
            abandona();
        }
    }

    void abandona()
    {
        mEstado = Estado::Abandonada;
        if (!mAberta)
            return;
        mAberta = false;
        db::execWithText(mDb, QStringLiteral("ROLLBACK TO ") + Ponto, {});
        db::execWithText(mDb, QStringLiteral("RELEASE ") + Ponto, {});
    }

    db::Database &mDb;
    InsercaoEmBloco mInsercao;
    std::optional<SequenciaBanco> mSequencia;
    std::vector<QVariant> mProdutos;
    qint64 mIdArquivo = 0;
    qsizetype mGravadas = 0;
    Estado mEstado = Estado::Gravando;
    bool mAberta = false;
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

ResultadoImportacao ImportacaoArquivo::le(CabecalhoLote &cabecalho, const QString &caminho,
                                          LeitorLeiaute &leitor, bool grava, bool transacaoPropria)
{
    const QString nome = QFileInfo(caminho).fileName();
    const ArquivoTexto arquivo = ArquivoTexto::le(caminho);
    const int total = int(arquivo.quantidade());

    inicioProgresso(total);
    status(QStringLiteral("Verificando integridade da estrutura do arquivo..."));
    if (total == 0)
        throw falha(QStringLiteral("ERRO! O arquivo está vazio. Por favor verifique."));

    ConsultasBanco consultas(mDb, cabecalho.codigoEmpresa, cabecalho.codigoFornecedor,
                             cabecalho.idImportacaoProduto);
    ContextoLeitura contexto{nome, mInconsistencias, consultas, QVariant(), &cabecalho};
    contexto.caixasDoArquivo.reserve(total);
    leitor.inicia();

    ListasArquivo listas;
    listas.caixas.reserve(total);
    listas.codigoDaLinha.reserve(size_t(total));
    progresso(0);
    for (int i = 0; i < total; ++i) {
        const QString linha = arquivo.linha(i);
        leitor.verificaEstrutura(linha, i + 1, contexto);
        listas.acrescenta(leitor, linha);
        progresso(i + 1);
        paraSeCancelado(mObservador);
    }

    status(QStringLiteral("Verificando integridade do conteúdo do arquivo..."));
    progresso(0);
    // The boxes of the whole file, looked up together inside the file's transaction before
    // the content checks ask for them one by one (and before any item of the file is written).
    consultas.antecipaCaixas(listas.caixas);
    std::optional<GravacaoAntecipada> antecipada;
    if (grava && GravacaoAntecipada::possivel(mDb, transacaoPropria)) {
        antecipada.emplace(mDb);
        antecipada->inicia(cabecalho, nome, arquivo.textoGravado(), leitor.padrao(), total,
                           listas.codigos.size());
    }
    for (int i = 0; i < total; ++i) {
        leitor.verificaConteudo(arquivo.linha(i), i + 1, contexto);
        if (antecipada) {
            if (mInconsistencias.gerouInconsistencia())
                antecipada->para();
            else
                antecipada->grava(leitor.itemVerificado(), contexto.produtoAtual,
                                  listas.codigoDaLinha[size_t(i)]);
        }
        progresso(i + 1);
        paraSeCancelado(mObservador);
    }

    if (mInconsistencias.gerouInconsistencia()) {
        limpaProgresso();
        throw ErroImportacao(ErroImportacao::Tipo::Inconsistente, mensagemInconsistencias());
    }
    if (antecipada && antecipada->conclui(total))
        return confereProdutos(arquivo, leitor, listas, consultas, contexto, *antecipada);

    std::optional<qint64> idArquivo;
    std::optional<SequenciaBanco> sequenciaItem;
    // Every look-up of the storing pass is answered before the first item is written: the
    // items stream to the server with nothing else in between.
    InsercaoEmBloco insercao(mDb, QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"),
                             InsercaoEmBloco::Via::Fluxo);
    if (grava) {
        status(QStringLiteral("Importando Arquivo..."));
        progresso(0);
        idArquivo = SequenciaBanco(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"))
                        .proximo();
        try {
            insereArquivo(mDb, *idArquivo, cabecalho, nome, arquivo.textoGravado(),
                          leitor.padrao());
        } catch (const std::exception &e) {
            limpaProgresso();
            throw falha(processamentoCancelado(QStringLiteral("Falha ao gravar o arquivo."),
                                               db::userMessage(e)));
        }
        sequenciaItem.emplace(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"));
        // One statement for the keys of every line, handed out in line order.
        sequenciaItem->reserva(total);
    }

    // The product is looked up again: its registration may have changed since the checks. A
    // line whose product is gone refuses the whole file; it is never stored under another
    // line's product. Each distinct code is asked once, before the lines are stored.
    consultas.novaPassagem();
    for (const QString &codigo : std::as_const(listas.codigos))
        consultas.produto(codigo);
    bool produtoAusente = false;
    ColunasItem item;
    for (int i = 0; i < total; ++i) {
        const int numeroLinha = i + 1;
        const QString linha = arquivo.linha(i);
        const CodigoProdutoLinha codigo = leitor.codigoProduto(linha);
        const std::optional<QVariant> produto = consultas.produto(codigo.codigo);
        if (produto) {
            contexto.produtoAtual = *produto;
        } else {
            contexto.adiciona(numeroLinha, codigo.posicao, codigo.codigo,
                              mensagemProdutoNaoConfigurado(codigo.codigo, numeroLinha));
            produtoAusente = true;
        }
        item.clear();
        defineChavesItem(item, QVariant(), idArquivo ? QVariant(*idArquivo) : QVariant(),
                         contexto.produtoAtual);
        leitor.colunasItem(linha, numeroLinha, cabecalho, item);
        if (grava && !produtoAusente) {
            item.alteraValor("ID_IMPORTACAO_PRODUTO_ITEM", sequenciaItem->proximo());
            gravaItens([&] { insercao.insere(item); });
        }
        progresso(numeroLinha);
        paraSeCancelado(mObservador);
    }
    if (produtoAusente) {
        limpaProgresso();
        throw ErroImportacao(ErroImportacao::Tipo::Inconsistente, mensagemInconsistencias());
    }
    if (grava)
        gravaItens([&] { insercao.descarrega(); });
    return {idArquivo, total};
}

// The storing pass of items written during the checks: the products are asked again as the
// storing pass asks them; a line whose product is gone refuses the file, and the lines of a
// code whose product changed get the new one.
ResultadoImportacao
ImportacaoArquivo::confereProdutos(const ArquivoTexto &arquivo, const LeitorLeiaute &leitor,
                                   const ListasArquivo &listas, ConsultasBanco &consultas,
                                   ContextoLeitura &contexto, const GravacaoAntecipada &gravacao)
{
    const int total = int(arquivo.quantidade());
    status(QStringLiteral("Importando Arquivo..."));
    progresso(0);
    consultas.novaPassagem();
    for (const QString &codigo : std::as_const(listas.codigos))
        consultas.produto(codigo);
    bool produtoAusente = false;
    std::vector<bool> mudou(size_t(listas.codigos.size()), false);
    for (int i = 0; i < total; ++i) {
        const int numeroLinha = i + 1;
        const int indice = listas.codigoDaLinha[size_t(i)];
        const std::optional<QVariant> produto = consultas.produto(listas.codigos.at(indice));
        if (produto) {
            contexto.produtoAtual = *produto;
            if (*produto != gravacao.produto(indice))
                mudou[size_t(indice)] = true;
        } else {
            const CodigoProdutoLinha codigo = leitor.codigoProduto(arquivo.linha(i));
            contexto.adiciona(numeroLinha, codigo.posicao, codigo.codigo,
                              mensagemProdutoNaoConfigurado(codigo.codigo, numeroLinha));
            produtoAusente = true;
        }
        progresso(numeroLinha);
        paraSeCancelado(mObservador);
    }
    if (produtoAusente) {
        limpaProgresso();
        throw ErroImportacao(ErroImportacao::Tipo::Inconsistente, mensagemInconsistencias());
    }
    for (qsizetype c = 0; c < listas.codigos.size(); ++c) {
        if (!mudou[size_t(c)])
            continue;
        gravaItens([&] {
            db::execWithText(mDb,
                             QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM "
                                            "SET SEQUENCIAL_PRODUTO = $1 "
                                            "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = $2 "
                                            "AND CODIGO_PRODUTO_ARQUIVO = $3"),
                             {*consultas.produto(listas.codigos.at(c)), gravacao.idArquivo(),
                              listas.codigos.at(c)});
        });
    }
    return {gravacao.idArquivo(), total};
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
