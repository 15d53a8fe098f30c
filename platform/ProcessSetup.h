#pragma once

// What the process sets once at its start, before anything else runs. A write past the
// file-size limit (ulimit -f) then fails with EFBIG, which the writers report as "Disk full",
// instead of ending the process by SIGXFSZ with the unsaved document.
void SetUpProcess();
