/*
 * Answers the program's prompts from queues a test fills; each call records its input or takes the
 * front of its queue, and falls back to a default when that queue is empty. PromptScope installs
 * one ScriptedPrompt on construction and sets none on destruction, keeping a raw pointer for
 * access.
 */
#include "testutil/ui/scriptedprompt.h"

#include <QDialog>

Prompt::Answer ScriptedPrompt::message(QWidget*, const QString& caption, const QString& text, Icon icon,
                                       Buttons buttons)
{
    messages.push_back({caption, text, icon, buttons});
    // Plain OK messages never use up a scripted answer; questions take the next one, or else Yes
    // for Yes/No and Ok otherwise.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    Answer a = buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    }
    return a;
}

QString ScriptedPrompt::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedPrompt::saveFileName(QWidget* w, const QString& c, const QString& d, const QString& f)
{
    return openFileName(w, c, d, f);
}

int ScriptedPrompt::exec(QDialog* dialog)
{
    if (dialogs.empty())
        return QDialog::Rejected;
    auto handler = std::move(dialogs.front());
    dialogs.pop_front();
    return handler(dialog);
}

bool ScriptedPrompt::shellOpen(const QString& pathOrUrl)
{
    opened << pathOrUrl;
    return shellOpenResult;
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

ScriptedPrompt::Message ScriptedPrompt::last() const
{
    if (messages.empty())
        return {QString(), QString(), Icon::Information, Buttons::Ok};
    return messages.back();
}

PromptScope::PromptScope()
{
    auto p = std::make_unique<ScriptedPrompt>();
    // The raw pointer is taken before ownership moves into setPrompt.
    m_p = p.get();
    setPrompt(std::move(p));
}

PromptScope::~PromptScope()
{
    setPrompt(nullptr);
}
