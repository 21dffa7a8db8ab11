// The Windows build of lekcja under Wine against this build's: the same
// bytes for every problem made of + - * / ^ (and sqrt, which IEEE 754
// rounds exactly too), and numbers within 1e-12 for those with sin or log,
// whose last bits are the C library's own. The same LF line ends, in a
// file as on a pipe, and the same refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;

class LekcjaUnderWine : public ::testing::Test {
protected:
    // No wineserver of the prefix's outlives a test, as the other Wine tests expect.
    LekcjaUnderWine() { end_wineserver(); }
    ~LekcjaUnderWine() override { end_wineserver(); }

    static void end_wineserver()
    {
        for (const char* how : {"-k", "-w"}) {
            child::Process server({"wineserver", how}, {.set_env = {{"WINEPREFIX", WINE_PREFIX}}});
            server.wait(30s);
        }
    }

    static Outcome windows(const std::vector<std::string>& args, const std::string& cwd = {})
    {
        return run_program("/usr/bin/wine", with(WINDOWS_LEKCJA, args),
                           {.set_env = {{"WINEPREFIX", WINE_PREFIX},
                                        {"WINEDEBUG", "-all"},
                                        {"WINEDLLOVERRIDES", "winedbg.exe=d;mscoree=d;mshtml=d"}},
                            .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
                            .stdin_pipe = false,
                            .cwd = cwd});
    }

    static Outcome linux(const std::vector<std::string>& args) { return run_program(LEKCJA, args); }

    static std::vector<std::string> with(const std::string& first, const std::vector<std::string>& rest)
    {
        std::vector<std::string> all{first};
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }
};

// One line of output in fields; the CSV's by ',', the others whole.
std::vector<std::vector<std::string>> fields(const std::string& text)
{
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> row;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, line.find(',') != std::string::npos ? ',' : ' ');)
            row.push_back(field);
        out.push_back(row);
    }
    return out;
}

// Equal text, or two numbers within 1e-12 of each other's size.
bool close(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    char* end_a = nullptr;
    char* end_b = nullptr;
    const double x = std::strtod(a.c_str(), &end_a);
    const double y = std::strtod(b.c_str(), &end_b);
    return !a.empty() && !b.empty() && *end_a == '\0' && *end_b == '\0' &&
           std::fabs(x - y) <= 1e-12 * std::fmax(std::fabs(x), std::fabs(y));
}

TEST_F(LekcjaUnderWine, PolynomialsGiveTheSameBytes)
{
    const std::vector<std::vector<std::string>> problems = {
        {"--preset", "parabola"}, {"--preset", "two-minima"}, {"--preset", "offset"},
        {"--preset", "flat"},     {"--preset", "pole"},       {"--preset", "sqrt"},
        {"--preset", "two-minima", "--max"},
        {"--f", "x^3-2*x+1/(x+3)^2", "--a", "2", "--b", "-1", "--eps", "1e-12"},
        {"--f", "(x-2)^2", "--a", "0", "--b", "5", "--eps", "1e-20"},
    };
    for (const auto& problem : problems) {
        const std::vector<std::string> args = with("--csv", with("-", with("--report", with("--trace", problem))));
        SCOPED_TRACE(problem[1]);
        const Outcome here = linux(args);
        const Outcome there = windows(args);
        ASSERT_EQ(here.status, 0);
        EXPECT_EQ(there.status, 0) << there.err;
        EXPECT_EQ(there.out, here.out);
    }
}

TEST_F(LekcjaUnderWine, SinAndLogAgreeTo1e12)
{
    for (const char* preset : {"demo", "xlogx"}) {
        SCOPED_TRACE(preset);
        const std::vector<std::string> args{"--preset", preset, "--csv", "-", "--report", "--trace"};
        const auto here = fields(linux(args).out);
        const auto there = fields(windows(args).out);
        ASSERT_EQ(there.size(), here.size());
        ASSERT_GT(here.size(), 20u);
        for (std::size_t i = 0; i < here.size(); ++i) {
            ASSERT_EQ(there[i].size(), here[i].size()) << "line " << i;
            for (std::size_t j = 0; j < here[i].size(); ++j)
                EXPECT_TRUE(close(there[i][j], here[i][j]))
                    << "line " << i << ": " << there[i][j] << ", here " << here[i][j];
        }
    }
}

TEST_F(LekcjaUnderWine, AFileHasTheSameBytesAndBadInputTheSameLine)
{
    TempDir dir;
    const Outcome written = windows({"--preset", "two-minima", "--csv", "lesson.csv"}, dir.path().string());
    EXPECT_EQ(written.status, 0) << written.err;
    std::ifstream in(dir / "lesson.csv", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file, linux({"--preset", "two-minima", "--csv", "-"}).out);

    const Outcome refused = windows({"--f", "x**2", "--a", "0", "--b", "1", "--eps", "1e-3", "--csv", "-"});
    EXPECT_EQ(refused.status, 2);
    // Standard error is in text mode on Windows: its line ends in CR LF.
    EXPECT_EQ(refused.err, "lekcja: f: column 2: '**' is not an operator: use ^ for a power\r\n");
    EXPECT_EQ(refused.out, "");
}

} // namespace
