/* Records of the zip archive service (table 5 of OrvexAPI). */
#ifndef ORVEX_ZIP_H
#define ORVEX_ZIP_H

#include "orvex_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A zip handle. Allocated zeroed by the open calls and released by Zip_Close; callers treat
   it as opaque. The handles are the service's own synchronisation objects. */
struct zip_ctl_t {
  void *h_thread;                /* the worker */
  void *h_req;                   /* request event, set by the caller */
  void *h_ret;                   /* reply event, set by the worker */
  int32_t cmd;                   /* listing mode during the open, then the request's command */
  int64_t status;                /* the worker's reply */
  const wchar16_t *zip_filename; /* archive path, read only until the open returns */
  void *volatile io;             /* the current request's record */
};

/* One listed entry. Both names are allocated by the service; release them with crt_api free. */
struct zip_wlist_t {
  wchar16_t *fullname; /* full path in the archive, as stored */
  wchar16_t *name;     /* last component; empty for a folder entry */
  int64_t length;      /* uncompressed size */
  int64_t compressed;  /* compressed size */
  int64_t mtime;       /* last write, seconds since 1970-01-01 UTC */
};

/* The same, with the names in a code page. */
struct zip_list_t {
  char *fullname;
  char *name;
  int64_t length;
  int64_t compressed;
  int64_t mtime;
};

/* Listing modes (cmd during the open of a listing). */
enum { ZIP_LIST_ALL = 1, ZIP_LIST_NAME = 2, ZIP_LIST_FULLNAME = 3 };

/* Request commands. */
enum {
  ZIP_CMD_CLOSE = 0,
  ZIP_CMD_NEXT = 1,
  ZIP_CMD_READ = 4,
  ZIP_CMD_READ_LINE = 5,
  ZIP_CMD_WRITE = 6,
  ZIP_CMD_WRITE_LINE = 7
};

#ifdef __cplusplus
}

#if UINTPTR_MAX == 0xffffffffu
static_assert(offsetof(zip_ctl_t, cmd) == 12 && offsetof(zip_ctl_t, status) == 16);
static_assert(offsetof(zip_ctl_t, zip_filename) == 24 && offsetof(zip_ctl_t, io) == 28);
static_assert(sizeof(zip_wlist_t) == 32 && offsetof(zip_wlist_t, name) == 4);
static_assert(offsetof(zip_wlist_t, length) == 8 && offsetof(zip_wlist_t, compressed) == 16 &&
              offsetof(zip_wlist_t, mtime) == 24);
static_assert(sizeof(zip_list_t) == 32 && offsetof(zip_list_t, mtime) == 24);
#else
static_assert(offsetof(zip_ctl_t, cmd) == 24 && offsetof(zip_ctl_t, status) == 32);
static_assert(offsetof(zip_ctl_t, zip_filename) == 40 && offsetof(zip_ctl_t, io) == 48);
static_assert(sizeof(zip_ctl_t) == 56);
static_assert(sizeof(zip_wlist_t) == 40 && offsetof(zip_wlist_t, name) == 8);
static_assert(offsetof(zip_wlist_t, length) == 16 && offsetof(zip_wlist_t, compressed) == 24 &&
              offsetof(zip_wlist_t, mtime) == 32);
static_assert(sizeof(zip_list_t) == 40 && offsetof(zip_list_t, mtime) == 32);
#endif
#endif

#endif
