// The classic BGI calls as a program uses them, on the backend that shows
// nothing: initgraph and the error codes, the settings and their getters,
// the viewport clipping every kind of call, the current position, blocks
// of pixels, text placement, pages and the filled shapes' outlines.
#include <graphics.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "record/bmp_reader.h"
#include "text/bitmap_font.h"
#include "pixels.h"
#include "api/session.h"
#include "temp_dir.h"

namespace {

using testing_pixels::same_picture;

// The tests on this fixture start with a fresh VGA window in its default settings and end with it
// closed, so a test may leave colours, palette, pages or viewport changed. The close matters
// because a second window is refused while one is open.
class Classic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // initgraph writes its choice back through both pointers, so they must point at variables.
        // The mode passed in is 0, and VGAHI coming back shows that DETECT picks the mode itself.
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "C:\\TC\\BGI");
        ASSERT_EQ(graphresult(), grOk);
        EXPECT_EQ(driver, VGA);
        EXPECT_EQ(mode, VGAHI);
    }
    void TearDown() override { closegraph(); }
};

// The getters are read before anything is drawn, so the values are those initgraph leaves. The
// last column and row are one less than the size: 640 gives 639, 480 gives 479.
TEST_F(Classic, InitgraphGivesA640By480WindowWithTwoPagesAndTheDefaultSettings)
{
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    EXPECT_EQ(getmaxcolor(), 15);
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(getbkcolor(), BLACK);
    // Pages are numbered 0 and 1, so 2 is the first number refused, and the refusal leaves page 1
    // active. graphresult is read once after each call because reading it sets it back to grOk.
    setactivepage(1);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getactivepage(), 1);
    setactivepage(2);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(getactivepage(), 1);

    linesettingstype l{};
    getlinesettings(&l);
    EXPECT_EQ(std::tie(l.linestyle, l.upattern, l.thickness), std::make_tuple(SOLID_LINE, 0xFFFFu, NORM_WIDTH));
    fillsettingstype f{};
    getfillsettings(&f);
    EXPECT_EQ(std::tie(f.pattern, f.color), std::make_tuple(SOLID_FILL, WHITE));
    textsettingstype t{};
    gettextsettings(&t);
    EXPECT_EQ(std::tie(t.font, t.direction, t.charsize, t.horiz, t.vert),
              std::make_tuple(DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT));
    // A viewport's right and bottom are inclusive, so the whole window is 0, 0, 639, 479. This
    // differs from bgi::Rect, whose right and bottom lie one past the last pixel.
    viewporttype v{};
    getviewsettings(&v);
    EXPECT_EQ(std::tie(v.left, v.top, v.right, v.bottom, v.clip), std::make_tuple(0, 0, 639, 479, 1));
}

TEST_F(Classic, GraphdefaultsPutsEverySettingBackButKeepsThePicture)
{
    // The settings are first moved off their defaults, so that one graphdefaults forgets would
    // still show its changed value in the getters below.
    setcolor(RED), setbkcolor(BLUE), setfillstyle(HATCH_FILL, GREEN), setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    settextstyle(GOTHIC_FONT, VERT_DIR, 3), settextjustify(RIGHT_TEXT, BOTTOM_TEXT), setwritemode(XOR_PUT);
    // The viewport moves the origin to (10, 10) even with clipping off, so putpixel(3, 3) colours
    // window pixel (13, 13). After graphdefaults the origin is the window's corner again, which is
    // why the pixel is then read at (13, 13).
    setviewport(10, 10, 100, 100, 0), moveto(5, 6), putpixel(3, 3, YELLOW);
    graphdefaults();
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(getbkcolor(), BLACK);
    EXPECT_EQ(getx(), 0);
    linesettingstype l{};
    getlinesettings(&l);
    EXPECT_EQ(l.linestyle, SOLID_LINE);
    EXPECT_EQ(l.thickness, NORM_WIDTH);
    textsettingstype t{};
    gettextsettings(&t);
    EXPECT_EQ(std::tie(t.font, t.direction, t.charsize, t.horiz), std::make_tuple(DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT));
    viewporttype v{};
    getviewsettings(&v);
    EXPECT_EQ(v.right, 639);
    EXPECT_EQ(getpixel(13, 13), YELLOW) << "the picture stays";
}

// This is a plain TEST without the fixture, since initgraph has to be called while no window is
// open.
TEST(Initgraph, RefusesOtherDriversAndModesWithTheirCodesAndClassicMessages)
{
    struct Case {
        int driver, mode, code;
        const char* text;
    };
    for (const Case& c : {Case{CGA, 0, grInvalidDriver, "Invalid device driver file"},
                          Case{VGA, 7, grInvalidMode, "Invalid graphics mode for selected driver"}}) {
        // The driver and mode are copied because initgraph overwrites the driver with the error
        // code when it refuses; the table's own values stay as the expectation.
        int driver = c.driver, mode = c.mode;
        ::testing::internal::CaptureStderr();
        initgraph(&driver, &mode, "");
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("initgraph"));
        // A refusal is reported in three places: a line on standard error naming initgraph, the
        // code left in driver, and graphresult. The texts of grapherrormsg are looked up by code,
        // and a code it does not know gets a general message, not a null pointer.
        EXPECT_EQ(driver, c.code);
        EXPECT_EQ(graphresult(), c.code);
        EXPECT_STREQ(grapherrormsg(c.code), c.text);
    }
    EXPECT_STREQ(grapherrormsg(grOk), "No error");
    EXPECT_STREQ(grapherrormsg(grNotDetected), "Graphics hardware not detected");
    EXPECT_STREQ(grapherrormsg(12345), "Unknown graphics error");

    // After the two refusals a valid mode still opens: VGAMED is 640 x 350, so its last row is
    // 349. Without the fixture this test must close the window itself, or the next initgraph would
    // find it open.
    int driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(getmaxy(), 349);
    closegraph();
}

TEST_F(Classic, SettingsItCannotUseAreRefusedWithGrErrorAndChangeNothing)
{
    // Each entry spoils a single call in a small way: thickness 2 lies between the two that exist,
    // 1 and 3, a viewport's left of 50 exceeds its right of 40, and column 640 is one past the
    // last.
    const std::vector<std::function<void()>> refused = {
        [] { setlinestyle(7, 0, NORM_WIDTH); },  [] { setlinestyle(DOTTED_LINE, 0, 2); },
        [] { setfillstyle(13, RED); },           [] { setwritemode(OR_PUT); },
        [] { setviewport(50, 10, 40, 20, 1); },  [] { setviewport(0, 0, 640, 479, 1); },
        [] { settextjustify(3, TOP_TEXT); },     [] { settextstyle(11, HORIZ_DIR, 1); },
        [] { setvisualpage(-1); },
    };
    // The codes differ with the call, so the test asks for anything but grOk. Reading graphresult
    // clears it, so one case's error cannot pass for the next one's.
    for (std::size_t i = 0; i < refused.size(); ++i) {
        refused[i]();
        EXPECT_NE(graphresult(), grOk) << "case " << i;
    }
    // The refused calls include a line style and two viewports, so the values read here must still
    // be the defaults.
    linesettingstype l{};
    getlinesettings(&l);
    EXPECT_EQ(l.linestyle, SOLID_LINE);
    viewporttype v{};
    getviewsettings(&v);
    EXPECT_EQ(v.right, 639);
}

