// The Windows kit for students, as its archive gives it: unzipped into a
// folder whose path has a space and a Polish letter, its README's plain
// compiler line, build.bat, its pkg-config file and its CMake package
// (in a project of C only too) build programs that run alone under Wine and
// draw what Linux draws; and the programs it ships carry their icon, version
// and manifest.
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child.h"
#include "decode.h"
#include "pixels.h"
#include "temp_dir.h"
#include "wine_fixture.h"

namespace {

using namespace wine;
namespace fs = std::filesystem;

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell script in cwd with arguments; its output if it failed. Its
// errors come on the one pipe read, which a failed link fills by far.
::testing::AssertionResult shell(const std::string& script, const std::vector<std::string>& args,
                                 const fs::path& cwd, const std::map<std::string, std::string>& env = {})
{
    std::vector<std::string> argv = {"sh", "-c", "exec 2>&1\n" + script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    child::Process run(argv, {.set_env = env, .stdin_pipe = false, .cwd = cwd.string()});
    const std::string out = run.read_all(300s);
    const auto status = run.wait(300s);
    if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        return ::testing::AssertionSuccess();
    // The end of it: a failed link's first lines say enough.
    return ::testing::AssertionFailure() << script << "\n" << out.substr(0, 4000);
}

// The archive unzipped into a folder of the test's whose path has a space
// and a letter outside ASCII, as "C:\Users\Jan Kowalski\..." has; the kit's
// folder in it.
class SdkArchive : public Wine {
protected:
    void SetUp() override
    {
        // Wine reads the programs' paths, which have Polish letters, in the
        // locale's character set.
        setenv("LC_ALL", "C.UTF-8", 1);
        ASSERT_TRUE(fs::is_regular_file(WINDOWS_SDK_ARCHIVE)) << WINDOWS_SDK_ARCHIVE;
        fs::create_directories(home_);
        ASSERT_TRUE(shell("cmake -E tar xf \"$1\"", {WINDOWS_SDK_ARCHIVE}, home_));
        ASSERT_TRUE(fs::is_directory(sdk_));
    }

    // The Linux build's recording of an example, the picture to draw.
    static bgi::Image linux_picture(const std::string& example)
    {
        TempDir dir;
        child::Process run({(fs::path(LINUX_EXAMPLES) / example).string()},
                           {.set_env = {{"BGI_RECORD", "run.png"}},
                            .unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                            .stdin_pipe = false,
                            .cwd = dir.path().string()});
        const auto status = run.wait(60s);
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << example << "\n" << run.err();
        return decode::read_png(dir / "run.png").image;
    }

    // Windows' name of a folder of this machine, as Wine's drive Z: has it.
    static std::string windows_path(const fs::path& path)
    {
        std::string out = "Z:" + path.string();
        for (char& c : out)
            if (c == '/')
                c = '\\';
        return out;
    }

    TempDir dir_;
    const fs::path home_ = dir_.path() / "Jan Kowalski" / "zażółć";
    const fs::path sdk_ = home_ / "bgi-sdk";
};

TEST_F(SdkArchive, HoldsTheKitTheExamplesAndBothProgramsWithTextInWindowsLineEnds)
{
    for (const char* name : {"README.txt", "build.bat", "include/graphics.h", "include/conio.h", "include/dos.h",
                             "lib/libbgi.a", "lib/pkgconfig/bgi.pc", "lib/cmake/bgi/bgiConfig.cmake",
                             "lib/cmake/bgi/bgiTargets.cmake", "examples/CMakeLists.txt", "examples/shapes.c",
                             "examples/plot.cpp", "bin/zloty_podzial.exe", "bin/lekcja.exe"}) {
        EXPECT_TRUE(fs::is_regular_file(sdk_ / name)) << name;
    }
    for (const auto& e : fs::directory_iterator(EXAMPLES_DIR))
        EXPECT_TRUE(fs::is_regular_file(sdk_ / "examples" / e.path().filename())) << e.path();
    // What README.txt lists is there: each line of its list names a file or
    // a folder (ending in a backslash) first.
    std::istringstream readme(read_file(sdk_ / "README.txt"));
    int listed = 0;
    bool in_list = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("What is in it", 0) == 0)
            in_list = true;
        else if (in_list && line.rfind("The compiler", 0) == 0)
            break;
        else if (in_list && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            std::string name = line.substr(2, line.find(' ', 2) - 2);
            for (char& c : name)
                if (c == '\\')
                    c = '/';
            EXPECT_TRUE(fs::exists(sdk_ / name)) << name;
            ++listed;
        }
    }
    EXPECT_GE(listed, 9) << "README.txt lists no contents";
    // Every line of the text a student opens or cmd runs ends in CR LF.
    for (const char* name : {"README.txt", "build.bat", "examples/CMakeLists.txt", "examples/rose.c"}) {
        const std::string text = read_file(sdk_ / name);
        ASSERT_FALSE(text.empty()) << name;
        std::size_t bare = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            bare += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        EXPECT_EQ(bare, 0u) << name;
    }
}

