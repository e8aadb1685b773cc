/*
 * Reads the bank's host addresses from an INI file, rejecting a file that cannot be read or parsed
 * before QSettings opens it. Then it fills a TEnderecosBanco from the "Banco341" group through
 * lerHost.
 */
#include "integration/pix/ConfiguracaoBanco.h"

#include "integration/pix/PixExcecoes.h"

#include <QFileInfo>
#include <QSettings>

namespace vorna::integration::pix {

namespace {

// Leaves `host` unchanged when the key is absent and stores the trimmed value otherwise, so " h "
// becomes "h". A value that is blank after trimming raises instead of erasing the host.
void lerHost(const QSettings &config, const QString &chave, QString &host)
{
    if (!config.contains(chave)) {
        return;
    }
    const QString valor = config.value(chave).toString().trimmed();
    if (valor.isEmpty()) {
        throw EPixException(
            QStringLiteral("Endereço vazio em %1: %2").arg(config.fileName(), chave));
    }
    host = valor;
}

} // namespace

TEnderecosBanco enderecosDoArquivo(const QString &arquivo)
{
    // QSettings reads a missing or unreadable file as an empty one.
    if (!QFileInfo(arquivo).isFile() || !QFileInfo(arquivo).isReadable()) {
        throw EPixException(
            QStringLiteral("Não foi possível ler o arquivo de configuração %1").arg(arquivo));
    }
    QSettings config(arquivo, QSettings::IniFormat);
    // Only a status error reaches here; a readable file without the group yields the defaults.
    if (config.status() != QSettings::NoError) {
        throw EPixException(QStringLiteral("Arquivo de configuração inválido: %1").arg(arquivo));
    }
    config.beginGroup(QStringLiteral("Banco341"));
    TEnderecosBanco enderecos;
    lerHost(config, QStringLiteral("HostAPI"), enderecos.HostAPI);
    lerHost(config, QStringLiteral("HostSeguranca"), enderecos.HostSeguranca);
    lerHost(config, QStringLiteral("HostPortal"), enderecos.HostPortal);
    return enderecos;
}

} // namespace vorna::integration::pix
