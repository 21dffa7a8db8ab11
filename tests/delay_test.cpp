// The delay's edges. A count of 0 runs no turn at all: were the count taken
// as signed or compared the wrong way, czekaj(0) would spin for minutes and
// the test's timeout would end it. Counts from 2^31 up are long waits, never
// negative ones, which the parameter's type guarantees. How long a turn
// takes, and that the time grows linearly, is measured in bench/.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "script.h"

static_assert(std::is_same_v<decltype(&czekaj), void (*)(std::uint32_t)>,
              "the count is an unsigned 32-bit integer");

TEST(Delay, ACountOf0Or1ReturnsAtOnce)
{
    for (std::uint32_t count : {0u, 1u, 0u})
        czekaj(count);
}
