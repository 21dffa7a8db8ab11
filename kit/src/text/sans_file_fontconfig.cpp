// The sans-serif face's file as fontconfig lists it.
#include "text/sans_file.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace bgi {

namespace {

const char* const face_family = "DejaVu Sans";
const char* const face_style = "Book";

[[noreturn]] void no_face(const std::string& what)
{
    if (const std::string why = resource_shortage(); !why.empty())
        throw FontError("no usable font: " + what + ": " + why);
    throw FontError(missing_sans_face());
}

} // namespace

std::string resource_shortage()
{
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    close(fd);
    if (platform::memory_is_short(1 << 20))
        return std::strerror(ENOMEM);
    return {};
}

std::string missing_sans_face()
{
    return "no usable font: the sans-serif face DejaVu Sans was not found through fontconfig; "
           "install it with the Debian package fonts-dejavu-core";
}

// DejaVu Sans Book itself, listed by family and style rather than matched:
// a match follows the user's preferences and aliases, which would change
// the picture from one machine to the next. Of several copies the first
// path wins, so the choice does not depend on the order fontconfig lists them.
std::string find_sans_file()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        no_face("fontconfig could not load its configuration");
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, nullptr);
    FcFontSet* found = nullptr;
    if (pattern && wanted && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face_family)) &&
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(face_style)) &&
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue))
        found = FcFontList(config, pattern, wanted);
    std::string file;
    for (int i = 0; found && i < found->nfont; ++i) {
        // A face's first family and style are its own names; later ones
        // are shared (DejaVu Sans Condensed also says "DejaVu Sans", "Book").
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        FcChar8* style = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
            FcPatternGetString(found->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(found->fonts[i], FC_STYLE, 0, &style) != FcResultMatch ||
            FcStrCmp(family, reinterpret_cast<const FcChar8*>(face_family)) != 0 ||
            FcStrCmp(style, reinterpret_cast<const FcChar8*>(face_style)) != 0)
            continue;
        const std::string candidate = reinterpret_cast<const char*>(path);
        if (file.empty() || candidate < file)
            file = candidate;
    }
    if (found)
        FcFontSetDestroy(found);
    if (wanted)
        FcObjectSetDestroy(wanted);
    if (pattern)
        FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (file.empty())
        no_face("fontconfig could not look for the sans-serif face");
    return file;
}

} // namespace bgi
