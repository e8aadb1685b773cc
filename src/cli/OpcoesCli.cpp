#include "OpcoesCli.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QSet>

namespace vorna::cli {

namespace {

// Options each command accepts besides the global ones.
struct DefinicaoComando
{
    QString grupo;
    QString nome; // empty for one-word commands
    Comando comando;
    QStringList argumentos; // names of the positional arguments, in order
    QSet<QString> opcoes;
};

const QList<DefinicaoComando> &definicoes()
{
    static const QList<DefinicaoComando> lista = {
        {QStringLiteral("init-demo"), {}, Comando::InitDemo, {}, {}},
        {QStringLiteral("demo"), {}, Comando::Demo, {}, {QStringLiteral("amostras")}},
        {QStringLiteral("lote"), QStringLiteral("criar"), Comando::LoteCriar, {},
         {QStringLiteral("empresa"), QStringLiteral("fornecedor"), QStringLiteral("layout")}},
        {QStringLiteral("lote"), QStringLiteral("mostrar"), Comando::LoteMostrar,
         {QStringLiteral("ID")}, {QStringLiteral("conteudo")}},
        {QStringLiteral("lote"), QStringLiteral("importar"), Comando::LoteImportar,
         {QStringLiteral("ID")}, {QStringLiteral("documento"), QStringLiteral("serie")}},
        {QStringLiteral("lote"), QStringLiteral("desfazer"), Comando::LoteDesfazer,
         {QStringLiteral("ID")}, {}},
        {QStringLiteral("lote"), QStringLiteral("cancelar"), Comando::LoteCancelar,
         {QStringLiteral("ID")}, {}},
        {QStringLiteral("lote"), QStringLiteral("excluir"), Comando::LoteExcluir,
         {QStringLiteral("ID")}, {}},
        {QStringLiteral("arquivo"), QStringLiteral("adicionar"), Comando::ArquivoAdicionar,
         {QStringLiteral("ID"), QStringLiteral("CAMINHO")},
         {QStringLiteral("documento"), QStringLiteral("serie")}},
        {QStringLiteral("arquivo"), QStringLiteral("validar"), Comando::ArquivoValidar,
         {QStringLiteral("ID"), QStringLiteral("CAMINHO")},
         {QStringLiteral("documento"), QStringLiteral("serie")}},
        {QStringLiteral("arquivo"), QStringLiteral("remover"), Comando::ArquivoRemover,
         {QStringLiteral("ID"), QStringLiteral("ID_ARQUIVO")}, {}},
    };
    return lista;
}

std::optional<qint64> inteiroPositivo(const QString &texto)
{
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    if (!ok || valor <= 0)
        return std::nullopt;
    return valor;
}

bool soDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

QString AnalisadorLinhaComando::textoUso()
{
    return QStringLiteral(
        "Uso: vorna-importa [opções globais] COMANDO [argumentos] [opções]\n"
        "\n"
        "Comandos:\n"
        "  init-demo                         cria a base de demonstração em --db (se não existir)\n"
        "  lote criar --empresa N --fornecedor N [--layout 206|CSV|218|251]\n"
        "                                    cria um lote \"P\" e mostra o seu código\n"
        "  lote mostrar ID [--conteudo]      cabeçalho, arquivos e itens do lote\n"
        "                                    (--conteudo inclui o texto de cada arquivo)\n"
        "  lote importar ID [--documento N] [--serie N]\n"
        "                                    grava romaneio e consistências (status \"I\")\n"
        "  lote desfazer ID                  desfaz a importação (volta a \"P\")\n"
        "  lote cancelar ID                  cancela o lote (status \"C\")\n"
        "  lote excluir ID                   exclui o lote com arquivos e itens\n"
        "  arquivo adicionar ID CAMINHO [--documento N] [--serie N]\n"
        "                                    lê o arquivo no leiaute do lote e grava os itens\n"
        "  arquivo validar ID CAMINHO [--documento N] [--serie N]\n"
        "                                    só verifica o arquivo; nada é gravado\n"
        "  arquivo remover ID ID_ARQUIVO     remove um arquivo e os seus itens\n"
        "  demo [--amostras DIR]             demonstração completa na base --db\n"
        "\n"
        "Opções globais:\n"
        "  --db LOCAL        sqlite:PASTA | postgresql://USUARIO@HOST:PORTA/BASE\n"
        "                    (padrão: sqlite:data/demo)\n"
        "  --usuario NOME    usuário da sessão no banco\n"
        "  --json            saída em JSON\n"
        "  --locale NOME     formato regional dos números lidos dos arquivos (ex.: pt_BR)\n"
        "  -h, --help        mostra este texto\n"
        "\n"
        "Saída: 0 sucesso (arquivo gravado), 1 recusado ou falhou, 2 erro de uso.\n");
}

AnaliseLinhaComando AnalisadorLinhaComando::analisa(const QStringList &argumentos) const
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption optDb(QStringLiteral("db"), QString(), QStringLiteral("LOCAL"));
    const QCommandLineOption optUsuario(QStringLiteral("usuario"), QString(), QStringLiteral("NOME"));
    const QCommandLineOption optJson(QStringLiteral("json"));
    const QCommandLineOption optLocale(QStringLiteral("locale"), QString(), QStringLiteral("NOME"));
    const QCommandLineOption optEmpresa(QStringLiteral("empresa"), QString(), QStringLiteral("N"));
    const QCommandLineOption optFornecedor(QStringLiteral("fornecedor"), QString(),
                                           QStringLiteral("N"));
    const QCommandLineOption optLayout(QStringLiteral("layout"), QString(), QStringLiteral("COD"));
    const QCommandLineOption optDocumento(QStringLiteral("documento"), QString(),
                                          QStringLiteral("N"));
    const QCommandLineOption optSerie(QStringLiteral("serie"), QString(), QStringLiteral("N"));
    const QCommandLineOption optConteudo(QStringLiteral("conteudo"));
    const QCommandLineOption optAmostras(QStringLiteral("amostras"), QString(),
                                         QStringLiteral("DIR"));
    const QCommandLineOption optAjuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({optDb, optUsuario, optJson, optLocale, optEmpresa, optFornecedor,
                       optLayout, optDocumento, optSerie, optConteudo, optAmostras, optAjuda});

