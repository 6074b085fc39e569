// The texts of the pushover chart, the spectra chart and the beam sheets of
// a two-storey building under DM 14/01/2008, designed and pushed by the
// batch tool itself: in their DXF files no text's box (estimated from its
// height and length, tests/drawing/dxf_text_boxes.h) covers another, read
// by our own reading of the file and by ezdxf; the numbers of the chart axes
// go by round steps (1, 2 or 5 times a power of ten); the spectra's texts
// cross neither axis and the legend no grid line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/building.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "tests/drawing/drawing_test_support.h"
#include "tests/support/batch_folder.h"
#include "tests/drawing/dxf_text_boxes.h"
#include "tests/support/grid_building.h"
#include "tests/support/outside_tools.h"

namespace {

struct DxfSegment {
  int colour;
  double ax, ay, bx, by;
};

// The two-point polylines (the writer's lines) with their colour.
std::vector<DxfSegment> DxfLines(const std::string& path) {
  std::vector<DxfSegment> lines;
  std::ifstream in(path, std::ios::binary);
  std::string code, value;
  bool inLine = false;
  int colour = 256;
  std::vector<double> xs, ys;
  auto flush = [&] {
    if (inLine && xs.size() == 2 && ys.size() == 2) lines.push_back({colour, xs[0], ys[0], xs[1], ys[1]});
    inLine = false;
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const size_t at = code.find_first_not_of(' ');
    if (at == std::string::npos) continue;
    const int c = std::atoi(code.c_str() + at);
    if (c == 0) {
      flush();
      inLine = value == "LWPOLYLINE";
      colour = 256;
      xs.clear();
      ys.clear();
    } else if (inLine && c == 62) {
      colour = std::atoi(value.c_str());
    } else if (inLine && c == 10) {
      xs.push_back(std::atof(value.c_str()));
    } else if (inLine && c == 20) {
      ys.push_back(std::atof(value.c_str()));
    }
  }
  flush();
  return lines;
}

// Whether a text is a plain number (blanks around it).
bool Number(const std::string& text, double& value) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str() + first, &end);
  return end && end != text.c_str() + first && std::string(end).find_first_not_of(' ') == std::string::npos;
}

// The numbers of an axis: turned upwards (the abscissae) or level and left
// of `leftOf` (the ordinates).
std::vector<double> AxisNumbers(const std::vector<DxfTextBox>& boxes, bool turned, double leftOf) {
  std::vector<double> values;
  for (const DxfTextBox& b : boxes) {
    double v = 0, left, bottom, right, top;
    if (!Number(b.text, v)) continue;
    TextBoxBounds(b, left, bottom, right, top);
    const bool up = std::fabs(b.corner[1][0] - b.corner[0][0]) < 1e-6;
    if (up == turned && (turned || right <= leftOf)) values.push_back(v);
  }
  std::sort(values.begin(), values.end());
  return values;
}

// From 0, every step the same and 1, 2 or 5 times a power of ten.
void ExpectRoundSteps(const std::vector<double>& values, const char* axis) {
  SCOPED_TRACE(axis);
  ASSERT_GE(values.size(), 3u);
  EXPECT_EQ(values.front(), 0.0);
  const double step = values[1] - values[0];
  for (size_t i = 1; i < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], step, 1e-9 + step * 1e-6) << i;
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
      << "step " << step;
}

