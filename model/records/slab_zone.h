// Slab zones and slab fields.
//
// A slab zone is a plan polygon whose vertices are column lines and whose
// edges are spans; at each level the zone may carry a slab field ("solaio"),
// a floor of a slab type with its loads, or a raft at the foundation level.
// Element z of every level's slab-field row is the field of zone z.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/geometry.h"
#include "model/records/record_table.h"

enum {
  // Most vertices (and edges) of one slab zone.
  kMaxSlabZoneVertices = 16,
};

#pragma pack(push, 1)
// One slab zone, 104 bytes, stored as it is in the binary project file.
struct SlabZoneRecord {
  int16_t v[kMaxSlabZoneVertices];  // 0   1-based column lines at the vertices; the first nv are used
  int16_t l[kMaxSlabZoneVertices];  // 32  1-based span of each edge (edge k: vertex k - 1 to k); 0 = none
  int16_t lf;                       // 64  foundation level: the highest lf of the vertices' lines
  int16_t nv;                       // 66  number of vertices, 0..16
  uint8_t reserved68[12];           // 68
  int32_t a;                        // 80  area, cm2 (derived by the data check)
  uint8_t reserved84[20];           // 84
};

// The slab field of one zone at one level, 388 bytes; impalcato 0 means no
// slab field there.
struct SlabFieldRecord {
  int16_t impalcato;       // 0   slab type, 1-based
  int16_t alfa;            // 2   span direction of the slab, degrees counter-clockwise from X
  uint8_t reserved4[8];    // 4
  int16_t fp1;             // 12  solid strip along the first beam, cm
  int16_t fs1;             // 14  half-solid strip along the first beam, cm
  int16_t fp2;             // 16  solid strip along the second beam, cm
  int16_t fs2;             // 18  half-solid strip along the second beam, cm
  uint8_t reserved20[8];   // 20
  int16_t scp;             // 28  permanent load, kg/m2
  int16_t scv;             // 30  variable load, kg/m2
  int16_t idv;             // 32  variable load condition
  uint8_t reserved34[16];  // 34
  int16_t cra;             // 50  factor
  uint8_t reserved52[2];   // 52
  int16_t crm;             // 54  factor
  int16_t crs;             // 56  reduction of the variable load for the dynamic masses, %
  uint8_t reserved58[10];  // 58
  TPoint outline[kMaxSlabZoneVertices];  // 68  outline of the field, mm (derived by the data check)
  uint8_t reserved196[48]; // 196
  int32_t raftMoment1;     // 244 raft: largest interior moment per cm of edge settlement, first bar direction, x100 (negative)
  int32_t raftMoment2;     // 248 the same across it
  uint8_t reserved252[64]; // 252
  int16_t dp[kMaxSlabZoneVertices];  // 316 delta-level at each vertex
  int16_t dv[kMaxSlabZoneVertices];  // 348 vertical offset at each vertex, mm
  int16_t fieldNumber;     // 380 0-based number of the slab field in the model (derived)
  uint8_t reserved382[6];  // 382
};
#pragma pack(pop)

static_assert(sizeof(SlabZoneRecord) == 104, "SlabZoneRecord is 104 bytes");
static_assert(offsetof(SlabZoneRecord, v) == 0, "layout");
static_assert(offsetof(SlabZoneRecord, l) == 32, "layout");
static_assert(offsetof(SlabZoneRecord, lf) == 64, "layout");
static_assert(offsetof(SlabZoneRecord, nv) == 66, "layout");
static_assert(offsetof(SlabZoneRecord, reserved68) == 68, "layout");
static_assert(offsetof(SlabZoneRecord, a) == 80, "layout");
static_assert(offsetof(SlabZoneRecord, reserved84) == 84, "layout");

