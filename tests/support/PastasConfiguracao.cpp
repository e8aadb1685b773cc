/*
 * Points XDG_CONFIG_HOME and XDG_CONFIG_DIRS at the "usuario" and "sistema" subfolders of mPasta
 * for as long as the object lives, and restores the earlier values when it is destroyed. Config
 * file paths under each folder follow VORNA/<tool>.conf, and escreve writes or removes such a
 * file.
 */
#include "PastasConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorna::test {

namespace {

const char *const VariavelUsuario = "XDG_CONFIG_HOME";
const char *const VariavelSistema = "XDG_CONFIG_DIRS";

void restaura(const char *variavel, const QByteArray &antes)
{
    // qgetenv gives a null array for an unset variable, so a variable that was unset is unset
    // again rather than set to empty.
    if (antes.isNull())
        qunsetenv(variavel);
    else
        qputenv(variavel, antes);
}

} // namespace

PastasConfiguracao::PastasConfiguracao()
    : mUsuarioAntes(qgetenv(VariavelUsuario)), mSistemaAntes(qgetenv(VariavelSistema))
{
    qputenv(VariavelUsuario, QFile::encodeName(mPasta.filePath(QStringLiteral("usuario"))));
    qputenv(VariavelSistema, QFile::encodeName(mPasta.filePath(QStringLiteral("sistema"))));
}

PastasConfiguracao::~PastasConfiguracao()
{
    restaura(VariavelUsuario, mUsuarioAntes);
    restaura(VariavelSistema, mSistemaAntes);
}

QString PastasConfiguracao::arquivoUsuario(const QString &ferramenta) const
{
    return mPasta.filePath(QStringLiteral("usuario/VORNA/%1.conf").arg(ferramenta));
}

QString PastasConfiguracao::arquivoSistema(const QString &ferramenta) const
{
    return mPasta.filePath(QStringLiteral("sistema/VORNA/%1.conf").arg(ferramenta));
}

void PastasConfiguracao::escreve(const QString &caminho, const QByteArray &texto)
{
    // Empty text removes the file instead of writing an empty one.
    if (texto.isEmpty()) {
        QFile::remove(caminho);
        return;
    }
    // Creates the VORNA folder first, since QFile does not make parent folders.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(texto);
}

} // namespace vorna::test
