// Until the archive service is built every request is refused: null handles, 0 or -1.
#include "zip_service.h"

extern "C" {
zip_ctl_t *KX_STDCALL Zip_List_Open(const wchar16_t *) { return nullptr; }
zip_ctl_t *KX_STDCALL Zip_List_OpenEx(const wchar16_t *, int32_t, const wchar16_t *) { return nullptr; }
// The list structure is left unwritten, so after a 0 the caller must not read fields it did not
// set itself.
int32_t KX_STDCALL Zip_ReadWList(zip_ctl_t *, zip_wlist_t *) { return 0; }
int32_t KX_STDCALL Zip_ReadList(zip_ctl_t *, zip_list_t *, int32_t) { return 0; }
zip_ctl_t *KX_STDCALL Zip_Read_Open(const wchar16_t *, const wchar16_t *) { return nullptr; }
// With -1 a refusal cannot be mistaken for a read of 0 bytes, and buf stays untouched.
int32_t KX_STDCALL Zip_Read(zip_ctl_t *, void *, int32_t) { return -1; }
zip_ctl_t *KX_STDCALL Zip_ReadLine_Open(const wchar16_t *, const wchar16_t *, int32_t, int32_t) {
  return nullptr;
}
wchar16_t *KX_STDCALL Zip_ReadWLine(zip_ctl_t *) { return nullptr; }
char *KX_STDCALL Zip_ReadLine(zip_ctl_t *, int32_t) { return nullptr; }
zip_ctl_t *KX_STDCALL Zip_Write_Open(const wchar16_t *, const wchar16_t *, int32_t) { return nullptr; }
int32_t KX_STDCALL Zip_Write(zip_ctl_t *, const void *, int32_t) { return -1; }
zip_ctl_t *KX_STDCALL Zip_WriteLine_Open(const wchar16_t *, const wchar16_t *, int32_t, int32_t) {
  return nullptr;
}
// The return type is unsigned, so -1 would reach the caller as 4294967295, a huge count; 0 avoids
// that.
uint32_t KX_STDCALL Zip_WriteWLine(zip_ctl_t *, const wchar16_t *) { return 0; }
uint32_t KX_STDCALL Zip_WriteLine(zip_ctl_t *, const char *, int32_t) { return 0; }
// The opens above give out only null, so there is no state to release, and a null argument is
// simply ignored.
void KX_STDCALL Zip_Close(zip_ctl_t *) {}
int32_t KX_STDCALL Zip_Delete(const wchar16_t *, const wchar16_t *) { return -1; }
}
