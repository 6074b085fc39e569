// The 3D view's picture: drawn off screen at the printer's resolution,
// saved as a file, or placed on a page in the single-drawing preview.
#include "views/solid_view.h"

#include <GL/gl.h>

#include <QBuffer>
#include <QFile>
#include <cmath>

#include "app/window_factory.h"
#include "model/files/file_io.h"
#include "model/hub/flux.h"
#include "platform/page_printer.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/qt/opengl_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui.h"
#include "views/sheet_windows.h"
#include "views/view_printing.h"

namespace {

// Saving the picture: where it went, or why not.
enum {
  // Numbers of string resources, read through LoadResString.
  kPictureSavedText = 29988,
  kPictureNotSavedText = 29989,
  kAnimationRunningText = 29990,
  kNotReadyText = 29991,
  kImageFailedText = 29992,
};

// Shows the message with the path filled in and, on the next line, the reason.
void TellPictureNotSaved(const QString& path, const std::string& why, const std::string& caption) {
  UI().MessageBox(FormatC(LoadResString(kPictureNotSavedText).c_str(), ToCp1252(path).c_str()) + "\n" + why, caption,
                  IconError, ButtonsOk);
}

}  // namespace

// Fills picture_ with the still model. A failure goes to `why` when the caller passes one, so that
// the caller can show it in its own message.
bool TglMdl::DrawPicture(std::string* why) {
  // A refusal here is silent without `why`; later failures open a message box instead.
  if (animating_ || !glReady_) {
    if (why) *why = LoadResString(animating_ ? kAnimationRunningText : kNotReadyText);
    return false;
  }
  const PrinterPageMetrics pm = SystemPrinterMetrics();
  // Half the printer's dots for the panel's size taken at 96 dpi: 800 pixels on a 600 dpi printer
  // give 800 x 600 / 96 x 0.5 = 2500.
  const QSize size(static_cast<int>(std::lround(canvas_->width() * pm.dpiX / 96.0 * 0.5)),
                   static_cast<int>(std::lround(canvas_->height() * pm.dpiY / 96.0 * 0.5)));
  QString error;
  const double aspect = aspect_;
  picture_ = canvas_->RenderOffscreen(
      size,
      [&] {
        // Makes SetupFog choose a white background, so it must be set before that call.
        offscreen_ = true;
        // ApplyView takes its proportions from aspect_, so the picture's own replace the panel's
        // while it is drawn.
        aspect_ = size.height() > 0 ? double(size.width()) / size.height() : 1;
        SetupLights();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        SetupFog();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ApplyView(false);
        if (modelList_) glCallList(modelList_);
        offscreen_ = false;
        aspect_ = aspect;
        // Called again after offscreen_ is false, to put the grey background of the window back as
        // the clear colour.
        SetupFog();
      },
      &error);
  if (picture_.isNull()) {
    // No off-screen buffer: the picture is the panel as shown.
    picture_ = canvas_->Picture();
    if (picture_.isNull()) {
      const std::string text = std::string(kGlInitError) + "\n" + Utf8ToCp1252(error.toStdString());
      if (why)
        *why = text;
      else
        UI().MessageBox(text, ToCp1252(windowTitle()), IconError, ButtonsOk);
      return false;
    }
  }
  // Stays false until the panel is next painted, when OpenGLCanvasPaint marks the picture as old.
  pictureStale_ = false;
  return true;
}

// The image is encoded in memory first, so a failed encoding leaves an existing file at `path`
// untouched. Each way of failing shows its own message and returns false.
bool WriteSolidPicture(const QImage& picture, const QString& path, const char* format, const std::string& caption) {
  if (picture.isNull()) {
    TellPictureNotSaved(path, LoadResString(kNotReadyText), caption);
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format)) {
    TellPictureNotSaved(path, LoadResString(kImageFailedText), caption);
    return false;
  }
  int failure = FileFailureNone;
  if (!WriteFileSafely(QFile::encodeName(path).toStdString(),
                       std::string(bytes.constData(), static_cast<size_t>(bytes.size())), &failure)) {
    // A failed write that gave no reason is reported with the general write error.
    TellPictureNotSaved(path, LoadResString(failure != FileFailureNone ? failure : FileWriteError), caption);
    return false;
  }
  ShowNotice(FormatC(LoadResString(kPictureSavedText).c_str(), ToCp1252(path).c_str()));
  return true;
}

bool TglMdl::SavePicture(const QString& path) {
  std::string why;
  // Passing `why` keeps DrawPicture from opening a box of its own, so the user sees one message,
  // with the path in it.
  if (!DrawPicture(&why)) {
    TellPictureNotSaved(path, why, ToCp1252(windowTitle()));
    return false;
  }
  return WriteSolidPicture(picture_, path, "PNG", ToCp1252(windowTitle()));
}

void TglMdl::SavePictureAs() {
  FileDialogRequest request;
  request.save = true;
  request.caption = QStringLiteral("Salva immagine");
  request.filters = {QStringLiteral("Immagine PNG (*.png)")};
  request.defaultSuffix = QStringLiteral("png");
  request.fileName = QStringLiteral("Modello solido.png");
  const FileDialogResult chosen = RunFileDialog(this, request);
  // Cancelling, or an empty path, ends here without a message.
  if (chosen.accepted && !chosen.path.isEmpty()) SavePicture(chosen.path);
}

void TglMdl::BtnPrinterClick() {
  // No `why` is passed, so DrawPicture reports a failed drawing itself.
  if (animating_ || !DrawPicture()) return;
  // Set before the preview opens, so that the page is already turned the printer's way.
  Flux.printerOrientation = SystemPrinterOrientation();
  ShowSingleDrawingPreview(DrawingPicture3D, this);
}
