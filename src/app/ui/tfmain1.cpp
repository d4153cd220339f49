/*
 * Main window: builds the menu bar, tool bar and status bar, then connects every menu entry to a
 * screen. Screens are looked up first in the window's own entries and then in the subsystem
 * registry. The global Fmain1 points at the one live window, and the shell's child-window list and
 * session follow it. On first show, applyLogin() reads the operator from the row that the login
 * dialog left current and enables entries by permission. Closing goes through askToLeave() unless
 * endProgram() has set m_ending.
 */
#include "app/ui/tfmain1.h"

#include "admin/ui/tfbeifen1.h"
#include "admin/ui/tfhuifu1.h"
#include "admin/ui/tfqingkong1.h"
#include "admin/ui/tftjyh1.h"
#include "admin/ui/tfyasuo1.h"
#include "app/appinfo.h"
#include "app/datamodule.h"
#include "app/loginguard.h"
#include "app/mainmenu.h"
#include "app/operators.h"
#include "app/ui/screens.h"
#include "app/ui/tfdanwei1.h"
#include "app/ui/tfdaohang1.h"
#include "app/ui/tflikai1.h"
#include "db/schema.h"
#include "store/clock.h"
#include "ui/prompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// Set by the constructor and cleared only by the destructor of the same window. Other code checks
// it for null before use.
TFmain1* Fmain1 = nullptr;

// Used both as the screen name and as the target of the web-site entry.
QString vendorWebAddress()
{
    return QStringLiteral("https://www.kelvara.example/");
}

TFmain1::TFmain1(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_children(m_mdi)
{
    setObjectName(QStringLiteral("TFmain1"));
    setCentralWidget(m_mdi);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A window opened from a maximised one keeps its frame and its own size; closing a window gives the
    // focus back to the one used before it, not to the oldest one (the navigation chart).
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Build order matters: screens must be registered before connectEntries() looks them up. The
    // tool bar resolves entries only when a button is clicked.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    Fmain1 = this;
    shell::setChildWindows(&m_children);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    registerOwnEntries();
    registerSubsystemScreens();
    connectEntries();
}

TFmain1::~TFmain1()
{
    // Cleared only when this window is the current one, so destroying some other instance leaves
    // the global state alone.
    if (Fmain1 == this) {
        Fmain1 = nullptr;
        shell::setChildWindows(nullptr);
        shell::setSession(Session{});
    }
}

void TFmain1::refreshCaption()
{
    QString shop;
    // The table is opened only if closed. An empty table leaves the shop name blank inside the
    // brackets.
    if (!DM1->ATdanwei1->isOpen())
        DM1->ATdanwei1->open();
    if (!DM1->ATdanwei1->isEmpty()) {
        DM1->ATdanwei1->first();
        shop = DM1->ATdanwei1->text(QStringLiteral("mczc"));
    }
    setWindowTitle(productTitle() + QStringLiteral("［使用单位：") + shop + QStringLiteral("］"));
}

void TFmain1::buildMenus()
{
    for (const mainmenu::Menu& m : mainmenu::menus()) {
        QMenu* menu = menuBar()->addMenu(m.title);
        for (const QString& text : m.entries) {
            QAction* a = menu->addAction(text);
            // Each entry is keyed by its visible text, the same text used by the tool bar, the
            // navigation chart, screenOf() and the permission gates.
            m_entries.insert(text, a);
            m_entryOrder.append(text);
            if (m.separatorsAfter.contains(text))
                menu->addSeparator();
        }
    }
    QAction* exit = menuBar()->addAction(mainmenu::exitTopLevel());
    m_entries.insert(mainmenu::exitTopLevel(), exit);
    m_entryOrder.append(mainmenu::exitTopLevel());
    // The menus must contain this entry, because value() on a missing key gives null here.
    m_entries.value(QStringLiteral("显示业务导航图"))->setCheckable(true);
}

void TFmain1::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    for (const mainmenu::ToolButton& b : mainmenu::toolButtons()) {
        auto* button = new QToolButton(bar);
        button->setText(b.caption);
        button->setToolTip(b.hint);
        button->setIcon(QIcon::fromTheme(b.icon));
        button->setIconSize(QSize(22, 22));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(65, 45);
        const QString entryText = b.entry;
        // A button presses its menu entry, so a disabled entry makes the button do nothing.
        connect(button, &QToolButton::clicked, this, [this, entryText] { entry(entryText)->trigger(); });
        bar->addWidget(button);
        m_buttons.insert(b.caption, button);
    }
}

