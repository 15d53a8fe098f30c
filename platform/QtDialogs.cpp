#include "QtDialogs.h"

#include "Application.h"
#include "Printer.h"
#include "Forms.h"
#include "QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace {

const char* TypeCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    }
    return "";
}

QMessageBox::Icon TypeIcon(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The window every dialog opens over: the visible form, else the main form, which is about to
// be shown.
TForm* DialogOwner()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TForm*>(window); form && form->isVisible())
            return form;
    return Application().MainForm();
}

// The window manager's frame around a form; none is known before the form is first shown.
QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QRect FrameRect(const TForm& form)
{
    if (form.isVisible())
        return form.frameGeometry();
    // A form not yet shown has its position, but it takes its fixed size only at its show.
    return QRect(QPoint(form.Left(), form.Top()), form.sizeHint().grownBy(FrameMargins(form)));
}

// Centres the dialog's frame over its owner's frame, within the screen's free area. Until the
// dialog's own frame is known it is taken to be like the owner's.
void CentreOverOwner(QWidget& dialog)
{
    const auto* owner = dynamic_cast<const TForm*>(dialog.parentWidget());
    if (!owner)
        return;
    const QRect ownerFrame = FrameRect(*owner);
    QMargins margins = FrameMargins(dialog);
    if (margins.isNull())
        margins = FrameMargins(*owner);
    QRect frame(QPoint(), dialog.size().grownBy(margins));
    frame.moveCenter(ownerFrame.center());
    const QScreen* screen = QGuiApplication::screenAt(ownerFrame.center());
    if (!screen)
        screen = owner->screen();
    const QRect area = screen->availableGeometry();
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    dialog.move(frame.topLeft());
}

// A dialog that opens centred over its owner form. Qt's own placement goes by the owner's
// client area, and before the owner's first show by a size that is not yet the form's.
template <class Dialog>
class OwnedDialog : public Dialog {
public:
    using Dialog::Dialog;

protected:
    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event);
        if (!event->spontaneous())
            CentreOverOwner(*this);
    }
};

} // namespace

QString BoxText(const std::string& text)
{
    QString lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            // A line break of either order, or a lone CR or LF, is one break.
            const char other = c == '\n' ? '\r' : '\n';
            if (i + 1 < text.size() && text[i + 1] == other)
                ++i;
            lines += QChar('\n');
        } else {
            lines += QChar::fromLatin1(c);
        }
    }
    return lines;
}

QString QtFilterText(const std::string& filter)
{
    const QStringList parts = ToQString(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return entries.join(";;");
}

QString FilterExtension(const QString& qtFilter)
{
    const QRegularExpressionMatch match = QRegularExpression(R"(\*\.(\w+))").match(qtFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

TModalResult TQtDialogService::MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons)
{
    OwnedDialog<QMessageBox> box(TypeIcon(type), TypeCaption(type), BoxText(text), QMessageBox::NoButton,
                                 DialogOwner());
    struct Choice {
        unsigned button;
        QMessageBox::StandardButton standard;
        TModalResult result;
    };
    const std::vector<Choice> choices = {
        {mbYes, QMessageBox::Yes, mrYes},
        {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},
        {mbCancel, QMessageBox::Cancel, mrCancel},
    };
    for (const Choice& choice : choices)
        if (buttons & choice.button)
            box.addButton(choice.standard);
    // Escape or the close button counts as Cancel, as OK in a box of OK alone, and as no
    // button at all (mrCancel) in a box of Yes and No, which Qt would answer No.
    if (buttons & mbCancel) {
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == mbOK) {
        box.setEscapeButton(QMessageBox::Ok);
    } else {
        QPushButton* closer = box.addButton(QMessageBox::Cancel);
        closer->hide();
        box.setEscapeButton(closer);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Choice& choice : choices)
        if (clicked && (buttons & choice.button) && clicked == box.button(choice.standard))
            return choice.result;
    return buttons == mbOK ? mrOk : mrCancel;
}

void TQtDialogService::ErrorBox(const std::string& caption, const std::string& text)
{
    OwnedDialog<QMessageBox> box(QMessageBox::Critical, ToQString(caption), BoxText(text), QMessageBox::Ok,
                                 DialogOwner());
    box.exec();
}

void TQtDialogService::SystemMessageBox(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok);
    box.exec();
}

std::optional<std::string> TQtDialogService::ExecuteFile(const TFileDialogOptions& options, bool save)
{
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    OwnedDialog<QFileDialog> dialog(DialogOwner(), ToQString(options.Title), folder_, QtFilterText(options.Filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.selectFile(ToQPath(options.FileName));
    // A name typed without an extension gets the one of the selected filter.
    dialog.setDefaultSuffix(FilterExtension(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterExtension(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    folder_ = QFileInfo(path).absolutePath();
    return FromQPath(path);
}

std::optional<std::string> TQtDialogService::ExecuteOpen(const TFileDialogOptions& options)
{
    return ExecuteFile(options, false);
}

std::optional<std::string> TQtDialogService::ExecuteSave(const TFileDialogOptions& options)
{
    return ExecuteFile(options, true);
}

bool TQtDialogService::ExecutePrint()
{
    OwnedDialog<QPrintDialog> dialog(&QtPrinter().Device(), DialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QtPrinter().UsePdfResolution();
    return true;
}

void TQtDialogService::MessageBeep(unsigned)
{
    QApplication::beep();
}
