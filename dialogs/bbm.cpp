#include "dialogs/bbm.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "core/codes.h"
#include "dialogs/names.h"
#include "services/qt/codepage.h"
#include "services/qt/simple_combo.h"

namespace quillon::dialogs {

Frm_BBM::Frm_BBM(services::SharedState& shared, services::MessageBoxes&, QWidget* parent)
    : FormDialog(services::Window::Frm_BBM, parent),
      shared_(shared),
      combo_(*Get<services::SimpleCombo>("Cmb_BBM")),
      Cmb_BBM(combo_) {
  Cmb_BBM.Assign(std::vector<std::string>(BitmapNames.begin(), BitmapNames.end()));
  // The name is what follows "$B".
  const std::string_view code = shared_.CodeResult;
  if (!code.empty())
    combo_.Edit()->setText(services::FromCodePage(code.substr(std::min<std::size_t>(2, code.size()))));
  else
    Get<QPushButton>("Btn_Delete")->setEnabled(false);

  connect(Get<QPushButton>("Btn_Ok"), &QPushButton::clicked, this, &Frm_BBM::Ok);
  connect(Get<QPushButton>("Btn_Delete"), &QPushButton::clicked, this, [this] {
    shared_.CodeResult.clear();
    accept();
  });
  connect(Get<QPushButton>("Btn_Cancel"), &QPushButton::clicked, this, &QDialog::reject);
}

// The code names the file without its extension: the name is cut at its
// first full stop, so a name picked from the list loses its ".bbm". Blanks
// and letter case stay as typed.
void Frm_BBM::Ok() {
  std::string name = services::ToCodePage(combo_.Edit()->text());
  if (const auto stop = name.find('.'); stop != std::string::npos) {
    name.erase(stop);
    combo_.Edit()->setText(services::FromCodePage(name));
  }
  // No name: the field is empty, shows the text it opens with ("(None)", in
  // any letter case), or held nothing before its full stop. There is nothing
  // to write, and the dialog stays open.
  const std::string_view noBitmap = forms::FindControlLayout(Layout(), "Cmb_BBM")->caption;
  if (name.empty() || core::EqualsNoCase(name, noBitmap)) return;
  shared_.CodeResult = core::WrittenCode('b', name);
  accept();
}

}  // namespace quillon::dialogs
