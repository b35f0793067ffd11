/* Maps the encoding names zbar uses to Windows code pages. */
#ifndef BREVANE_ICONV_CODE_PAGES_H
#define BREVANE_ICONV_CODE_PAGES_H

/* The code page of NAME (case ignored), or 0 when it has none. */
unsigned brevane_code_page(const char *name);

#endif
