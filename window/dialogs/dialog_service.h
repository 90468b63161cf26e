// Dialogs, the progress window (table 2) and the data views (table 4).
#pragma once

#include "orvex_api.h"
#include "orvex_dialogs.h"

extern "C" {
void KX_STDCALL OrvexSelCalender(orvex_calender_t *arg);
void KX_STDCALL OrvexSelDateTime(orvex_datetime_t *arg);
void KX_STDCALL OrvexSelColor(orvex_color_t *arg);
int32_t KX_STDCALL OrvexSelFont(orvex_font_t *arg);
void KX_STDCALL OrvexViewProgressBar(orvex_progressbar_t *arg);
void KX_STDCALL OrvexViewProgressBar_ctrl(int32_t cmd, uint32_t opt);
int32_t KX_STDCALL OrvexGetFile(const wchar16_t *title, wchar16_t *folder, uint32_t sz_file,
                                wchar16_t *file, const wchar16_t *filter, int32_t csidl,
                                int32_t opt);
int32_t KX_STDCALL OrvexGetFolder(const wchar16_t *title, wchar16_t *folder, int32_t csidl,
                                  int32_t opt);
void *KX_STDCALL OrvexView1(orvex_view1v_t *req);
void *KX_STDCALL OrvexView2(orvex_view2v_t *req);
void *KX_STDCALL OrvexView3(orvex_view3v_t *req);
}
