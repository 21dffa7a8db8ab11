// Sleeping while an atomic holds a value, and waking whoever sleeps so: the
// picture's locks use it for their slow paths. Where the C++ library's
// std::atomic wait cannot be trusted (MinGW's loses wake-ups, and a thread
// waiting for the picture then sleeps for ever), the system's own address
// wait; std::atomic's everywhere else.
// Not for: a wait with a deadline, or anything but lock-free atomics.
#pragma once

#include <atomic>
#include <cstddef>

namespace bgi::platform {

#if defined(_WIN32)
// WaitOnAddress and WakeByAddress; a wait may return early, and the caller
// looks again.
void wait_on_address(const volatile void* address, const void* old, std::size_t size) noexcept;
void wake_address(const volatile void* address, bool all) noexcept;
#endif

template <class T>
void wait_while(const std::atomic<T>& a, T old, std::memory_order order) noexcept
{
#if defined(_WIN32)
    static_assert(std::atomic<T>::is_always_lock_free && sizeof(std::atomic<T>) == sizeof(T),
                  "the value itself is what the system compares");
    while (a.load(order) == old)
        wait_on_address(&a, &old, sizeof(T));
#else
    a.wait(old, order);
#endif
}

template <class T>
void wake_all(std::atomic<T>& a) noexcept
{
#if defined(_WIN32)
    wake_address(&a, true);
#else
    a.notify_all();
#endif
}

template <class T>
void wake_one(std::atomic<T>& a) noexcept
{
#if defined(_WIN32)
    wake_address(&a, false);
#else
    a.notify_one();
#endif
}

} // namespace bgi::platform
