/*
 * Shows a TnsGrid in a Qt window: the grid holds the cells, the selection and the editing rules,
 * while a model, a selection model, a delegate and a table view translate between it and Qt.
 * Clicks, keys and editor input go to the grid first. The window, registered with SetView, then
 * refreshes the model, cursor, widths and size to match. The flags syncing_ and fitting_ mark
 * changes made by this code itself, so that they are not taken for the user's. The window owns its
 * grid, and the helper objects only borrow it.
 */
#include "app/grids/tns_grid_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "platform/qt/qt_ui.h"

// ---- model ---------------------------------------------------------------------

class GridTableModel : public QAbstractTableModel {
 public:
  GridTableModel(TnsGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // A valid parent asks for the children of a cell. A table has none, and any other answer would
    // make Qt see a tree.
    return parent.isValid() ? 0 : grid_->RowCount();
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : grid_->ColumnCount();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return QVariant();
    const int c = index.column(), r = index.row();
    // An index may have been made before the grid shrank, so it is checked against the current
    // size before Cell() is read.
    if (r >= grid_->RowCount() || c >= grid_->ColumnCount()) return QVariant();
    const GridColumnDef& def = grid_->Column(c);
    const GridCell& cell = grid_->Cell(c, r);
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        // A check box column gives no text; its state goes out under CheckStateRole alone.
        if (def.Kind == GridCheckBox) return QVariant();
        return FromCp1252(grid_->DisplayText(c, r));
      case Qt::CheckStateRole:
        // With no state returned, Qt draws no box at all, so an empty cell looks different from an
        // unchecked one.
        if (def.Kind != GridCheckBox || cell.empty) return QVariant();
        return cell.value.ToBool() ? Qt::Checked : Qt::Unchecked;
      case Qt::BackgroundRole:
        if (cell.colour == CellNotApplicable) return QColor(192, 192, 192);
        // Cells coloured CellEditing use the palette's tool-tip pair: ToolTipBase here,
        // ToolTipText under ForegroundRole. Change both together, or the text may become
        // unreadable under some palettes.
        if (cell.colour == CellEditing) return QApplication::palette().color(QPalette::ToolTipBase);
        return QApplication::palette().color(QPalette::Base);
      case Qt::ForegroundRole:
        // Tested before the editing colour, so a red cell keeps its red text even while it is
        // coloured CellEditing.
        if (!cell.empty && (cell.style == TextRed || cell.style == TextBoldRed)) return QColor(Qt::red);
        if (cell.colour == CellEditing) return QApplication::palette().color(QPalette::ToolTipText);
        return QVariant();
      case Qt::FontRole:
        if (!cell.empty && (cell.style == TextBoldRed || cell.style == TextBold)) {
          QFont bold(QStringLiteral("Tahoma"));
          // Same family and pixel size as the font set in the window's constructor, so bold cells
          // line up with the others.
          bold.setPixelSize(11);
          bold.setBold(true);
          return bold;
        }
        return QVariant();
      case Qt::TextAlignmentRole: return static_cast<int>(Alignment(def.Alignment));
      case Qt::ToolTipRole: return FromCp1252(def.Hint);
      default: return QVariant();
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal) {
      if (section < 0 || section >= grid_->ColumnCount()) return QVariant();
      const GridColumnDef& def = grid_->Column(section);
      if (role == Qt::DisplayRole) return FromCp1252(def.Caption);
      if (role == Qt::ToolTipRole) return FromCp1252(def.Hint);
      if (role == Qt::TextAlignmentRole) return static_cast<int>(Alignment(def.Alignment));
      return QVariant();
    }
    // Marks the selected row with a small arrow and leaves the other rows blank. The text depends
    // on the grid's selection, so HeaderChanged() has to follow each move.
    if (role == Qt::DisplayRole) return section == grid_->SelectedRow() ? QStringLiteral("\u25B8") : QString();
    return QVariant();
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = index.column(), r = index.row();
    // Past the last column the grid is not asked; CanEdit gets only columns that exist.
    if (c >= grid_->ColumnCount()) return f;
    // The two kinds of editable cell get different flags: a check box is toggled in place through
    // setData, the others let the view open an editor from the delegate.
    if (grid_->CanEdit(c, r)) {
      if (grid_->Column(c).Kind == GridCheckBox)
        f |= Qt::ItemIsUserCheckable;
      else
        f |= Qt::ItemIsEditable;
    }
    return f;
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    // Only check boxes are written through the model. Text and list values go from the delegate
    // straight to the grid, and `value` is not used here because ToggleCheck works out the new
    // state itself.
    if (role != Qt::CheckStateRole || !index.isValid()) return false;
    // A click that the row check refused to follow does not reach another row.
    if (index.row() != grid_->SelectedRow() || index.column() != grid_->SelectedColumn()) return false;
    grid_->ToggleCheck(index.column(), index.row());
    return true;
  }

  // Nothing happens between the two calls because the data lives in the grid. The pair makes the
  // view drop its indexes, current cell and editors, so the cursor must be put back afterwards, as
  // RowsReset does.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  void RowChanged(int row) {
    // Without columns the right-hand index would be column -1, which is invalid.
    if (row < 0 || row >= grid_->RowCount() || grid_->ColumnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, grid_->ColumnCount() - 1));
  }
  void HeaderChanged() {
    // The whole header is refreshed because the row that last carried the arrow is not remembered
    // here.
    if (grid_->RowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, grid_->RowCount() - 1);
  }

 private:
  static Qt::Alignment Alignment(uint8_t a) {
    if (a == GridAlignRight) return Qt::AlignRight | Qt::AlignVCenter;
    if (a == GridAlignCentre) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
  }
  // Borrowed from the window. Each query reads the grid afresh and no cell is cached here.
  TnsGrid* grid_;
};

