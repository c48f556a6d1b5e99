// A drop-down list whose pop-up is as wide as its longest entry, its field
// in the window colour while it is enabled.
//
// The closed list keeps the width of its window's layout, which may be too
// narrow for an entry (a scene label such as "7 secret level"). Measuring
// every entry costs time in proportion to the entries (a briefing may hold
// thousands of scenes), so the pop-up is fitted when it opens, not each time
// the list is filled or an entry is chosen.
#pragma once

#include <QComboBox>

namespace quillon::services {

class DropDownList : public QComboBox {
 public:
  explicit DropDownList(QWidget* parent = nullptr);

  void showPopup() override;

 protected:
  // The field of an enabled list in the window colour (white), as a
  // drop-down list of that era drew it; the Windows style of Qt draws it in
  // the button face, which reads as disabled. The arrow button keeps the
  // button face, and a disabled list, or one with the focus (its entry
  // highlighted), is drawn as the style draws it.
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon::services
