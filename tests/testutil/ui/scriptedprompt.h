#pragma once

#include "ui/prompt.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

/// A prompt for tests: records every message and answers questions and dialogs from scripts.
/// Unscripted questions are answered OK / Yes; unscripted file dialogs are cancelled; unscripted modal
/// dialogs are rejected.
class ScriptedPrompt : public Prompt
{
public:
    struct Message
    {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    std::vector<Message> messages;
    std::deque<Answer> answers;
    std::deque<QString> files;
    /// Each modal dialog is handed to the next handler, which drives it and returns its result.
    std::deque<std::function<int(QDialog*)>> dialogs;
    QStringList opened;
    bool shellOpenResult = true;

    Answer message(QWidget*, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    int exec(QDialog* dialog) override;
    bool shellOpen(const QString& pathOrUrl) override;

    /// The texts of all messages so far.
    QStringList texts() const;
    /// The last message (a default one when there was none).
    Message last() const;
    void clear() { messages.clear(); }
};

/// Installs a ScriptedPrompt for the lifetime of the object and gives access to it.
class PromptScope
{
public:
    PromptScope();
    ~PromptScope();
    ScriptedPrompt& operator*() { return *m_p; }
    ScriptedPrompt* operator->() { return m_p; }

private:
    ScriptedPrompt* m_p;
};
