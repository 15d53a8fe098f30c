#pragma once

#include "platform/Dialogs.h"

#include <string>
#include <vector>

// A fresh document whose grid has room for Rows data rows, grown as Add Rows grows it.
void FreshGrid(int rows);
// A fresh document whose rows 1 to Rows hold X from 0.01 up with a positive cubic Y1 and a small
// ripple, as typed numbers would be.
void FillCubicRows(int rows);
// A fresh document of Rows rows in shuffled X order, every column filled with the texts a user
// or a reader leaves there: X = 0.125 i and column c = c X + 1/3.
void FillShuffledDocument(int rows);
// 0 to Rows - 1 in the order of the shuffled documents.
std::vector<int> ShuffledOrder(int rows);
// That document, with a scale that holds the data and a 5th-order fit of the first set, saved
// as an ORV document at Path.
void SaveShuffledDocument(int rows, const std::string& path);

// Answers every question at once and counts the messages; beeps go nowhere.
class SilentDialogs : public TDialogService {
public:
    SilentDialogs() { SetDialogService(this); }
    ~SilentDialogs() override { SetDialogService(nullptr); }

    int messages = 0;
    TModalResult MessageDlg(const std::string&, TMsgDlgType, unsigned) override
    {
        ++messages;
        return mrOk;
    }
    void ErrorBox(const std::string&, const std::string&) override { ++messages; }
    void SystemMessageBox(const std::string&, const std::string&) override { ++messages; }
    std::optional<std::string> ExecuteOpen(const TFileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> ExecuteSave(const TFileDialogOptions&) override { return std::nullopt; }
    bool ExecutePrint() override { return false; }
    void MessageBeep(unsigned) override {}
};