    AnaliseLinhaComando resultado;
    auto erro = [&resultado](const QString &texto) {
        resultado.erro = texto;
        return resultado;
    };

    if (!parser.parse(argumentos))
        return erro(parser.errorText());

    OpcoesCli opcoes;
    if (parser.isSet(optAjuda)) {
        opcoes.comando = Comando::Ajuda;
        resultado.opcoes = opcoes;
        return resultado;
    }

    // Options given more than once are ambiguous.
    for (const QString &nome : parser.optionNames())
        if (parser.optionNames().count(nome) > 1)
            return erro(QStringLiteral("Opção repetida: --%1").arg(nome));

    if (parser.isSet(optDb)) {
        opcoes.db = parser.value(optDb).trimmed();
        if (opcoes.db.isEmpty())
            return erro(QStringLiteral("--db precisa de um local."));
    }
    if (parser.isSet(optUsuario)) {
        opcoes.usuario = parser.value(optUsuario).trimmed();
        if (opcoes.usuario.isEmpty())
            return erro(QStringLiteral("--usuario precisa de um nome."));
    }
    if (parser.isSet(optLocale)) {
        opcoes.locale = parser.value(optLocale).trimmed();
        if (opcoes.locale.isEmpty())
            return erro(QStringLiteral("--locale precisa de um nome."));
        // QLocale falls back to "C" for names it does not know.
        const bool nomeC = opcoes.locale == QLatin1String("C")
                           || opcoes.locale == QLatin1String("POSIX");
        if (!nomeC && QLocale(opcoes.locale).language() == QLocale::C)
            return erro(QStringLiteral("--locale desconhecido: %1").arg(opcoes.locale));
    }
    opcoes.json = parser.isSet(optJson);

    QStringList posicionais = parser.positionalArguments();
    if (posicionais.isEmpty())
        return erro(QStringLiteral("Informe um comando."));

