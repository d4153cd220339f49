#pragma once

#include "ui/childform.h"
#include "ui/prompt.h"
#include "ui/screenhost.h"
#include "ui/screenregistry.h"
#include "ui/shell.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QString>

class QLabel;
class QMdiArea;
class QTimer;
class QToolButton;
class QAction;

/// The main window: a multi-document frame in which every screen opens, with the menus, the tool bar and
/// the status bar, and the host the screens open in. Its menu entries open what the screen registry names
/// for them. It holds the logged-in operator's name and the two permission markers for the whole run,
/// gates its menu entries by the operator's permissions and owns leaving the program.
class TFmain1 : public QMainWindow, public ScreenHost
{
    Q_OBJECT
public:
    explicit TFmain1(QWidget* parent = nullptr);
    ~TFmain1() override;

    /// Sets the caption from the shop name `mczc` of `ATdanwei1`. Throws DatabaseError when it cannot read
    /// it.
    void refreshCaption();

    QMdiArea* mdiArea() const { return m_mdi; }
    // ScreenHost
    ChildWindows& childWindows() override { return m_children; }
    QWidget* hostWidget() override { return this; }

    /// What a menu entry opens: one of the window's own entries or a subsystem's screen; nullptr for none.
    const ScreenEntry* screenOf(const QString& menuEntryText) const;
    /// The menu entries the window itself opens (the subsystems' are in screenRegistry()).
    const ScreenRegistry& ownEntries() const { return m_own; }
    /// A menu entry by its text ("商品资料", "退出软件"); nullptr for an unknown text. A disabled entry
    /// never triggers.
    QAction* entry(const QString& menuEntryText) const;
    /// A tool button by its caption ("厂商", ...).
    QToolButton* toolButton(const QString& caption) const;
    /// Status panels 0..3.
    QLabel* statusPanel(int index) const;
    /// The one-second timer that refreshes the clock panel.
    const QTimer* clockTimer() const { return m_clock; }

    /// Takes the logged-in operator from the current row of `AQyhsz1` (where the login left it) and applies
    /// the operator's permissions. Runs once, when the window is first shown.
    void applyLogin();
    /// Enables the menu entries and sets the two markers from the operator's rows of `quanxian`.
    void applyPermissions(const QString& operatorName);
    bool loginApplied() const { return m_loginApplied; }

    /// The clock text of the status bar: "2026年12月12日 星期六 09时05分07秒".
    static QString clockText(const QDateTime& at);

    /// Tells in the status bar how many wrong passwords were typed for the operator since the last
    /// successful login ("登录失败 N 次"); none leaves the bar as it is.
    void showLoginFailures(int failures);

    /// Opens the business navigation chart (or brings it forward) and marks its menu entry.
    void showNavigationChart();

    /// Ends the program at once, without the exit questions (the lock screen's "取消").
    void endProgram();
    /// True once the program is on its way out (exit confirmed, or ended at once).
    bool ending() const { return m_ending; }

    /// The logged-in operator's session (made at login; screens get it through shell::session()).
    const Session& session() const { return m_session; }

    /// The logged-in operator's name.
    QString STyhm1;
    /// "归零" or "不归零": may the operator zero the stock.
    QString STkcsc = QStringLiteral("不归零");
    /// "显示价格" or "不显价格": may the operator see stock prices.
    QString STkcjg = QStringLiteral("不显价格");

protected:
    void showEvent(QShowEvent* e) override;
    /// Leaving the program: the connection is closed, then the user confirms and may back up first.
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void registerOwnEntries();
    void connectEntries();
    void refreshClock();
    bool askToLeave();
    void own(const QString& text, const QString& screenName, const std::function<void()>& f);

    /// A modal dialog for one use, with the main window as owner.
    template <class D> int runModal()
    {
        D dialog(this);
        return prompt().exec(&dialog);
    }
    void lockProgram();
    void changeMyPassword();
    void editShopInformation();

    QMdiArea* m_mdi;
    ChildWindows m_children;
    ScreenRegistry m_own;
    QHash<QString, QAction*> m_entries;
    QStringList m_entryOrder;
    QHash<QString, QToolButton*> m_buttons;
    /// The status bar's panels, left to right.
    enum StatusPanel { OperatorPanel, ClockPanel, WelcomePanel, EditionPanel, PanelCount };
    QLabel* m_panels[PanelCount] = {};
    QTimer* m_clock = nullptr;
    Session m_session;
    bool m_loginApplied = false;
    bool m_ending = false;
};

/// The main window of the run (null before start-up made it).
extern TFmain1* Fmain1;

/// The vendor's web page ("访问Kelvara软件网站").
QString vendorWebAddress();
