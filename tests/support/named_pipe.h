#pragma once
// A named pipe made for a test, where a program must never wait on one. Code
// that opens it for reading would wait for a writer for ever: after a grace
// of a few seconds the pipe opens its writing end now and then and closes it
// at once, so that such a reader meets the end of the file, the test goes on
// and its checks fail, instead of the whole test hanging until its time
// limit.

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace torvan::test {

#ifdef Q_OS_UNIX

class NamedPipe {
public:
    explicit NamedPipe(const QString& path)
        : path_(QFile::encodeName(path)), made_(::mkfifo(path_.constData(), 0600) == 0) {
        if (made_)
            rescuer_ = std::thread([this] { rescueStuckReaders(); });
    }
    ~NamedPipe() {
        stop_ = true;
        if (rescuer_.joinable())
            rescuer_.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return made_; }

private:
    void rescueStuckReaders() {
        using namespace std::chrono;
        const auto grace = steady_clock::now() + seconds(5);
        while (!stop_) {
            std::this_thread::sleep_for(milliseconds(50));
            if (steady_clock::now() < grace)
                continue;
            // Succeeds only while someone waits to read.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }

    QByteArray path_;
    bool made_;
    std::atomic<bool> stop_{false};
    std::thread rescuer_;
};

#else
// Windows has no named pipes in its file system: none is made.
class NamedPipe {
public:
    explicit NamedPipe(const QString&) {}
    bool made() const { return false; }
};
#endif

} // namespace torvan::test
