// Storage of the four reinforcement tables: allocation from the building's
// counts, growth of the item arrays, clearing, the byte images that the
// project file stores, and the read-back of headers and items.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_tables.h"

namespace {

// Copies the memory of a record, so comparisons cover padding and reserved slots too, and gtest
// can print both sides byte by byte when they differ.
template <class R>
std::vector<uint8_t> Bytes(const R& r) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
  return std::vector<uint8_t>(p, p + sizeof(R));
}

// Little-endian 16-bit words at the given offsets, zero elsewhere.
std::vector<uint8_t> ReinfImage(size_t n, std::vector<std::pair<size_t, int16_t>> words) {
  std::vector<uint8_t> b(n, 0);
  for (auto& w : words) {
    // The low byte goes first: 300 is 0x012C and gives 2C, 01, while -1 gives FF, FF. The offset
    // plus one must still lie within the n bytes.
    b[w.first] = static_cast<uint8_t>(w.second & 0xFF);
    b[w.first + 1] = static_cast<uint8_t>((w.second >> 8) & 0xFF);
  }
  return b;
}

class ReinfTables : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Dimensions;
    // The four counts differ from each other, so a table sized from the wrong one shows up in the
    // tests.
    Dimensions.nc = 3;
    Dimensions.nl = 4;
    Dimensions.nt = 5;
    Dimensions.ns = 2;
    // AllocBeamReinf sets this field, so it starts at 0 to make the change visible.
    Dimensions.beamReinfLevels = 0;
  }
  void TearDown() override {
    // Lifts a simulated failure first. The setting outlives a test and would otherwise make
    // allocations in the next one fail.
    SimulateReinfAllocationFailure(-1);
    FreeColumnReinf();
    FreeFootingReinf();
    FreeBeamReinf();
    FreeRaftReinf();
    // Comes after the frees, because FreeBeamReinf sets beamReinfLevels to 0 and would spoil the
    // restored record.
    Dimensions = saved_;
  }
  DimensionsRecord saved_;
};

// Starts from a zeroed record, so that fields not set here compare equal when the tests look at
// the whole run as bytes.
ColumnBarRun ColumnRun(int16_t count, int16_t diameter, int16_t first, int16_t last) {
  ColumnBarRun r{};
  r.count = count;
  r.diameter = diameter;
  r.side = 2;
  r.firstZone = first;
  r.lastZone = last;
  r.length = 300;
  return r;
}

TEST_F(ReinfTables, AllocationFollowsTheBuildingCounts) {
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocFootingReinf());
  ASSERT_TRUE(AllocBeamReinf());
  ASSERT_TRUE(AllocRaftReinf());
  EXPECT_EQ(ColumnReinfTable.Count(), 3);
  EXPECT_EQ(FootingReinfTable.Count(), 3);
  EXPECT_EQ(BeamReinfTable.Levels(), 4);
  EXPECT_EQ(BeamReinfTable.Frames(), 5);
  // Allocating records the level count of the beam table here and freeing sets it back to 0, so
  // the field tells the size of the table and not that of the building.
  EXPECT_EQ(Dimensions.beamReinfLevels, 4);
  EXPECT_EQ(RaftReinfTable.Count(), 2);

  const std::vector<uint8_t> zero16(16, 0), zero12(12, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Bytes(ColumnReinfTable[i]), zero16);
    EXPECT_EQ(Bytes(FootingReinfTable[i]), zero12);
    EXPECT_EQ(ColumnRuns(ColumnReinfTable[i]), nullptr);
  }
  for (int l = 0; l < 4; ++l)
    for (int f = 0; f < 5; ++f) {
      EXPECT_EQ(Bytes(BeamReinfTable.At(l, f)), zero16);
      EXPECT_EQ(&BeamReinfTable.Row(l)[f], &BeamReinfTable.At(l, f));  // a level's frames are contiguous
    }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Bytes(RaftReinfTable[i]), zero12);

  // A building without frames or zones still allocates (empty rows).
  Dimensions.nt = 0;
  Dimensions.ns = 0;
  ASSERT_TRUE(AllocBeamReinf());
  EXPECT_EQ(BeamReinfTable.Levels(), 4);
  EXPECT_EQ(BeamReinfTable.Frames(), 0);
  ASSERT_TRUE(AllocRaftReinf());
  EXPECT_EQ(RaftReinfTable.Count(), 0);
}

