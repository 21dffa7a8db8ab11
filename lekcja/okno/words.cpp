// The window's words, English and Polish, and the choice between them.
#include "okno/words.h"

#include <utility>
#include <vector>

namespace lekcja::okno {

// The match is exact: "PL" or "pl_PL" gives nothing, which leaves the caller to tell an unknown
// name from a choice. Locale names go to language_of_locale instead.
std::optional<Language> language_named(std::string_view name)
{
    if (name == "pl")
        return Language::pl;
    if (name == "en")
        return Language::en;
    return std::nullopt;
}

// Takes the values of the three locale variables in the order in which POSIX lets them override
// one another. The first one that is set decides alone, even when it names neither language: with
// lc_all "C" and lang "pl_PL.UTF-8" the answer is English, because lang is never looked at.
Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang)
{
    // A null pointer, as getenv gives for an unset variable, and an empty string both count as not
    // set and pass the choice on. The null test has to come first, since the second test reads the
    // character.
    for (const char* value : {lc_all, lc_messages, lang})
        if (value && *value)
            return std::string_view(value).starts_with("pl") ? Language::pl : Language::en;
    // Reached only when none of the three is set.
    return Language::en;
}

// Puts the values in place of the "{}" marks from left to right: "Step {} of {}" with 3 and 12
// becomes "Step 3 of 12". Marks left over when the values run out stay in the text as they are,
// and values left over are dropped. The values are only views, so their strings must live until
// the call returns, as temporaries written in the argument list do.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    auto next = values.begin();
    // Only the pattern is scanned, never what has been put in, so a path that itself contains "{}"
    // comes out unchanged and does not use up the next value.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character substr gives a single character and does not fail, so a lone "{"
        // at the end is copied like the rest.
        if (pattern.substr(i, 2) == "{}" && next != values.end()) {
            out += *next++;
            // Steps onto the closing brace, and the loop's own increment then passes it.
            ++i;
        } else {
            // Copying byte by byte keeps UTF-8 whole, since the bytes of a longer character are
            // never equal to an ASCII brace.
            out += pattern[i];
        }
    }
    return out;
}

