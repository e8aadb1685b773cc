#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace vorna::frame {

// The module's language switch. Portuguese is the language of the source texts; Spanish
// and English come from Qt translation files when they are installed. Qt's own texts (the
// buttons of message boxes, the file dialog) follow the active language through Qt's
// translations of its base module. Forms retranslate on the change signal (and on the
// LanguageChange event the translator brings). Numbers the module formats or reads through
// the default locale follow the session's language too (Brazilian Portuguese, Spanish,
// American English), so a Portuguese session never groups digits the English way.
class DespachanteIdiomas : public QObject
{
    Q_OBJECT

public:
    enum Idioma { Portugues = 1, Espanhol = 2, Ingles = 3 };

    explicit DespachanteIdiomas(QObject *parent = nullptr);
    ~DespachanteIdiomas() override;

    // "Portuguese", "Spanish", "English": language n is entry n - 1.
    static QStringList LangNames();

    int ActiveLanguage() const { return mAtivo; }
    // A number outside 1 to 3 selects Portuguese.
    void setActiveLanguage(int idioma);

    // Folder searched for vorna_importacao_es.qm and vorna_importacao_en.qm; by default
    // "translations" beside the host's executable, else the installed one (share/vorna).
    void setPastaTraducoes(const QString &pasta) { mPasta = pasta; }
    // Whether a translation file is in force for the active language.
    bool traducaoCarregada() const { return mTradutor != nullptr; }
    // Whether Qt's own texts are translated for the active language (English needs none).
    bool traducaoQtCarregada() const { return mTradutorQt != nullptr; }

signals:
    void languageChanged(int idioma);

private:
    void trocaTradutor(int idioma);
    void trocaTradutorQt(int idioma);
    static QLocale localeDoIdioma(int idioma);

    int mAtivo = Portugues;
    QString mPasta;
    std::unique_ptr<QTranslator> mTradutor;
    std::unique_ptr<QTranslator> mTradutorQt;
    // The default locale before the switch took over, given back at the end.
    QLocale mLocaleAnterior;
};

} // namespace vorna::frame
