/*
 * Holds the maker's contact settings and builds the about box that shows them. The settings are
 * one shared object, filled from an INI file and read both when the box is built and again at each
 * click on a link. The box registers itself in the global AboutBox pointer, which lets a second
 * request raise the existing box instead of making another. Load the settings before the box is
 * created, since its labels, tooltips and cursors are not refreshed afterwards.
 */
#include "app/about.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_shell.h"

TAboutBox* AboutBox = nullptr;

// The object is built on the first call, so callers that come before LoadMakerSettings get empty
// strings.
MakerSettings& Maker() {
  static MakerSettings settings;
  return settings;
}

void LoadMakerSettings(const QString& iniFile) {
  QSettings ini(iniFile, QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("Produttore"));
  // All five fields are assigned, so a key that is absent empties its field even if an earlier
  // load had filled it. Trimming makes a value of blanks count as empty in the isEmpty tests that
  // switch the links off.
  MakerSettings& m = Maker();
  m.webAddress = ini.value(QStringLiteral("SitoWeb")).toString().trimmed();
  m.infoMail = ini.value(QStringLiteral("EmailInformazioni")).toString().trimmed();
  m.supportMail = ini.value(QStringLiteral("EmailAssistenza")).toString().trimmed();
  m.postalAddress = ini.value(QStringLiteral("Indirizzo")).toString().trimmed();
  m.telephone = ini.value(QStringLiteral("Telefono")).toString().trimmed();
}

namespace {

void OpenMail(const QString& address, const QString& subject, const QString& body) {
  if (address.isEmpty()) return;
  // Subject and body are percent-encoded because a space, tab or '&' in them would break the
  // query; a tab becomes %09. The address goes in as it is, and strict parsing rejects a malformed
  // result.
  const QUrl url(QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(subject)) + QStringLiteral("&body=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(body)),
                 QUrl::StrictMode);
  if (url.isValid()) OpenWithDesktop(url);
}

QLabel* LinkLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setUnderline(true);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(pal);
  return label;
}

}  // namespace

void OpenMakerWebPage() {
  QString address = Maker().webAddress;
  if (address.isEmpty()) return;
  // Accepts an address typed without a scheme and supplies one.
  QUrl url = QUrl::fromUserInput(address);
  if (url.isValid()) OpenWithDesktop(url);
}

TAboutBox::TAboutBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Informazioni sul programma"));
  setWindowIcon(ProgramIcon());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  outer->addWidget(panel);

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->setHorizontalSpacing(16);
  auto* picture = new QLabel(panel);
  picture->setPixmap(ProgramIconPixmap(64));
  picture->setAlignment(Qt::AlignTop);
  grid->addWidget(picture, 0, 0, 7, 1);

  ProductName = new QLabel(panel);
  QFont big = ProductName->font();
  big.setBold(true);
  big.setPixelSize(18);
  ProductName->setFont(big);
  Version = new QLabel(panel);
  const MakerSettings& m = Maker();
  auto* maker = new QLabel(QStringLiteral("Kelmora"), panel);
  auto* address = new QLabel(m.postalAddress, panel);
  auto* phone = new QLabel(m.telephone, panel);
  // A hidden label keeps its grid row number, so the rows below need no renumbering.
  address->setVisible(!m.postalAddress.isEmpty());
  phone->setVisible(!m.telephone.isEmpty());
  Label2 = LinkLabel(m.webAddress.isEmpty() ? QStringLiteral("Sito web") : m.webAddress, panel);
  Label3 = LinkLabel(QStringLiteral("Richiesta informazioni"), panel);
  Label8 = LinkLabel(QStringLiteral("Richiesta assistenza"), panel);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3->setObjectName(QStringLiteral("Label3"));
  Label8->setObjectName(QStringLiteral("Label8"));
  ProductName->setObjectName(QStringLiteral("ProductName"));
  Version->setObjectName(QStringLiteral("Version"));
  const bool active[3] = {!m.webAddress.isEmpty(), !m.infoMail.isEmpty(), !m.supportMail.isEmpty()};
  QLabel* links[3] = {Label2, Label3, Label8};
  for (int i = 0; i < 3; ++i) {
    // Every link gets the filter, even one without an address: its click handler then returns
    // without opening anything.
    links[i]->installEventFilter(this);
    if (active[i]) links[i]->setCursor(Qt::PointingHandCursor);
  }
  if (!m.infoMail.isEmpty()) Label3->setToolTip(m.infoMail);
  if (!m.supportMail.isEmpty()) Label8->setToolTip(m.supportMail);

  int row = 0;
  // These take rows 0 to 6, the seven the picture spans; Label8 follows in row 7.
  for (QWidget* w : {static_cast<QWidget*>(ProductName), static_cast<QWidget*>(Version),
                     static_cast<QWidget*>(maker), static_cast<QWidget*>(address), static_cast<QWidget*>(phone),
                     static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3)})
    grid->addWidget(w, row++, 1);
  grid->addWidget(Label8, row++, 1);
  // The texts must be set before the first show, because ShowAboutBox measures the box earlier
  // than that.
  FormShow();
  AboutBox = this;
}

