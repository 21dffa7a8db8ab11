// What the scene tests share: a stand-in for the delay that records each
// pause with the picture at that moment, the scenes of the demonstration's
// main.cpp, and the demonstration's expected figures drawn out by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/image.h"

struct Pause {
    std::uint32_t count;
    bgi::Image picture;
};

// Every call of the stand-in czekaj, in order.
std::vector<Pause>& pauses();

// The scenes, from the demonstration's main.cpp.
void grafika();
void opis1();
void opis2();
void opis3();
int demo_main(); // its main, renamed for linking into a test

namespace expected {

// The columns of a, xL, xR and b in each iteration of the search.
struct Iteration {
    const char* a;
    const char* xL;
    const char* xR;
    const char* b;
    int ca, cxL, cxR, cb;
};
const std::vector<Iteration>& iterations();

// The 35 lines of the console trace.
std::string trace();

// An arrow marker at column c, pointing down at row 199, drawn pixel by pixel.
void marker(bgi::Image& im, int c, std::uint8_t colour);

// The graph's points as the document defines them: f at x = 10, 10.5, ... 598.5.
std::vector<std::pair<int, int>> graph_points();

// The axes, ticks and graph, with nothing else.
bgi::Image plot();

} // namespace expected

// The demonstration's final picture, from its scenes run here with the
// delay stood in for (which keeps the picture of every pause in pauses())
// and no window shown; the trace goes nowhere.
bgi::Image final_picture();
