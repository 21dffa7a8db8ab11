// Text and blocks near their peers and their limit: the kit's 8 x 8
// DEFAULT_FONT against Allegro 4's 8 x 8 font on the same 30 characters,
// both transparent (only the glyphs' own pixels); the stroked triplex font
// at sizes 1 and 4 against the limit (limit.h: the kit's own written
// pixels replayed as stores under one mutex a call), which no peer has;
// and putimage of 100 x 100 against Allegro's blit. The kit, its peer and
// the limit take turns in interleaved rounds in one process, each figure
// the median of the rounds; each target row prints the ratio it is judged
// by. The kit runs without a window.
#include <graphics.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "limit.h"
#include "peer_allegro.h"
#include "report.h"
#include "rounds.h"

namespace {


const char* const thirty = "Zloty podzial, metoda i wynik!"; // 30 characters

using rounds::medians;
using rounds::per_call_ns;

std::vector<Figure> figures;

void print_row(const char* name, double kit, const char* other, double t)
{
    std::printf("%-52s kit %10.1f ns   %s %10.1f ns (%.2f)\n", name, kit, other, t, kit / t);
}

void outtexts(int n)
{
    for (int i = 0; i < n; ++i)
        outtextxy(20, 20, thirty);
}

// The text in the font and size set now against its limit, recorded in
// white on a cleared picture, and against Allegro's 8 x 8 font where
// allegro is given; a target of 0 is shown only.
void text_row(const char* name, double limit_target, const std::function<void(int)>& allegro = {},
              double allegro_target = 0)
{
    setcolor(WHITE);
    cleardevice();
    limit::Replay lim = limit::record([] { outtexts(1); });
    std::vector<std::function<void(int)>> fs{outtexts, [&](int k) { lim(k); }};
    if (allegro)
        fs.push_back(allegro);
    const std::vector<double> m = medians(fs, 2000);
    if (allegro) {
        print_row(name, m[0], "Allegro 4", m[2]);
        if (allegro_target > 0)
            figures.push_back({std::string(name) + ": kit / Allegro 4", m[0] / m[2], "", allegro_target + 1e-9});
        std::printf("%-52s     %10s      limit %10.1f ns (%.2f), %zu pixels in %zu runs\n", "", "", m[1], m[0] / m[1],
                    lim.pixels(), lim.runs());
    } else {
        print_row(name, m[0], "limit", m[1]);
        std::printf("%-52s     %10s      %zu pixels in %zu runs\n", "", "", lim.pixels(), lim.runs());
    }
    if (limit_target > 0)
        figures.push_back({std::string(name) + ": kit / limit", m[0] / m[1], "", limit_target + 1e-9});
}

void putimage_row()
{
    // A block of colour 3, as Allegro's is.
    setfillstyle(SOLID_FILL, 3);
    bar(0, 0, 100, 100);
    std::vector<unsigned char> block(imagesize(0, 0, 99, 99));
    getimage(0, 0, 99, 99, block.data());
    const auto kit = [&](int n) {
        for (int i = 0; i < n; ++i)
            putimage(200 + (i & 7), 150, block.data(), COPY_PUT);
    };
    const std::vector<double> m = medians({kit, peer::blits}, 2000);
    const char* name = "putimage, 100 x 100";
    print_row(name, m[0], "Allegro 4", m[1]);
    figures.push_back({std::string(name) + ": kit / Allegro 4's blit", m[0] / m[1], "", 0.9 + 1e-9});
}

} // namespace

int main()
{
    try {
        peer::open_allegro(640, 480);
        if (initwindow(640, 480, "text bench") != 0)
            throw std::runtime_error("the kit opened no picture");
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        text_row("text, 30 characters, 8 x 8 font, transparent", 0,
                 [](int n) { peer::texts_transparent(n, thirty); }, 1.0);
        {
            // Shown only: Allegro's opaque text (its cells' background
            // too), which it draws faster than its transparent text.
            const std::vector<double> m = medians({outtexts, [](int n) { peer::texts(n, thirty); }}, 2000);
            print_row("  the same against Allegro's opaque 8 x 8 text", m[0], "Allegro 4", m[1]);
        }
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
        text_row("text, 30 characters, triplex size 1", 10);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
        text_row("text, 30 characters, triplex size 4", 4);
        putimage_row();
        closegraph();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "text_bench: %s\n", e.what());
        return 1;
    }
    return print_figures("Text and blocks against Allegro 4 and their limit, medians of interleaved rounds", figures) == 0
               ? 0
               : 1;
}