// Everything outside the viewport's rectangle stays BLACK, whatever is drawn.
::testing::AssertionResult untouched_outside(int l, int t, int r, int b)
{
    // The four edges are inclusive, as setviewport takes them, hence x > r and not x >= r. The
    // pixels come from the snapshot in window coordinates, so the viewport in force does not shift
    // them, and the page on view is the one examined.
    const bgi::Image im = bgi::detail::snapshot();
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((x < l || x > r || y < t || y > b) && im.at(x, y) != BLACK)
                return ::testing::AssertionFailure() << "drawn outside at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// The viewport used here runs from (100, 200) to (190, 260) inclusive, so it is 91 x 61 and its
// own coordinates go from (0, 0) to (90, 60). Each call is checked twice: nothing may appear
// outside, and one known pixel inside must be coloured, so that a call which draws nothing fails
// too.
TEST_F(Classic, AClippingViewportMovesTheOriginAndClipsEveryKindOfCall)
{
    std::vector<unsigned char> block(imagesize(0, 0, 99, 99));
    const int triangle[] = {-50, -50, 300, 20, 20, 300};
    const int hook[] = {-10, 10, 200, 10, 200, 300};
    struct Case {
        const char* call;
        std::function<void()> draw;
        int x, y; // a pixel, in the viewport, that the call must colour
    };
    // The probe points follow from the shapes. The circle at (45, 30) with radius 40 has its
    // leftmost pixel at 45 - 40 = 5, and the ellipse its top at 30 - 20 = 10. Angles run
    // counter-clockwise with y downwards, so an arc from 270 to 360 starts straight below its
    // centre, at (0, 20). The shapes reach past the viewport's edges, apart from the arc's far
    // side, which fits.
    const std::vector<Case> cases = {
        {"putpixel", [] { putpixel(0, 0, RED), putpixel(-1, 0, RED), putpixel(91, 61, RED); }, 0, 0},
        {"line", [] { line(-500, 30, 900, 30); }, 45, 30},
        {"lineto", [] { moveto(-20, -20), lineto(200, 200); }, 10, 10},
        {"rectangle", [] { rectangle(-10, 5, 200, 50); }, 30, 5},
        {"drawpoly", [&] { drawpoly(3, hook); }, 1, 10},
        {"circle", [] { circle(45, 30, 40); }, 5, 30}, // its bottom, at row 70, is clipped
        {"arc", [] { arc(0, 0, 270, 360, 20); }, 0, 20},
        {"ellipse", [] { ellipse(45, 30, 0, 360, 60, 20); }, 45, 10},
        {"fillellipse", [] { fillellipse(45, 30, 80, 80); }, 45, 30},
        {"pieslice", [] { pieslice(0, 0, 270, 360, 200); }, 20, 20},
        {"sector", [] { sector(90, 60, 90, 180, 300, 300); }, 20, 20},
        {"bar", [] { bar(-100, -100, 1000, 1000); }, 90, 60},
        {"bar3d", [] { bar3d(20, 20, 200, 200, 30, 1); }, 50, 50},
        {"fillpoly", [&] { fillpoly(3, triangle); }, 5, 5},
        {"floodfill", [] { rectangle(-1, -1, 1000, 1000), floodfill(10, 10, WHITE); }, 10, 10},
        {"outtextxy", [] { settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1), setbkcolor(BLUE),
                           outtextxy(-30, 40, "Zloty podzial"); }, 60, 50},
        {"outtextxy, 8 x 8", [] { outtextxy(-4, 0, "\xDB\xDB\xDB"); }, 0, 0},
        {"putimage", [&] { putimage(-40, -40, block.data(), COPY_PUT); }, 5, 5},
        {"clearviewport", [] { setbkcolor(CYAN), clearviewport(); }, 0, 0},
    };
    // A block of LIGHTRED from page 1, for putimage.
    setactivepage(1);
    setfillstyle(SOLID_FILL, LIGHTRED);
    // bar leaves out its right column and bottom row, while getimage takes both corners in. A bar
    // to 100 therefore fills exactly the 100 x 100 pixels that getimage reads up to 99.
    bar(0, 0, 100, 100);
    getimage(0, 0, 99, 99, block.data());
    // Drawing goes back to page 0, the page on view, because the snapshots taken below show that
    // page.
    setactivepage(0);
    for (const Case& c : cases) {
        // The order matters: graphdefaults makes the background BLACK and the viewport the whole
        // window, and only then does cleardevice wipe it. The other way round, a background left
        // by the case before, such as BLUE, would fill the window and count as drawing outside.
        graphdefaults();
        cleardevice();
        setviewport(100, 200, 190, 260, 1);
        c.draw();
        EXPECT_TRUE(untouched_outside(100, 200, 190, 260)) << c.call;
        EXPECT_NE(getpixel(c.x, c.y), BLACK) << c.call << " at (" << c.x << ", " << c.y << ") in the viewport";
        // The same pixel is read both ways: the snapshot needs window coordinates, getpixel takes
        // the viewport's. The line's probe (45, 30) is window pixel (145, 230).
        EXPECT_EQ(bgi::detail::snapshot().at(100 + c.x, 200 + c.y), getpixel(c.x, c.y)) << c.call;
    }
    // Without clipping the origin still moves, but drawing runs past the edges.
    setviewport(100, 200, 190, 260, 0);
    // From the moved origin the line runs from window column 100 to 400 on row 200, and its last
    // pixel is far past the viewport's right edge at 190.
    line(0, 0, 300, 0);
    EXPECT_EQ(bgi::detail::snapshot().at(400, 200), WHITE);
}

TEST_F(Classic, TheCurrentPositionMovesWithLinetoLinerelMoverelAndOuttextButNotLine)
{
    // The position is followed step by step: (10, 20) is untouched by line, lineto takes it to
    // (30, 20), linerel to (30, 30) and moverel to (35, 0). The pixel checks show that lineto and
    // linerel also draw on the way.
    moveto(10, 20);
    line(100, 100, 200, 200);
    EXPECT_EQ(std::make_pair(getx(), gety()), std::make_pair(10, 20));
    lineto(30, 20);
    EXPECT_EQ(getpixel(20, 20), WHITE);
    linerel(0, 10);
    moverel(5, -30);
    EXPECT_EQ(std::make_pair(getx(), gety()), std::make_pair(35, 0));
    EXPECT_EQ(getpixel(30, 30), WHITE);
    // outtext starts at the current position (35, 0) and adds the text's width to x. The second
    // call is centred, so x must stay where the first one left it.
    outtext("Ab");
    EXPECT_EQ(getx(), 35 + textwidth("Ab"));
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtext("Ab");
    EXPECT_EQ(getx(), 35 + textwidth("Ab")) << "only left-justified text moves it";
    cleardevice();
    EXPECT_EQ(std::make_pair(getx(), gety()), std::make_pair(0, 0));
}

