/*
 * Declared in Qt's namespace so GoogleTest finds them by argument lookup, these print QString and
 * QStringList as quoted text in failure messages.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable Qt texts in GoogleTest's failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QStringList &lista, std::ostream *saida)
{
    *saida << "[\"" << lista.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}
QT_END_NAMESPACE
