#include "DespachanteIdiomas.h"

#include <QCoreApplication>
#include <QDir>

namespace vorna::frame {

DespachanteIdiomas::DespachanteIdiomas(QObject *parent) : QObject(parent) {}

DespachanteIdiomas::~DespachanteIdiomas()
{
    if (mTradutor)
        QCoreApplication::removeTranslator(mTradutor.get());
}

QStringList DespachanteIdiomas::LangNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void DespachanteIdiomas::setActiveLanguage(int idioma)
{
    if (idioma < Portugues || idioma > Ingles)
        idioma = Portugues;
    if (idioma == mAtivo)
        return;
    trocaTradutor(idioma);
    mAtivo = idioma;
    emit languageChanged(mAtivo);
}

void DespachanteIdiomas::trocaTradutor(int idioma)
{
    if (mTradutor) {
        QCoreApplication::removeTranslator(mTradutor.get());
        mTradutor.reset();
    }
    if (idioma == Portugues)
        return;
    const QString pasta = mPasta.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/translations")
        : mPasta;
    const QString arquivo = idioma == Espanhol ? QStringLiteral("vorna_importacao_es")
                                               : QStringLiteral("vorna_importacao_en");
    auto tradutor = std::make_unique<QTranslator>();
    // Without the file the texts stay in Portuguese; the switch itself still happens.
    if (tradutor->load(arquivo, pasta) && QCoreApplication::installTranslator(tradutor.get()))
        mTradutor = std::move(tradutor);
}

} // namespace vorna::frame
