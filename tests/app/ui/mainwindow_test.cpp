/*
 * Exercises the main window through MainWindowFixture: the menu layout, permission gating from
 * quanxian rows at login, tool buttons and navigation-chart words that fire menu entries, the
 * status-bar clock, one-per-class child windows, the exit prompts and the shop-information dialog.
 * Message boxes and dialogs go through the fixture's prompts object, where tests queue answers,
 * add dialog callbacks and read back the messages shown. ProbeScreen opens AQsp1 on the shared
 * data module when built and closes it when its form closes, so a test can see whether the dataset
 * is open. The MainWindowTest helpers read menu texts, add operators and count how often an entry
 * fires.
 */
#include "admin/ui/tfbeifen1.h"
#include "app/ui/tfdanwei1.h"
#include "app/ui/tfdaohang1.h"
#include "store/clock.h"

#include "db/schema.h"
#include "testutil/ui/mainwindowfixture.h"
#include <QTimer>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

/// A small child screen standing for any list screen: it shows the products through AQsp1.
class ProbeScreen : public ChildForm
{
    Q_OBJECT
public:
    // The dataset is opened on construction, so rowAction passes its guard until something closes
    // AQsp1. The filter edit is a child of the screen, so its text lasts as long as this window
    // does.
    ProbeScreen()
    {
        filter = new QLineEdit(this);
        DM1->AQsp1->setSql(QStringLiteral("select*from sp"));
        DM1->AQsp1->open();
    }
    /// A row action with the data-open guard of list screens.
    void rowAction()
    {
        // When the dataset has been closed, for example after a cancelled exit closes the
        // connection, the screen warns and leaves acted unchanged instead of counting the action.
        if (!DM1->AQsp1->isOpen()) {
            warn(this, QStringLiteral("数据表未打开，请先查询！"));
            return;
        }
        ++acted;
    }
    QLineEdit* filter;
    int acted = 0;

protected:
    // Closing the form closes AQsp1. The one-window test checks this once the screen has been
    // deleted.
    void formClosing() override { DM1->AQsp1->close(); }
};

class MainWindowTest : public MainWindowFixture
{
protected:
    // Returns the entries of the top-level menu whose text equals title, with each separator given
    // as "-". Top-level actions without a menu are skipped, so an unknown title or a bare action
    // such as 退出软件 gives an empty list.
    QStringList menuTexts(const QString& title)
    {
        for (QAction* a : mainWindow->menuBar()->actions()) {
            if (a->text() != title || !a->menu())
                continue;
            QStringList out;
            for (QAction* e : a->menu()->actions())
                out << (e->isSeparator() ? QStringLiteral("-") : e->text());
            return out;
        }
        return {};
    }
    // Collects the texts of enabled entries from every menu in menu-bar order, skipping
    // separators. Top-level actions without a menu count as entries themselves, which is how 退出软件
    // appears. Callers sort the result before comparing.
    QStringList enabledEntries()
    {
        QStringList out;
        for (QAction* top : mainWindow->menuBar()->actions()) {
            if (!top->menu()) {
                if (top->isEnabled())
                    out << top->text();
                continue;
            }
            for (QAction* e : top->menu()->actions())
                if (!e->isSeparator() && e->isEnabled())
                    out << e->text();
        }
        return out;
    }
    // Each operator gets the password "1", which the relogin calls use, and one quanxian row per
    // permission name. Duplicate names are not checked here.
    void addOperator(const QString& name, const QStringList& permissions)
    {
        exec(QStringLiteral("insert into yhsz (yhmc, yhmm) values (?, ?)"), {name, QStringLiteral("1")});
        for (const QString& p : permissions)
            exec(QStringLiteral("insert into quanxian (yh, qx) values (?, ?)"), {name, p});
    }
    // Counts the triggered signals of the named entry while action runs. The connection is removed
    // before returning, so n is not touched after this frame ends and later calls count from zero.
    int triggers(const QString& entryText, const std::function<void()>& action)
    {
        int n = 0;
        auto c = QObject::connect(entry(entryText), &QAction::triggered, [&n] { ++n; });
        action();
        QObject::disconnect(c);
        return n;
    }
};

