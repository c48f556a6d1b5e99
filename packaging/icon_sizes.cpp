// quillon-icon-sizes SOURCE FOLDER NAME SIZE...: writes the program's icon in
// each SIZE as FOLDER/SIZExSIZE/apps/NAME.png, the layout of the hicolor icon
// theme. Run by the build, so that the desktop's icons come from the one
// committed icon and need no image tool besides Qt, which the editor already
// needs.
//
// The icon is pixel art. A size that is a whole multiple of the source's is
// made by repeating pixels, so every edge stays sharp; any other size is made
// from the next whole multiple above it, averaged down, which blurs less than
// stretching the pixels by a fraction would.
#include <cstdio>
#include <string>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace {

QImage IconOfSize(const QImage& source, int size) {
  const int side = source.width();
  const int multiple = (size + side - 1) / side;
  QImage image = source;
  if (multiple > 1) image = image.scaled(side * multiple, side * multiple, Qt::KeepAspectRatio, Qt::FastTransformation);
  if (image.width() != size) image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image.convertToFormat(QImage::Format_ARGB32);
}

bool ParseSize(const char* text, int& size) {
  bool ok = false;
  size = QString::fromLocal8Bit(text).toInt(&ok);
  return ok && size > 0 && size <= 1024;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "Usage: quillon-icon-sizes SOURCE FOLDER NAME SIZE...\n");
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
  reader.setAutoDetectImageFormat(false);
  const QImage read = reader.read();
  if (read.isNull() || read.width() != read.height()) {
    std::fprintf(stderr, "quillon-icon-sizes: %s is not a square PNG image: %s\n", argv[1],
                 reader.errorString().toLocal8Bit().constData());
    return 1;
  }
  // Averaging in premultiplied colour keeps the transparent border's colour
  // from bleeding into the octagon's edge.
  const QImage source = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const QString name = QString::fromLocal8Bit(argv[3]);
  for (int i = 4; i < argc; ++i) {
    int size = 0;
    if (!ParseSize(argv[i], size)) {
      std::fprintf(stderr, "quillon-icon-sizes: %s is not a size in pixels\n", argv[i]);
      return 2;
    }
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString path = QStringLiteral("%1/%2.png").arg(apps, name);
    if (!QDir().mkpath(apps) || !IconOfSize(source, size).save(path, "png")) {
      std::fprintf(stderr, "quillon-icon-sizes: cannot write %s\n", path.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
