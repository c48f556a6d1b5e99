/*
 * Keeps the program's selected position in selected_ and makes the Qt widget follow it. A change
 * by the program alters the widget with its signals blocked, adjusts selected_ and then calls
 * ShowSelection, which overrides whatever selection Qt made meanwhile. A choice by the user comes
 * the other way, through the connected signal into UserSelected, which updates selected_ and runs
 * the selection handler. Both wrappers work alike, but the list box adds a hook, ProgramSelected,
 * through which the simple combo learns of selections made by the program.
 */
#include "services/qt/qt_lists.h"

#include <stdexcept>

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/codes.h"
#include "services/qt/codepage.h"
#include "services/qt/qt_controls.h"
#include "services/qt/simple_combo.h"

namespace quillon::services {
namespace {

// Both ends are allowed. On an empty list Count() - 1 is -1, so Remove and Text refuse every
// position, while Insert still takes 0 and Select still takes -1.
void CheckPosition(int position, int first, int last) {
  if (position < first || position > last) throw std::out_of_range("list position");
}

QStringList EntryTexts(const std::vector<std::string>& texts) {
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) entries.append(FromCodePage(text));
  return entries;
}

// The selection after the entry at `position` was removed.
int SelectedAfterRemoving(int selected, int position) {
  // With entry 3 selected, removing 1 gives 2, removing 3 gives -1 and removing 5 leaves 3. No
  // selection stays -1, since the removed position is never negative.
  if (selected == position) return -1;
  return selected > position ? selected - 1 : selected;
}

// The first entry whose text equals `text` without regard to case, or -1.
template <class EntryText>
int FindEntry(int count, std::string_view text, EntryText entryText) {
  // Entries are converted to the program's bytes before comparing, so both sides are in the same
  // encoding. Of several equal entries the lowest position wins.
  for (int position = 0; position < count; ++position) {
    if (core::EqualsNoCase(ToCodePage(entryText(position)), text)) return position;
  }
  return -1;
}

}  // namespace

// ---- QtComboList ------------------------------------------------------------

QtComboList::QtComboList(QComboBox& combo) : combo_(combo) {
  // Done before connecting: selected_ is still -1 here, so an entry the combo box already had
  // chosen is deselected without reaching UserSelected.
  ShowSelection();
  // The program's changes come with the signals blocked: what arrives here
  // is the user's choice.
  picked_ = QObject::connect(&combo_, &QComboBox::currentIndexChanged,
                             [this](int position) { UserSelected(position); });
}

// The connected lambda holds this wrapper's address, and the connection would otherwise last as
// long as the combo box.
QtComboList::~QtComboList() { QObject::disconnect(picked_); }

bool QtComboList::Enabled() const { return WidgetEnabled(combo_); }
void QtComboList::SetEnabled(bool enabled) { SetWidgetEnabled(combo_, enabled); }
void QtComboList::SetFocus() { FocusWidget(combo_); }

void QtComboList::ShowSelection() {
  {
    const QSignalBlocker blocker(combo_);
    combo_.setCurrentIndex(selected_);
  }
  ShowCutEntryAsTooltip();
}

// selected_ is set before the handler runs, so a handler that asks Selected() gets the new entry.
// Picking the same entry again does nothing.
void QtComboList::UserSelected(int position) {
  if (position == selected_) return;
  selected_ = position;
  ShowCutEntryAsTooltip();
  if (position >= 0) RunSelectionHandler();
}

void QtComboList::ShowCutEntryAsTooltip() {
  // The pop-up fits itself when it opens (DropDownList); the tooltip follows
  // the chosen entry.
  QStyleOptionComboBox option;
  // The style works out the text field from the widget's size and state, so the option must be
  // filled from the combo box first.
  option.initFrom(&combo_);
  option.editable = combo_.isEditable();
  const QRect field = combo_.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                     &combo_);
  const QString chosen = combo_.currentText();
  // The style draws the text a pixel in from each side of its field.
  const bool cut = QFontMetrics(combo_.font()).horizontalAdvance(chosen) > field.width() - 2;
  // With a field 100 pixels wide, a text of 98 fits and one of 99 gets the tooltip. The empty
  // string takes away the tooltip of an earlier entry.
  combo_.setToolTip(cut ? chosen : QString());
}

void QtComboList::Clear() {
  {
    const QSignalBlocker blocker(combo_);
    combo_.clear();
  }
  selected_ = -1;
  ShowSelection();
}

void QtComboList::Append(std::string_view text) {
  {
    const QSignalBlocker blocker(combo_);
    combo_.addItem(FromCodePage(text));
  }
  // Adding to an empty combo box makes Qt choose entry 0; this puts back -1 if nothing was
  // selected.
  ShowSelection();
}

void QtComboList::Assign(std::vector<std::string> texts) {
  const QStringList entries = EntryTexts(texts);
  {
    const QSignalBlocker blocker(combo_);
    combo_.clear();
    combo_.addItems(entries);
  }
  // The old position would now point into other entries, so the selection is dropped even if the
  // same text is in the new list.
  selected_ = -1;
  ShowSelection();
}

void QtComboList::Insert(int position, std::string_view text) {
  CheckPosition(position, 0, Count());
  {
    const QSignalBlocker blocker(combo_);
    combo_.insertItem(position, FromCodePage(text));
  }
  // The selection stays on its entry, not its number: with 2 selected, inserting at 2 makes it 3,
  // and inserting at 3 leaves it 2.
  if (selected_ >= position) ++selected_;
  ShowSelection();
}

