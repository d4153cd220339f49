/*
 * Lock dialog for an operator who is already logged in. The name is fixed and read-only, and
 * unlockClick() runs the same guard-then-password sequence as the login dialog against that
 * operator's stored password. Accept unlocks; the caller treats any other result as the end of the
 * program. Closing the window is ignored, so the dialog ends only through its two buttons.
 */
#include "app/ui/tflikai1.h"

#include "app/datamodule.h"
#include "app/loginguard.h"
#include "app/operators.h"
#include "app/ui/tfmain1.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFlikai1::TFlikai1(const QString& operatorName, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFlikai1"));
    setWindowTitle(QStringLiteral("本系统已被锁定，请输入用户密码，解除锁定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumWidth(420);

    // The name comes from the caller and cannot be edited, so only this operator can unlock.
    Edit1 = new QLineEdit(operatorName, this);
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    makePasswordEntry(Edit2);
    unlockButton = plainButton(QStringLiteral("解锁"), this);
    cancelButton = plainButton(QStringLiteral("取消"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("当前用户"), Edit1);
    form->addRow(QStringLiteral("用户密码"), Edit2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(unlockButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(unlockButton, &QPushButton::clicked, this, &TFlikai1::unlockClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the password field unlocks, as the only entry in the chain.
    new EnterChain(this, {Edit2}, [this] { unlockClick(); });
    Edit2->setFocus();
}

void TFlikai1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Edit2->setFocus();
}

void TFlikai1::unlockClick()
{
    runCommand(this, [this] {
        const QString name = Edit1->text();
        // If the operator row is not found, the dialog silently stays open, unlike the login
        // dialog, which gives a message.
        if (!openOperatorRow(*DM1->AQyhsz1, name))
            return;
        // As at login, a refused try is rejected before the password is compared.
        if (const auto refusal = loginguard::checkTry(*DM1->ADOC1, name)) {
            showRefusal(this, *refusal);
            return;
        }
        if (Edit2->text() != DM1->AQyhsz1->text(QStringLiteral("yhmm"))) {
            loginguard::recordFailure(*DM1->ADOC1, name);
            notice(this, QStringLiteral("密码错误，不可解锁！"));
            return;
        }
        // A successful unlock resets the guard like a login and may show the failure count in the
        // main window.
        const int failures = loginguard::recordSuccess(*DM1->ADOC1, name);
        if (Fmain1)
            Fmain1->showLoginFailures(failures);
        accept();
    });
}

void TFlikai1::closeEvent(QCloseEvent* e)
{
    // With the window's close swallowed, the only ways out are unlocking or "取消", and the caller
    // ends the program on "取消".
    e->ignore();
}
