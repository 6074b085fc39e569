// The modal dialogs of the main window that belong to the desktop: the file
// open and save dialogs and the printer set-up. Each runs through a
// replaceable function, so tests answer them without a modal loop.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;
class QPrinter;

struct FileDialogRequest {
  bool save = false;           // a save dialog (asks before overwriting) or an open dialog
  QString caption;             // empty: the desktop's default
  QString folder;              // initial folder
  QStringList filters;         // Qt name filters, "Description (*.ext)"
  int filterIndex = 1;         // 1-based filter chosen at start
  QString defaultSuffix;       // added to a name typed without extension
  QString fileName;            // initial file name
};

struct FileDialogResult {
  bool accepted = false;
  QString path;         // the chosen file
  int filterIndex = 1;  // 1-based filter chosen
};

using FileDialogFunction = std::function<FileDialogResult(QWidget* parent, const FileDialogRequest& request)>;
// The dialog in force; by default a QFileDialog.
FileDialogFunction& FileDialogRunner();
FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request);

// The program's one printer, shared by the printer set-up, the report and the
// drawings.
QPrinter& ProgramPrinter();

// The printer set-up: the choice of printer, paper size and orientation of
// ProgramPrinter(), applied on OK. The dialog is the caller's to run and free.
QDialog* NewPrinterSetupDialog(QWidget* parent);
// Runs the printer set-up; by default NewPrinterSetupDialog, modal.
using PrinterSetupFunction = std::function<void(QWidget* parent)>;
PrinterSetupFunction& PrinterSetupRunner();
void RunPrinterSetup(QWidget* parent);
