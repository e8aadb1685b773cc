#pragma once

#include "db/Database.h"
#include "frame/DespachanteIdiomas.h"
#include "frame/LocalizadorGrade.h"

#include <QObject>
#include <QString>

namespace vorna::db {
class Dialect;
}

namespace vorna::frame {

// The module's data module: the connection "Data_Base" every query uses, the language
// switch and the grids' translations. One instance lives from load to LibExit.
class TDataModule_Library : public QObject
{
    Q_OBJECT

public:
    // `pastaExecutavel` is where the translation file of the grids is looked for; by
    // default the folder of the host's executable.
    explicit TDataModule_Library(QObject *parent = nullptr,
                                 const QString &pastaExecutavel = QString());
    ~TDataModule_Library() override;

    db::Database &Database1() { return mDatabase1; }
    DespachanteIdiomas &siLangDispatcher_Main() { return mDispatcher; }
    LocalizadorGrade &cxLocalizer() { return mLocalizer; }

    // Prepares a connection the module opened by itself: role, language settings and the
    // company of "DEFAULT COMPANY" (1 when missing or not a number). Adopting the host's
    // connection does not run it. The role password comes from VORNA_ROLE_PASSWORD.
    void Database1AfterConnect();

    // Changes the session's current company for every later query.
    void SetEmpresa(double codigo_empresa);

private:
    void DataModuleCreate(const QString &pastaExecutavel);

    db::Database mDatabase1;
    DespachanteIdiomas mDispatcher;
    LocalizadorGrade mLocalizer;
};

// The statement enabling the role VORNA_USER with `senha`, or an empty text on engines
// where the module's role is not password-protected (PostgreSQL, SQLite).
QString comandoSetRole(const db::Dialect &dialect, const QString &senha);

// The company "DEFAULT COMPANY" of a parameter list names; 1 when missing or not a number.
double empresaPadrao(const db::Database &db);

// The instance created at load; null before and after LibExit.
extern TDataModule_Library *DataModule_Library;

} // namespace vorna::frame
