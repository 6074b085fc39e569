// The text project file: export, import, and the edge cases of its sections.
#include "tests/model/text_file_fixture.h"

#include "model/records/field_ranges.h"
#include "model/records/record_checks.h"

#include <functional>

namespace {

// ---------------------------------------------------------------------------
// A building with every table filled, several levels and element rows.
// ---------------------------------------------------------------------------

struct Snapshot {
  // The program's tables are globals that CreateBuilding and the import fill anew, so a snapshot
  // holds copies of the records, not pointers into the tables. The source building can then still
  // be compared after another one has taken its place.
  DimensionsRecord dims;
  ProjectParametersRecord params;
  std::vector<LevelRecord> levels;
  std::vector<ColumnLineRecord> lines;
  std::vector<SpanDefinition> spans;
  std::vector<SlabZoneRecord> zones;
  std::vector<SectionTypeRecord> beamSections, columnSections;
  std::vector<FootingTypeRecord> footings;
  std::vector<SlabTypeRecord> slabTypes;
  std::vector<BarTypeRecord> bars;
  std::vector<BarSpecRecord> columnBars, wallBars;
  std::vector<BeamBarSpecRecord> beamBars;
  std::vector<DetailingSpecRecord> columnDet, wallDet, beamDet;
  // Outer index level, inner index element: columns[l][i] is the column on line i at level l. The
  // beams and slab fields below are laid out the same way.
  std::vector<std::vector<ColumnRecord>> columns;
  std::vector<std::vector<SpanRecord>> beams;
  std::vector<std::vector<SlabFieldRecord>> fields;
};

// Copies the current building's records as far as the counts in Dimensions reach; table capacity
// beyond them is left out. Call it before the export for the source and again after the import for
// the result, since it reads whatever building is loaded at that moment.
Snapshot Take() {
  Snapshot s;
  const DimensionsRecord& d = Dimensions;
  s.dims = d;
  s.params = ProjectParameters;
  for (int i = 0; i < d.nl; ++i) {
    s.levels.push_back(LevelTable[i]);
    s.columnBars.push_back(ColumnSpecTable.bars[i]);
    s.wallBars.push_back(WallSpecTable.bars[i]);
    s.beamBars.push_back(BeamSpecTable.bars[i]);
    s.columnDet.push_back(ColumnSpecTable.detailing[i]);
    s.wallDet.push_back(WallSpecTable.detailing[i]);
    s.beamDet.push_back(BeamSpecTable.detailing[i]);
    // The level table gives a pointer to the level's row, so the pair of pointers copies d.nc
    // columns of level i. With a count of 0 the two are equal and an empty vector is added, which
    // keeps the outer index equal to the level.
    s.columns.emplace_back(LevelColumnTable[i], LevelColumnTable[i] + d.nc);
    s.beams.emplace_back(LevelSpanTable[i], LevelSpanTable[i] + d.nb);
    s.fields.emplace_back(LevelSlabFieldTable[i], LevelSlabFieldTable[i] + d.ns);
  }
  s.lines.assign(ColumnLineTable.data(), ColumnLineTable.data() + d.nc);
  s.spans.assign(SpanDefinitionTable.data(), SpanDefinitionTable.data() + d.nb);
  s.zones.assign(SlabZoneTable.data(), SlabZoneTable.data() + d.ns);
  s.beamSections.assign(BeamSectionTable.data(), BeamSectionTable.data() + d.nzt);
  s.columnSections.assign(ColumnSectionTable.data(), ColumnSectionTable.data() + d.nzp);
  s.footings.assign(FootingTypeTable.data(), FootingTypeTable.data() + d.ntpln);
  s.slabTypes.assign(SlabTypeTable.data(), SlabTypeTable.data() + d.nf);
  s.bars.assign(BarTypeTable.data(), BarTypeTable.data() + d.na);
  return s;
}

// Fills the current building with values that differ between neighbouring fields, rows and tables,
// so that a value read into the wrong place shows. The counts come first, AllocateTables sizes the
// tables from them, and only then can rows be written. The loops below use the counts as literals
// (4 levels, 6 lines, 7 spans, 3 zones), so a count changed here must be changed there too. The
// ASSERT on the allocation leaves this helper, not the test that called it.
void FillBuilding() {
  DimensionsRecord& d = Dimensions;
  d.nl = 4;
  d.nla = 3;
  d.nc = 6;
  d.dnc = 1;
  d.nb = 7;
  d.dnb = 2;
  d.ns = 3;
  d.nzt = 3;
  d.dnzt = 1;
  d.nzp = 4;
  d.dnzp = 0;
  d.nf = 3;
  d.na = 2;
  d.ntpln = 2;
  // Derived counts, carried as they are.
  d.nlf = 1;
  d.nt = 5;
  d.nlc = 9;
  d.nct = 11;
  d.nbt = 12;
  d.nit = 13;
  d.npl = 3;
  d.npt = 2;
  d.nnt = 4;
  d.nztc = 7;
  d.nmod = 8;
  ASSERT_TRUE(Building->AllocateTables());
  for (int i = 0; i < kDefaultConcreteClassCount; ++i) ConcreteClassTable[i] = kDefaultConcreteClasses[i];
  for (int i = 0; i < d.nlod + 3; ++i) LoadConditionTable[i] = kDefaultLoadConditions[i];

  CopyField(d.BuildingTitle[0], "Edificio residenziale \"Le Querce\" - lotto 3, via dei Mille 12");  // 62
  // A single-byte accented letter, not UTF-8: it takes one character of the title's width. The
  // blank after it also ends the hex escape, which would otherwise swallow a following hex digit.
  CopyField(d.BuildingTitle[1], "Citt\xE0 di Castello");
  // An empty title still takes its row in the file. It comes back as 62 blanks, which Expected
  // allows for.
  CopyField(d.BuildingTitle[2], "");
  CopyField(d.BuildingTitle[3], "Ing. Rossi");
  CopyField(d.BuildingTitle[4], "Ing. Bianchi");
  CopyField(d.BuildingTitle[5], "Geom. Verdi");

  ProjectParametersRecord& p = ProjectParameters;
  // The 1996 code decides which columns of PARSIS the import takes and makes it derive the seismic
  // coefficient from the zone. It also means no SITSIS section is written, although the zone is
  // seismic.
  p.designCode = DesignCodeLimitStates96;
  p.analysisKind = 0;
  p.modeCount = 18;
  p.modalCombination = 1;
  p.viscousDamping = 7;
  p.modalComplementV = 0;
  p.modalComplementH = 1;
  p.crackReductionSLV = 55;
  p.slabFixity = 40;
  p.supportTorsionFactor = 35;
  p.slabBendingFactor = 20;
  p.dmin = 90;
  p.dmax = 110;
  p.extraEccentricity = 150;
  p.columnCompressibility = 80;
  p.liveReductionAbove = 95;
  p.liveReductionUpper = 70;
  p.seismicZone = 2;
  p.foundationCoefficient96 = 130;
  p.structureCoefficient96 = 120;
  p.protectionCoefficient = 140;
  p.soilCategory = 2;
  p.stHorizontal[SeismicSLV] = 120;
  p.stHorizontal[SeismicSLD] = 110;
  // The spectrum factors lie in pairs by limit state: 2 * state is the first of the pair and 2 *
  // state + 1 the second. Of these the second one of SeismicSLV is expected back here.
  p.spectrumFactors[2 * SeismicSLV + 1] = 160;
  p.structureType = 3;
  p.heightRegularity = 1;
  // Differs from the new building's class, so that a class the import failed to read would show.
  p.ductilityClass = 0;
  const int16_t parver[17] = {12, 70, 90, 30, 3, 40, 1200, 600, 20, 25, 500, 40, 500, 120, 25, 110, 50};
  // Pointers to the fields in the order of the PARVER row, paired by index with parver: parver[2]
  // = 90 goes to columnSymmetryFaces and parver[12] = 500 to columnMaxSteel. The two arrays must
  // keep the same order and length, as the loop below walks them together.
  int16_t* const pv[17] = {&p.homogenisation,  &p.columnSymmetryHeadFoot, &p.columnSymmetryFaces, &p.beamSymmetryFaces,
                           &p.taperGroups,     &p.beamSymmetryEnds,       &p.beamBarMaxLength,    &p.columnBarMaxLength,
                           &p.shearResolution, &p.beamMinSteel,           &p.beamMaxSteel,        &p.columnMinSteel,
                           &p.columnMaxSteel,  &p.beamSupportZone,        &p.columnEndZoneL,      &p.columnEndZoneB,
                           &p.columnEndZoneMin};
  for (int i = 0; i < 17; ++i) *pv[i] = parver[i];
  // Not carried: back to the new building's (or the compiled-in) values.
  p.wallMinSteel = 40;
  p.minLapLength = 900;
  p.barContinuation = 1;
  // The position travels in SITSIS, which a building under a 1996 code does not write. Expected
  // therefore wants the new building's latitude back, not this one.
  p.latitude = 45123;
  SetLimitStateDefaults();

  const char* names[4] = {"Fondazione", "Piano terra", "Primo piano \xE8", "Sottotetto abitab.X"};  // last: 19
  // Heights in mm, while DATLIV gives them in cm: 3200 is written as 320. Level 0 has none, so a
  // zero height is tried too.
  const int32_t hp[4] = {0, 3200, 3050, 2990};
  for (int l = 0; l < 4; ++l) {
    InitLevelRecord(LevelTable[l], names[l], hp[l], static_cast<int16_t>(l % 3), static_cast<int16_t>((l + 1) % 3),
                    static_cast<int16_t>(80 + l), static_cast<int16_t>(60 - l));
    LevelTable[l].quota = 1234;  // derived, not carried
  }

  // Coordinates are written at a tenth of their stored value, 5000 as 500. The set mixes zeros,
  // negative values and a pair near the ends of the 16-bit range.
  const int32_t xy[6][2] = {{0, 0}, {5000, 0}, {-12340, 4500}, {5000, 4500}, {9990, 70}, {32760, -32760}};
  for (int i = 0; i < 6; ++i) {
    ColumnLineRecord& r = ColumnLineTable[i];
    r.xf = xy[i][0];
    r.yf = xy[i][1];
    r.filo = static_cast<int16_t>(1 + i);
    r.plinto = static_cast<int16_t>(i % 3);
    r.rc = 10 * i;
    r.lf = static_cast<int16_t>(i % 2);
    // Runs from -900 to 1350, so angles of both signs are carried. Expected works the line's ot
    // out again from this angle.
    r.alfa = static_cast<int16_t>(i * 450 - 900);
  }
  ColumnLineTable[2].telaio = 4;  // derived, not carried

  for (int k = 0; k < 7; ++k) {
    SpanDefinition& r = SpanDefinitionTable[k];
    r.i = static_cast<int16_t>(1 + k % 6);
    r.j = static_cast<int16_t>(1 + (k + 1) % 6);
    r.luce = 100 * k + 5;
    r.lf = static_cast<int16_t>(k % 2);
  }
  // Replaces the 305 of the loop with a seven-digit length, to fill the column of the row.
  SpanDefinitionTable[3].luce = 1234567;

  // Zones of 4, 10 and 3 vertices.
  const int nv[3] = {4, 10, 3};
  for (int z = 0; z < 3; ++z) {
    SlabZoneRecord& r = SlabZoneTable[z];
    r.nv = static_cast<int16_t>(nv[z]);
    for (int k = 0; k < nv[z]; ++k) {
      r.v[k] = static_cast<int16_t>(1 + (k + z) % 6);
      r.l[k] = static_cast<int16_t>(k % 2 ? 0 : 1 + (k + z) % 7);
    }
    r.lf = static_cast<int16_t>(z % 2);
    r.a = 12345678 + z;
  }

  const char* beamNames[3] = {"30x50", "T 40x70 rovescia", "Fondazione 60x100"};
  for (int i = 0; i < 3; ++i) {
    SectionTypeRecord& r = BeamSectionTable[i];
    CopyField(r.nome, beamNames[i]);
    r.forma = static_cast<int16_t>(i);
    r.b = 300 + i;
    r.h = 505;
    r.b1 = 150 * i;
    r.h1 = 25 * i;
    r.b2 = 150 * i;
    r.h2 = 35 * i;
    // The stiffness values end in .25, .5 or .75, which a double holds exactly and two decimals
    // write in full. They can therefore pass through text and still compare equal byte by byte; a
    // value such as 0.1 would depend on rounding.
    r.EA = 1500.25 + i;
    r.GA0 = 1250.5;
    r.GA1 = 1250.75;
    r.EJ0 = 312500.5;
    r.EJ1 = 112500.0 + i;
    r.GJP = 98765.5;
  }
  const char* columnNames[4] = {"C 30", "30x30", "40x60 T", "Parete 25x300"};
  for (int i = 0; i < 4; ++i) {
    SectionTypeRecord& r = ColumnSectionTable[i];
    CopyField(r.nome, columnNames[i]);
    // Counts down from 3 to 0, so a shape number cannot be mistaken for the row's index or key.
    r.forma = static_cast<int16_t>(3 - i);
    r.b = 300 + 10 * i;
    r.h = 300 + 105 * i;
    r.b1 = i;
    r.h1 = 2 * i;
    r.b2 = 3 * i;
    r.h2 = 4 * i;
    r.EA = 706.75 + i;
    r.GA0 = 589.25;
    // A negative value between -1 and 0, whose sign has to survive although its whole part is
    // zero.
    r.GA1 = -0.25;
    r.EJ0 = 39760.5;
    r.EJ1 = 39760.5 + i;
    r.GJP = 79521.5;
  }

  FootingTypeTable[0] = kDefaultFootingType;
  // The second type has only the carried sizes set. Its outline, area and computed flag are left
  // alone, because the import works them out again and the test checks them one by one rather than
  // against the source.
  FootingTypeRecord& f = FootingTypeTable[1];
  CopyField(f.nome, "Plinto 150x200");
  f.b1 = 1505;
  f.b2 = 2000;
  f.ht = 605;
  f.kw = 35;
  f.td = 25;

  for (int i = 0; i < 3; ++i) {
    SlabTypeRecord& r = SlabTypeTable[i];
    InitSlabType(r, static_cast<int16_t>(i));
    r.pp = 850 + 7 * i;
    r.pt = 320 + i;
    r.rt = static_cast<int16_t>(10 * i);
  }
  BarTypeTable[0] = kDefaultBarTypes[5];
  BarTypeTable[1] = kDefaultBarTypes[6];
  // A value set by hand on a compiled-in steel: this field must come back from the file, while gmb
  // comes back from the steel of the same name.
  BarTypeTable[1].me = 2100;
  BarTypeTable[1].gmb = 80;  // not carried

  for (int l = 0; l < 4; ++l) {
    BarSpecRecord c = {{static_cast<int16_t>(20 + l), 16, 12, 0}, static_cast<int16_t>(l % 2), 8,
                       static_cast<int16_t>((l + 1) % 2), static_cast<int16_t>(28 + l)};
    ColumnSpecTable.bars[l] = c;
    BarSpecRecord w = c;
    // The wall row starts as a copy of the column row, so its first diameter is what tells the two
    // tables apart: 12 to 15 here against 20 to 23 for the columns.
    w.diameters[0] = static_cast<int16_t>(12 + l);
    WallSpecTable.bars[l] = w;
    BeamBarSpecRecord b = {{static_cast<int16_t>(18 + l), 16, 14, 12}, 10, 1, 8, 0, static_cast<int16_t>(30 + l), 0};
    BeamSpecTable.bars[l] = b;
    DetailingSpecRecord dc{}, dw{}, db{};
    // The words fall in separate ranges by table: 1 to 43 for columns, 100 to 142 for walls, 200
    // to 241 for beams. A section read into another element's table cannot match by chance. Beams
    // fill 12 words and columns and walls 13; the beams' remaining words stay zero from the
    // initialiser.
    for (int k = 0; k < 13; ++k) {
      dc.word[k] = static_cast<int16_t>(10 * l + k + 1);
      dw.word[k] = static_cast<int16_t>(100 + 10 * l + k);
    }
    for (int k = 0; k < 12; ++k) db.word[k] = static_cast<int16_t>(200 + 10 * l + k);
    ColumnSpecTable.detailing[l] = dc;
    WallSpecTable.detailing[l] = dw;
    BeamSpecTable.detailing[l] = db;

    for (int i = 0; i < 6; ++i) {
      ColumnRecord& r = LevelColumnTable.At(l, i);
      // The section number stays between 1 and 4, the building's column sections, and shifts by
      // one at each level, so that rows of different levels differ.
      InitColumnTemplate(r, static_cast<int16_t>(1 + (i + l) % 4));
      int16_t* loads[10] = {&r.fpx, &r.fpy, &r.fpz, &r.fvx, &r.fvy, &r.fvz, &r.mpx, &r.mpy, &r.mvx, &r.mvy};
      for (int k = 0; k < 10; ++k) *loads[k] = static_cast<int16_t>(37 * (k + 1) * (l + 1) - 100 * i);
      r.dt = static_cast<int16_t>(l - 2);
      r.crm = static_cast<int16_t>(40 + i);
    }
    LevelColumnTable.At(1, 0).fpz = 4000;  // 40 t at the head
    // The limits of the grid's columns (the readers hold what lies beyond).
    LevelColumnTable.At(2, 1).fpz = static_cast<int16_t>(kColumnForce.StoredMax());
    LevelColumnTable.At(2, 1).fvz = static_cast<int16_t>(kColumnForce.StoredMin());
    LevelColumnTable.At(3, 2).mvy = static_cast<int16_t>(kColumnForce.StoredMin());
    for (int k = 0; k < 7; ++k) {
      SpanRecord& r = LevelSpanTable.At(l, k);
      InitBeamTemplate(r, static_cast<int16_t>(1 + (k + l) % 3));
      int16_t* fields[14] = {&r.fp, &r.fv, &r.dt, &r.dp, &r.sb, &r.pan, &r.df, &r.dfi, &r.dfj, &r.dvi, &r.dvj,
                             &r.crs, &r.crm, &r.cra};
      // Values run from -19 (first field, span 0, level 0) to 108 (last field, span 6, level 3).
      // Some are then replaced below: fp gets a load, and the two fields that may not be negative
      // lose their sign, such as pan of span 0 at level 0, from 6 - 20 = -14 to 14.
      for (int m = 0; m < 14; ++m) *fields[m] = static_cast<int16_t>((m + 1) * (k + 1) + 10 * l - 20);
      r.fp = static_cast<int16_t>(1500 + k);
      // A wall panel's thickness and the mass reduction within their grid's
      // columns, from 0 (the readers hold what lies beyond).
      r.pan = static_cast<int16_t>(std::abs(r.pan));
      r.crs = static_cast<int16_t>(std::abs(r.crs));
    }
    for (int z = 0; z < 3; ++z) {
      SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
      // Level 0 passes 0, the other levels pass 1 to 3, which is within the three slab types. Zero
      // is thus carried as well as a real number.
      InitSlabFieldTemplate(r, static_cast<int16_t>(l == 0 ? 0 : 1 + z % 3));
      r.alfa = static_cast<int16_t>(90 * z);
      r.fp1 = 10;
      r.fs1 = 20;
      r.fp2 = static_cast<int16_t>(l);
      r.fs2 = static_cast<int16_t>(z);
      r.scp = static_cast<int16_t>(250 + l);
      r.scv = static_cast<int16_t>(200 + z);
      r.crm = 3;
      r.cra = 4;
      // Ten entries are filled although zones 0 and 2 have only 4 and 3 vertices. The entries
      // beyond a zone's vertices must come back too, since the records are compared whole.
      for (int k = 0; k < 10; ++k) {
        r.dp[k] = static_cast<int16_t>((k + l) % 3 - 1);
        r.dv[k] = static_cast<int16_t>(-10 * k + z);
      }
    }
  }
}

// What the import must give for a record: the source with the fields the
// file does not carry cleared.
Snapshot Expected(const Snapshot& src, const ProjectParametersRecord& fresh) {
  // Starts from the source, so a field that is not touched below is one the file must carry. A new
  // record field that stays out of the file has to be given its value after import here, or the
  // byte comparison fails.
  Snapshot e = src;
  for (auto& r : e.levels) {
    r.quota = 0;
    r.levelFlags = kLevelFlagsAll;
  }
  for (auto& r : e.lines) {
    r.telaio = 0;
    r.ot = FreeAngleMode(r.alfa);  // the file carries the angle: the line keeps its section's direction
  }
  // The direction cosines are derived from the geometry; the import leaves them at zero. The same
  // goes for the sections' computed flag and the elements' idv below.
  for (auto& r : e.spans) r.dirCos[0] = r.dirCos[1] = 0;
  for (auto& r : e.beamSections) r.computed = 0;
  for (auto& r : e.columnSections) r.computed = 0;
  // The bond reduction is not carried: that of the compiled-in steel of the
  // same name (1.00 for the B450 steels the building uses).
  for (auto& r : e.bars) {
    // Cleared first, so that a steel whose name is not among the compiled-in ones is expected with
    // 0. The 80 set by FillBuilding on the second bar type is therefore not what should return.
    r.gmb = 0;
    for (const BarTypeRecord& b : kDefaultBarTypes)
      if (std::string(b.nome) == r.nome) r.gmb = b.gmb;
  }
  for (auto& row : e.columns)
    for (auto& r : row) r.idv = 0;
  for (auto& row : e.beams)
    for (auto& r : row) r.idv = 0;
  for (auto& row : e.fields)
    for (auto& r : row) r.idv = 0;
  // Titles keep their first 62 characters, the writer's padding included.
  for (auto& t : e.dims.BuildingTitle) {
    // The resize both cuts and pads: a longer title loses what follows its 62nd character, "Ing.
    // Rossi" gains 52 blanks, and an empty title becomes 62 blanks.
    std::string s(t);
    s.resize(62, ' ');
    CopyField(t, s.c_str());
  }
  // These two counts belong to tables the file does not carry, so they are a new building's
  // whatever the source had.
  e.dims.ncls = kDefaultDimensions.ncls;
  e.dims.nlod = kDefaultDimensions.nlod;
  // Parameters: the new building's, with the carried fields.
  ProjectParametersRecord p = fresh;
  // The list below names the carried parameters. One that is missing from it is expected at the
  // new building's value, which is how wallMinSteel, minLapLength, barContinuation and latitude
  // prove that they do not travel. gammaFoundation is not in the list either, although the
  // ductility class it follows is.
  const ProjectParametersRecord& s = src.params;
  p.designCode = s.designCode;
  p.analysisKind = s.analysisKind;
  p.modeCount = s.modeCount;
  p.modalCombination = s.modalCombination;
  p.viscousDamping = s.viscousDamping;
  p.modalComplementV = s.modalComplementV;
  p.modalComplementH = s.modalComplementH;
  p.crackReductionSLV = s.crackReductionSLV;
  p.slabFixity = s.slabFixity;
  p.supportTorsionFactor = s.supportTorsionFactor;
  p.slabBendingFactor = s.slabBendingFactor;
  p.dmin = s.dmin;
  p.dmax = s.dmax;
  p.extraEccentricity = s.extraEccentricity;
  p.columnCompressibility = s.columnCompressibility;
  p.liveReductionAbove = s.liveReductionAbove;
  p.liveReductionUpper = s.liveReductionUpper;
  p.seismicZone = s.seismicZone;
  p.foundationCoefficient96 = s.foundationCoefficient96;
  p.structureCoefficient96 = s.structureCoefficient96;
  p.protectionCoefficient = s.protectionCoefficient;
  p.soilCategory = s.soilCategory;
  p.stHorizontal[SeismicSLV] = s.stHorizontal[SeismicSLV];
  p.stHorizontal[SeismicSLD] = s.stHorizontal[SeismicSLD];
  p.spectrumFactors[2 * SeismicSLV + 1] = s.spectrumFactors[2 * SeismicSLV + 1];
  p.structureType = s.structureType;
  p.heightRegularity = s.heightRegularity;
  p.ductilityClass = s.ductilityClass;
  p.homogenisation = s.homogenisation;
  p.columnSymmetryHeadFoot = s.columnSymmetryHeadFoot;
  p.columnSymmetryFaces = s.columnSymmetryFaces;
  p.beamSymmetryFaces = s.beamSymmetryFaces;
  p.taperGroups = s.taperGroups;
  p.beamSymmetryEnds = s.beamSymmetryEnds;
  p.beamBarMaxLength = s.beamBarMaxLength;
  p.columnBarMaxLength = s.columnBarMaxLength;
  p.shearResolution = s.shearResolution;
  p.beamMinSteel = s.beamMinSteel;
  p.beamMaxSteel = s.beamMaxSteel;
  p.columnMinSteel = s.columnMinSteel;
  p.columnMaxSteel = s.columnMaxSteel;
  p.beamSupportZone = s.beamSupportZone;
  p.columnEndZoneL = s.columnEndZoneL;
  p.columnEndZoneB = s.columnEndZoneB;
  p.columnEndZoneMin = s.columnEndZoneMin;
  // Not taken from the source: the import derives it from the zone, 7 for zone 2 and 10 for zone
  // 1. Under the 2008 code it would stay at its default.
  p.seismicCoefficient96 = 7;  // zone 2 under the 1996 code
  e.params = p;
  return e;
}

template <class R>
void ExpectSameRecords(const std::vector<R>& want, const std::vector<R>& got, const char* what) {
  // Stops before the loop when the sizes differ, as the loop indexes both vectors by the size of
  // the first. The records are then compared as raw bytes, padding included, so a mismatch tells
  // the row but not the field.
  ASSERT_EQ(want.size(), got.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(SameBytes(want[i], got[i])) << what << " " << i;
}

}  // namespace

// Exports a filled building, imports it into a new one, then reads the same file again over the
// building just loaded, with its state flags set. The second reading is the one compared, so the
// test also proves that an import clears what the previous building left behind.
TEST_F(TextFileTest, ExportThenImportCarriesEveryField) {
  // Numbers stay in the C locale whatever the process says.
  const std::string oldLocale = std::setlocale(LC_NUMERIC, nullptr);
  // Picks a locale with a decimal comma, so that a number written or read through the process
  // locale would break. When the first is not installed the second is tried; with neither, the
  // locale stays as it was and the test runs without this check. The old name is kept in a string
  // because a later setlocale may overwrite the buffer it returned.
  if (!std::setlocale(LC_NUMERIC, "it_IT.UTF-8")) std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

  // Taken before FillBuilding changes the parameters: Expected needs a new building's values for
  // those the file leaves out.
  const ProjectParametersRecord fresh = ProjectParameters;
  FillBuilding();
  const Snapshot src = Take();
  const std::string text = Export();
  ASSERT_TRUE(Import(text));
  // Marks the derived data as present and the building as saved, so that the checks at the end can
  // tell a flag the import cleared from one that was never set.
  for (int i = 1; i <= 10; ++i) ProjectStateFlags.flag[i] = 1;
  Building->saved = 1;
  ui.Reset();
  ASSERT_TRUE(ReadTextProject(Path("in.txt")));
  // Restored once the export and both imports are done, as all three must be free of the process
  // locale.
  std::setlocale(LC_NUMERIC, oldLocale.c_str());
  EXPECT_EQ(ui.messageBoxes.size(), 1u);  // the question only: every section was there

  const Snapshot want = Expected(src, fresh);
  const Snapshot got = Take();
  // The titles are compared as text first, because the byte comparison of the whole record that
  // follows could not say which title differs.
  for (int t = 0; t < 6; ++t) EXPECT_STREQ(got.dims.BuildingTitle[t], want.dims.BuildingTitle[t]) << t;
  EXPECT_TRUE(SameBytes(got.dims, want.dims));
  EXPECT_TRUE(SameBytes(got.params, want.params));
  ExpectSameRecords(want.levels, got.levels, "level");
  ExpectSameRecords(want.lines, got.lines, "column line");
  ExpectSameRecords(want.spans, got.spans, "span");
  ExpectSameRecords(want.zones, got.zones, "slab zone");
  ExpectSameRecords(want.beamSections, got.beamSections, "beam section");
  ExpectSameRecords(want.columnSections, got.columnSections, "column section");
  ExpectSameRecords(want.slabTypes, got.slabTypes, "slab type");
  ExpectSameRecords(want.bars, got.bars, "bar type");
  ExpectSameRecords(want.columnBars, got.columnBars, "column bars");
  ExpectSameRecords(want.wallBars, got.wallBars, "wall bars");
  ExpectSameRecords(want.beamBars, got.beamBars, "beam bars");
  ExpectSameRecords(want.columnDet, got.columnDet, "column detailing");
  ExpectSameRecords(want.wallDet, got.wallDet, "wall detailing");
  ExpectSameRecords(want.beamDet, got.beamDet, "beam detailing");
  for (int l = 0; l < 4; ++l) {
    ExpectSameRecords(want.columns[l], got.columns[l], "column");
    ExpectSameRecords(want.beams[l], got.beams[l], "beam");
    ExpectSameRecords(want.fields[l], got.fields[l], "slab field");
  }
  // Checked against the number itself as well as the snapshot, so that an error made on both sides
  // of the comparison would not go unseen.
  EXPECT_EQ(LevelColumnTable.At(1, 0).fpz, 4000);
  EXPECT_EQ(LevelColumnTable.At(2, 1).fvz, kColumnForce.StoredMin());

  // Footing types: the carried sizes, then the plan properties computed again.
  ASSERT_EQ(got.footings.size(), 2u);
  // The footing types are checked by field, not through Expected, because their outline and area
  // come from the import's own computation.
  EXPECT_TRUE(SameBytes(got.footings[0].outline, kDefaultFootingType.outline));
  const FootingTypeRecord& f = got.footings[1];
  EXPECT_STREQ(f.nome, "Plinto 150x200");
  EXPECT_EQ(f.b1, 1505);
  EXPECT_EQ(f.b2, 2000);
  EXPECT_EQ(f.ht, 605);
  EXPECT_EQ(f.kw, 35);
  EXPECT_EQ(f.td, 25);
  EXPECT_EQ(f.computed, 1);
  const double area = f.area;  // packed field: copied before it is compared
  EXPECT_DOUBLE_EQ(area, 150.5 * 200.0);
  // Half of b1 = 1505 is 752.5, held as 752 in the whole-number outline, while the area above
  // keeps the full 150.5 x 200.0 in cm. Half of b2 = 2000 is exactly 1000.
  EXPECT_EQ(f.outline[2].x, 752);
  EXPECT_EQ(f.outline[2].y, 1000);

  // The tables the file does not carry are those of a new building.
  EXPECT_TRUE(SameBytes(ConcreteClassTable[2], kDefaultConcreteClasses[2]));
  EXPECT_TRUE(SameBytes(LoadConditionTable[14], kDefaultLoadConditions[14]));
  EXPECT_STREQ(LimitStateTable[LimitStateAllowable].name, DefaultLimitStates(DesignCodeLimitStates96)[8].name);

  // Unsaved, derived data gone; the life-safety shakedown flag stays.
  EXPECT_EQ(Building->saved, 0);
  // The flags were set to 1 before the second reading, so a 0 here is the import's doing. Flags
  // from 1 to 8 and FlagPushoverCurves go, and FlagShakedownSV is left as it was.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(ProjectStateFlags.flag[i], 0) << i;
  EXPECT_EQ(ProjectStateFlags.flag[FlagShakedownSV], 1);
  EXPECT_EQ(ProjectStateFlags.flag[FlagPushoverCurves], 0);
  // The import keeps this global flag, so the test that set it puts it back.
  ProjectStateFlags.flag[FlagShakedownSV] = 0;

  // Exported again, the same text.
  EXPECT_EQ(Export("again.txt"), text);
}

TEST_F(TextFileTest, LinesEndWithCrLfAndRowsHaveTheirFormat) {
  // Only the count is raised; the tables keep the size CreateBuilding gave them, which has room
  // for one line. The columns are filled at the new building's two levels.
  Dimensions.nc = 1;
  ColumnLineRecord& line = ColumnLineTable[0];
  InitColumnLineAt(line, 5000, -2500);
  line.plinto = 1;
  line.rc = 150;
  for (int l = 0; l < 2; ++l) LevelColumnTable.At(l, 0) = DefaultColumnRecord(l);
  LevelColumnTable.At(1, 0).fpz = 4000;  // 40 t
  LevelColumnTable.At(1, 0).fvz = -150;
  const std::string text = Export();

  EXPECT_EQ(text.compare(0, 8, "DATGEN\r\n"), 0);
  for (size_t i = 0; i < text.size(); ++i) {
    // A line feed must follow a carriage return. The test on i keeps the first character from
    // looking before the start of the text.
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    }
  }
  const std::vector<std::string> lines = Lines(text);
  EXPECT_EQ(lines[1],
            "//Righe=5, riportanti le intestazioni di: Edificio, Comune,\tCommittente, Progettista, Calcolatore, "
            "Dir.lavori");
  // The first title's row. A new building's title is empty and is written as 64 blanks; the reader
  // keeps 62 of them.
  EXPECT_EQ(lines[3], std::string(64, ' '));
  EXPECT_EQ(lines[FirstRow(lines, "PARANA")],
            "TU_2008 Dinamica   24    0    5    1    1    100     33     60     75  100  100    0  100  100   85");
  EXPECT_EQ(lines[FirstRow(lines, "DATLIV") + 1], "    1 Nuovo livello         300    0    0   80   60");
  // The stored 5000, -2500 and rc = 150 appear as 500, -250 and 15, a tenth of each, while the
  // angle 900 is written as it is.
  EXPECT_EQ(lines[FirstRow(lines, "DATMON")], "    1   500  -250  5    1   15  0  900");
  // The second DATPIL section, index 1, is that of level 1. Forces are written in kg, ten times
  // the stored hundredths of t: fpz 4000 gives 40000 and fvz -150 gives -1500.
  EXPECT_EQ(lines[FirstRow(lines, "DATPIL", 1)],
            "    1   3       0       0   40000       0       0   -1500       0       0       0       0    0     33     "
            "50     30");
  EXPECT_EQ(lines[FirstRow(lines, "DATPIL", 1) - 2], "//DATI PILASTRI AL LIVELLO 1");
  // Every section but the first opens with an empty line; FATLOD lists the
  // used load conditions, FATCOM the active limit states.
  for (size_t i = 1; i < lines.size(); ++i) {
    // Takes a line of six characters that opens with a capital letter for a section tag. A data
    // row or heading of that shape would be held to the same rule of an empty line before it.
    if (lines[i].size() == 6 && lines[i] != "DATGEN" && lines[i][0] >= 'A' && lines[i][0] <= 'Z') {
      EXPECT_EQ(lines[i - 1], "") << lines[i];
    }
  }
  // FATLOD's two heading lines are no comment lines.
  EXPECT_EQ(lines[FirstRow(lines, "FATLOD") + 2], "  1            Permanente  Per        1.00      1.00      1.00  ");
  EXPECT_NE(text.find("\r\nQuasi permanente         "), std::string::npos);

