// The lekcja program's batch interface, run as a user runs it: refused
// input (in English and in Polish), the window without a display, the CSV, report and trace texts (worked out
// in Python: tests/lekcja/model.py), the demonstration's own trace, a
// Polish locale, and the program installed.
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "decode.h"
#include "run_program.h"
#include "search.h"
#include "temp_dir.h"

// The demonstration's pause, stood in for: its trace is all this test wants of it.
void czekaj(std::uint32_t) {}

namespace {

using namespace std::chrono_literals;

// In English, whatever the test's own locale says.
const child::Options english{.unset_env = {"LC_ALL", "LC_MESSAGES", "LANG"}, .stdin_pipe = false};

// Starts the program with these arguments and gives back its status and both outputs. The defaults
// fit most tests: lekcja itself, with the locale variables unset so its messages come in English.
// Other tools (sh, printf, cmake) go through the same helper, with their own options and program.
Outcome run(std::vector<std::string> args, const child::Options& options = english,
            const std::string& program = LEKCJA)
{
    return run_program(program, std::move(args), options);
}

// Binary mode keeps the bytes as they lie on disk, so a carriage return would show in a
// comparison. A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same names in the same order as in the message for an unknown preset below, which spells
// them out by hand: a new preset has to be added in both places.
const char* const presets[] = {"demo", "parabola", "two-minima", "offset", "flat", "xlogx", "sqrt", "pole"};

TEST(Batch, BadInputEndsWithStatus2AndOneLineNamingTheField)
{
    struct Case {
        // The arguments without the program's name, and the message without its "lekcja: " in
        // front or its newline, which the loop adds.
        std::vector<std::string> args;
        std::string line;
    };
    // Valid ends and a valid tolerance, so that the formula put before them by with_f is the only
    // thing to refuse.
    const std::vector<std::string> rest{"--a", "0", "--b", "1", "--eps", "1e-3", "--report"};
    const auto with_f = [&rest](const std::string& f) {
        std::vector<std::string> args{"--f", f};
        args.insert(args.end(), rest.begin(), rest.end());
        return args;
    };
    // The opposite of with_f: the formula is valid and the numbers are on trial. {"--a", "abc",
    // ...} becomes --f x --a abc ... --csv -. The list is taken by value, because it is changed.
    const auto with = [](std::vector<std::string> ends) {
        ends.insert(ends.begin(), {"--f", "x"});
        ends.push_back("--csv");
        ends.push_back("-");
        return ends;
    };
    // Columns count from 1, and an unexpected end is one past the last character: "sin(x" has 5,
    // so its message says 6. Of 201 opening parentheses it is the 201st that is refused. -1e308
    // and 1e308 are each finite, but their difference, 2e308, is above the largest double, about
    // 1.8e308. The expected lines are compared whole, so any change of wording in the program has
    // to be made here too.
    const Case cases[] = {
        {with_f("2x"), "f: column 2: expected an operator, found 'x' (a product is written with *, as in 2*x)"},
        {with_f("sin(x"), "f: column 6: expected ')' to close the '(' at column 4"},
        {with_f("x^"), "f: column 3: expected a number, x, pi, e, a function or '(', found the end"},
        {with_f("x**2"), "f: column 2: '**' is not an operator: use ^ for a power"},
        {with_f("(x y)"), "f: column 4: expected an operator or ')', found 'y'"},
        {with_f("x)"), "f: column 2: ')' without its '('"},
        {with_f("sin x"), "f: column 5: expected '(' after sin, found 'x'"},
        {with_f("foo(x)"), "f: column 1: unknown name 'foo' (known: x, pi, e, sin, cos, tan, exp, log, sqrt, abs)"},
        {with_f("1e999*x"), "f: column 1: the number '1e999' is out of the range of double"},
        {with_f(std::string(201, '(') + "x" + std::string(201, ')')), "f: column 201: nested too deeply"},
        {with({"--a", "abc", "--b", "1", "--eps", "1"}), "a: not a number: 'abc'"},
        {with({"--a", "1", "--b", "1,5", "--eps", "1"}), "b: not a number: '1,5'"},
        {with({"--a", "1", "--b", "1", "--eps", "1"}), "b: empty interval: a = b = 1"},
        {with({"--a", "nan", "--b", "1", "--eps", "1"}), "a: must be a finite number, not nan"},
        {with({"--a", "0", "--b", "-inf", "--eps", "1"}), "b: must be a finite number, not -inf"},
        {with({"--a", "0", "--b", "1e999", "--eps", "1"}), "b: not a number: '1e999'"},
        {with({"--a", "-1e308", "--b", "1e308", "--eps", "1"}),
         "b: b - a is too large for a double: 1e+308 - -1e+308"},
        {with({"--a", "0", "--b", "1", "--eps", "0"}), "eps: must be a positive finite number, not 0"},
        {with({"--a", "0", "--b", "1", "--eps", "-1e-3"}), "eps: must be a positive finite number, not -0.001"},
        {with({"--a", "0", "--b", "1", "--eps", "nan"}), "eps: must be a positive finite number, not nan"},
        {{"--f", "x", "--a", "0", "--report"}, "b: missing: give --b, or --preset NAME"},
        {{"--report"}, "f: missing: give --f, or --preset NAME"},
        {{"--preset", "nope", "--report"},
         "preset: no preset named 'nope' (there are demo, parabola, two-minima, offset, flat, xlogx, sqrt, pole)"},
        {{"--preset", "demo", "--eps", "1", "--report"},
         "preset: --preset stands alone, without --f, --a, --b or --eps"},
        {{"--preset", "demo", "--bogus"}, "--bogus: unknown option (lekcja --help lists them)"},
        {{"--preset", "demo", "--csv"}, "--csv: needs a value"},
        {{"--preset", "demo", "--csv="}, "--csv: needs a file name, or - for standard output"},
        {{"--preset", "demo", "--report=yes"}, "--report: takes no value"},
        // Bad input is refused even where nothing would be written.
        {{"--f", "2x", "--a", "0", "--b", "1", "--eps", "1"}, "f: column 2: expected an operator, found 'x' "
                                                              "(a product is written with *, as in 2*x)"},
    };
    // In Polish each line is another, still naming the field and column.
    const child::Options polish{.set_env = {{"LANG", "pl_PL.UTF-8"}}, .unset_env = {"LC_ALL", "LC_MESSAGES"},
                                .stdin_pipe = false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2);
        // Equality, not a search: a second line on the error output, or a missing newline, fails.
        EXPECT_EQ(o.err, "lekcja: " + c.line + "\n");
        // The arguments ask for a report or a CSV on standard output in many of these cases, so an
        // empty output shows that the input is refused before anything is written.
        EXPECT_EQ(o.out, "");
        const Outcome in_polish = run(c.args, polish);
        EXPECT_EQ(in_polish.status, 2);
        // "lekcja: " is 8 characters, so the search for a colon begins past the program's own and
        // stops after the field: both sides give "lekcja: f" for a bad formula. The column is left
        // out, since its word differs between the languages.
        EXPECT_EQ(in_polish.err.substr(0, in_polish.err.find(':', 8)), o.err.substr(0, o.err.find(':', 8)));
        // The English message's start is nowhere in it.
        const std::size_t message = c.line.find(": ", c.line.starts_with("f: column") ? 4 : 0) + 2;
        // Twelve characters from the message's start, after the field and, for a formula, the
        // column. "f: column 2: expected an operator" gives "expected an "; there the search
        // starts at 4 to pass the colon after f. If the program fell back to English for one
        // message, that piece would be found.
        EXPECT_EQ(in_polish.err.find(c.line.substr(message, 12)), std::string::npos) << in_polish.err;
    }
    // The loop above only shows that the Polish differs from the English; these few lines pin its
    // exact words, the column and the accented letters in UTF-8.
    const std::pair<std::vector<std::string>, const char*> polish_lines[] = {
        {with_f("2x"), "lekcja: f: kolumna 2: oczekiwano operatora, jest 'x' (iloczyn pisze się z *, jak w 2*x)\n"},
        {with_f("x^"), "lekcja: f: kolumna 3: oczekiwano liczby, x, pi, e, funkcji lub '(', jest koniec tekstu\n"},
        {with({"--a", "1", "--b", "1", "--eps", "1"}), "lekcja: b: pusty przedział: a = b = 1\n"},
    };
    for (const auto& [args, line] : polish_lines)
        EXPECT_EQ(run(args, polish).err, line);
    // The locale variables are unset here, so --lang alone chooses the language, and it already
    // holds for a mistake found later in the same command line.
    EXPECT_EQ(run({"--lang", "pl", "--preset", "demo", "--csv"}).err, "lekcja: --csv: wymaga wartości\n");
}

