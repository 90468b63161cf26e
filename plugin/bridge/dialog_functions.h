// The dialog and progress-window script functions: script strings arrive as velloc_string*,
// script arrays as velloc_array*. Each holds module-wide state, so none is reentrant.
#pragma once

#include <cstdint>

#include "velloc_host.h"

namespace kx::bridge {

int32_t select_file(const velloc_string *title, velloc_string *out_folder,
                    const velloc_string *folder, velloc_string *out_file, const velloc_string *file,
                    const velloc_string *filter, int32_t opt);
int32_t select_folder(const velloc_string *title, velloc_string *out_folder,
                      const velloc_string *folder, int32_t opt);

int8_t get_calender(const velloc_string *title, uint32_t max_select, velloc_array *min_date,
                    velloc_array *max_date, velloc_array *sel_start, velloc_array *sel_end);
int8_t get_datetime(const velloc_string *title, const velloc_string *format, velloc_array *min_date,
                    velloc_array *max_date, velloc_array *value);
uint32_t get_color(const velloc_string *title, uint32_t color);

void progress_open(const velloc_string *title, const velloc_string *mesg, uint32_t max,
                   uint32_t pos, uint8_t buttons, uint32_t tick);
uint8_t progress_update(const velloc_string *mesg, uint32_t max, uint32_t pos);
void progress_close();

}  // namespace kx::bridge