class BatchChartLabels : public BatchFolderTest {
 protected:
  // Two bays by one, two storeys, zone 2 of DM 14/01/2008: analysed,
  // designed and pushed in two directions (0 and 180 degrees).
  void SetUp() override {
    BatchFolderTest::SetUp();
    MakeGridBuilding(2, 1, 2);
    ProjectParametersRecord& p = ProjectParameters;
    p.designCode = DesignCode2008;
    p.seismicZone = 2;
    p.seismicLimitStates = 1;
    ComputeReturnPeriods();
    ASSERT_TRUE(ComputeZoneHazard());
    ComputeSpectrumParameters();
    ASSERT_TRUE(Building->Save(1, Path("small.pel")));
    std::string out;
    ASSERT_EQ(Batch("analyse small.pel analysed.pel", out), 0) << Errors();
    const int designed = Batch("design analysed.pel designed.pel", out);
    ASSERT_TRUE(designed == 0 || designed == 3) << Errors();
    ASSERT_EQ(Batch("pushover designed.pel pushed.pel --directions 2 --distribution 0", out), 0) << Errors();
  }
  void TearDown() override {
    FreePushoverResults();
    BatchFolderTest::TearDown();
  }
  std::string Errors() const { return ReadFileText(dir_ / "batch.stderr"); }
  // The boxes of a file's texts by our reading, after checking that ezdxf
  // reads the same texts at the same places and finds no crossing either.
  std::vector<DxfTextBox> Boxes(const std::string& name) {
    SCOPED_TRACE(name);
    const std::vector<DxfTextBox> own = ReadDxfTextBoxes(Path(name.c_str()));
    const std::vector<DxfTextBox> ezdxf = EzdxfTextBoxes(Path(name.c_str()));
    EXPECT_EQ(ezdxf.size(), own.size());
    for (size_t i = 0; i < std::min(own.size(), ezdxf.size()); ++i) {
      EXPECT_EQ(ezdxf[i].text, own[i].text);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(ezdxf[i].corner[k][0], own[i].corner[k][0], 0.5) << own[i].text;
    }
    EXPECT_EQ(CrossingTexts(ezdxf), std::vector<std::string>{});
    return own;
  }
};

TEST_F(BatchChartLabels, ThePushoverChartsLabelsCoverNoneAndItsNumbersGoByRoundSteps) {
  REQUIRE_EZDXF();
  std::string out;
  for (const char* run : {"1", "2"}) {
    const std::string file = std::string("run") + run + ".dxf";
    SCOPED_TRACE(file);
    ASSERT_EQ(Batch("drawing pushed.pel " + file + " --kind pushover --element " + run, out), 0) << Errors();
    const std::vector<DxfTextBox> boxes = Boxes(file);
    ASSERT_GT(boxes.size(), 20u);
    // Each limit state is named once, its PGA bar once more.
    for (const char* name : {" SLO", " SLD", " SLV", " SLC"})
      EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const DxfTextBox& b) { return b.text == name; }), 1)
          << name;
    EXPECT_EQ(CrossingTexts(boxes), std::vector<std::string>{});
    // The abscissae in cm (turned), the ordinates in g left of the y axis,
    // whose x is the left end of the x axis's numbers' ticks: the labels of
    // the PGA bars lie left of it too, but are no plain numbers.
    ExpectRoundSteps(AxisNumbers(boxes, true, 0), "u [cm]");
    ExpectRoundSteps(AxisNumbers(boxes, false, 1e18), "a [g]");
  }
  // The sheets of both runs, with their titles.
  ASSERT_EQ(Batch("sheets pushed.pel s --kinds pushover", out), 0) << Errors();
  for (const std::string& page : BatchLines(out, "page ")) {
    char file[256] = {};
    ASSERT_EQ(std::sscanf(page.c_str(), "page %*d file %255s", file), 1) << page;
    const std::string name = std::string(file).substr(std::string(file).rfind('/') + 1);
    EXPECT_EQ(CrossingTexts(Boxes(name)), std::vector<std::string>{}) << name;
  }
}

