#include "ImportacaoArquivo.h"

#include "ArquivoTexto.h"
#include "ConsultasBanco.h"
#include "Database.h"
#include "Error.h"
#include "GravacaoCabecalho.h"
#include "Leiaute218.h"
#include "Leiaute251.h"
#include "LotesImportacao.h"
#include "LeiauteCSV.h"
#include "LeiauteERP.h"
#include "ObservadorImportacao.h"
#include "Query.h"
#include "SequenciaBanco.h"
#include "Transaction.h"

#include <QFileInfo>

#include <map>
#include <memory>

namespace vorna::importacao {

namespace {

// The checks refused the file: the entries are in the list.
class InconsistenciasEncontradas : public db::Error
{
public:
    using db::Error::Error;
};

// The batch's status, read under its lock, forbids the load: nothing to mark.
class Recusa : public db::Error
{
public:
    using db::Error::Error;
};

bool aceitaArquivos(const QString &status)
{
    return status == StatusPendente || status == StatusDivergente;
}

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

// The item insert of one column set; readers name only the columns that get a value, so
// a file may need a few shapes, each prepared once.
class InsercaoItens
{
public:
    explicit InsercaoItens(db::Database &db) : mDb(db) {}

    void insere(const ColunasItem &item)
    {
        QString chave;
        for (const auto &coluna : item.colunas()) {
            chave += coluna.first;
            chave += QLatin1Char(',');
        }
        auto achado = mComandos.find(chave);
        if (achado == mComandos.end())
            achado = mComandos.emplace(chave, criaComando(item)).first;
        db::Query &q = *achado->second;
        for (const auto &[coluna, valor] : item.colunas())
            q.bind(coluna, valor);
        q.exec();
    }

private:
    std::unique_ptr<db::Query> criaComando(const ColunasItem &item)
    {
        auto q = std::make_unique<db::Query>(mDb);
        QStringList colunas;
        QStringList parametros;
        for (const auto &coluna : item.colunas()) {
            colunas.append(coluna.first);
            parametros.append(QLatin1Char(':') + coluna.first);
        }
        q->add(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"));
        q->add(QLatin1Char('(') + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        q->add(QStringLiteral("VALUES"));
        q->add(QLatin1Char('(') + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'));
        return q;
    }

    db::Database &mDb;
    std::map<QString, std::unique_ptr<db::Query>> mComandos;
};

void insereArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                   const QString &nome, const QString &texto, PadraoLayout padrao)
{
    const bool comLayout = padrao != PadraoLayout::QuelmoraERP;
    db::Query q(db);
    q.add(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"));
    if (comLayout) {
        q.add(QStringLiteral("(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
                             "NOME_ARQUIVO, ARQUIVO, LAYOUT)"));
        q.add(QStringLiteral("VALUES (:ID_IMPORTACAO_PRODUTO_ARQUIVO, :ID_IMPORTACAO_PRODUTO, "
                             ":NOME_ARQUIVO, :ARQUIVO, :LAYOUT)"));
        q.bind(QStringLiteral("LAYOUT"), codigoLayoutArquivo(padrao));
    } else {
        q.add(QStringLiteral("(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
                             "NOME_ARQUIVO, ARQUIVO)"));
        q.add(QStringLiteral("VALUES (:ID_IMPORTACAO_PRODUTO_ARQUIVO, :ID_IMPORTACAO_PRODUTO, "
                             ":NOME_ARQUIVO, :ARQUIVO)"));
    }
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idArquivo);
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto);
    q.bind(QStringLiteral("NOME_ARQUIVO"), nome);
    q.bind(QStringLiteral("ARQUIVO"), texto);
    q.exec();
}

std::unique_ptr<LeitorLeiaute> criaLeitor(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return std::make_unique<LeiauteERP>();
    case PadraoLayout::CSV:
        return std::make_unique<LeiauteCSV>();
    case PadraoLayout::TXT218:
        return std::make_unique<Leiaute218>();
    case PadraoLayout::TXT251:
        return std::make_unique<Leiaute251>();
    }
    return nullptr;
}

} // namespace

ImportacaoArquivo::ImportacaoArquivo(db::Database &db, GravacaoCabecalho &gravacao,
                                     ObservadorImportacao *observador)
    : mDb(db), mGravacao(gravacao), mObservador(observador)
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
        throw db::Error(QStringLiteral("ATENÇÃO! É necessário informar a empresa. "
                                   "Por favor verifique."));
    if (nuloOuZero(cabecalho.codigoFornecedor))
        throw db::Error(QStringLiteral("ATENÇÃO! É necessário informar o fornecedor. "
                                   "Por favor verifique."));
    const QFileInfo arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.exists() || arquivo.isDir())
        throw db::Error(QStringLiteral("ATENÇÃO! Aquivo informado não existe. Por favor verifique."));
}

