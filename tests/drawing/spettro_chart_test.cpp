// The response spectra chart on a sheet at 1:1 (one pixel per model unit):
// the scales worked out by hand from the code's spectrum formulas (DM 1996:
// C R(T); DM 14/01/2008 §3.2.3: ag S Fo eta on the plateau, times TC / T up
// to TD), the displacement spectra (Sd = Sa (T / 2 pi)^2 g), what a composed
// sheet always shows, the one curve of the 1996 code, the marks of the
// current mode after a modal analysis only, and the DXF file read by ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/charts/spettro_chart.h"
#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "model/hub/flux.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/settings.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/drawing/dxf_text_boxes.h"

namespace spettro_chart_test {

constexpr double kPi = 3.141592653589793;

// Records the pen colour of every line, in model units (y negated).
class ChartCanvas : public RecordingCanvas {
 public:
  struct Stroke {
    uint32_t colour;
    TPoint a, b;
  };
  void Line(CanvasPoint a, CanvasPoint b) override {
    lines.push_back({Pen().colour, {a.x, -a.y}, {b.x, -b.y}});
    RecordingCanvas::Line(a, b);
  }
  int LinesOf(uint32_t colour) const {
    int n = 0;
    for (const Stroke& s : lines) n += s.colour == colour;
    return n;
  }
  // Whether a text was written (anywhere).
  bool Wrote(const std::string& text) const {
    // "text X Y " and the text as it was given, leading blanks included.
    for (const std::string& c : calls) {
      int x = 0, y = 0, at = -1;
      if (std::sscanf(c.c_str(), "text %d %d%n", &x, &y, &at) >= 2 && at > 0 &&
          c.compare(static_cast<size_t>(at), std::string::npos, " " + text) == 0)
        return true;
    }
    return false;
  }
  std::vector<Stroke> lines;
};

constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

uint8_t& OptionByte(int offset) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingSpectra])[offset];
}

// One limit state's horizontal spectrum: ag (g), S = SS (ST = 1), Fo, TB,
// TC, TD (s).
struct Site {
  double ag, ss, fo, tb, tc, td;
  double Plateau() const { return ag * ss * fo; }
};

class SpectrumChart : public ::testing::Test {
 protected:
  void SetUp() override {
    savedParameters_ = ProjectParameters;
    savedDimensions_ = Dimensions;
    savedLayout_ = LoadSlotLayout;
    savedFlags_ = ProjectStateFlags;
    savedMode_ = Flux.mode;
    ProjectParameters = kDefaultProjectParameters;
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    SpectrumHorizontal = 1;
  }
  void TearDown() override {
    ProjectParameters = savedParameters_;
    Dimensions = savedDimensions_;
    LoadSlotLayout = savedLayout_;
    ProjectStateFlags = savedFlags_;
    Flux.mode = savedMode_;
    LoadSlotTables = LoadSlotTablesRecord();
    DrawingOptionsTable = kDefaultDrawingOptionsTable;
    SpectrumHorizontal = 1;
  }
  // The 1996 code with C = 0.07 (all the other coefficients 1).
  static void Code1996() {
    ProjectParameters.designCode = DesignCodeLimitStates96;
    ProjectParameters.seismicCoefficient96 = 7;
    ProjectParameters.foundationCoefficient96 = ProjectParameters.structureCoefficient96 =
        ProjectParameters.protectionCoefficient = 100;
  }
  // DM 14/01/2008 with the sites below, q = 3.90 and eta 1 for SLO and SLD
  // (horizontally); the vertical spectra keep the defaults.
  static void Code2008() {
    ProjectParameters.designCode = DesignCode2008;
    for (int g = 0; g < 4; ++g) {
      const Site& s = kSites[g];
      ProjectParameters.groundAcceleration[2 * g] = static_cast<int16_t>(std::lround(s.ag * 1000));
      ProjectParameters.ssHorizontal[g] = static_cast<int16_t>(std::lround(s.ss * 100));
      ProjectParameters.stHorizontal[g] = 100;
      ProjectParameters.foStar[g] = static_cast<int16_t>(std::lround(s.fo * 100));
      ProjectParameters.spectrumPeriods[6 * g] = static_cast<int16_t>(std::lround(s.tb * 100));
      ProjectParameters.spectrumPeriods[6 * g + 1] = static_cast<int16_t>(std::lround(s.tc * 100));
      ProjectParameters.spectrumPeriods[6 * g + 2] = static_cast<int16_t>(std::lround(s.td * 100));
    }
    ProjectParameters.spectrumFactors[2 * SeismicSLO] = 100;
    ProjectParameters.spectrumFactors[2 * SeismicSLD] = 100;
    ProjectParameters.spectrumFactors[2 * SeismicSLV] = 390;
  }
  // Code2008 after a modal analysis of one mode, the current one; its
  // periods are the test's to set.
  static void OneModeAnalysed() {
    Code2008();
    ProjectParameters.analysisKind = 1;
    Dimensions.nmod = 1;
    LoadSlotLayout.seismic = 3;
    LoadSlotLayout.firstMode = 7;
    ProjectStateFlags.flag[FlagElastic] = 1;
    Flux.mode = 1;
  }
  // A composed sheet's chart at 1:50 (at the origin, on `canvas` too when
  // given) written to the DXF file `path` as a sheet writes it.
  static std::unique_ptr<cDisSpettro> WriteSheetChart(const std::string& path, Canvas* canvas = nullptr) {
    cDrawing::SheetSize size;
    auto chart = std::make_unique<cDisSpettro>(cDrawing::Sheet{}, 0, 50, 11.811, 0, &size);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    cDxfWriter writer("", "", chart->extents[0], chart->extents[1], 0, chart->extents[2], chart->extents[3], 0);
    EXPECT_TRUE(writer.OpenDxfFile(path, DrawingSpectra));
    EXPECT_TRUE(chart->PlaceOn(canvas, &writer, 0, 0));
    EXPECT_TRUE(writer.CloseDxfFile());
    return chart;
  }
  // A sheet chart at one pixel per model unit placed at the origin.
  static std::unique_ptr<cDisSpettro> Place(ChartCanvas& canvas, uint8_t style) {
    cDrawing::SheetSize size;
    auto chart = std::make_unique<cDisSpettro>(cDrawing::Sheet{}, 0, 1, 1.0, style, &size);
    chart->PlaceOn(&canvas, nullptr, 0, 0);
    return chart;
  }
  // SLO, SLD, SLV, SLC. 1000 ag S Fo of SLC is 759.525: rounded to 760 it
  // would put the plateau at 3998.
  static constexpr Site kSites[4] = {{0.060, 1.50, 2.45, 0.10, 0.30, 1.84},
                                     {0.080, 1.50, 2.45, 0.11, 0.33, 1.92},
                                     {0.200, 1.23, 2.47, 0.15, 0.45, 2.40},
                                     {0.250, 1.23, 2.47, 0.16, 0.48, 2.60}};
  ProjectParametersRecord savedParameters_;
  DimensionsRecord savedDimensions_;
  LoadSlotLayoutRecord savedLayout_;
  ProjectStateFlagsRecord savedFlags_;
  int32_t savedMode_ = 1;
};

