// What the web page's backend offers the rest of its platform.
#pragma once

namespace bgi {

// Puts what the program drew on the canvas and returns once it is there
// (or after a second); nothing without a window. Any thread but the window's.
void show_last_picture();

} // namespace bgi
