// The about box: an MDI child with the program's icon, its name and version,
// the maker and three links (the maker's web page, a request for information
// and a request for support by e-mail).
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The maker's addresses; settings of the installation, read at start-up from
// the file "pelsar.ini" in the program folder (section [Produttore], keys
// SitoWeb, EmailInformazioni, EmailAssistenza, Indirizzo, Telefono). Empty by
// default: a link whose address is empty does nothing.
struct MakerSettings {
  QString webAddress;
  QString infoMail;
  QString supportMail;
  QString postalAddress;
  QString telephone;
};
MakerSettings& Maker();
// Reads the settings from an INI file; a missing file leaves them empty.
void LoadMakerSettings(const QString& iniFile);

// Opens the maker's web page with the desktop (nothing when the address is empty).
void OpenMakerWebPage();

class TAboutBox : public QWidget {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;

  QLabel* ProductName;
  QLabel* Version;
  QLabel* Label2;  // the maker's web page
  QLabel* Label3;  // request for information by e-mail
  QLabel* Label8;  // request for support by e-mail

  void Label2Click();
  void Label3Click();
  void Label8Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
};

// The about box while it exists.
extern TAboutBox* AboutBox;

// Creates the about box as an MDI child of the main window when it does not
// exist, then shows it.
void ShowAboutBox();
// Centres the about box on the main window's workspace (the main window does
// it again when it is first shown, as the workspace has no size before).
void CentreAboutBox();
