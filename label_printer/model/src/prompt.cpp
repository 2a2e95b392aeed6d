/*
 * Supplies the message box title and two scope objects that change the user interface's state and
 * put it back at their end.
 */
#include "model/prompt.h"

#include "product/version.h"

namespace torvan {

namespace {
BusyPointer::Hook g_busyHook = nullptr;
int g_busyDepth = 0;
} // namespace

QString AppTitle() {
    return ProductTitle();
}

BusyPointer::BusyPointer() {
    // Busy pointers may nest; only the outermost one calls the hook, so an inner one ending does
    // not restore the pointer early.
    if (g_busyDepth++ == 0 && g_busyHook)
        g_busyHook(true);
}

BusyPointer::~BusyPointer() {
    if (--g_busyDepth == 0 && g_busyHook)
        g_busyHook(false);
}

void BusyPointer::setHook(Hook hook) {
    g_busyHook = hook;
}

PromptOwnerScope::PromptOwnerScope(UserPrompt& prompt, QObject* window)
    : prompt_(prompt), previous_(prompt.ownerWindow()) {
    prompt_.setOwnerWindow(window);
}

PromptOwnerScope::~PromptOwnerScope() {
    prompt_.setOwnerWindow(previous_);
}

} // namespace torvan
