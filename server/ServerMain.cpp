// vorn-server: the board server. Players take tickets, play on them and send
// their replays; each game is played again headless by the game's own code
// (vorn-verify), and what it played to goes on the boards. With --page it
// serves the browser build at /play/, where each game is watched.
//
//     vorn-server [--listen ADDRESS:PORT] [--db sqlite:PATH | --db postgresql://...] [OPTIONS]
#include "Api.h"
#include "PageFolder.h"
#include "ServerClock.h"
#include "Store.h"
#include "Verification.h"
#include "online/BoardApi.h"

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#ifndef VORN_DATA_DIR
// The build may set this beforehand; otherwise it is a path relative to the working directory, and
// defaultData uses it only when no installed data folder exists.
#define VORN_DATA_DIR "data"
#endif

namespace {

// 2 is for a command line that cannot be used, 1 for an exception thrown while starting or
// serving.
constexpr int ExitUsage = 2;
constexpr int ExitFailed = 1;
constexpr std::size_t KeepAliveRequests = 100000;
constexpr time_t KeepAliveSeconds = 30;
// Where the package puts the verifier and the game's data, from the server's folder.
constexpr const char* InstalledVerifier = "../libexec/vorn-server/vorn-verify";
constexpr const char* InstalledData = "../share/games/vorn";

// The defaults named here are only text: the ones that act are the initialisers in Options and
// ApiLimits, so a change must be made in both places.
constexpr const char* Usage =
    "usage: vorn-server [OPTIONS]\n"
    "  --listen ADDRESS:PORT   where to answer (default 127.0.0.1:8080; port 0: any free one);\n"
    "                          plain HTTP only on the loopback\n"
    "  --db URL                sqlite:PATH (default sqlite:vorn-server.sqlite) or postgresql://...\n"
    "  --cert FILE --key FILE  answer HTTPS with this certificate and key (any address)\n"
    "  --behind-proxy          a proxy on the loopback names the client in X-Forwarded-For\n"
    "  --page DIR              serve the browser build gathered in DIR at /play/, where the board's\n"
    "                          entries are watched (default: none)\n"
    "  --data DIR              the game's data, for verifying (default: the installed game's)\n"
    "  --verifier PROGRAM      the program that plays a game (default: vorn-verify beside this one)\n"
    "  --workers N             games verified at once (default 1)\n"
    "  --threads N             requests answered at once (default 32)\n"
    "  --db-connections N      connections to the database at most (default 16, and one a worker)\n"
    "  --address-rate N        requests a minute from one address (default 600)\n"
    "  --key-rate N            writes a minute with one key (default 60)\n"
    "  --most-tickets N        unused tickets a player may hold (default 5)\n"
    "  --most-queued N         games waiting to be verified before 503 (default 1000)\n"
    "  --clock-rate R          the server's clock runs R times as fast (tests of long games only),\n"
    "  --clock-origin SECONDS  from this moment (seconds since 1970; default: the server's start)\n";

// An option given twice keeps its last value, as takeOption simply overwrites the field.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string database = "sqlite:vorn-server.sqlite";
    // Both empty means plain HTTP; parseOptions refuses one without the other.
    std::string certificate;
    std::string privateKey;
    // While data or verifier is empty, main looks for it from the program's own folder; an empty
    // page means that no PageFolder is made.
    std::string data;
    std::string page;
    std::string verifier;
    int workers = 1;
    int threads = 32;
    int connections = 16;
    double clockRate = 1;
    std::int64_t clockOrigin = 0;
    ApiLimits limits;
};

// Cuts at the last colon, since an IPv6 address has colons of its own: [::1]:8443 gives the host
// [::1] and the port 8443. A port that is no number makes std::stoi throw, which parseOptions
// catches.
bool splitListen(const std::string& value, Options& options) {
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos) return false;
    options.host = value.substr(0, colon);
    options.port = std::stoi(value.substr(colon + 1));
    // The brackets belong to the URL form only; loopbackHost and the bind take the bare address,
    // ::1.
    if (options.host.size() > 2 && options.host.front() == '[')
        options.host = options.host.substr(1, options.host.size() - 2);
    return options.port >= 0 && options.port < 65536;
}

