/* The plug-in's registration table and program descriptor. */
#ifndef KX_REGISTRATION_H
#define KX_REGISTRATION_H

#include "kx_platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* How the host calls a registered function. */
enum {
  KX_CONV_CDECL = 0,   /* C convention, no parameters */
  KX_CONV_STDCALL = 1, /* the platform's standard convention, arguments in order */
  KX_CONV_GENERIC = 6  /* one pointer to the host's generic context */
};

/* One registered script function; all fields zero ends a table. */
typedef struct kx_entry_t {
  const char *declaration;
  void *function;
  uint32_t convention;
} kx_entry_t;

/* What GetQelProg hands out. */
typedef struct kx_program_t {
  const char *module_name;
  const char *program;
  uint32_t reserved0;
  uint32_t reserved1;
} kx_program_t;

#define KX_PROGRAM_SIZE 20006

typedef const kx_entry_t *(KX_STDCALL *GetQelSysFunc_fn)(void);
typedef const kx_program_t *(KX_STDCALL *GetQelProg_fn)(void);

/* Optional: called by the host before it unloads the plug-in, from ordinary code (no loader lock
   held), once no script runs any more. The plug-in stops what runs on its behalf (windows) and
   returns when that is done; its own unload code then has nothing left to wait for. */
typedef void(KX_STDCALL *QelPluginStop_fn)(void);

#ifdef __cplusplus
}

#if UINTPTR_MAX == 0xffffffffu
static_assert(sizeof(kx_entry_t) == 12 && offsetof(kx_entry_t, convention) == 8);
static_assert(sizeof(kx_program_t) == 16);
#else
static_assert(sizeof(kx_entry_t) == 24 && offsetof(kx_entry_t, function) == 8 &&
              offsetof(kx_entry_t, convention) == 16);
static_assert(sizeof(kx_program_t) == 24 && offsetof(kx_program_t, reserved0) == 16);
#endif
#endif

#endif
