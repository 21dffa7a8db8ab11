// The sans-serif face embedded in a web page's build, as the same DejaVu
// Sans file the Linux build finds, so that text is the same pixels.
#include "text/sans_file.h"

#include <sys/stat.h>

namespace bgi {

namespace {

const char* const embedded = "/fonts/DejaVuSans.ttf";

} // namespace

std::string find_sans_file()
{
    struct stat s{};
    if (stat(embedded, &s) != 0)
        throw FontError(missing_sans_face());
    return embedded;
}

std::string missing_sans_face()
{
    return std::string("no usable font: the page's build embeds no ") + embedded +
           " (scripts/build-web.sh embeds DejaVu Sans there)";
}

std::string resource_shortage()
{
    return {};
}

} // namespace bgi
