// The design of the footings (CPrgPln), beside the footing geometry
// (design/footings/footing.h). Its strengths are those of level 0 only: the
// level-0 column bar steel as both steels and the level-0 column concrete;
// its design operations join it here as they are built.
#pragma once

#include "design/base/design_base.h"

class CPrgPln : public CProgetto {
 public:
  CPrgPln();
};
