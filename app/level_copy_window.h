// The level copy window ("Copia livello"): copies the columns, beams and
// slab fields of one level onto a selection of other levels, for a selection
// of column lines, spans and slab zones, then checks the model again.
//
// Each selection field is read when it is left: the text is rewritten in the
// normal form of the selection and turns red; typing turns it black again, so
// red means "read as shown". The "T" / "N" buttons select everything or
// nothing.
#pragma once

#include "app/option_window.h"
#include "model/fields.h"

class QLineEdit;
class QPushButton;

class TtbCopy : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbCopy(QWidget* parent = nullptr);
  ~TtbCopy() override;

  QLineEdit* EditSrc;
  QLineEdit* EditLiv;
  QLineEdit* EditPil;
  QLineEdit* EditTrv;
  QLineEdit* EditSol;
  QPushButton* BtnLiv;
  QPushButton* BtnPil;
  QPushButton* BtnTrv;
  QPushButton* BtnSol;
  QPushButton* Button1;  // "Copia"
  QPushButton* Button2;  // "Annulla"

  void FormActivate() {}
  void EditSrcExit();
  void EditLivExit();
  void EditPilExit();
  void EditTrvExit();
  void EditSolExit();
  // The all / none toggle of the field beside `button`.
  void BtnClick(QPushButton* button);
  // Runs the copy; the window closes when something was copied.
  void Button1Click();
  void Button2Click();

  int SourceLevel() const { return source_; }
  const LevelRangeList& Levels() const { return levels_; }
  const LevelRangeList& ColumnLines() const { return columns_; }
  const LevelRangeList& Spans() const { return spans_; }
  const LevelRangeList& SlabZones() const { return zones_; }

  // Whether a field's text has been read as shown (drawn in red).
  static bool IsRead(const QLineEdit* edit);

 protected:
  void FormClose() override;

 private:
  // Reads a selection field into `list` with the bounds lo..hi and rewrites it.
  void ReadSelection(QLineEdit* edit, LevelRangeList& list, int lo, int hi);
  QLineEdit* FieldOf(QPushButton* button) const;

  int16_t source_ = 0;
  LevelRangeList levels_{};
  LevelRangeList columns_{};
  LevelRangeList spans_{};
  LevelRangeList zones_{};
};

// The level copy window while it is open.
extern TtbCopy* tbCopy;

// Makes the window known to the main window as "tbCopy" ("Dati > Copia livelli").
void RegisterLevelCopyWindow();
