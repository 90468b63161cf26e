/* The window library's service tables, handed out by OrvexAPI. */
#ifndef ORVEX_API_H
#define ORVEX_API_H

#include "kx_platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Records owned by the services; each is defined once in its own header. */
typedef struct orvex_calender_t orvex_calender_t;
typedef struct orvex_datetime_t orvex_datetime_t;
typedef struct orvex_color_t orvex_color_t;
typedef struct orvex_font_t orvex_font_t;
typedef struct orvex_progressbar_t orvex_progressbar_t;
typedef struct orvex_view1v_t orvex_view1v_t;
typedef struct orvex_view2v_t orvex_view2v_t;
typedef struct orvex_view3v_t orvex_view3v_t;
typedef struct zip_ctl_t zip_ctl_t;
typedef struct zip_list_t zip_list_t;
typedef struct zip_wlist_t zip_wlist_t;
typedef struct cdc_call_t cdc_call_t;
typedef struct val_t val_t;

/* Table 0: heap (C convention) and text conversion. */
typedef struct OrvexCrtAPI_t {
  void *(*malloc)(size_t size);
  void *(*calloc)(size_t count, size_t size);
  void *(*realloc)(void *p, size_t size);
  void (*free)(void *p);
  char *(*_strdup)(const char *s);
  wchar16_t *(*_wcsdup)(const wchar16_t *s);
  char *(KX_STDCALL *wcs2mbcs)(const wchar16_t *wp, int cp);
  wchar16_t *(KX_STDCALL *mbcs2wcs)(const char *p, int cp);
  wchar16_t *(KX_STDCALL *wcs_crlf2cr)(wchar16_t *dst, const wchar16_t *src);
  char *(KX_STDCALL *sbcs_crlf2cr)(char *dst, const char *src);
  char *(KX_STDCALL *mbcs_crlf2cr)(char *dst, const char *src, int cp);
  wchar16_t *(KX_STDCALL *wcs_cr2crlf)(wchar16_t *dst, const wchar16_t *src);
  char *(KX_STDCALL *sbcs_cr2crlf)(char *dst, const char *src);
  char *(KX_STDCALL *mbcs_cr2crlf)(char *dst, const char *src, int cp);
} OrvexCrtAPI_t;

/* Table 1: written by callers. screen returns the number of the screen in the window
   system's list on which windows open (0 the primary); a negative or unknown number, or a
   null slot, keeps the default position. */
typedef struct OrvexCallbackAPI_t {
  int32_t(KX_STDCALL *screen)(void);
  void(KX_STDCALL *error_out)(const char *text);
} OrvexCallbackAPI_t;

/* Table 2: dialogs and the progress window. */
typedef struct OrvexDialogAPI_t {
  void(KX_STDCALL *OrvexSelCalender)(orvex_calender_t *arg);
  void(KX_STDCALL *OrvexSelDateTime)(orvex_datetime_t *arg);
  void(KX_STDCALL *OrvexSelColor)(orvex_color_t *arg);
  int32_t(KX_STDCALL *OrvexSelFont)(orvex_font_t *arg);
  void(KX_STDCALL *OrvexViewProgressBar)(orvex_progressbar_t *arg);
  void(KX_STDCALL *OrvexViewProgressBar_ctrl)(int32_t cmd, uint32_t opt);
  int32_t(KX_STDCALL *OrvexGetFile)(const wchar16_t *title, wchar16_t *folder, uint32_t sz_file,
                                    wchar16_t *file, const wchar16_t *filter, int32_t csidl,
                                    int32_t opt);
  int32_t(KX_STDCALL *OrvexGetFolder)(const wchar16_t *title, wchar16_t *folder, int32_t csidl,
                                      int32_t opt);
} OrvexDialogAPI_t;

