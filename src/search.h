// The golden-section search for the minimum of f, animated over the plot.
#pragma once

void licz();
