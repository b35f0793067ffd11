#include "CodePages.h"

#include <stdlib.h>

#define UTF8_PAGE 65001u

struct named_page {
  const char *name;
  unsigned page;
};

/* The names zbar passes, and their usual spellings. */
static const struct named_page pages[] = {
  {"UTF-8", UTF8_PAGE}, {"UTF8", UTF8_PAGE},
  {"SJIS", 932},        {"SHIFT_JIS", 932},
  {"BIG-5", 950},       {"BIG5", 950},
  {"CP437", 437},
};

static char upper(char c) {
  return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

/* NAME past PREFIX (case ignored), or NULL when it does not start so. */
static const char *after(const char *name, const char *prefix) {
  for (; *prefix; ++name, ++prefix)
    if (upper(*name) != *prefix)
      return NULL;
  return name;
}

/* ISO 8859 parts that Windows has: 28590 + part, except 13 and 15, which it
   numbers apart. Parts 10, 11, 12, 14 and 16 have no code page. */
static unsigned iso8859_page(long part) {
  if (part >= 1 && part <= 9)
    return 28590u + (unsigned)part;
  if (part == 13)
    return 28603u;
  if (part == 15)
    return 28605u;
  return 0;
}

/* "ISO8859-N" (zbar's spelling) or "ISO-8859-N". */
static unsigned iso8859_name(const char *name) {
  const char *part = after(name, "ISO8859-");
  char *end;
  long number;
  if (part == NULL)
    part = after(name, "ISO-8859-");
  if (part == NULL || *part < '0' || *part > '9')
    return 0;
  number = strtol(part, &end, 10);
  return *end == '\0' ? iso8859_page(number) : 0;
}

unsigned brevane_code_page(const char *name) {
  size_t i;
  const char *rest;
  if (name == NULL)
    return 0;
  for (i = 0; i < sizeof pages / sizeof pages[0]; ++i) {
    rest = after(name, pages[i].name);
    if (rest != NULL && *rest == '\0')
      return pages[i].page;
  }
  return iso8859_name(name);
}
