/*
 * Stands in for the modal dialogs of the program under test. Questions with a real choice go
 * through Next, which logs them and takes the front answer of one queue shared by all kinds, so
 * answers must be scripted in the order the questions come. Boxes with only OK are logged without
 * touching the queue.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

// The type T must match the stored alternative exactly. A mismatched answer is still used up, and
// both failures let the test run on with the fallback.
template <class T>
T ScriptedDialogs::Next(const Question& question, T fallback)
{
    asked_.push_back(question);
    if (answers_.empty()) {
        ADD_FAILURE() << "unscripted " << question.kind << ": " << question.text;
        return fallback;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    if (!std::holds_alternative<T>(answer)) {
        ADD_FAILURE() << "scripted answer of another kind for " << question.kind << ": " << question.text;
        return fallback;
    }
    return std::get<T>(std::move(answer));
}

std::vector<std::string> ScriptedDialogs::AskedTexts() const
{
    std::vector<std::string> texts;
    for (const Question& question : asked_)
        texts.push_back(question.text);
    return texts;
}

void ScriptedDialogs::Clear()
{
    answers_.clear();
    asked_.clear();
    beeps_.clear();
}

TModalResult ScriptedDialogs::MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons)
{
    Question question{"message", text, type, buttons, {}};
    // A box with OK alone has one answer: it is recorded, never scripted.
    if (buttons == mbOK) {
        asked_.push_back(question);
        return mrOk;
    }
    // Picks the most cautious button on offer: OK with Cancel falls back to mrCancel, Yes with No
    // to mrNo.
    const TModalResult fallback = (buttons & mbCancel) ? mrCancel : (buttons & mbOK) ? mrOk : mrNo;
    return Next<TModalResult>(question, fallback);
}

void ScriptedDialogs::ErrorBox(const std::string& caption, const std::string& text)
{
    // Error boxes have only OK: they are recorded, never scripted.
    asked_.push_back(Question{"error box", caption + "|" + text, mtError, mbOK, {}});
}

void ScriptedDialogs::SystemMessageBox(const std::string& caption, const std::string& text)
{
    // Only OK as well, without an icon.
    asked_.push_back(Question{"system box", caption + "|" + text, mtInformation, mbOK, {}});
}

std::optional<std::string> ScriptedDialogs::ExecuteOpen(const TFileDialogOptions& options)
{
    // A scripted nullopt is a proper answer, a dismissed dialog, and passes without a failure;
    // only an empty queue reports one.
    return Next<std::optional<std::string>>(Question{"open", options.Title, mtInformation, 0, options}, std::nullopt);
}

std::optional<std::string> ScriptedDialogs::ExecuteSave(const TFileDialogOptions& options)
{
    return Next<std::optional<std::string>>(Question{"save", options.Title, mtInformation, 0, options}, std::nullopt);
}

bool ScriptedDialogs::ExecutePrint()
{
    return Next<bool>(Question{"print", "print", mtInformation, 0, {}}, false);
}
