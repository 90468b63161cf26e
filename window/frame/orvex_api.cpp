// OrvexAPI: the six service tables. Every table but the callbacks is constant.
#include "orvex_api.h"

#include <cstdlib>

#include "dialogs/dialog_service.h"
#include "dotnet/dotnet_service.h"
#include "heap_api.h"
#include "text_convert.h"
#include "zip/zip_service.h"

namespace {

// Filled by position, so the order must match the struct's members. wcs_crlf2cr and wcs_cr2crlf
// have the same signature, so swapping them would compile and silently reverse the conversion.
const OrvexCrtAPI_t crt_api = {
    std::malloc,
    std::calloc,
    std::realloc,
    std::free,
    kx::orvex::heap_strdup,
    kx::orvex::heap_wcsdup,
    wcs2mbcs,
    mbcs2wcs,
    wcs_crlf2cr,
    sbcs_crlf2cr,
    mbcs_crlf2cr,
    wcs_cr2crlf,
    sbcs_cr2crlf,
    mbcs_cr2crlf,
};

// Not const, unlike the other tables: its address is handed out so that callbacks can be stored in
// it. Both start null, and chosen_screen_origin takes a null screen callback as no choice.
OrvexCallbackAPI_t callback_api = {nullptr, nullptr};

const OrvexDialogAPI_t dialog_api = {
    OrvexSelCalender,     OrvexSelDateTime,          OrvexSelColor, OrvexSelFont,
    OrvexViewProgressBar, OrvexViewProgressBar_ctrl, OrvexGetFile,  OrvexGetFolder,
};

const OrvexDotnetAPI_t dotnet_api = {
    thread_dotnet,  base_jseval,    begin_assembly, run_func,       dotnet_wait_func,
    dotnet_ret_str, dotnet_ret_u64, dotnet_ret_s64, dotnet_ret_dbl, end_assembly,
    jsc_eval_str,   jsc_eval_u64,   jsc_eval_s64,   jsc_eval_dbl,
};

const OrvexGraphAPI_t graph_api = {OrvexView1, OrvexView2, OrvexView3};

const OrvexZipAPI_t zip_api = {
    Zip_List_Open,  Zip_List_OpenEx, Zip_ReadWList,     Zip_ReadList,
    Zip_Read_Open,  Zip_Read,        Zip_ReadLine_Open, Zip_ReadWLine,
    Zip_ReadLine,   Zip_Write_Open,  Zip_Write,         Zip_WriteLine_Open,
    Zip_WriteWLine, Zip_WriteLine,   Zip_Close,         Zip_Delete,
};

}  // namespace

namespace kx::orvex {
// The same object that OrvexAPI returns for ORVEX_ACT_CALLBACK, so a callback stored there is seen
// at the next lookup.
OrvexCallbackAPI_t *callbacks() { return &callback_api; }
}  // namespace kx::orvex

// The result points to a static table that the caller must not free; an unknown act gives null.
// Code that stores callbacks has to cast away the const first.
extern "C" KX_EXPORT const void *KX_STDCALL OrvexAPI(uint16_t act) {
  switch (act) {
    case ORVEX_ACT_CRT:
      return &crt_api;
    case ORVEX_ACT_CALLBACK:
      return &callback_api;
    case ORVEX_ACT_DIALOG:
      return &dialog_api;
    case ORVEX_ACT_DOTNET:
      return &dotnet_api;
    case ORVEX_ACT_GRAPH:
      return &graph_api;
    case ORVEX_ACT_ZIP:
      return &zip_api;
    default:
      return nullptr;
  }
}
