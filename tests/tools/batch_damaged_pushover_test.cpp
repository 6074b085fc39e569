// A pushed project whose pushover settings the file brings other than its
// runs (a damaged byte: out of their windows, or within them but not those
// the runs were made with), or whose pushover part is itself damaged: the
// runs are read by what the file holds, and only the pushover goes, said.
// The model, the elastic results, the shakedowns and the designed bars stay
// as the file holds them: the project opened and saved is the source less
// its pushover, with the settings the opening kept, byte for byte.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "tests/support/batch_folder.h"
#include "tests/support/check_result_lines.h"
#include "tests/support/elastic_result_bytes.h"
#include "tests/support/held_settings.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using P = ProjectParametersRecord;

// Where the project parameters start in a binary project file: after the
// header and the state flags and counts records.
constexpr size_t kParametersAt = kProjectHeaderSize + sizeof(ProjectStateFlagsRecord) + sizeof(DimensionsRecord);

// What a case does to the bytes of the source: `pushoverAt` is where its
// pushover part starts, `runSize` the bytes of one run there.
using Damage = std::function<void(std::vector<uint8_t>& file, size_t pushoverAt, size_t runSize)>;

// One int16 of the project parameters written as `value`.
Damage Setting(size_t offset, int16_t value) {
  return [offset, value](std::vector<uint8_t>& file, size_t, size_t) {
    std::memcpy(file.data() + kParametersAt + offset, &value, sizeof value);
  };
}

// A value of run `run`'s record, at `offset` in it, written as `value`.
template <class T>
Damage RunValue(int run, size_t offset, T value) {
  return [run, offset, value](std::vector<uint8_t>& file, size_t pushoverAt, size_t runSize) {
    std::memcpy(file.data() + pushoverAt + static_cast<size_t>(run) * runSize + offset, &value, sizeof value);
  };
}

struct DamagedPushoverCase {
  const char* name;
  const char* source;  // "pushed.pel" (4 directions, both distributions) or "eccentric.pel" (the same at 5 cm)
  Damage damage;
  // The settings as the opening keeps them (a value held, or the one read).
  std::function<void(P&)> kept;
  // The one line of the opening that says the pushover went (Windows-1252).
  std::string said;
};

// The designed bars of the building in memory, as the project file keeps
// them: every header, then its items.
std::vector<uint8_t> DesignedBarBytes() {
  std::vector<uint8_t> b;
  auto add = [&b](const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (size) b.insert(b.end(), p, p + size);
  };
  for (int i = 0; i < ColumnReinfTable.Count(); ++i) {
    const ColumnReinfRecord& r = ColumnReinfTable[i];
    add(&r, sizeof r);
    add(ColumnRuns(r), sizeof(ColumnBarRun) * static_cast<size_t>(r.runCount));
    add(ColumnStirrups(r), sizeof(ColumnStirrupRecord) * static_cast<size_t>(r.zoneCount));
  }
  for (int i = 0; i < FootingReinfTable.Count(); ++i) {
    const FootingReinfRecord& r = FootingReinfTable[i];
    add(&r, sizeof r);
    add(FootingBars(r), sizeof(FootingBarRecord) * static_cast<size_t>(r.barCount));
  }
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      const BeamReinfRecord& r = BeamReinfTable.At(l, f);
      add(&r, sizeof r);
      add(BeamRuns(r), sizeof(BeamBarRun) * static_cast<size_t>(r.runCount));
      add(BeamStirrups(r), sizeof(BeamStirrupZone) * static_cast<size_t>(r.zoneCount));
    }
  for (int i = 0; i < RaftReinfTable.Count(); ++i) {
    const RaftReinfRecord& r = RaftReinfTable[i];
    add(&r, sizeof r);
    add(RaftBars(r), sizeof(RaftBarRecord) * static_cast<size_t>(r.barCount));
  }
  return b;
}

class BatchDamagedPushover : public BatchFolderTest {
 protected:
  // The sources, pushed by pelsar-batch: the shaken and pushed project of
  // the corpus pushed again, as pushed.pel with 4 directions and both
  // distributions (8 runs), and as eccentric.pel the same with an
  // eccentricity of 5 cm (24 runs); the palazzina designed, then pushed with
  // both distributions, as palazzina-pushed.pel.
  void MakeSources() {
    fs::copy_file(HeldSettingSource(), dir_ / "shaken.pel");
    std::string out;
    ASSERT_EQ(Batch("pushover shaken.pel pushed.pel --directions 4 --distribution 2", out), 0) << Errors();
    ASSERT_EQ(Batch("pushover shaken.pel eccentric.pel --directions 4 --distribution 2 --eccentricity 5", out), 0)
        << Errors();
    ASSERT_NO_FATAL_FAILURE(DesignPalazzina());
    const int pushed = Batch("pushover designed.pel palazzina-pushed.pel --distribution 2", out);
    ASSERT_TRUE(pushed == 0 || pushed == 3) << pushed << Errors();
    // Analysed, shaken down in both slots, designed, pushed; the palazzina
    // neither shaken nor with rafts.
    ASSERT_EQ(FlagsOf("pushed.pel"), "01111111111");
    ASSERT_EQ(FlagsOf("eccentric.pel"), "01111111111");
    ASSERT_EQ(FlagsOf("palazzina-pushed.pel"), "01101111101");
  }
};

