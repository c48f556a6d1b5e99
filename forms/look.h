// The program's look: classic Windows 3.x surfaces and type.
//
// The windows are flat button-face grey; their depth comes from the black and
// white frames drawn on them, so the grey is part of the design and not a
// matter of taste. Type is set in pixels, so a window looks the same whatever
// dpi the screen reports. The builder sets these on every window and control
// it makes, so a window built outside the running program (a test, a render
// of the windows) looks the same as in it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;

namespace quillon::forms {

// The classic button face, the surface of every window but the splash.
inline const QColor ButtonFace{192, 192, 192};
inline const QColor ButtonShadow{128, 128, 128};
// The splash window's labels.
inline const QColor TealText{0, 128, 128};

enum class TypeWeight { Bold, Regular };
// Normal: 8.25 point at 96 dpi; Large: 9.75 point.
enum class TypeSize { Normal, Large };

inline constexpr int NormalTypePixels = 11;
inline constexpr int LargeTypePixels = 13;

// The program's type: Liberation Sans, whose shapes and widths are close to
// the type the windows were designed for. It is set a little narrower than
// drawn (TypeStretch), because the original type is narrower still and the
// longest captions ("New Page Placement", the margins heading, the picture
// dialog's note) would otherwise run past their controls.
inline constexpr int TypeStretch = 90;
QFont ProgramFont(TypeWeight weight = TypeWeight::Bold, TypeSize size = TypeSize::Normal);

// The classic palette on `surface`: black text, white fields, navy selection
// that stays the same colour when its window or control loses the focus.
QPalette ProgramPalette(const QColor& surface = ButtonFace);

// Applies the look to the whole program: the "Windows" style with its
// bevelled controls, the palette and the bold type.
void ApplyProgramLook(QApplication& application);

}  // namespace quillon::forms
