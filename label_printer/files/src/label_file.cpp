/*
 * Both functions ignore their arguments and return false, touching no file.
 */
#include "files/label_file.h"

namespace torvan {

bool WriteLabelFile(const LabelSheet&, const QString&, UserPrompt&) { return false; }

bool ReadLabelFile(LabelSheet&, const QString&, UserPrompt&) { return false; }

} // namespace torvan
