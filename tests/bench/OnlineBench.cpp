// What a frame of play costs while the game waits on a slow board server:
// a server on the loopback that takes the connection and never answers, so
// that each request the game made is under way for its whole time limit.
// Beside it the same frame with no server named: the two figures are the
// same when no frame waits on the network. Real time per iteration.
#include "BenchGame.h"

#include "app/Shell.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "online/OnlinePlay.h"
#include "online/PlayerKey.h"
#include "platform/WholeFile.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// A server that accepts and then says nothing, until it is stopped.
class SilentServer {
public:
    SilentServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stopping_) {
                const int client = accept(listener_, nullptr, nullptr);
                if (client >= 0) held_.push_back(client);
            }
        });
    }
    ~SilentServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        for (const int client : held_) close(client);
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool listening() const { return port_ != 0; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<int> held_;
    std::thread thread_;
};

void playFrames(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 120 == 0) {
            state.PauseTiming();
            restoreBalls();
            state.ResumeTiming();
        }
        advanceOneFrame();
        followOnlinePlay();
        game().composeFrame();
        showFrame();
    }
}

void FramePlayNoServer(benchmark::State& state) {
    stopOnlinePlay();
    startPlayWithBalls();
    playFrames(state);
}
BENCHMARK(FramePlayNoServer)->UseRealTime();

// A player's key and a game kept to send: the ticket asked for and the game
// sent both wait on the silent server while the frames go on.
void FramePlaySendingToASilentServer(benchmark::State& state) {
    SilentServer server;
    if (!server.listening()) return state.SkipWithError("no loopback port to listen on");
    std::string problem;
    writePlayerKey(PlayerKeyFileName, "1.bench", problem);
    replaceFileWhole("unsent/bench.vrnreplay", std::string(64 << 10, 'x'), problem);
    startPlayWithBalls();
    startOnlinePlay(server.url());
    playFrames(state);
    stopOnlinePlay();
}
BENCHMARK(FramePlaySendingToASilentServer)->UseRealTime();

}  // namespace
