// The selection hub.
//
// cFlux remembers the current item of every kind (level, frame, span, column
// line, slab zone, limit state, load case, section type, bar run, pushover
// curve ...), carries every reported edit to the open windows that show it
// and to the invalidation of derived data, and keeps the current-object
// templates that inserted items receive. One global instance, Flux, lives for
// the whole run.
//
// Child windows receive commands through their Tag: the low 5 bits hold the
// pending FormCommandCode, which the window runs at its next paint; Tag / 32
// holds the AcceptedCommands bits.
#pragma once

#include <cstdint>
#include <string>

#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

class WindowHandle;

// What cFlux::SetCurrent selects. 17, 22, 26 and values outside 3..27 are no
// SelectionKind.
enum SelectionKind {
  SelectionLevel = 3,
  SelectionFrame = 4,
  SelectionSpan = 5,
  SelectionColumnLine = 6,
  SelectionSlabZone = 7,
  SelectionLimitState = 8,
  SelectionPushoverCurve = 9,
  SelectionBeamSection = 10,
  SelectionColumnSection = 11,
  SelectionSpare = 12,
  SelectionSlabType = 13,
  SelectionConcrete = 14,
  SelectionBarType = 15,
  SelectionMode = 16,
  SelectionBeamBar = 18,
  SelectionColumnBar = 19,
  SelectionRaftBar = 20,
  SelectionBeamLineZone = 21,
  SelectionFootingBar = 23,
  SelectionFootingType = 24,
  SelectionLoadCase = 25,
  SelectionCurvePage = 27,
};

// What an edit reports through cFlux::NotifyChange.
enum ChangeKind {
  ChangeNone = 0,
  ChangeGeneralData = 29,
  ChangeLevelData = 30,
  ChangeFrameData = 31,
  ChangeBeamData = 32,
  ChangeColumnData = 33,
  ChangeSlabFieldData = 34,
  ChangeLimitStateData = 35,
  ChangeBeamSectionData = 37,
  ChangeColumnSectionData = 38,
  ChangeSectionUse = 39,
  ChangeSlabTypeData = 40,
  ChangeConcreteData = 41,
  ChangeBarTypeData = 42,
  ChangeModeData = 43,
  ChangeSpanDefinitionData = 45,
  ChangeSlabZoneData = 46,
  ChangeColumnLineData = 47,
  ChangeBeamBars = 48,
  ChangeColumnBars = 49,
  ChangeFootingBars = 50,
  ChangeRaftBars = 51,
  ChangeParameters = 52,
  ChangeFootingTypeData = 53,
  ChangeLoadConditionData = 54,
  ChangeDesignSettings = 55,
};

// Which derived data an edit makes stale (cFlux::Invalidate). Any other
// value does nothing.
enum InvalidationLevel {
  InvalidationNone = 0,
  InvalidationUnsaved = 1,
  InvalidationAnalysisSettings = 2,
  InvalidationStructure = 3,
  InvalidationReinforcement = 4,
  InvalidationRefreshAll = 5,
  InvalidationPushoverSettings = 6,
  InvalidationRecheck = 11,
  InvalidationElasticAnalysis = 12,
  InvalidationPushover = 13,
  InvalidationModel = 21,
  InvalidationPushoverResults = 61,
};

// The command posted to a child window (0..31).
enum FormCommandCode {
  FormCommandNone = 0,
  FormCommandReload = 1,
  FormCommandNext = 3,
  FormCommandPrevious = 4,
  FormCommandInsert = 5,
  FormCommandDelete = 6,
  FormCommandRefreshRow = 7,
  FormCommandAppend = 8,
  FormCommandRebuild = 9,
  FormCommandGridCommand1 = 14,
  FormCommandGridCommand2 = 15,
  FormCommandClose = 16,
};

// Bits of AcceptedCommands (a window's Tag / 32).
enum AcceptedCommandBits {
  AcceptsInsertDelete = 1,
  AcceptsPreviousNext = 2,
  AcceptsLevelUpDown = 4,
  RepaintOnEveryPost = 16,
};

// The records that inserted items receive; the grids' insert commands and the
// plan editor's current-object windows share them. cFlux::Reset reloads them.
struct CurrentObjectTemplatesRecord {
  LevelRecord level;
  ColumnLineRecord columnLine;
  ColumnRecord column;
  SpanDefinition span;
  SpanRecord beam;
  SlabZoneRecord slabZone;
  SlabFieldRecord slabField;
  SlabTypeRecord slabType;
  SectionTypeRecord section;
  BarTypeRecord barType;
  ConcreteClassRecord concrete;
  FootingTypeRecord footingType;
};
extern CurrentObjectTemplatesRecord CurrentObjectTemplates;

class cFlux {
 public:
  cFlux() = default;
  cFlux(const cFlux&) = delete;
  cFlux& operator=(const cFlux&) = delete;

  // Every current item back to its first (the limit state to 8 under
  // allowable stresses, else 0), and the current-object templates reloaded.
  // Posts nothing.
  void Reset();

