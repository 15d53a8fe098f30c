#include "Clipboard.h"

#include "QtText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

std::string UpToNul(std::string text)
{
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

} // namespace

std::optional<std::string> ClipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return UpToNul(FromQString(data->text()));
}

void SetClipboardText(const std::string& text)
{
    // A fresh text replaces every format the clipboard held before.
    QGuiApplication::clipboard()->setText(ToQString(UpToNul(text)));
}
