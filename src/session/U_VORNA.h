#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vorna::db {
class Error;
class Database;
class DataSet;
class Query;
} // namespace vorna::db

// Small session questions the screens and the import core ask the database. Each routine
// runs one short-lived statement on the module's connection, inside whatever transaction
// the caller has open. Database errors propagate as db::Error.
namespace vorna::session {

// Database user of the session.
QString UsuarioBanco(db::Database &db);
// The session's current company.
int EmpresaAtual(db::Database &db);
// Server date and time.
QDateTime DataServidor(db::Database &db);
// Next value of a sequence named by the calling code. A missing sequence fails with
// "Sequence <name> não existe!"; any other failure with the database's own message.
qint64 ProximoSequencial(db::Database &db, const QString &sequencia);
// The value a prepared next-value statement draws, with the failures of ProximoSequencial.
qint64 valorSequencia(db::Database &db, db::Query &proximoValor, const QString &nome);
// The failure of a sequence the engine says is missing, or that answered no value.
db::Error sequenciaInexistente(const QString &nome);
// First column of the first row of table.column where keyColumn = key, or null.
// Table, column, key column and condition are constants of the calling code.
QVariant BuscaCampo(db::Database &db, const QString &tabela, const QString &campo,
                    const QString &campoChave, const QString &condicao, const QVariant &valorChave);
// Whether the current record of a data set counts as changed; never in an empty data set
// (the first row being inserted into one does not make it non-empty).
bool RegistroAlterado(const db::DataSet *dataSet);
QVariant IIF(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
// Company name in upper case; "<Todas>" for 0 or less without asking the database.
QString NomeEmpresa(db::Database &db, double codigoEmpresa);
// Reads and deletes the host's hand-over rows; "NAME=value" lines joined by line breaks.
QString LeParametrosSessao(db::Database &db);

} // namespace vorna::session
