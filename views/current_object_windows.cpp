#include "views/current_object_windows.h"

TfrmCurMon* frmCurMon = nullptr;
TfrmCurPil* frmCurPil = nullptr;
TfrmCurSol* frmCurSol = nullptr;
TfrmCurTrv* frmCurTrv = nullptr;

TfrmCurMon::TfrmCurMon(QWidget* parent) : QWidget(parent) {}
void TfrmCurMon::FormActivate() {}
void TfrmCurMon::ApplyTemplate(ColumnLineRecord&) {}
bool TfrmCurMon::ApplyX() const { return false; }
bool TfrmCurMon::ApplyY() const { return false; }

TfrmCurPil::TfrmCurPil(QWidget* parent) : QWidget(parent) {}
void TfrmCurPil::FormActivate() {}
void TfrmCurPil::ApplyTemplate(ColumnRecord&) {}

TfrmCurSol::TfrmCurSol(QWidget* parent) : QWidget(parent) {}
void TfrmCurSol::FormActivate() {}
void TfrmCurSol::ApplyTemplate(SlabFieldRecord&) {}
bool TfrmCurSol::ApplySlabType() const { return false; }

TfrmCurTrv::TfrmCurTrv(QWidget* parent) : QWidget(parent) {}
void TfrmCurTrv::FormActivate() {}
void TfrmCurTrv::ApplyTemplate(SpanRecord&) {}

void CreateCurrentObjectWindows() {}
