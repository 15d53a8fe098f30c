#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The input of one run as a file in a scratch folder of the process; the folder goes when
// the process ends.
const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& name);
// Another file of the same folder.
std::string ScratchFile(const std::string& name);

// The document at program start and a fresh grid, so that no run sees what the last one left.
void FreshDocument();

// Stops the run as a crash, with the reason, when Condition is false.
void Require(bool condition, const char* what);
