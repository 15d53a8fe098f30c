#pragma once

#include "Dialogs.h"

#include <QString>

// The program's own dialog service: Qt's message boxes, file dialogs and print dialog.
class TQtDialogService : public TDialogService {
public:
    TModalResult MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) override;
    void ErrorBox(const std::string& caption, const std::string& text) override;
    void SystemMessageBox(const std::string& caption, const std::string& text) override;
    std::optional<std::string> ExecuteOpen(const TFileDialogOptions& options) override;
    std::optional<std::string> ExecuteSave(const TFileDialogOptions& options) override;
    bool ExecutePrint() override;
    void MessageBeep(unsigned type) override;

private:
    std::optional<std::string> ExecuteFile(const TFileDialogOptions& options, bool save);
    QString folder_;
};

// A box's text with each line break, CR LF, LF CR or either alone, as one line break.
QString BoxText(const std::string& text);
// "ORV Files|*.orv|GRA Files|*.gra" in Qt's form: "ORV Files (*.orv);;GRA Files (*.gra)".
QString QtFilterText(const std::string& filter);
// The extension of the filter that Qt's filter text names, such as "orv".
QString FilterExtension(const QString& qtFilter);
