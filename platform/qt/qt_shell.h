// What the windows ask of the desktop: open a web page, an e-mail message or
// a file with the program the desktop associates with it, and open the
// program's help file.
//
// Everything goes through one replaceable opener, so tests can see what would
// be opened without starting anything. No shell command line is ever built.
#pragma once

#include <functional>
#include <string>

class QUrl;
class QWidget;

// Opens a URL with the desktop's handler (QDesktopServices::openUrl by
// default); true when the desktop took it.
using UrlOpener = std::function<bool(const QUrl& url)>;
UrlOpener& DesktopUrlOpener();
bool OpenWithDesktop(const QUrl& url);

// The help file: its path as the main window sets it at start-up (the program
// folder followed by "Pel.hlp"); empty until then.
std::string& HelpFile();
// The help file that exists on disk: HelpFile() itself, or the same name in
// upper or lower case in the same folder; empty when there is none.
std::string ExistingHelpFile();
// Opens the help file with the desktop's viewer. The context (the help
// context of the window or menu, or a topic) chooses nothing yet: the file
// is opened at its start. Without the file (no help file ships with this
// version) a message box says that the program has no online help.
void ShowHelp(int context);