// ---- selection: GridBeforeSelect decides whether the cursor moves ----------------

class GridSelectionModel : public QItemSelectionModel {
 public:
  GridSelectionModel(TnsGrid* grid, QAbstractItemModel* model, QObject* parent)
      : QItemSelectionModel(model, parent), grid_(grid) {}

  // Qt calls this for clicks and cursor moves. A different cell is not made current here: with the
  // cursor on row 2, a click on row 5, column 1 becomes MoveTo(1, 5), column first. If the grid
  // accepts, SelectionChanged() calls Sync(); if it refuses, Qt's current cell has not moved.
  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    if (syncing_ || !index.isValid()) {
      QItemSelectionModel::setCurrentIndex(index, command);
      return;
    }
    // The grid is already on this cell, so it is not asked again; Sync only restores the
    // highlight.
    if (index.row() == grid_->SelectedRow() && index.column() == grid_->SelectedColumn()) {
      Sync(index);
      return;
    }
    // The grid moves the selection (or keeps it) and the window follows.
    grid_->MoveTo(index.column(), index.row());
  }
  // Outside Sync the requested cell is ignored and the current one selected again, so the
  // highlight cannot part from the cursor after a click the grid refused.
  void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    if (syncing_) {
      QItemSelectionModel::select(index, command);
      return;
    }
    QItemSelectionModel::select(currentIndex(), QItemSelectionModel::ClearAndSelect);
  }
  // Same rule for ranges: a drag across several cells still leaves just the current one selected.
  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override {
    if (syncing_) {
      QItemSelectionModel::select(selection, command);
      return;
    }
    QItemSelectionModel::select(QItemSelection(currentIndex(), currentIndex()), QItemSelectionModel::ClearAndSelect);
  }

  // Makes `index` current and selected without asking the grid.
  void Sync(const QModelIndex& index) {
    // The base class selects through the virtual select(), which without this flag would ignore
    // `index` and select the current cell instead.
    syncing_ = true;
    QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
  }

 private:
  TnsGrid* grid_;
  bool syncing_ = false;
};

// ---- in-cell editors --------------------------------------------------------------

