// Commands whose work is not in this version of the program yet.
#pragma once

#include <QString>
#include <functional>

// Tells the user, in a short message box, that the command `caption` (the
// menu entry; empty: the program's name) has no work behind it in this
// version. Each command calls it where the operation it needs is missing, so
// the message goes by itself once the operation is provided.
void ShowNotYetAvailable(const QString& caption = QString());

// Runs `call`, which calls the layer operation `operation`; true when the
// layer's documented default answered (the operation is not built yet).
bool AnsweredByDefault(const char* operation, const std::function<void()>& call);

// Runs `run`, which calls the layer operation `operation` (model/layers.h,
// "AnalysisLayer::RunModelGeneration" ...). When the layer's documented
// default answered, the operation is not built yet: the user is told with
// ShowNotYetAvailable(caption) and the result is false.
bool RunOrTell(const char* operation, const std::function<void()>& run, const QString& caption = QString());