TEST_F(ReinfTables, AllocationReplacesTheTableAndFreeEmptiesIt) {
  ASSERT_TRUE(AllocColumnReinf());
  // Gives column 1 runs that have to be lost: allocating again must drop the items as well as the
  // headers.
  ASSERT_TRUE(GrowColumnRuns(ColumnReinfTable[1], 2));
  Dimensions.nc = 5;
  ASSERT_TRUE(AllocColumnReinf());
  EXPECT_EQ(ColumnReinfTable.Count(), 5);
  EXPECT_EQ(ColumnReinfTable[1].runCount, 0);
  EXPECT_EQ(ColumnRuns(ColumnReinfTable[1]), nullptr);

  ASSERT_TRUE(AllocBeamReinf());
  FreeColumnReinf();
  FreeBeamReinf();
  EXPECT_EQ(ColumnReinfTable.Count(), 0);
  EXPECT_EQ(BeamReinfTable.Levels(), 0);
  EXPECT_EQ(BeamReinfTable.Frames(), 0);
  EXPECT_EQ(Dimensions.beamReinfLevels, 0);
  FreeBeamReinf();  // twice is harmless

  // A raft table freed has no records left to loop over.
  ASSERT_TRUE(AllocRaftReinf());
  FreeRaftReinf();
  EXPECT_EQ(RaftReinfTable.Count(), 0);
}

TEST_F(ReinfTables, NegativeCountsAreRefusedAndLeaveTheTable) {
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocBeamReinf());
  Dimensions.nc = -1;
  // nl stays valid at 4, so the beam table has to check its frame count separately.
  Dimensions.nt = -2;
  EXPECT_FALSE(AllocColumnReinf());
  EXPECT_FALSE(AllocBeamReinf());
  EXPECT_EQ(ColumnReinfTable.Count(), 3);
  EXPECT_EQ(BeamReinfTable.Frames(), 5);
  EXPECT_EQ(Dimensions.beamReinfLevels, 4);
}