class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(TnsGridWindow* window, QObject* parent) : QStyledItemDelegate(parent), window_(window) {}

  // Returning null makes the view open nothing. That happens when the grid's cursor is on another
  // cell, for instance after a refused double click, or when BeginEdit declines.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    TnsGrid* grid = window_->Grid();
    const int c = index.column(), r = index.row();
    if (r != grid->SelectedRow() || c != grid->SelectedColumn()) return nullptr;
    // Asked after the cell test, so the grid never begins an edit for a cell that is not its
    // selected one.
    if (!grid->BeginEdit(c, r)) return nullptr;
    const GridColumnDef& def = grid->Column(c);
    if (def.Kind == GridList) {
      auto* combo = new QComboBox(parent);
      combo->setMaxVisibleItems(12);
      // The list drops down below the cell (above it only when there is no
      // room), never centred on the chosen item over the menu bar.
      combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
      // Items are added in their own order, so the combo index is the position in Items and also
      // the value sent to the grid: choosing the third item sends 2. With no Items the list stays
      // empty.
      if (def.Items)
        for (const std::string& item : *def.Items) combo->addItem(FromCp1252(item));
      // `activated` fires for the user's choice and not for setCurrentIndex, so loading the editor
      // does not count as a change. The combo is also the context object, which ends the
      // connection with the editor.
      QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [grid](int i) {
        grid->EditChanged(GridValue::Int(i));
      });
      editor_ = combo;
      return combo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // textEdited, unlike textChanged, is silent when setText fills the editor in setEditorData.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [grid](const QString& text) {
      grid->EditChanged(GridValue::Str(ToCp1252(text)));
    });
    editor_ = edit;
    return edit;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // Only when the editor opens: a repaint of the row must not undo what the
    // user is typing.
    if (editor->property("gridLoaded").toBool()) return;
    // The mark sits on the widget itself, so each new editor starts without it and is loaded once.
    editor->setProperty("gridLoaded", true);
    TnsGrid* grid = window_->Grid();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      const GridCell& cell = grid->Cell(index.column(), index.row());
      // An unassigned value gives index -1, which shows no item as chosen.
      combo->setCurrentIndex(cell.value.Assigned() ? cell.value.ToInt() : -1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      edit->setText(FromCp1252(grid->DisplayText(index.column(), index.row())));
      // With everything selected, the first key typed replaces the old text.
      edit->selectAll();
    }
  }

  // The model argument is unused: the grid takes the value and decides what to do with it. A combo
  // with nothing chosen passes -1.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    TnsGrid* grid = window_->Grid();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      grid->EditAccept(GridValue::Int(combo->currentIndex()));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
      grid->EditAcceptText(ToCp1252(edit->text()));
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    editor->setGeometry(option.rect);
  }

  // Commits (when asked) and closes the open editor.
  void CloseOpenEditor(bool apply) {
    // A local guarded pointer, because the commit below can destroy the widget. If the editor
    // survives, closeEditor reaches the grid's EditExit through GridTableView; if it is gone or
    // hidden, EditExit is called directly, so the edit ends either way.
    QPointer<QWidget> editor = editor_;
    if (!editor) return;
    // Cleared before the commit, so a nested call made while the grid accepts the value finds no
    // editor and does not commit twice.
    editor_ = nullptr;
    // The view answers this signal by calling setModelData, which hands the value to the grid.
    if (apply) emit commitData(editor);
    // The commit may have reloaded the rows, which released the editor.
    if (editor && !editor->isHidden())
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    else
      window_->Grid()->EditExit();
  }
  QWidget* OpenEditorWidget() const { return editor_; }
  // While set, the editor losing the focus neither commits nor closes it.
  void SetQuiet(bool quiet) { quiet_ = quiet; }

 protected:
  // Sees the editor's events before the editor does. The keys listed here go to the grid and are
  // swallowed, so the base delegate's own handling of Tab, Enter and Escape does not run as well.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool combo = qobject_cast<QComboBox*>(object) != nullptr;
      switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
          window_->HandleKey(key->key(), key->modifiers());
          return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
          // In a combo box the vertical arrows change the chosen item, so they stay with the
          // editor.
          if (combo) break;
          window_->HandleKey(key->key(), key->modifiers());
          return true;
        default: break;
      }
    }
    if (event->type() == QEvent::FocusOut) {
      // Focus moving to the pop-up list of a combo box keeps the editor open.
      if (qobject_cast<QComboBox*>(object) || quiet_) return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TnsGridWindow* window_;
  // Mutable because createEditor is const. The guarded pointer turns null by itself when the view
  // deletes the editor.
  mutable QPointer<QWidget> editor_;
  bool quiet_ = false;
};

// ---- the table ----------------------------------------------------------------------

class GridTableView : public QTableView {
 public:
  GridTableView(TnsGridWindow* window, QWidget* parent) : QTableView(parent), window_(window) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The grid has first refusal. Keys it does not take reach QTableView, where for example a
    // typed letter can open the editor.
    if (window_->HandleKey(event->key(), event->modifiers())) {
      event->accept();
      return;
    }
    QTableView::keyPressEvent(event);
  }
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    (void)hint;  // the grid moves the selection itself
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Each close signalled by the delegate passes here, so this is where the grid learns that
    // editing ended. A repaint request held back during the edit is then raised again.
    window_->Grid()->EditExit();
    window_->ResumePaint();
  }
  // Typed keys that open no editor (a read-only cell) are not a search: the
  // cursor stays where the user put it.
  void keyboardSearch(const QString&) override {}
  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    // Drawing also drives the grid's deferred work: this call is what turns a pending
    // RequestRepaint into FormPaint.
    window_->PaintRequested();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // The hint of the column under the mouse, the window's own outside any column.
    const int column = columnAt(static_cast<int>(event->position().x()));
    TnsGrid* grid = window_->Grid();
    // columnAt gives -1 to the right of the last column, and the grid's own hint is used there.
    const QString hint = column >= 0 && column < grid->ColumnCount() ? FromCp1252(grid->Column(column).Hint)
                                                                     : FromCp1252(grid->Hint());
    setToolTip(hint);
    QTableView::mouseMoveEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    // Found by the object name the constructor gives the menu; the two strings must stay equal or
    // no menu appears.
    if (auto* menu = window_->findChild<QMenu*>(QStringLiteral("popupMenu"))) menu->popup(event->globalPos());
  }

 private:
  TnsGridWindow* window_;
};

