/*
 * Implements the manual-reset event on one mutex and condition variable, and gives each monitor a
 * fresh unset event and a zero counter while the named mutex is held.
 */
#include "conditions/CMonitor.h"

void CManualResetEvent::set() {
    {
        const std::lock_guard<std::mutex> guard(mutex);
        signalled = true;
    }
    changed.notify_all();
}

void CManualResetEvent::reset() {
    const std::lock_guard<std::mutex> guard(mutex);
    signalled = false;
}

void CManualResetEvent::wait() {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate makes a wait that starts after set return at once, and a spurious wakeup never
    // returns early.
    changed.wait(lock, [this] { return signalled; });
}

bool CManualResetEvent::isSet() {
    const std::lock_guard<std::mutex> guard(mutex);
    return signalled;
}

CMonitor::CMonitor() {
    initialize();
}

void CMonitor::initialize() {
    lock();
    event = std::make_unique<CManualResetEvent>();
    counter = 0;
    unlock();
}
