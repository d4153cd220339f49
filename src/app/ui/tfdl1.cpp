/*
 * Login dialog. The constructor fills the operator combo box through loadOperators(), and
 * okClick() checks the chosen name and password against the operator table. Checks run in a fixed
 * order: name present, operator row found, login guard allows a try, password matches. Only when
 * all four pass does the dialog accept. Failures and successes are recorded with the login guard
 * on the same connection.
 */
#include "app/ui/tfdl1.h"

#include "app/datamodule.h"
#include "app/loginguard.h"
#include "app/operators.h"
#include "app/ui/tfmain1.h"
#include "db/errors.h"
#include "db/schema.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFdl1::TFdl1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFdl1"));
    setWindowTitle(QStringLiteral("登录系统"));
    // Without the close hint the title bar has no close button. Together with closeEvent(), this
    // leaves only the two buttons as ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Tells the operator the administrator's name and the password it starts with, both taken from
    // the schema.
    hintLine = new QLabel(QStringLiteral("“%1”的初始密码为 %2，登录后请及时更改。")
                              .arg(schema::administratorName(), schema::defaultAdministratorPassword()),
                          this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(180);
    Edit1 = new QLineEdit(this);
    makePasswordEntry(Edit1);
    okButton = plainButton(QStringLiteral("确定"), this);
    cancelButton = plainButton(QStringLiteral("取消"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名称"), ComboBox1);
    form->addRow(QStringLiteral("用户密码"), Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hintLine);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &TFdl1::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    new EnterChain(this, {ComboBox1, Edit1}, [this] { okClick(); });

    loadOperators();
}

void TFdl1::loadOperators()
{
    Edit1->clear();
    ComboBox1->setFocus();
    ComboBox1->clear();
    try {
        // Only a CommandError is caught and turned into m_loaded false. Any other exception passes
        // out of the constructor.
        ComboBox1->addItems(loginNames(*DM1->AQyhsz1));
        m_loaded = true;
    } catch (const CommandError&) {
        m_loaded = false;
    }
}

void TFdl1::okClick()
{
    runCommand(this, [this] {
        const QString name = ComboBox1->currentText();
        // A blank selection is refused before any database lookup.
        if (name.trimmed().isEmpty()) {
            notice(this, QStringLiteral("请选择用户名称！"));
            ComboBox1->setFocus();
            return;
        }
        // This also makes the operator's row the current row, which the password comparison below
        // and the main window's applyLogin() read.
        if (!openOperatorRow(*DM1->AQyhsz1, name)) {
            notice(this, QStringLiteral("该用户不存在！"));
            return;
        }
        // The guard is asked before the password is compared, so a refused name gets no password
        // test and no new failure is recorded.
        if (const auto refusal = loginguard::checkTry(*DM1->ADOC1, name)) {
            showRefusal(this, *refusal);
            return;
        }
        // The comparison is exact and untrimmed.
        if (Edit1->text() != DM1->AQyhsz1->text(QStringLiteral("yhmm"))) {
            loginguard::recordFailure(*DM1->ADOC1, name);
            notice(this, QStringLiteral("用户密码不正确！"));
            return;
        }
        // The returned count is shown only when the main window already exists. At start-up Fmain1
        // may still be null.
        const int failures = loginguard::recordSuccess(*DM1->ADOC1, name);
        if (Fmain1)
            Fmain1->showLoginFailures(failures);
        accept();
    });
}

void TFdl1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ComboBox1->setFocus();
}

void TFdl1::closeEvent(QCloseEvent* e)
{
    // Escape still reaches QDialog::reject(), which does not go through closeEvent(), so Esc
    // cancels like "取消".
    e->ignore();
}
