#pragma once

#include <QColor>

#include <string>

class QRadioButton;

// Renders the radio button and expects its indicator's own light base just inside the outline,
// a dark mark at its centre when checked and none when clear, the face in the given colour,
// and, when asked, a white caption.
void ExpectRadioLooks(QRadioButton& radio, const QColor& face, bool whiteCaption, const std::string& name);