void QtComboList::Remove(int position) {
  CheckPosition(position, 0, Count() - 1);
  {
    const QSignalBlocker blocker(combo_);
    combo_.removeItem(position);
  }
  selected_ = SelectedAfterRemoving(selected_, position);
  ShowSelection();
}

int QtComboList::Count() const { return combo_.count(); }

std::string QtComboList::Text(int position) const {
  CheckPosition(position, 0, Count() - 1);
  return ToCodePage(combo_.itemText(position));
}

void QtComboList::Select(int position) {
  CheckPosition(position, -1, Count() - 1);
  // Selecting the current position again does not run the handler. Selecting -1 deselects, also
  // without running it.
  if (position == selected_) return;
  selected_ = position;
  ShowSelection();
  if (position >= 0) RunSelectionHandler();
}

int QtComboList::FindExact(std::string_view text) const {
  return FindEntry(Count(), text, [this](int position) { return combo_.itemText(position); });
}

// ---- QtListBox --------------------------------------------------------------

QtListBox::QtListBox(QListWidget& list) : QtListBox(list, list) {}

QtListBox::QtListBox(QListWidget& list, QWidget& control) : list_(list), control_(control) {
  // UserSelected reads only the first selected item, so there must never be more than one.
  list_.setSelectionMode(QAbstractItemView::SingleSelection);
  ShowSelection();
  // The selection, not the current row: a list view makes its first entry
  // current (but not selected) when it gets the focus, which is no choice.
  picked_ = QObject::connect(&list_, &QListWidget::itemSelectionChanged, [this] { UserSelected(); });
}

// As for the combo box, the lambda must not be called once this object is gone.
QtListBox::~QtListBox() { QObject::disconnect(picked_); }

bool QtListBox::Enabled() const { return WidgetEnabled(control_); }
void QtListBox::SetEnabled(bool enabled) { SetWidgetEnabled(control_, enabled); }
void QtListBox::SetFocus() { FocusWidget(control_); }

// A plain list box has nothing further to update; QtSimpleComboList overrides this.
void QtListBox::ProgramSelected(int) {}

void QtListBox::ShowSelection() {
  // Only the list widget's own signals are held back; its selection model still notifies the view,
  // so the new selection is drawn.
  const QSignalBlocker blocker(list_);
  if (selected_ >= 0) {
    list_.setCurrentRow(selected_);
  } else {
    // The current row and the selection are separate in a list view, so both are reset.
    list_.clearSelection();
    list_.setCurrentRow(-1);
  }
}

void QtListBox::UserSelected() {
  const QList<QListWidgetItem*> picked = list_.selectedItems();
  const int position = picked.isEmpty() ? -1 : list_.row(picked.front());
  if (position == selected_) return;
  if (position < 0) {
    // A list box always keeps its selected entry; the user cannot take it
    // away (a control-click would in a QListWidget).
    ShowSelection();
    return;
  }
  // ProgramSelected is not called on this path; it belongs to Select alone.
  selected_ = position;
  RunSelectionHandler();
}

void QtListBox::Clear() {
  {
    const QSignalBlocker blocker(list_);
    list_.clear();
  }
  selected_ = -1;
  ShowSelection();
}

void QtListBox::Append(std::string_view text) {
  {
    const QSignalBlocker blocker(list_);
    list_.addItem(FromCodePage(text));
  }
  ShowSelection();
}

void QtListBox::Assign(std::vector<std::string> texts) {
  const QStringList entries = EntryTexts(texts);
  {
    const QSignalBlocker blocker(list_);
    list_.clear();
    list_.addItems(entries);
  }
  selected_ = -1;
  ShowSelection();
}

void QtListBox::Insert(int position, std::string_view text) {
  CheckPosition(position, 0, Count());
  {
    const QSignalBlocker blocker(list_);
    list_.insertItem(position, FromCodePage(text));
  }
  if (selected_ >= position) ++selected_;
  ShowSelection();
}

void QtListBox::Remove(int position) {
  CheckPosition(position, 0, Count() - 1);
  {
    const QSignalBlocker blocker(list_);
    // takeItem only detaches the item and hands over its ownership, so it has to be deleted here.
    delete list_.takeItem(position);
  }
  selected_ = SelectedAfterRemoving(selected_, position);
  ShowSelection();
}

int QtListBox::Count() const { return list_.count(); }

std::string QtListBox::Text(int position) const {
  CheckPosition(position, 0, Count() - 1);
  return ToCodePage(list_.item(position)->text());
}

void QtListBox::Select(int position) {
  CheckPosition(position, -1, Count() - 1);
  if (position == selected_) return;
  // The order matters: the handler runs last, when selected_, the widget and whatever
  // ProgramSelected updates already agree on the new entry.
  selected_ = position;
  ShowSelection();
  if (position < 0) return;
  ProgramSelected(position);
  RunSelectionHandler();
}

int QtListBox::FindExact(std::string_view text) const {
  return FindEntry(Count(), text, [this](int position) { return list_.item(position)->text(); });
}

// ---- QtSimpleComboList ------------------------------------------------------

QtSimpleComboList::QtSimpleComboList(SimpleCombo& combo) : QtListBox(*combo.List(), combo), combo_(combo) {}

// Called only from Select, never from the base constructor, so combo_ is already bound when this
// runs.
void QtSimpleComboList::ProgramSelected(int position) { combo_.ShowEntry(position); }

}  // namespace quillon::services
