/*
 * Drives the login dialog TFdl1, the lock screen TFlikai1 and the change-my-password dialog
 * TFtjyh1 against the fixture's database and main window. The tests check what each accepts,
 * refuses and reports through the recorded prompts. Wrong passwords are counted across the login
 * and the lock screen: after five in a row, the next try is refused with a wait measured on the
 * fixed clock. After the next success, the failure count appears on the main window's status
 * panel. A last test starts the whole program and cancels at the login.
 */
#include "admin/ui/tftjyh1.h"
#include "app/paths.h"
#include "app/ui/startup.h"
#include "app/ui/tfdl1.h"
#include "app/ui/tflikai1.h"
#include "db/schema.h"
#include "store/clock.h"
#include "testutil/ui/mainwindowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// This operator exists in every fresh database; the tests below type 888 as its password.
const QString admin = QStringLiteral("系统管理员");

class LoginTest : public MainWindowFixture
{
};

TEST_F(LoginTest, OffersEveryOperatorAndTellsTheDefaultPassword)
{
    // 张三 is stored with an empty password, so a second operator is listed after the administrator.
    exec(QStringLiteral("insert into yhsz (yhmc, yhmm) values (?, ?)"), {QStringLiteral("张三"), QString()});
    TFdl1 d;
    ASSERT_TRUE(d.loaded());
    ASSERT_EQ(d.ComboBox1->count(), 2);
    EXPECT_EQ(d.ComboBox1->itemText(0), admin);
    EXPECT_EQ(d.ComboBox1->itemText(1), QStringLiteral("张三"));
    EXPECT_FALSE(d.ComboBox1->isEditable());
    EXPECT_EQ(d.Edit1->echoMode(), QLineEdit::Password);
    // The hint's password is taken from schema rather than written out here, so the test follows
    // it.
    EXPECT_TRUE(d.hintLine->text().contains(schema::defaultAdministratorPassword()));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("登录系统"));
}

TEST_F(LoginTest, RefusesAWrongPasswordAndAcceptsTheExactOne)
{
    exec(QStringLiteral("update yhsz set yhmm=? where yhmc=?"), {QStringLiteral("Abc"), admin});
    struct Case
    {
        const char* typed;
        bool accepted;
    };
    // A minute between tries: five wrong passwords in a row make a quick sixth try wait.
    const QDateTime start(QDate(2026, 12, 13), QTime(8, 0));
    FixedClock clock(start);
    int minute = 0;
    // Letter case and blanks count: only the exact text matches, and an empty try is just another
    // wrong one.
    for (const Case& c : {Case{"abc", false}, Case{"ABC", false}, Case{"Abc ", false}, Case{" Abc", false},
                          Case{"", false}, Case{"Abc", true}}) {
        clock.set(start.addSecs(60 * ++minute));
        prompts->clear();
        EXPECT_EQ(login(admin, QString::fromUtf8(c.typed)), c.accepted) << c.typed;
        if (!c.accepted) {
            // Each wrong password shows exactly one message.
            ASSERT_EQ(prompts->messages.size(), 1u) << c.typed;
            EXPECT_EQ(prompts->last().text, QStringLiteral("用户密码不正确！"));
            EXPECT_EQ(prompts->last().caption, QStringLiteral("提示"));
            EXPECT_EQ(prompts->last().icon, Prompt::Icon::Information);
        }
    }
    // The accepted operator's row is left current for the main window.
    EXPECT_EQ(DM1->AQyhsz1->text(QStringLiteral("yhmc")), admin);
}

