// x^y as the lesson computes it: a whole exponent as a product, so that
// polynomials come out bit for bit the same on every C library.
#pragma once

namespace lekcja {

// For a whole y up to 1024 in size, x multiplied by itself by repeated
// squaring (x^-n is 1/x^n), each product rounded once as IEEE 754 says;
// otherwise std::pow, whose last bit differs between C libraries.
double power(double x, double y);

} // namespace lekcja
