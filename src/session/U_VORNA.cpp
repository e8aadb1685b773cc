/*
 * Session helpers that each build a db::Query on the given connection, run one statement and read
 * its first row, returning a default value when no row comes back. Where the engines differ, the
 * statements come from the dialect. Fetching a sequence's next value is split from building its
 * statement, so valorSequencia can also draw from a statement prepared elsewhere.
 * LeParametrosSessao is the only helper that writes: it deletes the rows it has just read.
 */
#include "session/U_VORNA.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Query.h"

namespace vorna::session {

namespace {

// The prefix the session rows carry in their names, removed before the names are returned.
const QLatin1String MarcaSessao("*BDE*");

} // namespace

QString UsuarioBanco(db::Database &db)
{
    db::Query q(db);
    q.add(db.dialect().databaseUserSelect());
    // An empty string when the statement returns no row.
    return q.first() ? q.value(QStringLiteral("USER")).toString() : QString();
}

int EmpresaAtual(db::Database &db)
{
    db::Query q(db);
    q.add(QStringLiteral("select ")
          + db.dialect().functionCall(QStringLiteral("VORNA.PKG_VORNA.Get_Empresa"))
          + QStringLiteral(" EMPRESA from dual"));
    // 0 when no row comes back, which NomeEmpresa turns into "<Todas>".
    return q.first() ? q.value(QStringLiteral("EMPRESA")).toInt() : 0;
}

QDateTime DataServidor(db::Database &db)
{
    db::Query q(db);
    q.add(db.dialect().serverDateTimeSelect());
    // An invalid QDateTime when no row comes back.
    return q.first() ? db::toDateTime(q.value(QStringLiteral("Data"))) : QDateTime();
}

db::Error sequenciaInexistente(const QString &nome)
{
    return db::Error(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
}

qint64 valorSequencia(db::Database &db, db::Query &proximoValor, const QString &nome)
{
    const auto naoExiste = [&nome] { return sequenciaInexistente(nome); };
    try {
        const bool achou = proximoValor.first();
        bool ok = false;
        // No row, or a first column that does not convert to a 64-bit integer, leaves ok false,
        // and that is reported as a missing sequence.
        const qint64 valor = achou ? proximoValor.value(0).toLongLong(&ok) : 0;
        // The query is closed on both the success path and the database-error path before anything
        // is returned or thrown.
        proximoValor.close();
        if (!ok)
            throw naoExiste();
        return valor;
    } catch (const db::DatabaseError &e) {
        proximoValor.close();
        // Only a missing sequence is said to be missing: a lock, a read-only database or a
        // lost connection keep the database's own words.
        if (db.dialect().isMissingSequence(e.nativeCode()))
            throw naoExiste();
        // Rethrows the same exception object.
        throw;
    }
}

qint64 ProximoSequencial(db::Database &db, const QString &sequencia)
{
    // Trimmed, so stray spaces enter neither the statement nor the error text.
    const QString nome = sequencia.trimmed();
    db::Query q(db);
    q.add(db.dialect().nextValueSelect(nome));
    return valorSequencia(db, q, nome);
}

QVariant BuscaCampo(db::Database &db, const QString &tabela, const QString &campo,
                    const QString &campoChave, const QString &condicao, const QVariant &valorChave)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela
          + QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1"));
    if (!condicao.isEmpty())
        q.add(QStringLiteral("AND (") + condicao + QLatin1Char(')'));
    // The key is bound as text, and a null key as a null string, so any type conversion is left to
    // the database.
    q.bind(QStringLiteral("1"),
           valorChave.isNull() ? QVariant(QMetaType::fromType<QString>())
                               : QVariant(valorChave.toString()));
    if (!q.first())
        return QVariant();
    return q.value(0);
}

bool RegistroAlterado(const db::DataSet *dataSet)
{
    // Empty means no stored record: the row being inserted into an empty data set does not
    // count.
    if (!dataSet || !dataSet->isOpen())
        return false;
    // Worked example: in Insert state with a record count of 1, 1 - 1 = 0 and the answer is false;
    // with 3 rows, 3 - 1 = 2 and the fields are checked.
    const int inserida = dataSet->state() == db::DataSet::State::Insert ? 1 : 0;
    if (dataSet->recordCount() - inserida <= 0)
        return false;
    const db::DataSet::State estado = dataSet->state();
    for (int i = 0; i < dataSet->fieldCount(); ++i) {
        const db::Field &campo = dataSet->field(i);
        if (campo.isBlob()) {
            if (campo.isBlobModified())
                return true;
        } else if (estado == db::DataSet::State::Edit) {
            // Compares the displayed texts, so values that format the same count as unchanged.
            if (campo.text(campo.value()) != campo.text(campo.oldValue()))
                return true;
        } else if (estado == db::DataSet::State::Insert) {
            // A new row counts as changed once any field holds a value; in other states only blob
            // changes count.
            if (!campo.isNull())
                return true;
        }
    }
    return false;
}

QVariant IIF(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

QString NomeEmpresa(db::Database &db, double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q(db);
    q.add(QStringLiteral(
        "select RAZAO_SOCIAL NOME from VORNA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.bind(QStringLiteral("empresa"), codigoEmpresa);
    // Upper-cased; an empty string when no company has that code.
    return q.first() ? q.value(QStringLiteral("NOME")).toString().toUpper() : QString();
}

QString LeParametrosSessao(db::Database &db)
{
    db::Query q(db);
    q.add(QStringLiteral(
        "select * from vorna.vorna_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList linhas;
    while (q.next()) {
        QString nome = q.value(QStringLiteral("name")).toString();
        nome.remove(MarcaSessao);
        linhas.append(nome + QLatin1Char('=') + q.value(QStringLiteral("c_value")).toString());
    }
    q.close();
    q.clear();
    // The rows are deleted after they are read, so a second call returns only rows written since.
    q.add(QStringLiteral("delete from vorna.vorna_session where name like '*BDE*%'"));
    q.exec();
    // An empty string when there were no rows.
    return linhas.join(QLatin1Char('\n'));
}

} // namespace vorna::session
