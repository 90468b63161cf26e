// A service that is not part of this build refuses every request: null handles, 0, -1 or
// NaN, and no action. The service's own definitions replace these.
#include <cmath>

#include "dialogs/dialog_service.h"
#include "dotnet/dotnet_service.h"
#include "zip/zip_service.h"

// The linker takes a strong definition over a weak one without a duplicate-symbol error, and falls
// back to the weak one otherwise, so the tables in OrvexAPI link either way. A strong definition
// inside a static archive is not pulled in just to replace a weak one; something else must need
// its object file.
#define KX_WEAK __attribute__((weak))

extern "C" {
KX_WEAK zip_ctl_t *KX_STDCALL Zip_List_Open(const wchar16_t *) { return nullptr; }
KX_WEAK zip_ctl_t *KX_STDCALL Zip_List_OpenEx(const wchar16_t *, int32_t, const wchar16_t *) {
  return nullptr;
}
// The entry struct is not written, so it keeps what the caller had in it; the 0 has to be checked
// before reading it.
KX_WEAK int32_t KX_STDCALL Zip_ReadWList(zip_ctl_t *, zip_wlist_t *) { return 0; }
KX_WEAK int32_t KX_STDCALL Zip_ReadList(zip_ctl_t *, zip_list_t *, int32_t) { return 0; }
KX_WEAK zip_ctl_t *KX_STDCALL Zip_Read_Open(const wchar16_t *, const wchar16_t *) {
  return nullptr;
}
// Refuses with -1, not the 0 of the list readers above, and leaves the buffer as it was.
KX_WEAK int32_t KX_STDCALL Zip_Read(zip_ctl_t *, void *, int32_t) { return -1; }
KX_WEAK zip_ctl_t *KX_STDCALL Zip_ReadLine_Open(const wchar16_t *, const wchar16_t *, int32_t,
                                                int32_t) {
  return nullptr;
}
KX_WEAK wchar16_t *KX_STDCALL Zip_ReadWLine(zip_ctl_t *) { return nullptr; }
KX_WEAK char *KX_STDCALL Zip_ReadLine(zip_ctl_t *, int32_t) { return nullptr; }
KX_WEAK zip_ctl_t *KX_STDCALL Zip_Write_Open(const wchar16_t *, const wchar16_t *, int32_t) {
  return nullptr;
}
KX_WEAK int32_t KX_STDCALL Zip_Write(zip_ctl_t *, const void *, int32_t) { return -1; }
KX_WEAK zip_ctl_t *KX_STDCALL Zip_WriteLine_Open(const wchar16_t *, const wchar16_t *, int32_t,
                                                 int32_t) {
  return nullptr;
}
// The line writers return uint32_t, where the -1 of Zip_Write would arrive as 4294967295, so they
// refuse with 0.
KX_WEAK uint32_t KX_STDCALL Zip_WriteWLine(zip_ctl_t *, const wchar16_t *) { return 0; }
KX_WEAK uint32_t KX_STDCALL Zip_WriteLine(zip_ctl_t *, const char *, int32_t) { return 0; }
// Nothing to release: every opener above returned null.
KX_WEAK void KX_STDCALL Zip_Close(zip_ctl_t *) {}
KX_WEAK int32_t KX_STDCALL Zip_Delete(const wchar16_t *, const wchar16_t *) { return -1; }

KX_WEAK uint32_t KX_STDCALL thread_dotnet(void *) { return 0; }
KX_WEAK void KX_STDCALL base_jseval(cdc_call_t *) {}
KX_WEAK cdc_call_t *KX_STDCALL begin_assembly(const wchar16_t *const *, uint32_t, const wchar16_t *,
                                              uint16_t) {
  return nullptr;
}
KX_WEAK uint8_t KX_STDCALL run_func(cdc_call_t *, const wchar16_t *, const wchar16_t *,
                                    const val_t *, uint32_t, uint8_t) {
  return 0;
}
// Returns at once, whatever the second argument, as no call was started that could be waited for.
KX_WEAK uint8_t KX_STDCALL dotnet_wait_func(cdc_call_t *, uint32_t) { return 0; }
KX_WEAK wchar16_t *KX_STDCALL dotnet_ret_str(cdc_call_t *) { return nullptr; }
KX_WEAK uint64_t KX_STDCALL dotnet_ret_u64(cdc_call_t *) { return 0; }
KX_WEAK int64_t KX_STDCALL dotnet_ret_s64(cdc_call_t *) { return 0; }
// NaN compares unequal even to itself, so a caller has to test it with isnan. The integer getters
// have no such spare value, and their 0 looks the same as a real zero.
KX_WEAK double KX_STDCALL dotnet_ret_dbl(cdc_call_t *) { return NAN; }
KX_WEAK void KX_STDCALL end_assembly(cdc_call_t *) {}
KX_WEAK wchar16_t *KX_STDCALL jsc_eval_str(cdc_call_t *, const wchar16_t *) { return nullptr; }
KX_WEAK uint64_t KX_STDCALL jsc_eval_u64(cdc_call_t *, const wchar16_t *) { return 0; }
KX_WEAK int64_t KX_STDCALL jsc_eval_s64(cdc_call_t *, const wchar16_t *) { return 0; }
KX_WEAK double KX_STDCALL jsc_eval_dbl(cdc_call_t *, const wchar16_t *) { return NAN; }

KX_WEAK void KX_STDCALL OrvexSelCalender(orvex_calender_t *) {}
KX_WEAK void KX_STDCALL OrvexSelDateTime(orvex_datetime_t *) {}
KX_WEAK void KX_STDCALL OrvexSelColor(orvex_color_t *) {}
// Returns 1, where the file and folder pickers below return 0, and does not touch the struct.
KX_WEAK int32_t KX_STDCALL OrvexSelFont(orvex_font_t *) { return 1; }
KX_WEAK void KX_STDCALL OrvexViewProgressBar(orvex_progressbar_t *) {}
KX_WEAK void KX_STDCALL OrvexViewProgressBar_ctrl(int32_t, uint32_t) {}
// Neither output buffer gets so much as a terminator, so a caller that ignores the 0 reads its own
// old contents.
KX_WEAK int32_t KX_STDCALL OrvexGetFile(const wchar16_t *, wchar16_t *, uint32_t, wchar16_t *,
                                        const wchar16_t *, int32_t, int32_t) {
  return 0;
}
KX_WEAK int32_t KX_STDCALL OrvexGetFolder(const wchar16_t *, wchar16_t *, int32_t, int32_t) {
  return 0;
}
KX_WEAK void *KX_STDCALL OrvexView1(orvex_view1v_t *) { return nullptr; }
KX_WEAK void *KX_STDCALL OrvexView2(orvex_view2v_t *) { return nullptr; }
KX_WEAK void *KX_STDCALL OrvexView3(orvex_view3v_t *) { return nullptr; }
}