// Top-level order includes the bare 退出软件 action. Each menu is compared with its separators in
// place, and entry gives nullptr for a text that no menu holds.
TEST_F(MainWindowTest, MenusComeInTheirOrderWithTheirSeparators)
{
    QStringList tops;
    for (QAction* a : mainWindow->menuBar()->actions())
        tops << a->text();
    EXPECT_EQ(tops, (QStringList{u"系统"_qs, u"基本资料"_qs, u"日常业务"_qs, u"查询统计"_qs, u"财务管理"_qs,
                                 u"帮助"_qs, u"退出软件"_qs}));
    EXPECT_EQ(menuTexts(u"系统"_qs),
              (QStringList{u"店铺信息"_qs, u"操作员与权限"_qs, u"-"_qs, u"清空数据库"_qs, u"备份数据库"_qs,
                           u"恢复数据库"_qs, u"压缩数据库"_qs, u"-"_qs, u"暂时离开系统"_qs,
                           u"更改我的密码"_qs, u"退出"_qs}));
    EXPECT_EQ(menuTexts(u"基本资料"_qs),
              (QStringList{u"商品资料"_qs, u"厂商资料"_qs, u"客户资料"_qs, u"员工资料"_qs}));
    EXPECT_EQ(menuTexts(u"日常业务"_qs), (QStringList{u"采购"_qs, u"零售"_qs, u"批发"_qs, u"库存异动"_qs}));
    EXPECT_EQ(menuTexts(u"查询统计"_qs),
              (QStringList{u"采购单据"_qs, u"采购明细表"_qs, u"采购统计表"_qs, u"-"_qs, u"销售单据"_qs,
                           u"销售明细表"_qs, u"销售统计表"_qs, u"员工提成表"_qs, u"-"_qs, u"异动单据"_qs,
                           u"异动明细表"_qs, u"异动统计表"_qs, u"-"_qs, u"商品库存明细表"_qs,
                           u"商品进销存统计表"_qs}));
    EXPECT_EQ(menuTexts(u"财务管理"_qs),
              (QStringList{u"采购应付明细表"_qs, u"销售应收明细表"_qs, u"采购付款明细表"_qs,
                           u"销售收款明细表"_qs, u"-"_qs, u"其他收支明细表"_qs, u"进销存财综合统计表"_qs}));
    EXPECT_EQ(menuTexts(u"帮助"_qs),
              (QStringList{u"计算器"_qs, u"金额大小写转换"_qs, u"找零钱工具"_qs, u"-"_qs, u"操作说明"_qs,
                           u"常见问题"_qs, u"显示业务导航图"_qs, u"-"_qs, u"访问Kelvara软件网站"_qs}));
    EXPECT_EQ(mainWindow->entry(u"没有这一项"_qs), nullptr);
}

