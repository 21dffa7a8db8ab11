// One lesson's problem and everything computed from it: the golden-section
// run, the runs it is compared with, and the theory beside them.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "liczby/expression.h"
#include "liczby/field_error.h"
#include "liczby/run.h"
#include "liczby/start.h"
#include "liczby/theory.h"

namespace lekcja {

struct Problem {
    std::string name; // the preset's, or empty
    std::string f_text;
    Expression f;
    Start start;
    bool maximise = false;
    // Where f's minimum on [a, b] truly is, when that is known.
    std::optional<double> minimiser;
};

// f parsed, the start checked: an error names the field that is wrong.
std::variant<Problem, FieldError> make_problem(const std::string& f, double a, double b, double eps,
                                               bool maximise);
std::variant<Problem, FieldError> preset_problem(const std::string& name, bool maximise);

struct Lesson {
    Problem problem;
    Run run; // the golden-section search with reuse
    // Without reuse, ternary and dichotomous, on the same f, [a, b] and eps.
    std::vector<Run> compared;
    Theory theory;
    // |estimate - minimiser|, which unlike the bound need not shrink at every step.
    std::optional<double> true_error;
};

Lesson teach(const Problem& problem);

} // namespace lekcja
