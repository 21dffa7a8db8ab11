// lekcja, the lesson on the golden-section search: with --csv, --report or
// --trace it writes what was asked and ends without a window (the batch
// interface); otherwise it opens the lesson's window on the problem given,
// or on the parabola preset.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "liczby/command_line.h"
#include "liczby/presets.h"
#include "liczby/writers.h"
#include "okno/control.h"
#include "okno/window.h"

namespace {

using lekcja::okno::Language;

int refuse(const lekcja::FieldError& e, Language language)
{
    std::fprintf(stderr, "lekcja: %s\n", lekcja::okno::describe(e, language).c_str());
    return 2;
}

bool write_all(std::FILE* out, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

Language language_of(const lekcja::Request& request)
{
    if (request.lang)
        if (const auto named = lekcja::okno::language_named(*request.lang))
            return *named;
    return lekcja::okno::language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// The window on the request's problem, already checked, in its form.
int open_window(const lekcja::Request& request, Language language)
{
    lekcja::okno::State s;
    s.language = language;
    const auto presets = lekcja::presets();
    const std::string_view preset = request.preset ? std::string_view(*request.preset) : "parabola";
    if (request.f) {
        s.form.f = {*request.f, request.f->size()};
        s.form.a = {*request.a, request.a->size()};
        s.form.b = {*request.b, request.b->size()};
        s.form.eps = {*request.eps, request.eps->size()};
    } else {
        for (std::size_t i = 0; i < presets.size(); ++i)
            if (presets[i].name == preset)
                lekcja::okno::choose_preset(s, static_cast<int>(i));
    }
    s.form.maximise = request.maximise;
    lekcja::okno::run_form(s);
    return lekcja::okno::run_window(std::move(s));
}

#if defined(__EMSCRIPTEN__)
// The web page's query carries a lesson as these options, any of them left
// out. There is no terminal to refuse it in: a bad one is told in the
// page's console and in the form, with the field marked, and the default
// lesson stays on view; an option left out keeps the default's value.
int open_page(std::span<const std::string_view> args, Language language)
{
    lekcja::okno::State s;
    s.language = language;
    const auto presets = lekcja::presets();
    const auto choose = [&](std::string_view name) {
        for (std::size_t i = 0; i < presets.size(); ++i)
            if (presets[i].name == name) {
                lekcja::okno::choose_preset(s, static_cast<int>(i));
                return true;
            }
        return false;
    };
    choose("parabola");
    lekcja::okno::run_form(s);
    const auto told = [&](const lekcja::FieldError& e) {
        std::fprintf(stderr, "lekcja: %s\n", lekcja::okno::describe(e, language).c_str());
    };
    lekcja::Request asked;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string_view name = args[i], value = args[i + 1];
        const std::string v(value);
        if (name == "--preset") asked.preset = v;
        else if (name == "--f") asked.f = v;
        else if (name == "--a") asked.a = v;
        else if (name == "--b") asked.b = v;
        else if (name == "--eps") asked.eps = v;
        else if (name == "--max") asked.maximise = value == "1" || value == "yes" || value == "true" || value == "on";
    }
    if (asked.preset && !choose(*asked.preset)) {
        const auto refused = lekcja::preset_problem(*asked.preset, false);
        if (const auto* e = std::get_if<lekcja::FieldError>(&refused))
            told(*e);
        asked.preset.reset();
    }
    lekcja::okno::Form& form = s.form;
    for (const auto& [given, field] : {std::pair{&asked.f, &form.f}, std::pair{&asked.a, &form.a},
                                       std::pair{&asked.b, &form.b}, std::pair{&asked.eps, &form.eps}})
        if (*given) {
            *field = {**given, (*given)->size()};
            form.preset = -1;
        }
    if (asked.maximise != form.maximise) {
        form.maximise = asked.maximise;
        form.preset = -1;
    }
    if (asked.preset || form.preset == -1) {
        // The default lesson stays when this one is refused.
        std::optional<lekcja::Lesson> kept = s.lesson;
        if (!lekcja::okno::run_form(s)) {
            told(*form.error);
            s.lesson = std::move(kept);
            s.step = 0;
        }
    }
    return lekcja::okno::run_window(std::move(s));
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // The numbers never read the locale (liczby/number_text.h).
    std::setlocale(LC_ALL, "");
#if defined(_WIN32)
    // LF alone, as on every other platform: the same bytes everywhere.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#if defined(__EMSCRIPTEN__)
    // The page passes its query's lesson as "--page" and pairs of an option and its value.
    if (!args.empty() && args[0] == "--page") {
        const std::span<const std::string_view> pairs(args.data() + 1, args.size() - 1);
        lekcja::Request guess;
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == "--lang")
                guess.lang = std::string(pairs[i + 1]);
        return open_page(pairs, language_of(guess));
    }
#endif
    const auto parsed = lekcja::parse_command_line(args);
    if (const auto* e = std::get_if<lekcja::FieldError>(&parsed)) {
        // The language of the message: --lang where it was read, else the locale's.
        lekcja::Request guess;
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--lang")
                guess.lang = std::string(args[i + 1]);
        return refuse(*e, language_of(guess));
    }
    const lekcja::Request& request = std::get<lekcja::Request>(parsed);
    if (request.help) {
        std::fputs(lekcja::usage().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const Language language = language_of(request);
    if (!request.writes() && !request.names_a_problem())
        return open_window(request, language);
    const auto problem = lekcja::problem_of(request);
    if (const auto* e = std::get_if<lekcja::FieldError>(&problem))
        return refuse(*e, language);
    if (!request.writes())
        return open_window(request, language);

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
