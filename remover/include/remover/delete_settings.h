#pragma once
// Deleting the settings of one of the four products: check that they exist,
// ask, delete, report.

#include "remover/message_port.h"
#include "remover/product_store.h"

#include <QString>

namespace purvex {

enum class DeleteOutcome {
    NoEntry,    // the text names none of the four products; nothing was shown
    NotFound,   // the product has no settings; the user was told so
    Cancelled,  // the user did not confirm
    Deleted,    // the sections were deleted and the user was told so
    NotDeleted, // the settings are still there after the deletion, or the
                // store cannot be opened at all; told so
};

// Runs the whole dialogue for the list entry's text. Every failure of the
// store is swallowed: a failing read counts as no settings, a failing
// deletion of a section as done, so that the next one still goes. Only
// when the tested key still holds its text afterwards (the store could not
// be written: its lock was held, no permission) is the user told that the
// settings were not deleted, instead of being told that they were. A store
// that is refused without being opened (a pipe, a device, a file far too
// large) is reported not deleted at once, without the question: nothing can
// be read from it or deleted in it.
DeleteOutcome DeleteProductSettings(const QString& entryText, ProductStore& store,
                                    MessagePort& messages);

} // namespace purvex
