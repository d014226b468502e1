#include "platform/base/memory.h"

#include <malloc.h>

namespace pwk {

void KeepFreedMemory()
{
    // A repository exchange builds and frees tens of megabytes of answers and rows. By default the allocator hands
    // the freed top of the heap back to the system after each large answer, and large blocks come from mappings of
    // their own, so the next answer faults every page in again, which cost 10 to 25 % of an exchange's processor
    // time. Up to 64 MB stays with the process instead, and blocks below 32 MB come from the heap, the most that the
    // allocator itself would allow once it has seen blocks that large.
    constexpr int KeptBytes = 64 << 20;
    constexpr int LargestHeapBlock = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, KeptBytes);
    mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
}

} // namespace pwk
