// The unit price of a project line: the wage share of its construction minutes at the hourly rate and its
// material with the surcharge, each rounded to 4 places. The own calculation and every window that writes
// a project line's EP price with it. Pure functions; any thread.
#pragma once

namespace common::calc {

// minutes × rate / 60, rounded to 4 places.
double wageAmount(double minutes, double rate);

// wageAmount(minutes, rate) + (material + material × surcharge / 100, rounded to 4 places).
double lineUnitPrice(double minutes, double rate, double material, double surcharge);

}  // namespace common::calc
