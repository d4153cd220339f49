/*
 * Builds the backup, restore, compaction and clearing dialogs and hands their work to dbcare. Each
 * dialog gathers its input, wraps *DM1 in a DataModuleHolder as the DataHolder that dbcare closes
 * and reopens, and runs the operation inside runCommand. It then reports success, or the
 * failureText reason, with notice. Backup and restore share the file row and button row built by
 * the local helpers. Clearing builds one check box per dbcare::areas() entry and maps the checked
 * boxes back to areas by index.
 */
#include "admin/dbcare.h"
#include "admin/ui/dataholder.h"
#include "admin/ui/tfbeifen1.h"
#include "admin/ui/tfhuifu1.h"
#include "admin/ui/tfqingkong1.h"
#include "admin/ui/tfyasuo1.h"
#include "app/datamodule.h"
#include "store/clock.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString backupFilter()
{
    // Qt takes the patterns from the last ASCII parentheses; the full-width pair is only part of
    // the caption the user sees.
    return QStringLiteral("数据备份文件（*.bak）(*.bak)");
}

/// The file line of the backup and restore dialogs: a label, the entry and its small browse button.
QHBoxLayout* fileRow(QWidget* parent, const QString& label, QLineEdit*& edit, QPushButton*& browse)
{
    edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setMinimumWidth(320);
    browse = plainButton(QStringLiteral("…"), parent);
    browse->setFixedWidth(28);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, parent));
    // Stretch factor 1 gives the entry all spare width while the label and the 28-pixel button
    // keep their size.
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return row;
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge of the row.
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace

// --- Backup ---

