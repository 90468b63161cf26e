/*
 * Builds the table that ties script declarations to the bridge functions for dialogs and the
 * progress window. Each element holds the declaration as the script sees it, the C++ function
 * behind it, a description and a text on its failure result. The declaration and the function's
 * parameters describe the same call, so a change to one has to be made in the other as well.
 */
#include "dialog_functions.h"
#include "entry_docs.h"
#include "plugin_state.h"

namespace kx {

KX_DOC_FAMILY("dialog", "Dialogs and the progress window")

// Registered in this order.
std::span<const kx_entry_t> dialog_entries() {
  // Parameters correspond by position: select_file has seven on both sides, with the string
  // outputs second and fourth. The three set_progressbar entries share one name and differ only in
  // their parameters: six open the window, three update it and none closes it. The default tick of
  // 50 stands in the declaration alone; progress_open itself has no default. Literals split over
  // two lines join without a space, so the space after "const" has to stay inside the quotes.
  static const kx_entry_t entries[] = {
      KX_ENTRY_DOC(
          "int select_file(const string &in,string &out,const string &in,string &out,const "
          "string &in,const string &in,int)",
          bridge::select_file,
          "Shows the file dialog (title, out folder, initial folder, out file, initial "
          "name, filter pairs such as \"Text files;*.txt;All files;*.*\", options: 0x01 "
          "save, 0x04 no read-only box, 0x08 keep the current directory); on OK sets the "
          "folder and file outputs and returns 1.",
          "0 when cancelled, or when a text cannot be converted or is 512 characters or "
          "longer; the outputs are not set"),
      KX_ENTRY_DOC("int select_folder(const string &in, string &out,const string &in,int)",
                   bridge::select_folder,
                   "Shows the folder browser (options: 0x04 list files too, 0x08 new-folder button "
                   "and creating a typed folder); on OK sets the folder output and returns 1.",
                   "0 when cancelled or the initial folder is 512 characters or longer; the output "
                   "is not set"),
      KX_ENTRY_DOC(
          "int8 get_calender(const string &in,uint,const uint[] &in,const uint[] &in,uint[] "
          "&, uint[] &)",
          bridge::get_calender,
          "Shows a month calendar for picking up to the given number of consecutive days "
          "between optional limits (arrays of year, month, day); on OK writes the first "
          "and last day into the two selection arrays and returns 1.",
          "0 when cancelled or the dates are not valid; both selection arrays hold 3 "
          "elements afterwards"),
      KX_ENTRY_DOC(
          "int8 get_datetime(const string &in,const string &in,const uint[] &in,const uint[] "
          "&in,uint[] &)",
          bridge::get_datetime,
          "Shows a date-time picker (format: \"T\" time, \"S\" short date, \"C\" and a "
          "custom pattern, else long date) between optional limits; on OK writes year, "
          "month, day, hour, minute, second into the value array and returns 1.",
          "0 when cancelled or the dates are not valid; the value array holds 6 elements "
          "afterwards"),
      KX_ENTRY_DOC("uint get_color(const string &in,uint)", bridge::get_color,
                   "Shows the colour picker starting at a 0x00RRGGBB colour and returns the one "
                   "chosen; the stored colours carry over from one call to the next.",
                   "0xFFFFFFFF when cancelled"),
      KX_ENTRY_DOC("void set_progressbar(const string &in,const string &in,uint,uint,uint8,uint "
                   "tick=50)",
                   bridge::progress_open,
                   "Opens the progress window (title, message, maximum, position, buttons: 1 "
                   "Pause, 2 Cancel; refresh interval in ms) and returns at once; an open one is "
                   "closed first.",
                   ""),
      KX_ENTRY_DOC("uint8 set_progressbar(const string &in,uint,uint)", bridge::progress_update,
                   "Updates the progress window's message, maximum and position; returns bit 0 "
                   "while paused and bit 1 once cancelled.",
                   "0 when no progress window is open"),
      KX_ENTRY_CONV_DOC("void set_progressbar(void)", bridge::progress_close, KX_CONV_CDECL,
                        "Closes the progress window.", ""),
  };
  // The span only points at the array. Being static, the array is built once, on the first call,
  // and outlives the return; a plain local would leave the caller with a dangling span.
  return entries;
}

}  // namespace kx
