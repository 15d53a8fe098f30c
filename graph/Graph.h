#pragma once

#include "Windows.h"

#include <QImage>

#include <string>
#include <vector>

class QLabel;

// The graph window, the main window: the graph picture and the document commands.
class Tf1graph : public TProgramWindow {
public:
    explicit Tf1graph(const std::vector<std::string>& arguments);
    ~Tf1graph() override;

    // Image1's picture := a copy of the graph bitmap.
    void ShowPicture();
    // The graph drawn anew and shown.
    void Redraw();
    // Image1's picture as a bitmap file; nothing when there is no picture yet.
    void SavePicture(const std::string& path) const;
    // Save As: the picture as a bitmap, or the document exported as a GRA file.
    void SaveImageAs();

protected:
    void FormShow() override;
    void FormHide() override;
    bool FormCloseQuery() override;

private:
    void FormCreate(const std::vector<std::string>& arguments);
    void FormDestroy();

    QLabel* Image1;
    QImage picture_;
};
