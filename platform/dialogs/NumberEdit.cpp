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

void NumberEdit::ShowNumber(double value)
{
    m_dValue = value;
    m_strShown = QString::fromStdString(FormatNumber(value, m_nDigits));
    setText(m_strShown);
    setCursorPosition(0);
}

void NumberEdit::ShowInteger(int value)
{
    m_nValue = value;
    m_strShown = QString::fromStdString(FormatInteger(value));
    setText(m_strShown);
    setCursorPosition(0);
}

bool NumberEdit::ReadNumber(double* out)
{
    if (!IsEdited()) {
        *out = m_dValue;
        return true;
    }
    double v = 0.0;
    if (!ParseNumber(text().toStdString(), &v)) return false;
    m_dValue = v;
    m_strShown = text();
    *out = v;
    return true;
}

bool NumberEdit::ReadInteger(int* out)
{
    if (!IsEdited()) {
        *out = m_nValue;
        return true;
    }
    int v = 0;
    if (!ParseInteger(text().toStdString(), &v)) return false;
    m_nValue = v;
    m_strShown = text();
    *out = v;
    return true;
}

}  // namespace kestrel::dialogs
