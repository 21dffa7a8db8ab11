// The delay's edge: no turns at all for a count of 0, and small counts end.
// How long it takes, and that it grows linearly, is measured in bench/.
#include <gtest/gtest.h>

#include "script.h"

TEST(Delay, SmallCountsReturn)
{
    czekaj(0);
    czekaj(1);
    czekaj(1000);
    SUCCEED();
}