// The fixture's administrator has permission rows for everything, so both stock flags take their
// granted values (归零, 显示价格) and every entry of every menu is enabled.
TEST_F(MainWindowTest, TheAdministratorWithItsRowsGetsEverything)
{
    EXPECT_EQ(mainWindow->STyhm1, u"系统管理员"_qs);
    EXPECT_EQ(mainWindow->statusPanel(0)->text(), u"操作员：系统管理员"_qs);
    EXPECT_EQ(mainWindow->STkcsc, u"归零"_qs);
    EXPECT_EQ(mainWindow->STkcjg, u"显示价格"_qs);
    for (QAction* top : mainWindow->menuBar()->actions()) {
        if (!top->menu())
            continue;
        for (QAction* e : top->menu()->actions()) {
            EXPECT_TRUE(e->isEnabled()) << e->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, PermissionRowsGateTheEntries)
{
    // Entries enabled for any operator whatever rows it has: the database maintenance tools,
    // leaving, password, exit, the two stock reports, the help tools and the bare quit action.
    const QStringList always = {
        u"备份数据库"_qs,   u"恢复数据库"_qs,     u"压缩数据库"_qs,          u"暂时离开系统"_qs,
        u"更改我的密码"_qs, u"退出"_qs,           u"商品库存明细表"_qs,      u"商品进销存统计表"_qs,
        u"计算器"_qs,       u"金额大小写转换"_qs, u"找零钱工具"_qs,          u"操作说明"_qs,
        u"常见问题"_qs,     u"显示业务导航图"_qs, u"访问Kelvara软件网站"_qs, u"退出软件"_qs};
    struct Case
    {
        QString name;
        QStringList permissions;
        QStringList extra;
        QString kcsc;
        QString kcjg;
    };
    // Each case gives the permission rows, the entries they enable on top of always, and the
    // expected STkcsc and STkcjg. For example, 批发开单 alone adds 批发 and 销售单据, and only the 库管 rows
    // turn the flags to 归零 and 显示价格.
    const QVector<Case> cases = {
        {u"无权限"_qs, {}, {}, u"不归零"_qs, u"不显价格"_qs},
        {u"批发员"_qs, {u"批发开单"_qs}, {u"批发"_qs, u"销售单据"_qs}, u"不归零"_qs, u"不显价格"_qs},
        {u"零售员"_qs, {u"零售开单"_qs}, {u"零售"_qs, u"销售单据"_qs}, u"不归零"_qs, u"不显价格"_qs},
        {u"库管"_qs,
         {u"库存归零"_qs, u"显示库存价格"_qs, u"异动查询"_qs},
         {u"异动明细表"_qs, u"异动统计表"_qs},
         u"归零"_qs,
         u"显示价格"_qs},
        {u"会计"_qs,
         {u"财务管理"_qs, u"系统设置"_qs},
         {u"店铺信息"_qs, u"操作员与权限"_qs, u"清空数据库"_qs, u"采购应付明细表"_qs, u"销售应收明细表"_qs,
          u"采购付款明细表"_qs, u"销售收款明细表"_qs, u"其他收支明细表"_qs, u"进销存财综合统计表"_qs},
         u"不归零"_qs,
         u"不显价格"_qs},
    };
    // Another operator's rows never count for this one.
    for (const Case& c : cases)
        addOperator(c.name, c.permissions);
    // Both lists are sorted so that menu-walk order does not matter. The operator name goes into
    // each failure message to show which case failed.
    for (const Case& c : cases) {
        relogin(c.name, u"1"_qs);
        QStringList expected = always + c.extra;
        QStringList got = enabledEntries();
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected) << c.name.toStdString();
        EXPECT_EQ(mainWindow->STkcsc, c.kcsc) << c.name.toStdString();
        EXPECT_EQ(mainWindow->STkcjg, c.kcjg) << c.name.toStdString();
    }
}

// With quanxian emptied, the administrator's name grants nothing by itself: 店铺信息 and 商品资料 are off,
// while 备份数据库 stays on because it is in the always set.
TEST_F(MainWindowTest, AdministratorWithoutRowsIsGatedLikeAnyone)
{
    exec(u"delete from quanxian"_qs);
    relogin(u"系统管理员"_qs, u"888"_qs);
    EXPECT_FALSE(entry(u"店铺信息"_qs)->isEnabled());
    EXPECT_FALSE(entry(u"商品资料"_qs)->isEnabled());
    EXPECT_TRUE(entry(u"备份数据库"_qs)->isEnabled());
    // A permission granted now counts only from the next start.
    exec(u"insert into quanxian (yh, qx) values (?, ?)"_qs, {u"系统管理员"_qs, u"基本资料"_qs});
    // The row added after login leaves the entry disabled, because permissions are read when the
    // operator logs in.
    EXPECT_FALSE(entry(u"商品资料"_qs)->isEnabled());
}

// Each button is 65×45 and one click fires its entry exactly once. 库存 maps to 商品库存明细表 with the
// tooltip 商品库存.
TEST_F(MainWindowTest, ToolButtonsPressTheirEntriesAndDoNothingWhenTheEntryIsDisabled)
{
    const QList<QPair<QString, QString>> buttons = {
        {u"厂商"_qs, u"厂商资料"_qs},      {u"客户"_qs, u"客户资料"_qs}, {u"商品"_qs, u"商品资料"_qs},
        {u"采购"_qs, u"采购"_qs},          {u"批发"_qs, u"批发"_qs},     {u"零售"_qs, u"零售"_qs},
        {u"库存"_qs, u"商品库存明细表"_qs}};
    for (const auto& [caption, entryText] : buttons) {
        QToolButton* b = mainWindow->toolButton(caption);
        ASSERT_NE(b, nullptr) << caption.toStdString();
        EXPECT_EQ(b->size(), QSize(65, 45));
        EXPECT_EQ(triggers(entryText, [b] { b->click(); }), 1) << caption.toStdString();
    }
    EXPECT_EQ(mainWindow->toolButton(u"库存"_qs)->toolTip(), u"商品库存"_qs);

    addOperator(u"批发员"_qs, {u"批发开单"_qs});
    relogin(u"批发员"_qs, u"1"_qs);
    // 批发员 has no 零售开单 row, so the retail button fires nothing and shows no message, while the
    // wholesale button still fires once.
    EXPECT_EQ(triggers(u"零售"_qs, [this] { mainWindow->toolButton(u"零售"_qs)->click(); }), 0);
    EXPECT_EQ(triggers(u"批发"_qs, [this] { mainWindow->toolButton(u"批发"_qs)->click(); }), 1);
    EXPECT_TRUE(prompts->messages.empty());
}

// Fields are zero-padded and the weekday is written out. For example, 2026-12-12 09:05:07 becomes
// 2026年12月12日 星期六 09时05分07秒, and 2013-01-14 23:59:00 falls on 星期一.
TEST_F(MainWindowTest, TheClockShowsDateWeekdayAndTimeAndTicksEverySecond)
{
    EXPECT_EQ(TFmain1::clockText(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7))),
              u"2026年12月12日 星期六 09时05分07秒"_qs);
    EXPECT_EQ(TFmain1::clockText(QDateTime(QDate(2013, 1, 14), QTime(23, 59, 0))),
              u"2013年01月14日 星期一 23时59分00秒"_qs);
    QLabel* clock = mainWindow->statusPanel(1);
    EXPECT_TRUE(clock->text().startsWith(u"现在时刻："_qs));
    // A one-second timer refreshes the panel from the program's clock (driven here without waiting).
    const QTimer* timer = mainWindow->clockTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    {
        // Inside this scope the program's clock reads the fixed time. Invoking timeout with a
        // direct connection runs the refresh at once, so moving the clock one second shows 08秒
        // without waiting for the timer.
        FixedClock fixed(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7)));
        QMetaObject::invokeMethod(const_cast<QTimer*>(timer), "timeout", Qt::DirectConnection);
        EXPECT_EQ(clock->text(), u"现在时刻：2026年12月12日 星期六 09时05分07秒"_qs);
        fixed.set(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 8)));
        QMetaObject::invokeMethod(const_cast<QTimer*>(timer), "timeout", Qt::DirectConnection);
        EXPECT_EQ(clock->text(), u"现在时刻：2026年12月12日 星期六 09时05分08秒"_qs);
    }
    // Panel 0 holds the operator and panel 1 the clock. The four panels keep widths of 150, 400,
    // 200 and 100.
    const int widths[4] = {150, 400, 200, 100};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mainWindow->statusPanel(i)->width(), widths[i]);
}

