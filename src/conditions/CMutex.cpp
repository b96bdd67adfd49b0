/*
 * Gives every CMutex the recursive mutex registered under its name, from a process-wide map of
 * weak pointers, so a mutex lives only while some object holds it.
 */
#include "conditions/CMutex.h"

#include <map>
#include <string>

namespace {

// One mutex per name for the whole process, alive while any object holds it.
std::shared_ptr<std::recursive_mutex> openNamedMutex(const std::string& name) {
    static std::mutex registryMutex;
    static std::map<std::string, std::weak_ptr<std::recursive_mutex>> registry;
    const std::lock_guard<std::mutex> guard(registryMutex);
    // A new name or an expired entry locks to null; a fresh mutex then takes that entry's place
    // under the same name.
    std::shared_ptr<std::recursive_mutex> mutex = registry[name].lock();
    if (mutex == nullptr) {
        mutex = std::make_shared<std::recursive_mutex>();
        registry[name] = mutex;
    }
    return mutex;
}

} // namespace

CMutex::CMutex() : mutex(openNamedMutex("mutex")) {}

void CMutex::lock() {
    if (mutex != nullptr) {
        mutex->lock();
    }
}

void CMutex::unlock() {
    if (mutex != nullptr) {
        mutex->unlock();
    }
}
