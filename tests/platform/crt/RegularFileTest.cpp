// Opening without waiting: only a regular file (or a link to one) opens; a pipe, a device
// or a folder is refused at once, even a pipe a writer has filled. Reading in a bounded time:
// no byte past the bound asked for is read, whatever the file's size.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/crt/RegularFile.h"
#include "tests/platform/crt/BytesRead.h"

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

} // namespace