  // 40000 kg in the file is 4000 hundredths of t again.
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(LevelColumnTable.At(1, 0).fpz, 4000);
  EXPECT_EQ(LevelColumnTable.At(1, 0).fvz, -150);
  EXPECT_EQ(ColumnLineTable[0].xf, 5000);
  EXPECT_EQ(ColumnLineTable[0].yf, -2500);
  EXPECT_EQ(ColumnLineTable[0].rc, 150);
}

// The design code and the analysis are written as words, and the import must accept more than the
// program's own spelling. The cases show "Ordinanza" read as the 2008 code, "tensioni" as
// allowable stresses and an unknown word as the 1996 limit states; the analysis is recognised in
// either letter case and from "S" alone.
TEST_F(TextFileTest, DesignCodeAndAnalysisWords) {
  ProjectParameters.seismicZone = 3;
  ProjectParameters.protectionCoefficient = 120;
  const std::vector<std::string> base = Lines(Export());
  const size_t parana = FirstRow(base, "PARANA");
  const size_t parsis = FirstRow(base, "PARSIS");
  struct Case {
    const char* code;
    const char* kind;
    int designCode;
    int analysisKind;
  };
  const Case cases[] = {
      {"TU_2008", "Dinamica", 0, 1}, {"TA_DM96", "Statica", 1, 0}, {"SL_DM96", "Dinamica", 2, 1},
      {"Ordinanza", "statica", 0, 0}, {"tensioni", "S", 1, 0},     {"Xyz", "dinamica", 2, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = base;
    // The two words fill the first 16 characters (7 + 1 + 8) and the rest of the row is kept.
    // "Ordinanza" has nine letters and pushes the following values two columns to the right, so
    // the row must be read by its blanks and not by fixed columns.
    lines[parana] = FormatC("%7s %8s", c.code, c.kind) + lines[parana].substr(16);
    // 1996 columns: zone 1, protection 1.30; 2008 columns: zone 4, protection 1.10.
    lines[parsis] = "   1  100  100  130     4   3 100 100 110 150      0     0     1";
    ASSERT_TRUE(Import(Join(lines))) << c.code;
    EXPECT_EQ(ProjectParameters.designCode, c.designCode) << c.code;
    EXPECT_EQ(ProjectParameters.analysisKind, c.analysisKind) << c.kind;
    // One PARSIS row holds both sets of columns, and the design code read before it from PARANA
    // decides which set is taken. Zone 4 and 1.10 or zone 1 and 1.30 therefore tell the set that
    // was used.
    if (c.designCode == 0) {
      EXPECT_EQ(ProjectParameters.seismicZone, 4) << c.code;
      EXPECT_EQ(ProjectParameters.protectionCoefficient, 110) << c.code;
      EXPECT_EQ(ProjectParameters.seismicCoefficient96, kDefaultProjectParameters.seismicCoefficient96);
    } else {
      EXPECT_EQ(ProjectParameters.seismicZone, 1) << c.code;
      EXPECT_EQ(ProjectParameters.protectionCoefficient, 130) << c.code;
      EXPECT_EQ(ProjectParameters.seismicCoefficient96, 10) << c.code;
    }
    // These values stand after the two sets and are read under each of the codes.
    EXPECT_EQ(ProjectParameters.ductilityClass, 1);
    EXPECT_EQ(ProjectParameters.spectrumFactors[2 * SeismicSLV + 1], 150);
  }
}

TEST_F(TextFileTest, MissingSectionHidesTheLaterOnesAndIsNamed) {
  FillBuilding();
  std::vector<std::string> lines = Lines(Export());
  const size_t row = FirstRow(lines, "PARSIS");
  // Removes the section's single data row and the five lines above it, the tag among them. If the
  // section's heading lines change in number, this 5 must change too, or the tag stays in the
  // file.
  lines.erase(lines.begin() + static_cast<long>(row) - 5, lines.begin() + static_cast<long>(row) + 1);

  ASSERT_TRUE(Import(Join(lines)));
  // The general data, the counts and the analysis parameters only.
  EXPECT_EQ(Dimensions.BuildingTitle[3][0], 'I');
  EXPECT_EQ(Dimensions.nl, 4);
  EXPECT_EQ(Dimensions.nc, 6);
  EXPECT_EQ(ProjectParameters.designCode, DesignCodeLimitStates96);
  EXPECT_EQ(ProjectParameters.modeCount, 18);
  EXPECT_EQ(ProjectParameters.seismicZone, kDefaultProjectParameters.seismicZone);
  EXPECT_EQ(ProjectParameters.homogenisation, kDefaultProjectParameters.homogenisation);
  // DATDIM was read, so the tables have their new sizes, but DATLIV was passed over and its rows
  // are blank.
  EXPECT_EQ(LevelTable[1].nome[0], '\0');
  EXPECT_EQ(ColumnLineTable[1].xf, 0);
  // One message names every skipped section.
  ASSERT_EQ(ui.messageBoxes.size(), 2u);
  const auto& m = ui.messageBoxes[1];
  EXPECT_EQ(m.caption, "Trasferimento files");
  EXPECT_EQ(m.icon, IconWarning);
  EXPECT_EQ(m.text,
            "Sezioni non trovate nel file e non importate:\nPARSIS, PARVER, DATLIV, DATMON, DATCAM, DATCSO, DATSZT, "
            "DATSZP, DATPLN, DATTSO, DATBAR, SPEPIL, SPEPAR, SPETRV, DATPIL (liv. 0-3), DATTRV (liv. 0-3), DATSOL "
            "(liv. 0-3), RIBSOL (liv. 0-3)");

  // A file without the general data or the counts is no project: it fails.
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(FirstRow(lines, "DATDIM")) + 1);
  // The erase took everything up to and including the DATDIM row, so neither the general data nor
  // the counts are left. Unlike the sections named above, these cannot be skipped.
  EXPECT_FALSE(Import(Join(lines)));
  EXPECT_FALSE(Import("just some text\r\n"));
}