// Opening the same class again returns the existing screen and restores its minimized subwindow,
// keeping the typed filter, and the MDI area holds exactly one ProbeScreen. After the close, find
// gives nullptr, AQsp1 is closed and a new open builds a screen with an empty filter.
TEST_F(MainWindowTest, OneWindowPerChildClassBroughtBackWithItsContents)
{
    ChildWindows& children = mainWindow->childWindows();
    ProbeScreen* first = children.open<ProbeScreen>();
    first->filter->setText(u"牙刷"_qs);
    auto* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showMinimized();
    ProbeScreen* again = children.open<ProbeScreen>();
    EXPECT_EQ(again, first);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(again->filter->text(), u"牙刷"_qs);
    int probes = 0;
    for (QMdiSubWindow* s : mainWindow->mdiArea()->subWindowList())
        probes += qobject_cast<ProbeScreen*>(s->widget()) != nullptr;
    EXPECT_EQ(probes, 1);

    first->closeForm();
    // The closed screen goes away through a deferred delete, so posted events are flushed before
    // find and the checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(children.find<ProbeScreen>(), nullptr);
    EXPECT_FALSE(DM1->AQsp1->isOpen());
    ProbeScreen* fresh = children.open<ProbeScreen>();
    EXPECT_TRUE(fresh->filter->text().isEmpty());
}

