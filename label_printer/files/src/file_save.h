#pragma once
// Puts a label file's bytes on the disk in the place of the previous file,
// keeping what the user and other programs know the file by.

#include <QString>

#include <optional>
#include <string>

namespace torvan::label_file {

struct SaveFailure {
    bool atOpen = false; // the file could not be opened (else: written)
    QString reason;      // the system's description
};

// Writes bytes to path; nothing on success.
//
// The safe way, wherever it can be had: a temporary file beside the target,
// given the previous file's owner, group and mode where the process may,
// replaces the target only when every byte is on the disk; on failure the
// previous file is untouched. Before that, a complete temporary file of a
// save of the same file that was killed (between writing it and putting it
// in place) is removed.
//
// In place instead, where a new file would break what the user has: when
// the file has other names (hard links, which would keep the old content),
// and when the folder lets no temporary file be made but the file may be
// written. The room for the bytes is taken first, so that a full disk
// leaves the file as it was; a crash while writing can cut it.
std::optional<SaveFailure> SaveFileBytes(const QString& path, const std::string& bytes);

// Whether name is that of a temporary file that a save of target leaves
// when it is killed before the file is put in place: the target's name, a
// dot and six random ASCII letters. A name whose six letters read as a word
// (all lower case, all upper case, or capitalised) is taken for the user's
// own, although a real temporary file sometimes looks so.
bool IsSaveLeftoverName(const QString& name, const QString& target);

} // namespace torvan::label_file
