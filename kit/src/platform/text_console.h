// The classic compilers' text-screen calls over the console the program
// runs in: clear it, move its cursor, and write text in colours. On a
// terminal through ANSI sequences, on Windows through its console API;
// output that goes to a file or a pipe gets the text alone.
#pragma once

#include <string>

namespace bgi::text_console {

void clear();
// Columns and rows from 1, as gotoxy counts them; others are ignored.
void move_to(int column, int row);
// Writes text, every byte of it (a NUL too, as printf does), in the colours
// (BGI numbers 0 to 15), after what standard output holds, and leaves the
// console's colours as they were. False if standard output failed.
bool write(const std::string& text, int colour, int background);

} // namespace bgi::text_console