TEST_F(SpectrumChart, TheDm1996PlateauOf007IsDrawnAt4000) {
  Code1996();
  ChartCanvas canvas;
  auto chart = Place(canvas, 1);
  // C R(T) with R = 1 up to 0.8 s: 0.07 g, that is 70 at the starting scale
  // of 1000 per g; the scale becomes 4000 / 70 x 1000.
  EXPECT_NEAR(70.0, chart->startMaximum, 1e-9);
  EXPECT_NEAR(57142.857, chart->ordinateScale, 0.001);
  EXPECT_EQ(4000, chart->SpectrumPoint(Spectrum1996, 0.0).y);
  EXPECT_EQ(4000, chart->SpectrumPoint(Spectrum1996, 0.8).y);
  // At 2 s: R = 0.862 x 2^(-2/3) = 0.54303, Sa = 0.038012 g, 2172.1 units.
  EXPECT_EQ(2172, chart->SpectrumPoint(Spectrum1996, 2.0).y);
  EXPECT_EQ(4000, chart->SpectrumPoint(Spectrum1996, 2.0).x);
  // Only the red curve, and the one legend entry " ultimo", even when the
  // view asked for the vertical component.
  SpectrumHorizontal = 0;
  ChartCanvas vertical;
  auto again = Place(vertical, 1);
  EXPECT_EQ(1, again->horizontal);
  EXPECT_GT(vertical.LinesOf(Rgb(255, 0, 0)), 50);
  for (uint32_t other : {Rgb(255, 0, 255), Rgb(0, 0, 255), Rgb(0, 128, 0), Rgb(128, 0, 0)})
    EXPECT_EQ(0, vertical.LinesOf(other)) << std::hex << other;
  EXPECT_TRUE(vertical.Wrote(" ultimo"));
  EXPECT_FALSE(vertical.Wrote(" collasso (q=1.00)"));
}

