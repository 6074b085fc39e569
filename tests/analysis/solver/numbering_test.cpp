// The profile-reducing numbering of the equations on building frames: a
// valid numbering (every DOF its own slot, free ones first, every coupling
// inside the profile) whose profile is no larger than the one the numbering
// gave when it tried every node as the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/solver/skyline.h"
#include "model/building.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "tests/support/frame_pattern.h"
#include "tests/support/grid_building.h"

namespace {

int64_t ProfileOf(const SkylineRow* rows, int32_t neq) {
  int64_t profile = 0;
  for (int32_t r = 0; r < neq; ++r) profile += rows[r].height + 1;
  return profile;
}

// Every DOF owns one slot of 0 .. total - 1, the free ones (code 0 on
// input) below neq, and every pair of free equations that an element couples
// lies inside the row of the larger one.
void ExpectValidNumbering(const std::vector<int32_t>& input, const std::vector<int32_t>& codes,
                          const std::vector<int32_t>& elements, int32_t dofPerNode, const SkylineRow* rows,
                          int32_t neq) {
  const int32_t total = static_cast<int32_t>(codes.size());
  std::vector<char> seen(codes.size(), 0);
  int32_t free = 0;
  for (int32_t k = 0; k < total; ++k) {
    ASSERT_GE(codes[k], 0);
    ASSERT_LT(codes[k], total);
    ASSERT_FALSE(seen[codes[k]]) << "slot " << codes[k] << " given twice";
    seen[codes[k]] = 1;
    if (input[k] == 1) EXPECT_GE(codes[k], neq) << k;
    else free += codes[k] < neq;
  }
  EXPECT_EQ(free, neq);
  for (size_t e = 0; e + 3 < elements.size(); e += 4)
    for (int32_t da = 0; da < dofPerNode; ++da)
      for (int32_t db = 0; db < dofPerNode; ++db) {
        const int32_t a = codes[static_cast<size_t>(elements[e]) * dofPerNode + da];
        const int32_t b = codes[static_cast<size_t>(elements[e + 1]) * dofPerNode + db];
        if (a >= neq || b >= neq) continue;
        const int32_t hi = std::max(a, b), lo = std::min(a, b);
        ASSERT_LE(hi - rows[hi].height, lo) << "equations " << lo << " and " << hi;
      }
}

struct FrameCase {
  const char* name;
  int lines, storeys;
  unsigned seed;     // 0: node indices level by level; else a fixed scramble
  int64_t profile;   // the profile the every-start numbering gave
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameNumbering : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameNumbering, ValidAndNoLargerThanBefore) {
  const FrameCase& c = GetParam();
  frame_pattern::Frame f = frame_pattern::BuildRegularFrame(c.lines, c.lines, c.storeys, c.seed);
  const std::vector<int32_t> input = f.codes;
  const int32_t neq = NumberEquations(f.rows.data(), f.elements.data(), f.nodeCount, 6,
                                      static_cast<int32_t>(f.axis.size()), 0, &f.neq, f.codes.data());
  ASSERT_EQ(neq, f.neq);
  ASSERT_EQ(neq, c.lines * c.lines * c.storeys * 6);
  ExpectValidNumbering(input, f.codes, f.elements, 6, f.rows.data(), neq);
  const int64_t profile = ProfileOf(f.rows.data(), neq);
  EXPECT_LE(profile, c.profile);
}

// 4 x 4 bays over 5 storeys, 8 x 8 over 15 (in order and scrambled), and
// 15 x 15 lines over 30 storeys.
const FrameCase kFrames[] = {
    {"Bays4x4Storeys5", 5, 5, 0, 70341},
    {"Bays4x4Storeys5Scrambled", 5, 5, 7, 70341},
    {"Bays8x8Storeys15", 9, 15, 0, 2644983},
    {"Bays8x8Storeys15Scrambled", 9, 15, 99, 2644983},
    {"Lines15x15Storeys30Scrambled", 15, 30, 3, 43927578},
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameNumbering, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.name); });

// The frame model of a generated grid building, as the analysis numbers it.
struct BuildingCase {
  const char* name;
  int bays, storeys;
  int64_t profile;  // the profile the every-start numbering gave
};

void PrintTo(const BuildingCase& c, std::ostream* os) { *os << c.name; }

class BuildingNumbering : public ::testing::TestWithParam<BuildingCase> {
 protected:
  void SetUp() override {
    CreateBuilding();
    InstallEngineLayers();
  }
  void TearDown() override {
    delete Telaio3d;
    Telaio3d = nullptr;
    DestroyBuilding();
  }
};

TEST_P(BuildingNumbering, NoLargerThanBefore) {
  const BuildingCase& c = GetParam();
  MakeGridBuilding(c.bays, c.bays, c.storeys, 5000, false);
  ProjectParameters.seismicZone = 0;
  InvalidateModel();
  ASSERT_TRUE(CheckData());
  Telaio3d = new cTelaio3d();
  ASSERT_TRUE(Telaio3d->DefineElements());
  const int32_t neq = Telaio3d->equationCount;
  ASSERT_EQ(neq, (c.bays + 1) * (c.bays + 1) * c.storeys * 6);
  const int64_t profile = ProfileOf(Telaio3d->skyline, neq);
  EXPECT_LE(profile, c.profile);
}

const BuildingCase kBuildings[] = {
    {"Bays4x4Storeys5", 4, 5, 70341},
    {"Bays8x8Storeys15", 8, 15, 2705067},
};

INSTANTIATE_TEST_SUITE_P(Buildings, BuildingNumbering, ::testing::ValuesIn(kBuildings),
                         [](const ::testing::TestParamInfo<BuildingCase>& i) { return std::string(i.param.name); });

}  // namespace
