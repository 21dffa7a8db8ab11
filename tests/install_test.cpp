// The kit as a student meets it: installed into a prefix of the test's own,
// then used from outside the source tree with the compiler's own default
// language level, through pkg-config (C and C++, shared and static) and
// through find_package(bgi). Each program is run recorded without a display
// and its picture checked; the desktop entry must pass desktop-file-validate.
// And the newcomer's scripts, in a copy of their own with fake system
// commands: the display checked before anything is built, and package
// installs that say one line per group and keep apt's output in a log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "child.h"
#include "decode.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr int BLACK = 0, YELLOW = 14;

// One prefix for the whole suite: installing takes a few seconds.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new TempDir;
        const std::string log = run({"cmake", "--install", BUILD_DIR, "--prefix", prefix_->path().string()});
        ASSERT_TRUE(std::filesystem::exists(prefix_->path() / "include/graphics.h")) << log;
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        prefix_ = nullptr;
    }

    // Runs a command to its end; its output, and a failure if it failed.
    static std::string run(const std::vector<std::string>& argv, const child::Options& o = {.stdin_pipe = false})
    {
        child::Process p(argv, o);
        const std::string out = p.read_all(300s);
        const auto status = p.wait(300s);
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << argv[0] << " failed:\n" << out << p.err();
        return out + p.err();
    }

    static std::string shell(const std::string& script)
    {
        return run({"/bin/sh", "-c", script},
                   {.set_env = {{"PKG_CONFIG_PATH", (prefix_->path() / "lib/pkgconfig").string()}},
                    .stdin_pipe = false});
    }

    // Runs a program recorded without a display, standard input at its end
    // unless it is given a pipe it never sees written.
    static void record(const std::string& program, const std::string& file,
                       const std::vector<std::string>& args = {}, bool shared = true)
    {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        child::Options o{.set_env = {{"BGI_RECORD", file}}, .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
                         .stdin_pipe = !args.empty()};
        if (shared)
            o.set_env["LD_LIBRARY_PATH"] = (prefix_->path() / "lib").string();
        else
            o.unset_env.push_back("LD_LIBRARY_PATH");
        run(argv, o);
    }

    static std::string source(const char* name) { return std::string(EXAMPLES_DIR) + "/" + name; }

    static TempDir* prefix_;
    TempDir work_;
};

TempDir* Installed::prefix_ = nullptr;

std::ptrdiff_t count_of(const bgi::Image& im, int colour)
{
    return std::count(im.pixels().begin(), im.pixels().end(), colour);
}

// The picture of the example as the source tree's own build draws it.
bgi::Image in_tree(const std::string& program)
{
    TempDir dir;
    child::Process p({program}, {.set_env = {{"BGI_RECORD", dir / "run.png"}},
                                 .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
                                 .stdin_pipe = false});
    p.wait(30s);
    return decode::read_png(dir / "run.png").image;
}

TEST_F(Installed, OnlyThePublicHeadersAndTheKitsLibrariesAreInstalled)
{
    std::set<std::string> headers;
    for (const auto& e : std::filesystem::directory_iterator(prefix_->path() / "include"))
        headers.insert(e.path().filename().string());
    EXPECT_EQ(headers, (std::set<std::string>{"graphics.h", "conio.h", "dos.h"}));
    const auto lib = prefix_->path() / "lib";
    EXPECT_TRUE(std::filesystem::exists(lib / "libbgi.a"));
    EXPECT_TRUE(std::filesystem::is_symlink(lib / "libbgi.so"));
    EXPECT_TRUE(std::filesystem::exists(lib / "libbgi.so.1"));
    EXPECT_TRUE(std::filesystem::exists(lib / "cmake/bgi/bgiConfigVersion.cmake"));
    EXPECT_THAT(shell("pkg-config --cflags bgi"), ::testing::Not(::testing::HasSubstr("std=")));
}

