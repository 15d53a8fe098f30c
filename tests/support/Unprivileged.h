#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// Runs Work without the power to pass over file permissions and returns the text it returns.
// As root it runs in a child process that takes the ids of nobody (65534), otherwise here.
// In the child, Work keeps to the rules of RunInChildProcess. An exception that escapes Work,
// a child that cannot drop its ids or reach Folder, and a child that crashes are told in the
// text as well.
std::string RunUnprivileged(const std::string& folder, const std::function<std::string()>& work);

// A folder's permission bits for the scope's lifetime.
class FolderMode {
public:
    FolderMode(std::string folder, mode_t mode);
    ~FolderMode();
    FolderMode(const FolderMode&) = delete;
    FolderMode& operator=(const FolderMode&) = delete;

private:
    std::string folder_;
    mode_t saved_ = 0700;
};
