// The names under which the program's windows register in the window
// registry (platform/ui.h, Windows()). Each window exists at most once and is
// known by the name of its global pointer ("grLiv" for the levels grid,
// "frmVistaPia" for the plan view ...). A window registers under its name when
// it opens and unregisters when it closes; the engine posts commands to, and
// closes, windows by these names, so a window that is not open (or not yet
// built) is simply skipped.
#pragma once

namespace WindowName {

// ---- data-entry grids --------------------------------------------------------
inline constexpr char grGen[] = "grGen";    // general project data
inline constexpr char grLiv[] = "grLiv";    // levels
inline constexpr char grLod[] = "grLod";    // load conditions
inline constexpr char grSlv[] = "grSlv";    // limit states (load factors)
inline constexpr char grMon[] = "grMon";    // column lines
inline constexpr char grCam[] = "grCam";    // span definitions
inline constexpr char grCso[] = "grCso";    // slab-zone outlines
inline constexpr char grTrv[] = "grTrv";    // beams of the current level
inline constexpr char grPil[] = "grPil";    // columns of the current level
inline constexpr char grSol[] = "grSol";    // slab fields of the current level
inline constexpr char grDso[] = "grDso";    // slab fields of the current zone per level
inline constexpr char grSzt[] = "grSzt";    // beam section types
inline constexpr char grSzp[] = "grSzp";    // column section types
inline constexpr char grTso[] = "grTso";    // slab types
inline constexpr char grPln[] = "grPln";    // footing types
inline constexpr char grCls[] = "grCls";    // concrete classes
inline constexpr char grBat[] = "grBat";    // bar types

// ---- reinforcement rule grids ---------------------------------------
inline constexpr char grSpt[] = "grSpt";    // detailing rules of beams, per level
inline constexpr char grSpp[] = "grSpp";    // detailing rules of columns, per level
inline constexpr char grSpa[] = "grSpa";    // detailing rules of walls, per level
inline constexpr char grSppl[] = "grSppl";  // rules of rafts
inline constexpr char grFet[] = "grFet";    // bars of beams, per level
inline constexpr char grFep[] = "grFep";    // bars of columns, per level
inline constexpr char grFepa[] = "grFepa";  // bars of walls, per level
inline constexpr char grCspi[] = "grCspi";  // working rules of a column redesign
inline constexpr char grCstr[] = "grCstr";  // working rules of a beam redesign
inline constexpr char grOdm[] = "grOdm";    // solid-model drawing options

// ---- reinforcement grids -------------------------------------------------------
inline constexpr char grAlt[] = "grAlt";    // longitudinal bars of the beam line
inline constexpr char grAtt[] = "grAtt";    // stirrups of the beam line
inline constexpr char grAlp[] = "grAlp";    // longitudinal bars of the column line
inline constexpr char grAtp[] = "grAtp";    // stirrups of the column stack
inline constexpr char grApl[] = "grApl";    // footing bars
inline constexpr char grAplt[] = "grAplt";  // raft bars

// ---- result grids --------------------------------------------------------------
inline constexpr char grStrv[] = "grStrv";  // forces in beams
inline constexpr char grSpil[] = "grSpil";  // forces in columns
inline constexpr char grSpan[] = "grSpan";  // forces in wall panels
inline constexpr char grSplt[] = "grSplt";  // forces in rafts
inline constexpr char grSca[] = "grSca";    // total loads on the beams
inline constexpr char grScf[] = "grScf";    // foundation loads
inline constexpr char grTer[] = "grTer";    // soil pressures
inline constexpr char grDin[] = "grDin";    // modal results
inline constexpr char grSta[] = "grSta";    // static results
inline constexpr char grPia[] = "grPia";    // storey centres and stiffness
inline constexpr char grVsco[] = "grVsco";  // sliding checks
inline constexpr char grVspt[] = "grVspt";  // drift checks
inline constexpr char grQve[] = "grQve";    // check summary
inline constexpr char grRks[] = "grRks";    // pushover results
inline constexpr char grPsh[] = "grPsh";    // pushover checks
inline constexpr char grEqp[] = "grEqp";    // pushover curve points
inline constexpr char grMecc[] = "grMecc";  // pushover excited masses

// ---- graphic views ---------------------------------------------------------------
inline constexpr char frmVistaPia[] = "frmVistaPia";        // plan view and editor
inline constexpr char frmVistaTel[] = "frmVistaTel";        // frame elevation
inline constexpr char frmVistaTrv[] = "frmVistaTrv";        // beam reinforcement
inline constexpr char frmVistaPil[] = "frmVistaPil";        // column reinforcement
inline constexpr char frmVistaPls[] = "frmVistaPls";        // column-stack reinforcement
inline constexpr char frmVistaPln[] = "frmVistaPln";        // footing reinforcement
inline constexpr char frmVistaPlt[] = "frmVistaPlt";        // raft reinforcement
inline constexpr char frmVistaDiaTrv[] = "frmVistaDiaTrv";  // beam force diagrams
inline constexpr char frmVistaDiaPil[] = "frmVistaDiaPil";  // column force diagrams
inline constexpr char frmVistaPsh[] = "frmVistaPsh";        // pushover curves
inline constexpr char frmVistaSpe[] = "frmVistaSpe";        // response spectra
inline constexpr char glMdl[] = "glMdl";                    // 3D solid view
inline constexpr char frmOp3d[] = "frmOp3d";                // options of the 3D view

// ---- plan editor's current-object windows (hidden, stay on top) ------------------
inline constexpr char frmCurMon[] = "frmCurMon";  // column-line template
inline constexpr char frmCurPil[] = "frmCurPil";  // column template
inline constexpr char frmCurTrv[] = "frmCurTrv";  // beam template
inline constexpr char frmCurSol[] = "frmCurSol";  // slab-field template
inline constexpr char frmDxfRead[] = "frmDxfRead";  // DXF underlay of the plan

// ---- drawings and report ----------------------------------------------------------
inline constexpr char frmDis[] = "frmDis";          // drawing composition
inline constexpr char frmDprw[] = "frmDprw";        // drawing sheets preview
inline constexpr char frmDSprw[] = "frmDSprw";      // single-drawing preview
inline constexpr char frmDopz[] = "frmDopz";        // drawing options
inline constexpr char frmPagDis[] = "frmPagDis";    // drawing sheet page settings
inline constexpr char frmTab[] = "frmTab";          // report composition
inline constexpr char frmTprw[] = "frmTprw";        // report print preview
inline constexpr char frmPagTab[] = "frmPagTab";    // report page settings

// ---- model window, panels and option dialogs -------------------------------------
inline constexpr char frmModello[] = "frmModello";  // model window (check messages)
inline constexpr char tbPsm[] = "tbPsm";            // seismic site parameters
inline constexpr char tbPsmQ[] = "tbPsmQ";          // spectral factors
inline constexpr char tbGre[] = "tbGre";            // capacity-design options
inline constexpr char tbOve[] = "tbOve";            // check options
inline constexpr char tbSpg[] = "tbSpg";            // general reinforcement rules
inline constexpr char tbOan[] = "tbOan";            // analysis options
inline constexpr char tbOmo[] = "tbOmo";            // modelling options
inline constexpr char tbNorma[] = "tbNorma";        // design code
inline constexpr char tbPsh[] = "tbPsh";            // pushover panel
inline constexpr char tbShk[] = "tbShk";            // shakedown panel
inline constexpr char tbCopy[] = "tbCopy";          // level copy

// ---- small windows ------------------------------------------------------------------
inline constexpr char frmBox[] = "frmBox";      // status box
inline constexpr char frmImage[] = "frmImage";  // splash
inline constexpr char AboutBox[] = "AboutBox";  // about box

}  // namespace WindowName

