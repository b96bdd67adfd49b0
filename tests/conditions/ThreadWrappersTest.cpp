/*
 * Tests check wrappers for threads, named mutexes and a manual-reset event, and what a
 * CMizoGroup's worker holds of them.
 */
#include "conditions/CMizoGroup.h"
#include "conditions/CMutex.h"
#include "conditions/CThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A fresh worker holds a mutex and an unset event but no thread, so resume returns false.
TEST(ThreadWrappers, GrooveGroupHoldsOneMutexAndOneEventAndNoThread) {
    CMizoGroup group;
    EXPECT_TRUE(group.worker.hasMutex());
    ASSERT_NE(group.worker.event, nullptr);
    EXPECT_FALSE(group.worker.event->isSet());
    EXPECT_EQ(group.worker.counter, 0);
    EXPECT_FALSE(group.worker.hasThread());
    EXPECT_FALSE(group.worker.resume());
}

// Every object opens the one mutex of the name: a holder through one object keeps out a
// locker through another, on another thread, while its own thread may lock again.
TEST(ThreadWrappers, MutexesOfOneNameExcludeEachOtherAcrossThreads) {
    // Both objects open the one named mutex. The main thread locks it twice, and the other thread
    // stays blocked until both holds are released.
    CMutex first;
    CMutex second;
    first.lock();
    second.lock();
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        second.lock();
        acquired = true;
        second.unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(acquired);
    second.unlock();
    // The main thread still holds the mutex through first, so the other thread is still waiting.
    EXPECT_FALSE(acquired);
    first.unlock();
    other.join();
    EXPECT_TRUE(acquired);
}

TEST(ThreadWrappers, EventIsAManualResetFlag) {
    CManualResetEvent event;
    std::thread waiter([&] { event.wait(); });
    event.set();
    waiter.join();
    EXPECT_TRUE(event.isSet());
    // A set event lets wait return at once until reset clears it.
    event.wait(); // stays set
    event.reset();
    EXPECT_FALSE(event.isSet());
}

class CountingThread : public CThread {
public:
    explicit CountingThread(bool noThread) : CThread(noThread) {}
    // Joining in the destructor keeps the thread from outliving the object whose run it calls.
    ~CountingThread() override { join(); }
    std::uint32_t run() override {
        ++runs;
        return 7;
    }
    std::atomic<int> runs{0};
};

// Threads start suspended. Joining one that was never resumed ends it without calling run. resume
// succeeds only once, and run's 7 becomes the exit code.
TEST(ThreadWrappers, SuspendedThreadRunsOnlyWhenResumed) {
    { CountingThread dropped(false); } // let go without running, nothing left joinable
    {
        CountingThread never(false);
        EXPECT_TRUE(never.hasThread());
        EXPECT_TRUE(never.name.empty());
        never.join();
        EXPECT_FALSE(never.hasThread());
        EXPECT_EQ(never.runs, 0);
    }
    CountingThread resumed(false);
    EXPECT_NE(resumed.threadId, 0u);
    EXPECT_TRUE(resumed.resume());
    EXPECT_FALSE(resumed.resume());
    resumed.join();
    EXPECT_EQ(resumed.runs, 1);
    EXPECT_EQ(resumed.exitCode(), 7u);
    EXPECT_FALSE(resumed.hasThread());
}

} // namespace