TEST_F(ReinfTables, GrowthReservesThreeMoreAndKeepsTheItems) {
  ASSERT_TRUE(AllocColumnReinf());
  ColumnReinfRecord& r = ColumnReinfTable[2];
  // Asking for two runs gives a capacity of 2 + 3 = 5. The spare places let the record grow a
  // little further without a new array.
  ASSERT_TRUE(GrowColumnRuns(r, 2));
  EXPECT_EQ(r.runCount, 2);
  EXPECT_EQ(r.runCapacity, 5);
  ColumnRuns(r)[0] = ColumnRun(2, 16, 1, 4);
  ColumnRuns(r)[1] = ColumnRun(3, 20, 2, 2);

  // Within the capacity nothing moves.
  ColumnBarRun* before = ColumnRuns(r);
  ASSERT_TRUE(GrowColumnRuns(r, 5));
  // The same address shows that no new array was made, since a count of 5 just fits.
  EXPECT_EQ(ColumnRuns(r), before);
  EXPECT_EQ(r.runCapacity, 5);

  // Beyond it: n + 3, the stored runs kept, the new ones zero.
  ASSERT_TRUE(GrowColumnRuns(r, 6));
  // 6 exceeds the capacity of 5, so the array is made anew for 6 + 3 = 9. It may have moved, and
  // the runs are fetched again through ColumnRuns instead of through the old pointer.
  EXPECT_EQ(r.runCount, 6);
  EXPECT_EQ(r.runCapacity, 9);
  EXPECT_EQ(Bytes(ColumnRuns(r)[0]), Bytes(ColumnRun(2, 16, 1, 4)));
  EXPECT_EQ(Bytes(ColumnRuns(r)[1]), Bytes(ColumnRun(3, 20, 2, 2)));
  EXPECT_EQ(Bytes(ColumnRuns(r)[5]), std::vector<uint8_t>(14, 0));

  // Shrinking keeps the capacity; growing again within it hands out zeroed runs.
  ColumnRuns(r)[1].count = 7;
  // Run 1 leaves the count while the array stays. Its 7 must not come back when the count returns
  // to 2.
  ASSERT_TRUE(GrowColumnRuns(r, 1));
  EXPECT_EQ(r.runCount, 1);
  EXPECT_EQ(r.runCapacity, 9);
  ASSERT_TRUE(GrowColumnRuns(r, 2));
  EXPECT_EQ(ColumnRuns(r)[1].count, 0);
  EXPECT_EQ(ColumnRuns(r)[0].count, 2);

  // The same rule for the other three tables.
  ASSERT_TRUE(AllocFootingReinf());
  ASSERT_TRUE(AllocBeamReinf());
  ASSERT_TRUE(AllocRaftReinf());
  ASSERT_TRUE(GrowFootingBars(FootingReinfTable[0], 4));
  // Level 3, frame 4 is the last beam line of the table, so the indexing is tested at its far end.
  // The capacity becomes 1 + 3 = 4.
  ASSERT_TRUE(GrowBeamRuns(BeamReinfTable.At(3, 4), 1));
  // Growing to 0 needs no array, so the reserve of 3 is not added and the capacity stays 0.
  ASSERT_TRUE(GrowRaftBars(RaftReinfTable[1], 0));
  EXPECT_EQ(FootingReinfTable[0].barCapacity, 7);
  EXPECT_EQ(BeamReinfTable.At(3, 4).runCapacity, 4);
  EXPECT_EQ(RaftReinfTable[1].barCount, 0);
  EXPECT_EQ(RaftReinfTable[1].barCapacity, 0);
}

TEST_F(ReinfTables, CountsStayWithinSixteenBits) {
  ASSERT_TRUE(AllocFootingReinf());
  FootingReinfRecord& r = FootingReinfTable[0];
  // n + 3 would not fit the 16-bit capacity: it stops at the largest count.
  ASSERT_TRUE(GrowFootingBars(r, 32766));
  EXPECT_EQ(r.barCount, 32766);
  EXPECT_EQ(r.barCapacity, 32767);
  ASSERT_TRUE(GrowFootingBars(r, 32767));
  EXPECT_EQ(r.barCapacity, 32767);
  // Counts a header cannot hold, and negative ones, are refused.
  EXPECT_FALSE(GrowFootingBars(r, 32768));
  EXPECT_FALSE(GrowFootingBars(r, -1));
  EXPECT_EQ(r.barCount, 32767);
  ASSERT_TRUE(AllocColumnReinf());
  // 40000 does not fit a signed 16-bit count either, and it has to be refused before the header is
  // changed.
  EXPECT_FALSE(ReserveColumnStirrups(ColumnReinfTable[0], 40000));
  EXPECT_EQ(ColumnReinfTable[0].zoneCount, 0);
}

TEST_F(ReinfTables, ColumnStirrupsGrowKeepingThoseStored) {
  ASSERT_TRUE(AllocColumnReinf());
  ColumnReinfRecord& r = ColumnReinfTable[0];
  // Stirrup zones follow a different rule from runs: the header holds their count but no capacity
  // for them.
  ASSERT_TRUE(ReserveColumnStirrups(r, 2));
  EXPECT_EQ(r.zoneCount, 2);
  ColumnStirrups(r)[1].diameter = 8;
  ColumnStirrups(r)[1].spacing = 15;
  ASSERT_TRUE(ReserveColumnStirrups(r, 6));
  EXPECT_EQ(r.zoneCount, 6);
  EXPECT_EQ(ColumnStirrups(r)[1].diameter, 8);
  EXPECT_EQ(ColumnStirrups(r)[1].spacing, 15);
  EXPECT_EQ(Bytes(ColumnStirrups(r)[5]), std::vector<uint8_t>(12, 0));
  // Fewer zones than stored change nothing.
  ASSERT_TRUE(ReserveColumnStirrups(r, 3));
  // The count stays at the largest number reserved so far, whereas the count of runs can shrink.
  EXPECT_EQ(r.zoneCount, 6);
  EXPECT_EQ(ColumnStirrups(r)[1].diameter, 8);
}

