/*
 * Cuts a device's bytes into lines and decodes them on request. fill() refills the buffer only
 * once it is used up; read() joins pieces from successive buffers until a line end turns up.
 * Position, budget and a pending LF carry over between calls.
 */
#include "label_file_lines.h"

#include <cerrno>

#include "cp932_codec.h"

#include <algorithm>
#include <cstring>

namespace torvan::label_file {

namespace {

// The first CR or LF in [begin, stop), or stop.
const char* FindLineEnd(const char* begin, const char* stop) {
    const void* lf = std::memchr(begin, '\n', size_t(stop - begin));
    const char* end = lf ? static_cast<const char*>(lf) : stop;
    // Searched only up to the LF: "ab\r\ncd" gives the CR at index 2.
    const void* cr = std::memchr(begin, '\r', size_t(end - begin));
    return cr ? static_cast<const char*>(cr) : end;
}

} // namespace

bool LineReader::fill() {
    if (pos_ < end_)
        return true;
    const qint64 room =
        std::min<qint64>(static_cast<qint64>(buffer_.size()), kReadBudget - consumed_);
    if (room <= 0)
        return false;
    if (failed_)
        return false;
    // Cleared so that a failed read can't report an older error.
    errno = 0;
    const qint64 got = device_.read(buffer_.data(), room);
    if (got < 0) {
        failed_ = true;
        errorNumber_ = errno;
    }
    if (got <= 0)
        return false;
    consumed_ += got;
    pos_ = 0;
    end_ = static_cast<qsizetype>(got);
    return true;
}

bool LineReader::read(QByteArray& line) {
    line.resize(0); // keeps the room for the next line
    bool any = false;
    while (fill()) {
        // A CR can end one buffer and its LF open the next.
        if (skipLf_) {
            skipLf_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        any = true;
        const char* begin = buffer_.data() + pos_;
        const char* stop = buffer_.data() + end_;
        const char* eol = FindLineEnd(begin, stop);
        const qsizetype room = kMaxLineBytes - line.size();
        // Once room is 0 nothing is appended, but pos_ still passes the excess.
        line.append(begin, std::min<qsizetype>(eol - begin, room));
        pos_ += eol - begin;
        if (eol != stop) {
            skipLf_ = *eol == '\r';
            ++pos_;
            return true;
        }
    }
    // True for a last line that has no line end.
    return any;
}

bool LineReader::readDecoded(QString& line) {
    if (!read(raw_))
        return false;
    line.resize(0);
    cp932::AppendDecoded(line, raw_.constData(), raw_.size());
    return true;
}

} // namespace torvan::label_file
