/*
 * Keeps up to two QTranslator objects installed on the application, one for the module's texts and
 * one for Qt's base texts, plus the default QLocale, all matched to the active language. The
 * constructor installs only Qt's Portuguese translation, since the module's source texts are
 * Portuguese. setActiveLanguage swaps both translators and the locale, then emits languageChanged.
 * The destructor removes both and restores the locale saved when the object was built.
 */
#include "frame/DespachanteIdiomas.h"

#include "instalacao/PastasInstaladas.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace vorna::frame {

namespace {

// Uninstalled before deletion, so the application never holds a freed translator.
void remove(std::unique_ptr<QTranslator> &tradutor)
{
    if (tradutor)
        QCoreApplication::removeTranslator(tradutor.get());
    tradutor.reset();
}

} // namespace

// Portuguese is in force from the start: Qt's own texts too.
DespachanteIdiomas::DespachanteIdiomas(QObject *parent) : QObject(parent)
{
    trocaTradutorQt(mAtivo);
    QLocale::setDefault(localeDoIdioma(mAtivo));
}

DespachanteIdiomas::~DespachanteIdiomas()
{
    remove(mTradutor);
    remove(mTradutorQt);
    QLocale::setDefault(mLocaleAnterior);
}

QLocale DespachanteIdiomas::localeDoIdioma(int idioma)
{
    switch (idioma) {
    case Espanhol:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case Ingles:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

QStringList DespachanteIdiomas::LangNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void DespachanteIdiomas::setActiveLanguage(int idioma)
{
    if (idioma < Portugues || idioma > Ingles)
        idioma = Portugues;
    // Choosing the active language again reloads nothing and emits no signal.
    if (idioma == mAtivo)
        return;
    trocaTradutor(idioma);
    trocaTradutorQt(idioma);
    QLocale::setDefault(localeDoIdioma(idioma));
    // mAtivo changes and the signal goes out only after translators and locale are in place, so
    // listeners see the new language complete.
    mAtivo = idioma;
    emit languageChanged(mAtivo);
}

void DespachanteIdiomas::trocaTradutor(int idioma)
{
    remove(mTradutor);
    // Portuguese needs no file: the source texts are already in it.
    if (idioma == Portugues)
        return;
    const QString pasta = mPasta.isEmpty()
        ? instalacao::localiza(QStringLiteral("translations"), instalacao::Pasta::Dados)
        : mPasta;
    const QString arquivo = idioma == Espanhol ? QStringLiteral("vorna_importacao_es")
                                               : QStringLiteral("vorna_importacao_en");
    auto tradutor = std::make_unique<QTranslator>();
    // Without the file the texts stay in Portuguese; the switch itself still happens.
    if (tradutor->load(arquivo, pasta) && QCoreApplication::installTranslator(tradutor.get()))
        mTradutor = std::move(tradutor);
}

void DespachanteIdiomas::trocaTradutorQt(int idioma)
{
    remove(mTradutorQt);
    // Qt's source texts are English.
    if (idioma == Ingles)
        return;
    const QString arquivo = idioma == Espanhol ? QStringLiteral("qtbase_es")
                                               : QStringLiteral("qtbase_pt_BR");
    auto tradutor = std::make_unique<QTranslator>();
    if (tradutor->load(arquivo, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(tradutor.get()))
        mTradutorQt = std::move(tradutor);
}

} // namespace vorna::frame