TEST_F(ReinfTables, BeamStirrupZonesAreClearedWhenTheyGrow) {
  ASSERT_TRUE(AllocBeamReinf());
  BeamReinfRecord& r = BeamReinfTable.At(1, 2);
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 3));
  BeamStirrups(r)[0].legs = 2;
  BeamStirrups(r)[2].spacing = 100;
  // Not growing keeps them.
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 3));
  EXPECT_EQ(BeamStirrups(r)[2].spacing, 100);
  // Growing clears every zone, the old ones too.
  ASSERT_TRUE(ReserveBeamStirrupZones(r, 9));
  // Column stirrups keep the stored zones when they grow, but here the legs of zone 0 and the
  // spacing of zone 2 are lost. A caller has to fill all zones again after growing.
  EXPECT_EQ(r.zoneCount, 9);
  for (int z = 0; z < 9; ++z) EXPECT_EQ(Bytes(BeamStirrups(r)[z]), std::vector<uint8_t>(10, 0)) << z;
  // Neighbouring beam lines are untouched.
  EXPECT_EQ(BeamReinfTable.At(1, 1).zoneCount, 0);
  EXPECT_EQ(BeamReinfTable.At(2, 2).zoneCount, 0);
}

TEST_F(ReinfTables, FailedGrowthLeavesTheRecordAsItWas) {
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocBeamReinf());
  ASSERT_TRUE(AllocRaftReinf());
  ColumnReinfRecord& c = ColumnReinfTable[1];
  ASSERT_TRUE(GrowColumnRuns(c, 2));
  ASSERT_TRUE(ReserveColumnStirrups(c, 4));
  ColumnRuns(c)[1] = ColumnRun(4, 14, 1, 2);
  ColumnStirrups(c)[3].legsMain = 3;
  BeamReinfRecord& b = BeamReinfTable.At(0, 0);
  ASSERT_TRUE(ReserveBeamStirrupZones(b, 3));
  BeamStirrups(b)[0].legs = 4;
  // The headers are kept as bytes, so that a change in any slot is noticed after the failed calls.
  const std::vector<uint8_t> columnHeader = Bytes(c), beamHeader = Bytes(b);
  const ColumnBarRun* runs = ColumnRuns(c);

  // 0 lets no further allocation succeed, so the calls below that need memory fail at their first
  // request.
  SimulateReinfAllocationFailure(0);
  // 6 is beyond the capacity of 5 and needs a new array. The count may change only once that array
  // exists.
  EXPECT_FALSE(GrowColumnRuns(c, 6));
  EXPECT_FALSE(ReserveColumnStirrups(c, 8));
  EXPECT_FALSE(ReserveBeamStirrupZones(b, 6));
  EXPECT_FALSE(GrowRaftBars(RaftReinfTable[0], 1));
  EXPECT_EQ(Bytes(c), columnHeader);
  EXPECT_EQ(Bytes(b), beamHeader);
  // The address is unchanged, so the old array was neither released nor replaced.
  EXPECT_EQ(ColumnRuns(c), runs);
  EXPECT_EQ(Bytes(ColumnRuns(c)[1]), Bytes(ColumnRun(4, 14, 1, 2)));
  EXPECT_EQ(ColumnStirrups(c)[3].legsMain, 3);
  EXPECT_EQ(BeamStirrups(b)[0].legs, 4);
  EXPECT_EQ(Bytes(RaftReinfTable[0]), std::vector<uint8_t>(12, 0));
  // Growth that needs no memory still works.
  EXPECT_TRUE(GrowColumnRuns(c, 5));
  EXPECT_EQ(c.runCount, 5);
}

