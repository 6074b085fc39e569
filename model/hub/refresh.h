// The view refresh fan-out.
//
// cFlux::RefreshViews (declared with cFlux) dispatches on cFlux::lastKind: a
// SelectionKind after an effective cFlux::SetCurrent, or a ChangeKind after
// cFlux::NotifyChange. For some kinds it first brings derived data up to date
// (section properties, beam outlines, column positions, frame links) and moves
// dependent current items along (the frame holding the current span, the
// section of the current beam or column, the slab type of the current slab
// field); then it posts Reload to every open window that shows the changed
// data, in a fixed order, by the names of model/window_names.h. A window that
// is not open is skipped. The re-layouts of the member geometries and the
// views' own operations (flash, repaint, current bar) are those of the design
// and view layers (model/layers.h).
//
// Two more fan-outs serve whole-program refreshes: RefreshDrawingViews and
// RefreshDataGrids.
#pragma once

#include <initializer_list>
#include <string>

// Posts Reload to the plan and spectra views; then, when a structural model
// exists, to the eight element views (beam, column, footing, frame, raft,
// column-stack, beam-diagram and column-diagram views), and without a model
// closes those eight instead, in the same order.
void RefreshDrawingViews();

// Posts Reload to every open data and result grid that shows building data:
// levels, plan, sections, types, reinforcement, results, rules,
// general data and foundation loads.
void RefreshDataGrids();

// Posts Reload to the window of that name when it is open.
void PostReload(const std::string& windowName);
void PostReload(std::initializer_list<const char*> windowNames);
// Closes the window of that name when it is open.
void CloseWindowIfOpen(const std::string& windowName);