TEST_F(TextFileTest, DatdimRowsOfFewerValues) {
  FillBuilding();
  const std::vector<std::string> base = Lines(Export());
  const size_t row = FirstRow(base, "DATDIM");
  // The row's values: ... 19 npl = 3 ... 23 nmod = 8, 24 ntpln = 2; a new
  // building has npl 0, nmod 0 and one footing type.
  struct Case {
    int values;
    int ntpln;  // expected
    int npl;
    int nmod;
  };
  // A row of 25 values is complete. With 24 only ntpln is missing and takes the new building's 1;
  // with 23 nmod is missing too and both are 0; with 19 the row ends before npl, which also falls
  // to 0.
  const Case cases[] = {{25, 2, 3, 8}, {24, 1, 3, 8}, {23, 0, 3, 0}, {19, 0, 0, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = base;
    std::istringstream in(lines[row]);
    std::string cut, v;
    // Keeps the row's first values and drops the others. The count is tested before the read, so
    // no value beyond the cut is taken.
    for (int i = 0; i < c.values && in >> v; ++i) cut += " " + v;
    lines[row] = cut;
    // The file still has two DATPLN rows when the count says 1 or 0. The import must pass over the
    // surplus and find the sections that follow.
    ASSERT_TRUE(Import(Join(lines))) << c.values;
    EXPECT_EQ(Dimensions.ntpln, c.ntpln) << c.values;
    EXPECT_EQ(Dimensions.npl, c.npl) << c.values;
    EXPECT_EQ(Dimensions.nmod, c.nmod) << c.values;
    EXPECT_EQ(Dimensions.nl, 4);
    EXPECT_EQ(LevelTable[3].hp, 2990);
    // Column lines naming a footing type beyond the table get the highest one.
    EXPECT_EQ(ColumnLineTable[2].plinto, std::min(2, c.ntpln)) << c.values;
    // Without footing types there is no first row to look at.
    if (c.ntpln > 0) {
      EXPECT_STREQ(FootingTypeTable[0].nome, "90x90 h50");
    }
  }
}

// Replaces the n-th blank-separated value of a row (the row's spacing is
// lost, which the reader does not mind).
std::string WithValue(const std::string& row, int n, const std::string& value) {
  // Splits at blanks and counts from 0, so a name of two words counts as two values; rows with
  // names must be cut before the name is reached. An n beyond the last value leaves the values as
  // they are.
  std::istringstream in(row);
  std::string out, v;
  for (int i = 0; in >> v; ++i) out += " " + (i == n ? value : v);
  return out;
}

TEST_F(TextFileTest, BadKeysCountsAndRowsFailTheImport) {
  FillBuilding();
  const std::vector<std::string> base = Lines(Export());
  // Replaces one row of the n-th section of that tag, in a fresh copy of the good file so that the
  // cases do not add up.
  auto edited = [&base](const char* tag, size_t rowOffset, const std::string& row, int n = 0) {
    std::vector<std::string> lines = base;
    lines[FirstRow(lines, tag, n) + rowOffset] = row;
    return Join(lines);
  };
  // Adds a line instead of replacing one, which moves the following rows down: a comment is
  // accepted under the tag but not between rows.
  auto inserted = [&base](const char* tag, long rowOffset, const std::string& row) {
    std::vector<std::string> lines = base;
    lines.insert(lines.begin() + static_cast<long>(FirstRow(lines, tag)) + rowOffset, row);
    return Join(lines);
  };
  const std::string mon = base[FirstRow(base, "DATMON")];
  // The row of level 3. Its key fills the first five characters, so substr(5) keeps the rest while
  // another key is put in front; splitting at blanks would break the level's name.
  const std::string liv = base[FirstRow(base, "DATLIV") + 3];
  const std::string szt = base[FirstRow(base, "DATSZT")];
  const std::string pil = base[FirstRow(base, "DATPIL", 1) + 2];
  const std::string dim = base[FirstRow(base, "DATDIM")];
  // Ends the file after two of the four level rows that DATDIM announces.
  std::vector<std::string> cut(base.begin(), base.begin() + static_cast<long>(FirstRow(base, "DATLIV")) + 2);
  struct Case {
    const char* what;
    std::string text;
    bool countsKept;  // the DATDIM row itself fails: the building keeps its counts and tables
  };
  const Case cases[] = {
      {"column line key 0", edited("DATMON", 0, WithValue(mon, 0, "0")), false},
      {"column line key beyond", edited("DATMON", 0, WithValue(mon, 0, "7")), false},
      {"level key beyond", edited("DATLIV", 3, "    4" + liv.substr(5)), false},
      {"level key negative", edited("DATLIV", 3, "   -1" + liv.substr(5)), false},
      {"section key 0", edited("DATSZT", 0, "    0" + szt.substr(5)), false},
      {"short column row", edited("DATPIL", 2, pil.substr(0, 40), 1), false},
      {"short level row", edited("DATLIV", 0, liv.substr(0, 40)), false},
      {"comment line between rows", inserted("DATMON", 1, "// nota"), false},
      {"comment line between beam rows", inserted("DATTRV", 1, "//"), false},
      {"level rows missing", Join(cut), false},
      {"negative count", edited("DATDIM", 0, WithValue(dim, 7, "-1")), true},
      {"count beyond 16 bits", edited("DATDIM", 0, WithValue(dim, 7, "40000")), true},
      {"generated lines beyond the lines", edited("DATDIM", 0, WithValue(dim, 8, "99")), true},
      {"tables beyond 2 GB", edited("DATDIM", 0, WithValue(WithValue(dim, 7, "30000"), 12, "30000")), true},
  };
  for (const Case& c : cases) {
    WriteFileText(Path("in.txt"), c.text);
    // Done by hand instead of through Import, because the state to compare with has to be taken
    // after the new building is made and before the file is read.
    CreateBuilding();
    const DimensionsRecord before = Dimensions;
    const int lineCapacity = ColumnLineTable.Capacity();
    EXPECT_FALSE(ReadTextProject(Path("in.txt"))) << c.what;
    // A failure in a later section comes after the counts have been taken, so there is nothing to
    // compare for those cases.
    if (!c.countsKept) continue;
    DimensionsRecord counts = Dimensions;
    std::memcpy(counts.BuildingTitle, before.BuildingTitle, sizeof before.BuildingTitle);  // DATGEN was read
    // With the titles set equal, the counts are what is left to differ. A refused DATDIM row must
    // change none of them, nor the tables checked next.
    EXPECT_TRUE(SameBytes(counts, before)) << c.what;
    EXPECT_EQ(ColumnLineTable.Capacity(), lineCapacity) << c.what;
    EXPECT_STREQ(LevelTable[1].nome, "Nuovo livello") << c.what;
  }
}

// Loads beyond their 16-bit fields: stored at the field's limit, and the
// import says which, where, and what it stored (in the file's unit); a
// column's load, which its grid holds within 320 t, a beam's and a slab's,
// which theirs hold within 32,000 kg/m and kg/m2, at those limits.
TEST_F(TextFileTest, ValuesBeyondTheirFieldAreStoredAtTheLimitAndNamed) {
  FillBuilding();
  std::vector<std::string> lines = Lines(Export());
  // The level picks the n-th section of the tag, as these sections repeat once per level. The row
  // and the value count from 0, value 0 being the key.
  auto edit = [&lines](const char* tag, int level, size_t row, int value, const char* text) {
    std::string& line = lines[FirstRow(lines, tag, level) + row];
    line = WithValue(line, value, text);
  };
  edit("DATPIL", 1, 0, 4, "400000");  // fpz of line 1, kg: 40000 tenths of t do not fit
  edit("DATPIL", 1, 1, 2, "327679");  // fpx of line 2: 32767 after the division, within
  edit("DATTRV", 1, 1, 2, "40000");   // fp of span 2, kg/m
  edit("DATSOL", 2, 0, 7, "-50000");  // scp of zone 1, kg/m2
  WriteFileText(Path("in.txt"), Join(lines));
  ui.Reset();
  ASSERT_TRUE(ReadTextProject(Path("in.txt")));
  EXPECT_EQ(LevelColumnTable.At(1, 0).fpz, kColumnForce.StoredMax());
  EXPECT_EQ(LevelColumnTable.At(1, 1).fpx, kColumnForce.StoredMax());
  EXPECT_EQ(LevelSpanTable.At(1, 1).fp, kBeamLoad.StoredMax());
  EXPECT_EQ(LevelSlabFieldTable.At(2, 0).scp, kSlabLoad.StoredMin());
  // The values FillBuilding puts exactly at the limits, at level 2 on the second line, are in this
  // file too and are not named: a message is due only beyond the limit.
  ASSERT_EQ(ui.messageBoxes.size(), 2u);  // the question, then the values
  const auto& m = ui.messageBoxes[1];
  EXPECT_EQ(m.caption, "Trasferimento files");
  EXPECT_EQ(m.icon, IconWarning);
  EXPECT_EQ(m.text,
            "Valori oltre il campo del loro dato, memorizzati al valore limite (sezione, riga: valore letto -> valore "
            "memorizzato):\nDATPIL (liv. 1) riga 1 (fpz): 400000 -> 320000\nDATPIL (liv. 1) riga 2 (fpx): 327679 -> 320000\n"
            "DATTRV (liv. 1) riga 2 (cp): 40000 -> 32000\n"
            "DATSOL (liv. 2) riga 1 (cp): -50000 -> -32000");
}

// Parameters and storey heights beyond what their windows let in: held to
// the window's range (the one table the windows read) and named with the
// column and the number as the file writes it, however long ("a 20-digit
// storey height read 1e+18 and kept -214748364.8").
TEST_F(TextFileTest, ValuesBeyondTheirWindowsAreHeldAndNamedAsWritten) {
  // The edits cover small parameters, a negative one and heights too large for 32 bits. Each must
  // end at the nearer end of its range: 15000 becomes 25, and -7 becomes 0.
  FillBuilding();
  std::vector<std::string> lines = Lines(Export());
  std::string& parver = lines[FirstRow(lines, "PARVER")];
  parver = WithValue(WithValue(WithValue(parver, 0, "15000"), 2, "32767"), 12, "32767");  // co, sylmb, pmaxp
  std::string& parana = lines[FirstRow(lines, "PARANA")];
  // The two words at the start of PARANA count as values 0 and 1, so value 13 is the eccentricity.
  parana = WithValue(parana, 13, "-7");  // ema, cm
  // Level 1's storey height (cm), then one a hundred times the 32-bit range.
  std::string& level1 = lines[FirstRow(lines, "DATLIV") + 1];
  // The first 26 characters hold the key and the name, whose blanks would upset the count of
  // values. They are set aside, and value 0 of the remainder is the height.
  level1 = level1.substr(0, 26) + WithValue(level1.substr(26), 0, "99999999999999999999");
  std::string& level2 = lines[FirstRow(lines, "DATLIV") + 2];
  level2 = level2.substr(0, 26) + WithValue(level2.substr(26), 0, "-214748364800");
  WriteFileText(Path("in.txt"), Join(lines));
  ui.Reset();
  ASSERT_TRUE(ReadTextProject(Path("in.txt")));
  const ProjectParametersRecord& p = ProjectParameters;
  EXPECT_EQ(p.homogenisation, 25);
  EXPECT_EQ(p.columnSymmetryFaces, 100);
  EXPECT_EQ(p.columnMaxSteel, 1500);  // 15 % of the section
  EXPECT_EQ(p.extraEccentricity, 0);
  EXPECT_EQ(p.columnSymmetryHeadFoot, 70);  // within: as written
  EXPECT_EQ(LevelTable[1].hp, kStoreyHeightLimitMm);
  EXPECT_EQ(LevelTable[2].hp, 0);
  // The message follows the order of the sections in the file, not that of the edits, so PARANA
  // comes before PARVER. Rows count from 1 and levels from 0, hence level 1 is row 2, and limits
  // are given in the file's unit.
  ASSERT_EQ(ui.messageBoxes.size(), 2u);  // the question, then the values
  EXPECT_EQ(ui.messageBoxes[1].text,
            "Valori oltre il campo del loro dato, memorizzati al valore limite (sezione, riga: valore letto -> valore "
            "memorizzato):\nPARANA riga 1 (ema): -7 -> 0\nPARVER riga 1 (co): 15000 -> 25\n"
            "PARVER riga 1 (sylmb): 32767 -> 100\nPARVER riga 1 (pmaxp): 32767 -> 1500\n"
            "DATLIV riga 2 (hp): 99999999999999999999 -> 80000\nDATLIV riga 3 (hp): -214748364800 -> 0");
}

TEST_F(TextFileTest, TitlesNamesAndLineEnds) {
  FillBuilding();
  std::vector<std::string> lines = Lines(Export());
  lines[3] = "Casa";                           // shorter than 62 characters, no padding
  lines[4] = std::string(63, 'x') + "yz";      // longer than 62
  const size_t liv = FirstRow(lines, "DATLIV");
  // A 20-character name that fills column 26 is cut to 19.
  lines[liv + 1] = "    1 Piano terra rialzato " + lines[liv + 1].substr(26);
  // Guards the edit itself: six characters of key and blank, then the name in the 20 that follow.
  // If the row's layout moved, the cut checked below would prove nothing.
  ASSERT_EQ(lines[liv + 1].substr(6, 20), "Piano terra rialzato");

  // LF line ends read as CR LF.
  std::string lf;
  for (const auto& l : lines) lf += l + "\n";
  for (const std::string& text : {Join(lines), lf}) {
    ASSERT_TRUE(Import(text));
    EXPECT_STREQ(Dimensions.BuildingTitle[0], "Casa");
    EXPECT_EQ(std::string(Dimensions.BuildingTitle[1]), std::string(62, 'x'));
    // The writer's padding is read as part of the title, so 10 letters come back with 52 blanks.
    // "Casa", edited without padding, stays as it is.
    EXPECT_EQ(std::string(Dimensions.BuildingTitle[3]), "Ing. Rossi" + std::string(52, ' '));
    EXPECT_STREQ(LevelTable[1].nome, "Piano terra rialzat");
    // The height still reads correctly beside a name that fills its columns to the last character
    // and leaves no blank after it.
    EXPECT_EQ(LevelTable[1].hp, 3200);
    EXPECT_STREQ(LevelTable[3].nome, "Sottotetto abitab.X");
    EXPECT_STREQ(LevelTable[2].nome, "Primo piano \xE8");
  }
}

TEST_F(TextFileTest, ZonesOfMoreThanTenVerticesKeepTheFirstTen) {
  Dimensions.ns = 1;
  SlabZoneRecord& z = SlabZoneTable[0];
  z.nv = 12;
  for (int k = 0; k < 12; ++k) {
    z.v[k] = static_cast<int16_t>(k + 1);
    z.l[k] = static_cast<int16_t>(1000 + k);  // wide edge numbers stay apart from the vertices
  }
  const std::string text = Export();
  ASSERT_TRUE(Import(text));
  const SlabZoneRecord& r = SlabZoneTable[0];
  // The count of vertices is carried whole while the row holds ten of them, so entries 10 and 11
  // come back as 0 although nv says 12.
  EXPECT_EQ(r.nv, 12);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(r.v[k], k + 1);
    EXPECT_EQ(r.l[k], 1000 + k);
  }
  EXPECT_EQ(r.v[10], 0);
  EXPECT_EQ(r.l[11], 0);
}

