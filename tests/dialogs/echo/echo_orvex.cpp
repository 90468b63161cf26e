// Stands in for the window library beside a copy of the plug-in: its dialogs answer at once
// from what they were given, so that scripts can see what the plug-in passed, and its progress
// window ends the process when the plug-in breaks the protocol (61 opened twice, 62 lock not
// recursive, 63 closed while not open, 64 refreshed while not open).
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "orvex_api.h"
#include "orvex_dialogs.h"
#include "orvex_pickers.h"

namespace {

std::u16string text(const char16_t *s) { return s ? std::u16string(s) : u"(null)"; }

void put(char16_t *buf, size_t cap, const std::u16string &s) {
  const size_t n = s.size() < cap ? s.size() : cap - 1;
  std::memcpy(buf, s.data(), n * 2);
  buf[n] = 0;
}

std::u16string number(unsigned v, int base) {
  char tmp[16];
  std::snprintf(tmp, sizeof tmp, base == 16 ? "%x" : "%u", v);
  return std::u16string(tmp, tmp + std::strlen(tmp));
}

// The file dialog: the filter list flattened with '|' and the options in hex as the file; the
// folder received, the buffer size and the special folder as the folder.
int32_t KX_STDCALL get_file(const char16_t *title, char16_t *folder, uint32_t sz_file,
                            char16_t *file, const char16_t *filter, int32_t csidl, int32_t opt) {
  if (text(title) != u"echo") return 0;
  std::u16string list;
  for (const char16_t *p = filter; p && *p;) {
    const std::u16string s(p);
    list += s + u'|';
    p += s.size() + 1;
  }
  put(file, sz_file, list + u'#' + number(static_cast<unsigned>(opt), 16));
  put(folder, sz_file,
      text(folder) + u'#' + number(sz_file, 10) + u'#' + number(static_cast<unsigned>(csidl), 10));
  return 1;
}

int32_t KX_STDCALL get_folder(const char16_t *title, char16_t *folder, int32_t csidl, int32_t opt) {
  if (text(title) != u"echo") return 0;
  put(folder, 260,
      text(folder) + u'#' + number(static_cast<unsigned>(opt), 16) + u'#' +
          number(static_cast<unsigned>(csidl), 10));
  return 1;
}

void KX_STDCALL sel_calender(orvex_calender_t *a) {
  const std::u16string t = text(a->title);
  if (t == u"limits") {
    a->sel_start = a->min_date;
    a->sel_end = a->max_date;
    a->result = 1;
  } else if (t == u"selection") {
    a->sel_start.day += 1;
    a->sel_end = {a->max_select, a->sel_end.month, a->sel_end.day};
    a->result = 1;
  } else {
    a->sel_start = a->sel_end = {9, 9, 9};  // must not reach the script
  }
}

void KX_STDCALL sel_datetime(orvex_datetime_t *a) {
  const std::u16string t = text(a->title);
  if (t == u"echo") {
    a->value = {a->min_date.year,
                a->min_date.month,
                a->min_date.day,
                a->max_date.day,
                a->value.minute,
                static_cast<uint16_t>(std::strlen(a->format)),
                999};
    a->result = 1;
  } else if (t == u"value") {
    a->result = 1;
  } else {
    a->value = {9, 9, 9, 9, 9, 9, 9};
  }
}

// Returns the colour the last call stored and stores this one.
void KX_STDCALL sel_color(orvex_color_t *a) {
  if (text(a->title) == u"pick") {
    const uint32_t stored = a->color3[0];
    a->color3[0] = a->color;
    a->color = stored;
    a->result = 1;
  } else {
    a->color = 0x123456;  // no result written: the plug-in's own must stand
  }
}

orvex_progressbar_t *g_bar = nullptr;

void KX_STDCALL view_progress(orvex_progressbar_t *a) {
  if (a == nullptr) {
    if (g_bar == nullptr) _exit(63);
    g_bar = nullptr;
    return;
  }
  if (g_bar != nullptr) _exit(61);
  if (pthread_mutex_trylock(a->lock) != 0) _exit(62);
  if (pthread_mutex_trylock(a->lock) != 0) _exit(62);  // taken again by its owner: recursive
  pthread_mutex_unlock(a->lock);
  pthread_mutex_unlock(a->lock);
  g_bar = a;
}

// A refresh reads the message and plays the user: "press pause", "press cancel".
void KX_STDCALL progress_ctrl(int32_t, uint32_t) {
  if (g_bar == nullptr) _exit(64);
  pthread_mutex_lock(g_bar->lock);
  const std::u16string m = g_bar->mesg && *g_bar->mesg ? std::u16string(*g_bar->mesg) : u"";
  if (m == u"press pause" && g_bar->pause) *g_bar->pause = 1;
  if (m == u"press cancel" && g_bar->cancel) *g_bar->cancel = 1;
  pthread_mutex_unlock(g_bar->lock);
}

const OrvexCrtAPI_t crt = {std::malloc, std::calloc, std::realloc, std::free, nullptr,
                           nullptr,     nullptr,     nullptr,      nullptr,   nullptr,
                           nullptr,     nullptr,     nullptr,      nullptr};
OrvexCallbackAPI_t callback = {};
const OrvexDialogAPI_t dialog = {sel_calender,  sel_datetime,  sel_color, nullptr,
                                 view_progress, progress_ctrl, get_file,  get_folder};
const OrvexDotnetAPI_t dotnet = {};
const OrvexZipAPI_t zip = {};

}  // namespace

extern "C" KX_EXPORT const void *KX_STDCALL OrvexAPI(uint16_t act) {
  switch (act) {
    case ORVEX_ACT_CRT:
      return &crt;
    case ORVEX_ACT_CALLBACK:
      return &callback;
    case ORVEX_ACT_DIALOG:
      return &dialog;
    case ORVEX_ACT_DOTNET:
      return &dotnet;
    case ORVEX_ACT_ZIP:
      return &zip;
    default:
      return nullptr;
  }
}
