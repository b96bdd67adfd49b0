#pragma once

#include "conditions/CMonitor.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// The monitor with a thread of its own that is made suspended: it runs `run` only after
// resume. A thread never resumed is let go without running when the object dies, so none is
// left joinable. A derived class whose thread was resumed joins it before its own members
// go (its destructor calls join), since `run` may use them.
class CThread : public CMonitor {
public:
    // Without noThread a suspended thread is made at once, with an empty name.
    explicit CThread(bool noThread);
    ~CThread() override;

    virtual std::uint32_t run() = 0;

    // Replaces any thread the object had.
    void create(const std::string& threadName);
    // False when there is no suspended thread to start.
    bool resume();
    // Waits for a resumed thread to end; a suspended one ends without running.
    void join();

    bool hasThread() const { return thread.joinable(); }
    std::uint32_t exitCode() const { return exit; }

    std::string name;
    std::uint32_t threadId = 0;
    bool flag = false;

private:
    enum class Gate { closed, open, cancelled };

    static std::uint32_t threadEntry(CThread* self);

    std::mutex gateMutex;
    std::condition_variable gateChanged;
    Gate gate = Gate::closed;
    std::thread thread;
    std::uint32_t exit = 0;
};
