// The layout of the program's twelve windows: fixed design values in twips.
#include <array>

#include "forms/form.h"
#include "forms/frames.h"

namespace quillon::forms {

namespace {

using K = ControlKind;
using services::Window;

// The numbers after the caption are left, top, width, height and tab number; at 96 dpi 15 twips
// make one pixel, so these values are multiples of 15. Each access letter occurs once in this
// window: Scene takes C because Save has S, the Page button G because the Page label has P, and
// Exit X because Edit Code has E. A new caption needs a letter that is still free. Open, New and
// Exit are the buttons that start enabled; the lists, the text and the other buttons start
// disabled.
constexpr ControlLayout BriefControls[] = {
    {"lbl_editmode", K::Label, "Edit Mode:", 120, 180, 1215, 195, 15},
    {"Label2", K::Label, "Scene", 180, 480, 495, 195, 0},
    {"Cmb_Scene", K::DropDownList, "", 240, 720, 975, 315, 1, Disabled | RegularType},
    {"Label1", K::Label, "&Page", 180, 1080, 555, 195, 2},
    {"Cmb_Page", K::DropDownList, "", 240, 1320, 975, 315, 3, Disabled | RegularType},
    {"Label3", K::Label, "Briefing", 180, 1800, 855, 195, 14},
    {"Btn_open", K::CommandButton, "&Open", 180, 2040, 1095, 315, 4},
    {"Btn_Save", K::CommandButton, "&Save", 180, 2400, 1095, 315, 5, Disabled},
    {"btn_new", K::CommandButton, "&New", 180, 2760, 1095, 315, 6},
    {"Label4", K::Label, "Edit", 180, 3240, 315, 195, 13},
    {"Btn_Scene", K::CommandButton, "S&cene", 180, 3480, 1095, 315, 7, Disabled},
    {"Btn_Page", K::CommandButton, "Pa&ge", 180, 3840, 1095, 315, 8, Disabled},
    {"Btn_Insert", K::CommandButton, "&Insert Code", 180, 4200, 1095, 315, 9, Disabled},
    {"Btn_Edit", K::CommandButton, "&Edit Code", 180, 4560, 1095, 315, 10, Disabled},
    {"Btn_done", K::CommandButton, "E&xit", 180, 5220, 1095, 315, 11},
    {"Txt_Edit", K::PageBox, "", 1440, 120, 7335, 5415, 12, Disabled | KeepSelection},
};
// A frame finds its control by name, so a control renamed above must be renamed here too. The
// rings lie outside the control and need free space around it: Txt_Edit starts at 1440 twips,
// pixel 96, so its two left rings take columns 95 and 94. Its right edge is 8775 twips, pixel 585;
// that column stays untouched and the rings take 586 and 587.
constexpr FrameLayout BriefFrames[] = {
    {"Txt_Edit", Sunken, 2}, {"Cmb_Scene", Sunken, 2}, {"Cmb_Page", Sunken, 2}, {"", Raised, 2}};

// Adjacent string literals are joined with nothing between them, so the space at the end of the
// caption's first piece keeps "should be" and "located" apart. The tab numbers start at the
// buttons, not at the list, although the list stands above them here.
constexpr ControlLayout BitmapControls[] = {
    {"Label1", K::Label,
     "An Amiga Interchange Format picture with the extension of BBM. This file should be "
     "located in your HOG file, or pick one from the Descent.Hog",
     60, 60, 3675, 615, 4, Wraps},
    {"Cmb_BBM", K::SimpleCombo, "(None)", 180, 780, 1875, 1695, 3},
    {"Btn_Ok", K::CommandButton, "OK", 2520, 1260, 1215, 315, 0, DefaultButton},
    {"Btn_Cancel", K::CommandButton, "Cancel", 2520, 1680, 1215, 315, 1, CancelButton},
    {"Btn_Delete", K::CommandButton, "Delete", 2520, 2100, 1215, 315, 2},
};
// Three rings need 45 twips beside the list, plus the untouched column on the right: its right
// edge is pixel 137, so the rings end at column 140, well short of the buttons at pixel 168.
constexpr FrameLayout BitmapFrames[] = {{"Cmb_BBM", Sunken, 3}};

constexpr ControlLayout ColorControls[] = {
    {"Label1", K::Label,
     "Remember that Descent uses a 256 color palette, so depending on the background you are "
     "using, your colors may not turn out right.",
     120, 120, 2895, 795, 4, Wraps},
    {"Opt_Color(0)", K::OptionButton, "Color 1", 180, 1020, 1635, 195, 3, Selected},
    {"BTn_OK", K::CommandButton, "OK", 1860, 1620, 1035, 375, 0, DefaultButton},
    {"BTn_Cancel", K::CommandButton, "Cancel", 1860, 2100, 1035, 375, 1, CancelButton},
    {"Btn_Delete", K::CommandButton, "Delete", 1860, 2580, 1035, 375, 2},
};

// Each margin label has the tab number just before its box (1 and 2, 3 and 4, 5 and 6, 7 and 8),
// so the pairs must stay together when numbers change. Tabbing goes left, top, right, bottom,
// whereas the frame list below goes by columns. The starting margins 8, 8, 300 and 190 lie within
// the 320 x 200 screen that the heading names. The boxes have NoBorder because the sunken rings
// draw their edge.
constexpr ControlLayout PictureControls[] = {
    {"Label1", K::Label, "Any valid PCX file, located in your HOG or in the Descent HOG.", 120,
     120, 4695, 255, 12},
    {"Cmb_Pcx", K::SimpleCombo, "", 180, 540, 2355, 2115, 0},
    {"Label2", K::Label, "Margins (in pixels for a 320 x 200 screen)", 2760, 1080, 3015, 195, 13},
    {"Shape1", K::FramePlaceholder, "", 2880, 1380, 2235, 1155, NoTab},
    {"Label3", K::Label, "&Left", 2940, 1440, 315, 195, 1},
    {"Txt_Left", K::TextBox, "8", 3000, 1680, 675, 195, 2, NoBorder},
    {"Label4", K::Label, "&Top", 4200, 1440, 315, 195, 3},
    {"Txt_Top", K::TextBox, "8", 4260, 1680, 675, 195, 4, NoBorder},
    {"Label5", K::Label, "&Right", 2940, 1980, 435, 195, 5},
    {"Txt_Right", K::TextBox, "300", 3000, 2220, 675, 195, 6, NoBorder},
    {"Label6", K::Label, "&Bottom", 4200, 1980, 555, 195, 7},
    {"Txt_Bottom", K::TextBox, "190", 4260, 2220, 675, 195, 8, NoBorder},
    {"Btn_Ok", K::CommandButton, "&OK", 5700, 1380, 1215, 315, 9, DefaultButton},
    {"Btn_Cancel", K::CommandButton, "&Cancel", 5700, 1800, 1215, 315, 10, CancelButton},
    {"Btn_Delete", K::CommandButton, "&Delete", 5700, 2220, 1215, 315, 11},
};
// There is little room between a label and the box below it: the Left label ends before pixel row
// 109 and its box starts at row 112. Two rings take rows 111 and 110; a fourth ring would be drawn
// over the label's last row.
constexpr FrameLayout PictureFrames[] = {{"Shape1", Etched, 2},
                                         {"Txt_Left", Sunken, 2},
                                         {"Txt_Right", Sunken, 2},
                                         {"Txt_Top", Sunken, 2},
                                         {"Txt_Bottom", Sunken, 2}};

// The label and the list share the left edge 240 and the width 3735, so the rings around them line
// up; change both together.
constexpr ControlLayout RobotControls[] = {
    {"Lbl_Robot", K::Label, "(None)", 240, 180, 3735, 195, 3, Opaque},
    {"Lst_Bots", K::ListBox, "", 240, 660, 3735, 1980, 4},
    {"Btn_Ok", K::CommandButton, "OK", 4380, 1380, 1215, 315, 0, DefaultButton},
    {"Btn_Cancel", K::CommandButton, "Cancel", 4380, 1800, 1215, 315, 1, CancelButton},
    {"Btn_Delete", K::CommandButton, "Delete", 4380, 2220, 1215, 315, 2},
};
constexpr FrameLayout RobotFrames[] = {{"Lbl_Robot", Sunken, 2}, {"Lst_Bots", Sunken, 2}};

// The placeholder reserves the area the rings go around, and NoTab keeps it out of the tab order.
// Its side margins differ, 180 twips on the left and 195 on the right, to allow for the untouched
// column: of 150 pixels, the three rings leave nine free columns on each side. No button here is a
// DefaultButton.
constexpr ControlLayout SceneControls[] = {
    {"Shape1", K::FramePlaceholder, "", 180, 180, 1875, 1515, NoTab},
    {"Btn_Delete", K::CommandButton, "&Delete Scene", 540, 360, 1155, 315, 0},
    {"Btn_New", K::CommandButton, "&New Scene", 540, 780, 1155, 315, 1},
    {"Btn_Cancel", K::CommandButton, "Cancel", 540, 1200, 1155, 315, 2, CancelButton},
};
constexpr FrameLayout SceneFrames[] = {{"Shape1", Sunken, 3}};

// Each placeholder surrounds its two buttons with 120 twips on all four sides: Pic_d1 spans 1620
// to 3195, its buttons 1740 to 3075. Moving a button means moving or resizing its placeholder as
// well. The tab numbers run down one column after another.
constexpr ControlLayout InsertControls[] = {
    {"Btn_Color", K::CommandButton, "&Color", 120, 180, 1335, 315, 0},
    {"Btn_Cursor", K::CommandButton, "&Flashing Cursor", 120, 600, 1335, 315, 1},
    {"Btn_Tab", K::CommandButton, "&Tab Length", 120, 1020, 1335, 315, 2},
    {"Btn_Robot", K::CommandButton, "&Robot Animation", 120, 1440, 1335, 315, 3},
    {"Btn_Custom", K::CommandButton, "Custom", 120, 1860, 1335, 315, 4},
    {"Label1", K::Label, "Descent 1 Specific", 1560, 240, 1455, 195, 5},
    {"Pic_d1", K::FramePlaceholder, "", 1620, 480, 1575, 975, NoTab},
    {"Btn_BBM", K::CommandButton, "Picture", 1740, 600, 1335, 315, 6},
    {"Btn_Animation", K::CommandButton, "&Animation", 1740, 1020, 1335, 315, 7},
    {"Label2", K::Label, "Descent 2 Specific", 3360, 240, 1455, 195, 8},
    {"Pic_D2", K::FramePlaceholder, "", 3420, 480, 1575, 975, NoTab},
    {"BTn_a", K::CommandButton, "$A (Unkown)", 3540, 600, 1335, 315, 9},
    {"Btn_back", K::CommandButton, "&Background", 3540, 1020, 1335, 315, 10},
    {"Btn_Cancel", K::CommandButton, "Cancel", 3540, 1860, 1335, 315, 11, CancelButton},
};
constexpr FrameLayout InsertFrames[] = {{"Pic_d1", Etched, 2}, {"Pic_D2", Etched, 2}};

// The text box has tab number 0 and so comes first in the tab order, though it is the lowest
// control in the window.
constexpr ControlLayout InputControls[] = {
    {"Caption", K::Label, "Label1", 180, 240, 2055, 1395, 3, LargeType | Wraps},
    {"Shape1", K::FramePlaceholder, "", 2340, 180, 1275, 855, NoTab},
    {"Btn_Ok", K::CommandButton, "OK", 2400, 240, 1155, 315, 1, DefaultButton},
    {"Btn_Cancel", K::CommandButton, "Cancel", 2400, 660, 1155, 315, 2, CancelButton},
    {"Txt_Input", K::TextBox, "Text1", 240, 1800, 3315, 195, 0, NoBorder | KeepSelection},
};
constexpr FrameLayout InputFrames[] = {
    {"", Raised, 3}, {"Txt_Input", Sunken, 2}, {"Shape1", Etched, 2}};

// The label starts left of the window at -60 and ends at 5115, exactly the window's width. Its
// centred text therefore stands 30 twips, two pixels, left of the window's middle. The numbers in
// btn(1) and btn(2) are those of the games in their captions.
constexpr ControlLayout ModeControls[] = {
    {"Label1", K::Label, "Briefing for:", -60, 240, 5175, 255, 0, Centered | LargeType},
    {"shp_frame", K::FramePlaceholder, "", 120, 120, 4875, 1275, NoTab},
    {"btn(1)", K::CommandButton, "Descent &1", 420, 660, 1215, 495, 1},
    {"btn(2)", K::CommandButton, "Descent &2", 1980, 660, 1215, 495, 2},
    {"Btn_Cancel", K::CommandButton, "Cancel", 3540, 660, 1215, 495, 3, CancelButton},
};
constexpr FrameLayout ModeFrames[] = {{"shp_frame", Sunken, 2}};

// The notice lines are the splash unit's to fill in.
constexpr ControlLayout SplashControls[] = {
    {"Shape1", K::Outline, "", 0, 0, 5115, 3015, NoTab},
    {"lbl_ver", K::Label, "Version", 300, 720, 4515, 195, 0, Teal},
    {"label1", K::Label, "", 120, 2520, 4515, 195, 2, Teal},
    {"label2", K::Label, "", 120, 2700, 4515, 195, 1, Teal},
};

// The positions are those of SceneControls, but the names differ, so the frame entry below names
// shp_frame where the scene window's names Shape1.
constexpr ControlLayout PageControls[] = {
    {"shp_frame", K::FramePlaceholder, "", 180, 180, 1875, 1515, NoTab},
    {"Btn_Delete", K::CommandButton, "&Delete Page", 540, 360, 1155, 315, 0},
    {"btn_New", K::CommandButton, "&New Page", 540, 780, 1155, 315, 1},
    {"btn_Cancel", K::CommandButton, "Cancel", 540, 1200, 1155, 315, 2, CancelButton},
};
constexpr FrameLayout PageFrames[] = {{"shp_frame", Sunken, 3}};

// The label's 1575 twips are 105 pixels, which its caption fits only in the narrowed type (see
// TypeStretch). Of the two options exactly one carries Selected, so a choice stands when the
// window opens.
constexpr ControlLayout NewPageControls[] = {
    {"shp_border", K::FramePlaceholder, "", 180, 180, 3435, 1095, NoTab},
    {"Label1", K::Label, "New Page Placement", 360, 300, 1575, 195, 4},
    {"shp_opt", K::FramePlaceholder, "", 360, 540, 1935, 555, NoTab},
    {"opt_Placement(0)", K::OptionButton, "Before Current Page", 420, 600, 1815, 195, 0},
    {"opt_Placement(1)", K::OptionButton, "After Current Page", 420, 840, 1815, 195, 1, Selected},
    {"btn_ok", K::CommandButton, "OK", 2460, 480, 975, 315, 2, DefaultButton},
    {"btn_Cancel", K::CommandButton, "Cancel", 2460, 840, 975, 315, 3, CancelButton},
};
// The two frames are opposites: on the left and top the ridge has its light line outside and the
// groove has its dark line outside, so the border stands out and the option group looks cut in.
constexpr FrameLayout NewPageFrames[] = {{"shp_border", Ridge, 2}, {"shp_opt", Etched, 2}};

// Ten of the rows below use this; the main window and the splash window name their own borders.
constexpr auto Fixed = Border::FixedDialog;

// In the order of services::Window.
constexpr std::array<WindowLayout, 12> Layouts{{
    {Window::Frm_Brief, "Briefing Editor", 8925, 5670, Border::FixedSingle, true, true,
     BriefControls, BriefFrames, "Frm_Brief"},
    {Window::Frm_BBM, "Back Ground Bitmaps", 3960, 2670, Fixed, false, false, BitmapControls,
     BitmapFrames, "Frm_BBM"},
    {Window::FRm_Color, "Color", 3165, 3120, Fixed, false, false, ColorControls, {}, "FRm_Color"},
    {Window::Frm_BPCXEDit, "Background Picture", 7035, 2925, Fixed, false, false, PictureControls,
     PictureFrames, "Frm_BPCXEDit"},
    {Window::Frm_Robots, "Robot Animations", 5910, 2865, Fixed, false, false, RobotControls,
     RobotFrames, "Frm_Robots"},
    {Window::Frm_Scene, "Scene", 2250, 1875, Fixed, false, false, SceneControls, SceneFrames,
     "Frm_Scene"},
    {Window::FRm_BInsert, "New Code", 5175, 2295, Fixed, false, false, InsertControls,
     InsertFrames, "FRm_BInsert"},
    {Window::Frm_Input, "Form1", 3840, 2325, Fixed, true, false, InputControls, InputFrames,
     "Frm_Input"},
    {Window::frm_mode, "New Briefing", 5115, 1530, Fixed, false, false, ModeControls, ModeFrames,
     "frm_mode"},
    {Window::frm_splash, "", 5115, 3015, Border::None, false, false, SplashControls, {},
     "frm_splash", Surface::Black},
    {Window::frm_Page, "Page", 2250, 1875, Fixed, false, false, PageControls, PageFrames,
     "frm_Page"},
    {Window::frm_newPage, "New Page", 3795, 1455, Fixed, false, false, NewPageControls,
     NewPageFrames, "frm_newPage"},
}};

// Compares each row's window with its index at compile time. With the rows of Frm_BBM and
// FRm_Color swapped, row 1 would hold value 2 and the result would be false. A window added to the
// enumeration needs a row at its own place and a larger array size.
constexpr bool InWindowOrder() {
  for (std::size_t i = 0; i < Layouts.size(); ++i)
    if (static_cast<std::size_t>(Layouts[i].window) != i) return false;
  return true;
}
// LayoutOf takes a row by the window's value without searching, so a misplaced row would give a
// window another one's controls; here it stops the build instead.
static_assert(InWindowOrder(), "the layouts must stand in the order of services::Window");

}  // namespace

// The reference is to a constant table with static storage, so it stays valid for the whole run
// and callers need not copy the layout.
const WindowLayout& LayoutOf(services::Window window) {
  // The index is not checked, so the argument must be one of the enumerators that have a row.
  return Layouts[static_cast<std::size_t>(window)];
}

// A view of the same table, not a copy; element i is the layout of the window whose value is i.
std::span<const WindowLayout> AllLayouts() { return Layouts; }

}  // namespace quillon::forms
