#include "remover/delete_settings.h"

#include "remover/products.h"
#include "remover/texts.h"

namespace purvex {

namespace {

using torvan::PromptAnswer;
using torvan::PromptButtons;
using torvan::PromptIcon;
using torvan::PromptRequest;

// A message box of Purvex: as on the maker's other programs, the first button
// is the default one; Escape presses Cancel where there is one, else OK.
PromptRequest Message(const QString& text, const QString& title, PromptButtons buttons,
                      PromptIcon icon) {
    return {.text = text,
            .title = title,
            .buttons = buttons,
            .icon = icon,
            .defaultAnswer = PromptAnswer::Ok,
            .escapeAnswer =
                buttons == PromptButtons::OkCancel ? PromptAnswer::Cancel : PromptAnswer::Ok,
            .objectName = QStringLiteral("messageBox")};
}

QString ReadTestedKey(ProductStore& store, const Product& product) {
    try {
        return store.read(product.application, product.testedSection, product.testedKey);
    } catch (...) {
        return {};
    }
}

void DeleteSections(ProductStore& store, const Product& product) {
    for (const QString& section : product.deletedSections) {
        try {
            store.deleteSection(product.application, section);
        } catch (...) {
            // A section that cannot be deleted does not stop the next one.
        }
    }
}

} // namespace

DeleteOutcome DeleteProductSettings(const QString& entryText, ProductStore& store,
                                    torvan::UserPrompt& messages) {
    const std::optional<Product> product = FindProduct(entryText);
    if (!product)
        return DeleteOutcome::NoEntry;
    const QString& application = product->application;
    const PromptRequest notDeleted =
        Message(texts::kNotDeletedBefore + application + texts::kNotDeletedAfter,
                texts::kShortTitle, PromptButtons::Ok, PromptIcon::None);

    if (store.refusesToOpen(application)) {
        messages.ask(notDeleted);
        return DeleteOutcome::NotDeleted;
    }
    if (ReadTestedKey(store, *product).isEmpty()) {
        messages.ask(Message(texts::kNotFoundBefore + application + texts::kNotFoundAfter,
                             texts::kShortTitle, PromptButtons::Ok, PromptIcon::None));
        return DeleteOutcome::NotFound;
    }

    const PromptAnswer answer =
        messages.ask(Message(texts::kConfirmBefore + application + texts::kConfirmAfter,
                             texts::kProgramTitle, PromptButtons::OkCancel, PromptIcon::Question));
    if (answer != PromptAnswer::Ok)
        return DeleteOutcome::Cancelled;

    DeleteSections(store, *product);
    if (!ReadTestedKey(store, *product).isEmpty()) {
        messages.ask(notDeleted);
        return DeleteOutcome::NotDeleted;
    }
    messages.ask(Message(texts::kDeletedBefore + application + texts::kDeletedAfter,
                         texts::kShortTitle, PromptButtons::Ok, PromptIcon::None));
    return DeleteOutcome::Deleted;
}

} // namespace purvex