TEST_F(LoginTest, AfterFiveWrongPasswordsTheNextTryWaitsAndTheFailuresAreTold)
{
    const QDateTime start(QDate(2026, 12, 13), QTime(8, 0));
    FixedClock clock(start);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(login(admin, u"猜的"_qs));
    prompts->clear();
    // Even the right password waits: the try is not looked at.
    EXPECT_FALSE(login(admin, schema::defaultAdministratorPassword()));
    // The wait is five seconds from the fifth failure.
    EXPECT_EQ(prompts->texts(), QStringList{u"密码连续输错 5 次，请 5 秒后再试！"_qs});
    clock.set(start.addSecs(3));
    prompts->clear();
    EXPECT_FALSE(login(admin, u"又猜的"_qs));
    // Three seconds later, 5 − 3 = 2 seconds are left, and the message counts down with the clock.
    EXPECT_EQ(prompts->texts(), QStringList{u"密码连续输错 5 次，请 2 秒后再试！"_qs});
    clock.set(start.addSecs(5));
    // Once the five seconds are over the right password logs in. The success shows the five
    // failures on status panel 2, and the count starts afresh.
    EXPECT_TRUE(login(admin, schema::defaultAdministratorPassword()));
    EXPECT_EQ(mainWindow->statusPanel(2)->text(), u"登录失败 5 次"_qs);

    // The lock screen counts with the login and tells the count when unlocked.
    TFlikai1 lock(admin);
    // The clock still stands at five seconds. Five wrong unlocks start a new wait, and the sixth
    // is refused with the wait message.
    for (int i = 0; i < 6; ++i) {
        lock.Edit2->setText(u"忘了"_qs);
        lock.unlockClick();
    }
    EXPECT_EQ(prompts->last().text, u"密码连续输错 5 次，请 5 秒后再试！"_qs);
    // A minute later the right password unlocks, and the panel again reports 5 failures.
    clock.set(start.addSecs(60));
    lock.Edit2->setText(schema::defaultAdministratorPassword());
    lock.unlockClick();
    EXPECT_EQ(lock.result(), QDialog::Accepted);
    EXPECT_EQ(mainWindow->statusPanel(2)->text(), u"登录失败 5 次"_qs);
    // Counted afresh after each success.
    EXPECT_TRUE(login(admin, schema::defaultAdministratorPassword()));
}

TEST_F(LoginTest, AnOperatorDeletedMeanwhileDoesNotExist)
{
    exec(QStringLiteral("insert into yhsz (yhmc, yhmm) values (?, ?)"), {QStringLiteral("张三"), QString()});
    TFdl1 d;
    d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(QStringLiteral("张三")));
    // 张三 is deleted after the dialog listed it. okClick finds no such operator and refuses with
    // 该用户不存在！.
    exec(QStringLiteral("delete from yhsz where yhmc=?"), {QStringLiteral("张三")});
    d.okClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("该用户不存在！")});
}

TEST_F(LoginTest, NoOperatorChosen)
{
    // With no operators the list is empty, and OK asks for one instead of accepting.
    exec(QStringLiteral("delete from yhsz"));
    TFdl1 d;
    EXPECT_EQ(d.ComboBox1->count(), 0);
    d.okClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("请选择用户名称！")});
}

