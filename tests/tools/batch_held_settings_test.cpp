// A project whose file brings a setting beyond its window's range, which the
// elastic analysis does not read: the reader holds it and drops only what
// reads it. The elastic results stay as the file holds them; the pushover
// goes for a pushover setting, the shakedowns for a value their capacities
// read; the stored checks are made again where the design checks read the
// value, and then equal a fresh stress of the project saved as it opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "platform/text.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/elastic_result_bytes.h"
#include "tests/support/held_settings.h"

namespace {

class BatchHeldSettings : public BatchFolderTest {};

// The pushover's engagement of every beam and column (the blocks of their
// check records the pushover fills), as bytes; `any` says whether one is set.
std::vector<uint8_t> PushoverEngagement(bool* any = nullptr) {
  std::vector<uint8_t> bytes;
  if (any) *any = false;
  for (const std::vector<CheckResultRecord>* table : {&ColumnCheckResults, &BeamCheckResults})
    for (const CheckResultRecord& r : *table)
      for (const int16_t* block : {r.pushoverSloPct, r.pushoverSldPct, r.pushoverSlvPct, r.pushoverSlcPct}) {
        const uint8_t* b = reinterpret_cast<const uint8_t*>(block);
        bytes.insert(bytes.end(), b, b + kPushoverRuns * sizeof(int16_t));
        for (int k = 0; k < kPushoverRuns; ++k)
          if (any && block[k] != 0) *any = true;
      }
  return bytes;
}

TEST_F(BatchHeldSettings, AHeldSettingDropsOnlyWhatReadsIt) {
  // The source as it stands: its elastic results (less the shakedowns'
  // residual forces, for the cases that drop them) and its stored checks.
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, HeldSettingSource().string()));
  const ElasticResultBytes source = ElasticResultBytes::Take();
  const std::vector<std::string> sourceChecks = StoredCheckResultLines();
  ASSERT_FALSE(sourceChecks.empty());
  bool engaged = false;
  const std::vector<uint8_t> sourceEngagement = PushoverEngagement(&engaged);
  ASSERT_TRUE(engaged);
  ClearShakedownResults();
  const ElasticResultBytes sourceUnshaken = ElasticResultBytes::Take();

  for (const HeldSettingCase& c : kHeldSettingCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveHeldSettingProject(c, dir_ / "held.pel"));
    EXPECT_EQ(FlagsOf("held.pel"), c.flags);
    EXPECT_NE(Errors().find(Cp1252ToUtf8(HeldSettingText(c))), std::string::npos) << Errors();
    // The message of the elastic results passed over is not said.
    EXPECT_EQ(Errors().find(Cp1252ToUtf8(FormatResStringI(29806, 1))), std::string::npos) << Errors();

    // Opened here: the elastic results as the file holds them.
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("held.pel")));
    EXPECT_EQ(ElasticResultBytes::Take().Differences(c.shakedown ? sourceUnshaken : source),
              std::vector<std::string>{});
    const std::vector<std::string> stored = StoredCheckResultLines();
    // The pushover's engagement goes with its results, and stays with them
    // through the checks made again.
    bool stillEngaged = false;
    const std::vector<uint8_t> engagement = PushoverEngagement(&stillEngaged);
    if (c.pushover)
      EXPECT_FALSE(stillEngaged);
    else
      EXPECT_TRUE(engagement == sourceEngagement);
    ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("opened.pel")));
    EXPECT_EQ(FlagsOf("opened.pel"), c.flags);
    if (!c.checks) {
      // The checks as the file keeps them (an earlier build's, which a
      // fresh stress does not give).
      EXPECT_EQ(stored, sourceChecks);
      continue;
    }
    // Saved as it opened, the value held: its stored checks are those a
    // fresh stress of it computes.
    std::string stress;
    ASSERT_EQ(Batch("stress opened.pel", stress), 0) << Errors();
    EXPECT_EQ(stored, BatchLines(stress, "record "));
  }
}

// The homogenisation coefficient held from 40 to 25 changes what the checks
// give: the checks stored on opening are those of the value kept, not the
// file's.
TEST_F(BatchHeldSettings, TheChecksMadeAgainAreThoseOfTheValueKept) {
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, HeldSettingSource().string()));
  const std::vector<std::string> sourceChecks = StoredCheckResultLines();
  const HeldSettingCase& c = kHeldSettingCases[3];
  ASSERT_EQ(std::string(c.name), "homogenisation");
  ASSERT_TRUE(SaveHeldSettingProject(c, dir_ / "held.pel"));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("held.pel")));
  EXPECT_EQ(ProjectParameters.homogenisation, 25);
  EXPECT_NE(StoredCheckResultLines(), sourceChecks);
  std::string stress;
  ASSERT_EQ(Batch("stress held.pel", stress), 0) << Errors();
  EXPECT_EQ(StoredCheckResultLines(), BatchLines(stress, "record "));
}

// The pushover of a project whose pushover setting was held runs afresh on
// the elastic results read, with the setting kept.
TEST_F(BatchHeldSettings, APushoverDroppedRunsAgainOnTheResultsKept) {
  const HeldSettingCase& c = kHeldSettingCases[2];
  ASSERT_EQ(std::string(c.name), "one pushover direction");
  ASSERT_TRUE(SaveHeldSettingProject(c, dir_ / "held.pel"));
  CreateBuilding();
  ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("held.pel")));
  const ProjectParametersRecord& p = ProjectParameters;
  ASSERT_EQ(p.pushoverDirections, 2);
  const int runs =
      PushoverRunCount(p.pushoverDirections, p.pushoverDistribution, p.pushoverEccentricityOn, p.pushoverEccentricity);
  std::string out;
  const int pushed = Batch("pushover held.pel pushed.pel", out);
  ASSERT_TRUE(pushed == 0 || pushed == 3) << pushed << Errors();
  EXPECT_EQ(BatchLines(out, "runs "), std::vector<std::string>{"runs " + std::to_string(runs)}) << out;
  EXPECT_EQ(FlagsOf("pushed.pel"), "01111111111");
}

}  // namespace
