#pragma once

#include "platform/WinApi.h"
#include "platform/Exceptions.h"

#include <string>

// A COM call of the shell links that failed.
class EShellOleError : public Exception {
public:
    using Exception::Exception;
};

// Writes a shortcut to Target in Folder (which ends in "\"), named after Target with the
// extension "lnk", with WorkFolder as its working folder, and returns the link file's path.
// A link that cannot be saved is left out without a word.
std::string CreateShellLink(const std::string& target, const std::string& workFolder, const std::string& folder);

// A new shell-link object holding one reference, which the caller releases.
IShellLinkA* CreateShellLinkObject();

// Raises EShellOleError with the result and the thread's last error for every result but S_OK.
void CheckOleResult(HRESULT result);

// The file-name part of Path with its extension, if it has one, replaced by NewExt.
std::string ReplaceFileExt(const std::string& path, const std::string& newExt);

// The 1-based position where the last occurrence of Sub in S begins; 0 when there is none.
int LastPos(const std::string& sub, const std::string& s);

// The start of the last occurrence of SubStr in Str; nullptr when there is none, when either
// is nullptr and when SubStr is empty.
const char* StrLastPos(const char* str, const char* subStr);

// COM for the program's thread, from its start to its end.
void InitShellLinkUtil();
void DoneShellLinkUtil();

class ShellLinkUtilScope {
public:
    ShellLinkUtilScope() { InitShellLinkUtil(); }
    ~ShellLinkUtilScope() { DoneShellLinkUtil(); }
    ShellLinkUtilScope(const ShellLinkUtilScope&) = delete;
    ShellLinkUtilScope& operator=(const ShellLinkUtilScope&) = delete;
};