// Answering Cancel makes close return false and ending stay false, yet ADOC1 is left closed. The
// screen's guard then warns once under the caption 警告 and acted stays at 1.
TEST_F(MainWindowTest, CancellingTheExitLeavesScreensAnsweringWithTheDataOpenGuard)
{
    ProbeScreen* screen = mainWindow->childWindows().open<ProbeScreen>();
    screen->rowAction();
    ASSERT_EQ(screen->acted, 1);

    // The queued answer is used by the exit question, the only prompt this close raises.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    EXPECT_FALSE(mainWindow->close());
    EXPECT_FALSE(mainWindow->ending());
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->last().text, u"确定要退出本系统吗？"_qs);
    EXPECT_EQ(prompts->last().buttons, Prompt::Buttons::OkCancel);
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Question);
    EXPECT_FALSE(DM1->ADOC1->isOpen());

    prompts->clear();
    screen->rowAction();
    EXPECT_EQ(screen->acted, 1);
    EXPECT_EQ(prompts->texts(), QStringList{u"数据表未打开，请先查询！"_qs});
    EXPECT_EQ(prompts->last().caption, u"警告"_qs);
    // The next query opens the connection again.
    EXPECT_EQ(count(u"yhsz"_qs), 1);
}

// The menu-bar action takes OK then No and shows exactly two questions, the second with Yes/No
// buttons.
TEST_F(MainWindowTest, LeavingAsksThenOffersTheBackup)
{
    // "退出软件" on the menu bar: OK, then No to the backup.
    prompts->answers = {Prompt::Answer::Ok, Prompt::Answer::No};
    entry(u"退出软件"_qs)->trigger();
    EXPECT_TRUE(mainWindow->ending());
    EXPECT_EQ(prompts->texts(), (QStringList{u"确定要退出本系统吗？"_qs, u"退出时需要备份数据吗？"_qs}));
    EXPECT_EQ(prompts->last().buttons, Prompt::Buttons::YesNo);

    // The second round goes through the 退出 menu entry with Yes to the backup question. The dialog
    // callback records that TFbeifen1 was shown and rejects it, and ending is still true.
    relogin(u"系统管理员"_qs, u"888"_qs);
    QString shown;
    prompts->answers = {Prompt::Answer::Ok, Prompt::Answer::Yes};
    prompts->dialogs.push_back([&shown](QDialog* d) {
        shown = QString::fromLatin1(d->metaObject()->className());
        return int(QDialog::Rejected);
    });
    press(u"退出"_qs);
    EXPECT_EQ(shown, u"TFbeifen1"_qs);
    EXPECT_TRUE(mainWindow->ending());
}

