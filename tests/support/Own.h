#pragma once

#include <memory>

// Hands an object the test made, and keeps looking at through its raw pointer, to an owner
// that takes a unique_ptr.
template <class T> std::unique_ptr<T> own(T* made) {
    return std::unique_ptr<T>(made);
}
