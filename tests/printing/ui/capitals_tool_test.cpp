/*
 * Drives the TFntoc1 window through Edit1, Edit2 and its buttons, checking how figures typed or
 * pasted into Edit1 come out in Edit2. The CapitalsTool fixture holds a PromptScope whose messages
 * list every prompt the window raises. Its convert sets the figures and clicks the convert button,
 * so each test reads the result and the prompts straight after that click. The last test builds
 * heap windows of its own to check that they delete themselves on close.
 */
#include "printing/capitals.h"
#include "printing/ui/tfntoc1.h"
#include "testutil/qtprint.h"
#include "testutil/ui/scriptedprompt.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CapitalsTool : public ::testing::Test
{
protected:
    // Returns Edit2 as it stands after the click, so refused input gives back the earlier result,
    // which the error tests compare against.
    QString convert(const QString& figures)
    {
        tool.Edit1->setText(figures);
        tool.convertButton->click();
        return tool.Edit2->text();
    }
    // Members are built in declaration order, so the prompt scope exists before the window and
    // lasts until after it.
    PromptScope prompts;
    TFntoc1 tool;
};

TEST_F(CapitalsTool, startsAtZeroAndConverts)
{
    EXPECT_EQ(tool.windowTitle(), QStringLiteral("人民币大小写转换"));
    EXPECT_EQ(tool.Edit1->text(), QStringLiteral("0.00"));
    EXPECT_EQ(tool.Edit2->text(), QStringLiteral("零"));
    EXPECT_TRUE(tool.Edit2->isReadOnly());
    EXPECT_EQ(convert(QStringLiteral("1234.56")), QStringLiteral("壹仟贰佰叁拾肆圆伍角陆分"));
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(CapitalsTool, negativePasteGetsTheMinusWord)
{
    EXPECT_EQ(convert(QStringLiteral("-12.3")), QStringLiteral("负壹拾贰圆叁角整"));
}

TEST_F(CapitalsTool, emptyFiguresAreRefused)
{
    // Converting 12 first leaves a known result in Edit2, so the blank input can be shown to leave
    // it unchanged.
    convert(QStringLiteral("12"));
    EXPECT_EQ(convert(QStringLiteral("   ")), QStringLiteral("壹拾贰圆整"));
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->last().caption, QStringLiteral("提示"));
    EXPECT_EQ(prompts->last().text, QStringLiteral("小写金额不可为空！"));
}

TEST_F(CapitalsTool, nonNumberAndTooLargeShowAnErrorAndKeepTheLastResult)
{
    convert(QStringLiteral("5"));
    // One input has a letter in it and the other has fourteen digits, too large for the tool.
    for (const QString& bad : {QStringLiteral("12a"), QStringLiteral("10000000000000")}) {
        // Cleared each round so that exactly one error prompt is counted for each bad input.
        prompts->clear();
        EXPECT_EQ(convert(bad), QStringLiteral("伍圆整")) << bad.toStdString();
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->last().caption, QStringLiteral("错误"));
    }
}

TEST_F(CapitalsTool, typingTakesDigitsAndOnePointAndEnterConverts)
{
    tool.Edit1->clear();
    // keyClicks sends the characters one at a time, so the field's input filter drops the letters,
    // the minus and the second point, leaving "12.35".
    QTest::keyClicks(tool.Edit1, QStringLiteral("1a2.-3.5x"));
    EXPECT_EQ(tool.Edit1->text(), QStringLiteral("12.35"));
    QTest::keyClick(tool.Edit1, Qt::Key_Return);
    EXPECT_EQ(tool.Edit2->text(), QStringLiteral("壹拾贰圆叁角伍分"));
}

TEST_F(CapitalsTool, leavingTheFieldRewritesItInTheAmountForm)
{
    tool.Edit1->setText(QStringLiteral("7.5"));
    // The signal is emitted directly instead of moving focus, so the rewrite runs without showing
    // the window.
    emit tool.Edit1->editingFinished();
    EXPECT_EQ(tool.Edit1->text(), QStringLiteral("7.50"));
    tool.Edit1->setText(QString());
    emit tool.Edit1->editingFinished();
    EXPECT_EQ(tool.Edit1->text(), QStringLiteral("0.00"));
}

} // namespace

namespace {

TEST(CapitalsToolWindow, escapeAndCancelCloseIt)
{
    PromptScope prompts;
    // -1 stands for the cancel button, so the loop closes one window each way.
    for (int key : {int(Qt::Key_Escape), -1}) {
        // QPointer turns null when the window is deleted, so it can be checked afterwards without
        // dangling.
        QPointer<TFntoc1> tool = new TFntoc1;
        tool->show();
        if (key < 0)
            tool->cancelButton->click();
        else
            QTest::keyClick(tool->Edit1, Qt::Key(key));
        // A deleteLater deletion only happens when DeferredDelete events are processed, and
        // sending them here lets the null check see it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tool.isNull());
    }
}

} // namespace
