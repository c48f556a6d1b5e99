#include "app/artwork/artwork.h"

#include <QImageReader>
#include <QPixmap>

// The resources live in a static library, so nothing would pull them into
// the program unless they are registered by name; the macro must be used
// outside any namespace.
static void InitArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace quillon::app {

void RegisterArtwork() {
  static const bool registered = (InitArtworkResources(), true);
  (void)registered;
}

namespace {

// Read as the format it is: guessing the format would load every image
// plugin Qt has (gif, ico, jpeg...) at start-up, for nothing.
QImage ReadImage(const char* path, const char* format) {
  RegisterArtwork();
  QImageReader reader(QString::fromLatin1(path), format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

QImage SplashPicture() { return ReadImage(SplashPicturePath, "bmp"); }

QIcon ProgramIcon() {
  const QImage image = ReadImage(ProgramIconPngPath, "png");
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace quillon::app