void TFmain1::buildStatusBar()
{
    // Widths are indexed by panel number, in the same order as the panels are added to the status
    // bar.
    static const int widths[PanelCount] = {150, 400, 200, 100};
    for (int i = 0; i < PanelCount; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setFixedWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(m_panels[i]);
    }
    m_panels[OperatorPanel]->setText(QStringLiteral("操作员："));
    m_panels[ClockPanel]->setAlignment(Qt::AlignCenter);
    m_panels[WelcomePanel]->setText(QStringLiteral("欢迎使用") + productTitle());
    m_panels[EditionPanel]->setText(QStringLiteral("单机版"));
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &TFmain1::refreshClock);
    m_clock->start();
    // Called once at once so the clock panel is not blank during the first second.
    refreshClock();
}

QString TFmain1::clockText(const QDateTime& at)
{
    // The Chinese locale makes dddd a Chinese weekday name. For example, a Monday shows as 星期一
    // between the date and the time.
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    return chinese.toString(at, QStringLiteral("yyyy年MM月dd日 dddd hh时mm分ss秒"));
}

void TFmain1::refreshClock()
{
    m_panels[ClockPanel]->setText(QStringLiteral("现在时刻：") + clockText(Clock::now()));
}

QAction* TFmain1::entry(const QString& menuEntryText) const
{
    return m_entries.value(menuEntryText, nullptr);
}

QToolButton* TFmain1::toolButton(const QString& caption) const
{
    return m_buttons.value(caption, nullptr);
}

QLabel* TFmain1::statusPanel(int index) const
{
    // Out-of-range indexes give null instead of reading past the panel array.
    return index >= 0 && index < 4 ? m_panels[index] : nullptr;
}

void TFmain1::own(const QString& text, const QString& screenName, const std::function<void()>& f)
{
    // Wraps a plain function as a screen opener and ignores the ScreenHost it is given.
    m_own.add({text, screenName, [f](ScreenHost&) { f(); }});
}

void TFmain1::registerOwnEntries()
{
    own(QStringLiteral("店铺信息"), QStringLiteral("TFdanwei1"), [this] { editShopInformation(); });
    own(QStringLiteral("清空数据库"), QStringLiteral("TFqingkong1"), [this] { runModal<TFqingkong1>(); });
    own(QStringLiteral("备份数据库"), QStringLiteral("TFbeifen1"), [this] { runModal<TFbeifen1>(); });
    own(QStringLiteral("恢复数据库"), QStringLiteral("TFhuifu1"), [this] {
        runModal<TFhuifu1>();
        // The restored database may name another shop.
        refreshCaption();
    });
    own(QStringLiteral("压缩数据库"), QStringLiteral("TFyasuo1"), [this] { runModal<TFyasuo1>(); });
    own(QStringLiteral("暂时离开系统"), QStringLiteral("TFlikai1"), [this] { lockProgram(); });
    own(QStringLiteral("更改我的密码"), QStringLiteral("TFtjyh1"), [this] { changeMyPassword(); });
    // Both leave through the window's close, which asks first.
    own(QStringLiteral("退出"), QStringLiteral("TFmain1"), [this] { close(); });
    own(mainmenu::exitTopLevel(), QStringLiteral("TFmain1"), [this] { close(); });
    own(QStringLiteral("显示业务导航图"), QStringLiteral("TFdaohang1"), [this] { showNavigationChart(); });
    own(QStringLiteral("访问Kelvara软件网站"), vendorWebAddress(),
        [] { prompt().shellOpen(vendorWebAddress()); });
}

const ScreenEntry* TFmain1::screenOf(const QString& menuEntryText) const
{
    // Own entries are searched first, so they take precedence over a registry screen with the same
    // text.
    if (const ScreenEntry* e = m_own.find(menuEntryText))
        return e;
    return screenRegistry().find(menuEntryText);
}

void TFmain1::connectEntries()
{
    // An entry without a screen stays inert and a registered screen without an entry is never opened: the
    // menu test names both.
    for (const QString& text : m_entryOrder) {
        const ScreenEntry* e = screenOf(text);
        if (!e)
            continue;
        // The opener is copied out of the entry so the connection does not hold a pointer into the
        // registry.
        const auto open = e->open;
        connect(entry(text), &QAction::triggered, this,
                [this, open] { runCommand(this, [this, &open] { open(*this); }); });
    }
}

void TFmain1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Login is applied once, on the first show, so later hide/show cycles do not repeat it.
    if (!m_loginApplied)
        runCommand(this, [this] { applyLogin(); });
}

