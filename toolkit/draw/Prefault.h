// New memory from the system takes a page fault for every 4 KiB of it on its first write: on a
// virtual machine, where each fault is dear, filling a frame-sized picture the first time costs
// more than drawing it. Linux can hand over a whole range in one call instead.
#pragma once

#include <cstddef>

// Has the pages of [data, data + bytes) made present and writable now, where the system can do so
// in one call (Linux 5.14 and later) and the range is large enough to be new pages; otherwise does
// nothing, and the pages come one by one as they are written.
void PrefaultPages(void* data, std::size_t bytes);
