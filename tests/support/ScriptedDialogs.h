#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <string>
#include <variant>
#include <vector>

// Answers every modal question from a script and records what was asked. Boxes with OK alone
// are answered OK; any other question without a scripted answer fails the test and gets the
// answer that changes nothing (Cancel).
class ScriptedDialogs : public TDialogService {
public:
    struct Question {
        std::string kind; // "message", "error box", "system box", "open", "save", "print"
        std::string text; // message text, box caption + "|" + text, or dialog title
        TMsgDlgType type = mtInformation;
        unsigned buttons = 0;
        TFileDialogOptions options;
    };
    using Answer = std::variant<TModalResult, std::optional<std::string>, bool>;

    ScriptedDialogs() { SetDialogService(this); }
    ~ScriptedDialogs() override { SetDialogService(nullptr); }

    void AnswerMessage(TModalResult result) { answers_.emplace_back(result); }
    void AnswerFile(std::optional<std::string> path) { answers_.emplace_back(std::move(path)); }
    void AnswerPrint(bool confirm) { answers_.emplace_back(confirm); }

    const std::vector<Question>& Asked() const { return asked_; }
    std::vector<std::string> AskedTexts() const;
    const std::vector<unsigned>& Beeps() const { return beeps_; }
    bool AllAnswered() const { return answers_.empty(); }
    void Clear();

    TModalResult MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) override;
    void ErrorBox(const std::string& caption, const std::string& text) override;
    void SystemMessageBox(const std::string& caption, const std::string& text) override;
    std::optional<std::string> ExecuteOpen(const TFileDialogOptions& options) override;
    std::optional<std::string> ExecuteSave(const TFileDialogOptions& options) override;
    bool ExecutePrint() override;
    void MessageBeep(unsigned type) override { beeps_.push_back(type); }

private:
    template <class T>
    T Next(const Question& question, T fallback);

    std::deque<Answer> answers_;
    std::vector<Question> asked_;
    std::vector<unsigned> beeps_;
};
