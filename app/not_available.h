// Commands whose work is not in this version of the program yet.
#pragma once

#include <QString>
#include <functional>

// Tells the user, in a short message box, that the command `caption` (the
// menu entry; empty: the program's name) has no work behind it in this
// version. Each command calls it where the operation it needs is missing, so
// the message goes by itself once the operation is provided.
void ShowNotYetAvailable(const QString& caption = QString());

// Runs `run`, which calls a layer operation, when the layer in force
// `provided` it (its Provides answer, model/layers.h) and returns true;
// otherwise the operation is not built yet: the user is told with
// ShowNotYetAvailable(caption) and the result is false.
//
//   RunOrTell(Views().Provides(ViewLayer::Operation::ShowPushoverCurveView),
//             [] { Views().ShowPushoverCurveView(); }, caption);
bool RunOrTell(bool provided, const std::function<void()>& run, const QString& caption = QString());