TEST_F(Installed, PkgConfigBuildsCAndCxxProgramsSharedAndStatic)
{
    const std::string shapes = work_ / "shapes", ball = work_ / "ball", lone = work_ / "shapes-static";
    shell("cc '" + source("shapes.c") + "' -o '" + shapes + "' $(pkg-config --cflags --libs bgi)");
    shell("c++ '" + source("ball.cpp") + "' -o '" + ball + "' $(pkg-config --cflags --libs --static bgi)");
    shell("cc '" + source("shapes.c") + "' -o '" + lone + "' $(pkg-config --cflags --libs bgi-static)");

    const bgi::Image want = in_tree(EXAMPLE_SHAPES);
    for (const auto& [program, shared] : {std::pair{shapes, true}, std::pair{lone, false}}) {
        record(program, work_ / (program + ".png"), {}, shared);
        const bgi::Image got = decode::read_png(work_ / (program + ".png")).image;
        EXPECT_EQ(got.pixels(), want.pixels()) << program << " draws what the source tree's build draws";
    }

    // The ball for 15 frames: on every frame once the first page is shown.
    record(ball, work_ / "ball.gif", {"15"});
    const decode::Gif gif = decode::read_gif(work_ / "ball.gif");
    ASSERT_GE(gif.frames.size(), 2u);
    for (std::size_t n = 2; n <= gif.frames.size(); ++n)
        EXPECT_NE(count_of(gif.composed(n), YELLOW), 0) << "frame " << n - 1;
    EXPECT_EQ(count_of(gif.composed(1), BLACK), 400 * 300) << "before the first flip";
}

TEST_F(Installed, FindPackageGivesBgiBgiAndBgiBgiStatic)
{
    std::ofstream(work_ / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.16)\n"
                                               "project(student C CXX)\n"
                                               "find_package(bgi 1.0 REQUIRED)\n"
                                               "add_executable(lines \"" << source("lines.c") << "\")\n"
                                               "target_link_libraries(lines PRIVATE bgi::bgi)\n"
                                               "add_executable(plot \"" << source("plot.cpp") << "\")\n"
                                               "target_link_libraries(plot PRIVATE bgi::bgi_static)\n";
    const std::string build = work_ / "build";
    run({"cmake", "-S", work_.path().string(), "-B", build, "-DCMAKE_PREFIX_PATH=" + prefix_->path().string()});
    run({"cmake", "--build", build});
    record(build + "/lines", work_ / "lines.png");
    EXPECT_EQ(decode::read_png(work_ / "lines.png").image.pixels(), in_tree(EXAMPLE_LINES).pixels());
    record(build + "/plot", work_ / "plot.png", {}, false);
    const bgi::Image plot = decode::read_png(work_ / "plot.png").image;
    EXPECT_EQ(plot.pixels(), in_tree(EXAMPLE_PLOT).pixels());
    EXPECT_NE(count_of(plot, YELLOW), 0) << "the bell curve";
}

// Every example as written, built with the README's one line (C programs
// calling sin and cos without asking for the maths library, as the classic
// compilers let them) and in a project that enables only C, which links
// the static library and its C++ runtime: each draws what the tree's own
// build draws.
TEST_F(Installed, EveryExampleBuildsAsWrittenWithTheOneLineAndInACOnlyProject)
{
    struct Example {
        const char* name;
        const char* source;
        const char* in_tree;
    };
    const Example examples[] = {{"shapes", "shapes.c", EXAMPLE_SHAPES}, {"lines", "lines.c", EXAMPLE_LINES},
                                {"paint", "paint.c", EXAMPLE_PAINT},    {"rose", "rose.c", EXAMPLE_ROSE},
                                {"fonts", "fonts.c", EXAMPLE_FONTS},    {"palette", "palette.c", EXAMPLE_PALETTE},
                                {"plot", "plot.cpp", EXAMPLE_PLOT}};
    std::ofstream cmake(work_ / "CMakeLists.txt");
    cmake << "cmake_minimum_required(VERSION 3.16)\nproject(student C)\nfind_package(bgi 1.0 REQUIRED)\n";
    for (const Example& e : examples) {
        const bool c = std::string(e.source).ends_with(".c");
        shell(std::string(c ? "cc '" : "c++ '") + source(e.source) + "' -o '" + (work_ / e.name) +
              "' $(pkg-config --cflags --libs bgi)");
        if (c)
            cmake << "add_executable(" << e.name << " \"" << source(e.source) << "\")\n"
                  << "target_link_libraries(" << e.name << " PRIVATE bgi::bgi_static)\n";
    }
    cmake.close();
    const std::string build = work_ / "build";
    run({"cmake", "-S", work_.path().string(), "-B", build, "-DCMAKE_PREFIX_PATH=" + prefix_->path().string()});
    run({"cmake", "--build", build});

    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        const bgi::Image want = in_tree(e.in_tree);
        EXPECT_GT(std::count_if(want.pixels().begin(), want.pixels().end(), [](int p) { return p != BLACK; }), 100)
            << "it draws";
        record(work_ / e.name, work_ / "one-line.png");
        EXPECT_EQ(decode::read_png(work_ / "one-line.png").image.pixels(), want.pixels()) << "one line";
        if (std::string(e.source).ends_with(".c")) {
            record(build + "/" + e.name, work_ / "c-only.png", {}, false);
            EXPECT_EQ(decode::read_png(work_ / "c-only.png").image.pixels(), want.pixels()) << "C only";
        }
    }
}

