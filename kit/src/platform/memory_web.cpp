// A web page's program that runs out of memory: operator new's failure is
// noted before bad_alloc is thrown as usual, so that the page can say in
// plain words why a program that did not catch it stopped (an exception
// out of main reaches the page as a bare number).
#include <emscripten/emscripten.h>

#include <atomic>
#include <new>

namespace {

std::atomic<bool>& ran_out()
{
    static std::atomic<bool> flag{false};
    return flag;
}

// Before main; a program may put a handler of its own in its place.
const bool noted = [] {
    std::set_new_handler([] {
        ran_out().store(true);
        throw std::bad_alloc();
    });
    return true;
}();

} // namespace

// The page's question once the program has stopped: did new fail?
extern "C" EMSCRIPTEN_KEEPALIVE int bgi_web_out_of_memory()
{
    return ran_out().load() ? 1 : 0;
}
