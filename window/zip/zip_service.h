// The zip archive service behind table 5.
#pragma once

#include "orvex_zip.h"

extern "C" {
zip_ctl_t *KX_STDCALL Zip_List_Open(const wchar16_t *zip_filename);
// C linkage rules out overloads, so the form taking a pattern needs its own name beside
// Zip_List_Open.
zip_ctl_t *KX_STDCALL Zip_List_OpenEx(const wchar16_t *zip_filename, int32_t rex_full,
                                      const wchar16_t *rex);
int32_t KX_STDCALL Zip_ReadWList(zip_ctl_t *p, zip_wlist_t *ret);
int32_t KX_STDCALL Zip_ReadList(zip_ctl_t *p, zip_list_t *ret, int32_t cp);
zip_ctl_t *KX_STDCALL Zip_Read_Open(const wchar16_t *zip_filename, const wchar16_t *filename);
// The result is signed, so -1 can stand apart from a count of 0; size is signed too, which caps
// one request at 2147483647 bytes.
int32_t KX_STDCALL Zip_Read(zip_ctl_t *p, void *buf, int32_t size);
zip_ctl_t *KX_STDCALL Zip_ReadLine_Open(const wchar16_t *zip_filename, const wchar16_t *filename,
                                        int32_t bom, int32_t cp);
wchar16_t *KX_STDCALL Zip_ReadWLine(zip_ctl_t *p);
char *KX_STDCALL Zip_ReadLine(zip_ctl_t *p, int32_t cp);
zip_ctl_t *KX_STDCALL Zip_Write_Open(const wchar16_t *zip_filename, const wchar16_t *filename,
                                     int32_t lv);
int32_t KX_STDCALL Zip_Write(zip_ctl_t *p, const void *buf, int32_t size);
zip_ctl_t *KX_STDCALL Zip_WriteLine_Open(const wchar16_t *zip_filename, const wchar16_t *filename,
                                         int32_t cp, int32_t lv);
// The result is unsigned, unlike that of Zip_Write, so a caller's test for a value below 0 can
// never be true here.
uint32_t KX_STDCALL Zip_WriteWLine(zip_ctl_t *p, const wchar16_t *buf);
uint32_t KX_STDCALL Zip_WriteLine(zip_ctl_t *p, const char *buf, int32_t cp);
void KX_STDCALL Zip_Close(zip_ctl_t *p);
// Works from the two names alone and yields no handle, so there is nothing to pass to Zip_Close
// afterwards.
int32_t KX_STDCALL Zip_Delete(const wchar16_t *zip_filename, const wchar16_t *filename);
}
