// A recording run under resource limits the kit cannot work within: each
// ends with a message that names the real cause and status 1, leaving an
// older recording of that name as it was and nothing else behind. Not in
// sanitizer builds, whose runtimes need the address space these limits take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <sys/wait.h>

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
                  "Error: no usable font: fontconfig could not look for the sans-serif face: Too many open files"},
        LimitCase{"no_memory_for_the_picture", "ulimit -v 400000", "huge",
                  "Error: initwindow: not enough memory for a 16384 x 16384 picture"},
        LimitCase{"no_memory_for_a_polygon", "ulimit -v 400000", "big-poly",
                  "Error: a polygon of 20000000 points: not enough memory"}};

INSTANTIATE_TEST_SUITE_P(Resources, Limited, ::testing::ValuesIn(limit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// An XOR outline keeps what it has drawn in memory bounded by the picture,
// however many pixels its lines cover: 300,000 segments across a small
// window fit where a list of their pixels would take a gigabyte.
TEST(Bounded, AnXorOutlineOfAnyLengthFitsInThePicturesMemory)
{
    TempDir dir;
    child::Process p({"sh", "-c", "ulimit -v 400000; exec \"$0\" \"$@\"", SIGNALS_TARGET, "xor-poly"},
                     child::recording_only(dir / "run.gif"));
    const auto status = p.wait(60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << "\n" << p.err();
    EXPECT_EQ(p.read_all(), "drawn\n");
}

// The system configuration's cache folders (not the build's) and the
// file of DejaVu Sans, as fontconfig sees them without the tests' own
// configuration.
struct SystemFonts {
    std::vector<std::string> cache_dirs;
    std::string face;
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
        out.face = reinterpret_cast<const char*>(file);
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

// A font folder with no valid cache (a package just installed or updated)
// has a program run under small limits write that folder's cache anew, an
// empty one for want of descriptors. It goes to the tests' own cache
// folder: the system's keeps every file as it was. The folder is the
// test's own, a copy of the face, so that no other program (nor a test
// running beside this one) ever reads that empty cache.
TEST(FontCache, RunsUnderLimitsWithAFolderUncachedLeaveTheSystemsAsItWas)
{
    const SystemFonts fonts = system_fonts();
    ASSERT_FALSE(fonts.face.empty()) << "no DejaVu Sans in the system's configuration";
    const auto before = files_in(fonts.cache_dirs);
    TempDir dir;
    std::filesystem::create_directory(dir / "fonts");
    std::filesystem::copy_file(fonts.face, std::filesystem::path(dir / "fonts") / "DejaVuSans.ttf");
    const std::string conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n<include>" << TEST_FONTCONFIG
                        << "</include>\n<dir>" << (dir / "fonts") << "</dir>\n</fontconfig>\n";

    std::vector<LimitCase> cases(std::begin(limit_cases), std::end(limit_cases));
    cases.push_back({"eight_descriptors", "ulimit -n 8", "text", ""});
    for (const LimitCase& c : cases) {
        TempDir run;
        child::Options o = child::recording_only(run / "run.gif");
        o.set_env["FONTCONFIG_FILE"] = conf;
        child::Process p({"sh", "-c", std::string(c.limits) + "; exec \"$0\" \"$@\"", SIGNALS_TARGET, c.what}, o);
        ASSERT_TRUE(p.wait(20s).has_value()) << c.name;
    }
    EXPECT_EQ(files_in(fonts.cache_dirs), before) << "the system's font cache was written";
}

} // namespace
