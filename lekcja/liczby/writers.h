// The batch interface's three texts, each the result and nothing more.
// Numbers are written as "%.17g" (or the trace's "%f") in the "C" locale,
// whatever the process's locale; lines end in LF alone.
#pragma once

#include <string>

#include "liczby/lesson.h"
#include "liczby/run.h"

namespace lekcja {

// The table: a header and one line per row, an empty field where a value
// does not exist.
std::string csv(const Run& run);

// One "name: value" line per figure of the lesson, in English words that
// scripts can read.
std::string report(const Lesson& lesson);

// Rows 1 on as the demonstration prints its iterations:
// "a:%f\nxL:%f\nxR:%f\nb:%f\n\n".
std::string trace(const Run& run);

// The method's name in the report: golden, golden-no-reuse, ternary, dichotomous.
const char* method_name(Method m);

} // namespace lekcja
