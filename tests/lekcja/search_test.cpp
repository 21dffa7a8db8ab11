// The lesson's searches against numbers worked out independently in
// Python from the same rules (tests/lekcja/model.py; tests/lekcja/tables.py
// prints these tables): every preset's end, its first and last rows, the
// comparison searches, the theory, the checks on a, b and eps, the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "liczby/engine.h"
#include "liczby/lesson.h"
#include "liczby/number_text.h"
#include "liczby/progress.h"
#include "liczby/search.h"
#include "liczby/writers.h"

namespace {

using namespace lekcja;

// Serves as input to the checks on a, b and eps and as an expected value. As an expected value it
// must go through agrees, because NaN compares unequal even to itself.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// An expected value that must be absent, which is not the same as NaN. In sqrt's row 0, f(xL) is
// NaN because it was computed and is not finite, while f(xR) is none because the run stopped
// before computing it.
constexpr std::optional<double> none = std::nullopt;

// The presets with sin or log are exact where the C library is the one
// Python used (glibc); elsewhere they agree to 1e-12 relative. The others
// use only + - * / and whole powers, and are exact everywhere.
bool exact_here(const std::string& preset)
{
#if defined(__GLIBC__)
    (void)preset;
    // With glibc every preset is held to bit-for-bit equality, so the name does not matter; the
    // cast above only keeps the unused parameter from drawing a warning.
    return true;
#else
    // Only these two names get the relative tolerance. A new preset that calls the C library's sin
    // or log has to be added here, or its figures may fail on other platforms by a last digit.
    return preset != "demo" && preset != "xlogx";
#endif
}

::testing::AssertionResult agrees(std::optional<double> got, std::optional<double> want, bool exact = true)
{
    // Two absent values agree. If just one is absent, every test below fails on its got && want
    // and the call falls through to the failure message.
    if (!got && !want)
        return ::testing::AssertionSuccess();
    // This has to come before the comparison below, where neither == nor the tolerance can be true
    // for NaN.
    if (got && want && std::isnan(*got) && std::isnan(*want))
        return ::testing::AssertionSuccess();
    // The tolerance scales with the expected value: a width of 270 may be off by 2.7e-10, one of
    // 6.6e-7 by 6.6e-19. An expected 0 leaves no room at all, so it must be met exactly.
    if (got && want && (exact ? *got == *want : std::fabs(*got - *want) <= 1e-12 * std::fabs(*want)))
        return ::testing::AssertionSuccess();
    // An absent value is printed as a word, so that a failure tells it apart from a NaN.
    const auto text = [](std::optional<double> v) { return v ? g17(*v) : std::string("none"); };
    return ::testing::AssertionFailure() << "got " << text(got) << ", expected " << text(want);
}

// Unwraps a preset for a test. ADD_FAILURE records why a preset was refused but does not return,
// so std::get then throws and the test goes no further with a missing Problem.
Problem preset(const char* name, bool maximise = false)
{
    auto p = preset_problem(name, maximise);
    if (auto* e = std::get_if<FieldError>(&p))
        ADD_FAILURE() << describe(*e);
    return std::get<Problem>(p);
}

// The same unwrapping for a formula given as text with its own interval. The ends may be given
// reversed, which the swapping test relies on; a refused field is reported and then std::get
// throws.
Problem custom(const char* f, double a, double b, double eps, bool maximise = false)
{
    auto p = make_problem(f, a, b, eps, maximise);
    if (auto* e = std::get_if<FieldError>(&p))
        ADD_FAILURE() << describe(*e);
    return std::get<Problem>(p);
}

// Runs the golden search alone, without the comparison searches that teach adds. The maximise flag
// has to travel with f into the Objective, since the Start holds only the interval and the
// tolerance.
lekcja::Run run_golden(const Problem& p)
{
    return golden(Objective{p.f, p.maximise}, p.start);
}

// Joins the warnings that are on in a fixed order, W1, W2, W3, flat, so that a whole set is
// checked as one string: two-minima gives "W1, W2" and a run without warnings gives "". Skipped
// samples are not part of it and are checked by their count.
std::string warnings_of(const lekcja::Run& run)
{
    std::string out;
    for (auto [on, name] : {std::pair{run.warnings.several_minima, "W1"}, {run.warnings.lowest_outside, "W2"},
                            {run.warnings.at_an_end, "W3"}, {run.warnings.flat, "flat"}})
        if (on)
            out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// Gives the step named by the first first_tie notice, or 0 if there is none. The two cannot be
// confused in the tables: flat, which ties from the start, reports step 1.
int first_tie(const lekcja::Run& run)
{
    for (const Notice& n : run.notices)
        if (n.kind == NoticeKind::first_tie)
            return n.step;
    return 0;
}

// Runs the golden search once for each preset and checks everything that sums the run up: counts,
// final interval, ties, stop, warnings, best point and estimate.
TEST(Search, EveryPresetEndsWhereTheRulesSay)
{
    struct Case {
        const char* name;
        // For a run that ends with ok and takes at least one step, evaluations is steps + 1: row 0
        // costs two, each later step costs one, and the last step's new point is not evaluated.
        // For parabola that is 2 + 17 = 19.
        int steps, evaluations;
        double a, b;
        int ties, first_tie;
        StopReason stop;
        const char* warnings;
        // How many of the 201 samples gave no finite value. On sqrt's interval [-4, 1] they stand
        // 5/200 = 0.025 apart, so 160 of them lie below 0.
        int skipped;
        // The best point evaluated, which need not lie nearest the estimate. Among equal values
        // the first stays: flat keeps 0.38196..., the xL of its row 0. Both are absent for sqrt,
        // whose one value was not finite.
        std::optional<double> best_x, best_f;
        // The middle of the last interval, present even when no step was taken: sqrt gives (-4 +
        // 1)/2 = -1.5.
        double estimate;
    };
    const Case cases[] = {
        {"demo", 7, 8, 278.6917696247161, 287.991070136847, 0, 0, StopReason::ok, "", 0, 284.43905341281226, -129.99423139704456, 283.34141988078153},
        // The anchor: 18 steps and 19 evaluations to [1.999333, 2.000198].
        {"parabola", 18, 19, 1.9993329695254944, 2.0001983208840555, 0, 0, StopReason::ok, "", 0, 1.999867786077296, 1.7480521356783634e-08, 1.999765645204775},
        // It finds the local minimum near 1.347, not the global one near -1.473.
        {"two-minima", 33, 34, 1.3469971495385777, 1.346997783960054, 0, 0, StopReason::ok, "W1, W2", 0, 1.3469973918660185, -2.6185559807652456, 1.3469974667493159},
        // Near 2, (x-2)^2 + 1 rounds to 1: ties from step 40.
        {"offset", 42, 43, 2.0000000047641846, 2.000000013110391, 3, 40, StopReason::ok, "", 0, 1.9999999912597393, 1.0, 2.000000008937288},
        {"flat", 15, 16, 0.9992668625641425, 1.0, 15, 1, StopReason::ok, "W3, flat", 0, 0.3819660112501051, 5.0, 0.9996334312820713},
        {"xlogx", 31, 32, 0.3678789354337672, 0.36787959980856233, 0, 0, StopReason::ok, "", 1, 0.36787934603997186, -0.36787944117143, 0.36787926762116474},
        {"sqrt", 0, 1, -4.0, 1.0, 0, 0, StopReason::not_finite, "", 160, none, none, -1.5},
        {"pole", 31, 32, 1.9999990034378075, 2.0, 0, 0, StopReason::ok, "W2, W3", 0, 1.999999384090693, 0.5000001539773742, 1.9999995017189036},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same flag covers every figure that depends on where the search went, because a
        // last-digit difference in f carries over into the best value shown.
        const bool exact = exact_here(c.name);
        const lekcja::Run run = run_golden(preset(c.name));
        EXPECT_EQ(run.steps(), c.steps);
        EXPECT_EQ(run.evaluations, c.evaluations);
        EXPECT_TRUE(agrees(run.last().a, c.a, exact));
        EXPECT_TRUE(agrees(run.last().b, c.b, exact));
        EXPECT_EQ(run.ties, c.ties);
        EXPECT_EQ(first_tie(run), c.first_tie);
        EXPECT_EQ(run.stop.reason, c.stop);
        EXPECT_EQ(warnings_of(run), c.warnings);
        EXPECT_EQ(run.warnings.skipped, c.skipped);
        EXPECT_TRUE(agrees(run.best ? std::optional(run.best->x) : none, c.best_x, exact));
        EXPECT_TRUE(agrees(run.best ? std::optional(run.best->f) : none, c.best_f, exact));
        EXPECT_TRUE(agrees(run.estimate(), c.estimate, exact));
        // Exact for every preset, since both sides come from the same run and no figure worked out
        // elsewhere is involved.
        EXPECT_TRUE(agrees(run.bound(), run.last().width / 2));
    }
}

// Checks single rows in full where the test above checks only the end, so that a mistake in
// carrying a point or value from one row to the next shows up in its own column.
TEST(Search, FirstAndLastRowsOfEveryPreset)
{
    struct Case {
        const char* name;
        int k;
        char moved;
        double a, b, xL, xR;
        // In a last row the absent value belongs to the new point, on the side of the end that
        // moved. When b moves, the old xL becomes xR with its value and xL is new, so fL is
        // absent; when a moves, fR is.
        std::optional<double> fL, fR;
        double width;
        // This row's width over the one before. It stays near 0.618034 but drifts as rounding
        // weighs more on a narrow interval: offset's last ratio is 0.6180339914..., already
        // different in the ninth digit.
        std::optional<double> ratio;
        // A running total up to this row, not the cost of the row alone: parabola's row 18 shows
        // 19.
        int evaluations;
    };
    // Row 0 has no end moved and no ratio; the last row's new point has no value.
    const Case cases[] = {
        {"demo", 0, '\0', 230.0, 500.0, 333.1308230375284, 396.8691769624716, -124.93970470640448, -104.73388352275863, 270.0, none, 2},
        {"demo", 7, 'b', 278.6917696247161, 287.991070136847, 282.2437863487508, 284.43905341281226, none, -129.99423139704456, 9.299300512130912, 0.6180339887498936, 8},
        {"parabola", 0, '\0', 0.0, 5.0, 1.9098300562505255, 3.0901699437494745, 0.008130618755783399, 1.1884705062547325, 5.0, none, 2},
        {"parabola", 18, 'b', 1.9993329695254944, 2.0001983208840555, 1.999663504332254, 1.999867786077296, none, 1.7480521356783634e-08, 0.0008653513585610284, 0.618033988749828, 19},
        {"two-minima", 0, '\0', -2.0, 3.0, -0.09016994374947451, 1.0901699437494745, -0.12262631181125622, -2.2512499370320755, 5.0, none, 2},
        {"two-minima", 33, 'a', 1.3469971495385777, 1.346997783960054, 1.3469973918660185, 1.3469975416326132, -2.6185559807652456, none, 6.34421476242153e-07, 0.6180339887792305, 34},
        {"offset", 0, '\0', 0.0, 5.0, 1.9098300562505255, 3.0901699437494745, 1.0081306187557835, 2.1884705062547325, 5.0, none, 2},
        {"offset", 42, 'a', 2.0000000047641846, 2.000000013110391, 2.000000007952152, 2.0000000099224238, 1.0, none, 8.346206392673139e-09, 0.6180339914344647, 43},
        {"flat", 0, '\0', 0.0, 1.0, 0.3819660112501051, 0.6180339887498949, 5.0, 5.0, 1.0, none, 2},
        {"flat", 15, 'a', 0.9992668625641425, 1.0, 0.9995468961462152, 0.9997199664179274, 5.0, none, 0.0007331374358574561, 0.6180339887499646, 16},
        {"xlogx", 0, '\0', 0.0, 2.0, 0.7639320225002102, 1.2360679774997898, -0.20570891800212307, 0.26196650623400664, 2.0, none, 2},
        {"xlogx", 31, 'b', 0.3678789354337672, 0.36787959980856233, 0.3678791892023577, 0.36787934603997186, none, -0.36787944117143, 6.643747951229351e-07, 0.6180339887535993, 32},
        // Stopped at its first value: the other point was never evaluated.
        {"sqrt", 0, '\0', -4.0, 1.0, -2.0901699437494745, -0.9098300562505255, nan, none, 5.0, none, 1},
        {"pole", 0, '\0', -1.0, 2.0, 0.1458980337503153, 0.8541019662496847, 6.854101966249692, 1.1708203932499366, 3.0, none, 2},
        {"pole", 31, 'a', 1.9999990034378075, 2.0, 1.999999384090693, 1.9999996193471143, 0.5000001539773742, none, 9.965621925456247e-07, 0.618033988667534, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(c.k));
        const bool exact = exact_here(c.name);
        const lekcja::Run run = run_golden(preset(c.name));
        // A run that ended too early stops the test here, before the row is indexed past the end
        // of the vector.
        ASSERT_LT(c.k, static_cast<int>(run.rows.size()));
        const Row& r = run.rows[c.k];
        EXPECT_EQ(r.k, c.k);
        EXPECT_EQ(r.moved, c.moved);
        EXPECT_TRUE(agrees(r.a, c.a, exact)) << "a";
        EXPECT_TRUE(agrees(r.b, c.b, exact)) << "b";
        EXPECT_TRUE(agrees(r.xL, c.xL, exact)) << "xL";
        EXPECT_TRUE(agrees(r.xR, c.xR, exact)) << "xR";
        EXPECT_TRUE(agrees(r.fL, c.fL, exact)) << "f(xL)";
        EXPECT_TRUE(agrees(r.fR, c.fR, exact)) << "f(xR)";
        EXPECT_TRUE(agrees(r.width, c.width, exact)) << "width";
        EXPECT_TRUE(agrees(r.ratio, c.ratio, exact)) << "ratio";
        EXPECT_EQ(r.evaluations, c.evaluations);
    }
}

// The search evaluates f at row 0's two points and then at each new point
// alone, never at the last one; the sampling check's calls come after.
TEST(Search, EvaluatesOnlyTheNewPointOfEachStep)
{
    // Records each x in the order f is called. The lambda holds it by reference, so it has to be
    // declared before f and outlive the run.
    std::vector<double> calls;
    const Objective f{[&calls](double x) {
        calls.push_back(x);
        return (x - 2) * (x - 2);
    }};
    // golden also calls f for its sampling check, after the search itself, so the record holds
    // both parts one after the other.
    const lekcja::Run run = golden(f, std::get<Start>(check_start(0, 5, 1e-3)));
    ASSERT_EQ(run.evaluations, 19);
    // Makes sure that begin() + 19 below stays inside the vector.
    ASSERT_GE(calls.size(), 19u);
    std::vector<double> want{run.rows[0].xL, run.rows[0].xR};
    // Rebuilds the expected calls from the rows: the new point is xL if b moved and xR if a did.
    // The loop stops short of the last row, whose new point has no value, so the total is 2 + 17 =
    // 19.
    for (int k = 1; k < run.steps(); ++k)
        want.push_back(run.rows[k].moved == 'b' ? run.rows[k].xL : run.rows[k].xR);
    EXPECT_EQ(std::vector<double>(calls.begin(), calls.begin() + 19), want);
    // The sampling check reads 201 points, which is 200 spacings with both ends included. The
    // search's own count, run.evaluations, leaves them out.
    EXPECT_EQ(calls.size() - 19, 201u) << "the samples, and no more of the search's";
}

// Checks the four methods on each preset. Golden without reuse ends on the same interval as golden
// but pays two evaluations a step, 36 against 19 for parabola, so the pair shows what carrying a
// point over saves.
TEST(Search, ComparedOnTheSameFIntervalAndEps)
{
    struct Case {
        const char* name;
        Method method;
        int steps, evaluations;
        double a, b;
        StopReason stop;
    };
    // Ternary keeps two thirds of the width at each step: 22 steps on parabola leave 5 * (2/3)^22,
    // about 0.000668, which is the width of its row here. Dichotomous keeps a little more than
    // half, so it needs fewer steps, but both pay two evaluations for each.
    const Case cases[] = {
        {"demo", Method::golden, 7, 8, 278.6917696247161, 287.991070136847, StopReason::ok},
        {"demo", Method::golden_without_reuse, 7, 14, 278.6917696247161, 287.991070136847, StopReason::ok},
        {"demo", Method::ternary, 9, 18, 279.93141289437585, 286.95473251028807, StopReason::ok},
        {"demo", Method::dichotomous, 5, 10, 280.4375, 289.84375, StopReason::ok},
        {"parabola", Method::golden, 18, 19, 1.9993329695254944, 2.0001983208840555, StopReason::ok},
        {"parabola", Method::golden_without_reuse, 18, 36, 1.9993329695254944, 2.0001983208840555, StopReason::ok},
        // The anchor: 22 steps and 44 evaluations.
        {"parabola", Method::ternary, 22, 44, 1.999732685635714, 2.000400971546429, StopReason::ok},
        {"parabola", Method::dichotomous, 13, 26, 1.9994717285156243, 2.000182067871093, StopReason::ok},
        {"two-minima", Method::golden, 33, 34, 1.3469971495385777, 1.346997783960054, StopReason::ok},
        {"two-minima", Method::golden_without_reuse, 33, 66, 1.3469971495385777, 1.346997783960054, StopReason::ok},
        {"two-minima", Method::ternary, 39, 78, 1.3469969010212584, 1.3469975793042097, StopReason::ok},
        {"two-minima", Method::dichotomous, 23, 46, 1.3469968364795564, 1.346997532525992, StopReason::ok},
        {"offset", Method::golden, 42, 43, 2.0000000047641846, 2.000000013110391, StopReason::ok},
        {"offset", Method::golden_without_reuse, 42, 84, 2.0000000047641846, 2.000000013110391, StopReason::ok},
        {"offset", Method::ternary, 50, 100, 2.000000002744575, 2.0000000105862177, StopReason::ok},
        {"offset", Method::dichotomous, 30, 60, 2.0000000387155477, 2.0000000443721606, StopReason::ok},
        {"flat", Method::golden, 15, 16, 0.9992668625641425, 1.0, StopReason::ok},
        {"flat", Method::golden_without_reuse, 15, 30, 0.9992668625641425, 1.0, StopReason::ok},
        {"flat", Method::ternary, 18, 36, 0.9993233605154012, 1.0, StopReason::ok},
        {"flat", Method::dichotomous, 11, 22, 0.999411767578125, 1.0, StopReason::ok},
        {"xlogx", Method::golden, 31, 32, 0.3678789354337672, 0.36787959980856233, StopReason::ok},
        {"xlogx", Method::golden_without_reuse, 31, 62, 0.3678789354337672, 0.36787959980856233, StopReason::ok},
        {"xlogx", Method::ternary, 36, 72, 0.36787878062172685, 0.3678796963037111, StopReason::ok},
        {"xlogx", Method::dichotomous, 22, 44, 0.3678793723225832, 0.3678799491597175, StopReason::ok},
        {"sqrt", Method::golden, 0, 1, -4.0, 1.0, StopReason::not_finite},
        {"sqrt", Method::golden_without_reuse, 0, 1, -4.0, 1.0, StopReason::not_finite},
        {"sqrt", Method::ternary, 0, 1, -4.0, 1.0, StopReason::not_finite},
        {"sqrt", Method::dichotomous, 0, 1, -4.0, 1.0, StopReason::not_finite},
        {"pole", Method::golden, 31, 32, 1.9999990034378075, 2.0, StopReason::ok},
        {"pole", Method::golden_without_reuse, 31, 62, 1.9999990034378075, 2.0, StopReason::ok},
        // Its first third is 0 exactly, where 1/x is inf.
        {"pole", Method::ternary, 0, 1, -1.0, 2.0, StopReason::not_finite},
        {"pole", Method::dichotomous, 22, 44, 1.9999991847442866, 2.0, StopReason::ok},
    };
    for (const Case& c : cases) {
        const Lesson lesson = teach(preset(c.name));
        // The golden run lives in lesson.run, apart from the compared ones, so both are gathered
        // into one list. The pointers reach into lesson and are good only within this turn of the
        // loop.
        std::vector<const lekcja::Run*> runs{&lesson.run};
        for (const lekcja::Run& r : lesson.compared)
            runs.push_back(&r);
        const lekcja::Run* run = nullptr;
        // Found by its method and not by its place, so the order of lesson.compared does not
        // matter here.
        for (const lekcja::Run* r : runs)
            if (r->method == c.method)
                run = r;
        SCOPED_TRACE(std::string(c.name) + " " + method_name(c.method));
        // Has to stop the test before the pointer is used below, in case the lesson holds no run
        // of this method.
        ASSERT_NE(run, nullptr);
        const bool exact = exact_here(c.name);
        EXPECT_EQ(run->steps(), c.steps);
        EXPECT_EQ(run->evaluations, c.evaluations);
        EXPECT_TRUE(agrees(run->last().a, c.a, exact));
        EXPECT_TRUE(agrees(run->last().b, c.b, exact));
        EXPECT_EQ(run->stop.reason, c.stop);
    }
}

// Checks what the formulas promise beside what the run did. The theory is built from the start and
// the number of steps taken, never from values of f, so it is compared exactly for all presets.
TEST(Search, TheoryBesidePractice)
{
    struct Case {
        const char* name;
        // The least n for which r^n (b - a) is no more than eps, with r about 0.618. It comes from
        // the start alone, so sqrt has 18 here although its run took no step.
        int formula_steps;
        // The formula's width after the steps the run really took, which is why sqrt has its full
        // 5.0. It may differ from the run's own width in the last digits: 0.0008653513585611975
        // against 0.0008653513585610284 for parabola.
        double width_after_steps;
        // The width reached with N is (b - a)/F(N + 1), counting F(1) = F(2) = 1. For demo, N = 8
        // gives 270/34 = 7.941...; for parabola, N = 19 gives 5/6765 = 0.000739...
        int fibonacci_n;
        double fibonacci_width;
    };
    const Case cases[] = {
        {"demo", 7, 9.299300512130921, 8, 7.9411764705882355},
        {"parabola", 18, 0.0008653513585611975, 19, 0.0007390983000739098},
        {"two-minima", 33, 6.344214761312786e-07, 33, 8.767489168205507e-07},
        {"offset", 42, 8.346206271500324e-09, 43, 7.128511187213861e-09},
        {"flat", 15, 0.0007331374358574053, 16, 0.0006261740763932373},
        {"xlogx", 31, 6.643747950818268e-07, 31, 9.181433855343755e-07},
        {"sqrt", 18, 5.0, 19, 0.0007390983000739098},
        {"pole", 31, 9.9656219262274e-07, 32, 8.511657282091643e-07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lesson lesson = teach(preset(c.name));
        EXPECT_EQ(lesson.theory.formula_steps, c.formula_steps);
        EXPECT_TRUE(agrees(lesson.theory.width_after_steps, c.width_after_steps));
        EXPECT_EQ(lesson.theory.fibonacci_n, c.fibonacci_n);
        EXPECT_TRUE(agrees(lesson.theory.fibonacci_width, c.fibonacci_width));
    }
    // Fibonacci's N is at least 2, and the formula's count never negative.
    const Theory wide = theory(std::get<Start>(check_start(0, 1, 10)), 0);
    EXPECT_EQ(wide.formula_steps, 0);
    EXPECT_EQ(wide.fibonacci_n, 2);
    // With N = 2 the divisor is F(3) = 2, so [0, 1] gives 1/2, although a tolerance of 10 asks for
    // no narrowing.
    EXPECT_EQ(wide.fibonacci_width, 0.5);
}

// eps = r^10 on [0, 1]: the formula says 10 steps. The loop's width after
// 10 steps depends on which ends moved: below eps when b always moves,
// just above it when a does, which takes an 11th step.
TEST(Search, TheFormulaAndTheLoopDifferAtAnExactBoundary)
{
    const double eps = 0.008130618755783355; // r^10
    struct Case {
        const char* f;
        int loop;
        double width;
    };
    // For x the lower value is always on the left, so b moves each time, and the width after 10
    // steps is about 1.4e-17 below eps. For (x-1)^2 it is a that moves, and the 11th step brings
    // the width down to 0.618 * 0.00813 = 0.005025.
    const Case cases[] = {{"x", 10, 0.008130618755783341}, {"(x-1)^2", 11, 0.005024998740641551}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        const Lesson lesson = teach(custom(c.f, 0, 1, eps));
        // The same for both formulas, since the count depends only on the interval and eps.
        EXPECT_EQ(lesson.theory.formula_steps, 10);
        EXPECT_EQ(lesson.run.steps(), c.loop);
        EXPECT_EQ(lesson.run.last().width, c.width);
    }
}

// Covers the checks on the numbers before a run, then the runs that need special care: reversed
// ends, a tolerance as wide as the interval, and the rounding of the estimate.
TEST(Search, RefusesWhatHasNoAnswerAndSwapsReversedEnds)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double max = std::numeric_limits<double>::max();
    struct Case {
        double a, b, eps;
        const char* field; // empty: accepted
        const char* words;
    };
    // 0.0 and -0.0 compare equal, so they make an empty interval. From -max to max both ends are
    // finite but b - a overflows, and b is the field named. Halving both ends gives a width of
    // exactly max, still finite, and 5e-324, the smallest positive double, still counts as a
    // positive eps.
    const Case cases[] = {
        {1, 1, 1e-3, "b", "empty interval"},
        {0.0, -0.0, 1e-3, "b", "empty interval"},
        {nan, 1, 1e-3, "a", "finite"},
        {-inf, 1, 1e-3, "a", "finite"},
        {0, inf, 1e-3, "b", "finite"},
        {0, nan, 1e-3, "b", "finite"},
        {-max, max, 1e-3, "b", "b - a"},
        {max, -max, 1e-3, "b", "b - a"},
        {0, 1, 0, "eps", "positive finite"},
        {0, 1, -1e-3, "eps", "positive finite"},
        {0, 1, nan, "eps", "positive finite"},
        {0, 1, inf, "eps", "positive finite"},
        {0, 1, 5e-324, "", ""},
        {-max / 2, max / 2, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.eps);
        const auto start = check_start(c.a, c.b, c.eps);
        if (*c.field) {
            // Fatal, because std::get on the next line would throw if the values had been
            // accepted.
            ASSERT_TRUE(std::holds_alternative<FieldError>(start));
            EXPECT_EQ(std::get<FieldError>(start).field, c.field);
            // Looks only for the telling words within the message, so the rest of its wording may
            // change without breaking the test.
            EXPECT_NE(std::get<FieldError>(start).message.find(c.words), std::string::npos)
                << std::get<FieldError>(start).message;
        } else {
            EXPECT_TRUE(std::holds_alternative<Start>(start));
        }
    }

    // Given reversed, the same run as the right way round, with a notice.
    const lekcja::Run right = run_golden(custom("(x-2)^2", 0, 5, 1e-3));
    const lekcja::Run reversed = run_golden(custom("(x-2)^2", 5, 0, 1e-3));
    EXPECT_EQ(reversed.last().a, right.last().a);
    EXPECT_EQ(reversed.last().b, right.last().b);
    EXPECT_EQ(reversed.evaluations, right.evaluations);
    // Fatal, so that notices[0] exists below. Exactly one also means that swapping the ends brings
    // no second notice with it.
    ASSERT_EQ(reversed.notices.size(), 1u);
    EXPECT_EQ(reversed.notices[0].kind, NoticeKind::swapped);
    EXPECT_TRUE(right.notices.empty());

    // eps at least b - a: no step and no evaluation.
    for (double eps : {5.0, 6.0}) {
        // 5 is the edge case: a width equal to eps is already narrow enough. Row 0 still exists,
        // since the checks below read its empty values.
        const lekcja::Run none_needed = run_golden(custom("(x-2)^2", 0, 5, eps));
        EXPECT_EQ(none_needed.steps(), 0);
        EXPECT_EQ(none_needed.evaluations, 0);
        EXPECT_EQ(none_needed.stop.reason, StopReason::ok);
        EXPECT_FALSE(none_needed.rows[0].fL || none_needed.rows[0].fR);
    }
    // The estimate is (a + b)/2 as written: a + (b - a)/2 would be 0.4 here.
    EXPECT_EQ(run_golden(custom("x", 0.1, 0.7, 1)).estimate(), 0.39999999999999997);
}

// 4 ulp(5) is 3.552713678800501e-15: below it, the notice.
TEST(Search, NoticesATolerancePastTheResolution)
{
    struct Case {
        double a, b, eps;
        bool notice;
    };
    // The limit is taken at the end of larger magnitude, hence the same one for [0, 5] and [-5,
    // 1]. A tolerance equal to it draws no notice; the next double below does. At 1e16 the limit
    // is 4 * 2 = 8.
    const Case cases[] = {
        {0, 5, 3.552713678800501e-15, false},
        {0, 5, 3.5527136788005005e-15, true},
        {-5, 1, 3.5527136788005005e-15, true},
        {1e16, 1e16 + 8, 8.0, false}, // ulp(1e16) is 2
        {1e16, 1e16 + 8, 7.999999999999999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.eps);
        const Start s = std::get<Start>(check_start(c.a, c.b, c.eps));
        EXPECT_EQ(s.below_resolution, c.notice);
        const lekcja::Run run = golden(Objective{[](double x) { return x; }}, s);
        // The size is tested first, since a run without notices has no notices[0] to read.
        EXPECT_EQ(!run.notices.empty() && run.notices[0].kind == NoticeKind::resolution, c.notice);
    }
}

// A tolerance below the resolution, or an interval of adjacent doubles,
// ends in a stall where the points stop lying strictly inside; a constant
// f ties at every step and still ends.
TEST(Search, StopsWhenTheIntervalCanShrinkNoMore)
{
    struct Case {
        const char* f;
        double a, b, eps;
        Method method;
        int steps, evaluations, ties;
        double end_a, end_b;
    };
    // On [1e16, 1e16 + 8] doubles are 2 apart. Golden's points, at +3.06 and +4.94, both round to
    // +4, so it stalls at once. Ternary's +2.67 and +5.33 round to +2 and +6, so a moves to +2,
    // then to +4; there both thirds round to +6 and it stalls after 2 steps and 4 evaluations.
    const Case cases[] = {
        {"(x-2)^2", 0, 5, 1e-20, Method::golden, 76, 77, 0, 1.9999999999999998, 2.0000000000000004},
        {"(x-2)^2", 0, 5, 1e-20, Method::ternary, 90, 180, 0, 1.9999999999999998, 2.0000000000000004},
        // delta/2 = 5e-22 vanishes beside 2.5: both points are the midpoint.
        {"(x-2)^2", 0, 5, 1e-20, Method::dichotomous, 0, 0, 0, 0.0, 5.0},
        {"5", 0, 1, 1e-300, Method::golden, 75, 76, 75, 0.9999999999999998, 1.0},
        {"5", 0, 1, 1e-300, Method::ternary, 89, 178, 89, 0.9999999999999998, 1.0},
        {"x", 1, 1.0000000000000002, 1e-300, Method::golden, 0, 0, 0, 1.0, 1.0000000000000002},
        {"-x", 1e16, 1.0000000000000008e+16, 1, Method::golden, 0, 0, 0, 1e+16, 1.0000000000000008e+16},
        {"-x", 1e16, 1.0000000000000008e+16, 1, Method::ternary, 2, 4, 0, 1.0000000000000004e+16,
         1.0000000000000008e+16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " on [" << c.a << ", " << c.b << "] " << method_name(c.method));
        const Problem p = custom(c.f, c.a, c.b, c.eps);
        const Objective f{p.f};
        // Calls the searches directly, so that each case runs just its own method. The last arm
        // takes any method that is neither golden nor ternary, which in this table means
        // dichotomous.
        const lekcja::Run run = c.method == Method::golden    ? golden(f, p.start)
                        : c.method == Method::ternary ? ternary(f, p.start)
                                                      : dichotomous(f, p.start);
        EXPECT_EQ(run.stop.reason, StopReason::stall);
        // Tells this stall, where the points no longer lie in order, from the one in the next
        // test, where the width stays the same.
        EXPECT_TRUE(run.stop.out_of_order);
        EXPECT_EQ(run.steps(), c.steps);
        EXPECT_EQ(run.evaluations, c.evaluations);
        EXPECT_EQ(run.ties, c.ties);
        EXPECT_EQ(run.last().a, c.end_a);
        EXPECT_EQ(run.last().b, c.end_b);
    }
}

// 1e16 - 2 and 1e16 are both 2e16 away from -1e16 once rounded: a step to
// [a, 1e16 - 2] leaves the width as it was, though the points keep their
// order, which must end the run rather than loop for ever.
TEST(Search, StopsWhenTheWidthDoesNotShrink)
{
    // A rule made for this test, run through the same loop as the others. It places both points
    // from the row's a and b, which are set before it is called, and has no use for the row
    // before.
    const detail::Rule rule{Method::golden,
                            [](Row& next, const Row*) {
                                next.xL = 0;
                                // From b = 1e16 this gives 1e16 - 2, so -1e16 < 0 < 1e16 - 2 <
                                // 1e16 holds and the order check has nothing to stop. As f is x,
                                // the left value is lower and b moves here. The new width, 2e16 -
                                // 2, lies halfway between two doubles and rounds to 2e16.
                                next.xR = next.b - 2;
                            },
                            false};
    const lekcja::Run run = detail::search(Objective{[](double x) { return x; }},
                                   std::get<Start>(check_start(-1e16, 1e16, 1)), rule);
    EXPECT_EQ(run.stop.reason, StopReason::stall);
    EXPECT_FALSE(run.stop.out_of_order);
    // The step that gained nothing is kept as a row and counted.
    EXPECT_EQ(run.steps(), 1);
    EXPECT_EQ(run.last().width, 2e16);
}

// log(x) on [-0.5, 10]: the interval closes in on the left end, until xL
// falls below 0 at step 5.
TEST(Search, StopsAtTheFirstValueThatIsNotFiniteAndKeepsTheRows)
{
    const lekcja::Run run = run_golden(custom("log(x)", -0.5, 10, 1e-3));
    EXPECT_EQ(run.stop.reason, StopReason::not_finite);
    EXPECT_EQ(run.stop.x, -0.13836053563935324);
    EXPECT_TRUE(std::isnan(run.stop.value));
    EXPECT_EQ(run.steps(), 5);
    // One more than steps + 1, because the new point of row 5 was evaluated, and its value is what
    // stopped the run: 2 + 5 = 7.
    EXPECT_EQ(run.evaluations, 7);
    EXPECT_TRUE(std::isnan(*run.last().fL));
    // Carried over from the row before, so the last row shows the good value beside the NaN that
    // ended the run.
    EXPECT_EQ(run.last().fR, -2.4634002393569396);
    EXPECT_EQ(run.last().evaluations, 7);
    // The left end has not moved from -0.5, so the last interval still touches an end of the given
    // one.
    EXPECT_EQ(warnings_of(run), "W3");
    // The samples are 10.5/200 = 0.0525 apart, and the first ten, from -0.5 to -0.0275, lie below
    // 0.
    EXPECT_EQ(run.warnings.skipped, 10);
    // An infinity stops it as well: 1/x's first third is 0.
    const lekcja::Run pole = ternary(Objective{[](double x) { return 1 / x; }}, std::get<Start>(check_start(-1, 2, 1e-6)));
    EXPECT_EQ(pole.stop.reason, StopReason::not_finite);
    EXPECT_EQ(pole.stop.x, 0.0);
    EXPECT_EQ(pole.stop.value, std::numeric_limits<double>::infinity());
}

// Maximising -(x-2)^2 minimises (x-2)^2 exactly (negation is exact): the
// parabola's rows, with f shown as it is.
TEST(Search, MaximisesByMinimisingMinusF)
{
    const lekcja::Run max = run_golden(custom("-(x-2)^2", 0, 5, 1e-3, true));
    const lekcja::Run min = run_golden(preset("parabola"));
    // Fatal, since the loop below uses one index for both runs.
    ASSERT_EQ(max.rows.size(), min.rows.size());
    for (std::size_t k = 0; k < min.rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(max.rows[k].moved, min.rows[k].moved);
        EXPECT_EQ(max.rows[k].a, min.rows[k].a);
        EXPECT_EQ(max.rows[k].b, min.rows[k].b);
        EXPECT_EQ(max.rows[k].fR.has_value(), min.rows[k].fR.has_value());
        if (min.rows[k].fR) {
            // The rows show f itself and not the negated values the search compares, so the signs
            // are opposite while the points are identical.
            EXPECT_EQ(*max.rows[k].fR, -*min.rows[k].fR);
        }
    }
    ASSERT_TRUE(max.best);
    EXPECT_EQ(max.best->x, 1.999867786077296);
    EXPECT_EQ(max.best->f, -1.7480521356783634e-08);
    // The sampling check has to follow the same direction. Read as a minimisation, -(x-2)^2 would
    // have its lowest sample, -9, at x = 5, far from the estimate, and W2 would show.
    EXPECT_EQ(warnings_of(max), "");
    // A preset maximised has no known maximiser, so no true error.
    EXPECT_TRUE(teach(preset("parabola")).true_error);
    EXPECT_FALSE(teach(preset("parabola", true)).true_error);
}

// The figures the window shows at step k: the bound of row k and the best
// of the values rows 0 to k show (model.py's rows, read so far). At the
// last step the best is the run's own, which the engine keeps as it goes.
// (Row 4 of the parabola brings its best point, the new xR.)
TEST(Search, TheFiguresAtAStepAreThoseOfTheRowsSoFar)
{
    struct Case {
        const char* preset;
        bool maximise;
        int step;
        double bound;
        std::optional<double> best_x, best_f;
    };
    // The bound is half the width of that row: 5 * 0.618^4 / 2 = 0.3647 for parabola at step 4.
    // When maximising, the best is the greatest f so far, shown with its own sign. A NaN is no
    // candidate, so sqrt has no best at step 0.
    const Case cases[] = {
        {"parabola", false, 0, 2.5, 1.9098300562505255, 0.008130618755783399},
        {"parabola", false, 4, 0.3647450843757888, 2.082039324993691, 0.00673045084542046},
        {"two-minima", true, 10, 0.020326546889458362, 0.12269241877260761, 0.06270530601896888},
        {"offset", false, 41, 6.752222780903594e-09, 1.9999999912597393, 1.0},
        {"sqrt", false, 0, 2.5, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.preset << " at " << c.step);
        const Lesson lesson = teach(preset(c.preset, c.maximise));
        const Progress p = progress(lesson, c.step);
        EXPECT_TRUE(agrees(p.bound, c.bound));
        EXPECT_TRUE(agrees(p.best ? std::optional(p.best->x) : none, c.best_x));
        EXPECT_TRUE(agrees(p.best ? std::optional(p.best->f) : none, c.best_f));
    }
    const Lesson parabola = teach(preset("parabola"));
    // At step 0 the estimate is (0 + 5)/2 = 2.5, which is 0.5 from the known minimiser 2.
    EXPECT_TRUE(agrees(progress(parabola, 0).true_error, 0.5));
    for (const char* name : {"demo", "parabola", "two-minima", "offset", "flat", "xlogx", "sqrt", "pole"})
        for (const bool maximise : {false, true}) {
            SCOPED_TRACE(name);
            const Lesson lesson = teach(preset(name, maximise));
            const Progress last = progress(lesson, lesson.run.steps());
            // For sqrt both are absent, which has to count as agreement; the values are read only
            // where there are some.
            ASSERT_EQ(last.best.has_value(), lesson.run.best.has_value());
            if (last.best) {
                // Exact for every preset, as both come from one run. It also ties down equal
                // values: in flat every f is 5, so progress must keep the first point, just as the
                // run does.
                EXPECT_EQ(last.best->x, lesson.run.best->x);
                EXPECT_EQ(last.best->f, lesson.run.best->f);
            }
            // The width worked out for any step has to meet the theory's own figure at the last
            // one, bit for bit.
            EXPECT_EQ(theory_width(lesson.problem.start, lesson.run.steps()), lesson.theory.width_after_steps);
        }
}

// A field the class edits shows a number in the fewest digits that read back.
TEST(Search, ShortestNumbersReadBackBitForBit)
{
    // 0.1 + 0.2 is not the double nearest 0.3, so it needs all 17 digits: "0.3" would read back as
    // a different number. Whole numbers get no decimal point.
    const std::pair<double, const char*> cases[] = {
        {1e-3, "0.001"}, {1e-6, "1e-06"}, {230, "230"}, {-2, "-2"}, {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(shortest(v), text);
}

} // namespace