// Without --csv, --report or --trace it opens the window, which with no
// display and no recording it cannot: the kit says why, and the run ends
// with 1. A stall or a non-finite value is an answer, and ends with 0.
TEST(Batch, WithoutAnOutputItOpensTheWindowWhichNeedsADisplay)
{
    // The test may itself run on a desktop or under a recording, so these variables are taken away
    // from the child; with any of them left, the outcome would depend on the machine.
    const child::Options no_display{
        .unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "BGI_RECORD", "LC_ALL", "LC_MESSAGES", "LANG"},
        .stdin_pipe = false};
    // The first element spells out its type because bare braces give the compiler nothing to
    // deduce the list's type from.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--preset", "demo"}, {"--max"}}) {
        const Outcome o = run(args, no_display);
        // 1, not the 2 of refused input: the arguments are fine, but the run could not be carried
        // out.
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find("there is no display"), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
    // The status tells whether the program could answer, not whether the search converged. The
    // sqrt report below stops at a nan, yet it ends with 0 and leaves the error output empty.
    for (const char* name : {"sqrt", "pole"}) {
        const Outcome o = run({"--preset", name, "--report"});
        EXPECT_EQ(o.status, 0) << name;
        EXPECT_EQ(o.err, "") << name;
    }
}

// The demonstration's own search, run here on the headless kit, prints
// the same bytes as lekcja's trace of the demo preset.
TEST(Batch, TheDemoPresetsTraceIsTheDemonstrationsByteForByte)
{
    // The window is opened before the capture starts and closed after it ends, so the captured
    // text is what licz() prints and nothing from opening or closing.
    initwindow(600, 400);
    ::testing::internal::CaptureStdout();
    licz();
    const std::string demonstration = ::testing::internal::GetCapturedStdout();
    closegraph();
    // Checked first, so that two empty traces cannot pass as equal.
    ASSERT_EQ(std::count(demonstration.begin(), demonstration.end(), '\n'), 35);
    const Outcome o = run({"--preset", "demo", "--trace"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, demonstration);
}

TEST(Batch, TheReportHasALineForEveryFigure)
{
    struct Case {
        const char* preset;
        const char* report;
    };
    // The estimate is the interval's middle and the bound half its width: for sqrt, (-4 + 1) / 2 =
    // -1.5 and 5 / 2 = 2.5. Golden section reuses one point a step, so 18 steps take 19
    // evaluations, and 36 without reuse. In two-minima the search stops ok with a bound near 3e-7
    // while the true error is 2.8: the bound means something only where there is a single minimum.
    // In offset, ties late in the search leave a true error of 8.9e-9, above the bound of 4.2e-9.
    const Case cases[] = {
        {"parabola", R"(steps: 18
evaluations: 19
interval: 1.9993329695254944 2.0001983208840555
width: 0.00086535135856102841
estimate: 1.999765645204775
bound: 0.0004326756792805142
best: x 1.999867786077296 f 1.7480521356783634e-08
true-error: 0.00023435479522504465
ties: 0
stop: ok
notices: none
warnings: none
samples-skipped: 0
formula-steps: 18
formula-width: 0.00086535135856119754
fibonacci: N 19 width 0.00073909830007390983
compare golden: steps 18 evaluations 19 interval 1.9993329695254944 2.0001983208840555 stop ok
compare golden-no-reuse: steps 18 evaluations 36 interval 1.9993329695254944 2.0001983208840555 stop ok
compare ternary: steps 22 evaluations 44 interval 1.999732685635714 2.000400971546429 stop ok
compare dichotomous: steps 13 evaluations 26 interval 1.9994717285156243 2.0001820678710929 stop ok
)"},
        {"offset", R"(steps: 42
evaluations: 43
interval: 2.0000000047641846 2.000000013110391
width: 8.3462063926731389e-09
estimate: 2.0000000089372878
bound: 4.1731031963365695e-09
best: x 1.9999999912597393 f 1
true-error: 8.9372877987159427e-09
ties: 3
stop: ok
notices: first-tie 40
warnings: none
samples-skipped: 0
formula-steps: 42
formula-width: 8.3462062715003245e-09
fibonacci: N 43 width 7.1285111872138608e-09
compare golden: steps 42 evaluations 43 interval 2.0000000047641846 2.000000013110391 stop ok
compare golden-no-reuse: steps 42 evaluations 84 interval 2.0000000047641846 2.000000013110391 stop ok
compare ternary: steps 50 evaluations 100 interval 2.0000000027445748 2.0000000105862177 stop ok
compare dichotomous: steps 30 evaluations 60 interval 2.0000000387155477 2.0000000443721606 stop ok
)"},
        {"two-minima", R"(steps: 33
evaluations: 34
interval: 1.3469971495385777 1.346997783960054
width: 6.3442147624215295e-07
estimate: 1.3469974667493159
bound: 3.1721073812107647e-07
best: x 1.3469973918660185 f -2.6185559807652456
true-error: 2.8199950678633461
ties: 0
stop: ok
notices: none
warnings: W1, W2
samples-skipped: 0
formula-steps: 33
formula-width: 6.3442147613127856e-07
fibonacci: N 33 width 8.7674891682055067e-07
compare golden: steps 33 evaluations 34 interval 1.3469971495385777 1.346997783960054 stop ok
compare golden-no-reuse: steps 33 evaluations 66 interval 1.3469971495385777 1.346997783960054 stop ok
compare ternary: steps 39 evaluations 78 interval 1.3469969010212584 1.3469975793042097 stop ok
compare dichotomous: steps 23 evaluations 46 interval 1.3469968364795564 1.346997532525992 stop ok
)"},
        {"sqrt", R"(steps: 0
evaluations: 1
interval: -4 1
width: 5
estimate: -1.5
bound: 2.5
best: none
true-error: 1.5
ties: 0
stop: not-finite: f(-2.0901699437494745) = nan
notices: none
warnings: none
samples-skipped: 160
formula-steps: 18
formula-width: 5
fibonacci: N 19 width 0.00073909830007390983
compare golden: steps 0 evaluations 1 interval -4 1 stop not-finite
compare golden-no-reuse: steps 0 evaluations 1 interval -4 1 stop not-finite
compare ternary: steps 0 evaluations 1 interval -4 1 stop not-finite
compare dichotomous: steps 0 evaluations 1 interval -4 1 stop not-finite
)"},
    };
    for (const Case& c : cases) {
        const Outcome o = run({"--preset", c.preset, "--report"});
        EXPECT_EQ(o.status, 0) << c.preset;
        // The numbers carry up to 17 significant digits, enough to tell any two doubles apart, so
        // even a reordered sum in the search can change a last digit and fail here.
        EXPECT_EQ(o.out, c.report) << c.preset;
    }
    // Reversed ends and a tolerance past the resolution are noticed.
    const Outcome o = run({"--f", "(x-2)^2", "--a", "5", "--b", "0", "--eps", "1e-20", "--report"});
    EXPECT_EQ(o.status, 0) << "a stall is an answer";
    // Doubles near 2 lie about 4.4e-16 apart, so a width of 1e-20 is out of reach and the inner
    // points end up on the interval's ends. The newlines around the text make it whole lines:
    // these two notices, in this order, and no others.
    EXPECT_NE(o.out.find("\nstop: stall: xL and xR no longer lie strictly between a and b\n"
                         "notices: swapped, resolution\n"),
              std::string::npos)
        << o.out;
}

// LF alone, an empty field for what does not exist: row 0's end moved and
// ratio, a value never evaluated. The same bytes to a file as to "-".
TEST(Batch, TheCsvHasEmptyFieldsWhereNoValueExists)
{
    // f(xL) is nan because it was evaluated, and f(xR) is empty because the search stopped before
    // it; here xL = -4 + 0.381966 * 5. The whole text is compared, so no row may follow row 0.
    const Outcome sqrt = run({"--preset", "sqrt", "--csv", "-"});
    EXPECT_EQ(sqrt.out, "k,moved,a,b,xL,xR,f(xL),f(xR),width,ratio,evaluations\n"
                        "0,,-4,1,-2.0901699437494745,-0.90983005625052549,nan,,5,,1\n");
    const Outcome flat = run({"--preset", "flat", "--csv", "-"});
    // The header and rows 0 and 1, cut before row 2. Both values are 5, and on such a tie a moves:
    // it takes the old xL, 0.38, the old xR, 0.62, becomes xL with its value kept, and only the
    // new xR, 0.76, is evaluated. The count therefore goes from 2 to 3.
    EXPECT_EQ(flat.out.substr(0, flat.out.find("\n2,")),
              "k,moved,a,b,xL,xR,f(xL),f(xR),width,ratio,evaluations\n"
              "0,,0,1,0.3819660112501051,0.6180339887498949,5,5,1,,2\n"
              "1,a,0.3819660112501051,1,0.6180339887498949,0.76393202250021031,5,5,0.6180339887498949,"
              "0.6180339887498949,3");
    // The last step's new point, xR, was never evaluated.
    EXPECT_TRUE(flat.out.ends_with("\n15,a,0.99926686256414254,1,0.99954689614621517,0.99971996641792737,5,,"
                                   "0.00073313743585745605,0.61803398874996462,16\n"))
        << flat.out;
    EXPECT_EQ(flat.out.find('\r'), std::string::npos);

    TempDir dir;
    const Outcome to_file = run({"--preset", "flat", "--csv", dir / "flat.csv"});
    EXPECT_EQ(to_file.status, 0);
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(read_file(dir / "flat.csv"), flat.out);

    // The folder does not exist, so the file cannot be created. That ends with 1, as the arguments
    // themselves are valid. Only the line's start is compared, which leaves the reason after the
    // path free.
    const Outcome nowhere = run({"--preset", "flat", "--csv", dir / "no/such/folder.csv"});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_TRUE(nowhere.err.starts_with("lekcja: --csv: cannot write " + dir / "no/such/folder.csv")) << nowhere.err;
}

// The program takes the user's locale, for its window's words; its
// numbers still have '.' for the decimal point, and the same digits.
TEST(Batch, ThePolishLocaleChangesNoByteOfTheNumbers)
{
    // The locale is built in a temporary folder, so the machine need not have it installed. The
    // folder's name must match the value of LC_ALL below, since the C library looks for that name
    // under LOCPATH.
    TempDir locales;
    const std::string localedef = "localedef -i pl_PL -f UTF-8 " + (locales / "pl_PL.UTF-8");
    const Outcome made = run({"-c", localedef}, {.stdin_pipe = false}, "/bin/sh");
    // Without the locale the program would stay in the C one, and the comparisons below would pass
    // without testing anything.
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const child::Options polish{.set_env = {{"LC_ALL", "pl_PL.UTF-8"}, {"LOCPATH", locales.path().string()}},
                                .stdin_pipe = false};
    const child::Options c{.set_env = {{"LC_ALL", "C"}}, .stdin_pipe = false};
    // The locale is real: printf(1) writes a decimal comma in it.
    ASSERT_EQ(run({"%.1f", "0.5"}, polish, "/usr/bin/printf").out, "0,5");
    for (const char* name : presets) {
        SCOPED_TRACE(name);
        // All three texts go to standard output in one run, so one comparison covers the numbers
        // of each.
        const std::vector<std::string> args{"--preset", name, "--csv", "-", "--report", "--trace"};
        const Outcome in_c = run(args, c);
        const Outcome in_polish = run(args, polish);
        EXPECT_EQ(in_polish.status, 0);
        EXPECT_EQ(in_polish.out, in_c.out);
        // Guards against two equal but empty outputs: the report is there, and since its first
        // line follows a newline, other text comes before it.
        EXPECT_NE(in_c.out.find("\nsteps: "), std::string::npos);
    }
}

// Installed, as scripts/install-kit.sh installs it, it runs from the
// prefix, and the desktop's menu lists it with its entry and its icon:
// the window's colours of the points, none of the dark red and green.
TEST(Batch, InstalledItRunsFromThePrefixWithItsDesktopEntryAndIcon)
{
    TempDir prefix;
    // cmake --install copies what the build folder already holds and builds nothing, so the
    // program has to be built before this test runs.
    const Outcome installed =
        run({"--install", BUILD_DIR, "--component", "lekcja", "--prefix", prefix.path().string()},
            {.stdin_pipe = false}, "cmake");
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const Outcome o = run({"--preset", "parabola", "--report"}, english, (prefix.path() / "bin/lekcja").string());
    EXPECT_EQ(o.status, 0);
    // The same first two lines as in the parabola report above; the figures are tested there, and
    // here only that the installed copy runs.
    EXPECT_TRUE(o.out.starts_with("steps: 18\nevaluations: 19\n")) << o.out;

    const std::string entry = (prefix.path() / "share/applications/lekcja.desktop").string();
    const Outcome valid = run({entry}, {.stdin_pipe = false}, "/usr/bin/desktop-file-validate");
    EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
    const std::string text = read_file(entry);
    // With a newline at both ends each text matches a whole line. Otherwise "Exec=lekcja" would
    // also be found in "Exec=lekcja --lang pl", and the plain entry could vanish unnoticed.
    for (const char* line : {"\nExec=lekcja\n", "\nIcon=lekcja\n", "\nStartupWMClass=lekcja\n",
                             "\nExec=lekcja --lang pl\n", "\nName[pl]=Lekcja: metoda złotego podziału\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const decode::Still icon =
        decode::read_png((prefix.path() / "share/icons/hicolor/64x64/apps/lekcja.png").string());
    ASSERT_EQ(icon.image.width(), 64);
    ASSERT_EQ(icon.image.height(), 64);
    std::set<std::uint32_t> colours;
    // The pixels are indices into the palette, so the set holds the colours really drawn and not
    // palette entries that no pixel uses. Each is packed as 0xRRGGBB: red D5, green 5E, blue 00
    // give 0xD55E00.
    for (const std::uint8_t i : icon.image.pixels()) {
        const bgi::Rgb c = icon.palette.at(i);
        colours.insert(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
    for (const std::uint32_t c : {0x0072B2u, 0xD55E00u, 0xE69F00u})
        EXPECT_TRUE(colours.contains(c)) << std::hex << c;
    EXPECT_FALSE(colours.contains(0x800000u) || colours.contains(0x008000u));
}

} // namespace
