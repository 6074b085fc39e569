// The seismic detailing minimums of the 2008 code against what the design
// laid: the columns of DM 2008 §7.4.6.2.2 (steel ratio 1 % to 4 %, bar
// spacing at most 25 cm, end-zone stirrups of at least 6 mm at a spacing
// within min(b/2, 175 mm, 8 phi) under ductility class B, min(b/3, 125 mm,
// 6 phi) under class A) and the beams of §7.4.6.2.1 (two bars of at least
// 14 mm on top and bottom along the whole beam, a tension steel ratio of at
// least 1.4/fyk, end-zone stirrups of
// at least 6 mm within min(d/4, 225 mm, 8 phi, 24 phi_st) under class B,
// min(d/4, 175 mm, 6 phi, 24 phi_st) under class A).
//
// The design keeps the engineer's rules: a shortfall is a warning in the
// design phase's messages, one per element (a column at its level, a beam at
// its level) naming what falls short with its figures. A column steel ratio
// below 1 % under a project minimum ("Area ferro min nei pilastri") below
// 1 % names that setting too: the design follows it.
#pragma once

#include <string>
#include <vector>

class cGeoPil;
class cGeoTrv;
struct BeamReinfRecord;
struct ColumnReinfRecord;

// Whether the design runs under the seismic rules of the 2008 code (the
// 2008 code and a seismic design).
bool SeismicDetailingInForce();

// One element short of the seismic minimums: its number as the messages name
// it (column line or beam), its level and the shortfalls, each a text.
struct SeismicShortfall {
  int number = 0;
  int level = 0;
  std::vector<std::string> items;
};

// The shortfalls of the storeys of stack `g` (built) with the bars and
// stirrups of `record`; walls are left out.
std::vector<SeismicShortfall> ColumnSeismicShortfalls(const cGeoPil& g, const ColumnReinfRecord& record);
// The shortfalls of the beams of line `g` (built) with the bars and stirrups
// of `record`; foundation beams, wall-panel beams and beams left out of the
// design are not looked at. The tension faces are those the line's
// envelopes load (cGeoTrv zones, BeamEnvelopes).
std::vector<SeismicShortfall> BeamSeismicShortfalls(const cGeoTrv& g, const BeamReinfRecord& record);

// Under the seismic rules of the 2008 code, one warning per element short of
// the minimums in the running phase's messages; nothing otherwise. The
// warnings take at most half of the list, leaving the rest to the checks;
// the result is the count of the elements short of the minimums that found
// no room.
int ReportColumnSeismicMinimums(const cGeoPil& g, const ColumnReinfRecord& record);
int ReportBeamSeismicMinimums(const cGeoTrv& g, const BeamReinfRecord& record);
// The same with the shortfalls already found (a member designed on a worker
// finds its own; the thread that files the members in order reports them).
int ReportColumnShortfalls(const std::vector<SeismicShortfall>& shortfalls);
int ReportBeamShortfalls(const std::vector<SeismicShortfall>& shortfalls);
// One warning naming how many more elements fall short (none for 0).
void ReportSeismicMinimumsLeft(int count);
