// The golden-section search demonstration: the scene script.
// The scenes run once each, in order: the window, the introduction, the
// plot, its caption, the search and the closing caption; then the console
// waits for one key.
#include <cstdio>
#include <cstdlib>
#include <graphics.h>

#include "plot.h"
#include "script.h"
#include "search.h"
#ifndef _WIN32
#include "pauza.h"
#endif

void grafika()
{
    initwindow(600, 400, "Windows BGI", 0, 0, false, true);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    setfillstyle(SOLID_FILL, BLACK);
}

void opis1()
{
    outtextxy(20, 20, "Program przedstawia metode");
    outtextxy(20, 40, "zlotego podzialu, ktora pozwala na znalezienie ekstremum funkcji");
    czekaj(80000000);
    bar(20, 20, 500, 60);
}

void opis2()
{
    outtextxy(20, 20, "Wykres przedstawia fragment sinusoidy o widocznym minimum");
    outtextxy(20, 40, "Wyznaczmy to ekstremum!");
    czekaj(80000000);
    bar(20, 20, 500, 60);
}

void opis3()
{
    bar(20, 20, 600, 80);
    setcolor(WHITE);
    outtextxy(20, 20, "Oto poszukiwany przez nas przedzial");
    outtextxy(20, 40, "Jako wartosc minimalna przyjmuje sie");
    outtextxy(20, 60, "srednia arytmetyczna wartosci tych przedzialow.");
}

int main()
{
    grafika();
    opis1();
    rysowanie();
    opis2();
    licz();
    opis3();
#ifdef _WIN32
    // cmd writes its prompt itself: the whole trace goes out before it.
    fflush(stdout);
    system("pause");
#else
    pauza();
#endif
    return 0;
}