TEST_F(MainWindowTest, ShopInformationIsStoredAsTypedAndRefreshesTheCaption)
{
    // A name of spaces only is refused with a message and focus on the first edit. A name padded
    // with spaces passes the check, and an empty print header is refused with focus on edits[1].
    // Edits 1 to 9 then get 值2 to 值10, and Return in the last one saves.
    prompts->dialogs.push_back([this](QDialog* dlg) {
        auto* d = qobject_cast<TFdanwei1*>(dlg);
        EXPECT_EQ(d->windowTitle(), u"填写店铺信息"_qs);
        EXPECT_EQ(d->edits[0]->text(), u"我的店铺"_qs);
        d->edits[0]->setText(u"   "_qs);
        d->saveClick();
        EXPECT_EQ(prompts->last().text, u"店铺名称不可为空！"_qs);
        EXPECT_EQ(d->focusWidget(), d->edits[0]);
        d->edits[0]->setText(u" 东街小店 "_qs);
        d->edits[1]->clear();
        d->saveClick();
        EXPECT_EQ(prompts->last().text, u"打印抬头不可为空！"_qs);
        EXPECT_EQ(d->focusWidget(), d->edits[1]);
        EXPECT_NE(d->result(), QDialog::Accepted);
        for (int i = 1; i < 10; ++i)
            d->edits[i]->setText(QStringLiteral("值%1").arg(i + 1));
        // Enter in the last footer line saves.
        d->show();
        QTest::keyClick(d->edits[9], Qt::Key_Return);
        return d->result();
    });
    press(u"店铺信息"_qs);
    // edits[0] is stored in mczc exactly as typed, spaces included, edits[1] in mcdy and edits[9]
    // in bz4. The table still has one row, and the caption is rebuilt from the saved name.
    EXPECT_EQ(scalar(u"select mczc from danwei"_qs).toString(), u" 东街小店 "_qs);
    EXPECT_EQ(scalar(u"select mcdy from danwei"_qs).toString(), u"值2"_qs);
    EXPECT_EQ(scalar(u"select bz4 from danwei"_qs).toString(), u"值10"_qs);
    EXPECT_EQ(count(u"danwei"_qs), 1);
    EXPECT_EQ(mainWindow->windowTitle(), u"Kelvara进销存［使用单位： 东街小店 ］"_qs);
}

// The close button leaves the stored 我的店铺 unchanged, yet the caption is rebuilt from the table and
// replaces 旧标题.
TEST_F(MainWindowTest, ClosingTheShopInformationUnsavedStillRefreshesTheCaption)
{
    mainWindow->setWindowTitle(u"旧标题"_qs);
    prompts->dialogs.push_back([](QDialog* d) {
        qobject_cast<TFdanwei1*>(d)->edits[0]->setText(u"不保存"_qs);
        qobject_cast<TFdanwei1*>(d)->closeButton->click();
        return d->result();
    });
    press(u"店铺信息"_qs);
    EXPECT_EQ(scalar(u"select mczc from danwei"_qs).toString(), u"我的店铺"_qs);
    EXPECT_EQ(mainWindow->windowTitle(), u"Kelvara进销存［使用单位：我的店铺］"_qs);
}

// ATdanwei1 is reopened after the delete, so the dialog starts blank. Saving then adds the single
// row and accepts the dialog.
TEST_F(MainWindowTest, ShopInformationOnAnEmptyTableAddsTheRow)
{
    exec(u"delete from danwei"_qs);
    DM1->ATdanwei1->reopen();
    TFdanwei1 d;
    EXPECT_TRUE(d.edits[0]->text().isEmpty());
    d.edits[0]->setText(u"新店"_qs);
    d.edits[1]->setText(u"新店抬头"_qs);
    d.saveClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(count(u"danwei"_qs), 1);
    EXPECT_EQ(scalar(u"select mcdy from danwei"_qs).toString(), u"新店抬头"_qs);
}

