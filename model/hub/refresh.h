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
// is not open is skipped.
//
// Two more fan-outs serve whole-program refreshes: RefreshDrawingViews and
// RefreshDataGrids.
#pragma once

#include <functional>
#include <string>

// What the fan-out calls in the member geometries of the design layer and in
// the graphic views, which set these when they start. An operation nobody
// set does nothing.
struct RefreshServices {
  // ---- member geometries of the design layer ----
  // Re-layout: when the geometry object exists, its next bar layout starts
  // again from the reinforcement tables (layout-again flag set, bars-laid-out
  // flag cleared).
  std::function<void()> relayoutBeamLine;     // cGeoTrv
  std::function<void()> relayoutColumnStack;  // cGeoPil
  std::function<void()> relayoutFooting;      // cGeoPln
  std::function<void()> relayoutRaft;         // cGeoPlt

  // ---- view operations, called only while their view is open ----
  // TfrmVistaPia::FlashCurrentFrame / Beam / Column / Slab.
  std::function<void()> flashCurrentFrame;
  std::function<void()> flashCurrentBeam;
  std::function<void()> flashCurrentColumn;
  std::function<void()> flashCurrentSlab;
  // TfrmVistaTel::RepaintOnBeamChange / RepaintOnColumnChange.
  std::function<void()> repaintFrameViewOnBeamChange;
  std::function<void()> repaintFrameViewOnColumnChange;
  // ShowCurrentBar of the beam, column, column-stack, footing and raft views.
  std::function<void()> showCurrentBeamBar;     // frmVistaTrv
  std::function<void()> showCurrentColumnBar;   // frmVistaPil
  std::function<void()> showCurrentStackBar;    // frmVistaPls
  std::function<void()> showCurrentFootingBar;  // frmVistaPln
  std::function<void()> showCurrentRaftBar;     // frmVistaPlt
};
RefreshServices& RefreshHooks();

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
// Closes the window of that name when it is open.
void CloseWindowIfOpen(const std::string& windowName);
