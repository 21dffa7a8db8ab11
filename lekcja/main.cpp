// lekcja, the lesson on the golden-section search. For now its batch
// interface: with --csv, --report or --trace it writes what was asked and
// ends without a window; the lesson's window is yet to come.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "liczby/command_line.h"
#include "liczby/writers.h"

namespace {

int refuse(const lekcja::FieldError& e)
{
    std::fprintf(stderr, "lekcja: %s\n", lekcja::describe(e).c_str());
    return 2;
}

bool write_all(std::FILE* out, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

int no_window()
{
    std::fputs("lekcja: the lesson's window is not built yet; ask for --csv FILE, --report or --trace "
               "(lekcja --help)\n",
               stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The window will speak the user's language; the numbers never read
    // the locale (liczby/number_text.h).
    std::setlocale(LC_ALL, "");
#if defined(_WIN32)
    // LF alone, as on every other platform: the same bytes everywhere.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = lekcja::parse_command_line(args);
    if (const auto* e = std::get_if<lekcja::FieldError>(&parsed))
        return refuse(*e);
    const lekcja::Request& request = std::get<lekcja::Request>(parsed);
    if (request.help) {
        std::fputs(lekcja::usage().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!request.writes() && !request.names_a_problem())
        return no_window();
    const auto problem = lekcja::problem_of(request);
    if (const auto* e = std::get_if<lekcja::FieldError>(&problem))
        return refuse(*e);
    if (!request.writes())
        return no_window();

    const lekcja::Lesson lesson = lekcja::teach(std::get<lekcja::Problem>(problem));
    if (request.csv && *request.csv != "-") {
        std::FILE* file = std::fopen(request.csv->c_str(), "wb");
        const bool written = file && write_all(file, lekcja::csv(lesson.run));
        const int error = errno;
        if (!file || std::fclose(file) != 0 || !written) {
            std::fprintf(stderr, "lekcja: --csv: cannot write %s: %s\n", request.csv->c_str(),
                         std::strerror(error));
            return 1;
        }
    }
    std::string out;
    if (request.csv && *request.csv == "-")
        out += lekcja::csv(lesson.run);
    if (request.report)
        out += lekcja::report(lesson);
    if (request.trace)
        out += lekcja::trace(lesson.run);
    if (!write_all(stdout, out) || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "lekcja: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