// Takes one option that has a value, and returns false for a name it does not know. Numbers that
// cannot be read throw; whether they are in range is for parseOptions to check at its end.
bool takeOption(const std::string& name, const std::string& value, Options& options) {
    if (name == "--listen") return splitListen(value, options);
    if (name == "--db") options.database = value;
    else if (name == "--cert") options.certificate = value;
    else if (name == "--key") options.privateKey = value;
    else if (name == "--data") options.data = value;
    else if (name == "--page") options.page = value;
    else if (name == "--verifier") options.verifier = value;
    else if (name == "--workers") options.workers = std::stoi(value);
    else if (name == "--threads") options.threads = std::stoi(value);
    else if (name == "--db-connections") options.connections = std::stoi(value);
    else if (name == "--clock-rate") options.clockRate = std::stod(value);
    else if (name == "--clock-origin") options.clockOrigin = std::stoll(value);
    else if (name == "--address-rate") options.limits.requestsPerAddress = std::stoi(value);
    else if (name == "--key-rate") options.limits.writesPerKey = std::stoi(value);
    else if (name == "--most-tickets") options.limits.ticketsOutstanding = std::stoi(value);
    else if (name == "--most-queued") options.limits.mostQueued = std::stoi(value);
    else return false;
    return true;
}

// --behind-proxy stands alone and every other option takes the next argument as its value, so an
// option left last without one is refused before argv is read past its end.
bool parseOptions(int argc, char** argv, Options& options) {
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string name = argv[i];
            if (name == "--behind-proxy") options.limits.behindProxy = true;
            else if (i + 1 >= argc || !takeOption(name, argv[++i], options)) return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    // Checked after all options are read, because the certificate and the key may come in either
    // order. 0 workers are accepted; 0 threads or connections are not, as no request could then be
    // answered.
    return options.workers >= 0 && options.threads > 0 && options.connections > 0 && options.clockRate > 0 &&
           options.certificate.empty() == options.privateKey.empty();
}

// Compares the text alone and looks no name up. It expects the host without brackets, as
// splitListen leaves it.
bool loopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// The server's own folder: installed, its verifier and the game's data lie
// at fixed places from it (as the game finds its data), in a build beside it.
std::filesystem::path ownFolder(const char* program) {
    std::error_code ignored;
    // With an error code given, a link that cannot be read yields an empty path instead of an
    // exception, and the path the program was started with is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.empty() ? std::filesystem::path(program) : self).parent_path();
}

// A verifier beside the server wins over the installed one. From /usr/bin the second path becomes
// /usr/libexec/vorn-server/vorn-verify; it is not checked here for being there.
std::string defaultVerifier(const char* program) {
    const std::filesystem::path folder = ownFolder(program);
    const std::filesystem::path beside = folder / "vorn-verify";
    return std::filesystem::exists(beside) ? beside.string() : (folder / InstalledVerifier).lexically_normal().string();
}

// The installed folder comes first here: from /usr/bin it is /usr/share/games/vorn.
std::string defaultData(const char* program) {
    const std::filesystem::path installed = (ownFolder(program) / InstalledData).lexically_normal();
    return std::filesystem::exists(installed) ? installed.string() : VORN_DATA_DIR;
}