TEST_F(TextFileTest, ConfirmationsAndFailedExport) {
  WriteFileText(Path("old.txt"), "old");
  // A refusal must leave the existing file alone: the question comes before the file is opened for
  // writing.
  ui.QueueAnswer(AnswerCancel);
  EXPECT_FALSE(WriteTextProject(Path("old.txt")));
  EXPECT_EQ(ReadFileText(Path("old.txt")), "old");
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, "Esportazione dati in formato testo ...");
  EXPECT_EQ(ui.messageBoxes[0].caption, "Trasferimento files");
  EXPECT_EQ(ui.messageBoxes[0].icon, IconQuestion);
  EXPECT_EQ(ui.messageBoxes[0].buttons, ButtonsOkCancel);

  const std::string text = Export();
  WriteFileText(Path("in.txt"), text);
  ui.Reset();
  ui.QueueAnswer(AnswerCancel);
  // A height the file does not have, so that a table touched in spite of the refusal would show.
  LevelTable[1].hp = 4100;
  EXPECT_FALSE(ReadTextProject(Path("in.txt")));
  EXPECT_EQ(LevelTable[1].hp, 4100);
  EXPECT_EQ(Building->saved, 1);
  // Puts the height back to what it was when text was exported; the comparison with the results
  // file further down needs the same building.
  LevelTable[1].hp = 3000;
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, "Importazione dati in formato testo ...");
  EXPECT_EQ(ui.messageBoxes[0].caption, "Trasferimento files");
  EXPECT_EQ(ui.messageBoxes[0].icon, IconQuestion);
  EXPECT_EQ(ui.messageBoxes[0].buttons, ButtonsOkCancel);

  // With the queued refusals used up the question is answered OK, so these two fail on the path
  // itself.
  EXPECT_FALSE(WriteTextProject(Path("no/such/dir/a.txt")));
  EXPECT_FALSE(ReadTextProject(Path("missing.txt")));

  // The result sections, when their layers put them, follow RIBSOL.
  std::string withResults;
  {
    // The double lives in this block only, so it is gone when the import runs. A file with a
    // result section at its end must be readable without the layer that wrote it.
    TestAnalysisLayer analysis;
    analysis.writeTextResultSections = [](std::string& t) {
      t += "\r\nDATTEL\r\n";
      return true;
    };
    withResults = Export("results.txt");
  }
  EXPECT_EQ(withResults, text + "\r\nDATTEL\r\n");
  EXPECT_TRUE(Import(withResults));
}

