// The Windows faces the window layouts ask for and the faces that stand in for them here, stated by
// the library rather than left to the machine's font configuration.
#pragma once

#include <QString>

namespace kx::orvex {

inline const QString kLatinFace = QStringLiteral("Arial");
inline const QString kCjkFace = QStringLiteral("MS UI Gothic");

// "Arial" -> "Liberation Sans" (metric-compatible), "MS UI Gothic" -> "Noto Sans CJK JP", and the
// other Windows faces the layouts name.
// Needs the application object; safe to call more than once.
void install_font_substitutions();

}  // namespace kx::orvex
