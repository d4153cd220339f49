#pragma once

#include "testutil/dbfixture.h"
#include "testutil/ui/scriptedprompt.h"

#include <QString>
#include <QStringList>
#include <functional>

class ConditionDialog;
class ListScreen;
class QueryObject;

/// A fresh database with the data module connected, and a scripted prompt that records every message the
/// screens show and answers their questions.
class ScreenFixture : public DbFixture
{
protected:
    /// The rows a query object holds, each as the given fields joined by "|"; sorted when asked.
    static QStringList rows(const QueryObject& q, const QStringList& fields, bool sorted = false);
    /// Runs a list screen's command that opens a condition dialog: the dialog is set up by `setup` and its
    /// action run, as a user fills it in and presses "确定".
    void runDialog(ListScreen& screen, const QString& command,
                   const std::function<void(ConditionDialog&)>& setup);

    PromptScope prompts;
};