TEST_F(Classic, ModesDriversAspectAndLoadableFontsAnswerAsTheClassicKitsDo)
{
    // The variables start at values detectgraph and getmoderange should not return here, so a call
    // that writes nothing is noticed.
    int driver = -1, mode = -1, lo = 0, hi = 0;
    detectgraph(&driver, &mode);
    EXPECT_EQ(std::make_pair(driver, mode), std::make_pair(int(VGA), int(VGAHI)));
    EXPECT_STREQ(getdrivername(), "EGAVGA");
    EXPECT_EQ(getgraphmode(), VGAHI);
    EXPECT_EQ(getmaxmode(), VGAHI);
    struct Name {
        int mode;
        const char* name;
        int result;
    };
    // For a mode outside 0 to 2 the name is an empty string and the error is in graphresult, so a
    // caller may print the result without a null check.
    for (const Name& n : {Name{VGALO, "640 x 200 VGA", grOk}, Name{VGAMED, "640 x 350 VGA", grOk},
                          Name{VGAHI, "640 x 480 VGA", grOk}, Name{3, "", grInvalidMode},
                          Name{-1, "", grInvalidMode}}) {
        EXPECT_STREQ(getmodename(n.mode), n.name) << n.mode;
        EXPECT_EQ(graphresult(), n.result) << n.mode;
    }
    getmoderange(VGA, &lo, &hi);
    EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(0, 2));
    // A driver other than VGA has no modes here, which is told by -1 for both ends of the range.
    getmoderange(CGA, &lo, &hi);
    EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(-1, -1));
    EXPECT_EQ(std::make_pair(getwindowwidth(), getwindowheight()), std::make_pair(640, 480));

    // Back from the console, as a classic program comes: cleared, defaults.
    setcolor(RED);
    // The bar is WHITE, the default fill, while RED is the drawing colour. After setgraphmode the
    // pixel tells whether the picture was cleared and getcolor whether the settings went back.
    bar(0, 0, 10, 10);
    restorecrtmode();
    setgraphmode(getgraphmode());
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getpixel(5, 5), BLACK);
    EXPECT_EQ(getcolor(), WHITE);
    // Another mode's size is not this window's: refused, the picture kept.
    bar(0, 0, 10, 10);
    // VGALO would need 640 x 200, so the call is refused and must not clear the window first: the
    // white bar and the mode stay.
    setgraphmode(VGALO);
    EXPECT_EQ(graphresult(), grInvalidMode);
    EXPECT_EQ(getpixel(5, 5), WHITE);
    EXPECT_EQ(getgraphmode(), VGAHI);

    int xasp = 0, yasp = 0;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(std::make_pair(xasp, yasp), std::make_pair(10000, 10000));
    // The aspect ratio is stored and given back but does not bend circles: with 7500 to 10000 the
    // radius of 40 still reaches (140, 100) and (100, 140). A zero is refused.
    setaspectratio(7500, 10000);
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(std::make_pair(xasp, yasp), std::make_pair(7500, 10000));
    circle(100, 100, 40);
    EXPECT_EQ(getpixel(140, 100), WHITE) << "circles stay round in pixels";
    EXPECT_EQ(getpixel(100, 140), WHITE);
    setaspectratio(0, 10000);
    EXPECT_EQ(graphresult(), grError);

    // The first font installed gets 11, and settextstyle accepts that number from then on. The
    // next number, 12, has not been given out, so it is refused with a code of its own.
    const int own = installuserfont("LITT.CHR");
    EXPECT_EQ(own, 11);
    settextstyle(own, HORIZ_DIR, 2);
    EXPECT_EQ(graphresult(), grOk);
    textsettingstype t{};
    gettextsettings(&t);
    EXPECT_EQ(t.font, own);
    settextstyle(own + 1, HORIZ_DIR, 2);
    EXPECT_EQ(graphresult(), grInvalidFontNum) << "a number not given out";

    // Registering returns the driver's or the font's number. The triplex font offered as a driver,
    // or the driver offered as a font, is recognised as the wrong kind and gets an error code
    // instead.
    EXPECT_EQ(registerbgidriver(EGAVGA_driver), VGA);
    EXPECT_EQ(registerbgifont(triplex_font), TRIPLEX_FONT);
    EXPECT_EQ(registerbgifont(gothic_font), GOTHIC_FONT);
    EXPECT_EQ(registerbgidriver(triplex_font), grInvalidDriver);
    EXPECT_EQ(graphresult(), grInvalidDriver);
    EXPECT_EQ(registerbgifont(EGAVGA_driver), grInvalidFont);
}

