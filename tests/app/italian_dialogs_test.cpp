// The dialogs speak Italian: Qt's own translations for the dialogs it draws,
// the program's printer set-up, and the commands whose work is not in this
// version yet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "app/application.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/app/grid_typing.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

// Findable texts are those of push buttons and labels at any depth below the widget. The ampersand
// that marks a shortcut key is stripped, so "&Annulla" and "Annulla" compare equal. text() returns
// a copy, so the widgets themselves keep their marks.
QStringList Texts(QWidget* w) {
  QStringList out;
  for (auto* b : w->findChildren<QPushButton*>()) out << b->text().remove(QLatin1Char('&'));
  for (auto* l : w->findChildren<QLabel*>()) out << l->text().remove(QLatin1Char('&'));
  return out;
}

TEST(ItalianDialogs, TheSaveDialogShowsItalianLabels) {
  TestApplication();
  ASSERT_TRUE(InstallItalianTranslations()) << "qtbase_it not found: package qt6-translations-l10n";
  QFileDialog dialog(nullptr, QStringLiteral("Salva con nome"));
  // A dialog drawn by the platform has no Qt child widgets for Texts() to search, so Qt is made to
  // build its own. The option must be set before the dialog is shown.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("Progetti Pelsar (*.pel)"), QStringLiteral("File di testo (*.txt)")});
  dialog.show();
  EXPECT_TRUE(WaitExposed(&dialog));
  const QStringList texts = Texts(&dialog);
  EXPECT_TRUE(texts.contains(QStringLiteral("Salva"))) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Annulla"))) << texts.join(QLatin1Char('|')).toStdString();
  // The English words must be gone as well: finding "Annulla" alone would not exclude a second,
  // untranslated button.
  EXPECT_FALSE(texts.contains(QStringLiteral("Cancel")));
  EXPECT_FALSE(texts.contains(QStringLiteral("Save")));
  dialog.reject();
}

TEST(ItalianDialogs, StandardButtonsReadInItalian) {
  TestApplication();
  ASSERT_TRUE(InstallItalianTranslations());
  QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annulla"));
  EXPECT_EQ(box.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Apri"));
}

TEST(PrinterSetup, ChoosesPaperAndOrientationOfTheProgramPrinter) {
  TestApplication();
  QPrinter& printer = ProgramPrinter();
  // The starting page is set explicitly because the printer is reached by reference and outlives
  // the dialogs. Without it the A4 checks would depend on what was left in the printer before.
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // With a null parent no Qt object owns the dialog, so the unique_ptr must free it.
  std::unique_ptr<QDialog> dialog(NewPrinterSetupDialog(nullptr));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Impostazione stampante"));
  auto* size = dialog->findChild<QComboBox*>(QStringLiteral("PaperSize"));
  auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("Landscape"));
  ASSERT_NE(dialog->findChild<QComboBox*>(QStringLiteral("PrinterName")), nullptr);
  ASSERT_NE(size, nullptr);
  ASSERT_NE(landscape, nullptr);
  // Each paper is identified by its QPageSize id stored as item data, so the test selects by
  // findData() and does not depend on the order or wording of the list.
  EXPECT_EQ(size->currentData().toInt(), static_cast<int>(QPageSize::A4));
  size->setCurrentIndex(size->findData(static_cast<int>(QPageSize::A3)));
  landscape->setChecked(true);
  dialog->reject();  // Cancel changes nothing
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
  // reset() deletes the first dialog, which leaves size and landscape pointing at freed widgets.
  // Both controls are therefore looked up again in the new dialog before use.
  dialog.reset(NewPrinterSetupDialog(nullptr));
  size = dialog->findChild<QComboBox*>(QStringLiteral("PaperSize"));
  size->setCurrentIndex(size->findData(static_cast<int>(QPageSize::A3)));
  dialog->findChild<QRadioButton*>(QStringLiteral("Landscape"))->setChecked(true);
  dialog->accept();
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

class NotYetAvailable : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form = ShowMainForm();
  }
  void TearDown() override {
    // The form is released here and not left to the fixture's destructor, so that the window is
    // gone before the window classes and the building are.
    form.reset();
    ClearWindowClasses();
    DestroyBuilding();
  }
  RecordingUserInterface ui;
  TestAnalysisLayer analysis;  // every operation answered by its default
  std::unique_ptr<TMainForm> form;
};

TEST_F(NotYetAvailable, ACommandWithoutItsWorkSaysSoInItalian) {
  for (const char* name : {"ModelloGenera", "ActionAnalisi", "ActionTabulato", "EditPianta", "ActionLivelli",
                           "EditTelai"}) {
    // Emptying the record for each command makes the count of exactly one box below apply to that
    // command alone.
    ui.messageBoxes.clear();
    QAction* a = form->Action(name);
    ASSERT_NE(a, nullptr) << name;
    // trigger() does nothing on a disabled action, so the command is switched on whatever state
    // the new building gave it.
    a->setEnabled(true);
    a->trigger();
    ASSERT_EQ(ui.messageBoxes.size(), 1u) << name;
    EXPECT_EQ(ui.messageBoxes[0].text, "Funzione non ancora disponibile in questa versione") << name;
    // The box is titled with the command's own menu text less its shortcut mark, so the expected
    // caption is derived from the action and follows any change of the menu.
    QString caption = a->text();
    caption.remove(QLatin1Char('&'));
    EXPECT_EQ(ui.messageBoxes[0].caption, caption.toStdString()) << name;
  }
}

TEST_F(NotYetAvailable, ACommandWhoseWorkIsThereSaysNothing) {
  int runs = 0;
  // Giving the layer a function for this operation replaces the default answer. The same command
  // as in the test above must then run it once and show no box.
  analysis.runModelGeneration = [&runs] { ++runs; };
  form->Action("ModelloGenera")->setEnabled(true);
  form->Action("ModelloGenera")->trigger();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ui.messageBoxes.empty());
}

}  // namespace
