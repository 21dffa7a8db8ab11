// The seam between the picture and whatever shows it: a window on screen,
// or nothing at all. Backends see the picture only through the Canvas.
#pragma once

namespace bgi {

class Backend {
public:
    virtual ~Backend() = default;

    // The picture went from clean to changed. Called on the drawing thread,
    // outside the canvas lock; must not block.
    virtual void changed() = 0;

    // Blocks until every change marked before the call has been shown.
    virtual void wait_shown() = 0;
};

} // namespace bgi
