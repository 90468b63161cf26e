// The family opens the registration table, in this order, under these exact declarations.
int main() {
  string[] want = {
      "int _getcwd(string &out)",
      "int _chdir(const string &in)",
      "int _mkdir(const string &in)",
      "int _rmdir(const string &in)",
      "int _stat(const string &in,uint16 &out,uint64 &out,time_t &out,time_t &out,time_t &out)",
      "void _searchenv(const string &in,const string &in,string &out)",
      "void _getmodulefilename(string &out)",
      "pointer_t folder_open(const string &in,const string &in)",
      "uint folder_read(pointer_t,string &out)",
      "void folder_close(pointer_t)",
      "void strfile(string &out,const string &in)",
      "void strfolder(string &out,const string &in)",
      "void path_relative(string &out,const string &in,const string &in)",
      "void path_absolute(string &out,const string &in,const string &in)",
      "void path_append(string &out,const string &in,const string &in)"};
  string[]@ got = host_plugin_declarations();
  assert(got.length() >= want.length(), "too few entries");
  for (uint i = 0; i < want.length(); ++i) assert(got[i] == want[i], "entry " + i + ": " + got[i]);
  return 0;
}
