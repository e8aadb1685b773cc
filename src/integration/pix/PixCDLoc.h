#pragma once

#include "integration/pix/PixDados.h"
#include "integration/pix/brcode/Moeda.h"

#include <QString>

#include <functional>

namespace vorna::integration::pix {

class TPixCDPSP;

// The settings every Pix call needs, the log, and the QR codes; one end of the link with a PSP.
class TPixCDLoc
{
public:
    TPixCDLoc();
    ~TPixCDLoc();
    TPixCDLoc(const TPixCDLoc &) = delete;
    TPixCDLoc &operator=(const TPixCDLoc &) = delete;

    QString Name;
    TPixRecebedor &Recebedor() { return mRecebedor; }
    const TPixRecebedor &Recebedor() const { return mRecebedor; }
    void setRecebedor(const TPixRecebedor &recebedor) { mRecebedor = recebedor; }
    TPixDadosAutomacao DadosAutomacao;
    TPixHttpProxy Proxy;
    int TimeOut = 90000; // milliseconds; 0 keeps the HTTP client's own
    TPixCDAmbienteLoc Ambiente = TPixCDAmbienteLoc::ambTeste;
    QString ArqLOG;
    quint8 NivelLog = 1;
    // Sees every log line first; setting the flag keeps the line out of the file.
    std::function<void(const QString &linha, bool &tratado)> QuandoGravarLog;

    TPixCDPSP *PSP() const { return mPSP; }
    void setPSP(TPixCDPSP *psp);

    void RegistrarLog(const QString &linha, quint8 nivel = 1);

    // Amounts are currency with four decimal places; a double given here is rounded to them.
    QString GerarQRCodeEstatico(Moeda valor, const QString &infoAdicional = {},
                                const QString &txId = {});
    QString GerarQRCodeEstatico(const QString &chavePix, Moeda valor,
                                const QString &infoAdicional = {}, const QString &txId = {});
    QString GerarQRCodeDinamico(const QString &location, const QString &txId = {},
                                Moeda valor = {});

private:
    friend class TPixCDPSP;
    void aoDestruirPSP();
    void validarRecebedor(QStringList &erros) const;
    [[noreturn]] void lancarErrosQRCode(const QStringList &erros);

    TPixRecebedor mRecebedor;
    TPixCDPSP *mPSP = nullptr;
};

} // namespace vorna::integration::pix
