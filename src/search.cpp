// The golden-section search on [230, 500], shown as arrow markers above the
// x axis (white: the ends a and b; red: the inner points xL and xR) and
// traced on the console, one block of four lines per iteration.
#include "search.h"

#include <cstdio>
#include <graphics.h>

#include "plot.h"
#include "script.h"

// The stem of the marker of x: column x, rows 180 to 199.
static void trzon(double x)
{
    line((int)x, 180, (int)x, 199);
}

// The two barbs of the arrowhead, pointing down at row 199.
static void grot(double x)
{
    line((int)(x - 2), 196, (int)(x - 1), 199);
    line((int)(x + 2), 196, (int)(x + 1), 199);
}

static void strzalka(double x)
{
    trzon(x);
    grot(x);
}

void licz()
{
    double a = 230;
    double b = 500;
    double wsp = 0.6180339887498949;
    double xL = b - ((b - a) * wsp);
    double xR = ((b - a) * wsp) + a;
    int tol = 10;

    outtextxy(20, 20, "Zaczynamy od zaznaczenia przedzialu w ktorym bedziemy szukac minimum");
    strzalka(a);
    strzalka(b);
    czekaj(50000000);
    bar(20, 20, 600, 60);

    outtextxy(20, 20, "Nastepnie wyznaczamy jego podprzedzial uzywajac metody zlotego podzialu");
    setcolor(RED);
    strzalka(xL);
    strzalka(xR);
    czekaj(50000000);
    bar(20, 20, 600, 60);

    setcolor(WHITE);
    outtextxy(20, 20, "W dalszej kolejnosci, wyliczajac wartosc funkcji w punktach skrajnych ");
    outtextxy(20, 40, "wyznaczonego podprzedzialu, sprawdzamy gdzie znajduje sie minimum");
    outtextxy(20, 60, "i zaciesniamy poszukiwania tworzac coraz wezsze podprzedzialy");
    czekaj(100000000);
    setcolor(BLACK);
    strzalka(a);
    strzalka(b);

    while (b - a > tol) {
        setcolor(WHITE);
        if (f(xR) > f(xL)) {
            b = xR;
            xR = xL;
            xL = b - ((b - a) * wsp);
        } else {
            a = xL;
            xL = xR;
            xR = ((b - a) * wsp) + a;
        }
        strzalka(a);
        strzalka(b);
        setcolor(RED);
        printf("a:%f\n", a);
        printf("xL:%f\n", xL);
        printf("xR:%f\n", xR);
        strzalka(xL);
        printf("b:%f\n\n", b);
        strzalka(xR);
        czekaj(50000000);

        setcolor(BLACK);
        trzon(xL);
        trzon(xR);
        grot(xL);
        grot(xR);
        strzalka(a);
        strzalka(b);
    }

    setcolor(GREEN);
    line((int)a, 170, (int)a, 230);
    line((int)b, 170, (int)b, 230);
    setcolor(WHITE);
}
