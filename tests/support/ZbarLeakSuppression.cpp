// zbar's SQ code decoder loses a few small blocks inside zbar_scan_image on
// some images, and the library scans with every symbology enabled. Linked
// into a test program, this keeps LeakSanitizer from failing it for blocks
// that zbar allocated: LeakSanitizer's fast unwinding stops inside zbar, so
// only the module can be named. valgrind, which unwinds fully, is told the
// same more narrowly in zbar-scan-leak.supp.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libzbar.so\n";
}
