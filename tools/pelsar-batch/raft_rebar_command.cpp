/*
 * Writes the reinforcement drawing of one raft zone to a DXF file and reports its content on
 * standard output. The common options are applied before the drawing is created; its extents then
 * set up the writer, and placing it fills the writer with entities. The layer counts are read from
 * the writer after that, while the mesh, edge and section lines come from the drawing itself.
 */
#include "tools/pelsar-batch/raft_rebar_command.h"

#include <cstdio>
#include <memory>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_writer.h"
#include "platform/canvas.h"
#include "platform/text.h"
#include "rebardrawing/rafts/raft_rebar_drawing.h"
#include "rebardrawing/sheet/rebar_sheet_drawings.h"
#include "tools/pelsar-batch/commands.h"

int RunRaftRebarDrawing(const std::string& out, int zone, const rebar_batch::CommonRebarArgs& a) {
  const int kind = DrawingRaftReinf;
  rebar_batch::ApplyCommonRebarArgs(kind, a);
  cDrawing::SheetSize size;
  // The deleter runs on every return path, and not at all for a null drawing. It captures nothing,
  // so it converts to the plain function pointer in the type. The division by 25.4 turns dots per
  // inch into dots per millimetre: 254 dpi gives 10.
  std::unique_ptr<cDrawing, bool (*)(cDrawing*)> drawing(
      CreateRebarSheetDrawing(kind, 0, zone, a.scale, a.dpi / 25.4, static_cast<uint8_t>(a.optionsFlag), size),
      [](cDrawing* d) { return DestroyRebarSheetDrawing(DrawingRaftReinf, d); });
  // The cast is valid only because the kind is fixed to the raft one above; a null drawing stays
  // null and is caught by the test below.
  auto* raft = static_cast<cDisArmPlt*>(drawing.get());
  if (!raft || raft->elementMissing) {
    std::fprintf(stderr, "Carpenteria armature nella platea %d (non presente)\n", zone);
    return 1;
  }
  std::printf("drawing kind %d width %d height %d origin %d %d extents %d %d %d %d\n", kind, size.width, size.height,
              size.origin.x, size.origin.y, raft->extents[0], raft->extents[1], raft->extents[2], raft->extents[3]);
  cDxfWriter writer("", "", raft->extents[0], raft->extents[1], 0, raft->extents[2], raft->extents[3], 0);
  if (!writer.OpenDxfFile(out, kind)) {
    PrintCannotWrite(out);
    return 2;
  }
  MeasuringCanvas measure;
  if (!PlaceRebarSheetDrawing(kind, raft, 0, zone, &measure, &writer, 0, 0)) {
    std::fprintf(stderr, "Carpenteria armature nella platea %d (non presente)\n", zone);
    return 1;
  }
  const std::map<std::string, int> counts = rebar_batch::LayerCounts(writer);
  // Layers of the set that received no entity are still listed, with 0.
  for (const DxfLayer& layer : DxfLayerSet(kind)) {
    const auto it = counts.find(layer.name);
    std::printf("layer %s entities %d\n", layer.name, it == counts.end() ? 0 : it->second);
  }
  for (int layer = 0; layer < 2; ++layer)
    std::printf("mesh %s lines %d label %s\n", layer == 0 ? "top" : "bottom",
                static_cast<int>(raft->MeshLines(layer).size()), Cp1252ToUtf8(raft->MeshLabel(layer)).c_str());
  const int n = static_cast<int>(raft->sections.size());
  // Each side is asked for its own label and its neighbour's; empty ones are skipped, so a side
  // gives zero to two lines.
  for (int i = 0; i < n; ++i)
    for (bool own : {true, false}) {
      const std::string label = raft->EdgeLabel(i, own);
      if (!label.empty())
        std::printf("edge side %d %s label %s\n", i, own ? "own" : "neighbour", Cp1252ToUtf8(label).c_str());
    }
  if (raft->sectionsShown)
    for (int i = 0; i < n && i < 16; ++i)
      std::printf("section %s side %d type %d origin %d %d\n", cDisArmPlt::SectionLetter(i).c_str(), i,
                  raft->sections[static_cast<size_t>(i)].type, raft->sectionOrigins[i].x, raft->sectionOrigins[i].y);
  // Closing can fail after the report has been printed, so the return code, not the output, tells
  // whether the file was written.
  if (!writer.CloseDxfFile()) {
    PrintCannotWrite(out);
    return 2;
  }
  return 0;
}