TEST_F(Classic, APictureWrittenToABmpReadsBackScaledIntoARectangle)
{
    TempDir dir;
    for (int i = 0; i < 16; ++i) { // a row of 16 colours, 4 pixels apiece
        setfillstyle(SOLID_FILL, i);
        // Colour i fills columns 10 + 4i to 13 + 4i and rows 10 to 12, since bar stops short of
        // its right and bottom edge. The sixteen together span columns 10 to 73, the very
        // rectangle written to the file next.
        bar(10 + 4 * i, 10, 14 + 4 * i, 13);
    }
    writeimagefile((dir / "row.bmp").c_str(), 10, 10, 73, 12);
    ASSERT_EQ(graphresult(), grOk);
    // Read back at twice the size, into a clipping viewport.
    setviewport(0, 100, 639, 200, 1);
    // The file holds 64 x 3 pixels and the rectangle 0 to 127 by 0 to 5 holds 128 x 6, so colour i
    // covers columns 8i to 8i + 7. The rectangle is relative to the viewport and so lands at
    // window row 100; column 128 and row 6 are the first past it.
    readimagefile((dir / "row.bmp").c_str(), 0, 0, 127, 5);
    ASSERT_EQ(graphresult(), grOk);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(getpixel(8 * i, 0), i) << "colour " << i;
        EXPECT_EQ(getpixel(8 * i + 7, 5), i) << "colour " << i;
    }
    EXPECT_EQ(getpixel(128, 0), BLACK) << "past the rectangle";
    EXPECT_EQ(getpixel(0, 6), BLACK) << "past the rectangle";
    // The whole picture by default, into the whole window by default.
    setviewport(0, 0, 639, 479, 1);
    writeimagefile((dir / "all.bmp").c_str());
    cleardevice();
    // Writing and reading back the full window at its own size must change nothing, so both
    // earlier rows are looked for at their window places. Row 105 is the last row of the doubled
    // picture, 100 + 5.
    readimagefile((dir / "all.bmp").c_str());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(getpixel(10 + 4 * i, 10), i) << "colour " << i;
        EXPECT_EQ(getpixel(8 * i + 7, 105), i) << "colour " << i;
    }

    // Refused: no name, a folder that is not there, a file that is no BMP.
    struct Bad {
        std::function<void()> call;
        int result;
    };
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before readimagefile opens it.
    std::ofstream(dir / "text.bmp") << "not a picture";
    const std::string missing = dir / "no/such/folder/x.bmp";
    const std::string text = dir / "text.bmp";
    // A folder that is missing gives grIOerror when writing, but the reading failures and the null
    // name give grError, so the expected code is kept with each call.
    for (const Bad& b : {Bad{[] { writeimagefile(nullptr); }, grError},
                         Bad{[&] { writeimagefile(missing.c_str()); }, grIOerror},
                         Bad{[&] { readimagefile(missing.c_str()); }, grError},
                         Bad{[&] { readimagefile(text.c_str()); }, grError}}) {
        // The red line is drawn afresh before each call, so the check at (300, 0) catches a reader
        // that clears or paints before it has found the file bad.
        setcolor(RED);
        line(0, 0, 639, 0);
        b.call();
        EXPECT_EQ(graphresult(), b.result);
        EXPECT_EQ(getpixel(300, 0), RED) << "the picture is left as it was";
    }
}

TEST_F(Classic, ThePaletteCallsKeepTheirEgaColoursAndRefuseWhatIsOutOfRange)
{
    palettetype p{};
    getpalette(&p);
    const palettetype* d = getdefaultpalette();
    EXPECT_EQ(getpalettesize(), 16);
    ASSERT_EQ(p.size, 16);
    // These are EGA colours of six bits by BGI number. BROWN is 20, which is 0x10 + 0x04: full red
    // with the weak green. The numbers 56 to 63 add all three weak bits, 0x38, to 0 to 7.
    const signed char classic[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.colors[i], classic[i]) << i;
        EXPECT_EQ(d->colors[i], classic[i]) << i;
    }
    setpalette(BLUE, 9);
    setrgbpalette(RED, 1, 2, 3); // a colour of its own: getpalette's EGA colour stays
    // The struct is copied, so changing its entries leaves the default palette alone. An entry of
    // -1 means no change: BLUE keeps the 9 set just before, and GREEN alone becomes 36.
    palettetype mixed = *getdefaultpalette();
    for (signed char& c : mixed.colors)
        c = -1; // left as they are
    mixed.colors[GREEN] = 36;
    setallpalette(&mixed);
    getpalette(&p);
    EXPECT_EQ(p.colors[BLUE], 9);
    EXPECT_EQ(p.colors[RED], 4);
    EXPECT_EQ(p.colors[GREEN], 36);
    EXPECT_EQ(p.colors[CYAN], 3);
    struct Bad {
        const char* call;
        std::function<void()> make;
    };
    // One entry is out of range, 64 being the first number past six bits, and the rest are valid
    // defaults. If entries were applied before all were checked, BLUE would fall from 9 back to 1,
    // which the loop below would see.
    palettetype wrong = *getdefaultpalette();
    wrong.colors[5] = 64;
    for (const Bad& b : {Bad{"setpalette(16, 1)", [] { setpalette(16, 1); }},
                         Bad{"setpalette(1, 64)", [] { setpalette(1, 64); }},
                         Bad{"setrgbpalette(1, 256, 0, 0)", [] { setrgbpalette(1, 256, 0, 0); }},
                         Bad{"setrgbpalette(-1, 0, 0, 0)", [] { setrgbpalette(-1, 0, 0, 0); }},
                         Bad{"setallpalette with 64", [&] { setallpalette(&wrong); }},
                         Bad{"setallpalette(NULL)", [] { setallpalette(nullptr); }}}) {
        b.make();
        EXPECT_EQ(graphresult(), grError) << b.call;
        palettetype now{};
        getpalette(&now);
        EXPECT_EQ(now.colors[BLUE], 9) << b.call << " changed nothing";
        EXPECT_EQ(now.colors[CYAN], 3) << b.call << " changed nothing";
    }
    setallpalette(getdefaultpalette());
    getpalette(&p);
    EXPECT_EQ(p.colors[BLUE], 1);
    // Colours of COLOR's: their own numbers, reported back as themselves;
    // a BGI number and the low bits of other numbers as before.
    setcolor(COLOR(255, 255, 255));
    // A colour made by COLOR comes back as the same number and is not folded into the BGI colour
    // that looks alike. A plain -1 is no such colour: its low four bits are 15, WHITE.
    EXPECT_EQ(getcolor(), COLOR(255, 255, 255)) << "not WHITE, which the palette may change";
    setcolor(-1);
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_TRUE(IS_RGB_COLOR(COLOR(1, 2, 3)));
    EXPECT_TRUE(IS_BGI_COLOR(YELLOW));
    // The three channels are packed into one decimal number, so two of them swapped would show:
    // red and blue exchanged would give 321.
    EXPECT_EQ(RED_VALUE(COLOR(1, 2, 3)) * 100 + GREEN_VALUE(COLOR(1, 2, 3)) * 10 + BLUE_VALUE(COLOR(1, 2, 3)), 123);
}

