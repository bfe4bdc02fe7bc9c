#include "platform/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace {

constexpr int ErrorOutput = 2;
constexpr std::size_t ReadChunk = 4096;
// A line longer than this is kept by its end: a reason is a few words.
constexpr std::size_t LongestLineKept = 512;

// The last whole line of text, without its line break.
std::string lastLineOf(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const std::size_t start = trimmed.rfind('\n');
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// The child's standard error, the write end of a pipe whose read end this
// program keeps; false, with errno's reason, when none could be made.
bool spawnWithErrorPipe(pid_t& pid, const std::string& path, char* const* argv, int& readEnd) {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], ErrorOutput);
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        errno = failed;
        return false;
    }
    readEnd = ends[0];
    return true;
}

}  // namespace

ChildProgram::~ChildProgram() { stop(); }

bool ChildProgram::start(const std::string& path, const std::vector<std::string>& arguments,
                         std::function<void()> ended, std::string& problem) {
    if (running_) {
        problem = "a program started earlier still runs";
        return false;
    }
    join();
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int errorPipe = -1;
    if (!spawnWithErrorPipe(pid, path, argv.data(), errorPipe)) {
        problem = std::strerror(errno);
        return false;
    }
    pid_ = pid;
    reaped_ = false;
    running_ = true;
    exitCode_ = 0;
    lastErrorLine_.clear();
    waiter_ = std::thread(
        [this, errorPipe, ended = std::move(ended)]() mutable { waitForChild(errorPipe, std::move(ended)); });
    return true;
}

// Until the child (and whatever it left holding its standard error) is done.
void ChildProgram::passOnErrors(int errorPipe) {
    std::string tail;
    char chunk[ReadChunk];
    ssize_t count = 0;
    while ((count = read(errorPipe, chunk, sizeof chunk)) != 0) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        if (::write(ErrorOutput, chunk, static_cast<std::size_t>(count)) < 0) {}
        tail.append(chunk, static_cast<std::size_t>(count));
        if (tail.size() > 2 * LongestLineKept) tail.erase(0, tail.size() - LongestLineKept);
    }
    close(errorPipe);
    lastErrorLine_ = lastLineOf(tail);
}

// The child ends as a zombie, which keeps its process id from any other
// program until it is reaped here, under the lock that stop() signals under.
void ChildProgram::reap() {
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
    const std::lock_guard<std::mutex> held(reaping_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    reaped_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProgram::waitForChild(int errorPipe, std::function<void()> ended) {
    passOnErrors(errorPipe);
    reap();
    running_ = false;
    if (ended) ended();
}

bool ChildProgram::stop() {
    bool asked = false;
    {
        const std::lock_guard<std::mutex> held(reaping_);
        if (!reaped_) asked = kill(pid_, SIGTERM) == 0;
    }
    join();
    return asked;
}

void ChildProgram::join() {
    if (waiter_.joinable()) waiter_.join();
}
