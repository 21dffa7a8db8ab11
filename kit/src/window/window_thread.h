// Starting a window backend's own thread: open() there, and only once it
// returned, serve() there too. The starter waits for the opening, so a
// window that cannot be made fails in the caller, with the thread ended.
#pragma once

#include <exception>
#include <future>
#include <thread>
#include <utility>

namespace bgi {

template <class Open, class Serve>
std::thread start_window_thread(Open open, Serve serve)
{
    std::promise<void> ready;
    auto opened = ready.get_future();
    std::thread thread([open = std::move(open), serve = std::move(serve),
                        p = std::move(ready)]() mutable {
        try {
            open();
        } catch (...) {
            p.set_exception(std::current_exception());
            return;
        }
        p.set_value();
        serve();
    });
    try {
        opened.get();
    } catch (...) {
        thread.join();
        throw;
    }
    return thread;
}

} // namespace bgi
