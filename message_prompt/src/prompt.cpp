/*
 * Lends a prompt another owner window for one scope; an earlier owner destroyed meanwhile comes
 * back as null.
 */
#include "message_prompt/prompt.h"

namespace torvan {

PromptOwnerScope::PromptOwnerScope(UserPrompt& prompt, QObject* window)
    : prompt_(prompt), previous_(prompt.ownerWindow()) {
    prompt_.setOwnerWindow(window);
}

PromptOwnerScope::~PromptOwnerScope() {
    prompt_.setOwnerWindow(previous_);
}

} // namespace torvan