// An EGA colour is six bits, rgbRGB from the top: RGB (0x04, 0x02, 0x01)
// give red, green and blue at two thirds (0xAA), rgb (0x20, 0x10, 0x08) at a
// third (0x55), the two adding up. The sixteen default EGA colours, 1, 2 and
// 4 among them, show as the kit's own 16 colours do, so that the default
// palette is those. Set for colour 6, each shows in a BMP of the picture.
TEST_F(Classic, SetpaletteGivesEachBitOfAnEgaColourItsOwnChannelAndWeight)
{
    struct Case {
        int ega;
        bgi::Rgb rgb;
    };
    // Worked for 0x0C: it is 0x04 + 0x08, so R gives red 0xAA and b gives blue 0x55. The first
    // three are defaults and show the kit's 128, not 0xAA, although the same bits weigh 0xAA in
    // the mixed colours.
    const Case cases[] = {
        {0x01, {0, 0, 128}},       // BLUE's default
        {0x02, {0, 128, 0}},       // GREEN's
        {0x04, {128, 0, 0}},       // RED's
        {0x08, {0, 0, 0x55}},      // b alone
        {0x10, {0, 0x55, 0}},      // g alone
        {0x20, {0x55, 0, 0}},      // r alone
        {0x0C, {0xAA, 0, 0x55}},   // R and b: no default has them
        {0x11, {0, 0x55, 0xAA}},   // B and g
        {0x22, {0x55, 0xAA, 0}},   // G and r
    };
    TempDir dir;
    // The bar is drawn once, before the loop. Pixels keep their colour number, so each setpalette
    // must change how the pixels already drawn come out in the next file.
    setfillstyle(SOLID_FILL, BROWN);
    bar(0, 0, 3, 3);
    for (const Case& c : cases) {
        setpalette(BROWN, c.ega);
        ASSERT_EQ(graphresult(), grOk);
        const std::string file = dir / ("ega" + std::to_string(c.ega) + ".bmp");
        writeimagefile(file.c_str(), 0, 0, 3, 3);
        ASSERT_EQ(graphresult(), grOk);
        // The reader gives the rows top first, so pixel 0 is the top-left corner, inside the bar.
        // The channels are turned into int below so that a failure prints numbers and not
        // characters.
        const bgi::Rgb got = bgi::read_bmp_file(file).pixels.at(0);
        EXPECT_EQ(std::make_tuple(int(got.r), int(got.g), int(got.b)),
                  std::make_tuple(int(c.rgb.r), int(c.rgb.g), int(c.rgb.b)))
            << "EGA colour 0x" << std::hex << c.ega;
    }
}

// COLOR's colours each get a colour number while there are numbers left
// (240 of them), the nearest one's after; blocks keep them.
TEST_F(Classic, ColoursOfCOLORsOwnAreKeptUpTo240AndTheNearestAfter)
{
    // The 240 colours differ in red alone and fill row 0, columns 0 to 239. With the 16 BGI
    // colours they make 256, as many as the one byte a pixel takes in a block can tell apart.
    for (int i = 0; i < 240; ++i)
        putpixel(i % 640, i / 640, COLOR(i, 7, 7));
    for (int i = 0; i < 240; ++i)
        ASSERT_EQ(getpixel(i % 640, i / 640), COLOR(i, 7, 7)) << i;
    // Red matches COLOR(100, 7, 7) exactly, but green and blue are then off by 243 each. LIGHTCYAN
    // is off by 100, 5 and 5, so nearness is judged over all three channels.
    putpixel(300, 300, COLOR(100, 250, 250)); // no numbers left
    EXPECT_EQ(getpixel(300, 300), LIGHTCYAN) << "the nearest: (0, 255, 255)";
    putpixel(301, 300, COLOR(239, 7, 8));
    EXPECT_EQ(getpixel(301, 300), COLOR(239, 7, 7));
    // A block of them goes back as it came, and XOR with itself clears it.
    std::vector<unsigned char> block(imagesize(0, 0, 9, 0));
    // The block holds the first ten of these colours. A number XORed with itself is 0, which is
    // BLACK, so putting the block twice in the same place, the second time with XOR_PUT, wipes it
    // out.
    getimage(0, 0, 9, 0, block.data());
    putimage(100, 100, block.data(), COPY_PUT);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(getpixel(100 + i, 100), COLOR(i, 7, 7)) << i;
    putimage(100, 100, block.data(), XOR_PUT);
    EXPECT_EQ(getpixel(105, 100), BLACK);
}

// XOR_PUT is for the straight-line calls only: the curves and the filled
// shapes' outlines go on drawing in the colour itself.
TEST_F(Classic, TheWriteModeAppliesToTheStraightLineCallsOnly)
{
    struct Case {
        const char* call;
        std::function<void()> draw;
        int x, y; // a pixel of its outline
        bool xors;
    };
    // Every shape passes through (150, 100): the curves have their top there, at 150 - 50, and the
    // straight ones the middle of a side. The point is kept off corners because a pixel XORed by
    // two sides would turn back to the ground colour.
    const Case cases[] = {
        {"line", [] { line(100, 100, 200, 100); }, 150, 100, true},
        {"lineto", [] { moveto(100, 100); lineto(200, 100); }, 150, 100, true},
        {"linerel", [] { moveto(100, 100); linerel(100, 0); }, 150, 100, true},
        {"rectangle", [] { rectangle(100, 100, 200, 150); }, 150, 100, true},
        {"drawpoly", [] { const int xy[] = {100, 100, 200, 100, 150, 150}; drawpoly(3, xy); }, 150, 100, true},
        {"circle", [] { circle(150, 150, 50); }, 150, 100, false},
        {"arc", [] { arc(150, 150, 0, 180, 50); }, 150, 100, false},
        {"ellipse", [] { ellipse(150, 150, 0, 360, 50, 50); }, 150, 100, false},
        {"pieslice", [] { pieslice(150, 150, 0, 180, 50); }, 150, 100, false},
        {"fillellipse", [] { fillellipse(150, 150, 50, 50); }, 150, 100, false},
        {"fillpoly", [] { const int xy[] = {100, 100, 200, 100, 150, 150}; fillpoly(3, xy); }, 150, 100, false},
        {"bar3d", [] { bar3d(100, 100, 200, 150, 10, 1); }, 150, 100, false},
    };
    for (const Case& c : cases) {
        // COPY_PUT is put back first, because the case before left XOR_PUT on. RED is 4 and BROWN
        // is 6, so a call that XORs leaves 4 ^ 6 = 2, GREEN, and one that does not leaves BROWN.
        setwritemode(COPY_PUT);
        setfillstyle(SOLID_FILL, RED); // 0100 under the outline
        bar(0, 0, 640, 480);
        setfillstyle(EMPTY_FILL, BLACK);
        setcolor(BROWN); // 0110: XORed, 0010
        setwritemode(XOR_PUT);
        c.draw();
        EXPECT_EQ(getpixel(c.x, c.y), c.xors ? GREEN : BROWN) << c.call;
    }
    setwritemode(COPY_PUT);
}

