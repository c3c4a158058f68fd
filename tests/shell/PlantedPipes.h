#pragma once
// Named pipes planted where the program expects files, and a watch that keeps a test from
// hanging when the code under test waits in open() on one for a writer: once a second it
// opens each pipe's writing end without waiting, which succeeds only while a reader is
// there, and closes it again, freeing the reader (it then finds the pipe empty). A test
// checks Freed(): true means the code waited.
//
//   PlantedPipes pipes({"FileInput.txt"});
//   ... run the program ...
//   EXPECT_FALSE(pipes.Freed());
//   pipes.StopWatching();   // before the test itself opens a pipe (the watch would count it)
//
// A test that holds a pipe's writing end open itself (numbers in the pipe, the writer still
// there) hands it to a WriterDeadline: should the code read on and wait for more, the writer
// is closed after two seconds, which ends the wait with the pipe's end, and the test fails
// instead of hanging.
//
//   WriterDeadline deadline(writer);  ... run the program ...  EXPECT_FALSE(deadline.Close());
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class PlantedPipes {
public:
    explicit PlantedPipes(std::vector<std::string> names) : m_names(std::move(names))
    {
        for (const std::string& n : m_names) {
            std::filesystem::remove(n);
            m_made = mkfifo(n.c_str(), 0666) == 0 && m_made;
        }
        m_watch = std::thread([this] { Watch(); });
    }
    ~PlantedPipes()
    {
        StopWatching();
        for (const std::string& n : m_names) std::filesystem::remove(n);
    }
    PlantedPipes(const PlantedPipes&) = delete;
    PlantedPipes& operator=(const PlantedPipes&) = delete;

    bool Made() const { return m_made; }
    bool Freed() const { return m_freed; }
    void StopWatching()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_watch.joinable()) m_watch.join();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop; })) {
            for (const std::string& n : m_names) {
                const int fd = open(n.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_freed = true;
                    close(fd);
                }
            }
        }
    }

    std::vector<std::string> m_names;
    bool m_made = true;
    std::atomic<bool> m_freed{false};
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_watch;
};

class WriterDeadline {
public:
    explicit WriterDeadline(int writer) : m_writer(writer)
    {
        m_watch = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_wake.wait_for(lock, std::chrono::seconds(2), [this] { return m_done; })) {
                m_expired = true;
                close(m_writer);
            }
        });
    }
    ~WriterDeadline() { Close(); }
    WriterDeadline(const WriterDeadline&) = delete;
    WriterDeadline& operator=(const WriterDeadline&) = delete;

    // Closes the writer now if the deadline has not; true when the deadline had to.
    bool Close()
    {
        if (m_watch.joinable()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_done = true;
            }
            m_wake.notify_all();
            m_watch.join();
            if (!m_expired) close(m_writer);
        }
        return m_expired;
    }

private:
    int m_writer;
    bool m_done = false, m_expired = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_watch;
};