// ---- the window -----------------------------------------------------------------------

TnsGridWindow::TnsGridWindow(TnsGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  // Closing the window deletes it, and the destructor then releases the grid.
  setAttribute(Qt::WA_DeleteOnClose);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);

  model_ = new GridTableModel(grid, this);
  table_ = new GridTableView(this, this);
  table_->setFont(font);
  table_->setModel(model_);
  // Comes after setModel, which gives the view a fresh default selection model that would replace
  // this one. Both must also refer to the same model.
  selection_ = new GridSelectionModel(grid, model_, this);
  table_->setSelectionModel(selection_);
  delegate_ = new GridDelegate(this, this);
  table_->setItemDelegate(delegate_);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // A single click only moves the cursor; a double click, the platform's edit key or typing opens
  // an editor.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setTabKeyNavigation(true);  // Tab reaches the grid's key handling
  // Off to begin with; ApplySizeLimits turns it on when the columns do not fit the available
  // width.
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setShowGrid(true);
  table_->setSortingEnabled(false);
  table_->setMouseTracking(true);
  table_->horizontalHeader()->setSectionsMovable(false);
  table_->horizontalHeader()->setHighlightSections(false);
  table_->verticalHeader()->setMinimumSectionSize(1);
  // Rows take the pitch the grid defines, and the Fixed mode set next keeps the user from dragging
  // them to another height.
  table_->verticalHeader()->setDefaultSectionSize(TnsGrid::kRowPitch);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setFixedWidth(14);
  table_->setContextMenuPolicy(Qt::DefaultContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setWordWrap(true);
  note_->setContentsMargins(4, 2, 4, 2);
  note_->hide();
  layout->addWidget(note_);

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("popupMenu"));
  puSalva_ = popup_->addAction(QStringLiteral("&Salva"));
  puCopia_ = popup_->addAction(QStringLiteral("&Copia"));
  puCopia_->setEnabled(false);
  connect(puSalva_, &QAction::triggered, this, [this] { puSalvaClick(); });

  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    // fitting_ is set while ApplyColumnWidths sets widths from code. Without this test each of
    // those changes would be recorded as a drag by the user.
    if (fitting_ || column < 0 || column >= grid_->ColumnCount()) return;
    if (grid_->Column(column).Kind == GridCheckBox) return;
    if (size == grid_->ShownWidth(column)) return;
    // The user widened or narrowed the column: the window follows.
    std::vector<int> widths;
    // The other columns keep their widths: with 60, 80 and 40 shown, dragging column 1 to 100
    // stores 60, 100 and 40.
    for (int i = 0; i < grid_->ColumnCount(); ++i) widths.push_back(i == column ? size : grid_->ShownWidth(i));
    grid_->SetShownWidths(std::move(widths));
    ApplySizeLimits(false);
  });

  // From here on the grid can call back, so the model, table, note and delegate must already
  // exist. The explicit calls that follow do the first fill.
  grid_->SetView(this);
  ColumnsRebuilt();
  RowsReset();
  CaptionChanged();
  // The main window shows the hint in its status bar and opens the help
  // topic on F1.
  setStatusTip(FromCp1252(grid_->Hint()));
  setProperty("helpContext", grid_->HelpContext());
  SelectionChanged();
}

TnsGridWindow::~TnsGridWindow() {
  // The view is detached first, so the grid cannot call into a window that is being destroyed. The
  // active entry is cleared while the pointer can still be compared, so it does not outlive the
  // grid.
  if (grid_) {
    grid_->SetView(nullptr);
    if (Windows().Active() == grid_.get()) Windows().SetActive(nullptr);
  }
  grid_.reset();
}

QWidget* TnsGridWindow::Table() const { return table_; }

// Null when the window stands alone instead of inside an MDI frame, so callers test the result.
QMdiSubWindow* TnsGridWindow::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

QWidget* TnsGridWindow::Frame() const {
  if (QMdiSubWindow* sub = SubWindow()) return sub;
  return const_cast<TnsGridWindow*>(this);
}

