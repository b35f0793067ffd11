/* iconv for Windows over the Win32 code-page functions: the conversions
   zbar asks for (UTF-8, ISO 8859 parts, Shift-JIS, Big5, CP437), each
   converting a whole input or nothing. */
#ifndef BREVANE_ICONV_H
#define BREVANE_ICONV_H

#include <stddef.h>

#if defined(BREVANE_BUILDING_ICONV)
#  define BREVANE_ICONV_API __declspec(dllexport)
#else
#  define BREVANE_ICONV_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void *iconv_t;

BREVANE_ICONV_API iconv_t iconv_open(const char *tocode, const char *fromcode);
BREVANE_ICONV_API size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft,
                               char **outbuf, size_t *outbytesleft);
BREVANE_ICONV_API int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
