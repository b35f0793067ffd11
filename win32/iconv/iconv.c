#include "iconv.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <windows.h>

#include "CodePages.h"

struct converter {
  UINT from;
  UINT to;
};

static UINT usable_page(const char *name) {
  UINT page = brevane_code_page(name);
  return (page != 0 && IsValidCodePage(page)) ? page : 0;
}

iconv_t iconv_open(const char *tocode, const char *fromcode) {
  UINT to = usable_page(tocode);
  UINT from = usable_page(fromcode);
  struct converter *cd;
  if (to == 0 || from == 0) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  cd = malloc(sizeof *cd);
  if (cd == NULL) {
    errno = ENOMEM;
    return (iconv_t)-1;
  }
  cd->from = from;
  cd->to = to;
  return cd;
}

static int valid(iconv_t cd) {
  return cd != NULL && cd != (iconv_t)-1;
}

/* Bytes of the wide text in the target page, or 0 when a character has no
   form there. UTF-8 takes no default character, the others report one. */
static int narrow(UINT page, const wchar_t *wide, int count, char *out, int room) {
  BOOL defaulted = FALSE;
  int bytes;
  if (page == CP_UTF8)
    return WideCharToMultiByte(page, WC_ERR_INVALID_CHARS, wide, count, out, room, NULL, NULL);
  bytes = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide, count, out, room, NULL,
                              &defaulted);
  return defaulted ? 0 : bytes;
}

/* Windows maps the user-defined codes of Shift-JIS and Big5 to the Private
   Use Area; the standard encodings that zbar names have no such codes, and
   zbar relies on a refusal to try its next guess. */
static int user_defined(UINT page, const wchar_t *wide, int count) {
  int i;
  if (page != 932 && page != 950)
    return 0;
  for (i = 0; i < count; ++i)
    if (wide[i] >= 0xE000 && wide[i] <= 0xF8FF)
      return 1;
  return 0;
}

/* Converts IN whole into OUT. Returns 0, or an errno value with nothing
   written: EILSEQ for bytes invalid in the source page or characters the
   target lacks, E2BIG when OUT is too small. */
static int convert(const struct converter *cd, const char *in, int in_count,
                   char *out, size_t room, size_t *written) {
  int wide_count, out_count, status = 0;
  wchar_t *wide;
  wide_count = MultiByteToWideChar(cd->from, MB_ERR_INVALID_CHARS, in, in_count, NULL, 0);
  if (wide_count == 0)
    return EILSEQ;
  wide = malloc((size_t)wide_count * sizeof *wide);
  if (wide == NULL)
    return ENOMEM;
  MultiByteToWideChar(cd->from, MB_ERR_INVALID_CHARS, in, in_count, wide, wide_count);
  if (user_defined(cd->from, wide, wide_count) ||
      (out_count = narrow(cd->to, wide, wide_count, NULL, 0)) == 0)
    status = EILSEQ;
  else if ((size_t)out_count > room)
    status = E2BIG;
  else
    *written = (size_t)narrow(cd->to, wide, wide_count, out, out_count);
  free(wide);
  return status;
}

size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf,
             size_t *outbytesleft) {
  size_t written = 0;
  int status;
  if (!valid(cd)) {
    errno = EBADF;
    return (size_t)-1;
  }
  /* No code page here keeps a shift state, so there is nothing to reset. */
  if (inbuf == NULL || *inbuf == NULL || *inbytesleft == 0)
    return 0;
  /* The Win32 functions count in int. */
  if (*inbytesleft > INT_MAX) {
    errno = E2BIG;
    return (size_t)-1;
  }
  status = convert(cd, *inbuf, (int)*inbytesleft, *outbuf, *outbytesleft, &written);
  if (status != 0) {
    errno = status;
    return (size_t)-1;
  }
  *inbuf += *inbytesleft;
  *inbytesleft = 0;
  *outbuf += written;
  *outbytesleft -= written;
  return 0;
}

int iconv_close(iconv_t cd) {
  if (!valid(cd)) {
    errno = EBADF;
    return -1;
  }
  free(cd);
  return 0;
}