TEST_F(SpectrumChart, TheTallestDm2008OrdinateIsDrawnAt4000) {
  Code2008();
  ChartCanvas canvas;
  auto chart = Place(canvas, 1);
  const Site& slc = kSites[SeismicSLC];
  const Site& slv = kSites[SeismicSLV];
  // SLC: ag S Fo = 0.25 x 1.23 x 2.47 = 0.759525 g on its plateau.
  EXPECT_NEAR(759.525, chart->startMaximum, 1e-6);
  EXPECT_NEAR(4000.0 / slc.Plateau(), chart->ordinateScale, 1e-6);
  for (double t : {slc.tb, 0.3, slc.tc}) EXPECT_NEAR(4000, chart->SpectrumPoint(SpectrumSLC, t).y, 1) << t;
  // SLV with q = 3.9: 0.2 x 1.23 x 2.47 / 3.9 = 0.155800 g; 820.5 units.
  const double svl = slv.Plateau() / 3.9;
  EXPECT_NEAR(svl * 4000.0 / slc.Plateau(), chart->SpectrumPoint(SpectrumSLV, 0.3).y, 1);
  // Beyond TC the SLC spectrum falls as TC / T: at 1 s 0.759525 x 0.48.
  EXPECT_NEAR(0.48 * 4000, chart->SpectrumPoint(SpectrumSLC, 1.0).y, 1);
  // The legend names the factors.
  EXPECT_TRUE(canvas.Wrote(" salvaguardia vita (q=3.90)"));
  EXPECT_TRUE(canvas.Wrote(" collasso (q=1.00)"));
  // On screen and sheets eta is the Symbol face's "h" between two runs.
  EXPECT_TRUE(canvas.Wrote(" operativit\xE0 ("));
  EXPECT_TRUE(canvas.Wrote("h"));
  EXPECT_TRUE(canvas.Wrote("=1.00)"));
  EXPECT_TRUE(canvas.Wrote("Sa"));
  EXPECT_TRUE(canvas.Wrote("[g]"));
  EXPECT_GT(canvas.LinesOf(Rgb(255, 0, 255)), 50);
}

TEST_F(SpectrumChart, DisplacementSpectraReadSdInCentimetres) {
  Code2008();
  OptionByte(48) = 1;  // title
  OptionByte(56) = 0;  // displacements
  ChartCanvas canvas;
  auto chart = Place(canvas, 1);
  EXPECT_EQ(0, chart->acceleration);
  EXPECT_TRUE(canvas.Wrote("Spettri di risposta sismici in spostamento"));
  EXPECT_TRUE(canvas.Wrote("Sd"));
  EXPECT_TRUE(canvas.Wrote("[cm]"));
  EXPECT_FALSE(canvas.Wrote("Sa"));
  // SLC at TD: Sa = ag S Fo TC / TD, Sd = Sa (TD / 2 pi)^2 981 cm.
  const Site& slc = kSites[SeismicSLC];
  const double sd = slc.Plateau() * slc.tc / slc.td * std::pow(slc.td / (2 * kPi), 2) * 981.0;
  EXPECT_NEAR(sd * 100000.0, chart->startMaximum, 1e-3);
  EXPECT_NEAR(4000.0 / sd, chart->ordinateScale, 1e-6);
  // The tallest displacement, at TD and beyond, is drawn at 4000.
  EXPECT_NEAR(4000, chart->DisplacementPoint(SpectrumSLC, slc.td).y, 1);
  EXPECT_NEAR(4000, chart->DisplacementPoint(SpectrumSLC, chart->LongestPeriod()).y, 1);
  // SLV at its TC: 0.1558 g x (0.45 / 2 pi)^2 x 981 = 0.78398 cm.
  const Site& slv = kSites[SeismicSLV];
  const double sdv = slv.Plateau() / 3.9 * std::pow(slv.tc / (2 * kPi), 2) * 981.0;
  EXPECT_NEAR(sdv * 4000.0 / sd, chart->DisplacementPoint(SpectrumSLV, slv.tc).y, 1);
  // The longest period is the largest TD (2.60 s) plus 0.1 s.
  EXPECT_DOUBLE_EQ(2.7, chart->LongestPeriod());
}

TEST_F(SpectrumChart, AComposedSheetShowsEverythingHorizontallyInAcceleration) {
  Code2008();
  for (int b = 48; b <= 65; ++b) OptionByte(b) = 0;
  SpectrumHorizontal = 0;
  ChartCanvas composed;
  auto sheet = Place(composed, 0);
  EXPECT_EQ(1, sheet->horizontal);
  EXPECT_EQ(1, sheet->acceleration);
  EXPECT_EQ(1, sheet->fill);
  EXPECT_TRUE(composed.Wrote("Spettri di risposta sismici in accelerazione"));
  EXPECT_TRUE(composed.Wrote(" collasso (q=1.00)"));
  EXPECT_TRUE(composed.Wrote("Sa"));
  EXPECT_TRUE(composed.Wrote("    3.50"));  // a period number (every 0.5 s)
  EXPECT_GT(composed.LinesOf(Rgb(192, 192, 192)), 0);  // the grid
  // The same switches from the view (style 1) show none of it, and the
  // view's vertical component.
  ChartCanvas fromView;
  auto view = Place(fromView, 1);
  EXPECT_EQ(0, view->horizontal);
  EXPECT_FALSE(fromView.Wrote("Spettri di risposta sismici in spostamento"));
  EXPECT_FALSE(fromView.Wrote(" collasso (q=1.00)"));
  EXPECT_FALSE(fromView.Wrote("Sd"));
  EXPECT_EQ(0, fromView.LinesOf(Rgb(192, 192, 192)));
}