TEST_F(ReinfTables, FailedAllocationKeepsTheTableThatWasThere) {
  ASSERT_TRUE(AllocBeamReinf());
  ASSERT_TRUE(GrowBeamRuns(BeamReinfTable.At(2, 3), 1));
  // A marker in the old table, which shows after each failed attempt that its items survived along
  // with its size.
  BeamRuns(BeamReinfTable.At(2, 3))[0].count = 6;
  Dimensions.nl = 7;
  Dimensions.nt = 8;
  // Fail at the outer arrays and part way through the level rows.
  for (int allowed : {0, 1, 2, 5}) {
    // The number is how many allocations succeed before the failure, so it is set again for each
    // pass.
    SimulateReinfAllocationFailure(allowed);
    // The new table would have 7 levels of 8 frames. The old one of 4 by 5 has to remain whole, so
    // the new one must be complete before it takes its place.
    EXPECT_FALSE(AllocBeamReinf()) << allowed;
    EXPECT_EQ(BeamReinfTable.Levels(), 4);
    EXPECT_EQ(BeamReinfTable.Frames(), 5);
    EXPECT_EQ(Dimensions.beamReinfLevels, 4);
    EXPECT_EQ(BeamRuns(BeamReinfTable.At(2, 3))[0].count, 6);
  }
  // One successful allocation is not enough for the footing table, so the part already made has to
  // be dropped and the count stays 0.
  SimulateReinfAllocationFailure(1);
  EXPECT_FALSE(AllocFootingReinf());
  EXPECT_EQ(FootingReinfTable.Count(), 0);
  SimulateReinfAllocationFailure(-1);
  EXPECT_TRUE(AllocBeamReinf());
  EXPECT_EQ(BeamReinfTable.Levels(), 7);
}

TEST_F(ReinfTables, ClearFreesTheItemsAndZeroesTheHeader) {
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocRaftReinf());
  ColumnReinfRecord& c = ColumnReinfTable[0];
  ASSERT_TRUE(GrowColumnRuns(c, 3));
  ASSERT_TRUE(ReserveColumnStirrups(c, 2));
  // Marks a padding byte to show that clearing covers all 16 bytes of the header and not just its
  // counts.
  c.pad6[0] = 9;
  ClearColumnReinf(c);
  EXPECT_EQ(Bytes(c), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(ColumnRuns(c), nullptr);
  EXPECT_EQ(ColumnStirrups(c), nullptr);
  // Growing after a clear starts afresh.
  ASSERT_TRUE(GrowColumnRuns(c, 1));
  // The capacity is 1 + 3 = 4. The 3 + 3 = 6 from before the clear is not carried over.
  EXPECT_EQ(c.runCapacity, 4);
  EXPECT_EQ(ColumnRuns(c)[0].count, 0);

  RaftReinfRecord& r = RaftReinfTable[1];
  r.reserved0 = 5;
  ASSERT_TRUE(GrowRaftBars(r, 2));
  ClearRaftReinf(r);
  EXPECT_EQ(Bytes(r), std::vector<uint8_t>(12, 0));
}

TEST_F(ReinfTables, HeadersOfNoTableAreLeftAlone) {
  ASSERT_TRUE(AllocColumnReinf());
  // This header is a local variable and not an element of a table, so there are no items behind
  // its count of 2.
  ColumnReinfRecord loose{};
  loose.runCount = 2;
  EXPECT_FALSE(GrowColumnRuns(loose, 4));
  EXPECT_FALSE(ReserveColumnStirrups(loose, 4));
  EXPECT_FALSE(PrepareColumnReinfRead(loose));
  // Clearing does nothing either, so runCount is still 2 below.
  ClearColumnReinf(loose);
  EXPECT_EQ(loose.runCount, 2);
  EXPECT_EQ(ColumnRuns(loose), nullptr);
  BeamReinfRecord beam{};
  EXPECT_FALSE(GrowBeamRuns(beam, 1));
}