TAboutBox::~TAboutBox() {
  // The test keeps the end of one box from clearing the pointer to another.
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::showEvent(QShowEvent* event) {
  FormShow();
  QWidget::showEvent(event);
}

void TAboutBox::FormShow() {
  ProductName->setText(QStringLiteral("Tovanel3 2000"));
  Version->setText(QStringLiteral("Versione ") + QStringLiteral("9.80"));
  adjustSize();
}

void TAboutBox::closeEvent(QCloseEvent* event) {
  // WA_DeleteOnClose deletes the box later, from the event loop. Clearing the pointer now makes a
  // ShowAboutBox call in between create a new box rather than raise the closing one.
  if (AboutBox == this) AboutBox = nullptr;
  event->accept();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == Label2) Label2Click();
    if (watched == Label3) Label3Click();
    if (watched == Label8) Label8Click();
  }
  // The base class returns false, so the label still receives the event.
  return QWidget::eventFilter(watched, event);
}

void TAboutBox::Label2Click() { OpenMakerWebPage(); }

void TAboutBox::Label3Click() {
  OpenMail(Maker().infoMail, QStringLiteral("Richiesta informazioni PELSAR 2000"),
           QStringLiteral("\t\tSpettabile Kelmora, vogliate inviarmi informazioni su... "));
}

void TAboutBox::Label8Click() {
  OpenMail(Maker().supportMail, QStringLiteral("Richiesta assistenza PELSAR 2000"),
           QStringLiteral("\t\tSpettabile Kelmora, si richiede ... "));
}

void ShowAboutBox() {
  if (AboutBox) {
    ShowChildWindow(AboutBox);
    return;
  }
  auto* box = new TAboutBox();
  QMdiSubWindow* sub = AddChildWindow(box);
  if (sub) {
    // A tool-window border with its system menu; sized to its contents and
    // centred on the main window's workspace.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    sub->setWindowIcon(ProgramIcon());
    // Contents first, then the frame around them, whose size hint depends on the box. Centring
    // comes last because it uses the final width and height.
    box->adjustSize();
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
    sub->show();
    CentreAboutBox();
  }
}

void CentreAboutBox() {
  if (!AboutBox) return;
  // The cast gives null while the box is not wrapped in an MDI child, and nothing is moved.
  auto* sub = qobject_cast<QMdiSubWindow*>(AboutBox->parentWidget());
  if (!sub || !sub->mdiArea()) return;
  const QRect area = sub->mdiArea()->viewport()->rect();
  // For an area 800 wide the centre is 399, so a window 300 wide goes to x = 249. In an area 200
  // wide the sum is 99 - 150 = -51, raised to 0 to keep the left edge and title bar in view.
  sub->move(std::max(0, area.center().x() - sub->width() / 2), std::max(0, area.center().y() - sub->height() / 2));
}
