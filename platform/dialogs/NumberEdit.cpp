#include "platform/dialogs/NumberEdit.h"

#include <QRegularExpressionValidator>

#include "platform/dialogs/NumberText.h"

namespace kestrel::dialogs {

NumberEdit::NumberEdit(QWidget* parent, int id) : QLineEdit(parent)
{
    setObjectName(QString::number(id));
}

void NumberEdit::SetDigitsOnly()
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void NumberEdit::Show(const std::string& text, double value)
{
    m_dValue = value;
    m_strShown = QString::fromStdString(text);
    setText(m_strShown);
    setCursorPosition(0);
}

void NumberEdit::ShowNumber(double value) { Show(FormatNumber(value, m_nDigits), value); }
void NumberEdit::ShowInteger(int value) { Show(FormatInteger(value), value); }

bool NumberEdit::Read(bool whole, double* out)
{
    // An empty field holds no number, also one that was never given a value.
    if (text().trimmed().isEmpty()) return false;
    if (IsEdited()) {
        const std::string typed = text().toStdString();
        double v = 0.0;
        int n = 0;
        if (whole ? !ParseInteger(typed, &n) : !ParseNumber(typed, &v)) return false;
        m_dValue = whole ? n : v;
        m_strShown = text();
    }
    *out = m_dValue;
    return true;
}

bool NumberEdit::ReadNumber(double* out) { return Read(false, out); }

bool NumberEdit::ReadInteger(int* out)
{
    double v = 0.0;
    if (!Read(true, &v)) return false;
    *out = static_cast<int>(v);   // an int shown or read: exact in a double
    return true;
}

}  // namespace kestrel::dialogs
