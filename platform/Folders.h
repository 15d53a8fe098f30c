#pragma once

#include <string>

// Folder routines of the class library, on Windows paths as well (WindowsPaths.h). Each
// reports the input-output result code.

// Creates the folder, one level, so its parent must exist: 0 done, 183 already there (a
// folder or a file of that name), 3 parent missing, 5 access denied; any other failure with
// the code of a text file that cannot be created.
int CreateFolder(const std::string& path);

// Removes the folder, which must be empty: 0 done, 145 not empty, 2 no such folder, 3 its
// parent missing, 267 not a folder, 5 access denied; any other failure as CreateFolder.
int RemoveFolder(const std::string& path);

// True when the path names a file, not a folder.
bool FileExists(const std::string& path);

// True when both paths name the same folder of the file system, whatever their spelling.
bool SameFolder(const std::string& a, const std::string& b);
