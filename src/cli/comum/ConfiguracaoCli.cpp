/*
 * Reads one tool's INI settings files into a list ordered strongest first and answers lookups from
 * it. The constructor reads the indicated file, then the user's, then each system folder's, so the
 * position in mArquivos is the precedence. valor walks the list front to back and stops at the
 * first file that has the key. grupo walks it back to front so that stronger files overwrite
 * weaker ones. Every file is read at construction, so a broken file fails there and not at a later
 * lookup.
 */
#include "cli/comum/ConfiguracaoCli.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vorna::cli {

namespace {

QString caminhoNaPasta(const QString &pasta, const QString &ferramenta)
{
    // Example: folder "/etc/xdg" and tool "vorna-pix" give "/etc/xdg/VORNA/vorna-pix.conf".
    return QDir(pasta).filePath(QStringLiteral("VORNA/%1.conf").arg(ferramenta));
}

// QSettings reads "a,b" as a list of two texts; a setting here is always one text.
QString texto(const QVariant &valor)
{
    // Example: an unquoted INI value a,b comes back as the list {"a", "b"} and is joined again
    // into "a,b".
    return valor.metaType().id() == QMetaType::QStringList
        ? valor.toStringList().join(QLatin1Char(','))
        : valor.toString();
}

} // namespace

QString ValorConfigurado::caminho() const
{
    // Values from the command line or the default have no file and are returned as given. Example:
    // "certs/a.pem" from "/etc/xdg/VORNA/vorna-pix.conf" becomes "/etc/xdg/VORNA/certs/a.pem".
    if (arquivo.isEmpty() || valor.isEmpty() || QDir::isAbsolutePath(valor))
        return valor;
    return QFileInfo(arquivo).dir().filePath(valor);
}

QString ValorConfigurado::descricaoOrigem() const
{
    switch (origem) {
    case OrigemValor::Opcao:
        return QStringLiteral("opção");
    case OrigemValor::ArquivoIndicado:
        return QStringLiteral("arquivo indicado (%1)").arg(arquivo);
    case OrigemValor::ArquivoUsuario:
        return QStringLiteral("arquivo do usuário (%1)").arg(arquivo);
    case OrigemValor::ArquivoSistema:
        return QStringLiteral("arquivo do sistema (%1)").arg(arquivo);
    case OrigemValor::Padrao:
        break;
    }
    // Padrao and any value outside the listed cases both end here.
    return QStringLiteral("padrão");
}

ConfiguracaoCli::ConfiguracaoCli(const QString &ferramenta, const QString &arquivoIndicado)
{
    // Only the indicated file must exist; the user's and system files go straight to le, which
    // skips absent ones.
    if (!arquivoIndicado.isEmpty()) {
        if (!QFileInfo(arquivoIndicado).isFile())
            throw ErroConfiguracao(
                QStringLiteral("Não foi possível ler o arquivo de configuração %1")
                    .arg(arquivoIndicado));
        le(arquivoIndicado, OrigemValor::ArquivoIndicado);
    }
    // The order of these le calls is the precedence order that valor and grupo rely on.
    le(arquivoUsuario(ferramenta), OrigemValor::ArquivoUsuario);
    for (const QString &caminho : arquivosSistema(ferramenta))
        le(caminho, OrigemValor::ArquivoSistema);
}

QString ConfiguracaoCli::arquivoUsuario(const QString &ferramenta)
{
    return caminhoNaPasta(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                          ferramenta);
}

QStringList ConfiguracaoCli::arquivosSistema(const QString &ferramenta)
{
    // The user's folder ($XDG_CONFIG_HOME) comes first, then the system's ($XDG_CONFIG_DIRS,
    // /etc/xdg when unset), strongest first.
    QStringList pastas = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The user's folder also appears among the standard locations; removing it keeps the user's
    // file from being read a second time as a system file.
    pastas.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QStringList arquivos;
    for (const QString &pasta : pastas)
        arquivos.append(caminhoNaPasta(pasta, ferramenta));
    return arquivos;
}

void ConfiguracaoCli::le(const QString &caminho, OrigemValor origem)
{
    const QFileInfo info(caminho);
    // An absent file is not an error: it adds no values.
    if (!info.exists())
        return;
    // QSettings reads an unreadable file as an empty one: a workstation would silently lose
    // its settings.
    if (!info.isFile() || !info.isReadable())
        throw ErroConfiguracao(
            QStringLiteral("Não foi possível ler o arquivo de configuração %1").arg(caminho));
    const QSettings ini(caminho, QSettings::IniFormat);
    // An existing but malformed file, e.g. one that gives FormatError, stops the tool instead of
    // being half-read.
    if (ini.status() != QSettings::NoError)
        throw ErroConfiguracao(QStringLiteral("Arquivo de configuração inválido: %1").arg(caminho));
    Arquivo arquivo{caminho, origem, {}};
    for (const QString &chave : ini.allKeys())
        arquivo.valores.insert(chave, texto(ini.value(chave)));
    mArquivos.append(arquivo);
}

ValorConfigurado ConfiguracaoCli::valor(const QString &chave, const std::optional<QString> &opcao,
                                        const QString &padrao) const
{
    // A command-line value wins even when it is empty, since only the optional's presence is
    // checked.
    if (opcao)
        return {*opcao, OrigemValor::Opcao, {}};
    // The first file in the list, the strongest, that has the key decides; later files are not
    // looked at.
    for (const Arquivo &arquivo : mArquivos) {
        const auto achado = arquivo.valores.constFind(chave);
        if (achado != arquivo.valores.cend())
            return {*achado, arquivo.origem, arquivo.caminho};
    }
    return {padrao, OrigemValor::Padrao, {}};
}

QMap<QString, ValorConfigurado> ConfiguracaoCli::grupo(const QString &grupo) const
{
    // Example: group "Banco341" matches "Banco341/HostAPI" as key "HostAPI", and "Banco341/X/Y" as
    // "X/Y".
    const QString prefixo = grupo + QLatin1Char('/');
    QMap<QString, ValorConfigurado> valores;
    // Weakest first, so that a stronger file's value replaces a weaker one's.
    for (auto arquivo = mArquivos.crbegin(); arquivo != mArquivos.crend(); ++arquivo)
        for (auto it = arquivo->valores.cbegin(); it != arquivo->valores.cend(); ++it)
            if (it.key().startsWith(prefixo))
                valores.insert(it.key().mid(prefixo.size()),
                               {it.value(), arquivo->origem, arquivo->caminho});
    return valores;
}

} // namespace vorna::cli
