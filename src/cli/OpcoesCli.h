#pragma once

#include "cli/comum/ConfiguracaoCli.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorna::cli {

// Exit codes of vorna-importa.
enum CodigoSaida : int {
    SaidaOk = 0, // done, or the file was stored
    SaidaRecusado = 1, // refused or failed with the system's message
    SaidaUso = 2 // usage error: unknown command, bad option or argument
};

enum class Comando {
    Ajuda,
    Versao,
    InitDemo,
    LoteCriar,
    LoteMostrar,
    LoteImportar,
    LoteDesfazer,
    LoteCancelar,
    LoteExcluir,
    ArquivoAdicionar,
    ArquivoValidar,
    ArquivoRemover,
    Demo,
    Config
};

// A global option that the settings files may give, with where its value came from.
struct ValorDeConfiguracao
{
    QString opcao; // "db"
    QString chave; // "Banco/Endereco"
    ValorConfigurado valor;
};

// Everything the command line asked for, checked.
struct OpcoesCli
{
    Comando comando = Comando::Ajuda;
    // With Comando::Ajuda: whose help, "lote criar", "lote" or empty for the whole tool.
    QString topicoAjuda;
    QString db = QStringLiteral("sqlite:data/demo");
    QString usuario;
    QString locale;
    bool json = false;

    qint64 idLote = 0;
    qint64 idArquivo = 0;
    QString caminho;
    std::optional<qint64> empresa;
    std::optional<qint64> fornecedor;
    QString layout = QStringLiteral("206");
    QString documento;
    QString serie;
    bool comConteudo = false;
    QString amostras;
    // --db and --locale as the command line, the settings files or the defaults gave them.
    QList<ValorDeConfiguracao> configurados;

    // The number format of --locale, or `semOpcao` without it.
    QLocale numeros(const QLocale &semOpcao) const;
};

// Outcome of reading the command line: the options, or a usage error in one line and the
// line that tells where the help is.
struct AnaliseLinhaComando
{
    std::optional<OpcoesCli> opcoes;
    QString erro;
    QString dica;
};

class AnalisadorLinhaComando
{
public:
    // `argumentos` includes the program name first, as QCoreApplication::arguments().
    AnaliseLinhaComando analisa(const QStringList &argumentos) const;
    // The tool's usage with every command.
    static QString textoUso();
    // The help of one command ("lote criar") or of a group ("lote"); the usage when empty.
    static QString textoAjuda(const QString &topico);
    // "vorna-importa X.Y".
    static QString textoVersao();
};

} // namespace vorna::cli
