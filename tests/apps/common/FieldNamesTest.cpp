// A refusal names its field as the dialog shows it: in every application's SETTINGS dialog each
// field's name is made of the texts the dialog shows near the box (its picture's texts, its
// labels and frame titles), so the user finds the box the message speaks of.
#include <gtest/gtest.h>

#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "SettingsTables.h"
#include "ShellHarness.h"
#include "platform/display/WmfPicture.h"

namespace {

using kestrel::dialogs::SettingsField;
using kestrel::dialogs::SettingsTable;

struct ShownText {
    std::string text;
    QRectF where;   // dialog units
};

std::string Trimmed(const QString& s)
{
    QString t = s.trimmed();
    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed().toStdString();
}

// What the dialog shows, where: the picture's texts placed over its rectangle, the labels and
// the frames' titles.
std::vector<ShownText> ShownTexts(const SettingsTable& t)
{
    std::vector<ShownText> shown;
    if (t.picture) {
        const auto picture = kestrel::display::WmfPicture::Load(QString::fromUtf8(t.picture));
        EXPECT_NE(picture, nullptr) << t.picture;
        if (picture) {
            const QRectF rect(t.pictureRect.x, t.pictureRect.y, t.pictureRect.cx, t.pictureRect.cy);
            for (const auto& p : picture->Place(rect))
                if (!p.text.trimmed().isEmpty()) shown.push_back({Trimmed(p.text), p.extent});
        }
    }
    // A label's text runs right from its point, about 4 units a letter and 8 high.
    for (const auto& l : t.labels)
        shown.push_back({Trimmed(QString::fromUtf8(l.text)), QRectF(l.x, l.y, 4.0 * std::string(l.text).size(), 8)});
    for (const auto& f : t.frames)
        shown.push_back({Trimmed(QString::fromUtf8(f.title)), QRectF(f.rect.x, f.rect.y, 4.0 * std::string(f.title).size(), 8)});
    return shown;
}

double Gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// The texts the dialog shows, each also cut at its colons ("Controller 0:  pHtop by VNH3" shows
// "Controller 0" as well), compared without regard to case.
struct Shown {
    std::string text;   // lower case
    QRectF where;
};
std::vector<Shown> ShownPieces(const std::vector<ShownText>& texts)
{
    std::vector<Shown> pieces;
    for (const ShownText& t : texts) {
        const QString whole = QString::fromStdString(t.text);
        pieces.push_back({whole.toLower().toStdString(), t.where});
        for (const QString& piece : whole.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (piece.trimmed() != whole) pieces.push_back({piece.trimmed().toLower().toStdString(), t.where});
    }
    return pieces;
}

// A text the dialog shows near the box: within kNear of it, or heading its row or its column
// (a grid's row and column titles: "Kc" and "PID4").
constexpr double kNear = 180.0;
bool ShownNear(const std::vector<Shown>& shown, const std::string& text, const QRectF& box)
{
    for (const Shown& s : shown) {
        if (s.text != text) continue;
        const bool row = s.where.top() < box.bottom() && s.where.bottom() > box.top();
        const bool column = s.where.left() < box.right() && s.where.right() > box.left();
        if (row || column || Gap(box, s.where) <= kNear) return true;
    }
    return false;
}
bool ShownAnywhere(const std::vector<Shown>& shown, const std::string& text)
{
    return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.text == text; });
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(QString::fromStdString(text).toLower().toStdString());
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Why the name is not made of what the dialog shows near the box, or empty. Each part of the
// name (parts apart by ", ") is a run of texts the dialog shows near the box, joined by spaces
// ("Kc PID1", "max F5"), with "max" and "min" for the limits of a quantity shown ("V2 max")
// and "point N" for a step response's point (N numbering a point of its graph).
std::string WhyNotShown(const std::string& name, const std::vector<Shown>& shown, const QRectF& box)
{
    for (const QString& part : QString::fromStdString(name).split(QStringLiteral(", "))) {
        const std::vector<std::string> words = Words(part.toStdString());
        std::size_t at = 0;
        while (at < words.size()) {
            std::size_t end = words.size();   // the longest run of words shown as one text
            for (; end > at; --end) {
                std::string run;
                for (std::size_t k = at; k < end; ++k) run += (k > at ? " " : "") + words[k];
                if (ShownNear(shown, run, box)) break;
            }
            if (end > at) {
                at = end;
            } else if (words[at] == "max" || words[at] == "min") {
                ++at;
            } else if (words[at] == "point" && at + 1 < words.size() && ShownAnywhere(shown, words[at + 1])) {
                at += 2;
            } else {
                return "\"" + words[at] + "\" is no text shown near it";
            }
        }
    }
    return {};
}

// Boxes whose pictures say nothing of them: STR's and LLE's ratio band is drawn, not named.
bool Unnamed(const char* code, int id)
{
    return (std::string(code) == "STR" || std::string(code) == "LLE") && id == 135;
}

// Every application chosen with its data files in place, as the program runs it.
class FieldNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelltest::ShellHarness::CopyAllData();
    }
    shelltest::ShellHarness h;
};

TEST_F(FieldNames, EveryRefusalNamesItsFieldAsTheDialogShowsIt)
{
    for (const settings_tables::SettingsUse& use : settings_tables::AllSettingsTables()) {
        SCOPED_TRACE(use.code);
        h.Select(use.index);
        const SettingsTable& t = use.table();
        const std::vector<Shown> shown = ShownPieces(ShownTexts(t));
        ASSERT_FALSE(shown.empty());
        for (const SettingsField& f : t.fields) {
            if (Unnamed(use.code, f.id)) continue;
            const QRectF box(f.rect.x, f.rect.y, f.rect.cx, f.rect.cy);
            EXPECT_EQ(WhyNotShown(Trimmed(QString::fromUtf8(f.name)), shown, box), "")
                << "\"" << f.name << "\" (" << f.id << ")";
        }
    }
}

}  // namespace
