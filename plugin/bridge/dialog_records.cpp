// get_calender, get_datetime and get_color: the module-wide request records filled from script
// values, the window's answer written back into the script's arrays.
#include <cstring>

#include "dialog_functions.h"
#include "orvex_dialogs.h"
#include "orvex_pickers.h"
#include "plugin_state.h"

namespace kx::bridge {
namespace {

orvex_calender_t g_calender;
orvex_datetime_t g_datetime;
// Never cleared: its stored colours carry over from one call to the next.
orvex_color_t g_color;

uint32_t element(velloc_array *a, uint32_t i) {
  return *static_cast<const uint32_t *>(host_table1()->array_at(a, i));
}

void set_element(velloc_array *a, uint32_t i, uint32_t v) {
  *static_cast<uint32_t *>(host_table1()->array_at(a, i)) = v;
}

// The first `count` elements of the array as 16-bit fields; left as they are (zero: not given)
// when the array is shorter.
void read_fields(velloc_array *a, uint16_t *fields, uint32_t count) {
  if (a == nullptr || host_table1()->array_size(a) < count) return;
  for (uint32_t i = 0; i < count; ++i) fields[i] = static_cast<uint16_t>(element(a, i));
}

void read_date(velloc_array *a, orvex_date_t &d) {
  uint16_t f[3] = {};
  read_fields(a, f, 3);
  d = {f[0], f[1], f[2]};
}

velloc_array *resized(velloc_array *a, uint32_t count) {
  return a ? host_table1()->array_resize(a, count) : nullptr;
}

}  // namespace

int8_t get_calender(const velloc_string *title, uint32_t max_select, velloc_array *min_date,
                    velloc_array *max_date, velloc_array *sel_start, velloc_array *sel_end) {
  std::memset(&g_calender, 0, sizeof g_calender);
  HostWide caption = host_wide(title);
  g_calender.title = caption.get();
  g_calender.max_select = static_cast<uint16_t>(max_select);
  read_date(min_date, g_calender.min_date);
  read_date(max_date, g_calender.max_date);
  read_date(sel_start, g_calender.sel_start);
  read_date(sel_end, g_calender.sel_end);
  orvex_dialog()->OrvexSelCalender(&g_calender);
  g_calender.title = nullptr;
  caption.reset();

  velloc_array *start = resized(sel_start, 3);
  velloc_array *end = resized(sel_end, 3);
  if (g_calender.result != 0 && start && end) {
    const orvex_date_t &s = g_calender.sel_start;
    const orvex_date_t &e = g_calender.sel_end;
    set_element(start, 0, s.year);
    set_element(start, 1, s.month);
    set_element(start, 2, s.day);
    set_element(end, 0, e.year);
    set_element(end, 1, e.month);
    set_element(end, 2, e.day);
  }
  return static_cast<int8_t>(g_calender.result);
}

int8_t get_datetime(const velloc_string *title, const velloc_string *format, velloc_array *min_date,
                    velloc_array *max_date, velloc_array *value) {
  std::memset(&g_datetime, 0, sizeof g_datetime);
  HostWide caption = host_wide(title);
  HostNarrow pattern = host_narrow(format);
  g_datetime.title = caption.get();
  g_datetime.format = pattern ? pattern.get() : "";
  read_date(min_date, g_datetime.min_date);
  read_date(max_date, g_datetime.max_date);
  uint16_t v[6] = {};
  read_fields(value, v, 6);
  orvex_datetime_value_t &val = g_datetime.value;
  val = {v[0], v[1], v[2], v[3], v[4], v[5], 0};
  orvex_dialog()->OrvexSelDateTime(&g_datetime);
  g_datetime.title = nullptr;
  g_datetime.format = nullptr;

  velloc_array *out = resized(value, 6);
  if (g_datetime.result != 0 && out) {
    const uint16_t fields[6] = {val.year, val.month, val.day, val.hour, val.minute, val.second};
    for (uint32_t i = 0; i < 6; ++i) set_element(out, i, fields[i]);
  }
  return static_cast<int8_t>(g_datetime.result);
}

uint32_t get_color(const velloc_string *title, uint32_t color) {
  HostWide caption = host_wide(title);
  g_color.title = caption.get();
  g_color.color = color;
  // The picker sets the result; one left over from the last call must not count as a choice.
  g_color.result = 0;
  orvex_dialog()->OrvexSelColor(&g_color);
  g_color.title = nullptr;
  return g_color.result != 0 ? g_color.color : 0xFFFFFFFFu;
}

}  // namespace kx::bridge
