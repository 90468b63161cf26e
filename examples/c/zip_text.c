/* Writes, lists and reads a zip archive and converts text between code pages through the
   services of libORVEX32.so, the window library:

     make PKG_CONFIG_PATH=PREFIX/lib/pkgconfig && ./zip_text [ARCHIVE]

   ARCHIVE (default orvex_example.zip) is created when missing; an entry greeting.txt is
   written into it, the archive is listed and the entry read back line by line. */
#include <orvex/orvex_zip.h>
#include <stdio.h>
#include <string.h>

static const wchar16_t kEntry[] = u"greeting.txt";

int main(int argc, char **argv) {
  const OrvexCrtAPI_t *crt = OrvexAPI(ORVEX_ACT_CRT);
  const OrvexZipAPI_t *zip = OrvexAPI(ORVEX_ACT_ZIP);
  if (!crt || !zip) {
    fprintf(stderr, "zip_text: the window library hands out no services\n");
    return 1;
  }
  /* Paths reach the services as UTF-16; 65001 is UTF-8. */
  wchar16_t *archive = crt->mbcs2wcs(argc > 1 ? argv[1] : "orvex_example.zip", 65001);
  if (!archive) return 1;

  /* A new entry of text lines in UTF-8, at the optimal compression level (0). Its lines come
     as UTF-8 bytes or as UTF-16; the archive is complete once the handle is closed. */
  zip_ctl_t *out = zip->Zip_WriteLine_Open(archive, kEntry, 65001, 0);
  if (!out) {
    fprintf(stderr, "zip_text: cannot write %s\n", argc > 1 ? argv[1] : "orvex_example.zip");
    crt->free(archive);
    return 1;
  }
  zip->Zip_WriteLine(out, "Hello from C", 65001);
  zip->Zip_WriteWLine(out, u"Gr\u00fc\u00dfe, \u00e0 bient\u00f4t");
  zip->Zip_Close(out);

  /* Every entry, names in UTF-8; the service allocates them and we release them. */
  zip_ctl_t *list = zip->Zip_List_Open(archive);
  zip_list_t entry;
  while (list && zip->Zip_ReadList(list, &entry, 65001)) {
    printf("entry %s: %lld bytes\n", entry.fullname ? entry.fullname : "?",
           (long long)entry.length);
    crt->free(entry.fullname);
    crt->free(entry.name);
  }
  zip->Zip_Close(list);

  /* The entry line by line, each line shown in UTF-8 and measured in code page 1252. */
  zip_ctl_t *in = zip->Zip_ReadLine_Open(archive, kEntry, 1, 65001);
  wchar16_t *line;
  while (in && (line = zip->Zip_ReadWLine(in)) != NULL) {
    char *utf8 = crt->wcs2mbcs(line, 65001);
    char *latin = crt->wcs2mbcs(line, 1252);
    if (utf8 && latin)
      printf("line: %s (%zu bytes in UTF-8, %zu in code page 1252)\n", utf8, strlen(utf8),
             strlen(latin));
    crt->free(utf8);
    crt->free(latin);
    crt->free(line);
  }
  zip->Zip_Close(in);
  crt->free(archive);
  return 0;
}