static_assert(sizeof(SlabFieldRecord) == 388, "SlabFieldRecord is 388 bytes");
static_assert(offsetof(SlabFieldRecord, impalcato) == 0, "layout");
static_assert(offsetof(SlabFieldRecord, alfa) == 2, "layout");
static_assert(offsetof(SlabFieldRecord, reserved4) == 4, "layout");
static_assert(offsetof(SlabFieldRecord, fp1) == 12, "layout");
static_assert(offsetof(SlabFieldRecord, fs1) == 14, "layout");
static_assert(offsetof(SlabFieldRecord, fp2) == 16, "layout");
static_assert(offsetof(SlabFieldRecord, fs2) == 18, "layout");
static_assert(offsetof(SlabFieldRecord, reserved20) == 20, "layout");
static_assert(offsetof(SlabFieldRecord, scp) == 28, "layout");
static_assert(offsetof(SlabFieldRecord, scv) == 30, "layout");
static_assert(offsetof(SlabFieldRecord, idv) == 32, "layout");
static_assert(offsetof(SlabFieldRecord, reserved34) == 34, "layout");
static_assert(offsetof(SlabFieldRecord, cra) == 50, "layout");
static_assert(offsetof(SlabFieldRecord, reserved52) == 52, "layout");
static_assert(offsetof(SlabFieldRecord, crm) == 54, "layout");
static_assert(offsetof(SlabFieldRecord, crs) == 56, "layout");
static_assert(offsetof(SlabFieldRecord, reserved58) == 58, "layout");
static_assert(offsetof(SlabFieldRecord, outline) == 68, "layout");
static_assert(offsetof(SlabFieldRecord, reserved196) == 196, "layout");
static_assert(offsetof(SlabFieldRecord, raftMoment1) == 244, "layout");
static_assert(offsetof(SlabFieldRecord, raftMoment2) == 248, "layout");
static_assert(offsetof(SlabFieldRecord, reserved252) == 252, "layout");
static_assert(offsetof(SlabFieldRecord, dp) == 316, "layout");
static_assert(offsetof(SlabFieldRecord, dv) == 348, "layout");
static_assert(offsetof(SlabFieldRecord, fieldNumber) == 380, "layout");
static_assert(offsetof(SlabFieldRecord, reserved382) == 382, "layout");

// The slab zones; the count is Dimensions.ns, the capacity at least 8.
extern RecordTable<SlabZoneRecord> SlabZoneTable;
// Per level, one slab field per zone (row length: the slab-zone capacity).
extern LevelRowTable<SlabFieldRecord> LevelSlabFieldTable;

// Zeroes the record (a zone with no vertices).
// The number of vertices of a zone, within the record's room.
int VertexCount(const SlabZoneRecord& zone);
void ClearSlabZoneRecord(SlabZoneRecord& record);
// Zero, impalcato := slab type, idv 3, crs 33.
void InitSlabFieldTemplate(SlabFieldRecord& record, int16_t slabType);

// The compiled-in slab zone over the default square: vertices 1, 2, 4, 3
// (counter-clockwise from the lowest line), no edge spans, everything else
// zero. The current slab-zone template is reloaded from it.
extern const SlabZoneRecord kDefaultSlabZone;
// The default slab fields: [0] for the foundation level (impalcato 0, i.e.
// no field), [1] for the levels above (impalcato 1); both
// InitSlabFieldTemplate records.
extern const SlabFieldRecord kDefaultSlabFields[2];
// kDefaultSlabFields[0] for level 0, kDefaultSlabFields[1] for every other level.
const SlabFieldRecord& DefaultSlabFieldRecord(int level);
// The record the current slab-field template is reloaded from: a copy of
// kDefaultSlabFields[1].
extern const SlabFieldRecord kDefaultSlabFieldTemplate;

// ---- the zone table ----

// Grows the zone table and every level's slab-field row to Dimensions.ns
// when the count exceeds the capacity; false, and every block as it was,
// when memory is short.
bool GrowSlabZoneTables();

// Inserts `record` as zone `position` (1-based, 1 .. count + 1). A record
// with vertices is normalised in place first (NormalizeSlabZone; refused
// when invalid) and refused when another zone has the same vertex list
// (statusText " Operazione annullata [Zona ripetuta]"). Later zones move up
// with their slab fields; the new zone has no slab field on any level and
// becomes current; the change is reported (46, InvalidationStructure) and
// statusText cleared. A failed growth leaves statusText "Operazione
// annullata [Memoria non disponibile]". False, and nothing stored, for a
// position outside the table or no (or a malformed) record.
bool InsertSlabZone(int position, SlabZoneRecord* record);

