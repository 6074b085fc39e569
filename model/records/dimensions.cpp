#include "model/records/dimensions.h"

#include <cstring>

DimensionsRecord Dimensions;

namespace {

DimensionsRecord MakeDefaultDimensions() {
  DimensionsRecord d;
  std::memset(&d, 0, sizeof d);
  d.nl = 2;
  d.nla = 2;
  d.ncls = 3;
  d.nlod = 12;
  // Column lines, spans and slab zones only widen the first allocation: the
  // default building clears them.
  d.nc = 4;
  d.nb = 4;
  d.nzt = 6;
  d.nzp = 6;
  d.nzpx = 5;
  d.nf = 2;
  d.ns = 1;
  d.na = 7;
  d.ntpln = 1;
  d.reserved40 = 15;
  d.nlc = 2;
  return d;
}

}  // namespace

const DimensionsRecord kDefaultDimensions = MakeDefaultDimensions();

TPoint SubtractPlanOrigin(int32_t x, int32_t y) {
  return TPoint{x - Dimensions.planOrigin[0], y - Dimensions.planOrigin[1]};
}

void SwapShorts(int16_t& a, int16_t& b) {
  int16_t t = a;
  a = b;
  b = t;
}