TFbeifen1::TFbeifen1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFbeifen1"));
    setWindowTitle(QStringLiteral("数据备份（请先关闭其他窗口）"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow(this, QStringLiteral("保存数据备份文件"), Edit1, browseButton));
    backupButton = plainButton(QStringLiteral("备份"), this);
    cancelButton = plainButton(QStringLiteral("取消"), this);
    layout->addLayout(buttonRow({backupButton, cancelButton}));

    connect(browseButton, &QPushButton::clicked, this, &TFbeifen1::browseClick);
    connect(backupButton, &QPushButton::clicked, this, &TFbeifen1::backupClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in an empty entry opens the save dialog instead of attempting a backup with no file
    // name.
    new EnterChain(this, {Edit1}, [this] { Edit1->text().isEmpty() ? browseClick() : backupClick(); });

    // The folder is made before the proposed name inside it is shown, so the default target and
    // the browse start point lie in an existing folder.
    dbcare::ensureBackupFolder();
    // On 2026-12-12 this proposes the backup folder + "KLV20261212.bak".
    Edit1->setText(dbcare::proposedBackupFile(Clock::today()));
    Edit1->setFocus();
}

void TFbeifen1::browseClick()
{
    // The start name has no ".bak"; withBackupSuffix adds it when the chosen name lacks it
    // ("KLV20261212" becomes "KLV20261212.bak"), while "a.bak.old" is kept as it is because it
    // holds ".bak".
    const QString start =
        QDir(dbcare::backupFolder()).filePath(QStringLiteral("KLV") + Clock::today().toString(u"yyyyMMdd"));
    const QString chosen =
        prompt().saveFileName(this, QStringLiteral("保存数据备份文件"), start, backupFilter());
    if (!chosen.isEmpty())
        Edit1->setText(dbcare::withBackupSuffix(chosen));
}

void TFbeifen1::backupClick()
{
    // Whitespace alone counts as empty, and the file dialog is opened at once so a name can be
    // picked.
    if (Edit1->text().trimmed().isEmpty()) {
        notice(this, QStringLiteral("数据库备份文件不可为空！"));
        browseClick();
        return;
    }
    runCommand(this, [this] {
        QString why;
        // The holder lives only for this one operation, inside the command.
        DataModuleHolder holder(*DM1);
        const bool ok = dbcare::backup(holder, Edit1->text(), &why);
        notice(this, ok ? QStringLiteral("数据库备份成功！")
                        : dbcare::failureText(QStringLiteral("数据库备份失败！"), why));
        // The dialog closes after the notice whether the backup succeeded or failed.
        accept();
    });
}

// --- Restore ---

TFhuifu1::TFhuifu1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFhuifu1"));
    setWindowTitle(QStringLiteral("数据恢复（请先关闭其他窗口）"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow(this, QStringLiteral("打开数据备份文件"), Edit1, browseButton));
    restoreButton = plainButton(QStringLiteral("恢复"), this);
    cancelButton = plainButton(QStringLiteral("取消"), this);
    layout->addLayout(buttonRow({restoreButton, cancelButton}));

    connect(browseButton, &QPushButton::clicked, this, &TFhuifu1::browseClick);
    connect(restoreButton, &QPushButton::clicked, this, &TFhuifu1::restoreClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    new EnterChain(this, {Edit1}, [this] { Edit1->text().isEmpty() ? browseClick() : restoreClick(); });
    Edit1->setFocus();
}

void TFhuifu1::browseClick()
{
    const QString chosen = prompt().openFileName(this, QStringLiteral("打开数据备份文件"),
                                                 dbcare::backupFolder(), backupFilter());
    if (!chosen.isEmpty())
        Edit1->setText(chosen);
}

void TFhuifu1::restoreClick()
{
    if (Edit1->text().trimmed().isEmpty()) {
        notice(this, QStringLiteral("数据库备份文件不可为空！"));
        browseClick();
        return;
    }
    // Confirmation is asked only once a file name is present; declining leaves the dialog open
    // with the entry as it was.
    if (!confirm(this, QStringLiteral("真的要恢复数据库吗？")))
        return;
    runCommand(this, [this] {
        QString why;
        DataModuleHolder holder(*DM1);
        switch (dbcare::restore(holder, Edit1->text(), &why)) {
        case dbcare::RestoreResult::Restored:
            notice(this, QStringLiteral("数据库恢复成功！"));
            // Only a successful restore closes the dialog; for NotADatabase and CopyFailed it
            // stays open with the entry kept, so another file can be tried.
            accept();
            break;
        case dbcare::RestoreResult::NotADatabase:
            notice(this, QStringLiteral("所选文件不是本软件的数据备份，当前数据库保持不变！"));
            break;
        case dbcare::RestoreResult::CopyFailed:
            notice(this, dbcare::failureText(QStringLiteral("数据库恢复失败！"), why));
            break;
        }
    });
}

// --- Compaction ---

TFyasuo1::TFyasuo1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFyasuo1"));
    setWindowTitle(QStringLiteral("压缩数据（请先关闭其他窗口）"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("1、压缩数据能有效减少数据文件大小，提高软件运行速度"), this));
    layout->addWidget(
        new QLabel(QStringLiteral("2、软件使用一段时间后，数据会越来越多，文件越来越大"), this));
    compactButton = plainButton(QStringLiteral("压缩"), this);
    cancelButton = plainButton(QStringLiteral("取消"), this);
    layout->addLayout(buttonRow({compactButton, cancelButton}));
    connect(compactButton, &QPushButton::clicked, this, &TFyasuo1::compactClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFyasuo1::compactClick()
{
    // Declining here closes the whole dialog, unlike restore, which stays open when its question
    // is declined.
    if (!confirm(this, QStringLiteral("确定要压缩当前数据库吗？"))) {
        reject();
        return;
    }
    runCommand(this, [this] {
        QString why;
        DataModuleHolder holder(*DM1);
        const bool ok = dbcare::compact(holder, &why);
        notice(this, ok ? QStringLiteral("数据库压缩成功！")
                        : dbcare::failureText(QStringLiteral("数据库压缩失败！"), why));
        // As with backup, the dialog closes after the notice on success and on failure alike.
        accept();
    });
}

// --- Clearing ---

TFqingkong1::TFqingkong1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFqingkong1"));
    setWindowTitle(QStringLiteral("数据清空（请先关闭其他窗口）"));
    auto* layout = new QVBoxLayout(this);
    // Boxes are appended in areas() order; clearClick relies on box i matching areas()[i].
    for (const dbcare::AreaInfo& a : dbcare::areas()) {
        auto* box = new QCheckBox(a.caption, this);
        boxes.append(box);
        layout->addWidget(box);
    }
    clearButton = plainButton(QStringLiteral("清除"), this);
    cancelButton = plainButton(QStringLiteral("取消"), this);
    layout->addLayout(buttonRow({clearButton, cancelButton}));
    connect(clearButton, &QPushButton::clicked, this, &TFqingkong1::clearClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFqingkong1::clearClick()
{
    runCommand(this, [this] {
        QVector<dbcare::Area> chosen;
        // With no box checked, chosen is empty, yet clear is still called and the completion
        // notice still shown.
        for (int i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isChecked())
                chosen.append(dbcare::areas()[i].area);
        DataModuleHolder holder(*DM1);
        dbcare::clear(holder, chosen);
        notice(this, QStringLiteral("数据清除完毕！"));
        accept();
    });
}
