// The windowed services are not built in this library yet: every request is refused without
// touching the caller's record (no selection, 0, no window).
#include "dialog_service.h"

extern "C" {
void KX_STDCALL OrvexSelCalender(orvex_calender_t *) {}
void KX_STDCALL OrvexSelDateTime(orvex_datetime_t *) {}
void KX_STDCALL OrvexSelColor(orvex_color_t *) {}
int32_t KX_STDCALL OrvexSelFont(orvex_font_t *) { return 0; }
void KX_STDCALL OrvexViewProgressBar(orvex_progressbar_t *) {}
void KX_STDCALL OrvexViewProgressBar_ctrl(int32_t, uint32_t) {}
int32_t KX_STDCALL OrvexGetFile(const wchar16_t *, wchar16_t *, uint32_t, wchar16_t *,
                                const wchar16_t *, int32_t, int32_t) {
  return 0;
}
int32_t KX_STDCALL OrvexGetFolder(const wchar16_t *, wchar16_t *, int32_t, int32_t) { return 0; }
void *KX_STDCALL OrvexView1(orvex_view1v_t *) { return nullptr; }
void *KX_STDCALL OrvexView2(orvex_view2v_t *) { return nullptr; }
void *KX_STDCALL OrvexView3(orvex_view3v_t *) { return nullptr; }
}
