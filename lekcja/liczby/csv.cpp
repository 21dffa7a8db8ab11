// The table as CSV.
#include "liczby/number_text.h"
#include "liczby/writers.h"

namespace lekcja {

namespace {

// Writes a run as one header line and one line per row, where a value that is absent becomes an
// empty field, so that the columns stay under their names.
std::string field(const std::optional<double>& v)
{
    return v ? g17(*v) : "";
}

} // namespace

std::string csv(const Run& run)
{
    std::string out = "k,moved,a,b,xL,xR,f(xL),f(xR),width,ratio,evaluations\n";
    for (const Row& r : run.rows) {
        out += std::to_string(r.k) + ',';
        // Row 0 has no moved end; its zero would otherwise go into the text as a NUL character.
        if (r.moved)
            out += r.moved;
        out += ',' + g17(r.a) + ',' + g17(r.b) + ',' + g17(r.xL) + ',' + g17(r.xR) + ',' + field(r.fL) + ',' +
               field(r.fR) + ',' + g17(r.width) + ',' + field(r.ratio) + ',' + std::to_string(r.evaluations) +
               '\n';
    }
    return out;
}

} // namespace lekcja
