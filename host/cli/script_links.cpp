// #include files and imported functions of a script, with messages that name what is missing.
#include "cli/script_links.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace AngelScript;

namespace kx::host {
namespace {

// The 1-based line and column of the first line of the file that holds both words, or 0.
int line_holding(const std::string &file, const std::string &a, const std::string &b, int *col) {
  std::ifstream in(file);
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    ++row;
    const auto at = line.find(a);
    if (at != std::string::npos && line.find(b, at) != std::string::npos) {
      *col = static_cast<int>(line.find_first_not_of(" \t")) + 1;
      return row;
    }
  }
  return 0;
}

int include_file(const char *include, const char *from, CScriptBuilder *builder, void *) {
  std::string path = include;
  const std::string source = from ? from : "";
  if (!path.empty() && path[0] != '/') {
    const auto slash = source.rfind('/');
    if (slash != std::string::npos) path = source.substr(0, slash + 1) + path;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return builder->AddSectionFromFile(path.c_str());
  int col = 1;
  const int row = line_holding(source, "#include", include, &col);
  const std::string text =
      "cannot open the included file '" + std::string(include) + "' (" + path + ")";
  builder->GetEngine()->WriteMessage(source.c_str(), row, row ? col : 0, asMSGTYPE_ERROR,
                                     text.c_str());
  return -1;
}

}  // namespace

void resolve_includes(CScriptBuilder &builder) {
  builder.SetIncludeCallback(include_file, nullptr);
}

std::string UnboundImport::message() const {
  return module_loaded
             ? "the imported function '" + declaration + "' is not in module \"" + module + "\""
             : "the imported function '" + declaration + "' names module \"" + module +
                   "\", which is not loaded";
}

std::vector<UnboundImport> bind_each_import(asIScriptModule *module) {
  asIScriptEngine *engine = module->GetEngine();
  std::vector<UnboundImport> unbound;
  for (asUINT i = 0; i < module->GetImportedFunctionCount(); ++i) {
    const char *decl = module->GetImportedFunctionDeclaration(i);
    const char *from = module->GetImportedFunctionSourceModule(i);
    asIScriptModule *source = engine->GetModule(from, asGM_ONLY_IF_EXISTS);
    asIScriptFunction *fn = source ? source->GetFunctionByDecl(decl) : nullptr;
    if (fn && module->BindImportedFunction(i, fn) >= 0) continue;
    std::string name = decl;
    name = name.substr(0, name.find('('));
    name = name.substr(name.rfind(' ') + 1);
    unbound.push_back({decl, name, from, source != nullptr});
  }
  return unbound;
}

bool bind_imports(asIScriptModule *module, const std::vector<std::string> &files) {
  const std::vector<UnboundImport> unbound = bind_each_import(module);
  for (const UnboundImport &u : unbound) {
    // The import's line: the first import line naming the function, in one of the sections.
    std::string where;
    for (const std::string &file : files) {
      int col = 1;
      if (const int row = line_holding(file, "import", u.name + "(", &col)) {
        where = file + ":" + std::to_string(row) + ":" + std::to_string(col) + ": ";
        break;
      }
    }
    std::fprintf(stderr, "%serror: %s\n", where.c_str(), u.message().c_str());
  }
  return unbound.empty();
}

}  // namespace kx::host
