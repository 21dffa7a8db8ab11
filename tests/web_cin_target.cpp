// For the web page's tests: std::cin reads the pane's lines, before and
// after the window opens.
#include <graphics.h>

#include <iostream>
#include <string>

int main()
{
    int x = 0;
    std::cout << "x? ";
    if (!(std::cin >> x))
        return 2;
    std::cout << "twice " << 2 * x << "\n";
    initwindow(200, 100, "cin");
    std::string word;
    std::cout << "word? ";
    if (!(std::cin >> word))
        return 3;
    std::cout << "[" << word << "]\n";
    closegraph();
    return 0;
}
