/*
 * Keeps one slot for each kind of event, so a newer event replaces one not yet taken. The last
 * position is held apart from the slots, and take and clear leave it alone.
 */
#include "window/mouse.h"

namespace bgi {

void Mouse::event(int kind, int x, int y)
{
    if (!known(kind))
        return;
    {
        std::lock_guard g(lock_);
        position_ = {x, y};
        // Right button down, 0x0204, goes to slot 4.
        events_[static_cast<std::size_t>(kind - first_kind)] = {true, {x, y}};
    }
    // A move is no input to wait for: it comes whenever the pointer crosses the window.
    if (signal_ && kind != move_kind)
        signal_->arrived();
}

Mouse::Position Mouse::position() const
{
    std::lock_guard g(lock_);
    return position_;
}

bool Mouse::waiting(int kind) const
{
    if (!known(kind))
        return false;
    std::lock_guard g(lock_);
    return events_[static_cast<std::size_t>(kind - first_kind)].waiting;
}

Mouse::Position Mouse::take(int kind)
{
    if (!known(kind))
        return {};
    std::lock_guard g(lock_);
    Event& e = events_[static_cast<std::size_t>(kind - first_kind)];
    const Position p = e.waiting ? e.at : Position{};
    // Emptied under the same lock as the read, so an event coming in between cannot be wiped
    // unseen.
    e = {};
    return p;
}

void Mouse::clear(int kind)
{
    if (!known(kind))
        return;
    std::lock_guard g(lock_);
    events_[static_cast<std::size_t>(kind - first_kind)] = {};
}

} // namespace bgi
