#pragma once
// A device in memory that fails as a disk does: after a given number of
// bytes every further read or write fails with a reason, so that tests can
// make a read or a write fail at any point without touching a file system.

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace torvan::test {

class FailingDevice : public QIODevice {
public:
    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();

    // Reads give content; reads and writes fail once failAfter bytes went
    // through.
    explicit FailingDevice(qint64 failAfter, QByteArray content = {})
        : content_(std::move(content)), failAfter_(failAfter) {}

    // What was written before the failure.
    const QByteArray& written() const { return written_; }
    // Calls of readData and writeData that failed.
    int failures() const { return failures_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (read_ >= failAfter_)
            return fail(QStringLiteral("Input/output error"));
        const qint64 n = std::min({maxSize, failAfter_ - read_, content_.size() - read_});
        std::copy_n(content_.constData() + read_, n, data);
        read_ += n;
        return n; // 0 at the end of the content
    }
    qint64 writeData(const char* data, qint64 size) override {
        if (written_.size() >= failAfter_)
            return fail(QStringLiteral("No space left on device"));
        const qint64 n = std::min(size, failAfter_ - written_.size());
        written_.append(data, n);
        return n;
    }

private:
    qint64 fail(const QString& reason) {
        ++failures_;
        setErrorString(reason);
        return -1;
    }

    QByteArray content_;
    QByteArray written_;
    qint64 failAfter_;
    qint64 read_ = 0;
    int failures_ = 0;
};

} // namespace torvan::test
