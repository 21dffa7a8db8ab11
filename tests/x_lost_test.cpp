// The X server going away during the kit's very first requests, before the
// window exists: a relay between the program and a private X server cuts
// the connection once the server has answered the connection setup and a
// given number of bytes more. The program ends with the kit's own message
// and status 1, and a recording leaves nothing behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "child.h"
#include "private_x.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

sockaddr_un x_address(int display, bool abstract)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    std::memcpy(a.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
    return a;
}

socklen_t length_of(const sockaddr_un& a, bool abstract)
{
    const std::size_t path = std::strlen(a.sun_path + (abstract ? 1 : 0)) + (abstract ? 1 : 0);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path);
}

// Listens as X display :number (the abstract socket Xlib tries first) and
// relays each client to the real server, cutting both ends once the server
// has sent its setup answer and `then` bytes more. (SDL first opens a
// connection only to see that the display is there.)
class CuttingRelay {
public:
    CuttingRelay(int real_display, std::size_t then) : real_(real_display), then_(then)
    {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (number_ = 300; number_ < 400; ++number_) {
            const sockaddr_un a = x_address(number_, true);
            if (access(("/tmp/.X11-unix/X" + std::to_string(number_)).c_str(), F_OK) != 0 &&
                bind(listener_, reinterpret_cast<const sockaddr*>(&a), length_of(a, true)) == 0)
                break;
        }
        if (number_ == 400 || listen(listener_, 4) != 0)
            throw std::runtime_error("no free display number for the relay");
        thread_ = std::thread([this] {
            for (int client; (client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                relays_.emplace_back([this, client] { relay(client); });
        });
    }
    ~CuttingRelay()
    {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        for (std::thread& t : relays_)
            t.join();
        close(listener_);
    }

    std::string display() const { return ":" + std::to_string(number_); }

private:
    void relay(int accepted)
    {
        const Fd client(accepted);
        const Fd server(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_un a = x_address(real_, false);
        if (connect(server.get(), reinterpret_cast<const sockaddr*>(&a), length_of(a, false)) != 0)
            return;
        std::string answer; // what the server sent, for the setup answer's length
        std::size_t limit = SIZE_MAX;
        pollfd fds[2] = {{client.get(), POLLIN, 0}, {server.get(), POLLIN, 0}};
        char buffer[4096];
        while (poll(fds, 2, 10000) > 0) {
            if (fds[0].revents) {
                const ssize_t n = read(client.get(), buffer, sizeof buffer);
                if (n <= 0 || write(server.get(), buffer, static_cast<size_t>(n)) != n)
                    return;
            }
            if (fds[1].revents) {
                ssize_t n = read(server.get(), buffer, sizeof buffer);
                if (n <= 0)
                    return;
                const std::size_t before = answer.size();
                answer.append(buffer, static_cast<size_t>(n));
                if (limit == SIZE_MAX && answer.size() >= 8) {
                    // 8 bytes, then the additional data's length in 4-byte
                    // units (the client's byte order: Xlib here says LSB first).
                    const auto units = static_cast<unsigned char>(answer[6]) |
                                       static_cast<unsigned char>(answer[7]) << 8;
                    limit = 8 + 4 * std::size_t(units) + then_;
                }
                if (answer.size() >= limit)
                    n = static_cast<ssize_t>(limit - before);
                if (n > 0 && write(client.get(), buffer, static_cast<size_t>(n)) != n)
                    return;
                if (answer.size() >= limit)
                    return; // both ends close here
            }
        }
    }

    int real_;
    std::size_t then_;
    int listener_ = -1;
    int number_ = 0;
    std::thread thread_;                // accepts
    std::vector<std::thread> relays_; // the accepting thread's until it ends
};

class FirstRequests : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FirstRequests, AServerGoneEndsTheRunWithTheKitsMessageAndLeavesNoRecording)
{
    PrivateX x;
    CuttingRelay relay(std::stoi(x.display().substr(1)), GetParam());
    TempDir dir;
    std::ofstream(dir / "run.gif") << "an older recording";
    child::Process p({SIGNALS_TARGET, "draw"},
                     {.set_env = {{"DISPLAY", relay.display()}, {"BGI_RECORD", dir / "run.gif"}},
                      .unset_env = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}});
    const auto status = p.wait(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status << "\n" << p.err();
    EXPECT_THAT(p.err(), ::testing::ContainsRegex("Error: the connection to the display [^\n]*" +
                                                  relay.display() + " was lost"));
    EXPECT_THAT(p.err(), Not(HasSubstr("XIO"))) << "Xlib's own message";
    std::ifstream in(dir / "run.gif");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older recording");
    EXPECT_EQ(dir.names(), std::set<std::string>{"run.gif"});
}

// Bytes of the server's answers let through after the connection setup:
// none, its first reply, and a few more.
INSTANTIATE_TEST_SUITE_P(CutAfter, FirstRequests, ::testing::Values(0, 32, 96, 400));

// A display of 8 bits a pixel, which the kit cannot draw to, is named as
// such at initwindow, not as a missing display.
TEST(Depth, AnEightBitDisplayIsReportedAsNotSupported)
{
    PrivateX x("800x600x8");
    child::Process p({SIGNALS_TARGET, "draw"}, {.set_env = {{"DISPLAY", x.display()}},
                                                .unset_env = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}});
    const auto status = p.wait(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status; // initwindow failed
    EXPECT_THAT(p.err(), HasSubstr("the display's colour depth, 8 bits, is not supported"));
}

} // namespace