// The README's plain line, run in the kit's folder as it says (the host's
// cross compiler standing in for gcc), and build.bat, run by Wine's cmd
// from another folder, each build a C program that runs alone and draws
// the Linux picture. No Windows compiler exists here: build.bat finds a
// stand-in gcc.exe on the PATH that writes down the arguments it was given,
// and the host's compiler then builds with those very arguments.
TEST_F(SdkArchive, TheReadmesPlainLineAndBuildBatBuildACProgramThatDrawsTheLinuxPicture)
{
    const std::string readme = read_file(sdk_ / "README.txt");
    std::istringstream lines(readme);
    std::string plain;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  gcc prog.c -o prog.exe -I include ", 0) == 0)
            plain = line.substr(2, line.find_last_not_of("\r") - 1);
    ASSERT_FALSE(plain.empty()) << "no plain line in README.txt:\n" << readme;
    fs::copy_file(fs::path(EXAMPLES_DIR) / "rose.c", sdk_ / "prog.c");
    ASSERT_TRUE(shell("x86_64-w64-mingw32-" + plain, {}, sdk_));
    const bgi::Image want = linux_picture("rose");
    {
        TempDir run;
        EXPECT_TRUE(testing_pixels::same_picture(recorded_under_wine((sdk_ / "prog.exe").string(), run.path()), want))
            << "the README's line";
    }

    // The student's own folder, beside the kit's.
    const fs::path mine = home_ / "moje programy";
    fs::create_directories(mine / "bin");
    fs::copy_file(fs::path(EXAMPLES_DIR) / "rose.c", mine / "róża.c");
    ASSERT_TRUE(shell("x86_64-w64-mingw32-gcc -std=c99 -O2 \"$1\" -o bin/gcc.exe -lshell32", {SDK_GCC_STAND_IN}, mine));
    const auto build_bat = [&](const std::map<std::string, std::string>& env) {
        child::Options o{.set_env = {{"WINEPREFIX", WINE_PREFIX},
                                     {"WINEDEBUG", "-all"},
                                     {"WINEDLLOVERRIDES", "winedbg.exe=d"},
                                     {"LC_ALL", "C.UTF-8"}},
                         .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
                         .stdin_pipe = false,
                         .cwd = mine.string()};
        o.set_env.insert(env.begin(), env.end());
        return child::Process({"/usr/bin/wine", "cmd", "/c", windows_path(sdk_ / "build.bat"), "róża.c"}, o);
    };
    {
        child::Process bat = build_bat({{"WINEPATH", windows_path(mine / "bin")},
                                        {"BGI_STAND_IN_LOG", windows_path(mine / "args.txt")}});
        const std::string out = bat.read_all(120s);
        const auto status = bat.wait(60s);
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << out << bat.err();
        // cmd writes in the console's code page, which a pipe under Wine
        // leaves at 1252: the name's letters are that page's.
        EXPECT_THAT(out, ::testing::ContainsRegex("^Built r.+za\\.exe\r\n$"));
    }
    // The compiler's arguments as Windows gave them, its Z: paths made the
    // host's: the compiler found on the PATH first, then the rest.
    std::istringstream given(read_file(mine / "args.txt"));
    std::string compiler;
    std::getline(given, compiler);
    EXPECT_EQ(compiler, windows_path(mine / "bin" / "gcc.exe"));
    std::vector<std::string> args;
    for (std::string a; std::getline(given, a);) {
        for (const std::string prefix : {"-I", "-L", ""})
            if (a.rfind(prefix + "Z:\\", 0) == 0) {
                a = prefix + a.substr(prefix.size() + 2);
                for (char& c : a)
                    if (c == '\\')
                        c = '/';
                break;
            }
        args.push_back(a);
    }
    const std::vector<std::string> needed = {"róża.c", "-o", "róża.exe", "-I" + (sdk_ / "include").string(),
                                             "-L" + (sdk_ / "lib").string(), "-lbgi", "-static"};
    EXPECT_THAT(args, ::testing::IsSupersetOf(needed));
    ASSERT_TRUE(shell("x86_64-w64-mingw32-gcc \"$@\"", args, mine));
    {
        TempDir run;
        EXPECT_TRUE(testing_pixels::same_picture(recorded_under_wine((mine / "róża.exe").string(), run.path()), want))
            << "build.bat's program";
    }

    // With no compiler on the PATH, it says so and fails.
    child::Process none = build_bat({});
    const std::string said = none.read_all(120s);
    const auto status = none.wait(60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_THAT(said, ::testing::HasSubstr("build.bat: no MinGW-w64 compiler on the PATH: gcc.exe was not found."));
}

// A project of C only links either name of the kit from the unzipped
// archive, the C++ runtime coming from the package, and the programs draw
// the Linux pictures.
TEST_F(SdkArchive, ACOnlyCMakeProjectLinksBothTargetsAndItsProgramsDrawTheLinuxPictures)
{
    const fs::path project = home_ / "mój projekt";
    fs::create_directories(project);
    for (const char* example : {"rose.c", "palette.c"})
        fs::copy_file(fs::path(EXAMPLES_DIR) / example, project / example);
    std::ofstream(project / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.16)\n"
                                                 "project(student C)\n"
                                                 "find_package(bgi 1.0 REQUIRED)\n"
                                                 "add_executable(rose rose.c)\n"
                                                 "target_link_libraries(rose PRIVATE bgi::bgi)\n"
                                                 "add_executable(palette palette.c)\n"
                                                 "target_link_libraries(palette PRIVATE bgi::bgi_static)\n";
    ASSERT_TRUE(shell("cmake -S . -B build -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc "
                      "-DCMAKE_PREFIX_PATH=\"$1\" >/dev/null && cmake --build build",
                      {sdk_.string()}, project));
    for (const char* example : {"rose", "palette"}) {
        SCOPED_TRACE(example);
        TempDir run;
        EXPECT_TRUE(testing_pixels::same_picture(
            recorded_under_wine((project / "build" / (std::string(example) + ".exe")).string(), run.path()),
            linux_picture(example)));
    }
}

// Programs of a MinGW user's own, built outside the tree with the SDK's
// pkg-config line and through its CMake package (both of its names), from
// the unzipped archive, run under Wine with no DLL beside them and draw what
// the tree's own build of the same examples draws.
TEST_F(SdkArchive, TheSdksPkgConfigLineAndCMakePackageBuildProgramsThatRunAloneAndDraw)
{
    const fs::path project = home_ / "kurs";
    fs::create_directories(project);
    const std::string examples = EXAMPLES_DIR;
    std::ofstream(project / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.16)\n"
                                                 "project(student C CXX)\n"
                                                 "find_package(bgi 1.0 REQUIRED)\n"
                                                 "add_executable(lines \"" << examples << "/lines.c\")\n"
                                                 "target_link_libraries(lines PRIVATE bgi::bgi)\n"
                                                 "add_executable(plot \"" << examples << "/plot.cpp\")\n"
                                                 "target_link_libraries(plot PRIVATE bgi::bgi_static)\n";
    // Plain compilers, without the kit's own toolchain file and its -static:
    // that must come from the package. pkg-config writes the space of the
    // kit's path as "\ ", which the shell reads back whole through eval.
    const std::string script =
        "set -e\n"
        "pkg-config --validate bgi\n"
        "eval x86_64-w64-mingw32-gcc '\"$1/shapes.c\"' -o shapes.exe $(pkg-config --cflags --libs bgi)\n"
        "eval x86_64-w64-mingw32-g++ '\"$1/plot.cpp\"' -o plot.exe $(pkg-config --cflags --libs bgi)\n"
        "cmake -S . -B build -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc "
        "-DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++ -DCMAKE_PREFIX_PATH=\"$2\" >/dev/null\n"
        "cmake --build build >/dev/null\n";
    ASSERT_TRUE(shell(script, {examples, sdk_.string()}, project,
                      {{"PKG_CONFIG_PATH", (sdk_ / "lib" / "pkgconfig").string()}}));

    const fs::path tree = WINDOWS_EXAMPLES;
    for (const auto& [program, example] : {std::pair{"shapes.exe", "shapes.exe"}, std::pair{"plot.exe", "plot.exe"},
                                           std::pair{"build/lines.exe", "lines.exe"},
                                           std::pair{"build/plot.exe", "plot.exe"}}) {
        SCOPED_TRACE(program);
        TempDir got, theirs;
        EXPECT_TRUE(testing_pixels::same_picture(recorded_under_wine((project / program).string(), got.path()),
                                                 recorded_under_wine((tree / example).string(), theirs.path())));
    }
}

// A program's resources, read from its file: the PE's resource tree, each
// leaf by type and name (the first language).
class Resources {
public:
    explicit Resources(const fs::path& exe) : file_(read_file(exe))
    {
        const std::uint32_t pe = u32(0x3C);
        if (file_.size() < 0x40 || file_.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
            return;
        const std::uint16_t sections = u16(pe + 6), optional_size = u16(pe + 20);
        const std::size_t optional = pe + 24;
        if (u16(optional) != 0x20B) // PE32+
            return;
        const std::uint32_t rsrc_rva = u32(optional + 112 + 2 * 8);
        for (std::size_t s = 0; s < sections; ++s) {
            const std::size_t at = optional + optional_size + s * 40;
            const std::uint32_t rva = u32(at + 12), size = u32(at + 16), raw = u32(at + 20);
            if (rsrc_rva >= rva && rsrc_rva < rva + size) {
                base_ = raw + (rsrc_rva - rva);
                delta_ = static_cast<std::int64_t>(raw) - rva;
            }
        }
    }

    // The data of resource `type`/`name`, if the file has it.
    std::optional<std::string> get(std::uint32_t type, std::uint32_t name) const
    {
        if (!base_)
            return std::nullopt;
        std::size_t dir = base_;
        for (const std::uint32_t id : {type, name, 0u}) {
            const std::uint16_t named = u16(dir + 12), ids = u16(dir + 14);
            std::optional<std::uint32_t> next;
            for (std::size_t e = 0; e < std::size_t{named} + ids; ++e) {
                const std::size_t entry = dir + 16 + e * 8;
                if (id == 0 ? e == 0 : (!(u32(entry) & 0x80000000u) && u32(entry) == id))
                    next = u32(entry + 4);
            }
            if (!next)
                return std::nullopt;
            if (id == 0) { // the language: a leaf
                const std::size_t leaf = base_ + (*next & 0x7FFFFFFFu);
                return file_.substr(static_cast<std::size_t>(u32(leaf) + delta_), u32(leaf + 4));
            }
            dir = base_ + (*next & 0x7FFFFFFFu);
        }
        return std::nullopt;
    }

    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | std::uint32_t{u16(at + 2)} << 16; }

private:
    std::uint8_t byte(std::size_t at) const
    {
        return at < file_.size() ? static_cast<std::uint8_t>(file_[at]) : std::uint8_t{0};
    }

    std::string file_;
    std::size_t base_ = 0;
    std::int64_t delta_ = 0;
};

std::uint32_t le32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<std::uint8_t>(s.at(at + static_cast<std::size_t>(i)));
    return v;
}

