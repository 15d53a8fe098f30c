#pragma once

// What the process sets once at its start, before anything else runs. A write past the
// file-size limit (ulimit -f) then fails with EFBIG, which the writers report as "Disk full",
// instead of ending the process by SIGXFSZ with the unsaved document. Blocks of 128 KiB and
// more (the grid's columns) are mapped apart from the heap, whatever was freed before.
void SetUpProcess();
