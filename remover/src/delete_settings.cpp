/*
 * Runs the deletion dialogue for one product, from the list text to the final report. The store is
 * probed through one tested key, and nothing is deleted before the user answers OK. The same key
 * is read again afterwards, and its text, not the results of the deletions, decides which report
 * is shown.
 */
#include "remover/delete_settings.h"

#include "remover/products.h"
#include "remover/texts.h"

namespace purvex {

namespace {

QString ReadTestedKey(ProductStore& store, const Product& product) {
    try {
        return store.read(product.application, product.testedSection, product.testedKey);
    } catch (...) {
        // A read that throws looks like an absent key; before the question that ends in NotFound.
        return {};
    }
}

void DeleteSections(ProductStore& store, const Product& product) {
    for (const QString& section : product.deletedSections) {
        try {
            // A returned false is dropped just like an exception; the second read of the tested
            // key stands in for both.
            store.deleteSection(product.application, section);
        } catch (...) {
            // A section that cannot be deleted does not stop the next one.
        }
    }
}

} // namespace

DeleteOutcome DeleteProductSettings(const QString& entryText, ProductStore& store,
                                    MessagePort& messages) {
    const std::optional<Product> product = FindProduct(entryText);
    if (!product)
        return DeleteOutcome::NoEntry;
    const QString& application = product->application;
    const Message notDeleted{texts::kNotDeletedBefore + application + texts::kNotDeletedAfter,
                             texts::kShortTitle, MessageButtons::Ok, MessageIcon::None};

    // Comes before the read: nothing can be read from a refused store, so it would otherwise be
    // reported as NotFound.
    if (store.refusesToOpen(application)) {
        messages.show(notDeleted);
        return DeleteOutcome::NotDeleted;
    }
    if (ReadTestedKey(store, *product).isEmpty()) {
        messages.show({texts::kNotFoundBefore + application + texts::kNotFoundAfter,
                       texts::kShortTitle, MessageButtons::Ok, MessageIcon::None});
        return DeleteOutcome::NotFound;
    }

    const MessageAnswer answer =
        messages.show({texts::kConfirmBefore + application + texts::kConfirmAfter,
                       texts::kProgramTitle, MessageButtons::OkCancel, MessageIcon::Question});
    if (answer != MessageAnswer::Ok)
        return DeleteOutcome::Cancelled;

    DeleteSections(store, *product);
    if (!ReadTestedKey(store, *product).isEmpty()) {
        messages.show(notDeleted);
        return DeleteOutcome::NotDeleted;
    }
    messages.show({texts::kDeletedBefore + application + texts::kDeletedAfter, texts::kShortTitle,
                   MessageButtons::Ok, MessageIcon::None});
    return DeleteOutcome::Deleted;
}

} // namespace purvex
