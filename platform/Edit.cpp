/*
 * Updates the box's own state first and then tells the bound view, which reads the new text back.
 */
#include "Edit.h"

#include <algorithm>

TEdit::~TEdit()
{
    if (focused_ == this)
        focused_ = nullptr;
    if (view_)
        view_->EditGone();
}

void TEdit::SetText(std::string text)
{
    // Without a break the search gives npos, the largest size, so min keeps the whole text.
    text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    text_ = std::move(text);
    if (view_)
        view_->TextSet();
}

void TEdit::SetFocus()
{
    focused_ = this;
    if (view_)
        view_->FocusRequested();
}
