// The options, their values, and the problem they name.
#include "liczby/command_line.h"

#include "liczby/number_text.h"
#include "liczby/presets.h"

namespace lekcja {

namespace {

// Reads the command line in two stages. parse_command_line walks the arguments once, matching each
// name against two tables that pair it with a member of Request, and keeps the values as raw text.
// problem_of then takes that Request, demands either a preset alone or all of f, a, b and eps, and
// only there turns the ends and the tolerance into numbers. Both stop at the first refusal and
// return it in place of a result.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Blanks around the number are ignored, yet the refusal quotes the text as it was given, blanks
// included.
std::variant<double, FieldError> number(const char* field, const std::string& text)
{
    if (const auto v = read_number(trimmed(text)))
        return *v;
    return refusal(field, 0, "not a number: '{}'", {text});
}

} // namespace

std::variant<Request, FieldError> parse_command_line(std::span<const std::string_view> args)
{
    Request r;
    // A pointer to member lets one loop fill whichever text field the name belongs to; a new
    // option with a value needs only a row here and its field.
    struct Valued {
        std::string_view name;
        std::optional<std::string> Request::*into;
    };
    const Valued valued[] = {{"--preset", &Request::preset}, {"--f", &Request::f},    {"--a", &Request::a},
                             {"--b", &Request::b},           {"--eps", &Request::eps}, {"--csv", &Request::csv},
                             {"--lang", &Request::lang}};
    struct Flag {
        std::string_view name;
        bool Request::*into;
    };
    const Flag flags[] = {{"--max", &Request::maximise}, {"--report", &Request::report},
                          {"--trace", &Request::trace},  {"--help", &Request::help}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inline_value;
        // Split at the first '=' only, so "--f=x=1" gives the name --f and the value "x=1".
        // Without the leading "--" the argument stays whole.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            inline_value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        bool known = false;
        for (const Valued& v : valued) {
            if (name != v.name)
                continue;
            known = true;
            if (!inline_value && i + 1 == args.size())
                return refusal(std::string(name), 0, "needs a value");
            // The ++i steps over the value, so it is not read as a name in the next round: "--a
            // -2" stores "-2". An option given twice keeps its last value.
            r.*v.into = std::string(inline_value ? *inline_value : args[++i]);
        }
        for (const Flag& f : flags) {
            if (name != f.name)
                continue;
            known = true;
            if (inline_value)
                return refusal(std::string(name), 0, "takes no value");
            r.*f.into = true;
        }
        if (name == "-h")
            known = r.help = true;
        // The message takes args[i] rather than name, which has lost anything after '=' by now.
        if (!known)
            return refusal(std::string(args[i]), 0, "unknown option (lekcja --help lists them)");
    }
    // "--csv=" gets this far as a value that is present but empty.
    if (r.csv && r.csv->empty())
        return refusal("--csv", 0, "needs a file name, or - for standard output");
    if (r.lang && *r.lang != "pl" && *r.lang != "en")
        return refusal("--lang", 0, "pl or en, not '{}'", {*r.lang});
    return r;
}

std::variant<Problem, FieldError> problem_of(const Request& r)
{
    if (r.preset) {
        // --max is not among the conflicts: it is passed on with the preset.
        if (r.f || r.a || r.b || r.eps)
            return refusal("preset", 0, "--preset stands alone, without --f, --a, --b or --eps");
        return preset_problem(*r.preset, r.maximise);
    }
    // The order matters: the loop over ends takes a, b and eps by their places 1 to 3, after f. It
    // also decides which missing field is named first.
    const std::pair<const char*, const std::optional<std::string>*> fields[] = {
        {"f", &r.f}, {"a", &r.a}, {"b", &r.b}, {"eps", &r.eps}};
    for (const auto& [name, value] : fields)
        if (!*value)
            return refusal(name, 0, "missing: give --{}, or --preset NAME", {name});
    double ends[3];
    for (int i = 0; i < 3; ++i) {
        // The dereferences are sound because the loop above has returned if any field was absent.
        auto v = number(fields[i + 1].first, **fields[i + 1].second);
        if (auto* e = std::get_if<FieldError>(&v))
            return *e;
        ends[i] = std::get<double>(v);
    }
    return make_problem(*r.f, ends[0], ends[1], ends[2], r.maximise);
}

std::string usage()
{
    std::string names;
    // The list comes from presets() at each call, so a new preset shows up in the help by itself;
    // the first name gets no comma before it.
    for (const Preset& p : presets())
        names += (names.empty() ? "" : ", ") + std::string(p.name);
    return "Usage: lekcja --preset NAME [--max] [--csv FILE] [--report] [--trace]\n"
           "       lekcja --f EXPR --a A --b B --eps E [--max] [--csv FILE] [--report] [--trace]\n"
           "The golden-section search for the minimum of f on [a, b], to a width of eps.\n"
           "  --preset NAME  one of " + names + "\n"
           "  --f EXPR       f of x: + - * / ^ ( ) x pi e sin cos tan exp log sqrt abs\n"
           "  --a, --b       the interval's ends; --eps the tolerance\n"
           "  --max          look for the maximum instead\n"
           "  --csv FILE     the table of every step as CSV (- for standard output)\n"
           "  --report       the results, one \"name: value\" line each\n"
           "  --trace        the steps as the demonstration prints them\n"
           "  --lang pl|en   the window's language (else the locale's: LC_ALL, LC_MESSAGES, LANG)\n"
           "Without --csv, --report or --trace it opens the lesson's window, with the problem\n"
           "given or the parabola preset; F1 there lists its keys.\n"
           "Bad input ends with status 2 and one line on standard error.\n";
}

} // namespace lekcja
