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

// Other programs end their lines with LF alone; the program's texts end them with CR LF.
std::string WithCrLfLineEnds(const std::string& text)
{
    std::string crLf;
    crLf.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            crLf += '\r';
        crLf += text[i];
    }
    return crLf;
}

} // namespace

std::optional<std::string> ClipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return WithCrLfLineEnds(UpToNul(FromQString(data->text())));
}

void SetClipboardText(const std::string& text)
{
    // A fresh text replaces every format the clipboard held before.
    QGuiApplication::clipboard()->setText(ToQString(UpToNul(text)));
}