// The header images the project file stores: counts at their offsets, the
// item-array slots zero whatever the items hold.
TEST_F(ReinfTables, HeaderImages) {
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocFootingReinf());
  ASSERT_TRUE(AllocBeamReinf());
  ASSERT_TRUE(AllocRaftReinf());
  ColumnReinfRecord& c = ColumnReinfTable[0];
  ASSERT_TRUE(GrowColumnRuns(c, 2));
  ASSERT_TRUE(ReserveColumnStirrups(c, 6));
  // Byte 0 holds the 6 zones, byte 2 the 2 runs and byte 4 the capacity 2 + 3 = 5. The slots of
  // the item arrays stay zero, so no memory address reaches the file.
  EXPECT_EQ(Bytes(c), ReinfImage(16, {{0, 6}, {2, 2}, {4, 5}}));
  FootingReinfRecord& f = FootingReinfTable[0];
  ASSERT_TRUE(GrowFootingBars(f, 300));
  EXPECT_EQ(Bytes(f), ReinfImage(12, {{0, 300}, {2, 303}}));
  BeamReinfRecord& b = BeamReinfTable.At(3, 0);
  ASSERT_TRUE(GrowBeamRuns(b, 7));
  ASSERT_TRUE(ReserveBeamStirrupZones(b, 12));
  EXPECT_EQ(Bytes(b), ReinfImage(16, {{0, 12}, {2, 7}, {4, 10}}));
  RaftReinfRecord& r = RaftReinfTable[1];
  ASSERT_TRUE(GrowRaftBars(r, 4));
  // The raft header begins with a reserved word, so its count of 4 lies at byte 2 and the capacity
  // 4 + 3 = 7 at byte 4.
  EXPECT_EQ(Bytes(r), ReinfImage(12, {{2, 4}, {4, 7}}));

  BeamBarRun run{};
  run.count = 3;
  run.diameter = 16;
  run.face = 2;
  run.firstZone = 1;
  run.lastZone = 6;
  run.firstBend = 2;
  run.secondBend = 5;
  run.heightPosition = 460;
  // A negative value checks the sign as well: both bytes at offset 16 become FF.
  run.length = -1;
  EXPECT_EQ(Bytes(run), ReinfImage(18, {{0, 3}, {2, 16}, {4, 2}, {6, 1}, {8, 6}, {10, 2}, {12, 5}, {14, 460}, {16, -1}}));
}

