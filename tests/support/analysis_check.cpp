#include "tests/support/analysis_check.h"

#include <algorithm>
#include <fstream>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "drawing/dxf/dxf_writer.h"
#include "drawing/frame/frame_drawing.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "tests/support/project_file_check.h"
#include "tests/support/test_folder.h"

namespace {

constexpr int kMaxModes = 4;
constexpr int32_t kMaxPlanWidth = 12000;  // mm

// Draws the first frames of the building in memory as the frame elevation
// does, into a DXF file in `folder`: a frame count that the tables do not
// back must draw nothing rather than read past them.
void DrawFrames(const std::string& folder) {
  const int32_t current = Flux.frame;
  for (int f = 1; f <= std::min<int>(Dimensions.nt, 3); ++f) {
    Flux.frame = f;
    cDrawing::SheetSize size;
    cDisTel frame(cDrawing::Sheet{}, 100, 11.811, 0, &size);
    cDxfWriter writer("", "", frame.extents[0], frame.extents[1], 0, frame.extents[2], frame.extents[3], 0);
    if (writer.OpenDxfFile(folder + "/frame.dxf", DrawingFrame)) {
      frame.PlaceOn(frame.canvas, &writer, 0, 0);
      writer.CloseDxfFile();
    }
  }
  Flux.frame = current;
}

// Opens the input as `kind`, analyses what opens, saves and reopens it.
std::string AnalyseAs(int kind, const uint8_t* data, size_t size, const std::string& folder, bool saveAndReopen) {
  const char* what = kind == ProjectFileBinary ? "as binary" : "as text";
  const std::string in = folder + (kind == ProjectFileBinary ? "/in.pel" : "/in.txt");
  if (!WriteFileBytes(in, data, size)) return std::string(what) + ": the input cannot be written";
  CreateBuilding();
  if (!Building->Open(kind, in)) return std::string();
  DrawFrames(folder);
  // The mode count is capped as the window caps it, lower still for speed.
  ProjectParameters.modeCount = static_cast<int16_t>(std::clamp<int>(ProjectParameters.modeCount, 0, kMaxModes));
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (ProjectStateFlags.flag[FlagModel] && WithinAnalysisCaps()) RunElasticAnalysisAction();
  DrawFrames(folder);
  return saveAndReopen ? SaveAndReopenProject(folder, what) : std::string();
}

}  // namespace

bool WithinAnalysisCaps() {
  const DimensionsRecord& d = Dimensions;
  if (d.nc > 16 || d.nb > 40 || d.ns > 8 || d.nl > 5) return false;
  int32_t xmin = INT32_MAX, ymin = INT32_MAX, xmax = INT32_MIN, ymax = INT32_MIN;
  for (int i = 0; i < d.nc; ++i) {
    const ColumnLineRecord& l = ColumnLineTable[i];
    xmin = std::min(xmin, l.xf);
    ymin = std::min(ymin, l.yf);
    xmax = std::max(xmax, l.xf);
    ymax = std::max(ymax, l.yf);
  }
  return d.nc == 0 || (static_cast<int64_t>(xmax) - xmin <= kMaxPlanWidth &&
                       static_cast<int64_t>(ymax) - ymin <= kMaxPlanWidth);
}

std::string CheckAnalysisInput(const uint8_t* data, size_t size, const std::string& folder, bool saveAndReopen) {
  std::string fault = AnalyseAs(ProjectFileBinary, data, size, folder, saveAndReopen);
  if (fault.empty()) fault = AnalyseAs(ProjectFileText, data, size, folder, saveAndReopen);
  DestroyBuilding();
  return fault;
}
