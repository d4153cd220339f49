/*
 * Exercises the TFdyPreview1 print preview over the three-page document from threePages, which
 * fills the TFdysp1 layout with 100 product rows. Tests mostly drive the window by triggering its
 * actions, found by their text through action, and then read zoom, pixelsPerMm, currentPage and
 * statusText. The Preview fixture's PromptScope records the messages raised and hands out the file
 * paths queued in files and the replies from the handlers queued in dialogs. The exported PDF is
 * checked with the pdfinfo and pdftotext tools.
 */
#include "printing/printfill.h"
#include "printing/printlayouts.h"
#include "testutil/qtprint.h"
#include "testutil/ui/scriptedprompt.h"
#include "ui/tfdypreview1.h"

#include <QAction>
#include <QMenu>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// A three-page product list.
PrintDocument threePages()
{
    // 100 rows break over three pages; the third column runs from 可乐1 to 可乐100, so the last row's
    // name is the one looked for on page 3.
    QList<QStringList> rows;
    for (int i = 0; i < 100; ++i)
        rows << QStringList{s(u"饮料"), s(u"69%1").arg(i), s(u"可乐%1").arg(i + 1),
                            s(u"瓶"),   s(u"2"),           s(u"3")};
    auto src = std::make_shared<TableRows>(
        QStringList{s(u"lb"), s(u"txm"), s(u"ppgg"), s(u"dw"), s(u"xjpf"), s(u"xjls")}, rows);
    PrintDocument doc =
        fillTable(s(u"TFdysp1"), {s(u"好运超市"), {}, {}}, {s(u"商品资料表"), src, {}, {}, {}}).produce();
    // EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions
    // returning void.
    EXPECT_EQ(doc.pages.size(), 3);
    return doc;
}

class Preview : public ::testing::Test
{
protected:
    PromptScope prompts;
};

TEST_F(Preview, opensMaximisedAtFullSizeOnTheFirstPage)
{
    TFdyPreview1 p(threePages());
    EXPECT_EQ(p.windowTitle(), s(u"打印预览"));
    EXPECT_TRUE(p.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(p.zoom(), TFdyPreview1::Zoom::Actual);
    // At actual size one millimetre is logicalDpiX / 25.4 pixels, at 96 dpi about 3.78.
    EXPECT_DOUBLE_EQ(p.pixelsPerMm(), p.logicalDpiX() / 25.4);
    EXPECT_EQ(p.statusText(), s(u" 第 1 页 共 3 页"));

    QStringList bar;
    // Each label is the action's text, or its tool button's text when the action's text is empty.
    for (QAction* a : p.findChild<QToolBar*>()->actions()) {
        auto* button = qobject_cast<QToolButton*>(p.findChild<QToolBar*>()->widgetForAction(a));
        bar << (button && a->text().isEmpty() ? button->text() : a->text());
    }
    EXPECT_EQ(bar, (QStringList{s(u"首页"), s(u"上页"), s(u"下页"), s(u"尾页"), s(u"缩放"), s(u"设置"),
                                s(u"打印"), s(u"导出PDF"), s(u"关闭")}));
    QStringList zooms;
    for (QAction* a : p.zoomMenu()->actions())
        zooms << a->text();
    EXPECT_EQ(zooms, (QStringList{s(u"缩放—全屏"), s(u"缩放—页宽"), s(u"缩放—100%（实际打印效果）"),
                                  s(u"缩放—50%")}));
    QStringList context;
    for (QAction* a : p.contextMenu()->actions())
        context << a->text();
    EXPECT_EQ(context, (QStringList{s(u"打印"), s(u"设置"), s(u"关闭")}));
}

TEST_F(Preview, pagesThroughWithoutRunningOffEitherEnd)
{
    TFdyPreview1 p(threePages());
    const auto press = [&](const char16_t* text) { p.action(QString::fromUtf16(text))->trigger(); };
    // On the first page the previous-page command leaves it at page 1.
    press(u"上页");
    EXPECT_EQ(p.currentPage(), 1);
    press(u"下页");
    EXPECT_EQ(p.statusText(), s(u" 第 2 页 共 3 页"));
    press(u"尾页");
    EXPECT_EQ(p.currentPage(), 3);
    // On the last page the next-page command keeps page 3 and the status text.
    press(u"下页");
    EXPECT_EQ(p.currentPage(), 3);
    EXPECT_EQ(p.statusText(), s(u" 第 3 页 共 3 页"));
    press(u"首页");
    EXPECT_EQ(p.currentPage(), 1);
}

TEST_F(Preview, zoomEntriesScaleThePage)
{
    TFdyPreview1 p(threePages());
    // Shown so the whole-page and page-width scales are worked out from a real window size.
    p.show();
    const qreal actual = p.pixelsPerMm();
    p.action(s(u"缩放—50%"))->trigger();
    // 50% is exactly half the actual-size scale, so an exact double comparison holds.
    EXPECT_DOUBLE_EQ(p.pixelsPerMm(), actual / 2);
    p.action(s(u"缩放—全屏"))->trigger();
    EXPECT_EQ(p.zoom(), TFdyPreview1::Zoom::WholePage);
    const qreal whole = p.pixelsPerMm();
    p.action(s(u"缩放—页宽"))->trigger();
    EXPECT_GE(p.pixelsPerMm(), whole); // a portrait page is as wide as the window before it is as tall
    p.action(s(u"缩放—100%（实际打印效果）"))->trigger();
    EXPECT_DOUBLE_EQ(p.pixelsPerMm(), actual);
}

TEST_F(Preview, escapeAndCloseDiscardTheWindow)
{
    TFdyPreview1 p(threePages());
    p.show();
    // Escape hides the dialog; it is shown again so the close action is also tried on a visible
    // window.
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    p.show();
    p.action(s(u"关闭"))->trigger();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.result(), QDialog::Rejected);
}

