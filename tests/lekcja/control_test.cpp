// What keys and clicks do to the lesson's State, without drawing: typing
// into the form never steps, Tab, Shift+Tab and Up move between its fields, Enter
// runs it or keeps the refusal in place; the teacher's keys step, jump,
// play and quiz; the language follows --lang, then the locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "liczby/presets.h"
#include "okno/control.h"
#include "okno/words.h"

namespace {

using namespace lekcja::okno;

// Finds the preset by name, so the order of the presets doesn't matter, then runs its form. The
// tests below count on what this gives: f is (x-2)^2, the run has 18 steps, the step is 0 and no
// field has the focus. EXPECT is used because gtest's ASSERT macros need a function returning
// void.
State parabola()
{
    State s;
    const auto all = lekcja::presets();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == "parabola")
            choose_preset(s, static_cast<int>(i));
    EXPECT_TRUE(run_form(s));
    return s;
}

// Gives one Key for each byte, so a letter of two bytes in UTF-8 would become two presses. The
// cast keeps bytes above 127 from turning negative where char is signed.
std::vector<Key> typed(const std::string& text)
{
    std::vector<Key> out;
    for (const char c : text)
        out.push_back({static_cast<unsigned char>(c), false});
    return out;
}

// Only the last key's effect comes back and those of earlier keys are dropped, so a test that
// checks an effect puts its key last. With no keys the result is Effect::none.
Effect keys(State& s, const std::vector<Key>& pressed)
{
    Effect last = Effect::none;
    for (const Key& k : pressed)
        last = press(s, k);
    return last;
}

// The flag is true for the cursor, paging and function keys and for Shift+Tab, and false for keys
// that come as plain characters, as in typed().
const Key tab{keys::tab, false}, enter{keys::enter, false}, escape{keys::escape, false},
    backspace{keys::backspace, false}, right{keys::right, true}, left{keys::left, true}, up{keys::up, true},
    home{keys::home, true}, end{keys::end, true}, page_down{keys::page_down, true}, page_up{keys::page_up, true},
    f1{keys::f1, true}, shift_tab{keys::back_tab, true};

// Every key that steps, plays or quizzes outside the form only types (or
// moves the cursor) inside it.
TEST(LessonControl, KeysTypedIntoTheFormNeverStep)
{
    State s = parabola();
    // Starting from step 3 rather than 0 lets a stray step show in either direction.
    keys(s, {right, right, right});
    ASSERT_EQ(s.step, 3);
    keys(s, {tab});
    ASSERT_EQ(s.form.focus, Focus::f);
    // Tab leaves the cursor at the end of f, so this text is appended to (x-2)^2. Its letters
    // include those that play, quiz or write files outside the form.
    keys(s, typed("b pqQ7 tzdlcs?"));
    keys(s, {page_down, page_up, f1, right, left});
    EXPECT_EQ(s.form.f.text, "(x-2)^2b pqQ7 tzdlcs?");
    EXPECT_EQ(s.step, 3);
    EXPECT_FALSE(s.playing);
    EXPECT_FALSE(s.quiz.on);
    EXPECT_FALSE(s.help);
    EXPECT_FALSE(s.light);
    EXPECT_FALSE(s.zoomed);
    EXPECT_EQ(s.language, Language::en);
    // Home, End, Left and BackSpace edit the field.
    keys(s, {home, right, backspace});
    EXPECT_EQ(s.form.f.text, "x-2)^2b pqQ7 tzdlcs?");
    keys(s, {end, backspace, escape});
    EXPECT_EQ(s.form.f.text, "x-2)^2b pqQ7 tzdlcs");
    EXPECT_EQ(s.step, 3);
    EXPECT_EQ(s.form.focus, Focus::none);
    EXPECT_EQ(s.form.preset, -1) << "edited, the problem is the class's own";
}

TEST(LessonControl, TabShiftTabAndUpMoveBetweenTheFieldsAndEnterRuns)
{
    State s = parabola();
    // f stands at both ends of the list to show that Tab wraps round from the presets. The loop
    // presses Tab after each check, so it ends one field further, on a; the two Ups that follow go
    // by f to the preset.
    const Focus order[] = {Focus::f, Focus::a, Focus::b, Focus::eps, Focus::mode, Focus::preset, Focus::f};
    keys(s, {tab});
    for (const Focus f : order) {
        EXPECT_EQ(s.form.focus, f);
        keys(s, {tab});
    }
    keys(s, {up, up});
    EXPECT_EQ(s.form.focus, Focus::preset);
    keys(s, {up, up, up, up});
    EXPECT_EQ(s.form.focus, Focus::a);
    // Shift+Tab goes back as Up does, round the ends too.
    keys(s, {shift_tab});
    EXPECT_EQ(s.form.focus, Focus::f);
    keys(s, {shift_tab});
    EXPECT_EQ(s.form.focus, Focus::preset);
    keys(s, {tab, tab});
    EXPECT_EQ(s.form.focus, Focus::a);
    // One BackSpace and one digit replace the whole value, here and in b below, so the checks for
    // 1 and 4 rely on the preset's ends being one character long.
    keys(s, {backspace});
    keys(s, typed("1"));
    keys(s, {tab, backspace});
    keys(s, typed("4"));
    keys(s, {tab, tab, {' ', false}}); // min becomes max
    EXPECT_TRUE(s.form.maximise);
    keys(s, {tab, tab});
    EXPECT_EQ(s.form.focus, Focus::f);
    // Seven presses, one for each character of (x-2)^2.
    keys(s, {backspace, backspace, backspace, backspace, backspace, backspace, backspace});
    keys(s, typed("-(x-3)^2"));
    // The cursor is already at the end, so Right changes nothing, and above all does not step the
    // lesson.
    keys(s, {right, right});
    keys(s, {enter});
    ASSERT_EQ(s.form.focus, Focus::none);
    ASSERT_TRUE(s.lesson);
    EXPECT_EQ(s.lesson->problem.f_text, "-(x-3)^2");
    EXPECT_EQ(s.lesson->problem.start.a, 1);
    EXPECT_EQ(s.lesson->problem.start.b, 4);
    EXPECT_TRUE(s.lesson->problem.maximise);
    EXPECT_EQ(s.step, 0);
}

