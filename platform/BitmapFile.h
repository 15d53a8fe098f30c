#pragma once

#include <QImage>

#include <string>

// Writes the picture as a bitmap file, replacing an existing file only when the whole file is
// written; raises EInOutError when it cannot. The path may be a Windows path (WindowsPaths.h).
void SaveBitmapFile(const QImage& picture, const std::string& path);
