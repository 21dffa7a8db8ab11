// The backend of a build that shows nothing: programs and tests that draw
// without a window system. The picture lives only in the canvas (and the
// recording).
#include "window/backend.h"

namespace bgi {

std::unique_ptr<WindowBackend> make_backend()
{
    return nullptr;
}

} // namespace bgi
