/*
 * Paints the widget into an image and probes single pixels, at places the button's own style
 * reports for the indicator and caption. The limits 200 and 100 are lightness values out of 255,
 * so small shade differences between styles pass, while the face must match exactly in the top
 * right corner pixel.
 */
#include "RadioLooks.h"

#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <algorithm>

void ExpectRadioLooks(QRadioButton& radio, const QColor& face, bool whiteCaption, const std::string& name)
{
    QStyleOptionButton option;
    option.initFrom(&radio);
    const QRect indicator = radio.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &radio);
    const QRect caption = radio.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &radio);
    const QImage image = radio.grab().toImage();
    const auto lightness = [&image](int x, int y) { return image.pixelColor(x, y).lightness(); };

    EXPECT_GT(lightness(indicator.left() + 3, indicator.center().y()), 200) << name << ": the base";
    if (radio.isChecked()) {
        EXPECT_LT(lightness(indicator.center().x(), indicator.center().y()), 100) << name << ": the mark";
    } else {
        EXPECT_GT(lightness(indicator.center().x(), indicator.center().y()), 200) << name << ": no mark";
    }
    EXPECT_EQ(image.pixelColor(image.width() - 1, 0), face) << name << ": the face";
    int lightest = 0;
    // Gaps between glyphs leave darker pixels in the row, so the lightest one decides; without
    // whiteCaption the result is not checked.
    for (int x = caption.left(); x <= caption.right(); ++x)
        lightest = std::max(lightest, lightness(x, caption.center().y()));
    if (whiteCaption) {
        EXPECT_GT(lightest, 200) << name << ": the caption";
    }
}
