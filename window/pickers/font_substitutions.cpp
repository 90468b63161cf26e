// Installs the face substitutions once per process.
#include "font_substitutions.h"

#include <QFont>
#include <mutex>

namespace kx::pickers {

void install_font_substitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    QFont::insertSubstitution(kLatinFace, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(kCjkFace, QStringLiteral("Noto Sans CJK JP"));
  });
}

}  // namespace kx::pickers
