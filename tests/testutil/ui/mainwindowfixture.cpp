/*
 * Builds on the database fixture by making the main window and logging in through the real login
 * dialog. relogin makes a new window before each login, so the permissions are applied to a window
 * made for that operator. It also clears the prompt's messages, so a test sees only its own.
 */
#include "testutil/ui/mainwindowfixture.h"

#include "app/ui/tfdl1.h"
#include "db/schema.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

void MainWindowFixture::SetUp()
{
    DbFixture::SetUp();
    // Stops here when the database setup has already failed, since there is then nothing to log
    // into.
    if (HasFatalFailure())
        return;
    relogin(schema::administratorName(), schema::defaultAdministratorPassword());
}

void MainWindowFixture::TearDown()
{
    mainWindow.reset();
    DbFixture::TearDown();
}

bool MainWindowFixture::login(const QString& name, const QString& password)
{
    TFdl1 dialog;
    if (!dialog.loaded())
        return false;
    const int i = dialog.ComboBox1->findText(name);
    if (i < 0)
        return false;
    dialog.ComboBox1->setCurrentIndex(i);
    dialog.Edit1->setText(password);
    dialog.okClick();
    return dialog.result() == QDialog::Accepted;
}

void MainWindowFixture::relogin(const QString& name, const QString& password)
{
    mainWindow.reset();
    mainWindow = std::make_unique<TFmain1>();
    mainWindow->refreshCaption();
    ASSERT_TRUE(login(name, password)) << name.toStdString();
    mainWindow->applyLogin();
    prompts->clear();
}

QAction* MainWindowFixture::entry(const QString& text)
{
    QAction* a = mainWindow->entry(text);
    EXPECT_NE(a, nullptr) << text.toStdString();
    return a;
}

void MainWindowFixture::press(const QString& text)
{
    if (QAction* a = entry(text))
        a->trigger();
}