TEST_F(BatchDamagedPushover, ADamagedPushoverSettingCostsThePushoverAlone) {
  ASSERT_NO_FATAL_FAILURE(MakeSources());
  const std::string held = LoadResString(29809);         // after the heading of the values held
  const std::string unlike = LoadResString(29815);       // runs unlike the settings
  const std::string damagedPart = LoadResString(29816);  // no count of runs fills the part
  auto keep = [](int16_t P::*field, int16_t value) { return [field, value](P& p) { p.*field = value; }; };
  const auto asRead = [](P&) {};
  const DamagedPushoverCase cases[] = {
      // "n.direzioni" beyond its window 2..16, either side: held, and the
      // runs of 4 directions are not those of the value kept.
      {"directions 17", "pushed.pel", Setting(offsetof(P, pushoverDirections), 17),
       keep(&P::pushoverDirections, 16), held},
      {"directions 1", "pushed.pel", Setting(offsetof(P, pushoverDirections), 1), keep(&P::pushoverDirections, 2),
       held},
      // Within the window, but not the runs': nothing is held.
      {"directions 2", "pushed.pel", Setting(offsetof(P, pushoverDirections), 2), keep(&P::pushoverDirections, 2),
       unlike},
      {"directions 8", "pushed.pel", Setting(offsetof(P, pushoverDirections), 8), keep(&P::pushoverDirections, 8),
       unlike},
      // "Distribuzione delle forze" beyond 0..2: 3 is held to 2, whose runs
      // the file holds, and the pushover goes with the value held all the same.
      {"distribution 3", "pushed.pel", Setting(offsetof(P, pushoverDistribution), 3),
       keep(&P::pushoverDistribution, 2), held},
      {"distribution -1", "pushed.pel", Setting(offsetof(P, pushoverDistribution), -1),
       keep(&P::pushoverDistribution, 0), held},
      {"distribution 0", "pushed.pel", Setting(offsetof(P, pushoverDistribution), 0),
       keep(&P::pushoverDistribution, 0), unlike},
      {"distribution 1", "pushed.pel", Setting(offsetof(P, pushoverDistribution), 1),
       keep(&P::pushoverDistribution, 1), unlike},
      // The eccentricity beyond 0..999: -1 gives another count, 1000 the
      // same count as the runs' 5 cm.
      {"eccentricity -1", "eccentric.pel", Setting(offsetof(P, pushoverEccentricity), -1),
       keep(&P::pushoverEccentricity, 0), held},
      {"eccentricity 1000", "eccentric.pel", Setting(offsetof(P, pushoverEccentricity), 1000),
       keep(&P::pushoverEccentricity, 999), held},
      // Within the window: 7 cm gives the count of the runs, whose records
      // say 5 cm; 0 cm gives a third of it.
      {"eccentricity 7", "eccentric.pel", Setting(offsetof(P, pushoverEccentricity), 7),
       keep(&P::pushoverEccentricity, 7), unlike},
      {"eccentricity 0", "eccentric.pel", Setting(offsetof(P, pushoverEccentricity), 0),
       keep(&P::pushoverEccentricity, 0), unlike},
      // The eccentricity switched off: a third of the runs' count.
      {"eccentricity switched off", "eccentric.pel", Setting(offsetof(P, pushoverEccentricityOn), 0),
       keep(&P::pushoverEccentricityOn, 0), unlike},
      // The palazzina of the fixtures, designed, then pushed in 4 directions
      // with both distributions: the directions written as 17, 1 or 2, the
      // distribution as -1.
      {"palazzina, directions 17", "palazzina-pushed.pel", Setting(offsetof(P, pushoverDirections), 17),
       keep(&P::pushoverDirections, 16), held},
      {"palazzina, directions 1", "palazzina-pushed.pel", Setting(offsetof(P, pushoverDirections), 1),
       keep(&P::pushoverDirections, 2), held},
      {"palazzina, directions 2", "palazzina-pushed.pel", Setting(offsetof(P, pushoverDirections), 2),
       keep(&P::pushoverDirections, 2), unlike},
      {"palazzina, distribution -1", "palazzina-pushed.pel", Setting(offsetof(P, pushoverDistribution), -1),
       keep(&P::pushoverDistribution, 0), held},
      // A run's own record that says another direction than its place.
      {"second run at 45 degrees", "pushed.pel", RunValue<int16_t>(1, offsetof(PushoverRecordImage, direction), 45),
       asRead, unlike},
      // The pushover part itself: cut, or with bytes after it, no count of
      // runs fills it.
      {"part cut", "pushed.pel", [](std::vector<uint8_t>& f, size_t, size_t) { f.resize(f.size() - 100); }, asRead,
       damagedPart},
      {"bytes after the part", "pushed.pel",
       [](std::vector<uint8_t>& f, size_t, size_t) { f.insert(f.end(), 8, uint8_t{0}); }, asRead, damagedPart},
      // A run's value beyond what any run writes: the pushover goes, its
      // engagement of the members with it.
      {"load factor 1e30", "pushed.pel",
       RunValue<float>(0, offsetof(PushoverRecordImage, points) + 3 * kPushoverPointValues * sizeof(float), 1e30f),
       asRead, FormatCountI(29340, 29515, 1)},
  };

  // The program's own files read as they were written: every run, no word,
  // and saved again the same bytes.
  for (const char* name : {"pushed.pel", "eccentric.pel", "palazzina-pushed.pel"}) {
    SCOPED_TRACE(name);
    std::string out;
    ASSERT_EQ(Batch(std::string("info ") + name, out), 0);
    EXPECT_EQ(Errors(), "");
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, Path(name)));
    const ProjectParametersRecord& p = ProjectParameters;
    EXPECT_EQ(PushoverResults().size(), static_cast<size_t>(PushoverRunCount(
                                            p.pushoverDirections, p.pushoverDistribution,
                                            p.pushoverEccentricityOn != 0, p.pushoverEccentricity)));
    EXPECT_EQ(ProjectStateFlags.flag[FlagPushover], 1);
    ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("again.pel")));
    EXPECT_TRUE(ReadFileBytes(dir_ / "again.pel") == ReadFileBytes(dir_ / name));
  }

  for (const DamagedPushoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Its flags less the pushover's.
    std::string flags = FlagsOf(c.source);
    ASSERT_EQ(flags.size(), 11u);
    flags[FlagPushover] = flags[FlagPushoverCurves] = '0';
    // The source as it stands, and as it should open: less its pushover,
    // with the settings kept, saved by the program.
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, Path(c.source)));
    const ElasticResultBytes sourceResults = ElasticResultBytes::Take();
    const std::vector<uint8_t> sourceBars = DesignedBarBytes();
    ASSERT_FALSE(sourceBars.empty());
    const size_t runs = PushoverResults().size();
    ASSERT_GT(runs, 0u);
    c.kept(ProjectParameters);
    ProjectStateFlags.flag[FlagPushover] = ProjectStateFlags.flag[FlagPushoverCurves] = 0;
    Nonlinear().FreePushoverResults();
    ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("expected.pel")));

    const std::vector<uint8_t> source = ReadFileBytes(dir_ / c.source);
    const size_t pushoverAt = fs::file_size(dir_ / "expected.pel");
    ASSERT_GT(source.size(), pushoverAt);
    ASSERT_EQ((source.size() - pushoverAt) % runs, 0u);
    std::vector<uint8_t> damaged = source;
    c.damage(damaged, pushoverAt, (source.size() - pushoverAt) / runs);
    WriteFileBytes(dir_ / "damaged.pel", damaged);

    // pelsar-batch: the pushover's flags alone cleared, said; neither the
    // model part nor the elastic results dropped.
    EXPECT_EQ(FlagsOf("damaged.pel"), flags);
    const std::string errors = Errors();
    EXPECT_NE(errors.find(Cp1252ToUtf8(c.said)), std::string::npos) << errors;
    for (const std::string& dropped : {LoadResString(9037), LoadResString(29979), FormatResStringI(29806, 1)})
      EXPECT_EQ(errors.find(Cp1252ToUtf8(dropped)), std::string::npos) << errors;

    // Opened here: the elastic results, the shakedowns and the bars as the
    // source holds them, and what it saves the expected file.
    CreateBuilding();
    ASSERT_TRUE(Building->Open(ProjectFileBinary, Path("damaged.pel")));
    EXPECT_TRUE(PushoverResults().empty());
    EXPECT_EQ(ElasticResultBytes::Take().Differences(sourceResults), std::vector<std::string>{});
    EXPECT_TRUE(DesignedBarBytes() == sourceBars);
    const std::vector<std::string> stored = StoredCheckResultLines();
    ASSERT_FALSE(stored.empty());
    ASSERT_TRUE(Building->Save(ProjectFileBinary, Path("opened.pel")));
    EXPECT_TRUE(ReadFileBytes(dir_ / "opened.pel") == ReadFileBytes(dir_ / "expected.pel"));
    // Its stored checks are those a fresh stress of it computes.
    std::string stress;
    ASSERT_EQ(Batch("stress opened.pel", stress), 0) << Errors();
    EXPECT_EQ(stored, BatchLines(stress, "record "));
  }
}

}  // namespace