namespace {

// The average character width of the small font the column widths of the
// tables were measured in.
constexpr double kTableFontAverageCharWidth = 5.0;

}  // namespace

// Takes the largest of the defined width scaled to the current font, the caption and the widest
// content. With a defined width of 60, an average character of 6 pixels and a caption of 70 plus a
// margin of 10, the scaled width is 72 and the caption wins with 80.
int TnsGridWindow::NeededWidth(int column) const {
  const GridColumnDef& def = grid_->Column(column);
  const QFontMetrics cells(table_->font());
  const QFontMetrics header(table_->horizontalHeader()->font());
  const int margin = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 4;
  // The table's width in pixels of the old small font, in today's font.
  const double scale = std::max(1.0, cells.averageCharWidth() / kTableFontAverageCharWidth);
  // The scale never falls below 1, so a small font does not shrink the column. Adding 0.5 rounds
  // to the nearest pixel: 42 at scale 1.25 is 52.5 and becomes 53.
  int w = static_cast<int>(def.Width * scale + 0.5);
  w = std::max(w, header.horizontalAdvance(FromCp1252(def.Caption)) + margin);
  if (def.Kind == GridCheckBox) {
    w = std::max(w, table_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, table_) + margin);
  } else if (def.Kind == GridList && def.Items) {
    // Measures every possible item, not just those in use, so a later choice cannot outgrow the
    // column; RowChanged relies on this and skips list columns.
    for (const std::string& item : *def.Items) w = std::max(w, cells.horizontalAdvance(FromCp1252(item)) + margin);
  } else {
    // Reads the text of all rows, so the cost of a refit grows with rows times columns.
    for (int r = 0; r < grid_->RowCount(); ++r)
      w = std::max(w, cells.horizontalAdvance(FromCp1252(grid_->DisplayText(column, r))) + margin);
  }
  return w;
}

// Recomputes all columns, so widths the user dragged are lost at the next call. It ends by
// clearing fitting_, so it must not be called from inside ApplySizeLimits.
void TnsGridWindow::ApplyColumnWidths() {
  fitting_ = true;
  std::vector<int> widths;
  for (int i = 0; i < grid_->ColumnCount(); ++i) {
    widths.push_back(NeededWidth(i));
    table_->setColumnWidth(i, widths.back());
  }
  grid_->SetShownWidths(std::move(widths));
  fitting_ = false;
}

int TnsGridWindow::NoteHeight(int width) const {
  // isHidden() is used because isVisible() would also be false for a note whose window has not
  // been shown yet.
  if (note_->isHidden() || note_->text().isEmpty()) return 0;
  // The layout's spacing can be negative when undefined, hence the clamp. A note of 26 pixels with
  // a spacing of 6 takes 32.
  return note_->heightForWidth(width) + std::max(0, layout()->spacing());
}

