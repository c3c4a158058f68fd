#include "platform/dialogs/NumberEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/dialogs/ClickElsewhere.h"
#include "platform/messages/NumberText.h"

namespace kestrel::dialogs {

QColor HeldTint() { return {255, 247, 200}; }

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
    connect(this, &QLineEdit::textChanged, this, [this] { ShowHeld(); });
    // Emitted for the user's changes only (keys, pastes, drops, input methods, the context
    // menu), never for setText.
    connect(this, &QLineEdit::textEdited, this, [this] { m_bTyped = true; });
    // Whether a press brings its window back is known only to a filter that saw the window's
    // activations before it: a result pressed on asks it.
    WatchClicksElsewhere();
}

void NumberEdit::LetGo()
{
    m_mark = Mark::kNone;
    m_bReadTyped = false;   // what a read took is handed over: nothing left to refuse
    ShowHeld();
}

void NumberEdit::ShowHeld()
{
    // A held field is tinted; a result shows the window's background, as Qt has read-only
    // text, so that the user sees where keys will not go; a field that takes typing the base.
    const bool held = IsHeld() && !isReadOnly();
    const Tone tone = held ? Tone::kHeld : isReadOnly() ? Tone::kResult : Tone::kTyping;
    if (tone == m_tone) return;
    const bool wasHeld = m_tone == Tone::kHeld;
    m_tone = tone;
    setPalette(QPalette());   // the window's again
    const bool styled = !styleSheet().isEmpty();
    if (tone == Tone::kResult || (held && !styled)) {
        QPalette look = palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            look.setColor(group, QPalette::Base, held ? HeldTint() : look.color(group, QPalette::Window));
        setPalette(look);
    }
    if (held != wasHeld) setProperty("held", held);
    if (styled) {
        style()->unpolish(this);
        style()->polish(this);
        update();   // a polish alone repaints nothing
    }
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
    m_bFitted = false;
    m_bTyped = m_bReadTyped = false;
    setToolTip(QString());
    SetShownText(m_strShown);
}

void NumberEdit::SetShownText(const QString& text)
{
    // A hidden window's fields start afresh: it is shown again from its values.
    const bool whole = m_mark == Mark::kWhole && isVisible();
    // A result keeps the selection the user made in it, to copy the number it now shows: a
    // whole selection stays whole, a part stays where it was.
    const bool keep = isReadOnly() && isVisible() && hasSelectedText();
    const bool keepWhole = keep && selectedText() == this->text();
    const int start = selectionStart(), end = start + static_cast<int>(selectedText().size());
    const bool caretAtStart = cursorPosition() == start;
    setText(text);
    if (whole || keepWhole) {
        selectAll();
    } else if (keep && std::min<qsizetype>(start, text.size()) < std::min<qsizetype>(end, text.size())) {
        const int from = static_cast<int>(std::min<qsizetype>(start, text.size()));
        const int to = static_cast<int>(std::min<qsizetype>(end, text.size()));
        if (caretAtStart)
            setSelection(to, from - to);
        else
            setSelection(from, to - from);
    } else {
        m_mark = Mark::kNone;
        setCursorPosition(0);
        ShowHeld();
    }
    // The program's write, even inside a user's event (a message box's event loop refreshes).
    ++m_nWrites;
    m_written = Now();
}

int NumberEdit::TextRoom() const
{
    // As QLineEdit lays out its text: the style's contents rectangle (a style sheet's border
    // and padding too), less the text margins and the line edit's own 2 pixels each side.
    constexpr int kLineEditMargin = 2;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).width() - 2 * kLineEditMargin;
}

namespace {
// QLineEdit scrolls (and cuts) a text whose rounded width and a pixel for the cursor exceed
// the room.
int WidthUsed(const QFontMetricsF& fm, const QString& text) { return qRound(fm.horizontalAdvance(text)) + 1; }
}  // namespace

QString NumberEdit::FittedText(double value) const
{
    const int room = TextRoom();
    const QFontMetricsF fm(font());
    QString narrowest;
    int narrowestWidth = 0;
    for (const std::string& form : NumberForms(value, m_nDigits)) {
        const QString text = QString::fromStdString(form);
        const int used = WidthUsed(fm, text);
        if (used <= room) return text;
        if (narrowest.isEmpty() || used < narrowestWidth) narrowest = text, narrowestWidth = used;
    }
    return narrowest;
}

