/*
 * Builds the module's data module and prepares its database session. The constructor looks for the
 * grids' translation file in the executable's folder. When the file loads, it selects the second
 * language and turns translation on. Database1AfterConnect then runs, in order, the Oracle-only
 * role statement, the NLS settings procedure and SET_EMPRESA with the company taken from the
 * connection's parameters. SetEmpresa repeats that last call with a code the caller gives.
 */
#include "frame/U_Datamodule_Library.h"

#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtNumeric>

namespace vorna::frame {

TDataModule_Library *DataModule_Library = nullptr;

namespace {

const QLatin1String ArquivoTraducaoGrade("traducaodevexpress.ini");

QString empresaParametro()
{
    return QStringLiteral(":empresa");
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *parent, const QString &pastaExecutavel)
    : QObject(parent), mDatabase1(QString::fromLatin1(db::Database::DefaultName))
{
    // An empty folder argument falls back to the application's own folder.
    DataModuleCreate(pastaExecutavel.isEmpty() ? QCoreApplication::applicationDirPath()
                                               : pastaExecutavel);
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate(const QString &pastaExecutavel)
{
    const QString caminho = QDir(pastaExecutavel).filePath(ArquivoTraducaoGrade);
    if (!QFileInfo::exists(caminho))
        return;
    if (mLocalizer.carrega(caminho)) {
        // Index 1 is the file's second language section, since idiomas() counts from 0.
        mLocalizer.setIdioma(1);
        mLocalizer.setAtivo(true);
    }
}

QString comandoSetRole(const db::Dialect &dialect, const QString &senha)
{
    if (dialect.kind() != db::Dialect::Kind::Oracle)
        return QString();
    return QStringLiteral("SET ROLE VORNA_USER IDENTIFIED BY ") + senha;
}

double empresaPadrao(const db::Database &db)
{
    const QString texto = db.param(QStringLiteral("DEFAULT COMPANY")).trimmed();
    bool ok = false;
    // Tried first in the C format, then in the system locale, so "2.5" and, under a comma-decimal
    // locale, "2,5" both give 2.5; empty, non-numeric, infinite or NaN text gives 1.
    double codigo = texto.toDouble(&ok);
    if (!ok)
        codigo = QLocale::system().toDouble(texto, &ok);
    return ok && qIsFinite(codigo) ? codigo : 1.0;
}

void TDataModule_Library::Database1AfterConnect()
{
    const db::Dialect &dialect = mDatabase1.dialect();
    // One query object serves all three statements, cleared and closed between them.
    db::Query q(mDatabase1);

    if (dialect.kind() == db::Dialect::Kind::Oracle) {
        // The password is a setting of the installation; it never appears in a message.
        const QString senha = qEnvironmentVariable("VORNA_ROLE_PASSWORD");
        // Refusing before any statement runs leaves the session without the role instead of trying
        // an empty password.
        if (senha.isEmpty())
            throw db::Error(QStringLiteral("A senha do papel VORNA_USER não está configurada "
                                           "(VORNA_ROLE_PASSWORD)."));
        q.add(comandoSetRole(dialect, senha));
        q.exec();
        q.close();
    }

    q.clear();
    q.add(dialect.procedureCall(QStringLiteral("VORNA.SET_NLS_PARAMETERS")));
    q.exec();
    q.close();

    q.clear();
    q.add(
        dialect.procedureCall(QStringLiteral("VORNA.PKG_VORNA.SET_EMPRESA"), {empresaParametro()}));
    // Bound by name without the colon that empresaParametro puts in the statement text.
    q.bind(QStringLiteral("empresa"), empresaPadrao(mDatabase1));
    q.exec();
    q.close();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::Query q(mDatabase1);
    q.add(mDatabase1.dialect().procedureCall(QStringLiteral("VORNA.PKG_VORNA.SET_EMPRESA"),
                                             {empresaParametro()}));
    q.bind(QStringLiteral("empresa"), codigo_empresa);
    q.exec();
}

} // namespace vorna::frame
