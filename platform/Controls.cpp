/*
 * Builds the forms' widgets on Qt's own, with fonts sized in pixels and colours carried in
 * palettes. An edit box is paired with a TEdit that owns the text: the program's changes come in
 * through the view calls, typing goes back through textEdited, and either side may be destroyed
 * first. Qt's signals and events reach the program's handlers through Guarded, while
 * TRadioButton::SetChecked calls its handler directly. Handlers are looked up when the event
 * comes, so they can be set after construction.
 */
#include "Controls.h"

#include "Application.h"
#include "QtText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

QFont FormFont()
{
    // The forms' face where it exists, else a sans serif of about its width.
    QFont font;
    font.setFamilies({"MS Sans Serif", "DejaVu Sans Condensed", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont NamedFont(const std::string& face, int pixelHeight, bool bold)
{
    // Starting from the forms' font means "MS Sans Serif" needs no branch of its own, and an
    // unlisted face keeps the sans-serif hint for its substitute.
    QFont font = FormFont();
    if (face == "Arial") {
        font.setFamilies({"Arial", "Liberation Sans"});
    } else if (face == "Times New Roman Special G1") {
        font.setFamilies({"Times New Roman Special G1", "Liberation Serif"});
        font.setStyleHint(QFont::Serif);
    } else if (face != "MS Sans Serif") {
        font.setFamilies({ToQString(face)});
    }
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont ControlFont(int pixelHeight, bool bold)
{
    QFont font = FormFont();
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

void SetBackground(QWidget* widget, TColor color)
{
    // The three roles cover plain widgets (Window), entry fields (Base) and push buttons (Button),
    // so one call suits each kind. Without the auto-fill a plain child widget would let its
    // parent's background show through.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    palette.setColor(QPalette::Base, ToQColor(color));
    palette.setColor(QPalette::Button, ToQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    palette.setColor(QPalette::ButtonText, ToQColor(color));
    palette.setColor(QPalette::Text, ToQColor(color));
    widget->setPalette(palette);
}

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Every change of a line edit's text passes its validator: pasted, typed, inserted or set. The
// box's text holds no line break, so the breaks stand in the text just put in, which ends at
// the cursor; the part from its first break up to the cursor is dropped.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;

    // Trims the text instead of refusing it, so the result is Acceptable in every case. Example:
    // with the cursor between "ab" and "cd", pasting "x", CR, LF, "y" gives an input of 8
    // characters with pos 6; the first break is at 3, so characters 3 to 5 go, leaving "abxcd"
    // with the cursor at 3.
    State validate(QString& input, int& pos) const override
    {
        const auto first = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
        if (first == input.cend())
            return Acceptable;
        // The base of the reverse iterator is the position just after the last break. Taking the
        // larger of it and the cursor removes breaks that lie beyond the cursor too.
        const auto last = std::find_if(input.crbegin(), input.crend(), IsLineBreak).base();
        const qsizetype from = first - input.cbegin();
        const qsizetype to = std::max<qsizetype>(pos, last - input.cbegin());
        input.remove(from, to - from);
        pos = static_cast<int>(from);
        return Acceptable;
    }
};

} // namespace

TEditBox::TEditBox(QWidget* parent, TEdit& edit, int left, int top, int width, int height)
    : QLineEdit(parent), edit_(&edit)
{
    // Installed before the first setText, so the initial text passes through it as well; the box
    // owns it as its parent.
    setValidator(new FirstLineOnly(this));
    setGeometry(left, top, width, height);
    setFont(ControlFont(13, true));
    setText(ToQString(edit.Text()));
    edit.Bind(this);
    // textEdited is emitted for the user's edits but not for setText, so a change made by the
    // program does not echo back to the TEdit.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (edit_)
            edit_->TextEdited(FromQString(text));
    });
}

TEditBox::~TEditBox()
{
    // EditGone has cleared the pointer if the TEdit went first; otherwise the TEdit must drop this
    // view before it dies.
    if (edit_)
        edit_->Bind(nullptr);
}

void TEditBox::TextSet()
{
    // The call comes from the bound TEdit itself, so edit_ needs no null check here.
    setText(ToQString(edit_->Text()));
}

void TEditBox::FocusRequested()
{
    setFocus(Qt::OtherFocusReason);
    // Focus given for this reason does not select the text by itself, as tabbing into the box
    // does.
    selectAll();
}

void TEditBox::focusInEvent(QFocusEvent* event)
{
    if (edit_)
        edit_->FocusReceived();
    QLineEdit::focusInEvent(event);
}

void TEditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Opening a menu or leaving the window is no exit from the box.
    const bool left = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (left && OnExit)
        Guarded(OnExit);
}

void TEditBox::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyPress) {
        const QString text = event->text();
        // Both Enter keys are reported as CR. Other keys count when they produce exactly one
        // character that Latin-1 can hold; arrows, and characters outside Latin-1, give NUL and no
        // call.
        const char typed = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                               ? '\r'
                               : (text.size() == 1 ? static_cast<char>(text.at(0).toLatin1()) : '\0');
        if (typed)
            Guarded([&] { OnKeyPress(typed); });
    }
    QLineEdit::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent, const std::string& caption, int left, int top) : QLabel(parent)
{
    move(left, top);
    setFont(ControlFont(13, true));
    SetCaption(caption);
}

