/*
 * Runs each object's run on a thread that waits at a gate. create starts the thread with the gate
 * closed, and resume opens it. join cancels a gate that is still closed before joining, so a
 * thread that was never resumed returns without running.
 */
#include "conditions/CThread.h"

#include <atomic>

namespace {

std::uint32_t nextThreadId() {
    // Ids count up from 1 across every thread, and the atomic keeps concurrent creates distinct.
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

} // namespace

CThread::CThread(bool noThread) {
    if (!noThread) {
        create("");
    }
}

CThread::~CThread() {
    join();
}

void CThread::create(const std::string& threadName) {
    // Any earlier thread is ended first (cancelled if still suspended) before the gate is closed
    // again for the new one.
    join();
    name = threadName;
    gate = Gate::closed;
    threadId = nextThreadId();
    thread = std::thread(threadEntry, this);
    flag = false;
}

bool CThread::resume() {
    {
        const std::lock_guard<std::mutex> guard(gateMutex);
        if (!thread.joinable() || gate != Gate::closed) {
            return false;
        }
        gate = Gate::open;
    }
    gateChanged.notify_all();
    return true;
}

void CThread::join() {
    if (!thread.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(gateMutex);
        if (gate == Gate::closed) {
            gate = Gate::cancelled;
        }
    }
    gateChanged.notify_all();
    thread.join();
}

std::uint32_t CThread::threadEntry(CThread* self) {
    std::unique_lock<std::mutex> lock(self->gateMutex);
    // The predicate covers spurious wakeups, as well as a resume or cancel made before the thread
    // reached the wait.
    self->gateChanged.wait(lock, [self] { return self->gate != Gate::closed; });
    const bool start = self->gate == Gate::open;
    lock.unlock();
    if (start) {
        self->exit = self->run();
    }
    return self->exit;
}
