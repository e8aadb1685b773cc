/*
 * Runs a script from this test folder under /usr/bin/python3 with the given arguments and returns
 * its standard output. A run that does not end within 40 seconds, ends abnormally or exits with a
 * nonzero code throws a std::runtime_error holding the script name and its standard error.
 */
#include "Python.h"

#include <QProcess>

#include <stdexcept>

namespace vorna::integration::soap::teste {

QByteArray executaPython(const QString &script, const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(VORNA_SOURCE_DIR "/tests/integration/soap/") + script}
                + argumentos);
    if (!p.waitForFinished(40000) || p.exitStatus() != QProcess::NormalExit || p.exitCode())
        throw std::runtime_error((script + u": "_qs).toStdString()
                                 + p.readAllStandardError().toStdString());
    return p.readAllStandardOutput();
}

} // namespace vorna::integration::soap::teste
