// The lesson's figures, one "name: value" line each.
#include "liczby/number_text.h"
#include "liczby/writers.h"

namespace lekcja {

// These words go into the report's compare lines. The switch has no default, so a compiler can
// warn when a new Method lacks its case; the "?" is reached only by a value outside the enum.
const char* method_name(Method m)
{
    switch (m) {
    case Method::golden: return "golden";
    case Method::golden_without_reuse: return "golden-no-reuse";
    case Method::ternary: return "ternary";
    case Method::dichotomous: return "dichotomous";
    }
    return "?";
}

namespace {

const char* reason_word(StopReason r)
{
    switch (r) {
    case StopReason::ok: return "ok";
    case StopReason::stall: return "stall";
    case StopReason::not_finite: return "not-finite";
    }
    return "?";
}

// The bare reason word, with details added for a stall or a non-finite value: x = 0 and value =
// inf give "not-finite: f(0) = inf".
std::string stop_text(const Stop& s)
{
    std::string out = reason_word(s.reason);
    if (s.reason == StopReason::stall)
        out += s.out_of_order ? ": xL and xR no longer lie strictly between a and b"
                              : ": the width b - a did not shrink";
    if (s.reason == StopReason::not_finite)
        out += ": f(" + g17(s.x) + ") = " + g17(s.value);
    return out;
}

// Keeps the order of the vector: a swap followed by a first tie at step 12 reads "swapped,
// first-tie 12".
std::string notices_text(const std::vector<Notice>& notices)
{
    std::string out;
    for (const Notice& n : notices) {
        out += out.empty() ? "" : ", ";
        switch (n.kind) {
        case NoticeKind::swapped: out += "swapped"; break;
        case NoticeKind::resolution: out += "resolution"; break;
        case NoticeKind::first_tie: out += "first-tie " + std::to_string(n.step); break;
        }
    }
    return out.empty() ? "none" : out;
}

// Skipped samples are not named here but have a line of their own in report, so "none" can stand
// beside a samples-skipped above zero.
std::string warnings_text(const Warnings& w)
{
    std::string out;
    const auto add = [&out](bool on, const char* name) {
        // The comma depends on what is already in out, so it is right whichever flags are set:
        // several_minima and flat alone give "W1, flat".
        if (on)
            out += (out.empty() ? "" : ", ") + std::string(name);
    };
    add(w.several_minima, "W1");
    add(w.lowest_outside, "W2");
    add(w.at_an_end, "W3");
    add(w.flat, "flat");
    return out.empty() ? "none" : out;
}

// Reads the run's last row, so the run must have at least row 0; with row 0 alone it reports 0
// steps and the starting interval.
std::string compare_line(const Run& run)
{
    return std::string("compare ") + method_name(run.method) + ": steps " + std::to_string(run.steps()) +
           " evaluations " + std::to_string(run.evaluations) + " interval " + g17(run.last().a) + ' ' +
           g17(run.last().b) + " stop " + reason_word(run.stop.reason) + '\n';
}

} // namespace

std::string report(const Lesson& lesson)
{
    const Run& run = lesson.run;
    const auto line = [](const char* name, const std::string& value) {
        return std::string(name) + ": " + value + '\n';
    };
    std::string out;
    out += line("steps", std::to_string(run.steps()));
    out += line("evaluations", std::to_string(run.evaluations));
    // g17 writes 17 significant digits, so 0.1 appears as 0.10000000000000001 and reads back as
    // the same double.
    out += line("interval", g17(run.last().a) + ' ' + g17(run.last().b));
    out += line("width", g17(run.last().width));
    out += line("estimate", g17(run.estimate()));
    out += line("bound", g17(run.bound()));
    out += line("best", run.best ? "x " + g17(run.best->x) + " f " + g17(run.best->f) : "none");
    // The one line that can be absent; a reader should find lines by name and not by position.
    if (lesson.true_error)
        out += line("true-error", g17(*lesson.true_error));
    out += line("ties", std::to_string(run.ties));
    out += line("stop", stop_text(run.stop));
    out += line("notices", notices_text(run.notices));
    out += line("warnings", warnings_text(run.warnings));
    out += line("samples-skipped", std::to_string(run.warnings.skipped));
    out += line("formula-steps", std::to_string(lesson.theory.formula_steps));
    out += line("formula-width", g17(lesson.theory.width_after_steps));
    out += line("fibonacci", "N " + std::to_string(lesson.theory.fibonacci_n) + " width " +
                                 g17(lesson.theory.fibonacci_width));
    // The main run comes first in the same format, then the others in the order teach added them:
    // golden-no-reuse, ternary, dichotomous.
    out += compare_line(run);
    for (const Run& other : lesson.compared)
        out += compare_line(other);
    return out;
}

} // namespace lekcja