ResultadoImportacao ImportacaoArquivo::importaArquivo(CabecalhoLote &cabecalho,
                                                      const QString &caminho,
                                                      PadraoLayout padrao)
{
    verificaPreCondicoes(cabecalho, caminho);
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return importaLeiauteERP(cabecalho, caminho);
    case PadraoLayout::CSV:
        return importaLeiauteCSV(cabecalho, caminho);
    case PadraoLayout::TXT218:
        return importaLeiaute218(cabecalho, caminho);
    case PadraoLayout::TXT251:
        return importaLeiaute251(cabecalho, caminho);
    }
    // No layout chosen: nothing is read.
    return {};
}

ResultadoImportacao ImportacaoArquivo::validaArquivo(const CabecalhoLote &cabecalho,
                                                     const QString &caminho,
                                                     PadraoLayout padrao)
{
    verificaPreCondicoes(cabecalho, caminho);
    auto leitor = criaLeitor(padrao);
    if (!leitor)
        return {};
    CabecalhoLote copia = cabecalho;
    return executa(copia, caminho, *leitor, false);
}

ResultadoImportacao ImportacaoArquivo::importaLeiauteERP(CabecalhoLote &cabecalho,
                                                         const QString &caminho)
{
    LeiauteERP leitor;
    return executa(cabecalho, caminho, leitor, true);
}

ResultadoImportacao ImportacaoArquivo::importaLeiauteCSV(CabecalhoLote &cabecalho,
                                                         const QString &caminho)
{
    LeiauteCSV leitor;
    return executa(cabecalho, caminho, leitor, true);
}

ResultadoImportacao ImportacaoArquivo::importaLeiaute218(CabecalhoLote &cabecalho,
                                                         const QString &caminho)
{
    Leiaute218 leitor;
    return executa(cabecalho, caminho, leitor, true);
}

ResultadoImportacao ImportacaoArquivo::importaLeiaute251(CabecalhoLote &cabecalho,
                                                         const QString &caminho)
{
    Leiaute251 leitor;
    return executa(cabecalho, caminho, leitor, true);
}

