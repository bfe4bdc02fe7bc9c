/*
 * Spawns one child at a time and leaves the wait to a thread, which reaps the child, clears
 * running_ and then calls ended; ended must not call start, stop or join, since that would join
 * its own thread.
 */
#include "platform/ChildProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

ChildProgram::~ChildProgram() { stop(); }

bool ChildProgram::start(const std::string& path, const std::vector<std::string>& arguments,
                         std::function<void()> ended, std::string& problem) {
    if (running_) {
        problem = "a program started earlier still runs";
        return false;
    }
    // A child that ended by itself leaves its thread joinable, and assigning over a joinable
    // std::thread ends the process.
    join();
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        problem = std::strerror(failed);
        return false;
    }
    pid_ = pid;
    // Set before the thread starts, or a child that ends at once could be marked running for good.
    running_ = true;
    waiter_ = std::thread([this, ended = std::move(ended)]() mutable { waitForChild(std::move(ended)); });
    return true;
}

void ChildProgram::waitForChild(std::function<void()> ended) {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    running_ = false;
    if (ended) ended();
}

void ChildProgram::stop() {
    if (running_) kill(pid_, SIGTERM);
    join();
}

void ChildProgram::join() {
    if (waiter_.joinable()) waiter_.join();
}
