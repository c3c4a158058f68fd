// Opening without waiting: only a regular file (or a link to one) opens; a pipe, a device
// or a folder is refused at once, even a pipe a writer has filled. Reading in a bounded time:
// no byte past the bound asked for is read, whatever the file's size, even one that grows after
// its size was taken.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/crt/RegularFile.h"
#include "tests/platform/crt/BytesRead.h"

// The program is linked with --wrap=read: every read() of the code under test comes here, so a
// test can play a writer that appends to a file after its open and size, before its first read.
extern "C" ssize_t __real_read(int fd, void* buffer, size_t count);

namespace {

std::function<void(int fd)> g_beforeRead;   // once, at the next read

} // namespace

extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t count)
{
    if (g_beforeRead) std::exchange(g_beforeRead, nullptr)(fd);
    return __real_read(fd, buffer, count);
}

namespace {

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_old = std::filesystem::current_path();
        char dir[] = "/tmp/kestrel-regular-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        std::filesystem::current_path(m_dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_old, m_dir;
};

TEST_F(RegularFile, OpensAFileOrALinkToOneAndRefusesAnythingElse)
{
    FILE* w = std::fopen("data.txt", "w");
    ASSERT_NE(w, nullptr);
    std::fputs("0.5\n", w);
    std::fclose(w);
    std::filesystem::create_symlink("data.txt", "link.txt");
    for (const char* name : {"data.txt", "link.txt"}) {
        FILE* f = crt::OpenRegularFile(name);
        ASSERT_NE(f, nullptr) << name;
        float v = 0;
        EXPECT_EQ(std::fscanf(f, "%f", &v), 1) << name;
        EXPECT_EQ(v, 0.5f) << name;
        std::fclose(f);
    }

    // A pipe with a writer and numbers in it, a pipe without one, a device, a folder.
    ASSERT_EQ(mkfifo("filled", 0666), 0);
    ASSERT_EQ(mkfifo("empty", 0666), 0);
    const int writer = open("filled", O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "0.9\n", 4), 4);
    std::filesystem::create_directory("folder");
    for (const char* name : {"filled", "empty", "/dev/null", "folder"}) {
        errno = 0;
        EXPECT_EQ(crt::OpenRegularFile(name), nullptr) << name;
        EXPECT_EQ(errno, EINVAL) << name;
    }
    close(writer);

    errno = 0;
    EXPECT_EQ(crt::OpenRegularDescriptor("missing.txt"), -1);
    EXPECT_EQ(errno, ENOENT);
}

// Sizes around the bound and far past it: the head is the file's first bytes, the whole file
// is given only up to the bound, and what the process reads (the kernel's count, not the
// routine's) stays within the bound plus a little for the count's own reading.
TEST_F(RegularFile, ReadsNoByteBeyondTheBound)
{
    constexpr std::size_t kBound = 64 * 1024;
    constexpr long long kSlack = 8 * 1024;
    struct Case {
        std::size_t size;
        bool whole;   // ReadRegularFile gives it
    };
    const Case cases[] = {{0, true}, {10, true}, {kBound, true}, {kBound + 1, false}, {40 * kBound, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string text(c.size, ' ');
        for (std::size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('0' + i % 10);
        FILE* w = std::fopen("data.txt", "w");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), w), text.size());
        std::fclose(w);

        std::string bytes;
        long long before = BytesRead();
        ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
        ASSERT_TRUE(crt::ReadRegularFileHead("data.txt", kBound, bytes));
        EXPECT_LE(BytesRead() - before, static_cast<long long>(kBound) + kSlack);
        EXPECT_EQ(bytes, text.substr(0, kBound));

        before = BytesRead();
        errno = 0;
        EXPECT_EQ(crt::ReadRegularFile("data.txt", kBound, bytes), c.whole);
        EXPECT_LE(BytesRead() - before, c.whole ? static_cast<long long>(c.size) + kSlack : kSlack);
        EXPECT_EQ(bytes, c.whole ? text : std::string());
        if (!c.whole) {
            EXPECT_EQ(errno, EFBIG);
        }
    }
    // What does not open gives nothing, as OpenRegularDescriptor says.
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    std::string bytes = "x";
    errno = 0;
    EXPECT_FALSE(crt::ReadRegularFileHead("pipe", kBound, bytes));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(bytes, "");
    errno = 0;
    EXPECT_FALSE(crt::ReadRegularFile("missing.txt", kBound, bytes));
    EXPECT_EQ(errno, ENOENT);
}

// A file of a few bytes when it is opened and its size taken, to which a writer appends a
// megabyte before the first read: the head is the grown file's first bytes up to the bound, no
// more; the whole file is refused as larger than the bound. What the process reads stays within
// the bound plus a little, as the kernel counts it. The bound is no power of two, so a buffer
// that doubles past it shows.
TEST_F(RegularFile, AFileThatGrowsAfterItsOpenIsReadOnlyUpToTheBound)
{
    constexpr std::size_t kBound = 50000;
    constexpr long long kSlack = 8 * 1024;
    const std::string opened = "0.5\n";
    std::string appended(1 << 20, ' ');
    for (std::size_t i = 0; i < appended.size(); i += 5) appended[i] = static_cast<char>('0' + i % 10);
    const std::string grown = opened + appended;

    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "ReadRegularFile" : "ReadRegularFileHead");
        FILE* w = std::fopen("data.txt", "w");
        ASSERT_NE(w, nullptr);
        std::fputs(opened.c_str(), w);
        std::fclose(w);
        struct stat file;
        ASSERT_EQ(stat("data.txt", &file), 0);
        bool grew = false;
        g_beforeRead = [&](int fd) {
            struct stat st;
            if (fstat(fd, &st) != 0 || st.st_ino != file.st_ino || st.st_dev != file.st_dev) return;
            const int writer = open("data.txt", O_WRONLY | O_APPEND);
            grew = writer >= 0 && write(writer, appended.data(), appended.size()) == static_cast<ssize_t>(appended.size());
            if (writer >= 0) close(writer);
        };

        std::string bytes;
        const long long before = BytesRead();
        ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
        errno = 0;
        const bool ok = whole ? crt::ReadRegularFile("data.txt", kBound, bytes)
                              : crt::ReadRegularFileHead("data.txt", kBound, bytes);
        const long long read = BytesRead() - before;
        g_beforeRead = nullptr;
        ASSERT_TRUE(grew) << "the file did not grow between its open and its read";
        EXPECT_LE(read, static_cast<long long>(kBound) + 1 + kSlack);
        if (whole) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(errno, EFBIG);
            EXPECT_EQ(bytes, "");
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(bytes.size(), kBound);
            EXPECT_TRUE(bytes == grown.substr(0, kBound)) << "not the grown file's first bytes";
        }
    }
}

} // namespace
