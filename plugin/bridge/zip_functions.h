// The zip script functions: script strings arrive as velloc_string*, the handle (pointer_t) as
// the service's zip_ctl_t pointer. Failures are the service's own results (null, 0) with errno;
// a close or delete that could not write the archive also says why on the host's messages.
#pragma once

#include <cstdint>

#include "velloc_host.h"

namespace kx::bridge {

void *zip_open_list(const velloc_string *archive, int32_t rex_full, const velloc_string *rex);
int32_t zip_read_list(void *handle, velloc_string *entry);
void *zip_open_readline(const velloc_string *archive, const velloc_string *entry, int32_t bom,
                        int32_t cp);
int32_t zip_read_line(void *handle, velloc_string *line);
void *zip_open_writeline(const velloc_string *archive, const velloc_string *entry, int32_t cp,
                         int32_t lv);
int32_t zip_write_line(void *handle, const velloc_string *line);
int32_t zip_delete(const velloc_string *archive, const velloc_string *entry);
void zip_close(void *handle);

}  // namespace kx::bridge
