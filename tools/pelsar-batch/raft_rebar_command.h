// pelsar-batch rebar-drawing --kind raft: the drawing of one raft field (slab
// zone Z) into a DXF file, with what its plans and sections show.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class cDxfWriter;

struct RaftDrawingRequest {
  std::string out;
  int zone = 1, scale = 50, dpi = 300, limitState = -1, optionsFlag = 1;
  std::vector<std::pair<int, int>> options;  // option byte, value
};
// Prints the common lines (drawing, layers) and the raft's own: "mesh
// top|bottom lines N label TEXT", "edge side I own|neighbour label TEXT",
// "section LETTER side I type T origin X Y". 1 when the zone is no raft, 2
// when the file cannot be written.
int RunRaftRebarDrawing(const RaftDrawingRequest& request);
// Entities per layer name in the writer's records.
std::map<std::string, int> DxfLayerCounts(const cDxfWriter& writer);
