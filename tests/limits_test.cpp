// A recording run under resource limits the kit cannot work within: each
// ends with a message that names the real cause and status 1, leaving an
// older recording of that name as it was and nothing else behind. Not in
// sanitizer builds, whose runtimes need the address space these limits take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "child.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

struct LimitCase {
    const char* name;
    const char* limits; // ulimit arguments for sh
    const char* what;   // what the target does
    const char* message;
};

class Limited : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limited, EndsWithTheRealCauseAndStatus1LeavingTheOlderRecording)
{
    const LimitCase& c = GetParam();
    TempDir dir;
    std::ofstream(dir / "run.gif") << "an older recording";
    const std::string script = std::string(c.limits) + "; exec \"$0\" \"$@\"";
    child::Process p({"sh", "-c", script, SIGNALS_TARGET, c.what}, child::recording_only(dir / "run.gif"));
    const auto status = p.wait(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status << "\n" << p.err();
    EXPECT_THAT(p.err(), HasSubstr(c.message));
    EXPECT_THAT(p.err(), Not(HasSubstr("fonts-dejavu-core"))) << "the face is there";
    std::ifstream in(dir / "run.gif");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older recording");
    EXPECT_EQ(dir.names(), std::set<std::string>{"run.gif"});
}

const LimitCase limit_cases[] = {
        // Each thread's stack as large as the whole address space allowed.
        LimitCase{"no_room_for_a_thread", "ulimit -s 1900000; ulimit -v 2000000", "draw",
                  "Error: initwindow: cannot start"},
        // Room for the standard streams, the kit's own and the temporary
        // file, but none for fontconfig.
        LimitCase{"no_file_descriptor_for_the_font", "ulimit -n 6", "text",
                  "Error: no usable font: fontconfig could not look for the sans-serif face: Too many open files"}};

INSTANTIATE_TEST_SUITE_P(Resources, Limited, ::testing::ValuesIn(limit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The system configuration's cache folders (not the build's) and the
// folder that holds DejaVu Sans, as fontconfig sees them without the tests'
// own configuration.
struct SystemFonts {
    std::vector<std::string> cache_dirs;
    std::string face_dir;
};

SystemFonts system_fonts()
{
    SystemFonts out;
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>("/etc/fonts/fonts.conf"), FcTrue)) {
        FcConfigDestroy(config);
        return out;
    }
    FcStrList* dirs = FcConfigGetCacheDirs(config);
    for (FcChar8* d; dirs && (d = FcStrListNext(dirs));)
        out.cache_dirs.emplace_back(reinterpret_cast<const char*>(d));
    FcStrListDone(dirs);
    FcConfigBuildFonts(config);
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(config, p, os);
    FcChar8* file = nullptr;
    if (found && found->nfont > 0 && FcPatternGetString(found->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        out.face_dir = std::filesystem::path(reinterpret_cast<const char*>(file)).parent_path().string();
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(os);
    FcPatternDestroy(p);
    FcConfigDestroy(config);
    return out;
}

// Every file of the folders, with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> files_in(const std::vector<std::string>& dirs)
{
    std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> out;
    for (const std::string& d : dirs) {
        std::error_code e;
        for (const auto& f : std::filesystem::directory_iterator(d, e)) {
            struct stat st{};
            if (stat(f.path().c_str(), &st) == 0)
                out[f.path().string()] = {static_cast<std::uintmax_t>(st.st_size),
                                          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
        }
    }
    return out;
}

// A font package updated meanwhile leaves the system's cache of its folder
// stale; a program run then under small limits has fontconfig write that
// folder's cache anew, an empty one for want of descriptors. It goes to the
// tests' own cache folder: the system's keeps every file as it was.
TEST(FontCache, RunsUnderLimitsWithTheSystemCacheStaleLeaveItAsItWas)
{
    const SystemFonts fonts = system_fonts();
    ASSERT_FALSE(fonts.face_dir.empty()) << "no DejaVu Sans in the system's configuration";
    const auto before = files_in(fonts.cache_dirs);
    struct stat face_dir{};
    ASSERT_EQ(stat(fonts.face_dir.c_str(), &face_dir), 0);
    // Made stale as a package update makes it: the folder's time moves on.
    // Its old time is put back however the test ends.
    const timespec now[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    if (utimensat(AT_FDCWD, fonts.face_dir.c_str(), now, 0) != 0)
        GTEST_SKIP() << "cannot touch " << fonts.face_dir << " (as root it can): " << std::strerror(errno);
    struct Restore {
        std::string dir;
        timespec times[2];
        ~Restore() { utimensat(AT_FDCWD, dir.c_str(), times, 0); }
    } restore{fonts.face_dir, {face_dir.st_atim, face_dir.st_mtim}};

    std::vector<LimitCase> cases(std::begin(limit_cases), std::end(limit_cases));
    cases.push_back({"eight_descriptors", "ulimit -n 8", "text", ""});
    for (const LimitCase& c : cases) {
        TempDir dir;
        child::Options o = child::recording_only(dir / "run.gif");
        o.set_env["FONTCONFIG_FILE"] = TEST_FONTCONFIG;
        child::Process p({"sh", "-c", std::string(c.limits) + "; exec \"$0\" \"$@\"", SIGNALS_TARGET, c.what}, o);
        ASSERT_TRUE(p.wait(20s).has_value()) << c.name;
    }
    EXPECT_EQ(files_in(fonts.cache_dirs), before) << "the system's font cache was written";
}

} // namespace
