#pragma once
// Reads a label file line by line in bounded memory and time, whatever the
// file holds: a line longer than kMaxLineBytes is cut there (the rest of it
// is skipped), and no more than kReadBudget bytes of the file are ever
// looked at; what lies beyond counts as the end of the file. A read that
// fails ends the lines too, and failed() tells.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>

namespace torvan::label_file {

// The longest line of a real label file is about 2 KB.
inline constexpr qsizetype kMaxLineBytes = 64 * 1024;
// Far more than the 62 lines of the longest version can take.
inline constexpr qint64 kReadBudget = 8 * 1024 * 1024;

class LineReader {
public:
    explicit LineReader(QIODevice& device) : device_(device) {}

    // The next line without its end (CR LF, LF or CR); false at the end.
    bool read(QByteArray& line);
    // The next line decoded from code page 932; false at the end.
    bool readDecoded(QString& line);
    // The bytes of the line that readDecoded() read last.
    const QByteArray& lastRaw() const { return raw_; }
    // Whether the end came from a read that failed rather than the end of
    // the data.
    bool failed() const { return failed_; }
    // errno right after the read that failed (0 when unknown).
    int errorNumber() const { return errorNumber_; }

private:
    bool fill();

    QIODevice& device_;
    std::array<char, 16 * 1024> buffer_{};
    qsizetype pos_ = 0;
    qsizetype end_ = 0;
    qint64 consumed_ = 0;
    bool skipLf_ = false; // the last line ended with CR: an LF may follow
    bool failed_ = false;
    int errorNumber_ = 0;
    QByteArray raw_;
};

} // namespace torvan::label_file
