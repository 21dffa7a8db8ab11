// The objective function and its picture.
#pragma once

double f(double x);
void rysowanie();
