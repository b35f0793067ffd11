// The one macro that puts a class on the library's public face.
// Everything else is hidden: the build compiles with hidden visibility.
#ifndef BREVANE_EXPORT_H
#define BREVANE_EXPORT_H

#if defined(_WIN32) || defined(__CYGWIN__)
#  if defined(BREVANE_BUILDING_LIBRARY)
#    define BREVANE_API __declspec(dllexport)
#  else
#    define BREVANE_API __declspec(dllimport)
#  endif
#else
#  define BREVANE_API __attribute__((visibility("default")))
#endif

#endif
