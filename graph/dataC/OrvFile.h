#pragma once

#include <string>

// The program's own document file, one value a line. SaveOrvFile writes the v4.0 dialect;
// LoadOrvFile reads v4.0, v3.0 and the headerless dialect of X/Y1 pairs.

// Writes the document; a failed write raises EInOutError and leaves an existing file whole.
void SaveOrvFile(const std::string& FileName);

// Reads the document into the grid, the document state and the document's boxes. A missing
// file is reported in a message and resets the document names; a line that does not convert
// raises EConvertError and keeps what was read before it.
void LoadOrvFile(const std::string& FileName);

inline const std::string SignatureV4 = "Orvik Graph v4.0";
inline const std::string SignatureV3 = "Orvik Graph v3.0";
inline const std::string DataEndMarker = "********";
