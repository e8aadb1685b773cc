/*
 * Finds the installed folders relative to the running executable's folder, and finds files either
 * beside the executable or in one of those folders.
 */
#include "instalacao/PastasInstaladas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vorna::instalacao {

QString pastaInstalada(Pasta pasta)
{
    // Every Pasta value other than Dados takes the modules path.
    const QLatin1String relativa(pasta == Pasta::Dados ? VORNA_DE_BIN_PARA_DADOS
                                                       : VORNA_DE_BIN_PARA_MODULOS);
    // cleanPath folds the ".." steps: /opt/x/bin/../share/vorna becomes /opt/x/share/vorna.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(relativa));
}

QString localiza(const QString &nome, Pasta pasta)
{
    const QString aoLado = QDir(QCoreApplication::applicationDirPath()).filePath(nome);
    if (QFileInfo::exists(aoLado))
        return aoLado;
    // This path is returned even when the file does not exist there either, so callers must check
    // for it themselves.
    return QDir(pastaInstalada(pasta)).filePath(nome);
}

} // namespace vorna::instalacao
