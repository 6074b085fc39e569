// Report texts placed into the RTF file.
#pragma once

#include <string>

// RTF measures the page in twips.
inline constexpr double kTwipsPerMm = 56.6929;

// A Windows-1252 report text as RTF: backslash and braces escaped, every
// byte above 127 as \'xx, a TAB as \tab, other control characters as blanks.
// The one markup report texts carry on purpose passes through: a group
// "{\super X}" or "{\sub X}" whose X is a short run of letters, digits and
// "+-.,". Such a group balances its own braces, so no text can unbalance the
// file.
std::string RtfEscape(const std::string& text);