TEST_F(Preview, withoutAPrinterSetUpAndPrintWarn)
{
    // The warning path runs only when no printer is found, so the test cannot run on a machine
    // that has one.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    TFdyPreview1 p(threePages());
    for (const char16_t* command : {u"设置", u"打印"}) {
        // Cleared each round so each command is held to exactly one warning.
        prompts->clear();
        p.action(QString::fromUtf16(command))->trigger();
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->last().caption, s(u"警告"));
        EXPECT_EQ(prompts->last().text, s(u"找不到打印机，请安装打印机！"));
    }
}

TEST_F(Preview, exportsThePagesAsPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s(u"商品资料表.pdf"));
    TFdyPreview1 p(threePages());
    // The queued path is what the next export's file dialog returns.
    prompts->files.push_back(path);
    p.action(s(u"导出PDF"))->trigger();
    ASSERT_EQ(prompts->last().text, s(u"导出PDF成功！"));

    QProcess info;
    info.start(s(u"pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished());
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo pads the page count with spaces, so the pattern takes any whitespace.
    EXPECT_TRUE(meta.contains(QRegularExpression(s(u"Pages:\\s+3\\n")))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(s(u"Title:           打印预览"))) << meta.toStdString();

    QProcess text;
    text.start(s(u"pdftotext"), {s(u"-f"), s(u"3"), s(u"-l"), s(u"3"), path, s(u"-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString page3 = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page3.contains(s(u"好运超市商品资料表")));
    // The hundredth row's name shows that the last row landed on the last page.
    EXPECT_TRUE(page3.contains(s(u"可乐100")));
    EXPECT_TRUE(page3.contains(s(u"（3")));

    // Cancelling the file dialog writes nothing; an unwritable place is reported.
    prompts->clear();
    // No path is queued, so the file dialog comes back empty and no message may follow.
    p.action(s(u"导出PDF"))->trigger();
    EXPECT_TRUE(prompts->messages.empty());
    // The folder does not exist inside the temporary directory, so the write fails.
    prompts->files.push_back(dir.filePath(s(u"无此目录/x.pdf")));
    p.action(s(u"导出PDF"))->trigger();
    EXPECT_EQ(prompts->last().caption, s(u"错误"));
}

TEST_F(Preview, previewLayoutShowsTheLayoutsPagesThroughThePrompt)
{
    // Filled with a null row source, the layout still gives a one-page preview.
    PrintLayout& l =
        fillTable(s(u"TFdyghs1"), {s(u"好运超市"), {}, {}}, {s(u"客户资料表"), nullptr, {}, {}, {}});
    QString seen;
    // The handler reads the preview previewLayout opens and returns Rejected, as if it were
    // closed.
    prompts->dialogs.push_back([&](QDialog* d) {
        auto* p = qobject_cast<TFdyPreview1*>(d);
        if (p)
            seen = p->document().title + u'|' + p->document().pages.first().slotText(s(u"QRLdw")) + u'|' +
                   p->statusText();
        return int(QDialog::Rejected);
    });
    previewLayout(l, nullptr);
    EXPECT_EQ(seen, s(u"打印预览|好运超市客户资料表| 第 1 页 共 1 页"));
}

} // namespace