// What the project file writer and reader do: header blocks first, then the
// items of every header; on reading, the headers bring the counts.
TEST_F(ReinfTables, HeadersAndItemsRoundTripThroughBytes) {
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocFootingReinf());
  ASSERT_TRUE(AllocBeamReinf());
  ASSERT_TRUE(AllocRaftReinf());
  ColumnReinfRecord& c = ColumnReinfTable[1];
  ASSERT_TRUE(GrowColumnRuns(c, 2));  // capacity 5 is not stored
  ASSERT_TRUE(ReserveColumnStirrups(c, 4));
  ColumnRuns(c)[0] = ColumnRun(2, 16, 1, 4);
  ColumnRuns(c)[1] = ColumnRun(1, 12, 3, 3);
  // The spacing 10 + z differs from zone to zone, so an array read back shifted by one zone would
  // be noticed.
  for (int z = 0; z < 4; ++z) ColumnStirrups(c)[z] = ColumnStirrupRecord{2, 3, 8, static_cast<int16_t>(10 + z), 50, 0};
  ASSERT_TRUE(GrowFootingBars(FootingReinfTable[2], 1));
  FootingBars(FootingReinfTable[2])[0] = FootingBarRecord{9, 14, 3, 0};
  BeamReinfRecord& b = BeamReinfTable.At(2, 4);
  ASSERT_TRUE(GrowBeamRuns(b, 1));
  ASSERT_TRUE(ReserveBeamStirrupZones(b, 3));
  BeamRuns(b)[0] = BeamBarRun{2, 18, 0, 1, 3, 0, 0, 40, 612};
  BeamStirrups(b)[1] = BeamStirrupZone{2, 8, 150, 2000, 0};
  ASSERT_TRUE(GrowRaftBars(RaftReinfTable[0], 2));
  RaftBars(RaftReinfTable[0])[1] = RaftBarRecord{12, 200, 0, 5, 900};

  // Write.
  std::vector<uint8_t> file;
  // Appends a number of records as raw bytes. A count of 0 is skipped, because a header without
  // items gives a null array pointer.
  auto put = [&file](const void* p, size_t size, int count) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    if (count > 0) file.insert(file.end(), b, b + size * static_cast<size_t>(count));
  };
  put(ColumnReinfTable.data(), 16, ColumnReinfTable.Count());
  put(FootingReinfTable.data(), 12, FootingReinfTable.Count());
  // Frames are contiguous within a level, so each level is written as one block.
  for (int l = 0; l < BeamReinfTable.Levels(); ++l) put(BeamReinfTable.Row(l), 16, BeamReinfTable.Frames());
  put(RaftReinfTable.data(), 12, RaftReinfTable.Count());
  for (int i = 0; i < ColumnReinfTable.Count(); ++i) {
    const ColumnReinfRecord& h = ColumnReinfTable[i];
    // Runs come before stirrup zones. Nothing in the bytes separates the two, so the reader has to
    // use the same order.
    put(ColumnRuns(h), 14, h.runCount);
    put(ColumnStirrups(h), 12, h.zoneCount);
  }
  for (int i = 0; i < FootingReinfTable.Count(); ++i)
    put(FootingBars(FootingReinfTable[i]), 8, FootingReinfTable[i].barCount);
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      const BeamReinfRecord& h = BeamReinfTable.At(l, f);
      put(BeamRuns(h), 18, h.runCount);
      put(BeamStirrups(h), 10, h.zoneCount);
    }
  for (int i = 0; i < RaftReinfTable.Count(); ++i) put(RaftBars(RaftReinfTable[i]), 10, RaftReinfTable[i].barCount);
  // The headers take 48 + 36 + 320 + 24 = 428 bytes and the items 76 + 8 + 48 + 20 = 152, together
  // 580.
  const size_t expected = 16 * 3 + 12 * 3 + 16 * 4 * 5 + 12 * 2 + (14 * 2 + 12 * 4) + 8 + (18 + 10 * 3) + 10 * 2;
  ASSERT_EQ(file.size(), expected);
  // Kept as a copy because the buffer is cleared and written again at the end.
  const std::vector<uint8_t> written = file;

  // Read into a fresh set of tables.
  FreeColumnReinf();
  FreeFootingReinf();
  FreeBeamReinf();
  FreeRaftReinf();
  // The bytes carry no table sizes. They come from Dimensions, which must hold the same counts as
  // when the bytes were written.
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocFootingReinf());
  ASSERT_TRUE(AllocBeamReinf());
  ASSERT_TRUE(AllocRaftReinf());
  size_t pos = 0;
  auto get = [&](void* p, size_t size, int count) {
    size_t n = size * static_cast<size_t>(count);
    // A failure here returns from the lambda before the copy could run past the end of the bytes.
    ASSERT_LE(pos + n, file.size());
    // A header without items gives a null pointer, which memcpy must not receive even for zero
    // bytes.
    if (n) std::memcpy(p, file.data() + pos, n);
    pos += n;
  };
  get(ColumnReinfTable.data(), 16, ColumnReinfTable.Count());
  get(FootingReinfTable.data(), 12, FootingReinfTable.Count());
  for (int l = 0; l < BeamReinfTable.Levels(); ++l) get(BeamReinfTable.Row(l), 16, BeamReinfTable.Frames());
  get(RaftReinfTable.data(), 12, RaftReinfTable.Count());
  for (int i = 0; i < ColumnReinfTable.Count(); ++i) {
    ColumnReinfRecord& h = ColumnReinfTable[i];
    // Has to stand between the header and its items: it makes the arrays for the counts just read,
    // and the two calls below copy into them.
    ASSERT_TRUE(PrepareColumnReinfRead(h));
    get(ColumnRuns(h), 14, h.runCount);
    get(ColumnStirrups(h), 12, h.zoneCount);
  }
  for (int i = 0; i < FootingReinfTable.Count(); ++i) {
    ASSERT_TRUE(PrepareFootingReinfRead(FootingReinfTable[i]));
    get(FootingBars(FootingReinfTable[i]), 8, FootingReinfTable[i].barCount);
  }
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      BeamReinfRecord& h = BeamReinfTable.At(l, f);
      ASSERT_TRUE(PrepareBeamReinfRead(h));
      get(BeamRuns(h), 18, h.runCount);
      get(BeamStirrups(h), 10, h.zoneCount);
    }
  for (int i = 0; i < RaftReinfTable.Count(); ++i) {
    ASSERT_TRUE(PrepareRaftReinfRead(RaftReinfTable[i]));
    get(RaftBars(RaftReinfTable[i]), 10, RaftReinfTable[i].barCount);
  }
  // Nothing is left over, so the reader consumed exactly what the writer produced.
  EXPECT_EQ(pos, file.size());

  // The old headers went with the old tables.
  ColumnReinfRecord& c2 = ColumnReinfTable[1];
  BeamReinfRecord& b2 = BeamReinfTable.At(2, 4);
  EXPECT_EQ(c2.runCount, 2);
  EXPECT_EQ(c2.zoneCount, 4);
  EXPECT_EQ(c2.runCapacity, 5);
  EXPECT_EQ(Bytes(ColumnRuns(c2)[1]), Bytes(ColumnRun(1, 12, 3, 3)));
  // Zone 3 was written with a spacing of 10 + 3 = 13.
  EXPECT_EQ(ColumnStirrups(c2)[3].spacing, 13);
  EXPECT_EQ(FootingBars(FootingReinfTable[2])[0].count, 9);
  EXPECT_EQ(BeamRuns(b2)[0].length, 612);
  EXPECT_EQ(BeamStirrups(b2)[1].length, 2000);
  EXPECT_EQ(RaftBars(RaftReinfTable[0])[1].anchorage, 900);

  // Writing the tables read back gives the same bytes.
  file.clear();
  put(ColumnReinfTable.data(), 16, ColumnReinfTable.Count());
  put(FootingReinfTable.data(), 12, FootingReinfTable.Count());
  // Compares the 48 + 36 = 84 bytes of the column and footing headers with the start of the first
  // write, so the capacities have to agree too.
  EXPECT_TRUE(std::equal(file.begin(), file.end(), written.begin()));
}

