// The design of the beams (CPrgTrv), beside the beam-line geometry
// (design/beams/beam_line.h). Its strengths come from the beam steels and
// concretes of every level; its design operations join it here as they are
// built.
#pragma once

#include "design/base/design_base.h"

class CPrgTrv : public CProgetto {
 public:
  CPrgTrv();
};
