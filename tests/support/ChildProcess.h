#pragma once

#include <functional>
#include <string>
#include <sys/resource.h>

// Runs Work in a forked child process and returns the text it returns. In the child, Work
// keeps to file routines and plain data: no events, no windows, and its test assertions do
// not reach the parent, so it tells its outcome in the text. An exception that escapes Work
// and a child that ends by a signal or with a code are told in the text as well.
std::string RunInChildProcess(const std::function<std::string()>& work);

// Runs Work in a child process that starts as the program does, from the signal dispositions
// of a fresh process through SetUpProcess, and may write files of Bytes bytes at most.
std::string RunWithFileSizeLimit(rlim_t bytes, const std::function<std::string()>& work);

// Work's outcome, with an exception that escapes it told as text.
std::string RunCaught(const std::function<std::string()>& work);