// Sends a mouse event synchronously at a widget point, with the global position mapped from it.
// Move events carry no buttons; presses and double clicks carry the left button.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Showing the chart checks its menu mark and opens a 710×468 child named 业务导航图.
TEST_F(MainWindowTest, NavigationChartWordsTurnGreenAndPressTheirEntries)
{
    mainWindow->showNavigationChart();
    QAction* mark = entry(u"显示业务导航图"_qs);
    EXPECT_TRUE(mark->isChecked());
    auto* chart = mainWindow->childWindows().find<TFdaohang1>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->size(), QSize(710, 468));
    EXPECT_EQ(chart->windowTitle(), u"业务导航图"_qs);

    const QList<QPair<QString, QString>> words = {{u"采购开单"_qs, u"采购"_qs},
                                                  {u"零售开单"_qs, u"零售"_qs},
                                                  {u"批发开单"_qs, u"批发"_qs},
                                                  {u"异动开单"_qs, u"库存异动"_qs},
                                                  {u"商品库存查询"_qs, u"商品库存明细表"_qs},
                                                  {u"△厂商"_qs, u"厂商资料"_qs},
                                                  {u"△客户"_qs, u"客户资料"_qs},
                                                  {u"△商品"_qs, u"商品资料"_qs},
                                                  {u"△帮助"_qs, u"操作说明"_qs},
                                                  {u"△问答"_qs, u"常见问题"_qs},
                                                  {u"△网站"_qs, u"访问Kelvara软件网站"_qs}};
    QStringList expectedWords;
    for (const auto& [word, entryText] : words) {
        expectedWords << word;
        // The centre of each word's rectangle maps to its entry. Hovering there paints the word in
        // hoverColour, and a press there fires the entry once.
        const QPoint at = chart->wordRect(word).center();
        EXPECT_EQ(chart->entryAt(at), entryText);
        sendMouse(chart, QEvent::MouseMove, at);
        EXPECT_EQ(chart->wordColor(word), TFdaohang1::hoverColour()) << word.toStdString();
        EXPECT_EQ(triggers(entryText, [&] { sendMouse(chart, QEvent::MouseButtonPress, at); }), 1)
            << word.toStdString();
    }
    EXPECT_EQ(chart->words(), expectedWords);
    // Moving to a point off every word returns 零售开单 to the palette's WindowText colour.
    sendMouse(chart, QEvent::MouseMove, QPoint(2, 300));
    EXPECT_EQ(chart->wordColor(u"零售开单"_qs), chart->palette().color(QPalette::WindowText));
    // The help word opens the manual of the read-only folder, or says that it is missing.
    EXPECT_EQ(prompts->opened.filter(u"Kelvara操作说明书.html"_qs).size() +
                  prompts->texts().filter(u"Kelvara操作说明书.html"_qs).size(),
              1);

    // The banner opens the web page on a double click.
    prompts->opened.clear();
    // A double click at the centre of the banner opens the vendor web address and nothing else.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(chart->bannerRect().center()),
                    chart->mapToGlobal(QPointF(chart->bannerRect().center())), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &dbl);
    EXPECT_EQ(prompts->opened, QStringList{vendorWebAddress()});

    // Closing the chart unchecks the mark once the deferred delete has run, and triggering the
    // mark opens a new chart.
    chart->closeForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mark->isChecked());
    mark->trigger();
    EXPECT_TRUE(mark->isChecked());
    EXPECT_NE(mainWindow->childWindows().find<TFdaohang1>(), nullptr);
}

// A point 40 pixels above a word's centre lies inside its box but off the word, and entryAt still
// maps it to the entry. For 批发员 the retail box fires nothing, while the wholesale box fires 批发
// once.
TEST_F(MainWindowTest, ChartBoxesRespectThePermissions)
{
    addOperator(u"批发员"_qs, {u"批发开单"_qs});
    relogin(u"批发员"_qs, u"1"_qs);
    mainWindow->showNavigationChart();
    auto* chart = mainWindow->childWindows().find<TFdaohang1>();
    // A point inside the retail box but off its word.
    const QPoint box = chart->wordRect(u"零售开单"_qs).center() - QPoint(0, 40);
    EXPECT_EQ(chart->entryAt(box), u"零售"_qs);
    EXPECT_EQ(triggers(u"零售"_qs, [&] { sendMouse(chart, QEvent::MouseButtonPress, box); }), 0);
    const QPoint wholesale = chart->wordRect(u"批发开单"_qs).center() - QPoint(0, 40);
    EXPECT_EQ(triggers(u"批发"_qs, [&] { sendMouse(chart, QEvent::MouseButtonPress, wholesale); }), 1);
}

} // namespace

#include "mainwindow_test.moc"