namespace {

// Designated initialisers must follow the order in which Words declares its members. The patterns
// take their values by position, so not_written gets the path first and the reason second.
// field_names follows Focus without its none, and help holds pairs of a key and its meaning,
// closed by nullptr, so an entry must be added as two strings before that end.
const Words english{
    .title = "Lesson: the golden-section search",
    .f_label = "f(x) =",
    .minimum = "min",
    .maximum = "max",
    .preset_label = "preset",
    .own_problem = "(your own)",
    .form_hint = "Tab: edit the problem  ·  F1: every key",
    .form_editing_hint = "Enter runs  ·  Tab: next field  ·  Shift+Tab or Up: previous field  ·  Esc: back to the steps",
    .x_range = "x from {} to {}",
    .zoomed = "x from {} to {}  ·  Z: all of [a, b]",
    .minima_samples = "local minima",
    .lowest_sample = "lowest sample",
    .undefined_samples = "f undefined",
    .width_title = "log10 of the width b − a",
    .theory = "theory",
    .bound = "(b − a)/2",
    .true_error = "|x − x*|",
    .stop = "stop",
    .estimate = "Estimate x ≈ {}",
    .bound_line = "Bound ± {}",
    .best = "Best point x = {}",
    .best_value = "f there = {}",
    .no_best = "Best: no finite value yet",
    .true_error_line = "True error {}",
    .steps_line = "Steps {}, by the formula {}",
    .fibonacci = "Fib. N = {}, L/F(N) = {}",
    .comparison = "Compared",
    .golden = "golden section",
    .without_reuse = "without reuse",
    .ternary = "ternary",
    .dichotomous = "dichotomous",
    .method_figures = "steps     f",
    .stopped_ok = "Stops after {} steps: b − a ≤ ε.",
    .stopped_out_of_order = "Stops after {} steps: xL and\nxR no longer lie strictly\nbetween a and b.",
    .stopped_not_shrinking = "Stops after {} steps: the width\nb − a no longer shrinks.",
    .stopped_not_finite = "Stops: f is not finite at\nx = {}: f(x) = {}.",
    .swapped = "a > b was given: the ends\nwere swapped.",
    .resolution = "ε is below what doubles resolve:\nthe run stops when the interval\nstops shrinking.",
    .first_tie = "From step {} on, a tie\nf(xL) = f(xR) may have lost\nthe minimum.",
    .several_minima = "Warning: f has several minima;\nthe search finds one.",
    .lowest_outside = "Warning: a lower sample lies\noutside the final interval.",
    .at_an_end = "Warning: the final interval is\nat an end of [a, b].",
    .flat = "Warning: every step was a tie;\nf looks constant.",
    .skipped = "f was not finite at {} of\nthe 201 samples.",
    .step_of = "Step {} of {}",
    .next_key = "Space: the next step  ·  Left: back",
    .at_the_end = "the last step  ·  Left: back  ·  Home: the first",
    .no_lesson = "No lesson yet",
    .editing = "typing into {}: Enter runs, Esc goes back to the steps",
    .field_names = {"f", "a", "b", "ε", "min/max", "the preset"},
    .jump = "go to step {}: Enter",
    .playing = "playing, {} s a step  ·  P stops, + faster, − slower",
    .quiz_ask = "Which end moves next: A or B?",
    .quiz_answer_first = "Say first which end moves: A or B.",
    .quiz_right = "Right: {} moves.",
    .quiz_wrong = "Wrong: {} moves.",
    .quiz_score = "Score {} of {}.",
    .quiz_over = "The quiz is over.",
    .slides_prompt = "slides into the folder {}  ·  Enter writes, Esc cancels",
    .wrote = "wrote {}",
    .wrote_slides = "wrote {} pictures into {}",
    .not_written = "could not write {}: {}",
    .help_hint = "F1: help",
    .help_title = "The lesson's keys",
    .help = {"Space, Right, PageDown", "the next step",
             "Left, BackSpace, PageUp", "the step before",
             "Home, End", "the first step, the last step",
             "a number, Enter", "jump to that step",
             "click on a row", "jump to that row's step",
             "P", "play the steps; + and − change the speed",
             "Q", "quiz: the class says which end moves, A or B",
             "Tab", "edit f, a, b, ε, min/max and the preset; Tab: the next, Shift+Tab: the one before",
             "Up, Down (editing)", "the previous, the next field",
             "Enter (editing)", "run the problem",
             "Esc", "back to the steps; with nothing open, end the lesson",
             "Z", "zoom the plot to the current interval and back",
             "D", "full precision in the table and the panel",
             "T", "the light theme and back",
             "L", "Polish and English",
             "C", "write the table as CSV",
             "S", "write a PNG of every step into a folder",
             "Ctrl+S", "save this picture",
             "F1, ?", "this help",
             nullptr},
};

// Callers pass the same values whichever language is chosen, so each pattern here needs as many
// "{}" as its English one, with the same meaning in the same order: a translation cannot swap
// them, only reword around them. The line breaks are free to differ, as in swapped, which takes
// two lines in English and one here.
const Words polish{
    .title = "Lekcja: metoda złotego podziału",
    .f_label = "f(x) =",
    .minimum = "min",
    .maximum = "maks",
    .preset_label = "przykład",
    .own_problem = "(własny)",
    .form_hint = "Tab: zmień zadanie  ·  F1: wszystkie klawisze",
    .form_editing_hint = "Enter uruchamia  ·  Tab: następne pole  ·  Shift+Tab lub Góra: poprzednie pole  ·  Esc: powrót do kroków",
    .x_range = "x od {} do {}",
    .zoomed = "x od {} do {}  ·  Z: całe [a, b]",
    .minima_samples = "minima lokalne",
    .lowest_sample = "najniższa próbka",
    .undefined_samples = "f nieokreślona",
    .width_title = "log10 szerokości b − a",
    .theory = "teoria",
    .bound = "(b − a)/2",
    .true_error = "|x − x*|",
    .stop = "koniec",
    .estimate = "Przybliżenie x ≈ {}",
    .bound_line = "Błąd co najwyżej {}",
    .best = "Najlepszy x = {}",
    .best_value = "f w nim = {}",
    .no_best = "Najlepszy: brak wartości skończonej",
    .true_error_line = "Błąd rzeczywisty {}",
    .steps_line = "Kroki {}, ze wzoru {}",
    .fibonacci = "Fib. N = {}, L/F(N) = {}",
    .comparison = "Porównanie",
    .golden = "złoty podział",
    .without_reuse = "bez zapamiętania",
    .ternary = "podział na trzy",
    .dichotomous = "dychotomia",
    .method_figures = "kroki     f",
    .stopped_ok = "Koniec po {} krokach: b − a ≤ ε",
    .stopped_out_of_order = "Koniec po {} krokach: xL i xR\nnie leżą już ściśle między a i b.",
    .stopped_not_shrinking = "Koniec po {} krokach:\nszerokość b − a już nie maleje.",
    .stopped_not_finite = "Koniec: f nie jest skończona w\nx = {}: f(x) = {}.",
    .swapped = "Podano a > b: końce zamieniono.",
    .resolution = "ε jest poniżej rozdzielczości\ndouble: koniec, gdy przedział\nprzestaje maleć.",
    .first_tie = "Od kroku {} remis f(xL) = f(xR)\nmógł zgubić minimum.",
    .several_minima = "Uwaga: f ma kilka minimów;\nmetoda znajduje jedno.",
    .lowest_outside = "Uwaga: niższa próbka leży\npoza końcowym przedziałem.",
    .at_an_end = "Uwaga: końcowy przedział leży\nprzy końcu [a, b].",
    .flat = "Uwaga: każdy krok był remisem;\nf wygląda na stałą.",
    .skipped = "f nie była skończona w {}\nz 201 próbek.",
    .step_of = "Krok {} z {}",
    .next_key = "Spacja: następny krok  ·  Lewo: wstecz",
    .at_the_end = "ostatni krok  ·  Lewo: wstecz  ·  Home: pierwszy",
    .no_lesson = "Brak lekcji",
    .editing = "pisanie w polu {}: Enter uruchamia, Esc wraca do kroków",
    .field_names = {"f", "a", "b", "ε", "min/maks", "przykład"},
    .jump = "przejdź do kroku {}: Enter",
    .playing = "odtwarzanie, {} s na krok  ·  P zatrzymuje, + szybciej, − wolniej",
    .quiz_ask = "Który koniec się przesunie: A czy B?",
    .quiz_answer_first = "Najpierw powiedzcie, który koniec się przesunie: A czy B.",
    .quiz_right = "Dobrze: przesuwa się {}.",
    .quiz_wrong = "Źle: przesuwa się {}.",
    .quiz_score = "Wynik {} z {}.",
    .quiz_over = "Koniec quizu.",
    .slides_prompt = "slajdy do folderu {}  ·  Enter zapisuje, Esc anuluje",
    .wrote = "zapisano {}",
    .wrote_slides = "zapisano {} obrazów w {}",
    .not_written = "nie udało się zapisać {}: {}",
    .help_hint = "F1: pomoc",
    .help_title = "Klawisze lekcji",
    .help = {"Spacja, Prawo, PageDown", "następny krok",
             "Lewo, BackSpace, PageUp", "poprzedni krok",
             "Home, End", "pierwszy krok, ostatni krok",
             "liczba, Enter", "skok do tego kroku",
             "kliknięcie w wiersz", "skok do kroku tego wiersza",
             "P", "odtwarzanie kroków; + i − zmieniają tempo",
             "Q", "quiz: klasa mówi, który koniec się przesunie, A czy B",
             "Tab", "zmiana f, a, b, ε, min/maks i przykładu; Tab: następne pole, Shift+Tab: poprzednie",
             "Góra, Dół (w polu)", "poprzednie, następne pole",
             "Enter (w polu)", "uruchomienie zadania",
             "Esc", "powrót do kroków; gdy nic nie jest otwarte, koniec lekcji",
             "Z", "przybliżenie wykresu do bieżącego przedziału i z powrotem",
             "D", "pełna dokładność w tabeli i w panelu",
             "T", "jasny motyw i z powrotem",
             "L", "polski i angielski",
             "C", "zapis tabeli jako CSV",
             "S", "zapis obrazu PNG każdego kroku do folderu",
             "Ctrl+S", "zapis tego obrazu",
             "F1, ?", "ta pomoc",
             nullptr},
};

} // namespace