// Chooses HTTP or HTTPS and sets the limits, but binds nothing. A certificate that cannot be
// loaded does not throw here: it shows in is_valid, which main asks.
std::unique_ptr<httplib::Server> makeServer(const Options& options) {
    std::unique_ptr<httplib::Server> server;
    if (options.certificate.empty()) server = std::make_unique<httplib::Server>();
    else server = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.privateKey.c_str());
    const int threads = options.threads;
    // httplib calls this when it starts to listen and deletes the pool itself, hence the bare new.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // httplib answers a longer body with 413, before a handler gets to work on it.
    server->set_payload_max_length(boardapi::MostReplayBytes);
    // Headers and body leave in two writes: Nagle would hold the body back for an acknowledgement.
    server->set_tcp_nodelay(true);
    // A reader keeps its connection: httplib listens with a short backlog,
    // and reconnecting readers would wait on it.
    server->set_keep_alive_max_count(KeepAliveRequests);
    // A kept connection occupies a thread of the pool while it is open, so this is also how long a
    // silent reader can hold one of them.
    server->set_keep_alive_timeout(KeepAliveSeconds);
    // The log names the request and its answer; never a header, so never a key.
    server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::fprintf(stderr, "vorn-server: %s %s %s %d\n", request.remote_addr.c_str(), request.method.c_str(),
                     request.path.c_str(), response.status);
    });
    return server;
}

// SIGTERM and SIGINT stop the server; it finishes the requests under way.
void stopOnSignals(httplib::Server& server) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // A thread inherits the mask of the one that starts it, so this must run before other threads
    // are started: one with the signals unblocked could be handed SIGTERM and end the process at
    // once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // sigwait takes the signal in an ordinary thread, where stop may be called freely; a signal
    // handler could not do so. Detached, as it waits for as long as no signal comes.
    std::thread([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    // Keys travel in a header, so without TLS the server answers only to its own machine.
    if (options.certificate.empty() && !loopbackHost(options.host)) {
        std::fprintf(stderr,
                     "vorn-server: plain HTTP only on the loopback: give --cert and --key for %s, or put a "
                     "proxy with TLS in front (docs/server.md)\n",
                     options.host.c_str());
        return ExitUsage;
    }
    // Writing to a connection that its reader has closed would otherwise end the whole process;
    // now the write just fails.
    signal(SIGPIPE, SIG_IGN);
    // A wrong --db is found only here, so it ends with ExitFailed and its message, not with the
    // usage.
    try {
        // Each worker holds a connection while it verifies (PostgreSQL's claim).
        Store store(openDatabase(options.database), options.connections + options.workers);
        const ServerClock clock(options.clockRate, options.clockOrigin);
        const VerifierSetup setup{options.verifier.empty() ? defaultVerifier(argv[0]) : options.verifier,
                                  options.data.empty() ? defaultData(argv[0]) : options.data};
        std::unique_ptr<httplib::Server> server = makeServer(options);
        if (!server->is_valid()) throw std::runtime_error("the certificate or its key cannot be read");
        stopOnSignals(*server);
        const std::unique_ptr<PageFolder> page =
            options.page.empty() ? nullptr : std::make_unique<PageFolder>(options.page);
        // Locals are destroyed in reverse order, so the verification and the Api end before the
        // store, clock and page they were given.
        Verification verification(store, setup, options.workers);
        Api api(store, verification, clock, options.limits, page.get());
        api.install(*server);
        // Port 0: any free one, named in the line below (for the tests).
        const int port = options.port == 0 ? server->bind_to_any_port(options.host)
                                           : (server->bind_to_port(options.host, options.port) ? options.port : -1);
        if (port <= 0)
            throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
        // For PostgreSQL only the word is printed, since its URL may hold a password.
        std::printf("vorn-server: listening on %s://%s:%d (%s)\n", options.certificate.empty() ? "http" : "https",
                    options.host.c_str(), port,
                    options.database.rfind("sqlite:", 0) == 0 ? options.database.c_str() : "postgresql");
        // Output to a pipe is buffered, and the next call blocks until the server stops: without
        // the flush, a program waiting for this line would not get it.
        std::fflush(stdout);
        server->listen_after_bind();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vorn-server: %s\n", failure.what());
        return ExitFailed;
    }
    return 0;
}
