/*
 * Builds a minimal DXF text in memory, one LINE per side.
 */
#include "tests/support/underlay_file.h"

std::string RectangleDxf() {
  std::string s = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  // The first corner is repeated last, so p[i + 1] closes the fourth side.
  const double p[5][2] = {{10, 20}, {14, 20}, {14, 23}, {10, 23}, {10, 20}};
  for (int i = 0; i < 4; ++i)
    s += "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n" + std::to_string(p[i][0]) + "\r\n 20\r\n" + std::to_string(p[i][1]) +
         "\r\n 11\r\n" + std::to_string(p[i + 1][0]) + "\r\n 21\r\n" + std::to_string(p[i + 1][1]) + "\r\n";
  return s + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}
