// The program's pictures, drawn in code: the application icon ("icona"), the
// five custom cursors, the splash picture and the tool-bar images.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The application icon.
QIcon ProgramIcon();
// The icon picture at a given size (the about box shows it large).
QPixmap ProgramIconPixmap(int size);

// The custom cursors registered at start-up, by number.
enum ProgramCursorId {
  CursorHandFlat = 1,
  CursorHandGrab = 2,
  CursorHandPnt = 3,
  CursorZoomUp = 4,
  CursorZoomDn = 5,
};
// Draws the five cursors once; later calls do nothing.
void RegisterProgramCursors();
// The cursor of that number; the arrow for an unknown number.
QCursor ProgramCursor(int id);
// True once RegisterProgramCursors has run.
bool ProgramCursorsRegistered();

// The picture of the splash window.
QPixmap SplashPicture();

// Tool-bar images of the main window.
enum ToolBarImage {
  ImageNew,
  ImageOpen,
  ImageSave,
  ImageDelete,
  ImageInsert,
  ImagePrevious,
  ImageNext,
  ImageUp,
  ImageDown,
  ImageModel,
  ImageSolid,
  ImageDrawingOptions,
  ImageAnalysis,
  ImageDesign,
  ImageReport,
  ImageDrawings,
};
QIcon ToolBarIcon(ToolBarImage image);
