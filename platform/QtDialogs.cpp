#include "QtDialogs.h"

#include "Canvas.h"
#include "QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QStandardPaths>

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

} // namespace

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
    QMessageBox box(TypeIcon(type), TypeCaption(type), ToQString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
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
    // Escape or the close button counts as Cancel, or else as OK, or else as No.
    const Choice* closing = nullptr;
    for (unsigned button : {unsigned(mbCancel), unsigned(mbOK), unsigned(mbNo), unsigned(mbYes)})
        for (const Choice& choice : choices)
            if (!closing && choice.button == button && (buttons & button))
                closing = &choice;
    if (closing)
        box.setEscapeButton(closing->standard);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Choice& choice : choices)
        if (clicked && clicked == box.button(choice.standard))
            return choice.result;
    return closing ? closing->result : mrCancel;
}

void TQtDialogService::ErrorBox(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

std::optional<std::string> TQtDialogService::ExecuteFile(const TFileDialogOptions& options, bool save)
{
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(QApplication::activeWindow(), ToQString(options.Title), folder_, QtFilterText(options.Filter));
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
    QPrintDialog dialog(&QtPrinter().Device(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void TQtDialogService::MessageBeep(unsigned)
{
    QApplication::beep();
}