TEST_F(Classic, PutimageCombinesColourNumbersByEachOperation)
{
    // With 1010 below and 0110 in the block, the results are 0110 for copy, 1100 for XOR, 1110 for
    // OR and 0010 for AND. NOT_PUT writes the block inverted within four bits, 1001 or 9, whatever
    // lies below.
    struct Case {
        int op, want;
    };
    // Under the block: LIGHTGREEN (1010); the block: BROWN (0110), as
    // getimage made it or with high bits set in its bytes by the program,
    // which only the low four bits of count.
    for (const Case& c : {Case{COPY_PUT, 6}, Case{XOR_PUT, 12}, Case{OR_PUT, 14}, Case{AND_PUT, 2},
                          Case{NOT_PUT, 9}}) {
        for (const unsigned char high : {0x00, 0xF0}) {
            setfillstyle(SOLID_FILL, BROWN);
            bar(0, 0, 3, 2);
            std::vector<unsigned char> block(imagesize(0, 0, 2, 1));
            // A block is 8 bytes of header and then one byte a pixel, here 3 x 2. The loop below
            // starts at byte 8 so that the header, which carries the size, is not damaged.
            ASSERT_EQ(block.size(), 8u + 6u);
            getimage(0, 0, 2, 1, block.data());
            for (std::size_t i = 8; i < block.size(); ++i)
                block[i] |= high;
            setfillstyle(SOLID_FILL, LIGHTGREEN);
            bar(10, 10, 20, 20);
            // Put at (12, 12), the block covers columns 12 to 14 and rows 12 to 13. The checks
            // take its first and last pixel and then the neighbours to the right and below, which
            // must keep the ground colour.
            putimage(12, 12, block.data(), c.op);
            EXPECT_EQ(getpixel(12, 12), c.want) << "op " << c.op << ", high bits " << int(high);
            EXPECT_EQ(getpixel(14, 13), c.want) << "op " << c.op << ", high bits " << int(high);
            EXPECT_EQ(getpixel(15, 13), LIGHTGREEN) << "past the block, op " << c.op;
            EXPECT_EQ(getpixel(12, 14), LIGHTGREEN) << "past the block, op " << c.op;
        }
    }
    // Outside the drawing area getimage reads BLACK.
    std::vector<unsigned char> edge(imagesize(638, 0, 641, 0));
    // Columns 638 to 641 are read but the window ends at 639. The block's pixel 1 is thus the
    // white one and pixel 2 the first outside; put over a LIGHTGREEN bar, both show that they were
    // really written.
    putpixel(639, 0, WHITE);
    getimage(638, 0, 641, 0, edge.data());
    bar(0, 100, 10, 101);
    putimage(0, 100, edge.data(), COPY_PUT);
    EXPECT_EQ(getpixel(1, 100), WHITE);
    EXPECT_EQ(getpixel(2, 100), BLACK);
    // A size too large for the result gives 0 and grError, so a caller has to check for 0 before
    // allocating a block.
    EXPECT_EQ(imagesize(0, 0, INT_MAX, INT_MAX), 0u);
    EXPECT_EQ(graphresult(), grError);
}

// The box of the pixels not in the ground colour.
bgi::Rect box_on(int ground)
{
    // The box grows from an empty one by a 1 x 1 rectangle for each pixel of another colour, so
    // its right and bottom lie one past the last such pixel. If nothing differs it stays empty.
    const bgi::Image im = bgi::detail::snapshot();
    bgi::Rect box;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.at(x, y) != ground)
                box.unite({x, y, x + 1, y + 1});
    return box;
}

// The box of pixels other than BLACK: the text's cells, drawn on BLUE.
bgi::Rect drawn_box()
{
    // A cell's BLUE background counts as drawn here, so for the sans-serif face this is the box of
    // the whole cells. For the default font, which paints no background, it would be that of the
    // glyphs.
    return box_on(BLACK);
}

TEST_F(Classic, JustificationPlacesTheTextsBoxOfTextwidthByTextheight)
{
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    setbkcolor(BLUE);
    const char* text = "Hill";
    const int w = textwidth(text), h = textheight(text);
    EXPECT_EQ(h, 19);
    struct Case {
        int horiz, vert;
        int left, top; // of the box, for the point (300, 200)
    };
    // Centring halves with integer division: at a height of 19 the box starts 9 rows above the
    // point, at 191. The other offsets are the full width or height, so the point is the box's
    // exclusive right or bottom edge.
    for (const Case& c : {Case{LEFT_TEXT, TOP_TEXT, 300, 200}, Case{CENTER_TEXT, TOP_TEXT, 300 - w / 2, 200},
                          Case{RIGHT_TEXT, TOP_TEXT, 300 - w, 200}, Case{LEFT_TEXT, CENTER_TEXT, 300, 200 - h / 2},
                          Case{LEFT_TEXT, BOTTOM_TEXT, 300, 200 - h},
                          Case{RIGHT_TEXT, BOTTOM_TEXT, 300 - w, 200 - h},
                          Case{CENTER_TEXT, CENTER_TEXT, 300 - w / 2, 200 - h / 2}}) {
        // cleardevice fills with the background colour, so it must be BLACK for the clearing and
        // BLUE again for the text. Otherwise the window would be blue throughout and drawn_box
        // would return all of it.
        setbkcolor(BLACK);
        cleardevice();
        setbkcolor(BLUE);
        settextjustify(c.horiz, c.vert);
        outtextxy(300, 200, text);
        EXPECT_EQ(drawn_box(), (bgi::Rect{c.left, c.top, c.left + w, c.top + h}))
            << "justified " << c.horiz << ", " << c.vert;
    }
    // Size 2 doubles the cells, and the box drawn is textwidth by textheight.
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textheight(text), 38);
    EXPECT_GT(textwidth(text), w);
    setbkcolor(BLACK);
    cleardevice();
    setbkcolor(BLUE);
    // The loop ended with centred text, so the justification is set back before the larger text is
    // placed by its top-left corner.
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(10, 30, text);
    EXPECT_EQ(drawn_box(), (bgi::Rect{10, 30, 10 + textwidth(text), 30 + 38}));
}

TEST_F(Classic, VerticalTextIsTheHorizontalTextTurnedAQuarterCounterClockwise)
{
    // The opaque cells of the sans-serif face, and the bare glyphs of the
    // 8 x 8 font at size 2.
    for (const int font : {int(SANS_SERIF_FONT), int(DEFAULT_FONT)}) {
        SCOPED_TRACE(font);
        // The default font is taken at size 2, so that its turning is tried with glyph pixels that
        // are blocks and not single pixels.
        const int size = font == DEFAULT_FONT ? 2 : 1;
        setbkcolor(BLACK);
        cleardevice();
        setbkcolor(BLUE);
        settextstyle(font, HORIZ_DIR, size);
        const char* text = "Golden";
        outtextxy(100, 50, text);
        const bgi::Image across = bgi::detail::snapshot();
        const int w = textwidth(text), h = textheight(text);
        setbkcolor(BLACK);
        cleardevice();
        setbkcolor(BLUE);
        settextstyle(font, VERT_DIR, size);
        // textwidth measures along the text, so turning the text does not swap it with textheight.
        EXPECT_EQ(textwidth(text), w);
        outtextxy(400, 100, text); // LEFT_TEXT, TOP_TEXT: the turned box's top-left corner
        // The exact box is checked for the opaque cells only. Bare glyphs need not reach the edges
        // of their cells, so the default font relies on the comparison below.
        if (font == SANS_SERIF_FONT) {
            EXPECT_EQ(drawn_box(), (bgi::Rect{400, 100, 400 + h, 100 + w}));
        }
        const bgi::Image up = bgi::detail::snapshot();
        // Text pixel (u, v) lies at (100 + u, 50 + v) across and at (400 + v, 100 + w - 1 - u)
        // upwards. The text's first column, u = 0, is therefore the bottom row, and its top, v =
        // 0, the left column.
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u)
                ASSERT_EQ(up.at(400 + v, 100 + w - 1 - u), across.at(100 + u, 50 + v))
                    << "text pixel " << u << ", " << v;
    }
}