void NumberEdit::ShowTip()
{
    // The whole number where fewer digits show.
    const QString full = QString::fromStdString(FormatNumber(m_dValue));
    setToolTip(full == m_strShown ? QString() : full);
}

void NumberEdit::Refit()
{
    if (!m_bFitted || IsHeld()) return;
    const QString fitted = FittedText(m_dValue);
    if (fitted == m_strShown) return;
    if (m_strGiven == m_strShown) m_strGiven = fitted;
    m_strShown = fitted;
    SetShownText(fitted);
    ShowTip();
}

void NumberEdit::ShowNumber(double value)
{
    Show(FittedText(value).toStdString(), value);
    m_bFitted = std::isfinite(value);
    if (m_bFitted) ShowTip();
}
void NumberEdit::ShowInteger(int value) { Show(FormatInteger(value), value); }

NumberEdit::Look NumberEdit::Now() const
{
    return {text(), cursorPosition(), selectionStart(), static_cast<int>(selectedText().size()),
            window()->focusWidget() == this, m_bPressing};
}

void NumberEdit::TakeMark()
{
    // A result shown read-only always follows its value.
    if (isReadOnly()) return;
    const bool whole = !m_bPressing && hasSelectedText() && selectedText() == text();
    m_mark = whole ? Mark::kWhole : Mark::kPosition;
    WatchClicksElsewhere();
}

void NumberEdit::Compare(const Look& before)
{
    // Only what the user did in the field, not a focus the act moved elsewhere (Tab, Enter).
    const Look now = Now();
    if (now == before || !now.focus) return;
    TakeMark();
}

namespace {
// The focus coming back to the field it left, which keeps what the user left in it: its window
// active again, a popup or a context menu closed.
bool FocusReturns(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// An event by which the user acts on the field: any key, any mouse button, the wheel, a touch,
// an input method, a drop. What it changed is the user's.
bool UsersAct(const QEvent& event)
{
    return dynamic_cast<const QInputEvent*>(&event) || event.type() == QEvent::InputMethod || event.type() == QEvent::Drop;
}

bool ButtonEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}
}  // namespace

void NumberEdit::Follow(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
        if (FocusReturns(reason)) break;
        // The caret a click shows is the click's (its button may place it nowhere new); Tab
        // into the field selects it whole. Qt also gives a Tab focus to the last focused field
        // of a dialog shown again, before its window is active; a Tab key reaches only an
        // active window. Any other focus is the program's.
        const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        if (reason == Qt::MouseFocusReason || (byTab && isActiveWindow()))
            TakeMark();
        else
            m_mark = Mark::kNone;
        break;
    }
    case QEvent::FocusOut:
        if (FocusReturns(static_cast<const QFocusEvent&>(event).reason())) break;
        m_bPressing = m_bComposing = false;   // the input method commits or drops what it composed
        LetGo();
        break;
    case QEvent::Hide:
        m_bPressing = m_bComposing = m_bMenu = false;
        LetGo();
        break;
    default: break;
    }
}

bool NumberEdit::event(QEvent* event)
{
    if (!UsersAct(*event)) {
        // On its window's activation a line edit drops, a moment later, a selection it shows
        // without the focus; a window manager that passes the focus on in between (it may,
        // under load) would take the user's selection from the window's own focus field.
        const bool handled = event->type() == QEvent::WindowActivate && window()->focusWidget() == this
                                 ? QWidget::event(event)
                                 : QLineEdit::event(event);
        Follow(*event);
        ShowHeld();
        return handled;
    }
    // Compared with the field before the act, or as the program last wrote it during the act.
    const Look before = Now();
    const int writes = m_nWrites;
    const QPointer<NumberEdit> self(this);
    if (event->type() == QEvent::MouseButtonPress) TakeFocusFromPress();
    const bool handled = QLineEdit::event(event);
    if (!self) return handled;
    if (ButtonEvent(event->type()))
        m_bPressing = static_cast<const QMouseEvent*>(event)->buttons() & (Qt::LeftButton | Qt::MiddleButton);
    // The text being composed is not in text(): only the event tells it. (A result takes none.)
    if (event->type() == QEvent::InputMethod)
        m_bComposing = !isReadOnly() && !static_cast<const QInputMethodEvent*>(event)->preeditString().isEmpty();
    Compare(writes == m_nWrites ? before : m_written);
    ShowHeld();
    TakeFocusWithSelection();
    return handled;
}