TEST_F(LoginTest, EnterMovesFromTheListToThePasswordAndThenLogsIn)
{
    TFdl1 d;
    d.show();
    d.ComboBox1->setFocus();
    // Enter in the list moves focus to the password field; Enter there logs in with 888.
    QTest::keyClick(d.ComboBox1, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.Edit1);
    QTest::keyClicks(d.Edit1, QStringLiteral("888"));
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(LoginTest, EscapeCancelsAndTheWindowCloseIsSwallowed)
{
    TFdl1 d;
    d.show();
    // While shown, close() is refused; Escape closes the dialog with a Rejected result.
    EXPECT_FALSE(d.close()); // Alt+F4 and the title bar cannot close it
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(LoginTest, ChangingMyPasswordNeedsTheOldOneAndAcceptsAnEmptyNewOne)
{
    // Through the menu entry, as the operator does it.
    prompts->dialogs.push_back([](QDialog* dlg) {
        // The queued handler stands in for the dialog the menu entry opens, and it returns that
        // dialog's result.
        auto* d = qobject_cast<TFtjyh1*>(dlg);
        EXPECT_EQ(d->ST1->text(), QStringLiteral("更改我的密码"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("更改我的密码"));
        EXPECT_EQ(d->ST3->text(), QStringLiteral("原设密码"));
        EXPECT_EQ(d->ST4->text(), QStringLiteral("新设密码"));
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("系统管理员"));
        EXPECT_TRUE(d->Edit1->isReadOnly());
        d->Edit2->setText(QStringLiteral("888 ")); // a trailing blank is a wrong old password
        d->Edit3->setText(QStringLiteral("x"));
        // The wrong old password is refused with 原密码录入错误！, and nothing is saved.
        d->saveClick();
        EXPECT_NE(d->result(), QDialog::Accepted);
        d->Edit2->setText(QStringLiteral("888"));
        d->Edit3->clear();
        // An empty new password is saved: afterwards the empty password logs in and 888 no longer
        // does.
        d->saveClick();
        return d->result();
    });
    press(QStringLiteral("更改我的密码"));
    EXPECT_EQ(prompts->texts(),
              (QStringList{QStringLiteral("原密码录入错误！"), QStringLiteral("密码更改成功！")}));
    EXPECT_EQ(scalar(QStringLiteral("select yhmm from yhsz where yhmc=?"), {admin}).toString(), QString());
    EXPECT_TRUE(login(admin, QString()));
    EXPECT_FALSE(login(admin, QStringLiteral("888")));
}

TEST_F(LoginTest, CloseChangesNothing)
{
    TFtjyh1 d;
    d.prepareChangeMyPassword(admin);
    d.Edit2->setText(QStringLiteral("888"));
    d.Edit3->setText(QStringLiteral("new"));
    // The close button leaves the stored password as it was, even with both fields filled.
    d.closeButton->click();
    EXPECT_EQ(scalar(QStringLiteral("select yhmm from yhsz where yhmc=?"), {admin}).toString(),
              QStringLiteral("888"));
}

TEST_F(LoginTest, UnlockNeedsTheCurrentPasswordAfterAChange)
{
    {
        TFtjyh1 d;
        d.prepareChangeMyPassword(admin);
        d.Edit2->setText(QStringLiteral("888"));
        d.Edit3->setText(QStringLiteral("Neu"));
        d.saveClick();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    prompts->clear();
    TFlikai1 lock(admin);
    EXPECT_EQ(lock.Edit1->text(), admin);
    EXPECT_TRUE(lock.Edit1->isReadOnly());
    // The old password, a different letter case and a trailing blank are each refused with
    // 密码错误，不可解锁！.
    for (const char* wrong : {"888", "neu", "Neu "}) {
        lock.Edit2->setText(QString::fromUtf8(wrong));
        lock.unlockClick();
        EXPECT_NE(lock.result(), QDialog::Accepted) << wrong;
    }
    EXPECT_EQ(prompts->texts(), QStringList(3, QStringLiteral("密码错误，不可解锁！")));
    lock.Edit2->setText(QStringLiteral("Neu"));
    lock.unlockClick();
    EXPECT_EQ(lock.result(), QDialog::Accepted);
}

TEST_F(LoginTest, LockingAndUnlockingKeepsTheProgramAndCancelEndsItAtOnce)
{
    // The first lock is unlocked with the right password, so the program keeps running; the second
    // is cancelled, which ends it.
    prompts->dialogs.push_back([](QDialog* dlg) {
        auto* lock = qobject_cast<TFlikai1*>(dlg);
        EXPECT_EQ(lock->Edit1->text(), QStringLiteral("系统管理员"));
        lock->Edit2->setText(QStringLiteral("888"));
        lock->unlockClick();
        return lock->result();
    });
    press(QStringLiteral("暂时离开系统"));
    EXPECT_FALSE(mainWindow->ending());

    prompts->dialogs.push_back([](QDialog* dlg) {
        qobject_cast<TFlikai1*>(dlg)->cancelButton->click();
        return dlg->result();
    });
    press(QStringLiteral("暂时离开系统"));
    EXPECT_TRUE(mainWindow->ending());
    EXPECT_TRUE(prompts->messages.empty()); // no exit question, no backup offer
}

TEST_F(LoginTest, AnUnknownOperatorOnTheLockScreenStaysLockedSilently)
{
    // An operator not in yhsz cannot unlock, and no message is shown.
    TFlikai1 lock(QStringLiteral("无此人"));
    lock.Edit2->setText(QString());
    lock.unlockClick();
    EXPECT_NE(lock.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts->messages.empty());
}

} // namespace

namespace {

TEST(LoginAtStartUp, CancellingTheLoginEndsTheProgramBeforeTheMainWindowShows)
{
    QTemporaryDir d;
    // The first start only creates a database in the temporary folder and returns 0.
    StartOptions o = parseArguments({u"kelvara"_qs, u"--create-database"_qs, d.path()});
    ASSERT_EQ(startProgram(o), 0);
    PromptScope prompts;
    bool loginShown = false;
    // The handler sees the login dialog while the main window is hidden behind it, then cancels.
    prompts->dialogs.push_back([&loginShown](QDialog* dlg) {
        auto* login = qobject_cast<TFdl1*>(dlg);
        loginShown = login != nullptr;
        // The main window and the chart exist already, hidden behind the login.
        EXPECT_NE(Fmain1, nullptr);
        EXPECT_FALSE(Fmain1 && Fmain1->isVisible());
        if (login)
            login->cancelButton->click();
        return dlg->result();
    });
    o = parseArguments({u"kelvara"_qs, u"--data-dir"_qs, d.path(), u"--no-splash"_qs});
    EXPECT_EQ(startProgram(o), 0);
    EXPECT_TRUE(loginShown);
    // After the cancel, the start still returns 0, and both the main window and DM1 are gone.
    EXPECT_EQ(Fmain1, nullptr);
    EXPECT_EQ(DM1, nullptr);
    EXPECT_TRUE(prompts->messages.empty());
    // Clears the data folder the start set, so later tests do not inherit this temporary one.
    setDataFolder(QString());
}

} // namespace
