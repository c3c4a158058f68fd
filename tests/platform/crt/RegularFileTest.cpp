// Opening without waiting: only a regular file (or a link to one) opens; a pipe, a device
// or a folder is refused at once, even a pipe a writer has filled.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/crt/RegularFile.h"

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

} // namespace