void NumberEdit::TakeFocusFromPress()
{
    // A result takes no focus from Qt on a press (see changeEvent): the click that brings its
    // window back moves nothing. Any other press on it is the user moving to it: the focus goes
    // there, so that a key typed next goes into no field, and the field that had it is let go.
    if (!isReadOnly() || !(focusPolicy() & Qt::TabFocus) || !isEnabled() || PressBringsWindowBack()) return;
    if (window()->focusWidget() != this) setFocus(Qt::MouseFocusReason);
}

void NumberEdit::TakeFocusWithSelection()
{
    // A result takes no focus from the click that brings its window back, but a selection the
    // user has made in it (by that click too), the button up, takes the focus with it: a key acts on what the user sees selected,
    // and the copy key copies it. The field that had the focus is let go (the user moved
    // elsewhere) and shows no selection of its own, also in a window not yet active (a drag
    // that brings it back), where the focus moves without focus events.
    if (!isReadOnly() || m_bPressing || !hasSelectedText() || !(focusPolicy() & Qt::TabFocus)) return;
    QWidget* had = window()->focusWidget();
    if (had == this || !isVisible() || !isEnabled()) return;
    setFocus(Qt::MouseFocusReason);
    if (auto* field = dynamic_cast<NumberEdit*>(had); field && window()->focusWidget() == this) {
        field->deselect();
        field->LetGo();
    }
}

void NumberEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // What the user picks from the menu is an act in the field: compared with the field as it
    // was when the menu closed, before the action's own slot (connected when the menu was made)
    // changed it. Copy changes nothing; Select All selects the number whole; Paste types.
    // While it is open the field is held, so that what it copies is what the field showed.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto before = std::make_shared<Look>();
    connect(menu, &QMenu::aboutToHide, this, [this, before] {
        *before = Now();
        m_bMenu = false;
        ShowHeld();
    });
    for (QAction* action : menu->actions())
        connect(action, &QAction::triggered, this, [this, before] {
            Compare(*before);
            ShowHeld();
            TakeFocusWithSelection();
        });
    m_bMenu = true;
    ShowHeld();
    menu->popup(event->globalPos());
}

void NumberEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) selectAll();
}

void NumberEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    Refit();
}

void NumberEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Refit();
    // A result takes the focus by Tab, from a press that does not bring its window back
    // (TakeFocusFromPress), or with a selection made in it by mouse; never from Qt on a press,
    // which comes before the press is judged.
    if (event->type() == QEvent::ReadOnlyChange) {
        if (focusPolicy() != Qt::NoFocus) setFocusPolicy(isReadOnly() ? Qt::TabFocus : Qt::StrongFocus);
        ShowHeld();
    }
}

bool NumberEdit::Read(bool whole, double* out)
{
    // An empty field holds no number, also one that was never given a value.
    if (text().trimmed().isEmpty()) return false;
    m_bReadTyped = false;
    if (IsEdited()) {
        const std::string typed = text().toStdString();
        double v = 0.0;
        int n = 0;
        if (whole ? !ParseInteger(typed, &n) : !ParseNumber(typed, &v)) return false;
        m_strGiven = m_strShown;
        m_dGiven = m_dValue;
        m_dValue = whole ? n : v;
        m_strShown = text();
        m_bFitted = false;   // the text typed stays as typed
        setToolTip(QString());
        m_bTyped = false;
        m_bReadTyped = true;
    }
    *out = m_dValue;
    ShowHeld();
    return true;
}

bool NumberEdit::ReadNumber(double* out) { return Read(false, out); }

void NumberEdit::Refuse()
{
    if (!m_bReadTyped) return;
    m_bReadTyped = false;
    m_bTyped = true;
    m_strShown = m_strGiven;
    m_dValue = m_dGiven;
    m_bFitted = false;
    ShowHeld();
}

bool NumberEdit::ReadInteger(int* out)
{
    double v = 0.0;
    if (!Read(true, &v)) return false;
    *out = static_cast<int>(v);   // an int shown or read: exact in a double
    return true;
}

}  // namespace kestrel::dialogs
