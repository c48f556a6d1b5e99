/*
 * Builds the font and palette of the windows and sets them on the whole application.
 * ApplyProgramLook calls the other two functions with their default arguments, so the application
 * gets bold, normal-sized type on button-face grey. Both return fresh values and keep no state, so
 * they can also be used for a single window.
 */
#include "forms/look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace quillon::forms {

QFont ProgramFont(TypeWeight weight, TypeSize size) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(size == TypeSize::Large ? LargeTypePixels : NormalTypePixels);
  font.setBold(weight == TypeWeight::Bold);
  font.setStretch(TypeStretch);
  // Design widths on every platform, so that what fits here fits everywhere.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

QPalette ProgramPalette(const QColor& surface) {
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  const QColor navy(0, 0, 128);
  QPalette palette;
  // Filling all three groups alike keeps the navy selection when focus is lost; only the text
  // colours below depend on the group.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, surface);
    palette.setColor(group, QPalette::Button, ButtonFace);
    palette.setColor(group, QPalette::Light, white);
    palette.setColor(group, QPalette::Midlight, ButtonFace);
    palette.setColor(group, QPalette::Mid, ButtonShadow);
    palette.setColor(group, QPalette::Dark, ButtonShadow);
    palette.setColor(group, QPalette::Shadow, black);
    palette.setColor(group, QPalette::Base, white);
    palette.setColor(group, QPalette::AlternateBase, white);
    palette.setColor(group, QPalette::Highlight, navy);
    palette.setColor(group, QPalette::HighlightedText, white);
    palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(group, QPalette::ToolTipText, black);
    const QColor text = group == QPalette::Disabled ? ButtonShadow : black;
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::PlaceholderText, ButtonShadow);
  }
  return palette;
}

void ApplyProgramLook(QApplication& application) {
  // create() returns null for a style it does not have; the current style then stays. setStyle()
  // takes ownership of the new one.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) application.setStyle(style);
  application.setPalette(ProgramPalette());
  application.setFont(ProgramFont());
}

}  // namespace quillon::forms
