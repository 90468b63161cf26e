/* Descriptions of the plug-in's registered script functions, for reference generators and
   editors. A separate export of the plug-in: the registration entry itself stays as it is. */
#ifndef KX_ENTRY_DOCS_H
#define KX_ENTRY_DOCS_H

#include "kx_platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One registered function; a null declaration ends a table. */
typedef struct kx_entry_doc_t {
  const char *declaration;  /* as in the registration table */
  const char *family;       /* short id of its group, e.g. "zip"; null when undescribed */
  const char *family_title; /* the group's heading */
  const char *summary;      /* what it does, one line; null when undescribed */
  const char *failure;      /* failure result and errno; empty when it cannot fail */
} kx_entry_doc_t;

/* KxEntryDocs: one record per entry of the table GetQelSysFunc handed out last, in its order;
   null before GetQelSysFunc has run. Valid until the next call. */
typedef const kx_entry_doc_t *(KX_STDCALL *KxEntryDocs_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