ResultadoImportacao ImportacaoArquivo::executa(CabecalhoLote &cabecalho,
                                               const QString &caminho,
                                               LeitorLeiaute &leitor, bool grava)
{
    ResultadoImportacao resultado;
    mInconsistencias.reiniciaGerouInconsistencia();
    // The status a failure may turn into "D": the row's, once it is locked.
    QString statusInicial = cabecalho.status;
    try {
        // A dry run changes nothing, so it takes no lock and leaves no mark.
        std::optional<db::Transaction> transacao;
        if (grava) {
            transacao.emplace(mDb);
            cabecalho = bloqueiaLote(mDb, cabecalho);
            statusInicial = cabecalho.status;
            if (!aceitaArquivos(cabecalho.status))
                throw Recusa(mensagemSituacaoInclusao());
        }

        const QString nome = QFileInfo(caminho).fileName();
        const ArquivoTexto arquivo = ArquivoTexto::le(caminho);
        const QStringList &linhas = arquivo.linhas();
        const int total = int(linhas.size());

        inicioProgresso(total);
        status(QStringLiteral("Verificando integridade da estrutura do arquivo..."));
        if (total == 0)
            throw db::Error(QStringLiteral("ERRO! O arquivo está vazio. Por favor verifique."));

        ConsultasBanco consultas(mDb, cabecalho.codigoEmpresa, cabecalho.codigoFornecedor,
                                 cabecalho.idImportacaoProduto);
        ContextoLeitura contexto{nome, mInconsistencias, consultas, QVariant(), &cabecalho};
        leitor.inicia();

        progresso(0);
        for (int i = 0; i < total; ++i) {
            leitor.verificaEstrutura(linhas.at(i), i + 1, contexto);
            progresso(i + 1);
        }

        status(QStringLiteral("Verificando integridade do conteúdo do arquivo..."));
        progresso(0);
        for (int i = 0; i < total; ++i) {
            leitor.verificaConteudo(linhas.at(i), i + 1, contexto);
            progresso(i + 1);
        }

        if (mInconsistencias.gerouInconsistencia()) {
            status(QString());
            progresso(0);
            throw InconsistenciasEncontradas(mensagemInconsistencias());
        }

        std::optional<qint64> idArquivo;
        std::optional<SequenciaBanco> sequenciaItem;
        InsercaoItens insercao(mDb);
        if (grava) {
            status(QStringLiteral("Importando Arquivo..."));
            progresso(0);
            idArquivo = SequenciaBanco(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"))
                            .proximo();
            try {
                insereArquivo(mDb, *idArquivo, cabecalho, nome, arquivo.textoGravado(),
                              leitor.padrao());
            } catch (const db::Error &e) {
                status(QString());
                progresso(0);
                throw db::Error(processamentoCancelado(QStringLiteral("Falha ao gravar o arquivo."),
                                                   e.message()));
            }
            sequenciaItem.emplace(mDb, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"));
        }

        // The product is looked up again: its registration may have changed since the
        // checks. A line whose product is gone refuses the whole file; it is never stored
        // under another line's product.
        consultas.novaPassagem();
        bool produtoAusente = false;
        ColunasItem item;
        for (int i = 0; i < total; ++i) {
            const int numeroLinha = i + 1;
            const QString &linha = linhas.at(i);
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
            item.define("ID_IMPORTACAO_PRODUTO_ITEM", QVariant());
            item.define("ID_IMPORTACAO_PRODUTO_ARQUIVO",
                        idArquivo ? QVariant(*idArquivo) : QVariant());
            item.define("SEQUENCIAL_PRODUTO", contexto.produtoAtual);
            leitor.colunasItem(linha, numeroLinha, cabecalho, item);
            if (grava && !produtoAusente) {
                item.alteraValor(0, sequenciaItem->proximo());
                try {
                    insercao.insere(item);
                } catch (const db::Error &e) {
                    status(QString());
                    progresso(0);
                    throw db::Error(processamentoCancelado(
                        QStringLiteral("Falha ao gravar os itens do arquivo."), e.message()));
                }
            }
            progresso(numeroLinha);
        }
        if (produtoAusente) {
            status(QString());
            progresso(0);
            throw InconsistenciasEncontradas(mensagemInconsistencias());
        }

        if (grava) {
            transacao->commit();
            progresso(0);
            status(QStringLiteral("Importação do Arquivo Concluída!"));
            resultado.situacao = ResultadoImportacao::Situacao::Gravado;
            resultado.idArquivo = idArquivo;
        } else {
            resultado.situacao = ResultadoImportacao::Situacao::Valido;
        }
        resultado.itens = total;
        return resultado;
    } catch (const Recusa &e) {
        resultado.situacao = ResultadoImportacao::Situacao::Recusado;
        resultado.mensagem = e.message();
        return resultado;
    } catch (const InconsistenciasEncontradas &e) {
        resultado.situacao = ResultadoImportacao::Situacao::Inconsistente;
        resultado.mensagem = e.message();
    } catch (const db::Error &e) {
        resultado.situacao = ResultadoImportacao::Situacao::Erro;
        resultado.mensagem = e.message();
    } catch (const std::exception &e) {
        resultado.situacao = ResultadoImportacao::Situacao::Erro;
        resultado.mensagem = QString::fromLocal8Bit(e.what());
    }

    // The guard has rolled back by now, so the mark survives; it is left only on a batch
    // that still reads as it did when this load began.
    if (grava && aceitaArquivos(statusInicial)) {
        cabecalho.status = StatusDivergente;
        try {
            mGravacao.gravaStatus(cabecalho, statusInicial);
        } catch (const std::exception &e) {
            const auto *erro = dynamic_cast<const db::Error *>(&e);
            const QString texto = erro ? erro->message() : QString::fromLocal8Bit(e.what());
            // A busy database fails both alike: say it once.
            if (texto != resultado.mensagem)
                resultado.mensagem += QStringLiteral("\r") + texto;
        }
    }
    return resultado;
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