std::string TLabel::Caption() const
{
    return FromQString(text());
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
    // The constructor sets a position but no size, so the label is fitted again to each new
    // caption.
    adjustSize();
}

void TLabel::SetColor(TColor color)
{
    color_ = color;
    SetBackground(this, color);
}

TButton::TButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QPushButton(ToQString(caption), parent)
{
    setGeometry(left, top, width, height);
    setFont(ControlFont(13, true));
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            Guarded(OnClick);
    });
}

std::string TButton::Caption() const
{
    return FromQString(text());
}

void TButton::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
}

TGroupBox::TGroupBox(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QGroupBox(ToQString(caption), parent)
{
    setGeometry(left, top, width, height);
    setFont(ControlFont(13, true));
}

TRadioButton::TRadioButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QRadioButton(ToQString(caption), parent)
{
    setGeometry(left, top, width, height);
    setFont(ControlFont(13, true));
    // Setting Base and Text explicitly in all three colour groups stops a coloured parent's
    // palette from reaching the indicator, since a child inherits just the roles it has not set
    // itself.
    const QPalette standard = QApplication::palette(this);
    QPalette own = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
            own.setBrush(group, role, standard.brush(group, role));
    setPalette(own);
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        // toggled also fires on the radio that loses the selection, hence the test of checked. The
        // flag keeps SetChecked from running OnClick twice.
        if (checked && !settingFromProgram_ && OnClick)
            Guarded(OnClick);
    });
}

void TRadioButton::SetChecked(bool checked)
{
    if (checked == isChecked())
        return;
    settingFromProgram_ = true;
    setChecked(checked);
    // Lowered before OnClick runs, so a handler that throws or selects another radio does not
    // leave it raised. An exception from the handler reaches SetChecked's caller.
    settingFromProgram_ = false;
    if (checked && OnClick)
        OnClick();
}

void TRadioButton::SetColor(TColor color)
{
    QPalette own = palette();
    // SetBackground would not do here: it also changes Base, which the indicator needs to keep
    // light.
    own.setColor(QPalette::Window, ToQColor(color));
    own.setColor(backgroundRole(), ToQColor(color));
    setPalette(own);
    setAutoFillBackground(true);
}

void TRadioButton::SetFontColor(TColor color)
{
    QPalette own = palette();
    // Text is left alone because it colours the indicator's mark.
    own.setColor(QPalette::WindowText, ToQColor(color));
    own.setColor(foregroundRole(), ToQColor(color));
    setPalette(own);
}

TPanel::TPanel(QWidget* parent, int left, int top, int width, int height, TColor color) : QWidget(parent)
{
    setGeometry(left, top, width, height);
    SetBackground(this, color);
}

TMemo::TMemo(QWidget* parent, int left, int top, int width, int height) : QPlainTextEdit(parent)
{
    setGeometry(left, top, width, height);
    // A bar that is always present keeps the wrapping width the same as the text grows; wrapped
    // lines need no horizontal bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}
