/*
 * A delaying TCP relay. The constructor listens on a loopback port the system picks and starts an
 * accept thread. Each accepted client gets its own connection to the target and two Sentido
 * queues, one per direction, each served by a reading thread and a writing thread. The reader
 * stamps every chunk with its arrival time plus half the round trip, and the writer sleeps until
 * that time, so chunks keep their order and delays do not add up. The destructor shuts every
 * socket down, joins all threads, then closes the descriptors.
 */
#include "ProxyAtraso.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

namespace vorna::bench {

namespace {

using Relogio = std::chrono::steady_clock;

// Every chunk is sent as soon as it is due: no coalescing adds to the delay.
void semNagle(int socket)
{
    int um = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
}

int conectaDestino(const QString &host, quint16 porta)
{
    // AF_UNSPEC lets the host resolve to IPv4 or IPv6. Each address is tried until one connects.
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *enderecos = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), std::to_string(porta).c_str(), &dica, &enderecos)
        != 0)
        return -1;
    int s = -1;
    for (addrinfo *a = enderecos; a && s < 0; a = a->ai_next) {
        s = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s >= 0 && ::connect(s, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(s);
            s = -1;
        }
    }
    ::freeaddrinfo(enderecos);
    // s is -1 here when the name did not resolve or no address accepted the connection.
    if (s >= 0)
        semNagle(s);
    return s;
}

} // namespace

// One direction of a connection: what was read waits until it is due. An empty chunk is the
// end of the stream.
struct ProxyAtraso::Sentido
{
    std::mutex mutex;
    std::condition_variable chegou;
    std::deque<std::pair<Relogio::time_point, std::string>> pedacos;

    void le(int de, std::chrono::microseconds atraso)
    {
        // Reads up to 64 KiB at a time, and each read becomes one chunk.
        std::string buffer(64 * 1024, '\0');
        for (;;) {
            const ssize_t n = ::recv(de, buffer.data(), buffer.size(), 0);
            {
                const std::lock_guard trava(mutex);
                // A read of zero (the peer closed) or an error queues an empty chunk, which the
                // writer takes as the end of the stream.
                pedacos.emplace_back(Relogio::now() + atraso,
                                     n > 0 ? buffer.substr(0, size_t(n)) : std::string());
            }
            chegou.notify_one();
            if (n <= 0)
                return;
        }
    }

    void escreve(int para)
    {
        for (;;) {
            std::unique_lock trava(mutex);
            chegou.wait(trava, [&] { return !pedacos.empty(); });
            // The lock is released before sleeping, so the reader keeps queueing chunks with their
            // own due times meanwhile.
            auto [quando, dados] = std::move(pedacos.front());
            pedacos.pop_front();
            trava.unlock();
            std::this_thread::sleep_until(quando);
            if (dados.empty()) {
                ::shutdown(para, SHUT_WR);
                return;
            }
            for (size_t enviado = 0; enviado < dados.size();) {
                const ssize_t n =
                    ::send(para, dados.data() + enviado, dados.size() - enviado, MSG_NOSIGNAL);
                // A failed send ends this writer. MSG_NOSIGNAL keeps a closed peer from raising
                // SIGPIPE.
                if (n <= 0)
                    return;
                enviado += size_t(n);
            }
        }
    }
};

ProxyAtraso::ProxyAtraso(const QString &host, quint16 porta, std::chrono::milliseconds idaEVolta)
    : mHost(host), mPortaDestino(porta), mAtraso(std::chrono::microseconds(idaEVolta) / 2)
{
    mEscuta = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // The port is left at zero, so the system picks a free one, and getsockname reads it back.
    if (mEscuta < 0 || ::bind(mEscuta, reinterpret_cast<sockaddr *>(&endereco), tamanho) != 0
        || ::listen(mEscuta, 16) != 0
        || ::getsockname(mEscuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0) {
        if (mEscuta >= 0)
            ::close(mEscuta);
        throw std::runtime_error("proxy: não foi possível escutar em 127.0.0.1");
    }
    mPorta = ntohs(endereco.sin_port);
    mAceitacao = std::thread([this] { aceita(); });
}

ProxyAtraso::~ProxyAtraso()
{
    mParando = true;
    // Wakes accept() and every recv() of the connections.
    ::shutdown(mEscuta, SHUT_RDWR);
    // The acceptor is joined first, so no connection can be added while the sockets are being shut
    // down.
    mAceitacao.join();
    {
        const std::lock_guard trava(mMutex);
        // Shutting each socket down makes blocked recv calls return. The readers then queue the
        // end of stream, and every writer returns.
        for (int s : mSockets)
            ::shutdown(s, SHUT_RDWR);
    }
    for (std::thread &t : mThreads)
        t.join();
    // Descriptors are closed only after all threads are joined, so no thread can use a number the
    // system reuses.
    for (int s : mSockets)
        ::close(s);
    ::close(mEscuta);
}

void ProxyAtraso::aceita()
{
    while (!mParando) {
        const int cliente = ::accept(mEscuta, nullptr, nullptr);
        if (cliente < 0)
            return;
        conecta(cliente);
    }
}

void ProxyAtraso::conecta(int cliente)
{
    semNagle(cliente);
    const int servidor = conectaDestino(mHost, mPortaDestino);
    const std::lock_guard trava(mMutex);
    mSockets.push_back(cliente);
    if (servidor < 0) {
        ::shutdown(cliente, SHUT_RDWR);
        return;
    }
    mSockets.push_back(servidor);
    // Each Sentido is shared by its reader and writer threads and lives until both return.
    auto ida = std::make_shared<Sentido>();
    auto volta = std::make_shared<Sentido>();
    const auto atraso = mAtraso;
    mThreads.emplace_back([=] { ida->le(cliente, atraso); });
    mThreads.emplace_back([=] { ida->escreve(servidor); });
    mThreads.emplace_back([=] { volta->le(servidor, atraso); });
    mThreads.emplace_back([=] { volta->escreve(cliente); });
}

} // namespace vorna::bench
