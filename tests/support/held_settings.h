// The pushed and shaken project of the corpus (analysed, its four kinds
// designed, pushed and shaken down: flags 01111111111) with one setting
// beyond the range of its window, as a file may bring it: the reader holds
// it on opening, and drops only what reads it. The tests of the opening
// through the batch and through the windows make them here.
#pragma once

#include <filesystem>
#include <string>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "tests/support/build_paths.h"

struct HeldSettingCase {
  const char* name;
  void (*damage)(ProjectParametersRecord& p);
  const char* flags;  // the first 11 state flags once opened
  // What the opening says it dropped or made again (string ids after the
  // heading 29808, which counts one value).
  bool pushover, shakedown, checks;
};

// The source of every case.
inline std::filesystem::path HeldSettingSource() {
  return std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / "pushover_corpus" / "pushed-and-shaken.pel";
}

inline const HeldSettingCase kHeldSettingCases[] = {
    // "Lunghezza becco ferri [% risega]" 5 (10..200): the bent-up length of
    // the column bars, drawn and scheduled; the design checks are made again.
    {"crank length share", [](ProjectParametersRecord& p) { p.crankLengthShare = 5; }, "01111111111", false, false,
     true},
    // The pushover's eccentricity -1 (0..999): the pushover goes.
    {"pushover eccentricity", [](ProjectParametersRecord& p) { p.pushoverEccentricity = -1; }, "01110111110", true,
     false, false},
    // A single pushover direction (2..16): the file holds the runs of that
    // one direction; they are read and dropped.
    {"one pushover direction", [](ProjectParametersRecord& p) { p.pushoverDirections = 1; }, "01110111110", true,
     false, false},
    // The homogenisation coefficient 40 (6..25), which the bars' layout and
    // the column design levels read, as the pushover's hinges and the
    // shakedown's capacities do: both go, the checks are made again.
    {"homogenisation", [](ProjectParametersRecord& p) { p.homogenisation = 40; }, "01100111100", true, true, true},
    // "Incremento max per pil. cerchiati" 0.99 (1..1.25), which the hooped
    // columns' capacities read: set to its default 1.15, and as the
    // homogenisation.
    {"hoop increase", [](ProjectParametersRecord& p) { p.hoopIncrease = 99; }, "01100111100", true, true, true},
};

// The case's project opened, damaged and saved as it stands (flags and
// results kept) to `path`; false when any step fails.
inline bool SaveHeldSettingProject(const HeldSettingCase& c, const std::filesystem::path& path) {
  CreateBuilding();
  if (!Building->Open(ProjectFileBinary, HeldSettingSource().string())) return false;
  c.damage(ProjectParameters);
  return Building->Save(ProjectFileBinary, path.string());
}

// What the opening says of the case (Windows-1252, one line each): the one
// value held, the results kept (the elastic ones always, the pushover and
// the shakedowns unless dropped), then those dropped, and the stored checks
// made again or kept.
inline std::string HeldSettingText(const HeldSettingCase& c) {
  std::string text =
      "Risultati calcolati su dati diversi da quelli letti: 1 valore riportato nei limiti all'apertura, non usato "
      "dall'analisi elastica. I risultati dell'analisi elastica";
  if (!c.pushover && !c.shakedown)
    text += ", della pushover e dell'adattamento plastico";
  else if (!c.pushover)
    text += " e della pushover";
  else if (!c.shakedown)
    text += " e dell'adattamento plastico";
  text += " sono stati mantenuti";
  if (c.pushover) text += "\n" + LoadResString(29809);
  if (c.shakedown) text += "\n" + LoadResString(29810);
  text += "\n" + LoadResString(c.checks ? 29811 : 29524);
  return text;  // plain ASCII: the same in Windows-1252
}
