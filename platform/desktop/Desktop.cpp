// The desktop application's set-up: one style, one font and one palette on every machine (Fusion,
// DejaVu Sans of fonts-dejavu-core at 12 pixels, Fusion's own colours), so that a window is drawn the
// same wherever it runs, the tests' screenshots included.
#include "platform/desktop/Desktop.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <cstdlib>

#include "platform/desktop/DesktopFrontEnd.h"

namespace platform {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

struct Desktop::Application {
  Application(int& argc, char** argv) : app(argc, argv) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      const QString path = QString::fromUtf8(kFontFolder) + QString::fromUtf8(file);
      if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The program ends when its main window closes, not when the last of the other windows does.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  QApplication app;
};

Desktop::Desktop(int& argc, char** argv)
    : application_(std::make_unique<Application>(argc, argv)),
      frontEnd_(std::make_shared<DesktopFrontEnd>()),
      scope_(frontEnd_) {}

Desktop::~Desktop() = default;

bool Desktop::displayAvailable() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
}

int Desktop::exec() {
  frontEnd_->showMainWindow();
  return QApplication::exec();
}

void Desktop::quit() { QCoreApplication::quit(); }

}  // namespace platform
