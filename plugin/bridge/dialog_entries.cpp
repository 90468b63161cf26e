#include "dialog_functions.h"
#include "plugin_state.h"

namespace kx {

// Registered in this order.
std::span<const kx_entry_t> dialog_entries() {
  static const kx_entry_t entries[] = {
      KX_ENTRY("int select_file(const string &in,string &out,const string &in,string &out,const "
               "string &in,const string &in,int)",
               bridge::select_file),
      KX_ENTRY("int select_folder(const string &in, string &out,const string &in,int)",
               bridge::select_folder),
      KX_ENTRY("int8 get_calender(const string &in,uint,const uint[] &in,const uint[] &in,uint[] "
               "&, uint[] &)",
               bridge::get_calender),
      KX_ENTRY("int8 get_datetime(const string &in,const string &in,const uint[] &in,const uint[] "
               "&in,uint[] &)",
               bridge::get_datetime),
      KX_ENTRY("uint get_color(const string &in,uint)", bridge::get_color),
      KX_ENTRY("void set_progressbar(const string &in,const string &in,uint,uint,uint8,uint "
               "tick=50)",
               bridge::progress_open),
      KX_ENTRY("uint8 set_progressbar(const string &in,uint,uint)", bridge::progress_update),
      kx_entry_t{"void set_progressbar(void)", reinterpret_cast<void *>(bridge::progress_close),
                 KX_CONV_CDECL},
  };
  return entries;
}

}  // namespace kx