// A refusal stays in the form, with the field it names focused and, for
// f, the cursor at its column; the lesson on view stays as it was.
TEST(LessonControl, ARefusalKeepsTheLessonAndPutsTheCursorAtTheColumn)
{
    // column counts from 1, and 0 means that the error has no column. With a column the cursor
    // goes to column - 1: the second star sign of sin(x)*x**2 is character 10, the first is 9, so
    // the cursor is 8. Without one it stays at the end of the text, as with 1,5 and cursor 3.
    struct Case {
        Focus field;
        std::string text;
        const char* named;
        int column;
        std::size_t cursor;
    };
    const Case cases[] = {
        {Focus::f, "sin(x)*x**2", "f", 9, 8},
        {Focus::f, "2x", "f", 2, 1},
        {Focus::f, "ł+x", "f", 1, 0},
        {Focus::f, "x+ł", "f", 3, 2},
        {Focus::a, "1,5", "a", 0, 3},
        {Focus::eps, "0", "eps", 0, 1},
        {Focus::b, "0", "b", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        State s = parabola();
        keys(s, {right, right});
        const auto before = s.lesson->run.rows.size();
        s.form.focus = c.field;
        // A reference into the form, so the cursor read after Enter is the one the refusal has
        // set.
        Field& f = c.field == Focus::f ? s.form.f : c.field == Focus::a ? s.form.a : c.field == Focus::b ? s.form.b
                                                                                                         : s.form.eps;
        // The cursor starts at the end, counted in bytes: for x+ł that is 4, and the refusal has
        // to bring it back to 2.
        f = {c.text, c.text.size()};
        keys(s, {enter});
        ASSERT_TRUE(s.form.error);
        EXPECT_EQ(s.form.error->field, c.named);
        EXPECT_EQ(s.form.error->column, c.column);
        EXPECT_EQ(s.form.focus, c.field);
        EXPECT_EQ(f.cursor, c.cursor);
        EXPECT_EQ(s.step, 2);
        EXPECT_EQ(s.lesson->run.rows.size(), before);
    }
}

TEST(LessonControl, TheTeachersKeysStepJumpAndStopAtTheEnds)
{
    struct Case {
        std::vector<Key> pressed;
        int step;
    };
    // Digits gather into a number that Enter jumps to, cut to the last step, so 99 gives 18.
    // BackSpace deletes a digit while a number is being typed (19 becomes 1) and otherwise steps
    // back. Escape drops the number, after which Enter has nowhere to go.
    const Case cases[] = {
        {{right, {' ', false}, page_down}, 3},
        {{right, right, left}, 1},
        {{right, right, backspace, page_up}, 0},
        {{left, left}, 0},
        {{end}, 18},
        {{end, right, {' ', false}}, 18},
        {{end, home}, 0},
        {{{'7', false}, enter}, 7},
        {{{'1', false}, {'9', false}, backspace, enter}, 1},
        {{{'9', false}, {'9', false}, enter}, 18},
        {{{'5', false}, escape, enter}, 0},
        {{{'5', false}, right}, 1}, // another key drops the number typed
    };
    for (const Case& c : cases) {
        State s = parabola();
        keys(s, c.pressed);
        EXPECT_EQ(s.step, c.step) << "case " << (&c - cases);
        EXPECT_EQ(s.jump, "");
    }
    State s = parabola();
    EXPECT_EQ(keys(s, {escape}), Effect::quit);
    keys(s, {f1});
    EXPECT_EQ(keys(s, {escape}), Effect::none) << "Esc closes the help first";
    EXPECT_FALSE(s.help);
    EXPECT_EQ(keys(s, typed("c")), Effect::write_csv);
    EXPECT_EQ(keys(s, typed("S")), Effect::ask_slides_folder);
}

TEST(LessonControl, PlayGoesOnToTheLastStepAndStartsAgainFromThere)
{
    State s = parabola();
    keys(s, typed("p"));
    ASSERT_TRUE(s.playing);
    const int speed = s.speed;
    keys(s, typed("+"));
    EXPECT_LT(play_seconds(s.speed), play_seconds(speed));
    // Two presses after one plus leave the speed one notch below where it began, hence the
    // comparison with the first speed.
    keys(s, typed("--"));
    EXPECT_GT(play_seconds(s.speed), play_seconds(speed));
    // The eighteenth call both reaches the last step and ends the playing; the call after the loop
    // must then change nothing.
    for (int i = 1; i <= 18; ++i) {
        play_on(s);
        EXPECT_EQ(s.step, i);
    }
    EXPECT_FALSE(s.playing);
    play_on(s);
    EXPECT_EQ(s.step, 18);
    keys(s, typed("P"));
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(s.step, 0);
}

// The parabola's ends move b, a, b, a, a ... (its CSV's "moved" column).
TEST(LessonControl, TheQuizAsksWhichEndMovesBeforeEachStepAndKeepsTheScore)
{
    State s = parabola();
    keys(s, typed("q"));
    ASSERT_TRUE(s.quiz.on);
    // Right and Space are both held back until an answer is given.
    keys(s, {right, {' ', false}});
    EXPECT_EQ(s.step, 0) << "no step before the answer";
    EXPECT_EQ(s.note.kind, Note::answer_first);
    keys(s, typed("b"));
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(s.quiz.said, 'b');
    EXPECT_EQ(s.quiz.moved, 'b');
    // A wrong answer still makes the step: b was said but a moved. Of the three answers the first
    // and third are right, which gives the score of 2 out of 3. Capitals count as answers too.
    keys(s, typed("B"));
    EXPECT_EQ(s.step, 2);
    EXPECT_EQ(s.quiz.moved, 'a');
    keys(s, typed("b"));
    EXPECT_EQ(s.quiz.right, 2);
    EXPECT_EQ(s.quiz.asked, 3);
    keys(s, {left, left});
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(s.quiz.said, 0) << "a step back forgets the answer shown";
    keys(s, typed("p"));
    EXPECT_FALSE(s.playing) << "no playing through a quiz";
    keys(s, typed("Q"));
    EXPECT_FALSE(s.quiz.on);
    keys(s, typed("a"));
    EXPECT_EQ(s.step, 1) << "A answers only in the quiz";
}

TEST(LessonControl, TheSlidesFolderIsAskedForAndTheFirstKeyReplacesTheProposal)
{
    State s = parabola();
    ask_slides_folder(s, "lekcja-2024-01-02-030405");
    // x replaces the whole proposal and y is added to it, so only the first key has this effect.
    EXPECT_EQ(keys(s, typed("xy")), Effect::none);
    EXPECT_EQ(s.slides_folder->text, "xy");
    EXPECT_EQ(keys(s, {right, enter}), Effect::write_slides);
    ask_slides_folder(s, "proposed");
    // Moving the cursor first keeps the proposal for editing: Left goes before the final d, and X
    // is put in there.
    keys(s, {left});
    keys(s, typed("X"));
    EXPECT_EQ(s.slides_folder->text, "proposeXd");
    EXPECT_EQ(s.step, 0);
    keys(s, {escape});
    EXPECT_FALSE(s.slides_folder);
}

// A click on a field edits it, a click on a shown row of the table jumps
// to it; the table's lines are 19 pixels from row 339.
TEST(LessonControl, AClickOnARowJumpsAndOnAFieldEditsIt)
{
    State s = parabola();
    keys(s, {{'9', false}, enter});
    click(s, 100, 339 + 4 * 19 + 3);
    EXPECT_EQ(s.step, 4);
    click(s, 100, 339 + 8 * 19 + 3);
    EXPECT_EQ(s.step, 4) << "no row there";
    click(s, 470, 10);
    EXPECT_EQ(s.form.focus, Focus::a);
    EXPECT_EQ(s.form.a.cursor, 1u);
}

TEST(LessonControl, TheLanguageIsTheLocalesWhenNotNamed)
{
    struct Case {
        const char *lc_all, *lc_messages, *lang;
        Language expected;
    };
    // The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES,
    // LANG. So C in the first gives English although LANG is Polish, while empty strings are
    // passed over. The last case shows that pl must begin the name.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::en},
        {nullptr, nullptr, "pl_PL.UTF-8", Language::pl},
        {"", "", "pl", Language::pl},
        {nullptr, "pl_PL", "en_GB.UTF-8", Language::pl},
        {"C", nullptr, "pl_PL.UTF-8", Language::en},
        {"pl_PL.UTF-8", "en_US", "en_US", Language::pl},
        {nullptr, nullptr, "de_DE.UTF-8", Language::en},
        {nullptr, nullptr, "xpl", Language::en},
    };
    for (const Case& c : cases)
        EXPECT_EQ(language_of_locale(c.lc_all, c.lc_messages, c.lang), c.expected) << (&c - cases);
    EXPECT_EQ(language_named("pl"), Language::pl);
    EXPECT_EQ(language_named("en"), Language::en);
    EXPECT_FALSE(language_named("PL"));
}

} // namespace