// Deletes zone `position` (1-based), copying it to `out` when given. When it
// carries a slab field on some level the user is asked 10009 (Yes / No);
// the fields of levels above the foundation are cut (CutSlabField) before
// the zone and its fields leave the tables. Zone position - 1 (at least 1)
// becomes current; the change is reported (46, InvalidationStructure).
bool DeleteSlabZone(int position, SlabZoneRecord* out);

// ---- vertex lists ----

// Stores a polygon of column lines counter-clockwise from its lowest line:
// every vertex must be a column line (1 .. Dimensions.nc); repeated vertices
// keep their first occurrence (at most 16 kept); fewer than 3 left is
// refused. The list is rotated to start at its lowest line when its signed
// area is positive, otherwise it becomes that line followed by the others in
// reverse cyclic order. `count` receives the new count and the entries up to
// the old count past it are zeroed. When `order` is given (16 entries),
// order[k] receives the old position of new vertex k.
bool NormalizeSlabZone(int16_t* vertices, int16_t& count, int16_t* order = nullptr);

// Equal counts and equal entries in order.
bool SameVertexList(int countA, const int16_t* a, int countB, const int16_t* b);

// The 1-based number of the first zone other than `zone` (0-based) with the
// same vertex list, 0 when none.
int FindDuplicateSlabZone(int zone);

// Normalises the stored zone `zone` (0-based) as NormalizeSlabZone does and
// carries its edge spans and the per-vertex data (dp, dv) of its slab field
// on every level along with the vertices, so that every value stays with its
// column line. False, and nothing changed, when the list is invalid.
bool NormalizeStoredSlabZone(int zone);

// Reverses the vertex list of the stored zone `zone` (0-based) together with
// its edge spans and the per-vertex data (dp, dv) of its slab field on every
// level: the grid and the data check turn clockwise zones round with it.
void ReverseSlabZone(int zone);

// ---- edges, area, foundation level ----

// Caps nv at 16; edge k gets the 1-based number of the first span joining
// the vertex before it (the last for k = 0) and vertex k in either order, 0
// when none. False for a zone without vertices or when an edge has no span.
bool LinkSlabZoneEdges(SlabZoneRecord& zone);

// The signed area of the zone's polygon, cm2 (positive counter-clockwise);
// 0 below 3 vertices.
double SlabZoneArea(const SlabZoneRecord& zone);

// lf := the highest lf of the vertices' column lines (0 when none).
void UpdateSlabZoneFoundationLevel(SlabZoneRecord& zone);

// ---- picking, paste and cut (at the current level of Flux) ----

// The first zone, starting after the current one and wrapping round, whose
// polygon contains the point (edges included) becomes current; false when
// none does. Zones are taken as convex; zones of fewer than 3 vertices are
// passed over.
bool FindSlabZoneAt(int32_t x, int32_t y);
// FindSlabZoneAt, then true only when the zone found carries a slab field at
// the current level and its foundation level is not above it.
bool FindSlabFieldAt(int32_t x, int32_t y);

// Stores `record` as the slab field of zone `zone` (1-based) at the current
// level with idv raised to at least 3, makes the zone current and reports
// (34, InvalidationStructure). False, and nothing changed, for a zone or
// level outside the tables or no record.
bool PasteSlabField(int zone, const SlabFieldRecord* record);
// Copies the slab field of zone `zone` (1-based) at the current level to
// `out` when given, zeroes it, makes the zone current and reports (34,
// InvalidationStructure).
bool CutSlabField(int zone, SlabFieldRecord* out);

// Which beam carries edge `edge` of the slab field of zone `zone` (0-based)
// at level `level`: its beam section number, with its level in
// `supportLevel`; 0 when no beam does, `supportLevel` then the level of the
// edge end farther from `level` (the end at the span's j on a tie).
int FindSlabEdgeSupport(int edge, int zone, int level, int& supportLevel);
