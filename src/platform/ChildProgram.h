#pragma once
// A program started by this one, from a path and an argument vector (no
// shell ever reads them), and waited for by a thread of its own. What it
// writes to standard error passes on to this program's, and its last line
// is kept, so that a child that could not do its work can say why.
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ChildProgram {
public:
    ChildProgram() = default;
    // Ends a child still running and waits for it.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Starts path with arguments (arguments[0] is the name it is given).
    // ended is called on the waiting thread once the child has ended. False,
    // with problem saying why, when it could not start or one still runs.
    bool start(const std::string& path, const std::vector<std::string>& arguments, std::function<void()> ended,
               std::string& problem);
    bool running() const { return running_; }
    // Asks a child not yet reaped to end (as a quit signal does), then waits
    // for it; true when it was asked. A child already reaped is never
    // signalled: its process id may belong to another program by then.
    bool stop();
    // Waits for the waiting thread of a child that has ended.
    void join();

    // Once joined: the child's exit code (-1 when a signal ended it) and the
    // last line it wrote to standard error (empty when none).
    int exitCode() const { return exitCode_; }
    const std::string& lastErrorLine() const { return lastErrorLine_; }

private:
    void waitForChild(int errorPipe, std::function<void()> ended);
    void passOnErrors(int errorPipe);
    void reap();

    pid_t pid_ = 0;
    // Held while the child is reaped, and while it is signalled: never a
    // signal after the reaping.
    std::mutex reaping_;
    bool reaped_ = true;
    std::atomic<bool> running_{false};
    int exitCode_ = 0;
    std::string lastErrorLine_;
    std::thread waiter_;
};
