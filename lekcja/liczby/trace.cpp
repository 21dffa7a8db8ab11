// The demonstration's console trace, from a run's rows.
#include "liczby/number_text.h"
#include "liczby/writers.h"

namespace lekcja {

std::string trace(const Run& run)
{
    std::string out;
    for (std::size_t k = 1; k < run.rows.size(); ++k) {
        const Row& r = run.rows[k];
        out += "a:" + f6(r.a) + "\nxL:" + f6(r.xL) + "\nxR:" + f6(r.xR) + "\nb:" + f6(r.b) + "\n\n";
    }
    return out;
}

} // namespace lekcja
