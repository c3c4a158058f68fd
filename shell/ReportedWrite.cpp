/*
 * Replaces a file through ReplaceFileAtomically and remembers, across calls, the paths whose last
 * write failed, so a message is queued only when a path's outcome flips: its first failure, then
 * its first success after that.
 */
#include "shell/ReportedWrite.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "shell/AtomicFile.h"
#include "platform/messages/LaterMessage.h"

bool ReplaceFileReported(const char* name, const std::function<void(FILE*)>& write)
{
    const int error = ReplaceFileAtomically(name, write);
    // By the whole path: the same name in another folder is another file.
    std::error_code ec;
    std::string key = std::filesystem::absolute(name, ec).string();
    if (ec) key = name;
    static std::set<std::string> failing;
    const auto it = failing.find(key);
    // A failure already in the set, or a success not in it, says nothing.
    if (error != 0 && it == failing.end()) {
        failing.insert(key);
        kestrel::dialogs::SayAfterThisEvent("Cannot write \"" + std::string(name) + "\": " + std::strerror(error) +
            ". The program tries again at each write and says when it works again.");
    } else if (error == 0 && it != failing.end()) {
        failing.erase(it);
        kestrel::dialogs::SayAfterThisEvent("\"" + std::string(name) + "\" is written again.");
    }
    return error == 0;
}