// Sets the size limits and the size of the window and its MDI frame. With fitHeight the height is
// computed anew from the grid; without it the present height is kept as far as the limits allow.
void TnsGridWindow::ApplySizeLimits(bool fitHeight) {
  // The resizing below triggers resizeEvent, which would otherwise call back into this method.
  if (fitting_) return;
  fitting_ = true;
  QMdiSubWindow* sub = SubWindow();
  if (sub && sub->isMaximized()) {
    // Maximised, the window fills the work area whatever its rows and
    // columns: the limits of the normal window would hold it in a corner.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    sub->setMinimumSize(0, 0);
    sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Cleared on this early exit too, or later resizes and column drags would be ignored.
    fitting_ = false;
    return;
  }
  // The MDI frame's border and title bar around this window.
  const QSize extra = sub ? (sub->size() - size()).expandedTo(QSize(0, 0)) : QSize();
  // The window stays inside the MDI area; what does not fit scrolls.
  QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // `extra` is what the frame adds: a 320x240 frame around a 312x210 window gives 8x30, and that
  // is taken off the area. The room never drops below 80x60, however small the area gets.
  if (sub && sub->mdiArea()) room = (sub->mdiArea()->viewport()->size() - extra).expandedTo(QSize(80, 60));
  const int frame = 2 * table_->frameWidth();
  const int nonClientWidth = frame + table_->verticalHeader()->width();
  // The note under the table takes its wrapped lines at the table's width
  // (the narrower one without the scroll bar: never fewer lines than shown).
  const int noteHeight = NoteHeight(std::min(grid_->FittedWidth(nonClientWidth), room.width()));
  const int nonClientHeight = frame + noteHeight;
  const int header = table_->horizontalHeader()->height() > 0 ? table_->horizontalHeader()->height()
                                                               : table_->horizontalHeader()->sizeHint().height();
  // A note that came or went since the last fit changes the height with it.
  int h = fitHeight ? grid_->FittedHeight(nonClientHeight, header) : height() + noteHeight - fittedNoteHeight_;
  // Kept for the next call, which adds only the difference: at height 200 a new note of 18 gives
  // 218, and when it goes the height returns to 200.
  fittedNoteHeight_ = noteHeight;
  // Asked twice. The first answer bounds the height; the second, for the height finally chosen,
  // gives the matching width, since hidden rows need room for a scroll bar.
  TnsGrid::SizeLimits s = grid_->ConstrainedSize(nonClientWidth, nonClientHeight, header, h);
  h = std::max(s.minHeight, std::min(h, s.maxHeight));
  h = std::min(h, room.height());
  s = grid_->ConstrainedSize(nonClientWidth, nonClientHeight, header, h);
  // The limits are cut to the room as well: a maximum of 500 in a room of 300 becomes 300, so the
  // user cannot drag the window past the area.
  s.minHeight = std::min(s.minHeight, room.height());
  s.maxHeight = std::min(s.maxHeight, room.height());
  const bool tooWide = s.minWidth > room.width();
  // Too many columns for the area: the width is pinned to the room and the horizontal scroll bar
  // reaches the rest.
  if (tooWide) s.minWidth = s.maxWidth = room.width();
  // Limits go first, because Qt clamps resize() to those in force and the old ones could hold back
  // the new size.
  setMinimumSize(s.minWidth, s.minHeight);
  setMaximumSize(s.maxWidth, s.maxHeight);
  resize(s.minWidth, h);
  if (sub) {
    // The frame gets the same limits plus its border, so dragging it cannot force a size the inner
    // window refuses.
    sub->setMinimumSize(s.minWidth + extra.width(), s.minHeight + extra.height());
    sub->setMaximumSize(s.maxWidth + extra.width(), s.maxHeight + extra.height());
    sub->resize(s.minWidth + extra.width(), h + extra.height());
    KeepInsideMdiArea(sub);
  }
  table_->setHorizontalScrollBarPolicy(tooWide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollBarPolicy(grid_->RowCount() > TnsGrid::kMaxVisibleRows ? Qt::ScrollBarAlwaysOn
                                                                                   : Qt::ScrollBarAsNeeded);
  fitting_ = false;
}

void TnsGridWindow::ResetModel() {
  // Reloading the rows releases an open editor; the keyboard focus it had
  // stays in the table instead of passing to the next window.
  QWidget* focus = QApplication::focusWidget();
  const bool inEditor = focus && focus != table_ && table_->isAncestorOf(focus);
  if (inEditor) {
    // Moving the focus would normally make the delegate commit and close the editor. Quiet mode
    // stops that during a reload and lasts only for the focus change.
    delegate_->SetQuiet(true);
    table_->setFocus(Qt::OtherFocusReason);
    delegate_->SetQuiet(false);
  }
  model_->Reset();
}

// Leaves the cursor unset after the reset; the constructor calls RowsReset next, which restores
// it.
void TnsGridWindow::ColumnsRebuilt() {
  ResetModel();
  ApplyColumnWidths();
}

void TnsGridWindow::RowsReset() {
  ResetModel();
  ApplyColumnWidths();
  // The reset dropped Qt's current cell, so it is taken again from the grid, after the widths are
  // final so that scrolling lands correctly.
  SelectionChanged();
  ShowNote();
}

void TnsGridWindow::ShowNote() {
  const QString note = FromCp1252(grid_->Note());
  // Text and visibility both have to match before the call is skipped, which spares a refit when
  // the same note is set again.
  if (note == note_->text() && note_->isHidden() == note.isEmpty()) return;
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
  // The window makes room for the note's lines, or gives it back.
  if (isVisible()) ApplySizeLimits(false);
}

void TnsGridWindow::RowChanged(int row) {
  model_->RowChanged(row);
  model_->HeaderChanged();
  // A longer value than the column shows widens it.
  if (row < 0 || row >= grid_->RowCount() || fitting_) return;
  const QFontMetrics cells(table_->font());
  for (int c = 0; c < grid_->ColumnCount(); ++c) {
    const int kind = static_cast<int>(grid_->Column(c).Kind);
    if (kind == GridCheckBox || kind == GridList) continue;
    // Checks only for text that has become too long: 95 pixels plus 8 exceeds a shown width of 100
    // and refits all columns at once, hence the return. A shorter value alone triggers nothing.
    if (cells.horizontalAdvance(FromCp1252(grid_->DisplayText(c, row))) + 8 > grid_->ShownWidth(c)) {
      ApplyColumnWidths();
      ApplySizeLimits(false);
      return;
    }
  }
}

void TnsGridWindow::SelectionChanged() {
  const int r = grid_->SelectedRow(), c = grid_->SelectedColumn();
  if (r < 0 || r >= grid_->RowCount() || c < 0 || c >= grid_->ColumnCount()) return;
  const QModelIndex index = model_->index(r, c);
  // Sync rather than a plain setCurrentIndex, so the grid is not asked again about a move it has
  // already made.
  if (selection_->currentIndex() != index || !selection_->isSelected(index)) selection_->Sync(index);
  table_->scrollTo(index);
  model_->HeaderChanged();
}

void TnsGridWindow::CaptionChanged() {
  ShowNote();
  setWindowTitle(FromCp1252(grid_->Caption()));
  if (QMdiSubWindow* sub = SubWindow()) sub->setWindowTitle(FromCp1252(grid_->Caption()));
}

void TnsGridWindow::SizeChanged() { ApplySizeLimits(true); }

void TnsGridWindow::MaximisedChanged() {
  QMdiSubWindow* sub = SubWindow();
  if (!sub) return;
  if (sub->isMaximized()) {
    // The frame was maximised while the limits held it: with them lifted it
    // takes the whole work area, as a maximised child does.
    ApplySizeLimits(false);
    if (QWidget* area = sub->parentWidget()) sub->setGeometry(area->contentsRect());
  } else {
    // Back from maximised, the height is fitted to the rows anew and the limits return.
    ApplySizeLimits(true);
  }
}

void TnsGridWindow::CloseEditor(bool apply) { delegate_->CloseOpenEditor(apply); }

void TnsGridWindow::OpenEditor() {
  const QModelIndex index = model_->index(grid_->SelectedRow(), grid_->SelectedColumn());
  // Opens through the same path as a double click, so createEditor and the grid can still refuse.
  if (index.isValid()) table_->edit(index);
}

void TnsGridWindow::RequestRepaint() {
  // The flag waits for the next paint event of the table, where PaintRequested consumes it. The
  // viewport is updated separately because GridTableView::paintEvent is what reports the paint.
  repaintRequested_ = true;
  update();
  table_->viewport()->update();
}

void TnsGridWindow::ResumePaint() {
  if (repaintRequested_) RequestRepaint();
}

void TnsGridWindow::PaintRequested() {
  // A posted command waits while the user types into a cell: a reload would
  // throw away what is being typed.
  if (!repaintRequested_ || paintQueued_ || grid_->EditorOpen()) return;
  // Cleared before FormPaint runs, so a request made from within FormPaint is kept for another
  // round.
  repaintRequested_ = false;
  paintQueued_ = true;
  QPointer<TnsGridWindow> self(this);
  // Runs after the paint event has finished, because FormPaint may reload the rows and that must
  // not happen while the table is drawing them.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->paintQueued_ = false;
    if (!self->grid_) return;
    // Tested again because an editor may have opened between the paint and this timer. Closing it
    // calls ResumePaint, which starts the request over.
    if (self->grid_->EditorOpen()) {
      self->repaintRequested_ = true;  // after the editor closes
      return;
    }
    self->grid_->FormPaint();
  });
}

