#pragma once
// What the label file's reader and writer share: the version line written,
// and the failures they report.

#include "files/label_file.h"
#include "files/safe_save.h"

namespace torvan::label_file {

inline constexpr char kCurrentVersionLine[] = "torvan-k Ver3.01";

inline LabelFileResult Failure(LabelFileError error, const QString& reason = QString()) {
    LabelFileResult result;
    result.error = error;
    result.reason = reason;
    return result;
}

// A failure of the safe save or of opening the file, as the label file's.
inline LabelFileResult FromSave(const SaveResult& saved) {
    switch (saved.error) {
    case SaveError::None:
        break;
    case SaveError::NotARegularFile:
        return Failure(LabelFileError::NotARegularFile);
    case SaveError::UnreadableName:
        return Failure(LabelFileError::UnreadableName);
    case SaveError::OpenFailed:
        return Failure(LabelFileError::OpenFailed, saved.reason);
    case SaveError::WriteFailed:
        return Failure(LabelFileError::WriteFailed, saved.reason);
    }
    return {};
}

} // namespace torvan::label_file
