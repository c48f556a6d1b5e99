// The program's own artwork, compiled into the program: the splash picture
// and the program's icon. Both are drawn by scripts/make-artwork, which
// writes app/artwork/splash.bmp, the icon app/artwork/quillon.ico
// and the same icon as app/artwork/quillon.png.
#pragma once

#include <QIcon>
#include <QImage>

namespace quillon::app {

// Makes the paths below readable (QImage, QIcon, QFile). The functions
// below do it themselves; it is needed only by those that read the paths.
void RegisterArtwork();

// Where they are in the program's resources.
inline constexpr const char* SplashPicturePath = ":/artwork/splash.bmp";
inline constexpr const char* ProgramIconPath = ":/artwork/quillon.ico";
// The icon's pixels as a PNG, which Qt reads without an image plugin.
inline constexpr const char* ProgramIconPngPath = ":/artwork/quillon.png";

// The splash picture: 340 by 200 pixels in 256 colours of one palette.
QImage SplashPicture();

// The program's icon: 32 by 32 pixels in the 16 colours of the standard VGA
// palette, transparent outside its octagon; for the windows' icon.
QIcon ProgramIcon();

}  // namespace quillon::app
