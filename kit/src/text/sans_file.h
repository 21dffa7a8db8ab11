// Where the sans-serif face's file is: DejaVu Sans Book, found through
// fontconfig, or the copy embedded in a web page's build.
#pragma once

#include <string>

#include "text/font.h"

namespace bgi {

// Throws FontError (saying what to do) when the face is not there.
std::string find_sans_file();

// The message for a face that is there but does not load.
std::string missing_sans_face();

// Why the face could not be had, when it is not that it is missing: the
// process may be out of file descriptors or memory. Empty if neither.
std::string resource_shortage();

} // namespace bgi
