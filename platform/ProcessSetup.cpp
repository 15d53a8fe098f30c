#include "ProcessSetup.h"

#include <csignal>
#include <malloc.h>

void SetUpProcess()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    // The allocator's first threshold, fixed: it would otherwise rise to the size of each large
    // block freed, and later blocks of that size would come from the heap, where they neither
    // grow in place nor go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}
