// What the drawing sheets' windows share: the page view of the previews,
// their "Zoom" and "Foglio" lists, the preview printer and its sheet, the
// push buttons, the save dialog of an export and the telling of a DXF result.
#pragma once

#include <QImage>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui.h"

class QComboBox;
class QLabel;
class QPushButton;
class QtPagePrinter;
struct SheetDxfResult;

// Told when the composition or the preview has no drawing.
inline constexpr char kNothingToPrint[] = "Niente da stampare. Controllare la selezione dei disegni";

// A message box without caption.
void SheetMessage(const std::string& text, MessageIcon icon);

// The printer of the previews, on the paper of the program's printer, in the
// orientation the hub keeps.
std::unique_ptr<QtPagePrinter> MakePreviewPrinter();

// The controls both previews share: "Zoom" and "Foglio".
QComboBox* PreviewZoomList(QWidget* parent);
QComboBox* PreviewSheetList(QWidget* parent);

// "Foglio": entry 0 landscape, 1 portrait. When it differs from the
// orientation in use, the hub's orientation and the printer's turn and the
// sheet measures the page again; false when nothing changed.
bool TurnPreviewSheet(const QComboBox* foglio, QtPagePrinter& printer);
// A new sheet on the printer in the hub's orientation (the previous one
// deleted).
void MakePreviewSheet(QtPagePrinter& printer, uint8_t style);

// The file chosen in a save dialog; empty when cancelled.
QString AskSheetFile(QWidget* parent, const QStringList& filters, const QString& name, const QString& suffix,
                     int* filter = nullptr);
// A push button with its caption and object name.
QPushButton* SheetButton(const QString& caption, const char* name, QWidget* parent);
// A path chosen in a dialog as the file functions take it.
std::string NativeSheetPath(const QString& path);
// A DXF result told to the user: the files written in the status bar, a
// failure in a message box.
bool ReportSheetDxf(const SheetDxfResult& result);
// The scale of a drawing as the lists show it.
QString SheetScaleText(int kind, int32_t scale);

// The page of a page printer at a zoom, in a scrolling area.
class SheetPageView : public QScrollArea {
 public:
  explicit SheetPageView(QWidget* parent);
  // Zoom entry of the list (0..7).
  void SetZoom(int entry) { zoom_ = entry; }
  void Show(QtPagePrinter& printer, int page);
  const QImage& Image() const { return image_; }

 protected:
  // The fitting zooms follow the window's size.
  void resizeEvent(QResizeEvent* event) override;

 private:
  QtPagePrinter* printer_ = nullptr;
  int page_ = 1;
  QLabel* label_;
  QImage image_;
  int zoom_ = 7;
};
