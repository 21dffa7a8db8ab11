// For the web page's tests: a program that takes memory until new throws,
// and does not catch it.
#include <cstdio>
#include <memory>
#include <vector>

int main()
{
    std::vector<std::unique_ptr<char[]>> pieces;
    std::printf("taking\n");
    for (;;)
        pieces.emplace_back(new char[64 << 20]);
}
