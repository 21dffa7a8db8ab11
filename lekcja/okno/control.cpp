// The keys' meanings, in three modes: typing into the form or into the
// slides' folder (every printable key is text there), and stepping.
#include "okno/control.h"

#include <algorithm>

#include "liczby/number_text.h"
#include "liczby/presets.h"
#include "okno/parts.h"

namespace lekcja::okno {

namespace {

// True for the second and later bytes of a UTF-8 character, which have the form 10xxxxxx. A
// field's cursor is a byte offset, and edit uses this test to move and erase by whole characters.
bool continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Left, Right, Home, End, BackSpace, Delete and typing in one field.
void edit(Field& f, Key key)
{
    std::string& t = f.text;
    if (key.extended) {
        switch (key.code) {
        case keys::left:
            // The decrement sits inside the test, so at least one byte is passed. After a two-byte
            // character the cursor goes from 2 to 1, a continuation byte, then to 0, where it
            // stops.
            while (f.cursor > 0 && continuation(t[--f.cursor])) {}
            break;
        case keys::right:
            if (f.cursor < t.size())
                while (++f.cursor < t.size() && continuation(t[f.cursor])) {}
            break;
        case keys::home: f.cursor = 0; break;
        case keys::end: f.cursor = t.size(); break;
        case keys::del:
            if (f.cursor < t.size()) {
                // Takes in the character's remaining bytes, since erasing its first byte alone
                // would leave invalid UTF-8. The cursor stays where it is.
                std::size_t end = f.cursor + 1;
                while (end < t.size() && continuation(t[end]))
                    ++end;
                t.erase(f.cursor, end - f.cursor);
            }
            break;
        default: break;
        }
        // A scan code must not reach the typing below: Left is 75, which as a character is 'K'.
        return;
    }
    if (key.code == keys::backspace) {
        if (f.cursor == 0)
            return;
        std::size_t start = f.cursor - 1;
        while (start > 0 && continuation(t[start]))
            --start;
        t.erase(start, f.cursor - start);
        f.cursor = start;
        return;
    }
    // A character's bytes come one key at a time, as the kit queues them.
    if (key.code >= 32 && key.code != 127 && key.code < 256) {
        // Advancing the cursor after each byte keeps the bytes of one character in order.
        t.insert(f.cursor, 1, static_cast<char>(key.code));
        ++f.cursor;
    }
}

// Null for the mode, the preset and no focus, which have no text to edit; callers test for it.
Field* field_of(Form& form)
{
    switch (form.focus) {
    case Focus::f: return &form.f;
    case Focus::a: return &form.a;
    case Focus::b: return &form.b;
    case Focus::eps: return &form.eps;
    default: return nullptr;
    }
}

// The Tab order, also used by Up and Down. Focus::none is not in it, so move_focus may only be
// called while the form has the focus: its search has no other end.
constexpr Focus order[] = {Focus::f, Focus::a, Focus::b, Focus::eps, Focus::mode, Focus::preset};

void move_focus(Form& form, int by)
{
    int at = 0;
    while (order[at] != form.focus)
        ++at;
    // Adding 6, the length of order, keeps the left operand of % from going negative: from f at 0,
    // a step of -1 gives 5, the preset.
    form.focus = order[(at + by + 6) % 6];
    if (Field* f = field_of(form))
        f->cursor = f->text.size();
}

// The form's texts still those of its preset, so its known minimiser counts.
bool still_the_preset(const Form& form)
{
    if (form.preset < 0)
        return false;
    const Preset& p = presets()[static_cast<std::size_t>(form.preset)];
    // The numbers are compared as text, against the same shortest() form that choose_preset
    // writes, so a preset just chosen matches. The same value typed with another spelling counts
    // as a change.
    return form.f.text == p.f && form.a.text == shortest(p.a) && form.b.text == shortest(p.b) &&
           form.eps.text == shortest(p.eps);
}

// Clamping lets callers pass any step, such as -1 from the first or a typed number past the last.
// The quiz's last answer is cleared because it belongs to the step being left.
void go_to(State& s, int step)
{
    s.step = std::clamp(step, 0, s.steps());
    s.quiz.said = 0;
}

// Escape, Enter and the keys that move the focus are taken first, whichever field is focused; only
// what remains reaches the mode, the preset or a text field.
Effect press_in_form(State& s, Key key)
{
    Form& form = s.form;
    if (!key.extended && key.code == keys::escape) {
        form.focus = Focus::none;
        return Effect::none;
    }
    if (!key.extended && key.code == keys::enter) {
        run_form(s);
        return Effect::none;
    }
    if (!key.extended && key.code == keys::tab) {
        move_focus(form, 1);
        return Effect::none;
    }
    if (key.extended && key.code == keys::back_tab) {
        move_focus(form, -1);
        return Effect::none;
    }
    if (key.extended && (key.code == keys::up || key.code == keys::down)) {
        move_focus(form, key.code == keys::up ? -1 : 1);
        return Effect::none;
    }
    if (form.focus == Focus::mode) {
        if (key.code == ' ' || (key.extended && (key.code == keys::left || key.code == keys::right)))
            form.maximise = !form.maximise;
        return Effect::none;
    }
    if (form.focus == Focus::preset) {
        const int count = static_cast<int>(presets().size());
        // With no preset (-1), Left goes to the last one and Right to (-1 + 1) % count = 0, the
        // first.
        if (key.extended && key.code == keys::left)
            choose_preset(s, form.preset <= 0 ? count - 1 : form.preset - 1);
        else if ((key.extended && key.code == keys::right) || key.code == ' ')
            choose_preset(s, (form.preset + 1) % count);
        return Effect::none;
    }
    if (Field* f = field_of(form)) {
        edit(*f, key);
        // Once set to -1 the preset is not recovered by typing its text back; it has to be chosen
        // again.
        if (!still_the_preset(form))
            form.preset = -1;
    }
    return Effect::none;
}

Effect press_in_slides_folder(State& s, Key key)
{
    // Needs slides_folder to hold a value, which press checks before calling.
    Field& f = *s.slides_folder;
    if (!key.extended && key.code == keys::escape) {
        s.slides_folder.reset();
        return Effect::none;
    }
    // The field stays set when write_slides is returned; here only Escape resets it. An empty name
    // is not accepted.
    if (!key.extended && key.code == keys::enter)
        return f.text.empty() ? Effect::none : Effect::write_slides;
    // The first key typed replaces the proposed name; moving keeps it.
    if (s.slides_fresh && !key.extended) {
        f.text.clear();
        f.cursor = 0;
    }
    s.slides_fresh = false;
    edit(f, key);
    return Effect::none;
}

void next_step(State& s)
{
    if (!s.lesson || s.step >= s.steps())
        return;
    // While the quiz is on, going forward one step takes an answer, which moves the lesson itself.
    // Home, End, a typed number and a clicked row still go through go_to directly.
    if (s.quiz.on) {
        s.note.kind = Note::answer_first;
        return;
    }
    go_to(s, s.step + 1);
}

void answer(State& s, char said)
{
    if (!s.lesson || s.step >= s.steps())
        return;
    // The answer is judged against the row about to be shown, not the current one; the check above
    // keeps step + 1 within the run's steps.
    const char moved = s.lesson->run.rows[static_cast<std::size_t>(s.step + 1)].moved;
    ++s.quiz.asked;
    if (said == moved)
        ++s.quiz.right;
    // go_to resets quiz.said, so the answer is stored only after it.
    go_to(s, s.step + 1);
    s.quiz.said = said;
    s.quiz.moved = moved;
}

Effect press_in_steps(State& s, Key key)
{
    const int c = key.code;
    if (key.extended) {
        s.jump.clear(); // a key other than a digit or Enter drops the number typed
        switch (c) {
        case keys::right:
        case keys::page_down: next_step(s); break;
        case keys::left:
        case keys::page_up: go_to(s, s.step - 1); break;
        case keys::home: go_to(s, 0); break;
        case keys::end: go_to(s, s.steps()); break;
        case keys::f1: s.help = !s.help; break;
        default: break;
        }
        return Effect::none;
    }
    if (c >= '0' && c <= '9') {
        // At most six digits, so the number is no more than 999999 and std::stoi cannot overflow
        // an int; go_to then brings it down to the last step.
        if (s.jump.size() < 6)
            s.jump += static_cast<char>(c);
        return Effect::none;
    }
    // While a number is being typed, Backspace removes its last digit and Escape drops it, instead
    // of stepping back or quitting. Any other key drops it and then has its usual meaning below.
    if (!s.jump.empty()) {
        if (c == keys::enter)
            go_to(s, std::stoi(s.jump));
        if (c == keys::backspace) {
            s.jump.pop_back();
            return Effect::none;
        }
        if (c == keys::enter || c == keys::escape) {
            s.jump.clear();
            return Effect::none;
        }
        s.jump.clear();
    }
    switch (c) {
    case ' ': next_step(s); break;
    case keys::backspace: go_to(s, s.step - 1); break;
    case keys::escape:
        // Escape closes the help first and quits only when the help is not shown.
        if (!s.help)
            return Effect::quit;
        s.help = false;
        break;
    case keys::tab:
        s.form.focus = Focus::f;
        s.form.f.cursor = s.form.f.text.size();
        s.help = false;
        s.playing = false;
        break;
    case '?': s.help = !s.help; break;
    case 'p':
    case 'P':
        if (s.quiz.on)
            break;
        // Playing from the last step starts over from 0; otherwise play_on would stop at once.
        if (!s.playing && s.step >= s.steps())
            go_to(s, 0);
        s.playing = !s.playing && s.lesson;
        break;
    case '+':
    case '=': s.speed = std::max(0, s.speed - 1); break;
    case '-': s.speed = std::min(play_speed_count - 1, s.speed + 1); break;
    case 'q':
    case 'Q':
        // A fresh Quiz, so the counts of questions and right answers start over whether the quiz
        // is turned on or off.
        s.quiz = Quiz{!s.quiz.on};
        s.playing = false;
        break;
    case 'a':
    case 'A':
    case 'b':
    case 'B':
        // Setting bit 0x20 makes the letter lower case, 'A' (65) to 'a' (97), so both cases
        // compare alike with the row's moved.
        if (s.quiz.on)
            answer(s, static_cast<char>(c | 0x20));
        break;
    case 't':
    case 'T': s.light = !s.light; break;
    case 'z':
    case 'Z': s.zoomed = !s.zoomed; break;
    case 'd':
    case 'D': s.full_digits = !s.full_digits; break;
    case 'l':
    case 'L': s.language = s.language == Language::pl ? Language::en : Language::pl; break;
    case 'c':
    case 'C': return s.lesson ? Effect::write_csv : Effect::none;
    case 's':
    case 'S': return s.lesson ? Effect::ask_slides_folder : Effect::none;
    default: break;
    }
    return Effect::none;
}

} // namespace

Effect press(State& s, Key key)
{
    // Cleared before the key is handled, so a note lasts until the next key or click and one set
    // by this key survives. The folder question goes before the form, and the form before
    // stepping.
    s.note = Note{};
    if (s.slides_folder)
        return press_in_slides_folder(s, key);
    if (s.form.focus != Focus::none)
        return press_in_form(s, key);
    return press_in_steps(s, key);
}

Effect click(State& s, int x, int y)
{
    s.note = Note{};
    // The folder question and the help take no clicks, and nothing beneath them reacts.
    if (s.slides_folder || s.help)
        return Effect::none;
    if (const auto focus = field_at(x, y)) {
        s.form.focus = *focus;
        // Playing stops as the form takes the focus. A click on a row, below, only moves the step
        // and lets playing go on from there.
        s.playing = false;
        if (Field* f = field_of(s.form))
            f->cursor = f->text.size();
        return Effect::none;
    }
    if (const auto row = row_at(s, x, y))
        go_to(s, *row);
    return Effect::none;
}

void play_on(State& s)
{
    if (!s.playing)
        return;
    // The end is tested again after the move, so the call that reaches the last step also stops
    // the player.
    if (s.step < s.steps())
        go_to(s, s.step + 1);
    if (s.step >= s.steps())
        s.playing = false;
}

// Only fills the form: the lesson on view stays until run_form, and maximise keeps its setting.
// The index must be in range, as it is not checked here.
void choose_preset(State& s, int preset)
{
    const Preset& p = presets()[static_cast<std::size_t>(preset)];
    Form& form = s.form;
    form.preset = preset;
    form.f = {std::string(p.f), p.f.size()};
    for (auto [field, v] : {std::pair{&form.a, p.a}, {&form.b, p.b}, {&form.eps, p.eps}}) {
        field->text = shortest(v);
        field->cursor = field->text.size();
    }
    form.error.reset();
}

bool run_form(State& s)
{
    Form& form = s.form;
    std::variant<Problem, FieldError> made = FieldError{};
    // An untouched preset is built by its name rather than from its texts; any edit sends the form
    // through the number reading below.
    if (still_the_preset(form)) {
        made = preset_problem(std::string(presets()[static_cast<std::size_t>(form.preset)].name), form.maximise);
    } else {
        std::optional<double> ends[3];
        const std::pair<const char*, const Field*> numbers[] = {{"a", &form.a}, {"b", &form.b}, {"eps", &form.eps}};
        std::optional<FieldError> refused;
        // Stops at the first number refused, in the order a, b, eps, so the error names one field.
        // Past the loop without a refusal, all three ends hold values.
        for (int i = 0; i < 3 && !refused; ++i) {
            std::string_view text = numbers[i].second->text;
            // Spaces around a number are dropped for reading only; a refusal quotes the text as
            // typed.
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            while (!text.empty() && text.back() == ' ')
                text.remove_suffix(1);
            ends[i] = read_number(text);
            if (!ends[i])
                refused = lekcja::refusal(numbers[i].first, 0, "not a number: '{}'", {numbers[i].second->text});
        }
        if (refused)
            made = *refused;
        else
            made = make_problem(form.f.text, *ends[0], *ends[1], *ends[2], form.maximise);
    }
    if (const FieldError* e = std::get_if<FieldError>(&made)) {
        form.error = *e;
        // The refusal's field name decides the focus, and a name other than f, a or b lands on
        // eps.
        form.focus = e->field == "f" ? Focus::f : e->field == "a" ? Focus::a : e->field == "b" ? Focus::b : Focus::eps;
        if (Field* f = field_of(form)) {
            f->cursor = f->text.size();
            // What comes before an expression's error is ASCII: a byte a column.
            if (form.focus == Focus::f && e->column > 0)
                f->cursor = std::min(f->text.size(), static_cast<std::size_t>(e->column - 1));
        }
        // The lesson and its step have not been touched yet, so a refused form leaves the previous
        // lesson on view.
        return false;
    }
    s.lesson = teach(std::get<Problem>(made));
    form.error.reset();
    form.focus = Focus::none;
    // The old step may lie beyond the new run's last, so the view starts again at 0.
    s.step = 0;
    s.zoomed = false;
    s.playing = false;
    // Keeps the quiz on or off as it was but restarts its counts, which belonged to the previous
    // lesson.
    s.quiz = Quiz{s.quiz.on};
    return true;
}

void ask_slides_folder(State& s, const std::string& proposed)
{
    s.slides_folder = Field{proposed, proposed.size()};
    s.slides_fresh = true;
    s.playing = false;
}

} // namespace lekcja::okno
