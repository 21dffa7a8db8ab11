// A recording run under resource limits the kit cannot work within: each
// ends with a message that names the real cause and status 1, leaving an
// older recording of that name as it was and nothing else behind. Not in
// sanitizer builds, whose runtimes need the address space these limits take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>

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

INSTANTIATE_TEST_SUITE_P(
    Resources, Limited,
    ::testing::Values(
        // Each thread's stack as large as the whole address space allowed.
        LimitCase{"no_room_for_a_thread", "ulimit -s 1900000; ulimit -v 2000000", "draw",
                  "Error: initwindow: cannot start"},
        // Room for the standard streams, the kit's own and the temporary
        // file, but none for fontconfig.
        LimitCase{"no_file_descriptor_for_the_font", "ulimit -n 6", "text",
                  "Error: no usable font: fontconfig could not look for the sans-serif face: Too many open files"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
