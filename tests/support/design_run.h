// One member kind designed as the "Progetto" commands run it: its designed
// flag cleared, its work phase current with its messages cleared, the design
// layer's operation (which must be provided), then the flag set.
#pragma once

#include <gtest/gtest.h>

#include "model/layers.h"
#include "model/messages.h"
#include "model/records/project.h"

template <class Run>
void DesignAsTheCommandDoes(int phase, int designedFlag, DesignLayer::Operation operation, Run run) {
  ProjectStateFlags.flag[designedFlag] = 0;
  ProjectPhase = phase;
  MessageList.Clear(phase);
  ASSERT_TRUE(Design().Provides(operation));
  run();
  ProjectStateFlags.flag[designedFlag] = 1;
}