// The default font is the classic 8 x 8 bitmap: fixed cells of 8n by 8n at
// size n, each glyph pixel an n x n block, nothing drawn but the glyphs.
TEST_F(Classic, TheDefaultFontHasFixedCellsOf8nBy8nAtEachSizeAndDirection)
{
    // Three full blocks fill their cells: as code page 437 bytes and as UTF-8.
    for (const char* blocks : {"\xDB\xDB\xDB", "\u2588\u2588\u2588"})
        for (const int direction : {int(HORIZ_DIR), int(VERT_DIR)})
            for (int size = 1; size <= 10; ++size) {
                settextstyle(DEFAULT_FONT, direction, size);
                // Three cells of 8 times the size give 24, 48 and so on up to 240. Both measures
                // stay the same when the text runs upwards; it is the drawn box that has its sides
                // exchanged.
                EXPECT_EQ(textwidth(blocks), 24 * size);
                EXPECT_EQ(textheight(blocks), 8 * size);
                cleardevice();
                outtextxy(30, 20, blocks);
                const bgi::Rect want = direction == HORIZ_DIR ? bgi::Rect{30, 20, 30 + 24 * size, 20 + 8 * size}
                                                              : bgi::Rect{30, 20, 30 + 8 * size, 20 + 24 * size};
                EXPECT_EQ(drawn_box(), want) << "size " << size << ", direction " << direction;
            }
    // An 80-column line is 640 pixels.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    EXPECT_EQ(textwidth(std::string(80, 'x').c_str()), 640);
    // The string has four characters in seven bytes, so counting bytes would give 56 and not 32.
    EXPECT_EQ(textwidth("Zółć"), 32) << "one cell a character, in UTF-8 too";
}

// The order is relied on below: one picture is kept for each font in turn, so pictures[a] belongs
// to stroked_fonts[a] in the failure message.
constexpr int stroked_fonts[] = {TRIPLEX_FONT,  SMALL_FONT,    GOTHIC_FONT,   SCRIPT_FONT, SIMPLEX_FONT,
                                 TRIPLEX_SCR_FONT, COMPLEX_FONT, EUROPEAN_FONT, BOLD_FONT};

// The box of the stroked text's ink, drawn on RED.
bgi::Rect ink_box()
{
    // The caller must have painted the window RED first, since whatever else is on it counts as
    // ink.
    return box_on(RED);
}

// Each stroked font draws its own strokes in the drawing colour and no
// background, within the box textwidth by textheight wherever the
// justification puts it, across and upwards, at every size.
TEST_F(Classic, StrokedFontsDrawTheirOwnInkWithinTheBoxOfTextwidthByTextheight)
{
    // The ground is RED and the ink YELLOW, and the font is given no background to paint, so a
    // stroked font that filled its cells would enlarge the ink's box or show at its edges.
    setfillstyle(SOLID_FILL, RED);
    setcolor(YELLOW);
    const char* text = "Ag!"; // at size 10 within the window both ways
    std::vector<bgi::Image> pictures;
    for (const int font : stroked_fonts)
        for (const int direction : {int(HORIZ_DIR), int(VERT_DIR)})
            for (const int size : {1, 4, 10})
                for (const int horiz : {int(LEFT_TEXT), int(CENTER_TEXT), int(RIGHT_TEXT)})
                    for (const int vert : {int(TOP_TEXT), int(BOTTOM_TEXT)}) {
                        SCOPED_TRACE(::testing::Message() << "font " << font << ", direction " << direction
                                                          << ", size " << size << ", justified " << horiz << ", "
                                                          << vert);
                        bar(0, 0, 640, 480);
                        settextstyle(font, direction, size);
                        settextjustify(horiz, vert);
                        const int w = textwidth(text), h = textheight(text);
                        ASSERT_GT(w, 0);
                        // The height is only roughly proportional to the size: at size 4 it may be
                        // 24 to 40, and for SMALL_FONT 16 to 32. The exact height is then used to
                        // place the box.
                        ASSERT_NEAR(h, font == SMALL_FONT ? 6 * size : 8 * size, 2 * size);
                        outtextxy(320, 240, text);
                        // The box for (320, 240): across w by h, upwards h by w,
                        // placed by the justification as the classic kit does.
                        const int bw = direction == HORIZ_DIR ? w : h, bh = direction == HORIZ_DIR ? h : w;
                        // The justification shifts the box as it lies on the screen, so for upward
                        // text the left edge moves by the height and the top by the width, which
                        // is why bw and bh are used and not w and h.
                        const int left = 320 - (horiz == CENTER_TEXT ? bw / 2 : horiz == RIGHT_TEXT ? bw : 0);
                        const int top = 240 - (vert == BOTTOM_TEXT ? bh : 0);
                        const bgi::Rect ink = ink_box();
                        // An empty box would pass the next check whatever the place, so missing
                        // ink is ruled out first. The intersection equals the ink exactly when no
                        // ink lies outside the text's box.
                        ASSERT_FALSE(ink.empty());
                        EXPECT_EQ(ink.intersect({left, top, left + bw, top + bh}), ink) << "ink outside the box";
                        // The strokes span most of the box along the text.
                        EXPECT_GE(direction == HORIZ_DIR ? ink.width() : ink.height(), w * 3 / 4);
                        // One combination is kept for each font, the same for all, so that two
                        // pictures can differ by the font's strokes and not by size or place.
                        if (direction == HORIZ_DIR && size == 4 && horiz == LEFT_TEXT && vert == TOP_TEXT)
                            pictures.push_back(bgi::detail::snapshot());
                    }
    // No two fonts alike.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_FALSE(same_picture(pictures[a], pictures[b])) << "fonts " << stroked_fonts[a] << " and "
                                                                 << stroked_fonts[b];
}

TEST_F(Classic, SetusercharsizeScalesTheStrokedFontsAcrossAndDownApart)
{
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    const int w = textwidth("Golden"), h = textheight("Golden");
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    // The factors are two fractions, across and down, applied to size 4: 1/1 and 1/1 give that
    // size itself, while 2/1 and 1/2 double the width and halve the height. One pixel of tolerance
    // leaves room for rounding.
    setusercharsize(1, 1, 1, 1);
    EXPECT_EQ(std::make_pair(textwidth("Golden"), textheight("Golden")), std::make_pair(w, h)) << "size 4 itself";
    setusercharsize(2, 1, 1, 2);
    EXPECT_NEAR(textwidth("Golden"), 2 * w, 1);
    EXPECT_NEAR(textheight("Golden"), h / 2, 1);
    textsettingstype t{};
    gettextsettings(&t);
    EXPECT_EQ(t.charsize, USER_CHAR_SIZE);
    setusercharsize(0, 1, 1, 1);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_NEAR(textwidth("Golden"), 2 * w, 1) << "a refused scale changes nothing";
    // The default font takes USER_CHAR_SIZE as size 1.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    EXPECT_EQ(textwidth("Golden"), 48);
}

