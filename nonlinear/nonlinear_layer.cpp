#include "nonlinear/nonlinear_layer.h"

bool PelsarNonlinearLayer::Provides(Operation) const { return false; }
