// The form line: f, a, b, eps, min or max and the preset, the field being
// edited with its cursor, and under them the last refusal, in place: the
// column of f marked under the expression, or the field named outlined.
#include <graphics.h>

#include <algorithm>

#include "liczby/presets.h"
#include "okno/paint.h"
#include "okno/parts.h"

namespace lekcja::okno {

namespace {

struct Slot {
    Focus focus;
    const char* label; // drawn left of the box; null for none
    int label_x;
    Box box;
};

constexpr int field_top = 2, field_bottom = 23;

const Slot slots[] = {
    {Focus::f, "f(x) =", 4, {58, field_top, 384, field_bottom}},
    {Focus::a, "a =", 392, {418, field_top, 506, field_bottom}},
    {Focus::b, "b =", 514, {540, field_top, 628, field_bottom}},
    {Focus::eps, "ε =", 636, {662, field_top, 750, field_bottom}},
    {Focus::mode, nullptr, 0, {758, field_top, 818, field_bottom}},
    {Focus::preset, nullptr, 0, {826, field_top, 956, field_bottom}},
};

const Field* field_of(const Form& form, Focus focus)
{
    switch (focus) {
    case Focus::f: return &form.f;
    case Focus::a: return &form.a;
    case Focus::b: return &form.b;
    case Focus::eps: return &form.eps;
    default: return nullptr;
    }
}

Focus focus_of_error(const FieldError& e)
{
    if (e.field == "f")
        return Focus::f;
    if (e.field == "a")
        return Focus::a;
    if (e.field == "b")
        return Focus::b;
    if (e.field == "eps")
        return Focus::eps;
    return Focus::none;
}

// Where the field's text starts so that the cursor stays in its box.
int text_shift(const Field& f, const Box& box, bool focused)
{
    const int room = box.width() - 10;
    const int to_cursor = text_width(std::string_view(f.text).substr(0, focused ? f.cursor : f.text.size()));
    return std::max(0, to_cursor - room);
}

} // namespace

void draw_form(const State& s, const Theme& t, const Words& w)
{
    fill(form_box, t.panel);
    const Form& form = s.form;
    // The field the refusal names; none of the slots is Focus::none.
    const Focus wrong = form.error ? focus_of_error(*form.error) : Focus::none;
    for (const Slot& slot : slots) {
        const bool focused = form.focus == slot.focus;
        const int bg = focused ? t.field_focus : t.field;
        if (slot.label)
            text(slot.label_x, field_top + 1, slot.label, t.text, t.panel);
        fill(slot.box, bg);
        setcolor(wrong == slot.focus ? t.error : focused ? t.text : t.grid);
        rectangle(slot.box.left, slot.box.top, slot.box.right - 1, slot.box.bottom - 1);
        if (wrong == slot.focus)
            rectangle(slot.box.left + 1, slot.box.top + 1, slot.box.right - 2, slot.box.bottom - 2);
        const int x = slot.box.left + 5, y = slot.box.top + 1;
        if (const Field* f = field_of(form, slot.focus)) {
            const int shift = text_shift(*f, slot.box, focused);
            setviewport(slot.box.left + 2, slot.box.top, slot.box.right - 3, slot.box.bottom - 1, 1);
            text(x - shift - slot.box.left - 2, y - slot.box.top, f->text, t.text, bg);
            if (focused) {
                const int cx = x - shift + text_width(std::string_view(f->text).substr(0, f->cursor)) - slot.box.left - 2;
                setfillstyle(SOLID_FILL, t.text);
                bar(cx, 2, cx + 2, slot.box.height() - 2);
            }
            setviewport(0, 0, window_width - 1, window_height - 1, 1);
        } else if (slot.focus == Focus::mode) {
            text((slot.box.left + slot.box.right) / 2, y, form.maximise ? w.maximum : w.minimum, t.text, bg,
                 CENTER_TEXT);
        } else {
            const char* name = form.preset >= 0 ? presets()[static_cast<std::size_t>(form.preset)].name.data()
                                                : w.own_problem;
            text(slot.box.left + 16, y, fitted(name, slot.box.width() - 22), t.text, bg);
            // A preset list, stepped through with Left and Right.
            setfillstyle(SOLID_FILL, t.dim);
            for (int i = 0; i < 4; ++i)
                bar(slot.box.left + 5 + i, slot.box.top + 10 - i, slot.box.left + 6 + i, slot.box.top + 12 + i);
        }
    }

    // The refusal under the form.
    const int message_y = field_bottom;
    if (!form.error) {
        const char* hint = form.focus == Focus::none ? w.form_hint : w.form_editing_hint;
        text(4, message_y, hint, t.dim, t.panel);
        return;
    }
    const FieldError& e = *form.error;
    const std::string message = describe(e, s.language);
    int message_x = 4;
    const Slot* slot = nullptr;
    for (const Slot& sl : slots)
        if (sl.focus == wrong)
            slot = &sl;
    if (slot && slot->focus == Focus::f && e.column > 0) {
        // A caret under the column, the message beside it where it fits;
        // all of it text, placed by the text's widths.
        const Field& f = form.f;
        const int shift = text_shift(f, slot->box, form.focus == Focus::f);
        // What comes before an expression's error is ASCII: a byte a column.
        const std::size_t at = std::min(f.text.size(), static_cast<std::size_t>(e.column - 1));
        const int cx = std::clamp(slot->box.left + 5 - shift + text_width(std::string_view(f.text).substr(0, at)),
                                  slot->box.left + 2, slot->box.right - 3);
        text(cx, message_y, "^", t.error, t.panel);
        const int width = text_width(message);
        message_x = cx + text_width("^") + 8;
        if (message_x + width > form_box.right - 4)
            message_x = std::max(4, cx - 8 - width);
    } else if (slot) {
        message_x = slot->box.left;
        if (message_x + text_width(message) > form_box.right - 4)
            message_x = std::max(4, form_box.right - 4 - text_width(message));
    }
    text(message_x, message_y, fitted(message, form_box.right - 4 - message_x), t.error, t.panel);
}

std::optional<Focus> field_at(int x, int y)
{
    for (const Slot& slot : slots)
        if (slot.box.contains(x, y))
            return slot.focus;
    return std::nullopt;
}

} // namespace lekcja::okno
