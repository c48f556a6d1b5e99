#include "dialogs/bpcx.h"

#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <string>
#include <vector>

#include "core/codes.h"
#include "dialogs/failure.h"
#include "dialogs/names.h"
#include "services/qt/codepage.h"
#include "services/qt/qt_controls.h"
#include "services/qt/simple_combo.h"
#include "words/messages.h"

namespace quillon::dialogs {
namespace {

// The picture of the game's end sequence shows a monitor; these margins keep
// the text on its screen.
constexpr std::string_view MonitorPicture = "end01.pcx";
struct Margins {
  std::string_view left, top, right, bottom;
};
constexpr Margins MonitorMargins{"20", "22", "257", "177"};

std::string TextOf(const QLineEdit& edit) { return services::ToCodePage(edit.text()); }
void SetTextOf(QLineEdit& edit, std::string_view text) { edit.setText(services::FromCodePage(text)); }

}  // namespace

Frm_BPCXEDit::Frm_BPCXEDit(services::SharedState& shared, services::MessageBoxes& messages, QWidget* parent)
    : FormDialog(services::Window::Frm_BPCXEDit, parent),
      shared_(shared),
      messages_(messages),
      combo_(*Get<services::SimpleCombo>("Cmb_Pcx")),
      Cmb_Pcx(combo_),
      Txt_Left(*Get<QLineEdit>("Txt_Left")),
      Txt_Top(*Get<QLineEdit>("Txt_Top")),
      Txt_Right(*Get<QLineEdit>("Txt_Right")),
      Txt_Bottom(*Get<QLineEdit>("Txt_Bottom")) {
  for (QLineEdit* margin : {&Txt_Left, &Txt_Top, &Txt_Right, &Txt_Bottom})
    margin->setValidator(new services::CodePageValidator(margin));

  Cmb_Pcx.Assign(std::vector<std::string>(PictureNames.begin(), PictureNames.end()));
  const services::BackgroundPair& pair = shared_.BackgroundCode;
  // Position 0 is also where a pair taken from the first line of the page
  // stands, so the lines themselves tell an existing pair from a new one.
  const bool existing = pair.Position != 0 || !pair.MarginLine.empty() || !pair.PictureLine.empty();
  if (!existing) {
    Get<QPushButton>("Btn_Delete")->setEnabled(false);
  } else if (pair.MarginLine.empty() && !pair.PictureLine.empty()) {
    // A picture line without its margin line: the name is all there is.
    BackgroundFields fields = Fields();
    fields.picture = PictureOfLine(pair.PictureLine);
    ShowFields(fields);
  } else {
    const MarginReading reading = ReadMarginLine(pair.MarginLine, Fields());
    ShowFields(reading.fields);
    if (reading.failed) ShowOpeningFailure(messages_, EINVAL);
  }

  connect(Get<QPushButton>("Btn_Ok"), &QPushButton::clicked, this, &Frm_BPCXEDit::Ok);
  connect(&combo_, &services::SimpleCombo::entryDoubleClicked, Get<QPushButton>("Btn_Ok"), &QPushButton::click);
  connect(Get<QPushButton>("Btn_Delete"), &QPushButton::clicked, this, [this] {
    shared_.CodeResult.clear();
    shared_.BackgroundCode.MarginLine.clear();
    shared_.BackgroundCode.PictureLine.clear();
    accept();
  });
  connect(Get<QPushButton>("Btn_Cancel"), &QPushButton::clicked, this, [this] {
    shared_.CodeResult.clear();
    reject();
  });
}

BackgroundFields Frm_BPCXEDit::Fields() const {
  return {services::ToCodePage(combo_.Edit()->text()), TextOf(Txt_Left), TextOf(Txt_Top), TextOf(Txt_Right),
          TextOf(Txt_Bottom)};
}

void Frm_BPCXEDit::ShowFields(const BackgroundFields& fields) {
  combo_.Edit()->setText(services::FromCodePage(fields.picture));
  SetTextOf(Txt_Left, fields.left);
  SetTextOf(Txt_Top, fields.top);
  SetTextOf(Txt_Right, fields.right);
  SetTextOf(Txt_Bottom, fields.bottom);
}

// The name and the margins go into the lines as they stand: the game reads
// them, the dialog does not check them.
void Frm_BPCXEDit::Ok() {
  BackgroundFields fields = Fields();
  if (fields.picture.empty()) return;
  fields.picture = PictureNameWithExtension(fields.picture);
  ShowFields(fields);
  // Letter case counts here: only the name exactly as the game writes it.
  if (fields.picture == MonitorPicture &&
      messages_.Show(words::MonitorMarginsQuestion, words::QuestionTitle,
                     services::Buttons::YesNo, services::Icon::Question) == services::Answer::Yes) {
    fields.left = MonitorMargins.left;
    fields.top = MonitorMargins.top;
    fields.right = MonitorMargins.right;
    fields.bottom = MonitorMargins.bottom;
    ShowFields(fields);
  }
  shared_.BackgroundCode.MarginLine = MarginLineOf(fields);
  shared_.BackgroundCode.PictureLine = PictureLineOf(fields.picture);
  shared_.CodeResult.clear();
  accept();
}

}  // namespace quillon::dialogs
