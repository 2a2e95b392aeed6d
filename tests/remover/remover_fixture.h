#pragma once
// Shared pieces of Purvex's tests: a fresh configuration folder per test
// function, scripted message boxes, and direct access to the store files.

#include "remover/product_store.h"

#include "message_prompt/prompt.h"
#include "settings_store/settings_store.h"

#include "fresh_store_folder.h"
#include "raw_store.h"

#include <QDir>
#include <QList>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <stdexcept>

namespace purvex::test {

using torvan::test::FreshStoreFolder;

// The store file of an application as a plain QSettings sees it, bypassing
// the classes under test (on Windows its registry key).
inline std::unique_ptr<QSettings> StoreFile(const QString& application) {
    return torvan::test::RawStore(application);
}

inline void WriteKey(const QString& application, const QString& section, const QString& key,
                     const QString& value) {
    auto file = StoreFile(application);
    file->setValue(section + QLatin1Char('/') + key, value);
    file->sync();
}

inline QStringList Sections(const QString& application) {
    return StoreFile(application)->childGroups();
}

inline QStringList Keys(const QString& application, const QString& section) {
    auto file = StoreFile(application);
    file->beginGroup(section);
    return file->childKeys();
}

// Records every message and answers from a queue (OK when it is empty).
class ScriptedMessages : public torvan::UserPrompt {
public:
    QList<torvan::PromptRequest> shown;
    std::deque<torvan::PromptAnswer> answers;

    torvan::PromptAnswer ask(const torvan::PromptRequest& message) override {
        shown.append(message);
        if (answers.empty())
            return torvan::PromptAnswer::Ok;
        const torvan::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A store that records the calls and can be told to fail them.
class WatchedStore : public ProductStore {
public:
    QStringList calls;
    bool throwOnRead = false;
    QStringList sectionsThatFail; // deleteSection returns false
    QStringList sectionsThatThrow;

    QString read(const QString& application, const QString& section, const QString& key) override {
        calls << QStringLiteral("read %1/%2/%3").arg(application, section, key);
        if (throwOnRead)
            throw std::runtime_error("store unreadable");
        return inner_.read(application, section, key);
    }
    bool deleteSection(const QString& application, const QString& section) override {
        calls << QStringLiteral("delete %1/%2").arg(application, section);
        if (sectionsThatThrow.contains(section))
            throw std::runtime_error("store unwritable");
        if (sectionsThatFail.contains(section))
            return false;
        return inner_.deleteSection(application, section);
    }
    bool refusesToOpen(const QString& application) override {
        return inner_.refusesToOpen(application);
    }

private:
    SharedSettingsStore inner_;
};

} // namespace purvex::test
