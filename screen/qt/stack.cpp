// SPDX-License-Identifier: MIT
// The stack query of the backend interface, for the thread that runs the event loop: glibc
// gives the thread's stack bounds, the main thread's from its stack limit.
#include <pthread.h>

#include <cstdint>

#include "screen/backend.h"

namespace screen::backend {
namespace {

std::uintptr_t stackBottom() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return 0;
    void* bottom = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attributes, &bottom, &size);
    pthread_attr_destroy(&attributes);
    return reinterpret_cast<std::uintptr_t>(bottom);
}

}  // namespace

std::size_t stackBytesLeft() {
    // The bounds do not change while the program runs; every call comes from the UI thread.
    static const std::uintptr_t bottom = stackBottom();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (bottom == 0)
        return SIZE_MAX;
    return here > bottom ? here - bottom : 0;
}

}  // namespace screen::backend