TEST_F(Classic, StrokedTextTakesTheLineThicknessButNotItsPattern)
{
    setfillstyle(SOLID_FILL, RED);
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 4);
    // The bar wipes the text of the call before, then the pixels in WHITE, the default drawing
    // colour, are counted. Equal counts stand for equal strokes, and a thicker line must more than
    // double them.
    const auto ink = [] {
        bar(0, 0, 640, 480);
        outtextxy(100, 100, "Lines");
        const bgi::Image im = bgi::detail::snapshot();
        return std::count(im.pixels().begin(), im.pixels().end(), WHITE);
    };
    const auto thin = ink();
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    EXPECT_EQ(ink(), thin) << "solid strokes, whatever the line style";
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    EXPECT_GT(ink(), thin * 2);
}

TEST_F(Classic, TheDefaultFontDrawsEachGlyphPixelAsABlockAndLeavesTheRestAsItWas)
{
    setfillstyle(SOLID_FILL, RED);
    for (const int size : {1, 3}) {
        SCOPED_TRACE(size);
        bar(0, 0, 640, 480);
        setcolor(YELLOW);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        outtextxy(100, 100, "Ag");
        const bgi::Image im = bgi::detail::snapshot();
        int ink = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                // Dividing by the size turns a window pixel into a glyph pixel: at size 3, column
                // 106 gives 2. Division rounds towards zero, so columns 98 and 99 would also give
                // 0, and x >= 100 and y >= 100 have to be tested separately.
                const int cx = (x - 100) / size, cy = (y - 100) / size;
                const bool inside = x >= 100 && y >= 100 && cx < 16 && cy < 8;
                const std::uint8_t* rows = bgi::bitmap_font::glyph(cx < 8 ? U'A' : U'g');
                // A glyph is eight bytes, one a row, with the leftmost pixel in the top bit.
                // inside comes first so that rows[cy] is not read for a pixel outside the text,
                // where cy would run past the eight rows.
                const bool set = inside && (rows[cy] & (0x80 >> (cx % 8)));
                ink += set;
                ASSERT_EQ(im.at(x, y), set ? YELLOW : RED) << x << ", " << y;
            }
        // A blank glyph table would pass the loop, since no pixel would be expected. Each glyph
        // pixel counts size * size times, so the bound asks for more than 20 of them at both
        // sizes.
        EXPECT_GT(ink, 20 * size * size) << "both glyphs have ink";
    }
}

TEST_F(Classic, NothingDrawnOnTheHiddenPageShowsUntilItIsMadeVisual)
{
    // Drawing and getpixel follow the active page, the snapshot the visual one. The test sets them
    // apart in both directions: first page 1 is active while 0 shows, and at the end page 0 is
    // active while 1 shows.
    setactivepage(1);
    setfillstyle(SOLID_FILL, MAGENTA);
    bar(0, 0, 640, 480);
    circle(320, 240, 100);
    EXPECT_EQ(getpixel(5, 5), MAGENTA) << "reads the active page";
    EXPECT_TRUE(same_picture(bgi::detail::snapshot(), bgi::Image(640, 480))) << "page 0 is on view";
    setvisualpage(1);
    EXPECT_EQ(bgi::detail::snapshot().at(5, 5), MAGENTA);
    setactivepage(0);
    EXPECT_EQ(getpixel(5, 5), BLACK);
}

TEST_F(Classic, FilledShapesHaveTheirOutlineInTheDrawingColourAndArcEndsForGetarccoords)
{
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, GREEN);
    // Angle 0 points right and 90 up, and y grows downwards, so with radius 50 the arc goes from
    // (350, 200) to (300, 150). pieslice records its ends for getarccoords just as arc does.
    pieslice(300, 200, 0, 90, 50);
    arccoordstype a{};
    getarccoords(&a);
    EXPECT_EQ(std::tie(a.x, a.y, a.xstart, a.ystart, a.xend, a.yend), std::make_tuple(300, 200, 350, 200, 300, 150));
    EXPECT_EQ(getpixel(350, 200), YELLOW) << "arc start";
    EXPECT_EQ(getpixel(300, 150), YELLOW) << "arc end";
    EXPECT_EQ(getpixel(325, 200), YELLOW) << "the radius along the start";
    EXPECT_EQ(getpixel(320, 180), GREEN) << "inside";
    EXPECT_EQ(getpixel(280, 180), BLACK) << "outside the sweep";

    // Both rays are the fill's too: under a dotted outline, the fill shows
    // in its gaps along each radius, never the black outside.
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    pieslice(100, 300, 0, 90, 30);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    // The loop leaves out the centre and the arc itself, d = 0 and d = 30, and looks along both
    // radii between them, where the gaps of the dotted outline lie.
    for (int d = 1; d < 30; ++d) {
        EXPECT_NE(getpixel(100 + d, 300), BLACK) << "the start ray, " << d << " out";
        EXPECT_NE(getpixel(100, 300 - d), BLACK) << "the end ray, " << d << " out";
    }

    setfillstyle(EMPTY_FILL, RED);
    setbkcolor(CYAN);
    // The radii are 30 across and 20 down, so the outline passes through (130, 100) and (100, 80).
    // The fill's own colour, RED, must not appear, since EMPTY_FILL ignores it.
    fillellipse(100, 100, 30, 20);
    EXPECT_EQ(getpixel(100, 100), CYAN) << "EMPTY_FILL is the background colour";
    EXPECT_EQ(getpixel(130, 100), YELLOW);
    EXPECT_EQ(getpixel(100, 80), YELLOW);

    setfillstyle(SOLID_FILL, BLUE);
    // Unlike bar, the front's outline includes its right and bottom edges, so (450, 350) is drawn.
    // The depth of 10 goes right and up alike: (450, 300) leads to (460, 290), and the top, asked
    // for by the last argument, starts at (410, 290).
    bar3d(400, 300, 450, 350, 10, 1);
    EXPECT_EQ(getpixel(425, 325), BLUE);
    EXPECT_EQ(getpixel(450, 350), YELLOW) << "the outline's corner";
    EXPECT_EQ(getpixel(460, 290), YELLOW) << "the depth's far corner";
    EXPECT_EQ(getpixel(410, 290), YELLOW) << "the top";
}

} // namespace
