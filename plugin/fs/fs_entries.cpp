#include "fs_functions.h"
#include "plugin_state.h"

namespace kx {
namespace {

const kx_entry_t kEntries[] = {
    KX_ENTRY("int _getcwd(string &out)", fs::fs_getcwd),
    KX_ENTRY("int _chdir(const string &in)", fs::fs_chdir),
    KX_ENTRY("int _mkdir(const string &in)", fs::fs_mkdir),
    KX_ENTRY("int _rmdir(const string &in)", fs::fs_rmdir),
    KX_ENTRY("int _stat(const string &in,uint16 &out,uint64 &out,time_t &out,time_t &out,"
             "time_t &out)",
             fs::fs_stat),
    KX_ENTRY("void _searchenv(const string &in,const string &in,string &out)", fs::fs_searchenv),
    KX_ENTRY("void _getmodulefilename(string &out)", fs::fs_getmodulefilename),
    KX_ENTRY("pointer_t folder_open(const string &in,const string &in)", fs::folder_open),
    KX_ENTRY("uint folder_read(pointer_t,string &out)", fs::folder_read),
    KX_ENTRY("void folder_close(pointer_t)", fs::folder_close),
    KX_ENTRY("void strfile(string &out,const string &in)", fs::strfile),
    KX_ENTRY("void strfolder(string &out,const string &in)", fs::strfolder),
    KX_ENTRY("void path_relative(string &out,const string &in,const string &in)",
             fs::path_relative),
    KX_ENTRY("void path_absolute(string &out,const string &in,const string &in)",
             fs::path_absolute),
    KX_ENTRY("void path_append(string &out,const string &in,const string &in)", fs::path_append),
};

}  // namespace

// Registered in this order.
std::span<const kx_entry_t> fs_entries() { return kEntries; }

}  // namespace kx
