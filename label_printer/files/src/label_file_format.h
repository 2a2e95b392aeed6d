#pragma once
// What the label file's reader and writer share: the version line written,
// and the failures they report.

#include "files/label_file.h"

namespace torvan::label_file {

inline constexpr char kCurrentVersionLine[] = "torvan-k Ver3.01";

inline LabelFileResult Failure(LabelFileError error, const QString& reason = QString()) {
    LabelFileResult result;
    result.error = error;
    result.reason = reason;
    return result;
}

} // namespace torvan::label_file
