// The program's lists on Qt: a drop-down list over a QComboBox, a list box
// over a QListWidget, and the list part of a SimpleCombo.
//
// They keep the rules of services::ListControl, which are not Qt's: only setting
// the selected position to a new entry runs the selection handling, whether
// the program sets it or the user picks the entry; adding, inserting,
// removing and clearing select nothing and run nothing (Qt's combo box would
// select its first entry when one is added, and move the selection when the
// selected entry is removed); removing the selected entry leaves none
// selected. The program's own changes reach the widget with its signals
// blocked, so that only the user's choices come back as selections; the
// entries are therefore changed only through the wrapper. A wrapper must not
// outlive its widget.
//
// A drop-down list keeps the width of its window's layout, which may be too
// narrow for an entry (a scene label such as "7 secret level"): its pop-up
// is as wide as its longest entry (DropDownList), and the chosen entry, when
// it does not fit, shows whole as the list's tooltip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QMetaObject>

#include "services/services.h"

class QComboBox;
class QListWidget;
class QWidget;

namespace quillon::services {

class SimpleCombo;

class QtComboList : public services::ListControl {
 public:
  explicit QtComboList(QComboBox& combo);
  ~QtComboList() override;
  QtComboList(const QtComboList&) = delete;
  QtComboList& operator=(const QtComboList&) = delete;

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void SetFocus() override;

  void Clear() override;
  void Append(std::string_view text) override;
  void Assign(std::vector<std::string> texts) override;
  void Insert(int position, std::string_view text) override;
  void Remove(int position) override;
  int Count() const override;
  std::string Text(int position) const override;
  int Selected() const override { return selected_; }
  void Select(int position) override;
  int FindExact(std::string_view text) const override;

 private:
  // Makes the combo box show the program's selection.
  void ShowSelection();
  void UserSelected(int position);
  // Shows the chosen entry whole as the tooltip when the list cuts it.
  void ShowCutEntryAsTooltip();

  QComboBox& combo_;
  int selected_ = -1;
  QMetaObject::Connection picked_;
};

class QtListBox : public services::ListControl {
 public:
  explicit QtListBox(QListWidget& list);
  ~QtListBox() override;
  QtListBox(const QtListBox&) = delete;
  QtListBox& operator=(const QtListBox&) = delete;

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void SetFocus() override;

  void Clear() override;
  void Append(std::string_view text) override;
  void Assign(std::vector<std::string> texts) override;
  void Insert(int position, std::string_view text) override;
  void Remove(int position) override;
  int Count() const override;
  std::string Text(int position) const override;
  int Selected() const override { return selected_; }
  void Select(int position) override;
  int FindExact(std::string_view text) const override;

 protected:
  // `control` is what is enabled and focused: the list, or the whole
  // control the list is part of.
  QtListBox(QListWidget& list, QWidget& control);
  // Runs when the program has selected the entry at `position`, before the
  // selection handling.
  virtual void ProgramSelected(int position);

 private:
  void ShowSelection();
  void UserSelected();

  QListWidget& list_;
  QWidget& control_;
  int selected_ = -1;
  QMetaObject::Connection picked_;
};

// The list of a SimpleCombo. Selecting an entry, by the program or by the
// user, puts its text into the edit field; enabling and focusing concern the
// whole combo box.
class QtSimpleComboList : public QtListBox {
 public:
  explicit QtSimpleComboList(SimpleCombo& combo);

 protected:
  void ProgramSelected(int position) override;

 private:
  SimpleCombo& combo_;
};

}  // namespace quillon::services
