// The batch interface's command line, read into a request without touching
// a file or a stream:
//   lekcja --preset NAME [--max] [--csv FILE] [--report] [--trace]
//   lekcja --f EXPR --a A --b B --eps E [--max] [--csv FILE] [--report] [--trace]
// and, with neither --csv, --report nor --trace, the window:
//   lekcja [--preset NAME | --f EXPR --a A --b B --eps E] [--max] [--lang pl|en]
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "liczby/field_error.h"
#include "liczby/lesson.h"

namespace lekcja {

struct Request {
    std::optional<std::string> preset, f, a, b, eps;
    bool maximise = false;
    std::optional<std::string> csv; // a file, or "-" for standard output
    std::optional<std::string> lang; // "pl" or "en", the window's and the messages' language
    bool report = false;
    bool trace = false;
    bool help = false;

    bool writes() const { return csv || report || trace; }
    bool names_a_problem() const { return preset || f || a || b || eps; }
};

// The arguments after the program's name. "--name value" and
// "--name=value" are the same; a value may start with '-' (--a -2).
std::variant<Request, FieldError> parse_command_line(std::span<const std::string_view> args);

// The preset, or f, a, b and eps all given; a, b and eps are plain numbers.
std::variant<Problem, FieldError> problem_of(const Request& request);

// What --help prints.
std::string usage();

} // namespace lekcja
