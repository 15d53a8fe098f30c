#include "Edit.h"

TEdit::~TEdit()
{
    if (focused_ == this)
        focused_ = nullptr;
}

void TEdit::SetText(std::string text)
{
    text_ = std::move(text);
    if (OnTextSet)
        OnTextSet();
}

void TEdit::SetFocus()
{
    focused_ = this;
    if (OnFocusRequest)
        OnFocusRequest();
}
