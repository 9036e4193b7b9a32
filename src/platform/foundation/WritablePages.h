#pragma once

#include <cstddef>

// Maps the whole pages within [begin, begin + bytes) for writing in one system call. Memory
// fresh from the system otherwise costs a page fault the first time each page is written, and
// for a buffer of megabytes (an answer, the rows decoded from it) those faults cost many times
// the one call, most of all inside a virtual machine. Changes no byte; where the system cannot
// do it, the pages fault in one by one as usual.
void populateWritablePages(void *begin, size_t bytes);
