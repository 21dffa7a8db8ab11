// A web page sends its program no signals: nothing to watch or hold back.
#include "platform/signals.h"

namespace bgi {

struct SignalWatcher::Impl {};
struct SignalsHeldBack::Mask {};

SignalsHeldBack::SignalsHeldBack() = default;
SignalsHeldBack::~SignalsHeldBack() = default;

SignalWatcher::SignalWatcher() = default;
SignalWatcher::~SignalWatcher() = default;

void SignalWatcher::start(std::function<void()>) {}

} // namespace bgi
