#pragma once

#include <string>

// The whole content of a file, and a file written with exactly the given bytes (a write that
// fails throws).
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
