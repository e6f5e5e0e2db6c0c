#include "platform/system/HeapKeptForRun.h"

#include "platform/system/FreedMemoryReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

int g_runs = 0;  // outputs being written now (a PDF may be written from a preview's)

#if defined(__GLIBC__)
// The margin the heap keeps while a run writes: more than one page's
// drawing, fonts and compressed stream together.
constexpr int kRunTopPad = 64 * 1024 * 1024;
// The C library's own margin, restored afterwards.
constexpr int kUsualTopPad = 128 * 1024;
#endif

} // namespace

HeapKeptForRun::HeapKeptForRun()
{
#if defined(__GLIBC__)
    if (g_runs++ == 0)
        mallopt(M_TOP_PAD, kRunTopPad);
#else
    ++g_runs;
#endif
}

HeapKeptForRun::~HeapKeptForRun()
{
#if defined(__GLIBC__)
    if (--g_runs == 0) {
        mallopt(M_TOP_PAD, kUsualTopPad);
        ReturnFreedMemorySoon();
    }
#else
    --g_runs;
#endif
}

} // namespace platform