/* Table 3: run-time compiled code. */
typedef struct OrvexDotnetAPI_t {
  uint32_t(KX_STDCALL *thread_dotnet)(void *p);
  void(KX_STDCALL *base_jseval)(cdc_call_t *p);
  cdc_call_t *(KX_STDCALL *begin_assembly)(const wchar16_t *const *array_assembly,
                                           uint32_t sz_assembly, const wchar16_t *str_expr,
                                           uint16_t lang);
  uint8_t(KX_STDCALL *run_func)(cdc_call_t *p, const wchar16_t *str_class,
                                const wchar16_t *str_func, const val_t *p_arg, uint32_t sz_arg,
                                uint8_t req_ret);
  uint8_t(KX_STDCALL *dotnet_wait_func)(cdc_call_t *p, uint32_t wait);
  wchar16_t *(KX_STDCALL *dotnet_ret_str)(cdc_call_t *p);
  uint64_t(KX_STDCALL *dotnet_ret_u64)(cdc_call_t *p);
  int64_t(KX_STDCALL *dotnet_ret_s64)(cdc_call_t *p);
  double(KX_STDCALL *dotnet_ret_dbl)(cdc_call_t *p);
  void(KX_STDCALL *end_assembly)(cdc_call_t *p);
  wchar16_t *(KX_STDCALL *jsc_eval_str)(cdc_call_t *p, const wchar16_t *str_expr);
  uint64_t(KX_STDCALL *jsc_eval_u64)(cdc_call_t *p, const wchar16_t *str_expr);
  int64_t(KX_STDCALL *jsc_eval_s64)(cdc_call_t *p, const wchar16_t *str_expr);
  double(KX_STDCALL *jsc_eval_dbl)(cdc_call_t *p, const wchar16_t *str_expr);
} OrvexDotnetAPI_t;

/* Table 4: data view windows (never fetched by the plug-in). */
typedef struct OrvexGraphAPI_t {
  void *(KX_STDCALL *OrvexView1)(orvex_view1v_t *req);
  void *(KX_STDCALL *OrvexView2)(orvex_view2v_t *req);
  void *(KX_STDCALL *OrvexView3)(orvex_view3v_t *req);
} OrvexGraphAPI_t;

/* Table 5: zip archives. */
typedef struct OrvexZipAPI_t {
  zip_ctl_t *(KX_STDCALL *Zip_List_Open)(const wchar16_t *zip_filename);
  zip_ctl_t *(KX_STDCALL *Zip_List_OpenEx)(const wchar16_t *zip_filename, int32_t rex_full,
                                           const wchar16_t *rex);
  int32_t(KX_STDCALL *Zip_ReadWList)(zip_ctl_t *p, zip_wlist_t *ret);
  int32_t(KX_STDCALL *Zip_ReadList)(zip_ctl_t *p, zip_list_t *ret, int32_t cp);
  zip_ctl_t *(KX_STDCALL *Zip_Read_Open)(const wchar16_t *zip_filename, const wchar16_t *filename);
  int32_t(KX_STDCALL *Zip_Read)(zip_ctl_t *p, void *buf, int32_t size);
  zip_ctl_t *(KX_STDCALL *Zip_ReadLine_Open)(const wchar16_t *zip_filename,
                                             const wchar16_t *filename, int32_t bom, int32_t cp);
  wchar16_t *(KX_STDCALL *Zip_ReadWLine)(zip_ctl_t *p);
  char *(KX_STDCALL *Zip_ReadLine)(zip_ctl_t *p, int32_t cp);
  zip_ctl_t *(KX_STDCALL *Zip_Write_Open)(const wchar16_t *zip_filename, const wchar16_t *filename,
                                          int32_t lv);
  int32_t(KX_STDCALL *Zip_Write)(zip_ctl_t *p, const void *buf, int32_t size);
  zip_ctl_t *(KX_STDCALL *Zip_WriteLine_Open)(const wchar16_t *zip_filename,
                                              const wchar16_t *filename, int32_t cp, int32_t lv);
  uint32_t(KX_STDCALL *Zip_WriteWLine)(zip_ctl_t *p, const wchar16_t *buf);
  uint32_t(KX_STDCALL *Zip_WriteLine)(zip_ctl_t *p, const char *buf, int32_t cp);
  void(KX_STDCALL *Zip_Close)(zip_ctl_t *p);
  int32_t(KX_STDCALL *Zip_Delete)(const wchar16_t *zip_filename, const wchar16_t *filename);
} OrvexZipAPI_t;

