// The window's words in Polish and in English, and which of the two a run
// speaks: --lang, else the locale's variables, else English. The batch
// CSV and report stay in English whatever this says.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "liczby/field_error.h"

namespace lekcja::okno {

enum class Language { en, pl };

// "pl" or "en"; nothing for any other text.
std::optional<Language> language_named(std::string_view name);
// LC_ALL, else LC_MESSAGES, else LANG, the first one set and not empty:
// Polish when it begins with "pl". Each argument may be null.
Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang);

// Each "{}" in pattern replaced by the next of values, in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

struct Words {
    const char* title;
    // The form line.
    const char* f_label;
    const char* minimum;
    const char* maximum;
    const char* preset_label;
    const char* own_problem;
    const char* form_hint;         // under the form while stepping
    const char* form_editing_hint; // and while a field is edited
    // The plot.
    const char* x_range;         // {} from, {} to
    const char* zoomed;          // {} from, {} to
    const char* minima_samples;  // the warnings' samples
    const char* lowest_sample;
    const char* undefined_samples;
    // The width plot.
    const char* width_title;
    const char* theory;
    const char* bound;
    const char* true_error;
    const char* stop;
    // The panel; '\n' breaks a line, so that it breaks in the same place
    // whatever the platform's font makes of the words' widths.
    const char* estimate;   // {} x
    const char* bound_line; // {} the bound
    const char* best;       // {} x
    const char* best_value; // {} f there
    const char* no_best;
    const char* true_error_line; // {}
    const char* steps_line;      // {} the loop's, {} the formula's
    const char* fibonacci;       // {} N, {} width
    const char* comparison;
    const char* golden, *without_reuse, *ternary, *dichotomous;
    const char* method_figures; // {} steps, {} evaluations
    const char* stopped_ok;
    const char* stopped_out_of_order;
    const char* stopped_not_shrinking;
    const char* stopped_not_finite; // {} x, {} value
    const char* swapped;
    const char* resolution;
    const char* first_tie; // {} step
    const char* several_minima;
    const char* lowest_outside;
    const char* at_an_end;
    const char* flat;
    const char* skipped; // {} how many
    // The status line.
    const char* step_of; // {} k, {} n
    const char* next_key;
    const char* at_the_end;
    const char* no_lesson;
    const char* editing; // {} the field
    const char* field_names[6]; // f, a, b, eps, min/max, preset
    const char* jump;           // {} the digits typed
    const char* playing;        // {} seconds a step
    const char* quiz_ask;
    const char* quiz_answer_first;
    const char* quiz_right; // {} the end
    const char* quiz_wrong; // {} the end
    const char* quiz_score; // {} right, {} asked
    const char* quiz_over;
    const char* slides_prompt; // {} the folder
    const char* wrote;         // {} the path
    const char* wrote_slides;  // {} how many, {} the folder
    const char* not_written;   // {} the path, {} why
    const char* help_hint;
    // The help overlay: a heading, then key and meaning, key and meaning ...
    const char* help_title;
    const char* help[40];
};

const Words& words(Language language);

// A refused input in the language: "f: column 2: expected ...".
std::string describe(const FieldError& e, Language language);

} // namespace lekcja::okno