// The last section of a building without slab zones has no rows: the file
// ends right after its comment lines, and the import must still find it.
TEST_F(TextFileTest, EmptyLastSectionAtTheEndOfTheFileIsFound) {
  // A new building has no slab zones, so RIBSOL ends the file with its heading lines and nothing
  // after them.
  CreateBuilding();
  const std::string text = Export();
  ASSERT_TRUE(Import(text));
  for (const auto& box : ui.messageBoxes)
    EXPECT_EQ(box.text.find("Sezioni non trovate"), std::string::npos) << box.text;
  EXPECT_EQ(Export("again.txt"), text);
}

TEST_F(TextFileTest, RepeatedKeysAreRefusedNamingTheSectionAndTheKey) {
  // A row replaced by a copy of another: the overwritten item would come back
  // empty (a level without name or height, a column line at 0, 0).
  FillBuilding();
  // The filled building has at least two rows in each section tried, so there is always one row to
  // copy over another.
  const std::vector<std::string> base = Lines(Export());
  struct Case {
    const char* tag;
    int copied, overwritten;  // rows of the section, 0-based
    const char* message;
  };
  const Case cases[] = {
      {"DATLIV", 0, 1, "Sezione DATLIV: la riga con numero 0 \xE8 ripetuta"},
      {"DATMON", 1, 3, "Sezione DATMON: la riga con numero 2 \xE8 ripetuta"},
      {"DATCAM", 0, 6, "Sezione DATCAM: la riga con numero 1 \xE8 ripetuta"},
      {"DATCSO", 2, 0, "Sezione DATCSO: la riga con numero 3 \xE8 ripetuta"},
      {"DATSZT", 0, 2, "Sezione DATSZT: la riga con numero 1 \xE8 ripetuta"},
      {"DATSZP", 3, 1, "Sezione DATSZP: la riga con numero 4 \xE8 ripetuta"},
      {"DATPLN", 1, 0, "Sezione DATPLN: la riga con numero 2 \xE8 ripetuta"},
      {"DATTSO", 0, 1, "Sezione DATTSO: la riga con numero 1 \xE8 ripetuta"},
      {"DATBAR", 1, 0, "Sezione DATBAR: la riga con numero 2 \xE8 ripetuta"},
      {"SPEPIL", 3, 2, "Sezione SPEPIL: la riga con numero 3 \xE8 ripetuta"},
      {"SPEPAR", 0, 3, "Sezione SPEPAR: la riga con numero 0 \xE8 ripetuta"},
      {"SPETRV", 1, 0, "Sezione SPETRV: la riga con numero 1 \xE8 ripetuta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::vector<std::string> lines = base;
    const size_t first = FirstRow(lines, c.tag);
    // The copied row brings its key along: in DATMON row 1 has key 2, so key 2 then appears twice
    // and key 4 is lost. The number of rows stays right, and the repeated key alone can give the
    // error away.
    lines[first + c.overwritten] = lines[first + c.copied];
    EXPECT_FALSE(Import(Join(lines)));
    // The reason of the last failure, with the key as the file writes it: levels from 0, the other
    // tables from 1.
    EXPECT_EQ(ProjectFileFailure(), c.message);
  }
  // A row failing otherwise is named by its section and place.
  std::vector<std::string> lines = base;
  // A valid key with too few values after it. The message counts rows from 1, so offset 2 is row
  // 3.
  lines[FirstRow(lines, "DATCAM") + 2] = "    3   1";
  EXPECT_FALSE(Import(Join(lines)));
  EXPECT_EQ(ProjectFileFailure(), "Sezione DATCAM: riga 3 mancante, incompleta o con numero fuori tabella");
  // The unedited file still imports after the failures, so a refused import leaves nothing behind
  // that spoils the next.
  EXPECT_TRUE(Import(Join(base)));
}

TEST_F(TextFileTest, CountsNeedTheirRowsBeforeAnyTableIsSized) {
  const std::vector<std::string> base = Lines(Export());
  const std::string dim = base[FirstRow(base, "DATDIM")];
  // Value 12 of DATDIM is the number of levels and value 7 that of column lines; nothing else in
  // the file changes, so the counts no longer match its rows.
  auto withCounts = [&](int levels, int lines) {
    std::vector<std::string> l = base;
    l[FirstRow(l, "DATDIM")] = WithValue(WithValue(dim, 12, std::to_string(levels)), 7, std::to_string(lines));
    return l;
  };
  // 32767 levels of 250 column lines in a file of a few kilobytes.
  {
    CreateBuilding();
    const DimensionsRecord before = Dimensions;
    WriteFileText(Path("in.txt"), Join(withCounts(32767, 250)));
    // Columns alone need a row per line and level, 32767 x 250 = 8191750 of the 8323090 rows in
    // the message. Comparing the counts with the rows present refuses the file before memory is
    // asked for.
    EXPECT_FALSE(ReadTextProject(Path("in.txt")));
    // A search that may match only at position 0, so it tests the beginning of the message. The
    // number of rows found in the file follows and is left open.
    EXPECT_EQ(ProjectFileFailure().rfind("Sezione DATDIM: i conteggi dichiarano 8323090 righe di tabella ma il file ne "
                                         "contiene ",
                                         0),
              0u)
        << ProjectFileFailure();
    EXPECT_EQ(Dimensions.nl, before.nl);
    EXPECT_EQ(ColumnLineTable.Capacity(), kMinColumnLineCapacity);
  }
  // Rows that are there but say next to nothing cannot size tables of a
  // hundred times their bytes either.
  {
    // 3000 levels need a row in each of DATLIV, SPEPIL, SPEPAR and SPETRV, 12000 in all, and the
    // added lines supply that many. The count of rows is thus satisfied, and it is the size of the
    // tables against that of the file that must refuse it, with another message.
    std::vector<std::string> l = withCounts(3000, 0);
    l.insert(l.end(), 12000, "1");
    EXPECT_FALSE(Import(Join(l)));
    EXPECT_EQ(ProjectFileFailure(), LoadResString(TextTooLarge));
  }
  // A file the program wrote is in proportion, many empty levels included.
  CreateBuilding();
  // The opposite case: 400 levels with hardly any data must not be taken for a file out of
  // proportion. The tables are sized for the new count before the default contents are loaded into
  // them.
  Dimensions.nl = 400;
  ASSERT_TRUE(Building->AllocateTables());
  LoadDefaultBuilding(Building);
  const std::string tall = Export("tall.txt");
  EXPECT_TRUE(Import(tall)) << ProjectFileFailure();
  EXPECT_EQ(Dimensions.nl, 400);
}
