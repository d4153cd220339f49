/*
 * Checks that ProgressDialogDisplay shows a single top-level QProgressDialog while a command runs.
 * The dialog carries the given label and maximum, waits one second before showing, has no cancel
 * button, follows advance, and is gone after finish.
 */
#include "ui/progressdialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Finds the progress dialog among the application's top-level widgets, so the test can reach it
// without a handle from the display.
QList<QProgressDialog*> progressDialogs()
{
    QList<QProgressDialog*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w))
            found << p;
    return found;
}

TEST(ProgressDialogDisplayTest, FollowsTheCommandWaitsASecondAndCannotBeCancelled)
{
    ProgressDialogDisplay display;
    display.start(QStringLiteral("正在生成拼音码..."), 2000);
    ASSERT_EQ(progressDialogs().size(), 1);
    QProgressDialog* d = progressDialogs().first();
    EXPECT_EQ(d->labelText(), QStringLiteral("正在生成拼音码..."));
    EXPECT_EQ(d->maximum(), 2000);
    EXPECT_EQ(d->minimumDuration(), 1000);
    EXPECT_EQ(d->findChild<QPushButton*>(), nullptr);
    display.advance(700);
    EXPECT_EQ(d->value(), 700);
    display.finish();
    EXPECT_TRUE(progressDialogs().isEmpty());
}

} // namespace
