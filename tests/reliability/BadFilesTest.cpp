// Bad data files: every file an application opens from the working folder at its selection
// (response files, pictures; found by watching the folder, so later files join by
// themselves) is missing, empty, cut short at random points, given a garbled number, extra
// rows or NaN and infinity text. The application still starts, shows its panel and runs; it
// raises at most one message per cause and never shows a value that is not finite; a text file
// it cannot read whole (empty, cut short of its numbers, a number that is not one) and a
// picture missing or empty are named in one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

#include "Session.h"
#include "platform/display/DisplayTest.h"
#include "shell/kestrel.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// The data files the application opens while it is selected and runs a minute.
std::vector<std::string> FilesRead(int index)
{
    Session s(index, false);
    CopyAllData();
    const int fd = inotify_init1(IN_NONBLOCK);
    if (fd < 0) return {};
    inotify_add_watch(fd, s.Harness().Dir().c_str(), IN_OPEN);
    s.Select();
    for (int k = 0; k < 60; ++k) s.Tick(1);
    std::set<std::string> names;
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            if (e->len > 0 && fs::exists(shelltest::DataDir() / e->name)) names.insert(e->name);
            p += sizeof(inotify_event) + e->len;
        }
    close(fd);
    return {names.begin(), names.end()};
}

bool IsText(const std::string& data)
{
    return std::all_of(data.begin(), data.end(),
                       [](char c) { return c == '\n' || c == '\r' || c == '\t' || (c >= 32 && c < 127); });
}

// The k-th number in text replaced by `with` (k counted modulo the numbers there are).
std::string ReplaceNumber(const std::string& text, std::size_t k, const std::string& with)
{
    static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)");
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        found.push_back(*it);
    if (found.empty()) return text + with;
    const std::smatch& m = found[k % found.size()];
    return text.substr(0, std::size_t(m.position())) + with + text.substr(std::size_t(m.position() + m.length()));
}

struct BadCase {
    std::string name;
    bool missing = false;
    std::string data;
    bool unreadable = false;   // the application must say so: one message naming the file
};

std::size_t NumberCount(const std::string& text)
{
    static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)");
    return std::size_t(std::distance(std::sregex_iterator(text.begin(), text.end(), number), std::sregex_iterator()));
}

// The bad versions of one file; seeded, so a failing case is the same on every run.
std::vector<BadCase> BadVersions(const std::string& file)
{
    const std::string good = shelltest::ShellHarness::ReadFile((shelltest::DataDir() / file).string());
    std::mt19937 rng(unsigned(std::hash<std::string>{}(file) & 0xffff));
    auto at = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n ? n - 1 : 0)(rng); };
    std::vector<BadCase> cases;
    const bool text = IsText(good);
    const bool picture = fs::path(file).extension() == ".wmf";
    // A missing response file is the plain "no model" case (the model stays at rest, nothing is
    // said); a picture that does not decode leaves the panel without its background, and one
    // missing or empty is named.
    cases.push_back({"missing", true, {}, picture});
    cases.push_back({"empty", false, {}, text || picture});
    for (int k = 0; k < 4; ++k) {
        const std::size_t cut = at(good.size());
        const std::string part = good.substr(0, cut);
        // A text cut short of its last number lacks numbers.
        cases.push_back({"cut at " + std::to_string(cut), false, part, text && NumberCount(part) < NumberCount(good)});
    }
    if (text) {
        const std::size_t n = at(1000);
        cases.push_back({"garbled number", false, ReplaceNumber(good, n, "1.2.3x"), true});
        cases.push_back({"word for a number", false, ReplaceNumber(good, n + 7, "abc"), true});
        cases.push_back({"nan", false, ReplaceNumber(good, n + 3, "nan"), true});
        cases.push_back({"inf", false, ReplaceNumber(good, n + 5, "inf"), true});
        cases.push_back({"-inf", false, ReplaceNumber(good, n + 11, "-inf"), true});
        cases.push_back({"huge", false, ReplaceNumber(good, n + 13, "1e39")});
        const std::size_t lastLine = good.rfind('\n', good.size() >= 2 ? good.size() - 2 : 0);
        const std::string tail = lastLine == std::string::npos ? good : good.substr(lastLine + 1);
        cases.push_back({"extra rows", false, good + tail + tail + "1 2 3 4 5 6 7 8 9 10 11 12\n"});
        cases.push_back({"no line ends", false, std::regex_replace(good, std::regex("\n"), " ")});
    } else {
        std::string flipped = good;
        for (int k = 0; k < 16 && !flipped.empty(); ++k) flipped[at(flipped.size())] = char(rng());
        cases.push_back({"bytes flipped", false, flipped});
        std::string zeros = good;
        for (std::size_t k = 0; k < zeros.size() && k < 64; ++k) zeros[k] = 0;
        cases.push_back({"header zeroed", false, zeros});
        cases.push_back({"doubled", false, good + good});
    }
    return cases;
}

class BadFiles : public ::testing::TestWithParam<int> {};

TEST_P(BadFiles, ApplicationStartsShowsItsPanelAndRuns)
{
    const int index = GetParam();
    const std::vector<std::string> files = FilesRead(index);
    if (files.empty()) GTEST_SKIP() << AppCode(index) << " reads no data file";
    std::string list;
    for (const std::string& f : files) list += " " + f;
    std::printf("%s reads%s\n", AppCode(index).c_str(), list.c_str());
    for (const std::string& file : files) {
        for (const BadCase& c : BadVersions(file)) {
            SCOPED_TRACE(file + ": " + c.name);
            Session s(index, false);
            CopyAllData();
            if (c.missing)
                fs::remove(file);
            else
                shelltest::ShellHarness::WriteFile(file, c.data);
            s.Select();
            ASSERT_TRUE(theApp.m_bRunning);
            ASSERT_TRUE(s.Panel().Valid()) << "no panel";
            for (int k = 0; k < 120; ++k) {
                s.Tick(1);
                const std::string problem = s.CheckPanel();
                ASSERT_EQ(problem, "") << "after " << k + 1 << " s";
            }
            // At the top speed, too.
            s.Panel().Drag(s.Slider(SliderRole::Speed), 1.2);
            for (int k = 0; k < 30; ++k) s.Tick(1);
            EXPECT_EQ(s.CheckPanel(), "");
            EXPECT_FALSE(display_test::RenderPage(theApp.m_hPage).isNull());
            const auto messages = MessagesSince(s.MessagesBeforeSelection());
            for (const auto& [text, n] : messages) EXPECT_EQ(n, 1) << "\"" << text << "\" " << n << " times";
            if (c.unreadable) {
                const bool named = std::any_of(messages.begin(), messages.end(),
                                               [&](const auto& m) { return m.first.find(file) != std::string::npos; });
                EXPECT_TRUE(named) << "no message names " << file;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, BadFiles, ::testing::ValuesIn(RegisteredApps()),
                         [](const auto& info) { return AppCode(info.param); });

}  // namespace
}  // namespace reliability
