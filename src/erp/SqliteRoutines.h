#pragma once

#include <QSqlDatabase>
#include <QString>

namespace vorna::erp {

// Registers the ERP package routines as SQL functions on an open SQLite connection whose
// schema files are attached. The session state (user, current company, pending accounting
// inconsistencies) belongs to the connection and is freed with it. Throws vorna::db::Error.
void registerSqliteRoutines(const QSqlDatabase &db, const QString &user);

// The readable part of a raw database or driver message, as vorna.pkg_erro.mensagem_erro
// gives it on every engine.
QString mensagemErro(const QString &raw);

} // namespace vorna::erp
