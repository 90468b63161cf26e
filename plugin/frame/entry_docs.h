// Descriptions of the script functions, written next to their registration rows:
//
//   KX_DOC_FAMILY("zip", "Zip archives");
//   const kx_entry_t kEntries[] = {
//       KX_ENTRY_DOC("int zip_delete(const string &in,const string &in)", zip_delete,
//                    "Removes an entry from an archive.", "0 when it is missing or ..."),
//   };
//
// KX_ENTRY_CONV_DOC does the same for a row with another calling convention. A row still
// yields the plain kx_entry_t the host registers; its description is recorded on the side,
// keyed by the declaration, and handed out by the export KxEntryDocs (docs/functions.md is
// generated from it).
#pragma once

#include "kx_entry_docs.h"
#include "kx_registration.h"

namespace kx {

// The family a file's rows belong to: a short id (it names docs/examples/<id>.vs) and a title.
struct DocFamily {
  const char *id;
  const char *title;
};

// Records the description of e and returns e unchanged.
kx_entry_t documented(kx_entry_t e, const DocFamily &family, const char *summary,
                      const char *failure);

// The description recorded for a declaration; null when there is none.
struct EntryDoc {
  const DocFamily *family;
  const char *summary;
  const char *failure;
};
const EntryDoc *find_entry_doc(const char *declaration);

// The table GetQelSysFunc handed out last; null before its first call.
const kx_entry_t *registered_table();

}  // namespace kx

#define KX_DOC_FAMILY(id, title)                  \
  namespace {                                     \
  const ::kx::DocFamily kx_doc_family{id, title}; \
  }

// A standard-convention row with its description and its failure result (empty: cannot fail).
#define KX_ENTRY_DOC(decl, fn, summary, failure) \
  ::kx::documented(KX_ENTRY(decl, fn), kx_doc_family, summary, failure)

// A row with another calling convention (KX_CONV_CDECL, KX_CONV_GENERIC) and its description.
#define KX_ENTRY_CONV_DOC(decl, fn, conv, summary, failure)                                      \
  ::kx::documented(kx_entry_t{decl, reinterpret_cast<void *>(fn), conv}, kx_doc_family, summary, \
                   failure)
