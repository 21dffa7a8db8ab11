// The backend that shows nothing: programs and tests that draw without a
// window system. The picture lives only in the canvas (and the recording).
#include "window/backend.h"

namespace bgi {

std::unique_ptr<Backend> open_window(Canvas&, KeyQueue&, Mouse&, Gate&, const WindowOptions&,
                                     CloseHandler, LostHandler)
{
    return nullptr;
}

} // namespace bgi
