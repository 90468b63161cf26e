#include "entry_docs.h"

#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace kx {
namespace {

struct Docs {
  std::mutex lock;
  std::map<std::string_view, EntryDoc> by_declaration;
  std::vector<kx_entry_doc_t> table;  // what KxEntryDocs handed out last
};

// Rows are recorded while the families' tables are initialised, from any file: the record
// must exist before the first of them.
Docs &docs() {
  static Docs d;
  return d;
}

}  // namespace

kx_entry_t documented(kx_entry_t e, const DocFamily &family, const char *summary,
                      const char *failure) {
  if (e.declaration) {
    Docs &d = docs();
    std::lock_guard<std::mutex> hold(d.lock);
    d.by_declaration[e.declaration] = EntryDoc{&family, summary, failure ? failure : ""};
  }
  return e;
}

const EntryDoc *find_entry_doc(const char *declaration) {
  if (!declaration) return nullptr;
  Docs &d = docs();
  std::lock_guard<std::mutex> hold(d.lock);
  const auto it = d.by_declaration.find(declaration);
  return it == d.by_declaration.end() ? nullptr : &it->second;
}

}  // namespace kx

extern "C" KX_EXPORT const kx_entry_doc_t *KX_STDCALL KxEntryDocs(void) {
  using namespace kx;
  const kx_entry_t *t = registered_table();
  if (!t) return nullptr;
  std::vector<kx_entry_doc_t> out;
  for (; t->declaration || t->function || t->convention; ++t) {
    kx_entry_doc_t row{t->declaration, nullptr, nullptr, nullptr, nullptr};
    if (const EntryDoc *doc = find_entry_doc(t->declaration)) {
      row.family = doc->family->id;
      row.family_title = doc->family->title;
      row.summary = doc->summary;
      row.failure = doc->failure;
    }
    out.push_back(row);
  }
  out.push_back(kx_entry_doc_t{nullptr, nullptr, nullptr, nullptr, nullptr});
  Docs &d = docs();
  std::lock_guard<std::mutex> hold(d.lock);
  d.table = std::move(out);
  return d.table.data();
}