// Both sets live as long as the program, so the reference may be kept, but after a change of
// language it still leads to the old words and has to be asked for again.
const Words& words(Language language)
{
    return language == Language::pl ? polish : english;
}

namespace {

// The refusals' patterns in Polish, by their English ones.
constexpr std::pair<std::string_view, std::string_view> polish_refusals[] = {
    {"'**' is not an operator: use ^ for a power", "'**' nie jest operatorem: potęgę pisze się ^"},
    {"')' without its '('", "')' bez swojego '('"},
    {"expected an operator, found {} (a product is written with *, as in 2*x)",
     "oczekiwano operatora, jest {} (iloczyn pisze się z *, jak w 2*x)"},
    {"nested too deeply", "zagnieżdżone zbyt głęboko"},
    {"the number {} is out of the range of double", "liczba {} jest poza zakresem double"},
    {"expected a number, x, pi, e, a function or '(', found {}",
     "oczekiwano liczby, x, pi, e, funkcji lub '(', jest {}"},
    {"expected ')' to close the '(' at column {}", "oczekiwano ')' zamykającego '(' z kolumny {}"},
    {"expected an operator or ')', found {}", "oczekiwano operatora lub ')', jest {}"},
    {"expected '(' after {}, found {}", "oczekiwano '(' po {}, jest {}"},
    {"unknown name {} (known: x, pi, e, sin, cos, tan, exp, log, sqrt, abs)",
     "nieznana nazwa {} (znane: x, pi, e, sin, cos, tan, exp, log, sqrt, abs)"},
    {"must be a finite number, not {}", "musi być liczbą skończoną, nie {}"},
    {"empty interval: a = b = {}", "pusty przedział: a = b = {}"},
    {"must be a positive finite number, not {}", "musi być dodatnią liczbą skończoną, nie {}"},
    {"b - a is too large for a double: {} - {}", "b - a jest za duże dla double: {} - {}"},
    {"not a number: '{}'", "to nie jest liczba: '{}'"},
    {"needs a value", "wymaga wartości"},
    {"takes no value", "nie przyjmuje wartości"},
    {"unknown option (lekcja --help lists them)", "nieznana opcja (lekcja --help je wymienia)"},
    {"needs a file name, or - for standard output", "wymaga nazwy pliku albo - dla standardowego wyjścia"},
    {"pl or en, not '{}'", "pl albo en, nie '{}'"},
    {"--preset stands alone, without --f, --a, --b or --eps", "--preset stoi sam, bez --f, --a, --b i --eps"},
    {"missing: give --{}, or --preset NAME", "brak: podaj --{} albo --preset NAZWA"},
    {"no preset named '{}' (there are {})", "nie ma przykładu '{}' (są: {})"},
};

} // namespace