    const DefinicaoComando *definicao = nullptr;
    const QString grupo = posicionais.takeFirst();
    bool grupoConhecido = false;
    for (const DefinicaoComando &d : definicoes()) {
        if (d.grupo != grupo)
            continue;
        grupoConhecido = true;
        if (d.nome.isEmpty() || (!posicionais.isEmpty() && posicionais.first() == d.nome)) {
            definicao = &d;
            break;
        }
    }
    if (!definicao) {
        if (!grupoConhecido)
            return erro(QStringLiteral("Comando desconhecido: %1").arg(grupo));
        return erro(posicionais.isEmpty()
                        ? QStringLiteral("Falta o subcomando de \"%1\".").arg(grupo)
                        : QStringLiteral("Subcomando desconhecido: %1 %2")
                              .arg(grupo, posicionais.first()));
    }
    if (!definicao->nome.isEmpty())
        posicionais.removeFirst();
    opcoes.comando = definicao->comando;
    const QString nomeComando = definicao->nome.isEmpty()
        ? definicao->grupo
        : definicao->grupo + QLatin1Char(' ') + definicao->nome;

    if (posicionais.size() != definicao->argumentos.size())
        return erro(QStringLiteral("\"%1\" espera %2 argumento(s): %3")
                        .arg(nomeComando)
                        .arg(definicao->argumentos.size())
                        .arg(definicao->argumentos.join(QLatin1Char(' '))));

    static const QSet<QString> globais = {QStringLiteral("db"), QStringLiteral("usuario"),
                                          QStringLiteral("json"), QStringLiteral("locale")};
    for (const QString &nome : parser.optionNames())
        if (!globais.contains(nome) && !definicao->opcoes.contains(nome))
            return erro(QStringLiteral("A opção --%1 não se aplica a \"%2\".").arg(nome, nomeComando));

    for (int i = 0; i < definicao->argumentos.size(); ++i) {
        const QString &nome = definicao->argumentos.at(i);
        const QString &valor = posicionais.at(i);
        if (nome == QLatin1String("CAMINHO")) {
            if (valor.trimmed().isEmpty())
                return erro(QStringLiteral("CAMINHO vazio."));
            opcoes.caminho = valor;
            continue;
        }
        const auto numero = inteiroPositivo(valor);
        if (!numero)
            return erro(QStringLiteral("%1 deve ser um número inteiro positivo: %2").arg(nome, valor));
        (nome == QLatin1String("ID") ? opcoes.idLote : opcoes.idArquivo) = *numero;
    }

    if (opcoes.comando == Comando::LoteCriar) {
        if (!parser.isSet(optEmpresa) || !parser.isSet(optFornecedor))
            return erro(QStringLiteral("\"lote criar\" exige --empresa e --fornecedor."));
        opcoes.empresa = inteiroPositivo(parser.value(optEmpresa));
        if (!opcoes.empresa)
            return erro(QStringLiteral("--empresa deve ser um número inteiro positivo."));
        opcoes.fornecedor = inteiroPositivo(parser.value(optFornecedor));
        if (!opcoes.fornecedor)
            return erro(QStringLiteral("--fornecedor deve ser um número inteiro positivo."));
        if (parser.isSet(optLayout)) {
            const QString layout = parser.value(optLayout).trimmed().toUpper();
            static const QStringList validos = {QStringLiteral("206"), QStringLiteral("CSV"),
                                                QStringLiteral("218"), QStringLiteral("251")};
            if (!validos.contains(layout))
                return erro(QStringLiteral("--layout deve ser 206, CSV, 218 ou 251."));
            opcoes.layout = layout;
        }
    }
    if (parser.isSet(optDocumento)) {
        opcoes.documento = parser.value(optDocumento).trimmed();
        if (!soDigitos(opcoes.documento))
            return erro(QStringLiteral("--documento deve ser um número."));
    }
    if (parser.isSet(optSerie)) {
        opcoes.serie = parser.value(optSerie).trimmed();
        if (!soDigitos(opcoes.serie))
            return erro(QStringLiteral("--serie deve ser um número."));
    }
    opcoes.comConteudo = parser.isSet(optConteudo);
    if (parser.isSet(optAmostras)) {
        opcoes.amostras = parser.value(optAmostras).trimmed();
        if (opcoes.amostras.isEmpty())
            return erro(QStringLiteral("--amostras precisa de uma pasta."));
    }

    resultado.opcoes = opcoes;
    return resultado;
}

} // namespace vorna::cli
