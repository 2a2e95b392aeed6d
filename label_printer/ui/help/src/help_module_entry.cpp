// The entry point of the help viewer's module (see ui/help/help_window.h).

#include "ui/help/help_viewer.h"

extern "C" Q_DECL_EXPORT torvan::HelpWindow* torvan_create_help_window(const QString& helpFolder) {
    return new torvan::HelpViewer(torvan::FindHelpCollection(helpFolder));
}