  // Clamps `value` into the kind's range and stores it. When the stored value
  // changed: lastKind := kind, the views are refreshed, true. Otherwise
  // lastKind := 0 and false. A kind that is no SelectionKind changes nothing.
  bool SetCurrent(SelectionKind kind, int value);

  // Reports an edit: lastKind := changeKind, the views are refreshed (not for
  // changeKind 0), then the derived data of `invalidationLevel` discarded.
  // Returns 1.
  int NotifyChange(ChangeKind changeKind, InvalidationLevel invalidationLevel);

  // Brings the derived data of what lastKind names up to date and posts
  // Reload to the open windows that show it (model/hub/refresh.h).
  void RefreshViews();

  // Discards the derived data that `level` (an InvalidationLevel) makes
  // stale, closes or reloads the windows that show it and marks the building
  // unsaved (model/hub/invalidate.h). 0 and unknown levels do nothing.
  void Invalidate(int level);

  // The kind's range now: [lo, hi]. False for a value that is no SelectionKind.
  bool Range(int kind, int& lo, int& hi) const;

  // Pushover curves per page: the push directions, twice over when both load
  // distributions are run; and the pages (3 with the additional eccentricity, else 1).
  static int CurvesPerPage();
  static int CurvePages();
  // 0-based index of the current curve over all pages.
  int CurrentCurveIndex() const;

  // The next (direction > 0) or previous load condition in use, the seismic
  // case always counting as in use; false when there is none.
  bool StepLoadCondition(int direction);
  // The next or previous limit state with a check switched on (never the
  // capacity-design state); false when there is none.
  bool StepLimitState(int direction);

  // Compound selections: build the member geometry (and lay out its bars)
  // through the design layer (DesignLayer::Build...), then make its items
  // current. False, and no current item changed, when a step fails.
  bool SelectFooting(int columnLine);
  bool SelectBeam(int level, int frame, bool refresh);
  bool SelectBeamWithBars(int level, int frame, bool refresh);
  // The current beam line with its bars when it exists, else the first that
  // does (levels upward, frames in order), as a window opening on the beams
  // needs after a reopen leaves level 0 current; false when there is none.
  bool SelectCurrentOrFirstBeamWithBars(bool refresh);
  bool SelectColumnStackAtLevel(int level, int columnLine, bool refresh);
  bool SelectColumnWithBars(int columnLine);
  bool SelectColumn(int columnLine);
  bool SelectRaft(int slabZone);

  uint8_t confirmEdits = 1;       // deletions that destroy dependent data ask first
  uint8_t navigationPending = 0;  // the tool bar's navigation started the current action
  int32_t lastKind = 0;           // SelectionKind or ChangeKind last reported
  std::string statusText;         // outcome of the last editing operation (Windows-1252)
  int32_t level = 0;              // 0-based
  int32_t frame = 1;
  int32_t span = 1;
  int32_t columnLine = 1;
  int32_t slabZone = 1;
  int32_t loadCase = 1;           // load conditions, then the seismic case, then the shakedown case
  int32_t limitState = 0;         // LimitStateIndex
  int32_t curve = 1;              // on the current curve page
  int32_t beamSection = 1;
  int32_t columnSection = 1;
  int32_t spareItem = 1;
  int32_t slabType = 1;
  int32_t concrete = 1;
  int32_t barType = 1;
  int32_t mode = 1;
  int32_t beamBar = 1;
  int32_t columnBar = 1;
  int32_t raftBar = 1;
  int32_t footingBar = 1;
  int32_t beamLineZone = 1;
  int32_t stackRow = 1;
  int32_t footingType = 1;
  int32_t drawingKind = 0;        // DrawingKind of the view that drew last
  int32_t shakedownCase = 0;
  int32_t curvePage = 1;          // 1..3
  int32_t printerOrientation = 0;

 private:
  bool BuildBeamLine(int level, int frame, bool refresh, bool withBars);
  void StoreLineAndLevel(SelectionKind lineKind, int line, int level, bool refresh);
};

extern cFlux Flux;

// The force-diagram views step through the limit states 0 .. span - 1 but
// the capacity-design one: 8 with the seismic limit states in use, else 4.
int DiagramLimitStateSpan();

// Whether a column on line `columnLine` (1-based) reaches level `level`: a
// column standing at some level l <= level spans at least level - l + 1 storeys.
bool ColumnReachesLevel(int columnLine, int level);

// Clears the building's saved mark; defined with the building.
void MarkBuildingUnsaved();

// Tag := trunc(Tag / 32) x 32 + code. The window repaints (and so runs the
// command) when code is not 0 and it is not the active window, or the tool
// bar's navigation is pending, or it asked for a repaint on every post; a
// post to the active window clears the pending navigation. A null window is
// ignored.
void PostFormCommand(WindowHandle* window, int code);
// The same to the open window of that name ("grLiv" ...); nothing when it is not open.
void PostFormCommand(const std::string& windowName, int code);
// The pending command of a Tag: its remainder by 32 (negative for a negative Tag).
int GetFormCommand(int tag);
// The AcceptedCommands bits of a Tag.
inline int AcceptedCommands(int tag) { return tag / 32; }
