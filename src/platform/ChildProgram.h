#pragma once
// A program started by this one, from a path and an argument vector (no
// shell ever reads them), and waited for by a thread of its own.
#include <sys/types.h>

#include <atomic>
#include <functional>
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
    // Asks a child still running to end (as a quit signal does), then waits for it.
    void stop();
    // Waits for the waiting thread of a child that has ended.
    void join();

private:
    void waitForChild(std::function<void()> ended);

    pid_t pid_ = 0;
    std::atomic<bool> running_{false};
    std::thread waiter_;
};
