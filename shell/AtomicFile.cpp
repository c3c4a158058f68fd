#include "shell/AtomicFile.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

bool ReplaceFileAtomically(const char* name, const std::function<void(FILE*)>& write)
{
    // Beside the file (the same file system, so the rename is atomic), named after this
    // process so that two programs in one folder never share it. Created with the modes an
    // fopen would give, so the rig's program can read the result as before.
    const std::string temp = std::string(name) + "." + std::to_string(getpid()) + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    FILE* f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        std::remove(temp.c_str());
        return false;
    }
    write(f);
    const bool written = std::fflush(f) == 0 && !std::ferror(f);
    const bool closed = std::fclose(f) == 0;
    if (written && closed && std::rename(temp.c_str(), name) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}
