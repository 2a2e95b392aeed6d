#pragma once
// Deleting the settings of one of the four products: check that they exist,
// ask, delete, report.

#include "remover/message_port.h"
#include "remover/product_store.h"

#include <QString>

namespace purvex {

enum class DeleteOutcome {
    NoEntry,   // the text names none of the four products; nothing was shown
    NotFound,  // the product has no settings; the user was told so
    Cancelled, // the user did not confirm
    Deleted,   // the sections were deleted and the user was told so
};

// Runs the whole dialogue for the list entry's text. Every failure of the
// store is swallowed: a failing read counts as no settings, a failing
// deletion as done.
DeleteOutcome DeleteProductSettings(const QString& entryText, ProductStore& store,
                                    MessagePort& messages);

} // namespace purvex