TEST_F(ReinfTables, ReadBackRefusesNegativeCounts) {
  ASSERT_TRUE(AllocColumnReinf());
  ASSERT_TRUE(AllocRaftReinf());
  ColumnReinfRecord& c = ColumnReinfTable[0];
  // A valid zone count stands beside an invalid run count. One bad count is enough to refuse the
  // record, and the good one must not leave stirrups behind.
  c.zoneCount = 3;
  c.runCount = -2;
  c.runs = 0x12345678;  // an address from the old program
  EXPECT_FALSE(PrepareColumnReinfRead(c));
  EXPECT_EQ(Bytes(c), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(ColumnStirrups(c), nullptr);
  RaftReinfRecord& r = RaftReinfTable[0];
  r.barCount = -1;
  EXPECT_FALSE(PrepareRaftReinfRead(r));
  EXPECT_EQ(Bytes(r), std::vector<uint8_t>(12, 0));
  // A failed reservation leaves the header cleared too.
  c.zoneCount = 3;
  c.runCount = 2;
  // Lets one allocation succeed, so the failure comes after the first of the two arrays has been
  // made. That array has to be given up as well.
  SimulateReinfAllocationFailure(1);
  EXPECT_FALSE(PrepareColumnReinfRead(c));
  EXPECT_EQ(Bytes(c), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(ColumnRuns(c), nullptr);
}

}  // namespace
