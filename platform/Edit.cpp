#include "Edit.h"

TEdit::~TEdit()
{
    if (focused_ == this)
        focused_ = nullptr;
    if (view_)
        view_->EditGone();
}

void TEdit::SetText(std::string text)
{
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
