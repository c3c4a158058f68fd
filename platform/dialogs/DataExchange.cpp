#include "platform/dialogs/DataExchange.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "platform/dialogs/DialogMessage.h"
#include "platform/dialogs/NumberEdit.h"

namespace kestrel::dialogs {

std::string NotANumberMessage(const char* fieldName, bool whole)
{
    return std::string(whole ? "Please enter a whole number for \"" : "Please enter a number for \"") +
           (fieldName ? fieldName : "") + "\".";
}

bool DataExchange::Fail(QWidget* field, const char* fieldName, bool whole)
{
    m_bFailed = true;
    DialogMessage(NotANumberMessage(fieldName, whole).c_str());
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    return false;
}

bool DataExchange::Number(NumberEdit* edit, double& value, const char* fieldName)
{
    if (m_bFailed || !edit) return !m_bFailed;
    if (!m_bSaving) {
        edit->ShowNumber(value);
        return true;
    }
    double v = 0.0;
    if (!edit->ReadNumber(&v)) return Fail(edit, fieldName, false);
    value = v;
    return true;
}

bool DataExchange::Integer(NumberEdit* edit, int& value, const char* fieldName)
{
    if (m_bFailed || !edit) return !m_bFailed;
    if (!m_bSaving) {
        edit->ShowInteger(value);
        return true;
    }
    int v = 0;
    if (!edit->ReadInteger(&v)) return Fail(edit, fieldName, true);
    value = v;
    return true;
}

bool DataExchange::Flag(NumberEdit* edit, bool& value, const char* fieldName)
{
    int n = value ? 1 : 0;
    if (!Integer(edit, n, fieldName)) return false;
    value = n != 0;
    return true;
}

bool DataExchange::Text(QWidget* field, QString& text)
{
    if (m_bFailed || !field) return !m_bFailed;
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        if (m_bSaving)
            text = edit->text();
        else
            edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(field)) {
        if (m_bSaving)
            text = label->text();
        else
            label->setText(text);
    }
    return true;
}

bool DataExchange::Check(QAbstractButton* box, bool& checked)
{
    if (m_bFailed || !box) return !m_bFailed;
    if (m_bSaving)
        checked = box->isChecked();
    else
        box->setChecked(checked);
    return true;
}

}  // namespace kestrel::dialogs
