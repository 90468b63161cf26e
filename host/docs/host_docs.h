// Descriptions of what the host itself gives scripts, by section, for the reference generator:
// its own functions, classes, funcdefs and enums, and the standard add-ons it registers.
#pragma once

#include <cstddef>

#include "kx_platform.h"

namespace kx::host {

// One item, found by its key: the declaration as the engine writes it (script_api.h), "class
// NAME", "enum NAME", or "NAME operators" for every operator method of a class at once.
struct HostDoc {
  const char *key;
  const char *summary;
  const char *failure;  // empty when it cannot fail
};

struct HostDocSection {
  const char *id;  // also the name of its example, docs/examples/<id>.vs
  const char *title;
  bool standard;  // an add-on every AngelScript host offers, not one of our own
  const HostDoc *rows;
  size_t count;
};

// Every section, in the reference's order; the last one has a null id.
KX_EXPORT const HostDocSection *host_doc_sections();

}  // namespace kx::host