// Explorer's icon is the window's: the BMP the Linux build draws, as an
// icon's image (height doubled, the colour table filled out to 256, a mask
// showing every pixel); the version is the project's; the manifest asks for
// per-monitor DPI awareness and UTF-8.
TEST_F(SdkArchive, TheShippedProgramsCarryTheirIconVersionAndManifest)
{
    const std::map<std::string, std::string> programs = {{"bin/zloty_podzial.exe", DEMO_ICON_BMP},
                                                         {"bin/lekcja.exe", LEKCJA_ICON_BMP}};
    for (const auto& [exe, bmp_path] : programs) {
        SCOPED_TRACE(exe);
        const Resources res(sdk_ / exe);
        const auto group = res.get(14, 1), icon = res.get(3, 1), version = res.get(16, 1), manifest = res.get(24, 1);
        ASSERT_TRUE(group && icon && version && manifest) << "a resource is missing";

        const std::string bmp = read_file(bmp_path);
        const std::uint32_t width = le32(bmp, 18), height = le32(bmp, 22), pixels_at = le32(bmp, 10),
                            used = le32(bmp, 46);
        const std::size_t row = (width + 3) / 4 * 4, mask_row = (width + 31) / 32 * 4;
        // The group: one 8-bit image, icon 1, of its size.
        ASSERT_EQ(group->size(), 20u);
        EXPECT_EQ(group->substr(0, 6), std::string("\0\0\1\0\1\0", 6));
        EXPECT_EQ(static_cast<std::uint8_t>((*group)[6]), width % 256);
        EXPECT_EQ(static_cast<std::uint8_t>((*group)[7]), height % 256);
        EXPECT_EQ(le32(*group, 14), icon->size());
        EXPECT_EQ((*group)[18], 1);
        ASSERT_EQ(icon->size(), 40 + 1024 + row * height + mask_row * height);
        EXPECT_EQ(le32(*icon, 0), 40u);
        EXPECT_EQ(le32(*icon, 4), width);
        EXPECT_EQ(le32(*icon, 8), 2 * height);
        EXPECT_EQ(icon->substr(12, 4), std::string("\1\0\x08\0", 4));
        EXPECT_EQ(icon->substr(40, used * 4), bmp.substr(54, used * 4)) << "the colours";
        EXPECT_EQ(icon->substr(40 + used * 4, 1024 - used * 4), std::string(1024 - used * 4, '\0'));
        EXPECT_EQ(icon->substr(40 + 1024, row * height), bmp.substr(pixels_at, row * height)) << "the pixels";
        EXPECT_EQ(icon->substr(40 + 1024 + row * height), std::string(mask_row * height, '\0')) << "the mask";

        // VS_FIXEDFILEINFO after "VS_VERSION_INFO" in UTF-16 and its padding.
        const std::size_t fixed = version->find(std::string("\xBD\x04\xEF\xFE", 4));
        ASSERT_NE(fixed, std::string::npos);
        const std::uint32_t major = le32(*version, fixed + 8) >> 16, minor = le32(*version, fixed + 8) & 0xFFFF,
                            patch = le32(*version, fixed + 12) >> 16;
        EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch), PROJECT_VERSION);

        EXPECT_THAT(*manifest, ::testing::HasSubstr(">PerMonitorV2,PerMonitor</dpiAwareness>"));
        EXPECT_THAT(*manifest, ::testing::HasSubstr(">true/pm</dpiAware>"));
        EXPECT_THAT(*manifest, ::testing::HasSubstr(">UTF-8</activeCodePage>"));
    }
}

} // namespace
