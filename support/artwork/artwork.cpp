#include "support/artwork/artwork.h"

#include <QPixmap>

// The resources live in a static library, so nothing would pull them into
// the program unless they are registered by name; the macro must be used
// outside any namespace.
static void InitArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace quillon::support {

void RegisterArtwork() {
  static const bool registered = (InitArtworkResources(), true);
  (void)registered;
}

QImage SplashPicture() {
  RegisterArtwork();
  return QImage(QString::fromLatin1(SplashPicturePath));
}

QIcon ProgramIcon() {
  RegisterArtwork();
  const QImage image(QString::fromLatin1(ProgramIconPngPath));
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace quillon::support