TEST_F(SpectrumChart, TheCurrentModeIsMarkedAfterAModalAnalysisOnly) {
  Code2008();
  Dimensions.nmod = 2;
  LoadSlotLayout.seismic = 3;
  LoadSlotLayout.firstMode = 7;
  SeismicCaseRecord mode{};
  mode.period[0] = 0.30;  // SLV, on the plateau
  mode.period[1] = 0.25;  // SLD
  mode.period[2] = 0.20;  // SLO
  mode.slot = 7;
  LoadSlotTables.seismicCases = {mode, mode};
  Flux.mode = 1;
  ProjectStateFlags.flag[FlagElastic] = 1;
  struct Case {
    int analysisKind;
    bool marked;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.analysisKind);
    ProjectParameters.analysisKind = static_cast<int16_t>(c.analysisKind);
    ChartCanvas canvas;
    auto chart = Place(canvas, 1);
    EXPECT_EQ(c.marked, canvas.Wrote("modo nr.1"));
    // SLV on the plateau: 0.1558 g; the text is the drawn ordinate over the scale.
    const double slv = chart->SpectrumPoint(SpectrumSLV, 0.30).y / chart->ordinateScale;
    EXPECT_NEAR(kSites[SeismicSLV].Plateau() / 3.9, slv, 0.0005);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f g", slv);
    EXPECT_EQ(c.marked, canvas.Wrote(text)) << text;
    // The dash-dot line at the SLV period: 0.30 s x 2000 = 600.
    bool line = false;
    for (const ChartCanvas::Stroke& s : canvas.lines)
      line = line || (s.colour == Rgb(0, 0, 255) && s.a.x == 600 && s.b.x == 600 && s.a.y == 0 && s.b.y == chart->yEnd);
    EXPECT_EQ(c.marked, line);
  }
  // A complementary case of the modal analysis is named by its direction.
  ProjectParameters.analysisKind = 1;
  LoadSlotTables.seismicCases[1].slot = 4;
  Flux.mode = 2;
  ChartCanvas residual;
  Place(residual, 1);
  EXPECT_TRUE(residual.Wrote("compl. y"));
}

std::string AuditDxf(const std::string& path) {
  int status = -1;
  const std::string out =
      RunCommand(PythonWithEzdxf() +
                     " -c \"import sys; from ezdxf import recover; d, a = recover.readfile(sys.argv[1]); "
                     "b = d.audit(); print(len(a.errors) + len(b.errors), len(d.modelspace()), "
                     "sorted(set(e.dxf.layer for e in d.modelspace())), sorted(l.dxf.name for l in d.layers), "
                     "'|'.join(e.text for e in d.modelspace().query('MTEXT')))\" '" +
                     path + "' 2>&1",
                 &status);
  EXPECT_EQ(0, status) << out;
  return out;
}

TEST_F(SpectrumChart, TheDxfFileIsCleanOnLayerZeroWithAPlainEta) {
  REQUIRE_EZDXF();
  Code2008();
  const std::string path = TempPath("spectra.dxf");
  WriteSheetChart(path);
  const std::string out = AuditDxf(path);
  int errors = -1, read = 0;
  std::istringstream(out) >> errors >> read;
  EXPECT_EQ(0, errors) << out;
  EXPECT_GT(read, 400) << out;
  // The entities on "0"; the file declares "0", "Linee", "Test" and
  // "Fillature" (ezdxf adds its "Defpoints").
  EXPECT_NE(std::string::npos, out.find("['0'] ['0', 'Defpoints', 'Fillature', 'Linee', 'Test']")) << out;
  EXPECT_NE(std::string::npos, out.find(" danno (eta=1.00)")) << out;
  EXPECT_NE(std::string::npos, out.find(" salvaguardia vita (q=3.90)")) << out;
}

}  // namespace spettro_chart_test

