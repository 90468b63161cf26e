#include "plugin_state.h"
#include "zip_functions.h"

namespace kx {

// Registered in this order.
std::span<const kx_entry_t> zip_entries() {
  static const kx_entry_t entries[] = {
      KX_ENTRY("pointer_t zip_open_list(const string &in,int,const string &in)",
               bridge::zip_open_list),
      KX_ENTRY("int zip_read_list(pointer_t,string &out)", bridge::zip_read_list),
      KX_ENTRY("pointer_t zip_open_readline(const string &in,const string &in,int,int)",
               bridge::zip_open_readline),
      KX_ENTRY("int zip_read_line(pointer_t,string &out)", bridge::zip_read_line),
      KX_ENTRY("pointer_t zip_open_writeline(const string &in,const string &in,int,int)",
               bridge::zip_open_writeline),
      KX_ENTRY("int zip_write_line(pointer_t,string &in)", bridge::zip_write_line),
      KX_ENTRY("int zip_delete(const string &in,const string &in)", bridge::zip_delete),
      KX_ENTRY("void zip_close(pointer_t)", bridge::zip_close),
  };
  return entries;
}

}  // namespace kx