void TnsGridWindow::CloseWindow() {
  QPointer<QWidget> frame(Frame());
  // Deferred to the event loop because the caller may be the grid itself, and closing deletes the
  // window together with the grid. The guarded pointer covers a frame that is gone by then.
  QTimer::singleShot(0, frame, [frame] {
    if (frame) frame->close();
  });
}

void TnsGridWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ApplySizeLimits(true);
}

void TnsGridWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitting_) return;
  // The width follows the height: the scroll bar appears when rows are hidden.
  ApplySizeLimits(false);
}

void TnsGridWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // For a window standing alone only; inside the MDI area the frame's state change, connected in
  // ShowGridWindow, reports activation.
  if (event->type() == QEvent::ActivationChange && !SubWindow()) ActivationChanged(isActiveWindow());
}

void TnsGridWindow::ActivationChanged(bool active) {
  // The frame's signal also comes for changes such as maximising, so repeats are dropped and
  // FormDeactivate runs once per real loss of activation.
  if (active == active_) return;
  active_ = active;
  if (active) {
    Windows().SetActive(grid_.get());
  } else {
    grid_->FormDeactivate();
    // Cleared only if this grid is still the active one: another window may already have
    // registered itself, and its entry must stay.
    if (Windows().Active() == grid_.get()) Windows().SetActive(nullptr);
  }
}

