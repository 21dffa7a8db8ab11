#include "window/presentation.h"

#include <algorithm>

#include "record/still_image.h"

namespace bgi {

namespace {

int floor_div(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

void Presentation::lay_out(int client_w, int client_h, int picture_w, int picture_h)
{
    shown_zoom = zoom;
    offset_x = offset_y = 0;
    if (!full_screen)
        return;
    shown_zoom = std::max(1, std::min(client_w / picture_w, client_h / picture_h));
    offset_x = (client_w - shown_zoom * picture_w) / 2;
    offset_y = (client_h - shown_zoom * picture_h) / 2;
}

int Presentation::picture_x(int x) const
{
    return floor_div(x - offset_x, shown_zoom);
}

int Presentation::picture_y(int y) const
{
    return floor_div(y - offset_y, shown_zoom);
}

KitAction kit_action(KitKey key, bool ctrl, const Presentation& shown, const Gate& gate)
{
    switch (key) {
    case KitKey::s: return ctrl ? KitAction::save : KitAction::none;
    case KitKey::p: return ctrl ? KitAction::hold : KitAction::none;
    case KitKey::pause: return KitAction::hold;
    case KitKey::f11: return KitAction::toggle_full_screen;
    case KitKey::escape: return shown.full_screen ? KitAction::leave_full_screen : KitAction::none;
    case KitKey::plus: return ctrl ? KitAction::zoom_in : KitAction::none;
    case KitKey::minus: return ctrl ? KitAction::zoom_out : KitAction::none;
    case KitKey::zero: return ctrl ? KitAction::zoom_reset : KitAction::none;
    case KitKey::space:
    case KitKey::enter:
    case KitKey::right: return gate.step_mode() ? KitAction::step : KitAction::none;
    }
    return KitAction::none;
}

int zoom_after(KitAction action, int zoom)
{
    switch (action) {
    case KitAction::zoom_in: return std::min(zoom + 1, max_zoom);
    case KitAction::zoom_out: return std::max(zoom - 1, 1);
    case KitAction::zoom_reset: return 1;
    default: return zoom;
    }
}

bool carry_out(KitAction action, const Presentation& shown, Gate& gate, const Canvas& canvas,
               const std::function<void(int zoom)>& set_zoom,
               const std::function<void(bool on)>& set_full_screen)
{
    switch (action) {
    case KitAction::none: return false;
    case KitAction::save: save_picture(canvas.snapshot(), canvas.colours(), Still::png); break;
    case KitAction::hold: gate.toggle_hold(); break;
    case KitAction::step: gate.step(); break;
    case KitAction::toggle_full_screen: set_full_screen(!shown.full_screen); break;
    case KitAction::leave_full_screen: set_full_screen(false); break;
    default: set_zoom(zoom_after(action, shown.zoom)); break;
    }
    return true;
}

} // namespace bgi
