#pragma once

#include <string>

// Windows paths on this machine. Drive X's root is the folder DrivesFolder() + "/x:" (the
// letter in lower case, then a colon), the layout of a Wine prefix's dosdevices folder.

// $LUMISTREL_DRIVES when it is set and not empty, else
// ${XDG_DATA_HOME:-$HOME/.local/share}/Orvik/drives.
std::string DrivesFolder();

// The Windows folder as the system reports it.
inline constexpr const char* WindowsFolder = "C:\\WINDOWS";

// The path of this machine for a path as the programs are given it. "X:\rest" or "X:/rest"
// lies on drive X, where "\" and "/" both separate folders and "." and ".." never lead above
// the drive's root. Any other path, "/home/..." or relative, is returned as it stands.
// Drive C: is laid out as on a Windows installation the first time a path on it is mapped:
// C:\WINDOWS, C:\Documents and Settings\All Users\Start Menu\Programs and
// C:\Documents and Settings\All Users\Desktop. Drive Z: without its folder is the machine's
// root. Other drives exist only where their folder does.
std::string HostPath(const std::string& path);

// The Windows path of a path of this machine (made full against the current folder): inside
// a drive's folder, or the folder its link leads to, that drive's path ("C:\Orvik", "C:\");
// any other on drive Z:, whose root is the machine's root ("Z:\home\...").
std::string WindowsPath(const std::string& hostPath);
