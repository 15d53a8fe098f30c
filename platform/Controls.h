#pragma once

#include "Colors.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

#include "Edit.h"

// The fonts the forms use: the face, and the face at a pixel height.
QFont FormFont();
QFont ControlFont(int pixelHeight, bool bold);
// A face of the forms at a pixel height, with this machine's metric twin where the face is
// missing: "Arial" is Liberation Sans, "Times New Roman Special G1" Liberation Serif, and
// "MS Sans Serif" the forms' own substitute.
QFont NamedFont(const std::string& face, int pixelHeight, bool bold);
QColor ToQColor(TColor color);
void SetBackground(QWidget* widget, TColor color);
void SetTextColor(QWidget* widget, TColor color);

// An edit box showing a TEdit: the program's changes reach the widget, the user's typing
// reaches the box's text at once.
class TEditBox : public QLineEdit, private TEditView {
public:
    TEditBox(QWidget* parent, TEdit& edit, int left, int top, int width, int height = 24);
    ~TEditBox() override;

    std::function<void()> OnExit;
    // A character typed into the box, passed on unchanged afterwards.
    std::function<void(char)> OnKeyPress;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TextSet() override;
    void FocusRequested() override;
    void EditGone() override { edit_ = nullptr; }

    TEdit* edit_;
};

class TLabel : public QLabel {
public:
    TLabel(QWidget* parent, const std::string& caption, int left, int top);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

private:
    TColor color_ = clBtnFace;
};

class TButton : public QPushButton {
public:
    TButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::function<void()> OnClick;
};

// A group box that is one radio group.
class TGroupBox : public QGroupBox {
public:
    TGroupBox(QWidget* parent, const std::string& caption, int left, int top, int width, int height);
};

// Setting Checked from the program behaves as a click: when the radio was not selected, the
// others of its group are cleared and OnClick runs; when it was, nothing happens. A user's
// click on the selected radio runs nothing.
// The face and the caption take the control's colours; the indicator keeps the light base and
// dark mark of the application's palette on every face and inside every coloured parent.
class TRadioButton : public QRadioButton {
public:
    TRadioButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height = 17);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    void SetColor(TColor color);
    void SetFontColor(TColor color);
    std::function<void()> OnClick;

private:
    bool settingFromProgram_ = false;
};

class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, int left, int top, int width, int height, TColor color);
};

class TMemo : public QPlainTextEdit {
public:
    TMemo(QWidget* parent, int left, int top, int width, int height);
};
