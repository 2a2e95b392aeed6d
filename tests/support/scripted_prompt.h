#pragma once
// A UserPrompt for tests: records every message box and answers from a queue.

#include "model/prompt.h"

#include <QList>

#include <deque>

namespace torvan::test {

class ScriptedPrompt : public UserPrompt {
public:
    QList<PromptRequest> asked;
    std::deque<PromptAnswer> answers; // taken front first
    int beeps = 0;

    PromptAnswer ask(const PromptRequest& request) override {
        asked.append(request);
        if (answers.empty())
            return request.defaultAnswer;
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }
};

} // namespace torvan::test