namespace spettro_chart_test {

// The rectangle (left, bottom, right, top; y up) of every text the canvas
// wrote that reads `text`, from its top-left corner and the width and height
// of a mode label.
std::vector<SpectrumLabel> DrawnAs(const ChartCanvas& canvas, const SpectrumLabel& label) {
  std::vector<SpectrumLabel> found;
  for (const std::string& c : canvas.calls) {
    int x = 0, y = 0, at = -1;
    if (std::sscanf(c.c_str(), "text %d %d%n", &x, &y, &at) < 2 || at <= 0 ||
        c.compare(static_cast<size_t>(at), std::string::npos, " " + label.text) != 0)
      continue;
    SpectrumLabel drawn = label;
    drawn.left = x;
    drawn.top = -y;
    drawn.right = x + (label.right - label.left);
    drawn.bottom = drawn.top - (label.top - label.bottom);
    found.push_back(drawn);
  }
  return found;
}

bool Overlap(const SpectrumLabel& a, const SpectrumLabel& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The values of SLO and SLD point the same way from their marks; a mode
// whose two ordinates are a few thousandths of g apart wrote one over the
// other. The lower one goes down by its height, on the sheet, on the screen
// and in DXF alike; values far apart stay at their arrows' tails.
TEST_F(SpectrumChart, TheValuesOfTheCurrentModeNeverCoverOneAnother) {
  OneModeAnalysed();
  struct Case {
    int sldEta;       // SLD plateau factor, hundredths
    double slo, sld;  // periods (s)
    bool apart;
  };
  // Eta 0.75 brings the SLD plateau (0.08 x 1.5 x 2.45 x 0.75 = 0.2205 g)
  // onto the SLO one (0.06 x 1.5 x 2.45 = 0.2205 g): the same point, the
  // same text. 0.294 g against SLO at 1.5 s (0.2205 x 0.30 / 1.5 = 0.0441 g)
  // lie far apart.
  for (const Case& c : {Case{75, 0.25, 0.25, false}, Case{100, 1.5, 0.25, true}}) {
    SCOPED_TRACE(c.sldEta);
    ProjectParameters.spectrumFactors[2 * SeismicSLD] = static_cast<int16_t>(c.sldEta);
    SeismicCaseRecord mode{};
    mode.period[0] = 0.30;
    mode.period[1] = c.sld;
    mode.period[2] = c.slo;
    mode.slot = 7;
    LoadSlotTables.seismicCases = {mode};
    for (uint8_t style : {uint8_t{0}, uint8_t{1}}) {
      SCOPED_TRACE(style);
      ChartCanvas canvas;
      auto chart = Place(canvas, style);
      const std::vector<SpectrumLabel>& labels = chart->modeLabels;
      ASSERT_EQ(4u, labels.size());  // the mode's name and the three values
      EXPECT_EQ("modo nr.1", labels[0].text);
      const int32_t t3 = chart->textHeights[3];
      ASSERT_GT(t3, 0);
      std::vector<SpectrumLabel> drawn;
      for (const SpectrumLabel& label : labels) {
        EXPECT_EQ(t3, label.top - label.bottom) << label.text;
        EXPECT_GT(label.right, label.left) << label.text;
        // Each text where its rectangle says (two equal texts: both places).
        for (const SpectrumLabel& d : DrawnAs(canvas, label))
          if (d.left == label.left && d.top == label.top) drawn.push_back(d);
      }
      EXPECT_EQ(labels.size(), drawn.size());
      for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
          EXPECT_FALSE(Overlap(labels[i], labels[j])) << labels[i].text << " over " << labels[j].text;
      // SLO (labels[1]) and SLD (labels[2]): the tail of each arrow is
      // trunc(1.5 T3) along (-0.7071, 0.7071) from the mark.
      const int32_t shaft = static_cast<int32_t>(1.5 * t3);
      const TPoint slo = chart->SpectrumPoint(SpectrumSLO, c.slo), sld = chart->SpectrumPoint(SpectrumSLD, c.sld);
      const int32_t sloTail = static_cast<int32_t>(slo.y + shaft * 0.7071);
      const int32_t sldTail = static_cast<int32_t>(sld.y + shaft * 0.7071);
      if (c.apart) {
        EXPECT_EQ(sloTail, labels[1].bottom);
        EXPECT_EQ(sldTail, labels[2].bottom);
      } else {
        ASSERT_EQ(sloTail, sldTail);  // the case: one place for both
        // The first at its tail, the second one text height below.
        EXPECT_EQ(sloTail, labels[1].bottom);
        EXPECT_EQ(sldTail - t3, labels[2].bottom);
      }
    }
  }
  // The DXF file of the colliding mode: the labels laid out as on the sheet,
  // the two values' texts written one below the other.
  ProjectParameters.spectrumFactors[2 * SeismicSLD] = 75;
  SeismicCaseRecord mode{};
  mode.period[0] = 0.30;
  mode.period[1] = mode.period[2] = 0.25;
  mode.slot = 7;
  LoadSlotTables.seismicCases = {mode};
  cDrawing::SheetSize size;
  cDisSpettro chart(cDrawing::Sheet{}, 0, 50, 11.811, 0, &size);
  cDxfWriter writer("", "", chart.extents[0], chart.extents[1], 0, chart.extents[2], chart.extents[3], 0);
  ASSERT_TRUE(writer.OpenDxfFile(TempPath("spectra-labels.dxf"), DrawingSpectra));
  ASSERT_TRUE(chart.PlaceOn(nullptr, &writer, 0, 0));
  const std::vector<SpectrumLabel>& labels = chart.modeLabels;
  ASSERT_EQ(4u, labels.size());
  for (size_t i = 0; i < labels.size(); ++i)
    for (size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(Overlap(labels[i], labels[j])) << labels[i].text << " over " << labels[j].text;
  ASSERT_EQ(labels[1].text, labels[2].text);
  const std::vector<std::string> lines = writer.EntityLines();
  std::vector<double> at;  // the y of each text of the two values
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] != "  0" || lines[i + 1] != "MTEXT") continue;
    double y = 0;
    std::string text;
    for (size_t k = i + 2; k + 1 < lines.size() && lines[k] != "  0"; k += 2) {
      if (lines[k] == " 20") y = std::atof(lines[k + 1].c_str());
      if (lines[k] == "  1") text = lines[k + 1];
    }
    if (text == labels[1].text) at.push_back(y);
  }
  ASSERT_EQ(2u, at.size());
  EXPECT_GT(std::fabs(at[0] - at[1]), 0.0);
  writer.CloseDxfFile();
}

