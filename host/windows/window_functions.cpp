#include "windows/window_functions.h"

#include <cstdio>

#include "windows/dialog_answer_function.h"
#include "windows/font_picker_function.h"
#include "windows/html_window.h"
#include "windows/view_functions.h"
#include "windows/zip_file_functions.h"

namespace kx::host {

bool register_window_functions(AngelScript::asIScriptEngine *engine) {
  bool good = register_html_window(engine);
  good &= register_view_functions(engine);
  good &= register_zip_file_functions(engine);
  if (!register_dialog_answers(engine)) {
    std::fprintf(stderr, "velloc: cannot register auto_answer_dialogs\n");
    good = false;
  }
  if (!register_font_picker(engine)) {
    std::fprintf(stderr, "velloc: cannot register pick_font\n");
    good = false;
  }
  return good;
}

}  // namespace kx::host
