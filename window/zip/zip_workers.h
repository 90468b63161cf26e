// The worker behind each kind of zip handle, and the delete that runs on the caller's thread.
#pragma once

#include <string>

#include "orvex_zip.h"

namespace kx::zip {

// Read at open: zip_filename; cmd the listing mode; io a std::u16string pattern (modes 2, 3).
void list_worker(zip_ctl_t *p);
// A reader of an entry's bytes; null (errno set) when the archive or the entry does not open.
zip_ctl_t *open_byte_reader(const wchar16_t *zip_filename, const wchar16_t *filename);
// Read at open: zip_filename; io a zip_rd_t with the entry path, bom and cp.
void line_reader_worker(zip_ctl_t *p);
// Read at open: zip_filename; io a zip_wr_t with the entry path, level index (and cp).
void byte_writer_worker(zip_ctl_t *p);
void line_writer_worker(zip_ctl_t *p);

// 1 when the entry was found and removed, 0 otherwise.
int32_t delete_entry(const wchar16_t *zip_filename, const wchar16_t *filename);

}  // namespace kx::zip
