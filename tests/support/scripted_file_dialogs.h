#pragma once
// The Open and Save As dialogs answered from a script: each question takes
// the next path; an empty entry, or none left, is a cancel.

#include "files/commands/file_commands.h"

#include <QFileInfo>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace torvan::test {

class ScriptedFileDialogs : public FileDialogs {
public:
    std::deque<QString> answers;
    // Run after a path was taken from the script and before it is handed
    // out (to make the file vanish, for example).
    std::function<void()> beforeAnswer;
    int opened = 0;
    QStringList saveInitialPaths;

    std::optional<ChosenFile> chooseFileToOpen() override {
        ++opened;
        return next();
    }
    std::optional<ChosenFile> chooseFileToSave(const QString& initialPath) override {
        saveInitialPaths << initialPath;
        return next();
    }
    std::optional<ChosenFile> chooseTextListToRead() override {
        ++opened;
        return next();
    }
    std::optional<ChosenFile> chooseTextListToWrite(const QString& initialPath) override {
        saveInitialPaths << initialPath;
        return next();
    }

private:
    std::optional<ChosenFile> next() {
        if (answers.empty())
            return std::nullopt;
        const QString path = answers.front();
        answers.pop_front();
        if (beforeAnswer)
            beforeAnswer();
        if (path.isEmpty())
            return std::nullopt;
        return ChosenFile{path, QFileInfo(path).fileName()};
    }
};

} // namespace torvan::test
