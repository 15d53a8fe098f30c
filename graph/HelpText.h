#pragma once

// The user guide shown in the help window and installed as "Lumistrel Help.txt".
extern const char* const UserGuide;