void TFmain1::applyLogin()
{
    // Set before any database work, so a failing applyLogin() is not retried on the next show.
    m_loginApplied = true;
    // Reads the row that the login dialog left current in AQyhsz1.
    STyhm1 = DM1->AQyhsz1->text(QStringLiteral("yhmc"));
    m_panels[OperatorPanel]->setText(QStringLiteral("操作员：") + STyhm1);
    applyPermissions(STyhm1);
}

void TFmain1::showLoginFailures(int failures)
{
    // Zero failures, and any negative count, leave the welcome text unchanged.
    if (failures <= 0)
        return;
    QLabel* panel = m_panels[WelcomePanel];
    panel->setText(loginguard::failuresText(failures));
    panel->setToolTip(QStringLiteral("自上次成功登录以来，密码输错 %1 次").arg(failures));
    panel->setStyleSheet(QStringLiteral("color: #c00000"));
}

void TFmain1::applyPermissions(const QString& operatorName)
{
    Session s;
    // A connection-only session is enough to query permissions. Name and flags are filled in after
    // the gates.
    s.connection = DM1->ADOC1;
    const QStringList held = operators::permissionsOf(s, operatorName);
    auto holds = [&held](const QString& permission) { return held.contains(permission); };
    for (const mainmenu::Gate& g : mainmenu::gates()) {
        const bool on = holds(g.permission);
        for (const QString& e : g.entries)
            entry(e)->setEnabled(on);
        // Runs when the gate of the last sales permission is reached, so it overrides what that
        // gate set for the list entry. An operator holding only the first permission still gets
        // the list.
        if (g.permission == mainmenu::salesListPermissions().last()) {
            // The sales document list needs either of the two sales permissions.
            const QStringList both = mainmenu::salesListPermissions();
            entry(mainmenu::salesListEntry())->setEnabled(holds(both[0]) || holds(both[1]));
        }
    }
    s.operatorName = operatorName;
    s.administrator = operatorName == schema::administratorName();
    s.mayZeroStock = holds(mainmenu::zeroStockPermission());
    s.maySeeStockPrices = holds(mainmenu::stockPricePermission());
    // The two flags are also kept as display texts.
    STkcsc = s.mayZeroStock ? QStringLiteral("归零") : QStringLiteral("不归零");
    STkcjg = s.maySeeStockPrices ? QStringLiteral("显示价格") : QStringLiteral("不显价格");
    m_session = s;
    // Screens work in the logged-in operator's session from now on.
    if (Fmain1 == this)
        shell::setSession(s);
}

void TFmain1::showNavigationChart()
{
    QAction* mark = entry(QStringLiteral("显示业务导航图"));
    // Tested before open() so the destroyed connection is made once per chart window, not on every
    // trigger.
    const bool isNew = !m_children.find<TFdaohang1>();
    TFdaohang1* chart = m_children.open<TFdaohang1>();
    if (isNew) {
        connect(chart, &QObject::destroyed, mark, [mark] { mark->setChecked(false); });
        // Resizes the MDI frame to fit the fixed-size chart.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(chart->parentWidget()))
            sub->adjustSize();
    }
    // Triggering a checkable action toggles it, so the mark is forced back on when the chart is
    // already open.
    mark->setChecked(true);
}

void TFmain1::lockProgram()
{
    TFlikai1 lock(STyhm1, this);
    // Any result other than Accepted ends the program, and endProgram() skips the exit question.
    if (prompt().exec(&lock) != QDialog::Accepted)
        endProgram();
}

void TFmain1::changeMyPassword()
{
    TFtjyh1 dialog(this);
    dialog.prepareChangeMyPassword(STyhm1);
    prompt().exec(&dialog);
}

void TFmain1::editShopInformation()
{
    {
        TFdanwei1 dialog(this);
        prompt().exec(&dialog);
    }
    refreshCaption();
}

bool TFmain1::askToLeave()
{
    // The file must be free for a backup, so the connection goes first; it opens again on the next query.
    DM1->closeConnection();
    if (!confirm(this, QStringLiteral("确定要退出本系统吗？")))
        return false;
    if (confirmYesNo(this, QStringLiteral("退出时需要备份数据吗？"))) {
        // The backup runs before returning true, so it completes before the window accepts the
        // close.
        runModal<TFbeifen1>();
    }
    return true;
}

void TFmain1::closeEvent(QCloseEvent* e)
{
    // Once m_ending is set, the question is skipped; this is how lock cancellation closes without
    // asking.
    if (!m_ending && !askToLeave()) {
        e->ignore();
        return;
    }
    m_ending = true;
    m_clock->stop();
    e->accept();
    // Quits the application, not only the window.
    QCoreApplication::quit();
}

void TFmain1::endProgram()
{
    // Set before close() so that closeEvent() accepts without calling askToLeave().
    m_ending = true;
    close();
}