// Called by the table for its keys and by the delegate for those typed in an editor. True means
// the key is used up; false lets the caller go on with its default handling.
bool TnsGridWindow::HandleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool control = (modifiers & Qt::ControlModifier) != 0;
  // An open editor keeps its own copy and paste, since the delegate forwards only Tab, Enter,
  // Escape and the vertical arrows.
  if (control && qtKey == Qt::Key_C) {
    QApplication::clipboard()->setText(FromCp1252(grid_->CopyCell()));
    return true;
  }
  if (control && qtKey == Qt::Key_V) {
    grid_->PasteCell(ToCp1252(QApplication::clipboard()->text()));
    return true;
  }
  int key = GridKeyOther;
  switch (qtKey) {
    case Qt::Key_Tab: key = GridKeyTab; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = GridKeyEnter; break;
    case Qt::Key_Escape: key = GridKeyEscape; break;
    case Qt::Key_Home: key = GridKeyHome; break;
    case Qt::Key_End: key = GridKeyEnd; break;
    case Qt::Key_Left: key = GridKeyLeft; break;
    case Qt::Key_Right: key = GridKeyRight; break;
    case Qt::Key_Up: key = GridKeyUp; break;
    case Qt::Key_Down: key = GridKeyDown; break;
    case Qt::Key_Insert: key = GridKeyInsert; break;
    case Qt::Key_Delete: key = GridKeyDelete; break;
    case Qt::Key_Control: key = GridKeyControl; break;
    default:
      // Relies on the digit codes being consecutive: the 3 key gives GridKeyDigit1 + 2. Zero has
      // no code here.
      if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9) key = GridKeyDigit1 + (qtKey - Qt::Key_1);
      break;
  }
  // Shift+Tab arrives from Qt as a key of its own with no grid code, so the step one column to the
  // left is made here.
  if (qtKey == Qt::Key_Backtab) {
    grid_->MoveTo(grid_->SelectedColumn() - 1, grid_->SelectedRow());
    return true;
  }
  if (key == GridKeyOther) return false;
  return grid_->KeyDown(key, control);
}

void TnsGridWindow::puSalvaClick() {
  QString selected;
  const QString filters = QStringLiteral("csv (*.csv);;html (*.html);;xml (*.xml);;*.* (*)");
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salva ") + FromCp1252(grid_->Caption()),
                                                    QString(), filters, &selected);
  if (path.isEmpty()) return;  // cancelled: nothing is written
  int format = GridSaveAll;
  // The format follows the chosen filter, not the extension typed. These prefixes must match the
  // filter texts above; the last filter matches none and leaves GridSaveAll.
  if (selected.startsWith(QStringLiteral("csv")))
    format = GridSaveCsv;
  else if (selected.startsWith(QStringLiteral("html")))
    format = GridSaveHtml;
  else if (selected.startsWith(QStringLiteral("xml")))
    format = GridSaveXml;
  grid_->SaveTable(path.toStdString(), format);
}

// ---- opening -------------------------------------------------------------------------

TnsGridWindow* GridWindowOf(TnsGrid* grid) { return grid ? dynamic_cast<TnsGridWindow*>(grid->View()) : nullptr; }

// The new window takes ownership of the grid, so the caller must not delete it.
TnsGridWindow* ShowGridWindow(TnsGrid* grid) {
  if (!grid) return nullptr;
  auto* window = new TnsGridWindow(grid);
  if (QMdiSubWindow* sub = AddChildWindow(window)) {
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                     [window](Qt::WindowStates before, Qt::WindowStates now) {
                       window->ActivationChanged((now & Qt::WindowActive) != 0);
                       // The exclusive or keeps only the bits that changed, so mere activation of
                       // a maximised window does not refit it.
                       if ((before ^ now) & Qt::WindowMaximized) window->MaximisedChanged();
                     });
    // Repeated here because the constructor ran before there was a frame to carry the title; the
    // size is fitted again for the same reason.
    window->CaptionChanged();
    window->SizeChanged();
  }
  return window;
}

// Accepts either the MDI frame or the window inside it, and gives null for any other widget.
TnsGridWindow* GridWindowOfWidget(QWidget* widget) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(widget)) widget = sub->widget();
  return qobject_cast<TnsGridWindow*>(widget);
}

void BringGridToFront(TnsGrid* grid) {
  TnsGridWindow* window = GridWindowOf(grid);
  if (!window) return;
  if (QMdiSubWindow* sub = window->SubWindow()) {
    // Restores a minimised window before activating it; a maximised one returns to normal size as
    // well.
    sub->showNormal();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  } else {
    window->showNormal();
    window->raise();
    window->activateWindow();
  }
}
