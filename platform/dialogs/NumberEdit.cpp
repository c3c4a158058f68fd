#include "platform/dialogs/NumberEdit.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <map>

#include "platform/dialogs/NumberText.h"

namespace kestrel::dialogs {

namespace {

// One validator per pattern for every field of the program: each validator compiles its own
// expression on first use, which for the 80 boxes of a window cost milliseconds at its first
// showing. Owned by the application object.
QValidator* SharedValidator(const QString& pattern)
{
    static std::map<QString, QPointer<QValidator>> validators;
    QPointer<QValidator>& v = validators[pattern];
    if (!v) v = new QRegularExpressionValidator(QRegularExpression(pattern), QCoreApplication::instance());
    return v;
}

}  // namespace

NumberEdit::NumberEdit(QWidget* parent, int id) : QLineEdit(parent)
{
    setObjectName(QString::number(id));
}

void NumberEdit::SetDigitsOnly() { setValidator(SharedValidator(QStringLiteral("[0-9]*"))); }

void NumberEdit::SetDecimalOnly()
{
    // Whether the number is whole is checked on reading.
    setValidator(SharedValidator(QStringLiteral("[-+]?[0-9]*\\.?[0-9]*([eE][-+]?[0-9]*)?")));
}

void NumberEdit::Show(const std::string& text, double value)
{
    m_dValue = m_dGiven = value;
    m_strShown = m_strGiven = QString::fromStdString(text);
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
        m_strGiven = m_strShown;
        m_dGiven = m_dValue;
        m_dValue = whole ? n : v;
        m_strShown = text();
    }
    *out = m_dValue;
    return true;
}

bool NumberEdit::ReadNumber(double* out) { return Read(false, out); }

void NumberEdit::Refuse()
{
    m_strShown = m_strGiven;
    m_dValue = m_dGiven;
}

bool NumberEdit::ReadInteger(int* out)
{
    double v = 0.0;
    if (!Read(true, &v)) return false;
    *out = static_cast<int>(v);   // an int shown or read: exact in a double
    return true;
}

}  // namespace kestrel::dialogs
