// A problem from its fields or a preset, and the lesson's runs.
#include "liczby/lesson.h"

#include <cmath>

#include "liczby/presets.h"
#include "liczby/search.h"

namespace lekcja {

// f is parsed before the numbers are checked, so when both are wrong the caller gets only the
// error about f.
std::variant<Problem, FieldError> make_problem(const std::string& f, double a, double b, double eps,
                                               bool maximise)
{
    auto parsed = parse_expression(f);
    if (auto* e = std::get_if<FieldError>(&parsed))
        return *e;
    auto start = check_start(a, b, eps);
    if (auto* e = std::get_if<FieldError>(&start))
        return *e;
    // The name and the minimiser stay empty here; preset_problem fills them in once this has
    // succeeded.
    return Problem{"", f, std::get<Expression>(parsed), std::get<Start>(start), maximise, std::nullopt};
}

std::variant<Problem, FieldError> preset_problem(const std::string& name, bool maximise)
{
    const Preset* p = find_preset(name);
    if (!p) {
        std::string names;
        // The list is built from the table itself, so a new preset turns up in the message
        // unprompted.
        for (const Preset& q : presets())
            names += (names.empty() ? "" : ", ") + std::string(q.name);
        return refusal("preset", 0, "no preset named '{}' (there are {})", {name, names});
    }
    auto made = make_problem(std::string(p->f), p->a, p->b, p->eps, maximise);
    if (auto* problem = std::get_if<Problem>(&made)) {
        problem->name = p->name;
        // The table holds where f is lowest. When maximising, the search heads elsewhere, so the
        // minimiser stays unset and teach then gives no true error.
        if (!maximise)
            problem->minimiser = p->minimiser;
    }
    return made;
}

Lesson teach(const Problem& problem)
{
    const Objective f{problem.f, problem.maximise};
    // All four runs take the same objective and start, which makes their step and evaluation
    // counts comparable.
    Lesson lesson{problem, golden(f, problem.start), {}, {}, std::nullopt};
    lesson.compared.push_back(golden_without_reuse(f, problem.start));
    lesson.compared.push_back(ternary(f, problem.start));
    lesson.compared.push_back(dichotomous(f, problem.start));
    // Needs the finished golden run, whose step count it takes.
    lesson.theory = theory(problem.start, lesson.run.steps());
    if (problem.minimiser)
        lesson.true_error = std::fabs(lesson.run.estimate() - *problem.minimiser);
    return lesson;
}

} // namespace lekcja