// Builds the refusal as field, column if there is one, and message. In Polish, the field "eps"
// with the pattern "must be a positive finite number, not {}" and the value "-1" gives "eps: musi
// być dodatnią liczbą skończoną, nie -1". With the field "f", column 3 and the pattern "')'
// without its '('" it gives "f: kolumna 3: ')' bez swojego '('".
std::string describe(const FieldError& e, Language language)
{
    // The English text is left to the describe of the outer namespace, which takes the error
    // alone. An error with an empty pattern goes there too, in either language, as there is
    // nothing to look up in the table.
    if (language == Language::en || e.pattern.empty())
        return lekcja::describe(e);
    // Starts as the English pattern, so a refusal that the table lacks is still shown, in English
    // after the Polish column, and not lost.
    std::string_view pattern = e.pattern;
    // The whole English pattern is the key and must match to the byte. If its wording is changed
    // where the error is made, the entry here has to change with it, or the message falls back to
    // English without any sign. The keys are all different, so going on after a match changes
    // nothing. Inside the loop the names english and polish mean the pair's halves and hide the
    // two sets of words above.
    for (const auto& [english, polish] : polish_refusals)
        if (english == e.pattern)
            pattern = polish;
    // The field's name is not translated, so it reads the same in both languages.
    std::string line = e.field + ": ";
    if (e.column > 0)
        line += "kolumna " + std::to_string(e.column) + ": ";
    // The one value made of words: where the expression ended.
    std::vector<std::string> values = e.values;
    // Works on the copy, as the error itself is const. Only a value equal to the whole phrase is
    // replaced: "sin" and "the end" in "expected '(' after {}, found {}" give "oczekiwano '(' po
    // sin, jest koniec tekstu".
    for (std::string& v : values)
        if (v == "the end")
            v = "koniec tekstu";
    std::string out;
    std::size_t next = 0;
    // The same replacement as in fill(), written out because the values are in a vector whose
    // length is known only at run time, and fill() takes an initializer_list.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The test of next keeps a pattern with more marks than values from reading past the end
        // of the vector; the spare marks stay as text.
        if (pattern.substr(i, 2) == "{}" && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    // The prefix is joined on only now, after the marks are replaced, so braces in a field's name
    // could not take a value meant for the message.
    return line + out;
}

} // namespace lekcja::okno
