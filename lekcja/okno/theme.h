// The lesson's two sets of colours, dark for a projector and light for
// print and bright rooms. The points take the Okabe-Ito colours, which
// colour-blind students tell apart, and each also has a shape and a label.
#pragma once

namespace lekcja::okno {

// Each a COLOR(r, g, b) of graphics.h.
struct Theme {
    int background, panel, text, dim, grid, curve, shade, highlight, field, field_focus, error;
    int ends;       // a and b: #0072B2
    int left;       // xL: #D55E00
    int right;      // xR: #E69F00
    int final;      // the final interval, eps and the stop: #009E73, dashed
    int bound;      // the bound's series: #56B4E9
    int true_error; // the true error's series and the warnings' samples: #CC79A7
    int outline;    // around the markers, so that the blue shows on dark
};

const Theme& theme(bool light);

} // namespace lekcja::okno
