#pragma once

#include <memory>
#include <mutex>

// A handle on the process-wide recursive mutex of a name: every CMutex opens the one named
// "mutex", so two objects lock each other out across threads, while the thread that holds
// it may take it again. Other processes are not affected.
class CMutex {
public:
    CMutex();
    virtual ~CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // Nothing happens without a mutex.
    void lock();
    void unlock();

    bool hasMutex() const { return mutex != nullptr; }

private:
    std::shared_ptr<std::recursive_mutex> mutex;
};
