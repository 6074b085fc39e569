// The design of the column stacks and walls (CPrgPil), beside the
// column-stack geometry (design/columns/column_stack.h). Its strengths come
// from the column steels and concretes of every level; its design operations
// join it here as they are built.
#pragma once

#include "design/base/design_base.h"

class CPrgPil : public CProgetto {
 public:
  CPrgPil();
};