// A composed sheet at 1:50 (T1 = 200, T2 = T3 = 150 model units): the SLC
// plateau 0.25 x 1.23 x 2.47 = 0.7595 g is drawn at 4000, so 400 units (the
// least step) are 0.076 g and the numbers go by 0.1 g, up to 0.8 g at 4213
// (under yEnd - 2 T1 = 4250); 800 units are 0.4 s and the periods go by
// 0.5 s. The title stands inside the chart's extents, the legend over the
// grid's top (4400) and every text clear of the others.
TEST_F(SpectrumChart, TheNumbersGoByRoundStepsAndTheTitleAndLegendStandClear) {
  Code2008();
  const std::string path = TempPath("clear.dxf");
  RecordingCanvas measure;
  const std::unique_ptr<cDisSpettro> owned = WriteSheetChart(path, &measure);
  const cDisSpettro& chart = *owned;
  EXPECT_DOUBLE_EQ(chart.yNumberStep, 0.1);
  EXPECT_DOUBLE_EQ(chart.xNumberStep, 0.5);
  const std::vector<DxfTextBox> boxes = ReadDxfTextBoxes(path);
  EXPECT_EQ(CrossingTexts(boxes), std::vector<std::string>{});
  std::vector<std::string> texts;
  int titles = 0;
  for (const DxfTextBox& b : boxes) {
    texts.push_back(b.text);
    double left, bottom, right, top;
    TextBoxBounds(b, left, bottom, right, top);
    EXPECT_GE(left, chart.extents[0]) << b.text;
    EXPECT_GE(bottom, chart.extents[1]) << b.text;
    EXPECT_LE(right, chart.extents[2]) << b.text;
    EXPECT_LE(top, chart.extents[3]) << b.text;
    titles += b.text == "Spettri di risposta sismici in accelerazione";
    if (b.text.find("(q=") != std::string::npos || b.text.find("eta=") != std::string::npos) {
      EXPECT_GT(bottom, 4400) << b.text;
    }
  }
  EXPECT_EQ(titles, 1);
  for (const char* n : {"    0.10", "    0.50", "    0.80", "    1.50", "    4.00"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), n), texts.end()) << n;
  // One 0 at the origin, the period axis's.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("    0.00")), 1);
  for (const char* n : {"    0.90", "    0.40", "    4.50"}) {
    // 0.40 is a value of the ordinates only; 0.9 g and 4.5 s lie beyond.
    const long count = std::count(texts.begin(), texts.end(), std::string(n));
    EXPECT_EQ(count, std::string(n) == "    0.40" ? 1 : 0) << n;
  }
}


