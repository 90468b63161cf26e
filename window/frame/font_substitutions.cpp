// Installs the face substitutions once per process.
#include "font_substitutions.h"

#include <QFont>
#include <QStringList>
#include <mutex>

namespace kx::orvex {

void install_font_substitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    QFont::insertSubstitutions(kLatinFace, QStringList{"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions(kCjkFace, QStringList{"Noto Sans CJK JP", "Noto Sans CJK SC"});
    QFont::insertSubstitutions("Microsoft Sans Serif",
                               QStringList{"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Courier New", QStringList{"Liberation Mono", "DejaVu Sans Mono"});
  });
}

}  // namespace kx::orvex