TEST_F(BatchChartLabels, TheSpectraTextsCrossNoAxisNorOneAnotherAndTheLegendNoGridLine) {
  REQUIRE_EZDXF();
  std::string out;
  // The chart of the view (title off) and that of a composed sheet (title,
  // legend, values, grid all on), both with the marks of mode 1.
  ASSERT_EQ(Batch("drawing pushed.pel one.dxf --kind spectra", out), 0) << Errors();
  ASSERT_EQ(Batch("sheets pushed.pel sheet --kinds spectra", out), 0) << Errors();
  for (const char* file : {"one.dxf", "sheet0.dxf"}) {
    SCOPED_TRACE(file);
    const std::vector<DxfTextBox> boxes = Boxes(file);
    EXPECT_EQ(CrossingTexts(boxes), std::vector<std::string>{});
    int values = 0;
    for (const DxfTextBox& b : boxes) values += b.text.size() > 2 && b.text.compare(b.text.size() - 2, 2, " g") == 0;
    EXPECT_EQ(values, 3);  // SLO, SLD and SLV of mode 1
    // The axes: the longest black (7) level and upright lines.
    const std::vector<DxfSegment> lines = DxfLines(Path(file));
    const DxfSegment* axes[2] = {nullptr, nullptr};
    for (const DxfSegment& l : lines) {
      if (l.colour != 7) continue;
      const int k = l.ay == l.by ? 0 : l.ax == l.bx ? 1 : -1;
      if (k < 0) continue;
      if (!axes[k] || std::hypot(l.bx - l.ax, l.by - l.ay) > std::hypot(axes[k]->bx - axes[k]->ax, axes[k]->by - axes[k]->ay))
        axes[k] = &l;
    }
    ASSERT_TRUE(axes[0] && axes[1]);
    int grid = 0;
    for (const DxfTextBox& b : boxes) {
      for (const DxfSegment* a : axes)
        EXPECT_FALSE(TextBoxCrossesSegment(b, a->ax, a->ay, a->bx, a->by)) << "'" << b.text << "' over an axis";
      const bool legend = b.text.find("(q=") != std::string::npos || b.text.find("eta=") != std::string::npos ||
                          b.text.find(" (") == b.text.size() - 2;
      if (!legend) continue;
      for (const DxfSegment& l : lines) {
        if (l.colour != 9) continue;  // the grid's (192,192,192)
        ++grid;
        EXPECT_FALSE(TextBoxCrossesSegment(b, l.ax, l.ay, l.bx, l.by)) << "'" << b.text << "' over the grid";
      }
    }
    EXPECT_GT(grid, 0);
    ExpectRoundSteps(AxisNumbers(boxes, true, 0), "T [sec]");
    // The origin's 0 is written once, by the period axis.
    std::vector<double> ordinates = AxisNumbers(boxes, false, std::min(axes[1]->ax, axes[1]->bx));
    ordinates.insert(ordinates.begin(), 0.0);
    ExpectRoundSteps(ordinates, "Sa [g]");
  }
  int titles = 0;
  for (const DxfTextBox& b : ReadDxfTextBoxes(Path("sheet0.dxf")))
    titles += b.text == "Spettri di risposta sismici in accelerazione";
  EXPECT_EQ(titles, 1);
}

TEST_F(BatchChartLabels, TheBeamSheetsTextsCoverNone) {
  REQUIRE_EZDXF();
  std::string out;
  ASSERT_EQ(Batch("sheets pushed.pel beams --kinds beams", out), 0) << Errors();
  const std::vector<std::string> pages = BatchLines(out, "page ");
  ASSERT_GE(pages.size(), 2u) << out;
  int sections = 0;
  for (const std::string& page : pages) {
    char file[256] = {};
    ASSERT_EQ(std::sscanf(page.c_str(), "page %*d file %255s", file), 1) << page;
    const std::string name = std::string(file).substr(std::string(file).rfind('/') + 1);
    const std::vector<DxfTextBox> boxes = Boxes(name);
    for (const DxfTextBox& b : boxes) sections += b.text == "B-B";
    EXPECT_EQ(CrossingTexts(boxes), std::vector<std::string>{}) << name;
  }
  // Beam lines of more than one row of cross-sections are among them.
  EXPECT_GT(sections, 0);
}

}  // namespace
