#include "plugin_state.h"

#include "window_binding.h"

namespace kx {
namespace {
const VellocTable1_t *g_table1 = nullptr;
const VellocTable3_t *g_table3 = nullptr;
}  // namespace

void set_host_tables(const VellocTable1_t *t1, const VellocTable3_t *t3) {
  g_table1 = t1;
  g_table3 = t3;
}

const VellocTable1_t *host_table1() { return g_table1; }
const VellocTable3_t *host_table3() { return g_table3; }

void host_message(const char *text) {
  if (g_table3 && g_table3->message_out) g_table3->message_out(text);
}

bool orvex_ready() { return window_binding().flags & kWindowLibraryReady; }
const OrvexCrtAPI_t *orvex_crt() { return window_binding().crt_api; }
OrvexCallbackAPI_t *orvex_callback() { return window_binding().callback_api; }
const OrvexDialogAPI_t *orvex_dialog() { return window_binding().dialog_api; }
const OrvexDotnetAPI_t *orvex_dotnet() { return window_binding().dotnet_api; }
const OrvexZipAPI_t *orvex_zip() { return window_binding().zip_api; }

}  // namespace kx
