// Windows-1252 text and C-locale numbers.
//
// Engine strings are Windows-1252 bytes, as the original program stored them
// in its records and files. The window layer converts with this one pair of
// functions and nowhere else.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, so that any byte string round-trips.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. A character with no Windows-1252 form becomes '?';
// malformed UTF-8 bytes are taken as Windows-1252 bytes.
std::string Utf8ToCp1252(std::string_view text);

// printf-style formatting in the C locale whatever the process locale is.
std::string FormatC(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Reads a double in the C locale; false when `text` (after leading blanks)
// does not start with a number. `used` receives the characters consumed.
bool ParseDoubleC(std::string_view text, double& value, size_t* used = nullptr);
