// pelsar-batch rebar-drawing --kind raft: the drawing of one raft field (slab
// zone Z) into a DXF file, with what its plans and sections show.
#pragma once

#include <string>

#include "tools/pelsar-batch/rebar_drawing_common.h"

// Prints the common lines (drawing, layers) and the raft's own: "mesh
// top|bottom lines N label TEXT", "edge side I own|neighbour label TEXT",
// "section LETTER side I type T origin X Y". 1 when the zone is no raft, 2
// when the file cannot be written.
int RunRaftRebarDrawing(const std::string& out, int zone, const rebar_batch::CommonRebarArgs& args);