TEST_F(Installed, TheDemonstrationComesWithAValidDesktopEntryAndItsIcon)
{
    const auto share = prefix_->path() / "share";
    EXPECT_TRUE(std::filesystem::exists(prefix_->path() / "bin/zloty_podzial"));
    const std::string entry = (share / "applications/zloty-podzial.desktop").string();
    run({"desktop-file-validate", entry});
    std::ifstream in(entry);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Its final wait reads the console: a launcher starts it in a terminal.
    EXPECT_THAT(text, ::testing::HasSubstr("\nExec=zloty-podzial-terminal\n"));
    // The window's class is the program's name, as the window test sees it.
    EXPECT_THAT(text, ::testing::HasSubstr("\nStartupWMClass=zloty_podzial\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\nExec=env BGI_STEP=1 zloty-podzial-terminal\n")) << "the step-by-step action";
    const decode::Still icon = decode::read_png((share / "icons/hicolor/64x64/apps/zloty-podzial.png").string());
    EXPECT_EQ(icon.image.width(), 64);
    EXPECT_EQ(icon.image.height(), 64);
}

// The launcher gives xterm 40 lines, room for the whole trace, and any
// other terminal the program as it is; the desktop's own terminal first.
TEST_F(Installed, TheLauncherStartsTheDemonstrationInATerminalWithRoomForItsTrace)
{
    const std::string program = (prefix_->path() / "bin/zloty_podzial").string();
    struct Case {
        std::vector<std::string> terminals; // fake ones on PATH, the first as x-terminal-emulator
        std::string used, arguments;
    };
    const Case cases[] = {
        {{"xterm"}, "xterm", "-geometry 80x40 -e " + program + " --step"},
        {{"gnome-terminal", "xterm"}, "gnome-terminal", "-e " + program + " --step"},
        {{"uxterm", "xterm"}, "uxterm", "-geometry 80x40 -e " + program + " --step"},
    };
    for (const Case& c : cases) {
        TempDir bin;
        for (const std::string& name : c.terminals) {
            std::ofstream(bin / name) << "#!/bin/sh\necho \"$(basename \"$(readlink -f \"$0\")\") $*\" > "
                                      << (bin / "ran") << "\n";
            std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
        }
        std::filesystem::create_symlink(bin / c.terminals.front(), bin / "x-terminal-emulator");
        child::Process launcher({(prefix_->path() / "bin/zloty-podzial-terminal").string(), "--step"},
                                {.set_env = {{"PATH", bin.path().string() + ":/usr/bin:/bin"}}});
        const auto status = launcher.wait(10s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(WEXITSTATUS(*status), 0) << launcher.err();
        std::ifstream ran(bin / "ran");
        std::string line;
        std::getline(ran, line);
        EXPECT_EQ(line, c.used + " " + c.arguments);
    }
}

// A copy of the scripts in a tree of its own, with fake system commands in
// bin/ first on PATH, so that nothing is installed or built for real.
class Scripts : public ::testing::Test {
protected:
    Scripts()
    {
        std::filesystem::create_directories(tree_.path() / "scripts");
        std::filesystem::create_directories(tree_.path() / "bin");
        for (const char* name : {"run-demo.sh", "deps.sh"})
            std::filesystem::copy_file(std::string(EXAMPLES_DIR) + "/../scripts/" + name,
                                       tree_.path() / "scripts" / name);
    }

    // A command of the system, as a shell script that does what body says.
    void fake(const std::string& name, const std::string& body)
    {
        std::ofstream(tree_ / ("bin/" + name)) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(tree_ / ("bin/" + name), std::filesystem::perms::owner_all);
    }

    struct Run {
        int status = -1;
        std::string out, err;
    };
    Run script(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {})
    {
        std::vector<std::string> argv{"bash"};
        argv.insert(argv.end(), args.begin(), args.end());
        argv[1] = tree_ / ("scripts/" + argv[1]);
        child::Options o{.set_env = env,
                         .unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "DEBIAN_FRONTEND"},
                         .stdin_pipe = false};
        o.set_env["PATH"] = (tree_.path() / "bin").string() + ":/usr/bin:/bin";
        child::Process p(argv, o);
        Run r;
        r.out = p.read_all(30s);
        const auto status = p.wait(30s);
        r.err = p.err();
        if (status && WIFEXITED(*status))
            r.status = WEXITSTATUS(*status);
        return r;
    }

    std::string text_of(const std::string& name) const
    {
        std::ifstream in(tree_ / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDir tree_;
};

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A socket that listens, or one whose address nobody listens on once it is
// closed: a display that answers, and one that does not.
class Listener {
public:
    explicit Listener(int fd) : fd_(fd) {}
    ~Listener()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    void close()
    {
        ::close(fd_);
        fd_ = -1;
    }

    // On 127.0.0.1, at a port the system picks: X's display 0 is port 6000.
    static std::pair<std::unique_ptr<Listener>, int> tcp()
    {
        auto l = std::make_unique<Listener>(socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        EXPECT_EQ(bind(l->fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(listen(l->fd_, 4), 0);
        EXPECT_EQ(getsockname(l->fd_, reinterpret_cast<sockaddr*>(&a), &size), 0);
        return {std::move(l), ntohs(a.sin_port)};
    }
    static std::unique_ptr<Listener> local(const std::string& path)
    {
        auto l = std::make_unique<Listener>(socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        path.copy(a.sun_path, sizeof a.sun_path - 1);
        EXPECT_EQ(bind(l->fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(listen(l->fd_, 4), 0);
        return l;
    }

private:
    int fd_;
};

// A local X display number that no server answers on.
int display_nobody_serves()
{
    for (int n = 6473;; ++n) {
        bool answers = false;
        for (const std::string& path : {std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(n),
                                        "/tmp/.X11-unix/X" + std::to_string(n)}) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            path.copy(a.sun_path, sizeof a.sun_path - 1);
            answers = answers ||
                      connect(fd, reinterpret_cast<sockaddr*>(&a),
                              static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size())) == 0;
            close(fd);
        }
        if (!answers)
            return n;
    }
}

// Without a display that answers, the script stops at once, before any
// package or build, with one line that says how to record instead; with
// one, it goes on to the build.
TEST_F(Scripts, RunDemoChecksTheDisplayBeforeItInstallsOrBuilds)
{
    fake("cmake", "echo \"cmake $*\" >> '" + (tree_ / "built") + "'");
    fake("dpkg-query", "echo 'install ok installed'");
    auto [tcp, port] = Listener::tcp();
    auto [gone, gone_port] = Listener::tcp();
    gone->close();
    const auto wayland = Listener::local(tree_ / "wayland-7");
    const std::string x_display = "127.0.0.1:" + std::to_string(port - 6000);

    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        bool answers;
    };
    const Case cases[] = {
        {{"run-demo.sh"}, {}, false},
        {{"run-demo.sh", "--windows"}, {}, false},
        {{"run-demo.sh", "--step"}, {{"DISPLAY", ":" + std::to_string(display_nobody_serves())}}, false},
        {{"run-demo.sh"}, {{"DISPLAY", "127.0.0.1:" + std::to_string(gone_port - 6000) + ".0"}}, false},
        {{"run-demo.sh"}, {{"WAYLAND_DISPLAY", "wayland-8"}, {"XDG_RUNTIME_DIR", tree_.path().string()}}, false},
        {{"run-demo.sh"}, {{"DISPLAY", ""}}, false},
        {{"run-demo.sh", "--step"}, {{"DISPLAY", x_display}}, true},
        {{"run-demo.sh"}, {{"DISPLAY", x_display + ".0"}}, true},
        {{"run-demo.sh"}, {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", tree_.path().string()}}, true},
        {{"run-demo.sh"}, {{"WAYLAND_DISPLAY", tree_ / "wayland-7"}}, true},
    };
    for (const Case& c : cases) {
        std::string env;
        for (const auto& [name, value] : c.env)
            env += " " + name + "=" + value;
        SCOPED_TRACE(c.args.back() + env);
        std::filesystem::remove(tree_ / "built");
        const Run r = script(c.args, c.env);
        if (c.answers) {
            EXPECT_THAT(text_of("built"), ::testing::HasSubstr("-B build/demo")) << r.err;
            EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("record-demo.sh")));
            continue;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(std::filesystem::exists(tree_ / "built")) << "built before the display was checked";
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(lines_of(r.err).size(), 1u) << r.err;
        EXPECT_THAT(r.err, ::testing::HasSubstr("scripts/record-demo.sh"));
    }
}

// apt-get as a fake that chatters as the real one does, and notes what it
// was asked and whether it was told it has no one to ask; sudo as a fake
// that passes on only what its command line names, as the real one does.
class Deps : public Scripts {
protected:
    Deps()
    {
        fake("dpkg-query", "exit 1"); // nothing installed
        fake("sudo", "vars=\nwhile [ \"${1#*=}\" != \"$1\" ]; do vars=\"$vars $1\"; shift; done\n"
                     "exec env -i PATH=\"$PATH\" $vars \"$@\"");
        fake("apt-get", "echo \"$1 DEBIAN_FRONTEND=$DEBIAN_FRONTEND $*\" >> '" + (tree_ / "asked") + "'\n"
                        "for n in 1 2 3 4 5 6 7 8 9; do echo \"Unpacking package-$n ...\"; done\n"
                        "echo 'debconf: delaying package configuration' >&2\n"
                        "[ \"$1\" != install ] || [ ! -e '" + (tree_ / "apt-fails") + "' ] || "
                        "{ echo 'E: Unable to locate package' >&2; exit 100; }");
    }
    void as_user(int uid) { fake("id", "echo " + std::to_string(uid)); }
};

TEST_F(Deps, OneLinePerGroupOnTheTerminalAndAptsOutputInTheLog)
{
    for (const int uid : {1000, 0}) {
        SCOPED_TRACE("uid " + std::to_string(uid));
        as_user(uid);
        std::filesystem::remove(tree_ / "asked");
        const Run r = script({"deps.sh", "demo", "test", "windows"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), 3u) << r.out;

        // Every package apt is asked for is named on the one line of its
        // group, once; a package two groups share, on the first one's.
        const std::vector<std::string> asked = lines_of(text_of("asked"));
        ASSERT_EQ(asked.size(), 2u) << "update, then one install";
        EXPECT_THAT(asked[0], ::testing::StartsWith("update DEBIAN_FRONTEND=noninteractive "));
        EXPECT_THAT(asked[1], ::testing::StartsWith("install DEBIAN_FRONTEND=noninteractive "));
        std::istringstream words(asked[1]);
        std::set<std::string> packages;
        for (std::string w; words >> w;)
            if (w[0] != '-' && w.find('=') == std::string::npos && w != "install")
                packages.insert(w);
        for (const std::string& p : packages) {
            int on = 0;
            for (const std::string& line : lines)
                on += (" " + line + " ").find(" " + p + " ") != std::string::npos;
            EXPECT_EQ(on, 1) << p;
        }
        const auto on_line = [&](std::size_t n, const char* package) {
            return (" " + lines[n] + " ").find(std::string(" ") + package + " ") != std::string::npos;
        };
        EXPECT_TRUE(on_line(0, "libsdl2-dev") && on_line(0, "console-setup-linux")) << lines[0];
        EXPECT_TRUE(on_line(1, "xvfb")) << lines[1];
        EXPECT_TRUE(on_line(2, "wine") && !on_line(2, "console-setup-linux")) << lines[2];

        const std::string log = text_of("build/deps.log");
        EXPECT_THAT(log, ::testing::HasSubstr("Unpacking package-9"));
        EXPECT_THAT(log, ::testing::HasSubstr("debconf: delaying"));
    }
}

TEST_F(Deps, AFailedInstallNamesItsLogAndShowsWhereItEnds)
{
    as_user(1000);
    std::ofstream(tree_ / "apt-fails").close();
    const Run r = script({"deps.sh", "web-test"});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(lines_of(r.out).size(), 1u) << r.out;
    EXPECT_THAT(r.err, ::testing::HasSubstr(tree_ / "build/deps.log"));
    EXPECT_THAT(r.err, ::testing::HasSubstr("E: Unable to locate package"));
}

} // namespace
