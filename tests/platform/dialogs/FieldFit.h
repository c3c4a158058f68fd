#pragma once
// Whether a field shows its whole text, judged by Qt itself: a QLineEdit whose text does not
// fit scrolls it to keep the cursor in sight, so the field painted with the cursor at the end
// of its text and at its start differs exactly when part of the text is out of sight.
//
//     EXPECT_TRUE(field_fit::ShowsWholeText(edit)) << edit->text().toStdString();
//     EXPECT_THAT(field_fit::CutFields(dialog), ::testing::IsEmpty());
//     field_fit::ExpectShowsFitted(edit, 4.93355e-14, 2);   // whole, at least 2 digits, exact read
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/NumberEdit.h"
#include "platform/messages/NumberText.h"

namespace field_fit {

inline bool ShowsWholeText(QLineEdit* edit)
{
    if (edit->text().isEmpty()) return true;
    const int cursor = edit->cursorPosition();
    const bool readOnly = edit->isReadOnly();
    edit->setReadOnly(true);   // no blinking cursor in either picture
    edit->setCursorPosition(int(edit->text().size()));
    const QImage atEnd = edit->grab().toImage();
    edit->setCursorPosition(0);
    const QImage atStart = edit->grab().toImage();
    edit->setReadOnly(readOnly);
    edit->setCursorPosition(cursor);
    return atEnd == atStart;
}

// "122 \"4.93355e-14\"" for every number field of dialog that does not show its whole text.
inline std::vector<std::string> CutFields(QWidget* dialog)
{
    std::vector<std::string> cut;
    for (auto* edit : dialog->findChildren<kestrel::dialogs::NumberEdit*>())
        if (!edit->isHidden() && !ShowsWholeText(edit))
            cut.push_back(edit->objectName().toStdString() + " \"" + edit->text().toStdString() + "\"");
    return cut;
}

// Significant digits of a number text: those of its mantissa, leading zeros left out.
inline int SignificantDigits(const std::string& text)
{
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (c == '0' && leading) continue;
        leading = false;
        ++digits;
    }
    return std::max(digits, 1);
}

// The box shows value whole, as a number that equals value to the digits it shows (at least
// minDigits of them), and an untouched box reads back value to the bit.
inline void ExpectShowsFitted(kestrel::dialogs::NumberEdit* edit, double value, int minDigits)
{
    edit->ShowNumber(value);
    const std::string text = edit->text().toStdString();
    SCOPED_TRACE(testing::Message() << value << " shown as \"" << text << "\" in " << edit->width() << " px");
    if (!ShowsWholeText(edit)) {
        // Only where even one digit does not fit: "-1e-300" in a very narrow box.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0e", value);   // one digit, before its exponent is made compact
        const std::string one(buf);
        const size_t e = one.find('e');
        edit->setText(QString::fromStdString(one.substr(0, e + 1) + std::to_string(std::stoi(one.substr(e + 1)))));
        EXPECT_FALSE(ShowsWholeText(edit)) << "not whole, though " << edit->text().toStdString() << " fits";
        edit->ShowNumber(value);
        EXPECT_LE(edit->text().size(), int(std::strlen(buf))) << "the narrowest text where none fits";
    }
    double shown = 0.0;
    ASSERT_TRUE(kestrel::dialogs::ParseNumber(text, &shown));
    const int digits = SignificantDigits(text);
    // At least minDigits, or as many as the value rounded to minDigits needs ("0.3").
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", minDigits - 1, value);
    EXPECT_TRUE(digits >= minDigits || shown == std::strtod(buf, nullptr)) << "fewer than " << minDigits << " digits";
    if (value != 0.0) {
        // Half a unit in the last digit shown, at the shown number's own scale.
        const double scale = std::floor(std::log10(std::max(std::abs(shown), std::abs(value))));
        const double halfUnit = 0.5 * std::pow(10.0, scale - digits + 1);
        EXPECT_LE(std::abs(shown - value), halfUnit * (1 + 1e-9)) << digits << " digits";
        EXPECT_EQ(std::signbit(shown), std::signbit(value));
    }
    double back = 0.0;
    ASSERT_TRUE(edit->ReadNumber(&back));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value));
}

// The digits a box of n characters' room owes value: n where the exponent has two digits,
// one fewer where it has three (1e-99 < |value| < 1e100 or not).
inline int DigitsOwed(double value, int n)
{
    const double a = std::abs(value);
    return a == 0.0 || (a > 1e-99 && a < 1e100) ? n : std::max(1, n - 1);
}

// Values from 1e-300 to 1e300 of either sign, with short and long mantissas.
inline std::vector<double> WideValues()
{
    std::vector<double> values = {0.0, -99999.0, 0.1 + 0.2, 123456.789, 4.93355e-14, -4.93355e-14,
                                  9.99999999, 1e300, -1e300, 1e-300, -1e-300};
    for (int e = -300; e <= 300; e += 13)
        for (double m : {1.0, 4.93355, -2.0 / 3.0, 9.9999996, -1.23456789})
            values.push_back(m * std::pow(10.0, e));
    return values;
}

}  // namespace field_fit
