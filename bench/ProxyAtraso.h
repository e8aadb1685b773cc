#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vorna::bench {

// A TCP proxy on loopback that holds every chunk for half the round trip in each direction:
// a server as far away as a plant's VPN makes it, for measuring round trips.
class ProxyAtraso
{
public:
    // Forwards to `host`:`porta`; throws std::runtime_error when it cannot listen.
    ProxyAtraso(const QString &host, quint16 porta, std::chrono::milliseconds idaEVolta);
    ~ProxyAtraso();
    ProxyAtraso(const ProxyAtraso &) = delete;
    ProxyAtraso &operator=(const ProxyAtraso &) = delete;

    // The loopback port clients connect to.
    quint16 porta() const { return mPorta; }

private:
    struct Sentido;
    void aceita();
    void conecta(int cliente);

    QString mHost;
    quint16 mPortaDestino;
    std::chrono::microseconds mAtraso;
    int mEscuta = -1;
    quint16 mPorta = 0;
    std::atomic<bool> mParando{false};
    std::mutex mMutex;
    std::vector<int> mSockets;
    std::vector<std::thread> mThreads;
    std::thread mAceitacao;
};

} // namespace vorna::bench