// The current mode's period against the period axis of 4 s (8000 model
// units): a storey of 800 m gives periods of thousands of seconds, and the
// mark of 6.76 s stood at 13,520, past the rest of the chart. A period
// beyond the axis is marked at its end, x = 8000, at the ordinate of that
// period, its value pointed at from the left and the mode's name, ending at
// the axis's end, saying the period; a period within the axis (4.00 s: at
// 8000 exactly) keeps its marks where they are. Every circle, line, hatch
// and text of the DXF file, as ezdxf and our box estimate read them, lies
// within the chart's extents, the circles within the period axis. The
// values are worked out by hand past TD (DM 14/01/2008 §3.2.3: ag S Fo eta
// TC TD / T^2, the SLV one no less than 0.2 ag).
TEST_F(SpectrumChart, AModeBeyondThePeriodAxisIsMarkedAtItsEndWithItsPeriod) {
  REQUIRE_EZDXF();
  OneModeAnalysed();
  struct Case {
    double period;
    const char* name;
  };
  const Case cases[] = {{4.0, "modo nr.1"},
                        {6.76, "modo nr.1 (T=6.76 s)"},
                        {2420.0617, "modo nr.1 (T=2420.06 s)"},
                        {1e30, "modo nr.1 (T=1.00e+30 s)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    SeismicCaseRecord mode{};
    mode.period[0] = mode.period[1] = mode.period[2] = c.period;
    mode.slot = 7;
    LoadSlotTables.seismicCases = {mode};
    const std::string path = TempPath("beyond.dxf");
    RecordingCanvas measure;
    const std::unique_ptr<cDisSpettro> owned = WriteSheetChart(path, &measure);
    const cDisSpettro& chart = *owned;

    int status = -1;
    const std::string read = RunCommand(
        PythonWithEzdxf() +
            " -c \"import sys, ezdxf; from ezdxf import bbox; m = ezdxf.readfile(sys.argv[1]).modelspace(); "
            "b = bbox.extents(m.query('LWPOLYLINE CIRCLE ELLIPSE HATCH')); "
            "print('box', b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y); "
            "[print('circle', e.dxf.center.x, e.dxf.center.y) for e in m.query('CIRCLE ELLIPSE')]; "
            "[print('line', e[0][0], e[0][1], e[1][0], e[1][1]) for e in m.query('LWPOLYLINE') "
            "if len(e) == 2 and e.dxf.color == 5 and e[0][0] == e[1][0]]\" '" +
            path + "' 2>&1",
        &status);
    ASSERT_EQ(status, 0) << read;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(read.c_str(), "box %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4) << read;
    EXPECT_GE(x0, chart.extents[0]) << read;
    EXPECT_GE(y0, chart.extents[1]) << read;
    EXPECT_LE(x1, chart.extents[2]) << read;
    EXPECT_LE(y1, chart.extents[3]) << read;
    std::istringstream lines(read);
    int circles = 0, marks = 0, modeLines = 0;
    for (std::string line; std::getline(lines, line);) {
      double x = 0, y = 0, xb = 0, yb = 0;
      if (std::sscanf(line.c_str(), "circle %lf %lf", &x, &y) == 2) {
        ++circles;
        EXPECT_LE(x, 8000) << line;
        EXPECT_GE(y, 0) << line;
        EXPECT_LE(y, chart.yExtent) << line;
        marks += x == 8000;
      }
      // The mode's dash-dot line at the axis's end, from 0 to the y axis's
      // end.
      if (std::sscanf(line.c_str(), "line %lf %lf %lf %lf", &x, &y, &xb, &yb) == 4)
        modeLines += x == 8000 && std::min(y, yb) == 0 && std::max(y, yb) == chart.yEnd;
    }
    EXPECT_EQ(marks, 3) << read;  // SLO, SLD, SLV
    EXPECT_EQ(circles, 3 + 4 * 4) << read;  // and the curves' corners
    EXPECT_EQ(modeLines, 1) << read;

    const std::vector<DxfTextBox> boxes = ReadDxfTextBoxes(path);
    // The texts of the marks, the legend and the title clear of one
    // another (the axes' numbers, whose estimated boxes run past their
    // ends, have the chart's other tests).
    std::vector<DxfTextBox> words;
    for (const DxfTextBox& b : boxes) {
      char* end = nullptr;
      std::strtod(b.text.c_str(), &end);
      if (end == b.text.c_str() || *end != '\0') words.push_back(b);
    }
    EXPECT_GT(words.size(), 8u);
    EXPECT_EQ(CrossingTexts(words), std::vector<std::string>{});
    bool named = false;
    std::vector<double> values;
    for (const DxfTextBox& b : boxes) {
      double left, bottom, right, top;
      TextBoxBounds(b, left, bottom, right, top);
      EXPECT_GE(left, chart.extents[0]) << b.text;
      EXPECT_GE(bottom, chart.extents[1]) << b.text;
      EXPECT_LE(right, chart.extents[2]) << b.text;
      EXPECT_LE(top, chart.extents[3]) << b.text;
      named |= b.text == c.name;
      double v = 0;
      char unit[4] = {};
      if (std::sscanf(b.text.c_str(), "%lf %3s", &v, unit) == 2 && std::string(unit) == "g" &&
          b.text.find('.') != std::string::npos && b.text.size() <= 8)
        values.push_back(v);
    }
    EXPECT_TRUE(named) << c.name;
    // By hand, from the sites of Code2008 (eta 1 for SLO and SLD, 1 / 3.90
    // for SLV) at T = the period.
    const double T = c.period;
    const double slo = 0.060 * 1.50 * 2.45 * 0.30 * 1.84 / (T * T);
    const double sld = 0.080 * 1.50 * 2.45 * 0.33 * 1.92 / (T * T);
    const double slv = std::max(0.200 * 1.23 * 2.47 / 3.90 * 0.45 * 2.40 / (T * T), 0.2 * 0.200);
    ASSERT_EQ(values.size(), 3u);
    std::sort(values.begin(), values.end());
    std::vector<double> hand = {slo, sld, slv};
    std::sort(hand.begin(), hand.end());
    // The text is the drawn ordinate over the scale (about 5300 units a g),
    // to three decimals.
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(values[k], hand[k], 0.0007) << k;
  }
}

// A corner period TD of 327.67 s typed for SLV (the most its field keeps):
// the SLV curve ran on past the 4 s axis to the points of TD, 656,436 units
// out of a chart 10,803 wide. It is clipped to the period axis and the grid
// (0 to 8000 by 0 to 4400): every vertex of the DXF file, read by ezdxf,
// lies within the chart's extents and every curve's within that frame, no
// corner dot stands beyond it, and the SLV curve ends at the axis's end on
// its first segment past TC, from TC (0.45 s) to the first sample of the
// descending branch, TC + (TD - TC) / 50 = 6.9944 s, where the spectrum is
// down to its floor 0.2 ag (DM 14/01/2008 §3.2.3): at 4 s the line stands
// (4 - 0.45) / (6.9944 - 0.45) of the way from the plateau ag S Fo / q =
// 0.2 x 1.23 x 2.47 / 3.90 = 0.155803 g to 0.04 g, at the scale of the
// chart (4000 units for the SLC plateau, 0.25 x 1.23 x 2.47 g).
TEST_F(SpectrumChart, ACornerPeriodBeyondTheAxisIsClippedToItsFrame) {
  REQUIRE_EZDXF();
  Code2008();
  ProjectParameters.spectrumPeriods[6 * SeismicSLV + 2] = 32767;
  const std::string path = TempPath("td.dxf");
  RecordingCanvas measure;
  const std::unique_ptr<cDisSpettro> owned = WriteSheetChart(path, &measure);
  const cDisSpettro& chart = *owned;
  int status = -1;
  const std::string read = RunCommand(
      PythonWithEzdxf() +
          " -c \"import sys, ezdxf; m = ezdxf.readfile(sys.argv[1]).modelspace(); "
          "[print('line', e.dxf.color, ' '.join('%r %r' % (p[0], p[1]) for p in e.get_points('xy'))) "
          "for e in m.query('LWPOLYLINE')]; "
          "[print('circle', e.dxf.center.x, e.dxf.center.y) for e in m.query('CIRCLE ELLIPSE')]\" '" +
          path + "' 2>&1",
      &status);
  ASSERT_EQ(status, 0) << read;
  std::istringstream lines(read);
  int circles = 0, slvLines = 0;
  double slvEndY = -1, slvRight = -1;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "circle") {
      double x = 0, y = 0;
      words >> x >> y;
      ++circles;
      EXPECT_GE(x, 0) << line;
      EXPECT_LE(x, 8000) << line;
      EXPECT_GE(y, 0) << line;
      EXPECT_LE(y, 4400) << line;
      continue;
    }
    int colour = 0;
    words >> colour;
    std::vector<double> v;
    for (double c = 0; words >> c;) v.push_back(c);
    for (size_t k = 0; k + 1 < v.size(); k += 2) {
      EXPECT_GE(v[k], chart.extents[0]) << line;
      EXPECT_LE(v[k], chart.extents[2]) << line;
      EXPECT_GE(v[k + 1], chart.extents[1]) << line;
      EXPECT_LE(v[k + 1], chart.extents[3]) << line;
    }
    // The SLV curve (blue, 5): the two-point lines within the plot's height
    // (the legend's blue sample stands above the axes).
    if (colour != 5 || v.size() != 4 || std::max(v[1], v[3]) > chart.yEnd) continue;
    ++slvLines;
    EXPECT_LE(std::max(v[0], v[2]), 8000) << line;
    for (size_t k : {size_t{0}, size_t{2}})
      if (v[k] > slvRight) {
        slvRight = v[k];
        slvEndY = v[k + 1];
      }
  }
  // TB, TC and the start of every curve, and TD of the other three.
  EXPECT_EQ(circles, 4 * 3 + 3) << read;
  EXPECT_GE(slvLines, 3) << read;
  EXPECT_EQ(slvRight, 8000) << read;
  const double scale = 4000 / (0.25 * 1.23 * 2.47);
  const double plateau = 0.2 * 1.23 * 2.47 / 3.90, first = 0.45 + (327.67 - 0.45) / 50;
  EXPECT_NEAR(slvEndY, scale * (plateau + (4 - 0.45) / (first - 0.45) * (0.2 * 0.200 - plateau)), 2) << read;
}

}  // namespace spettro_chart_test
