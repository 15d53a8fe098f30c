#pragma once

#include <string>

// What shows an edit box: told when the program changes the text or asks for the focus,
// and when the box goes away before it.
class TEditView {
public:
    virtual void TextSet() = 0;
    virtual void FocusRequested() = 0;
    virtual void EditGone() = 0;

protected:
    ~TEditView() = default;
};

// An edit box's state: its text and whether it holds the input focus. A window shows it
// through an edit widget bound to it; the text is the box's, so routines read and write it
// with no window present.
class TEdit {
public:
    explicit TEdit(std::string text = {}) : text_(std::move(text)) {}
    ~TEdit();
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    const std::string& Text() const { return text_; }
    // A single-line box: the text up to its first line break.
    void SetText(std::string text);
    // The widget's own edits come in here without telling the widget back.
    void TextEdited(std::string text) { text_ = std::move(text); }

    // One box at a time holds the focus: the last one that asked for it or received it. The
    // focus asked for by the program selects the whole text.
    void SetFocus();
    void FocusReceived() { focused_ = this; }
    bool Focused() const { return focused_ == this; }

    // One view at a time; nullptr unbinds.
    void Bind(TEditView* view) { view_ = view; }

private:
    std::string text_;
    TEditView* view_ = nullptr;
    static inline TEdit* focused_ = nullptr;
};
