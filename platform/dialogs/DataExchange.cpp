#include "platform/dialogs/DataExchange.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/messages/DialogMessage.h"
#include "platform/dialogs/NumberEdit.h"

namespace kestrel::dialogs {

bool DataExchange::Fail(QWidget* field, const std::string& message)
{
    m_bFailed = true;
    m_refused = field;
    m_message = message;
    return false;
}

void DataExchange::SayRefusal()
{
    if (m_message.empty()) return;
    const std::string message = std::exchange(m_message, {});
    DialogMessage(message.c_str());
    // The dialog may have gone in the message box's event loop.
    if (QWidget* field = m_refused.data()) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    }
}

// A field on the screen that the user can type into and holds (NumberEdit.h: typed in, or a
// position the user put into it): it stays as the user left it until the window reads it or leaves the
// screen (a window shown again is filled while it is hidden, so it starts from the values).
bool DataExchange::LeavesAlone(const NumberEdit& edit)
{
    return edit.IsHeld() && edit.isVisible() && edit.isEnabled() && !edit.isReadOnly();
}

template <class T>
bool DataExchange::Field(NumberEdit* edit, T& value, const char* fieldName, const NumberRange& range)
{
    constexpr bool whole = std::is_same_v<T, int>;
    if (m_bFailed || !edit) return !m_bFailed;
    if (!m_bSaving) {
        if (LeavesAlone(*edit)) return true;
        if constexpr (whole)
            edit->ShowInteger(value);
        else
            edit->ShowNumber(value);
        return true;
    }
    // A field the user did not type into keeps no value of its own: its value may have moved
    // on since it was shown (a caret the user left in it held it), and stays as it is.
    if (!edit->IsEdited()) return true;
    T v{};
    bool read;
    if constexpr (whole)
        read = edit->ReadInteger(&v);
    else
        read = edit->ReadNumber(&v);
    if (!read) return Fail(edit, RefusalMessage(fieldName, range, whole, edit->text().toStdString()));
    value = v;
    return true;
}

bool DataExchange::Number(NumberEdit* edit, double& value, const char* fieldName)
{
    return Field(edit, value, fieldName, NumberRange{});
}

template <class T>
bool DataExchange::Ranged(NumberEdit* edit, T& value, const char* fieldName, const NumberRange& range)
{
    if (!m_bSaving || m_bFailed || !edit) return Field(edit, value, fieldName, range);
    T v = value;
    if (!Field(edit, v, fieldName, range)) return false;
    // The value the field was given comes back untouched (a NaN state too): only a typed one is judged.
    const bool given = v == value || (std::isnan(static_cast<double>(v)) && std::isnan(static_cast<double>(value)));
    if (!given && !range.Contains(v)) {
        edit->Refuse();
        return Fail(edit, RefusalMessage(fieldName, range, std::is_same_v<T, int>));
    }
    value = v;
    return true;
}

bool DataExchange::Number(NumberEdit* edit, double& value, const char* fieldName, const NumberRange& range)
{
    return Ranged(edit, value, fieldName, range);
}
bool DataExchange::Integer(NumberEdit* edit, int& value, const char* fieldName)
{
    return Field(edit, value, fieldName, NumberRange{});
}
bool DataExchange::Integer(NumberEdit* edit, int& value, const char* fieldName, const NumberRange& range)
{
    return Ranged(edit, value, fieldName, range);
}

bool DataExchange::Flag(NumberEdit* edit, bool& value, const char* fieldName)
{
    int n = value ? 1 : 0;
    // Refused outside 0..1 as any ranged field is: a 2 taken as on would store what was not typed.
    if (!Ranged(edit, n, fieldName, range::kFlag)) return false;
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
