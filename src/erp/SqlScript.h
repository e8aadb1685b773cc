#pragma once

#include <QString>
#include <QStringList>

namespace vorna::erp {

// Splits an SQL script into statements at the semicolons that lie outside quotes, comments
// and PostgreSQL dollar-quoted bodies ($$ ... $$, $tag$ ... $tag$). Comments are dropped,
// so are statements that held nothing else. Throws vorna::db::Error on an unterminated quote,
// comment or body.
QStringList splitSqlScript(const QString &script);

} // namespace vorna::erp