// Every name above, in the order above.
inline constexpr const char* kWindowNames[] = {
    WindowName::grGen,       WindowName::grLiv,       WindowName::grLod,          WindowName::grSlv,
    WindowName::grMon,       WindowName::grCam,       WindowName::grCso,          WindowName::grTrv,
    WindowName::grPil,       WindowName::grSol,       WindowName::grDso,          WindowName::grSzt,
    WindowName::grSzp,       WindowName::grTso,       WindowName::grPln,          WindowName::grCls,
    WindowName::grBat,       WindowName::grSpt,       WindowName::grSpp,          WindowName::grSpa,
    WindowName::grSppl,      WindowName::grFet,       WindowName::grFep,          WindowName::grFepa,
    WindowName::grCspi,      WindowName::grCstr,      WindowName::grOdm,          WindowName::grAlt,
    WindowName::grAtt,       WindowName::grAlp,       WindowName::grAtp,          WindowName::grApl,
    WindowName::grAplt,      WindowName::grStrv,      WindowName::grSpil,         WindowName::grSpan,
    WindowName::grSplt,      WindowName::grSca,       WindowName::grScf,          WindowName::grTer,
    WindowName::grDin,       WindowName::grSta,       WindowName::grPia,          WindowName::grVsco,
    WindowName::grVspt,      WindowName::grQve,       WindowName::grRks,          WindowName::grPsh,
    WindowName::grEqp,       WindowName::grMecc,      WindowName::frmVistaPia,    WindowName::frmVistaTel,
    WindowName::frmVistaTrv, WindowName::frmVistaPil, WindowName::frmVistaPls,    WindowName::frmVistaPln,
    WindowName::frmVistaPlt, WindowName::frmVistaDiaTrv, WindowName::frmVistaDiaPil, WindowName::frmVistaPsh,
    WindowName::frmVistaSpe, WindowName::glMdl,       WindowName::frmOp3d,        WindowName::frmCurMon,
    WindowName::frmCurPil,   WindowName::frmCurTrv,  WindowName::frmCurSol,      WindowName::frmDxfRead,
    WindowName::frmDis,      WindowName::frmDprw,     WindowName::frmDSprw,       WindowName::frmDopz,
    WindowName::frmPagDis,   WindowName::frmTab,      WindowName::frmTprw,        WindowName::frmPagTab,
    WindowName::frmModello,  WindowName::tbPsm,       WindowName::tbPsmQ,         WindowName::tbGre,
    WindowName::tbOve,       WindowName::tbSpg,       WindowName::tbOan,          WindowName::tbOmo,
    WindowName::tbNorma,     WindowName::tbPsh,       WindowName::tbShk,          WindowName::tbCopy,
    WindowName::frmBox,      WindowName::frmImage,    WindowName::AboutBox,
};
