// The lekcja program in a window on an X server of the test's own, driven
// by keys typed into it through XTEST as a teacher types them: f edited
// and run, 18 steps on and 18 back, a jump to 7, a click on a row, the
// CSV and the slides written. The window shows, pixel for pixel, what the
// program records without a display for the same lesson at the same step,
// and has the lesson's own class and icon.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture.h"
#include "private_x.h"
#include "run_program.h"
#include "temp_dir.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;

const std::vector<std::string> typed_lesson{"--f", "x^2-4*x", "--a", "0", "--b", "5", "--eps", "0.001"};

// The picture recorded without a display after keys, for the lesson args.
Picture recorded(const std::vector<std::string>& args, const std::string& keys)
{
    TempDir dir;
    child::Options o = child::recording_only(dir / "final.png");
    o.unset_env.insert(o.unset_env.end(), {"LC_ALL", "LC_MESSAGES", "LANG"});
    std::vector<std::string> argv{LEKCJA};
    argv.insert(argv.end(), args.begin(), args.end());
    child::Process p(argv, o);
    p.write_stdin(keys);
    p.close_stdin();
    p.wait(60s);
    return png_picture(dir / "final.png");
}

Picture shot(Display* d, Window w)
{
    const std::vector<bgi::Rgb> pixels = xwin::screenshot(d, w);
    Picture p{960, 640, {}};
    for (const bgi::Rgb& c : pixels)
        p.rgb.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    return p;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LessonInAWindow, KeysTypedIntoItRunAWholeLesson)
{
    PrivateX server("1280x1024x24");
    xwin::Connection x(server.display());
    TempDir dir;
    child::Process lekcja({LEKCJA}, {.set_env = {{"DISPLAY", server.display()}, {"BGI_ZOOM", "1"}},
                                     .unset_env = {"LC_ALL", "LC_MESSAGES", "LANG", "BGI_RECORD", "WAYLAND_DISPLAY"},
                                     .stdin_pipe = false,
                                     .cwd = dir.path().string()});
    Window w = 0;
    ASSERT_TRUE(xwin::wait_until(x.get(), DefaultRootWindow(x.get()), [&] {
        w = xwin::find(x.get(), "Lesson: the golden-section search");
        return w != 0;
    }, 20s)) << lekcja.err();
    const auto shows = [&](const Picture& expected) {
        return xwin::wait_until(x.get(), w, [&] {
            const xwin::Geometry g = xwin::geometry(x.get(), w);
            return g.width == 960 && g.height == 640 && shot(x.get(), w) == expected;
        }, 20s);
    };
    const auto type = [&](const std::vector<const char*>& keys) {
        for (const char* k : keys)
            xwin::type_key(x.get(), w, k);
    };
    // Its class and its icon are the lesson's own, for the desktop's menu.
    EXPECT_EQ(xwin::wm_class(x.get(), w), "lekcja");
    const xwin::WmIcon icon = xwin::wm_icon(x.get(), w);
    const Picture drawn = png_picture(LEKCJA_ICON);
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    for (std::size_t i = 0; i < icon.argb.size(); ++i)
        ASSERT_EQ(icon.argb[i] & 0xFFFFFFu, drawn.rgb[i]) << "icon pixel " << i;
    const Picture start = recorded({}, "");
    ASSERT_TRUE(shows(start)) << "the parabola at step 0";

    // f typed over, b among its letters: it goes into f and steps nothing,
    // so that between the form and the status line the picture stays.
    type({"Tab", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "b"});
    const Picture middle = part(start, 0, 44, 960, 573);
    ASSERT_TRUE(xwin::wait_until(x.get(), w, [&] {
        const Picture now = shot(x.get(), w);
        return now.at(62, 12) != start.at(62, 12) && part(now, 0, 44, 960, 573) == middle;
    }, 20s)) << "b typed into f";
    type({"BackSpace", "x", "Shift_L+6", "2", "minus", "4", "Shift_L+8", "x", "Return"});
    const Picture first = recorded(typed_lesson, "");
    ASSERT_TRUE(shows(first)) << "the lesson typed, at step 0";
    std::vector<const char*> on(18, "Right"), back(18, "Left");
    type(on);
    const Picture last = recorded(typed_lesson, std::string("\0O", 2));
    ASSERT_FALSE(last == first);
    ASSERT_TRUE(shows(last)) << "18 steps on";
    type(back);
    ASSERT_TRUE(shows(first)) << "18 steps back";
    type({"7", "Return"});
    ASSERT_TRUE(shows(recorded(typed_lesson, std::string(7, ' ')))) << "7, Enter";
    // A click on the table's line 3 (its lines are 19 pixels from row 339).
    xwin::move_pointer(x.get(), w, 300, 339 + 3 * 19 + 9);
    xwin::click(x.get(), 1);
    ASSERT_TRUE(shows(recorded(typed_lesson, "3\r"))) << "a click on row 3";

    type({"c", "s", "Return"});
    ASSERT_TRUE(xwin::wait_until(x.get(), w, [&] {
        return lekcja.read_err_until("pictures into", 100ms).find("pictures into") != std::string::npos;
    }, 30s)) << lekcja.err();
    type({"Escape"});
    const auto status = lekcja.wait(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;

    std::string csv, folder;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        (e.is_directory() ? folder : csv) = e.path().filename().string();
    EXPECT_EQ(lekcja.err(), "lekcja: wrote " + csv + "\nlekcja: wrote 19 pictures into " + folder + "\n");
    std::vector<std::string> batch_args = typed_lesson;
    batch_args.insert(batch_args.end(), {"--csv", "-"});
    EXPECT_EQ(read_file(dir / csv), run_program(LEKCJA, batch_args).out);
    EXPECT_TRUE(same_picture(png_picture(dir / (folder + "/08.png")), recorded(typed_lesson, "7\r")));
}

} // namespace
