// The Windows filter list of the file dialog (description, pattern, ..., each zero-terminated,
// ending with an empty string) in the form Qt's file dialog takes.
#pragma once

#include <QString>
#include <QStringList>

namespace kx::orvex::dialogs {

// One name filter per complete pair: "Text files" + "*.txt;*.log" -> "Text files (*.txt *.log)".
// "*.*" matches every name, as on Windows. A description without a pattern ends the list; an
// empty description shows the patterns. A null or empty list gives no filters.
QStringList name_filters(const char16_t *filter);

// The extension a name typed without one receives: the first pattern's text after "*.", up to
// the next pattern ("*.txt;*.log" -> "txt"). Empty when the first pattern is not of that form or
// has wildcards in its extension.
QString default_suffix(const char16_t *filter);

}  // namespace kx::orvex::dialogs
