// The current-object windows: "Montante Corrente", "Pilastro Corrente",
// "Solaio Corrente" and "Trave Corrente". Each shows and edits one template of
// CurrentObjectTemplates, which the plan editor copies into new items; while
// the editor modifies, a click copies only the fields whose apply box is
// checked into the item clicked. The frame view uses the column and beam
// windows the same way.
//
// The four windows are made once, hidden, with the first building, and live
// until the program ends.
#pragma once

#include <QWidget>

struct ColumnLineRecord;
struct ColumnRecord;
struct SlabFieldRecord;
struct SpanRecord;

class TfrmCurMon : public QWidget {
 public:
  explicit TfrmCurMon(QWidget* parent = nullptr);
  // Refreshes the window from its template.
  void FormActivate();
  // Copies the checked fields of the template into `line`.
  void ApplyTemplate(ColumnLineRecord& line);
  // The apply flags of "coord. X" and "coord. Y".
  bool ApplyX() const;
  bool ApplyY() const;
};

class TfrmCurPil : public QWidget {
 public:
  explicit TfrmCurPil(QWidget* parent = nullptr);
  void FormActivate();
  void ApplyTemplate(ColumnRecord& column);
};

class TfrmCurSol : public QWidget {
 public:
  explicit TfrmCurSol(QWidget* parent = nullptr);
  void FormActivate();
  void ApplyTemplate(SlabFieldRecord& slab);
  // The apply flag of the slab type ("Impalcato").
  bool ApplySlabType() const;
};

class TfrmCurTrv : public QWidget {
 public:
  explicit TfrmCurTrv(QWidget* parent = nullptr);
  void FormActivate();
  void ApplyTemplate(SpanRecord& beam);
};

// Null until CreateCurrentObjectWindows has run.
extern TfrmCurMon* frmCurMon;
extern TfrmCurPil* frmCurPil;
extern TfrmCurSol* frmCurSol;
extern TfrmCurTrv* frmCurTrv;

// Makes the four hidden windows (once).
void CreateCurrentObjectWindows();