enum {
  ORVEX_ACT_CRT,
  ORVEX_ACT_CALLBACK,
  ORVEX_ACT_DIALOG,
  ORVEX_ACT_DOTNET,
  ORVEX_ACT_GRAPH,
  ORVEX_ACT_ZIP
};

typedef const void *(KX_STDCALL *OrvexAPI_fn)(uint16_t act);
KX_EXPORT const void *KX_STDCALL OrvexAPI(uint16_t act);

/* Closes every window of the library, releases the callers waiting for one and stops its GUI
   thread; returns once that is done. A later window request starts it again. Call it before
   unloading the library or ending the process, from ordinary code: never from a destructor or
   exit handler of a library that may be unloaded (the dynamic loader's lock is held there). */
typedef void(KX_STDCALL *OrvexShutdown_fn)(void);
KX_EXPORT void KX_STDCALL OrvexShutdown(void);

/* The same without waiting for the windows to go: for unload paths. */
typedef void(KX_STDCALL *OrvexRelease_fn)(void);
KX_EXPORT void KX_STDCALL OrvexRelease(void);

/* For a host whose user asks to stop what runs (Ctrl-C), from any thread: the JScript code
   running at this moment (an evaluation, a library's load or call) ends with the error
   "RangeError: execution timeout"; code that starts later is not affected. */
typedef void(KX_STDCALL *OrvexInterrupt_fn)(void);
KX_EXPORT void KX_STDCALL OrvexInterrupt(void);

/* From any thread: rejects the dialogs whose callers are waiting for them (file and folder
   dialogs, calendar, date-time, colour and font pickers, the HTML window), as if the user had
   cancelled them; the data views and the progress window stay. Returns once they are closed. */
typedef void(KX_STDCALL *OrvexCancelDialogs_fn)(void);
KX_EXPORT void KX_STDCALL OrvexCancelDialogs(void);

/* For the script host's demonstrations and unattended runs, from any thread: the next `count`
   dialogs (every one when count is negative; none from now on when 0) take their current value
   delay_ms milliseconds after they appear, as if the user had pressed OK (their default button,
   else Enter). One that is still open 1.5 s later (a file dialog with no name) is cancelled,
   with a line on standard error. Windows that are not dialogs (views, the HTML and progress
   windows) are not affected. */
typedef void(KX_STDCALL *OrvexHostAutoAnswer_fn)(uint32_t delay_ms, int32_t count);
KX_EXPORT void KX_STDCALL OrvexHostAutoAnswer(uint32_t delay_ms, int32_t count);

#ifdef __cplusplus
}

#define ORVEX_SLOT(type, field, slot) \
  static_assert(offsetof(type, field) == (slot) * sizeof(void *))
ORVEX_SLOT(OrvexCrtAPI_t, wcs2mbcs, 6);
ORVEX_SLOT(OrvexCrtAPI_t, mbcs_cr2crlf, 13);
ORVEX_SLOT(OrvexCallbackAPI_t, error_out, 1);
ORVEX_SLOT(OrvexDialogAPI_t, OrvexGetFolder, 7);
ORVEX_SLOT(OrvexDotnetAPI_t, jsc_eval_dbl, 13);
ORVEX_SLOT(OrvexGraphAPI_t, OrvexView3, 2);
ORVEX_SLOT(OrvexZipAPI_t, Zip_Delete, 15);
static_assert(sizeof(OrvexCrtAPI_t) == 14 * sizeof(void *));
static_assert(sizeof(OrvexDotnetAPI_t) == 14 * sizeof(void *));
static_assert(sizeof(OrvexZipAPI_t) == 16 * sizeof(void *));
#undef ORVEX_SLOT
#endif

#endif
