#pragma once

#include "search/PesquisasGlobais.h"

#include <QString>
#include <QStringList>

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QApplication;
class QSqlDriver;

namespace vorna::importacao::ui {
class TF_ImportacaoProduto;
}

namespace vorna::frame {

class Relogios;
class RelogiosSistema;
class TDataModule_Library;
class TF_Erro;

// Dates the module converts to or from text.
inline constexpr const char *FormatoDataCurta = "dd/MM/yyyy";

// The library's application object: owns the shared instances from load to LibExit and
// carries out the three entry points. Only one may exist at a time. It sits on top of the
// module's layers: it makes the search dialogs and the list screens and gives F_Erro the
// accounting form.
class Biblioteca
{
public:
    // Load: makes sure an application object with widgets exists (creating one when the host
    // has none), then creates the shared instances in their order; no database access.
    // `pastaExecutavel` is where the grids' translation file is looked for.
    explicit Biblioteca(const QString &pastaExecutavel = QString());
    ~Biblioteca();
    Biblioteca(const Biblioteca &) = delete;
    Biblioteca &operator=(const Biblioteca &) = delete;

    // Installs F_Erro's Translate as the handler of failures escaping event handlers,
    // adopts the host's open connection, takes over (and deletes) the hand-over rows as the
    // parameter list of "Data_Base" and sets the language from "LANGUAGE". Catches nothing.
    void DBSync(QSqlDriver *hostDriver);
    // Opens a new import list screen in F_ImportacaoProduto. Modal: refuses when the
    // server's and the local clock differ by more than three hours, else runs it until it is
    // closed; freed in both cases. Non-modal: shown, and freed when it is closed.
    void Ex_F_ImportacaoProduto(bool modal);
    // Closes and frees the list screens still open, then frees the shared instances in
    // ordemLibExit() order and takes the error dialog's handler back out. Always 0; a second
    // call does nothing.
    int LibExit();
    bool finalizada() const { return mFinalizada; }

    // Clocks of the modal check (not owned); nullptr brings back the server's and the
    // workstation's.
    void setRelogios(Relogios *relogios) { mRelogios = relogios; }

    // Told the name of each instance as LibExit reaches it, before it is freed: first
    // "F_ImportacaoProduto" for each list screen still open, then each shared instance, after
    // its global was cleared.
    void setObservadorLiberacao(std::function<void(const QString &)> observador)
    {
        mObservadorLiberacao = std::move(observador);
    }

    // The shared instances in the order LibExit frees them.
    static QStringList ordemLibExit();

    // The instance behind the exported entry points, created at first use.
    static Biblioteca &processo();
    // Null until processo() first ran.
    static Biblioteca *processoSeExiste();

private:
    void exigeCarregada() const;
    void liberaTelas();

    // Declared first so that it goes last, after every widget of the module.
    std::unique_ptr<QApplication> mAplicacao;
    // LibExit leaves it to the unloading of the library.
    std::unique_ptr<search::TF_PesquisaGlobal5Report> mPesquisaGlobal5Report;
    std::unique_ptr<search::TF_PesquisaGlobal> mPesquisaGlobal;
    std::unique_ptr<search::TF_PesquisaGlobal2> mPesquisaGlobal2;
    std::unique_ptr<search::TF_PesquisaGlobal5> mPesquisaGlobal5;
    std::unique_ptr<TF_Erro> mErro;
    std::unique_ptr<TDataModule_Library> mDataModule;
    std::unique_ptr<RelogiosSistema> mRelogiosSistema;
    Relogios *mRelogios = nullptr;
    std::function<void(const QString &)> mObservadorLiberacao;
    // The non-modal list screens; each goes when it is closed, at the latest in LibExit.
    QList<QPointer<importacao::ui::TF_ImportacaoProduto>> mTelas;
    bool mFinalizada = false;
};

using search::F_PesquisaGlobal;
using search::F_PesquisaGlobal2;
using search::F_PesquisaGlobal5;
using search::F_PesquisaGlobal5Report;

// "LANGUAGE" as a language number: 1 when missing or not a whole number.
int idiomaDoParametro(const QString &valor);

} // namespace vorna::frame
