// The number and name formats every chapter of the report uses.
#pragma once

#include <string>
#include <vector>

// `value` in fixed notation with D decimals, rounded once (half away from
// zero) on its decimal digits as they read, the separator being
// DecimalSeparator. A value that rounds to zero has no sign. The report
// prints no exponent form and no non-finite value: a value whose integer
// part (rounded to P significant digits) has more than P digits, or an
// infinite one, prints as the field's largest, P nines and D decimal nines,
// signed, with the failure mark "!" ("-99999.99!" for 5/2); a value that
// is no number fills the field with "*" (P + D + 1 of them, P without
// decimals).
std::string ReportFixed(double value, int precision, int decimals);

// The name of limit state s (LimitStateIndex) in lower case: the long name
// ("q.permanente" ... "t.ammissibili") or the short one ("qp" ... "ta");
// an empty text for an index outside 0..9.
std::string LimitStateName(int s, bool longName);

// The entry `code` of `list`; an empty text for a code outside the list.
std::string NameByCode(const std::vector<std::string>& list, int code);

// The action of load slot `slot` as the per-action titles name it:
// "Sismica" for the seismic slot n; the two plastic slots by the shakedown
// that fills them (LoadSlotLayout: n + 1 the seismic one, "Nonlineare per
// S.L. ultimo sismico", n + 2 the non-seismic one, "Nonlineare per S.L.
// ultimo non sismico"); a user condition by its name, after "Variabile " for
// a variable one (2 .. n - 1). Windows-1252.
std::string ReportActionName(int slot);
