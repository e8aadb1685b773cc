#pragma once

#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace vorna::frame {

// The module's language switch. Portuguese is the language of the source texts; Spanish
// and English come from Qt translation files when they are installed. Forms retranslate
// on the change signal (and on the LanguageChange event the translator brings).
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
    // "translations" beside the host's executable.
    void setPastaTraducoes(const QString &pasta) { mPasta = pasta; }
    // Whether a translation file is in force for the active language.
    bool traducaoCarregada() const { return mTradutor != nullptr; }

signals:
    void languageChanged(int idioma);

private:
    void trocaTradutor(int idioma);

    int mAtivo = Portugues;
    QString mPasta;
    std::unique_ptr<QTranslator> mTradutor;
};

} // namespace vorna::frame
