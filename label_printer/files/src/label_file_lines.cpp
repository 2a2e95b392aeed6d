#include "label_file_lines.h"

#include "cp932_codec.h"

#include <algorithm>

namespace torvan::label_file {

bool LineReader::fill() {
    if (pos_ < end_)
        return true;
    const qint64 room =
        std::min<qint64>(static_cast<qint64>(buffer_.size()), kReadBudget - consumed_);
    if (room <= 0)
        return false;
    const qint64 got = device_.read(buffer_.data(), room);
    if (got <= 0)
        return false; // the end, or a read error: both end the file here
    consumed_ += got;
    pos_ = 0;
    end_ = static_cast<qsizetype>(got);
    return true;
}

bool LineReader::read(QByteArray& line) {
    line.clear();
    bool any = false;
    while (fill()) {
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
        const char* eol = std::find_if(begin, stop, [](char c) { return c == '\r' || c == '\n'; });
        const qsizetype room = kMaxLineBytes - line.size();
        line.append(begin, std::min<qsizetype>(eol - begin, room));
        pos_ += eol - begin;
        if (eol != stop) {
            skipLf_ = *eol == '\r';
            ++pos_;
            return true;
        }
    }
    return any;
}

bool LineReader::readDecoded(QString& line) {
    if (!read(raw_))
        return false;
    line.clear();
    cp932::AppendDecoded(line, raw_.constData(), raw_.size());
    return true;
}

} // namespace torvan::label_file
