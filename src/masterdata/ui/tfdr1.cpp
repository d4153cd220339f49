/*
 * The import dialog. It shows the mode's template path read-only, which the desktop can open, and
 * takes the source path, typed or chosen. importFile hands that path to sheetimport against
 * DM1->ADOC1. The caller's list query is then rebuilt from the mode's list SQL whatever the
 * outcome, before the refusal or the success text is shown. Paths are shown with native separators
 * and converted back before they are used.
 */
#include "masterdata/ui/tfdr1.h"

#include "app/datamodule.h"
#include "ui/listscreen.h"
#include "ui/prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

TFdr1::TFdr1(const ImportMode& mode, ListScreen* caller, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_caller(caller)
{
    setObjectName(QStringLiteral("TFdr1"));
    setWindowTitle(mode.caption);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("步骤一：参考此文件模版制作导入源文件"), this), 0, 0, 1, 2);
    // Shown with native separators; openTemplate converts it back before opening.
    Edit1 = new QLineEdit(QDir::toNativeSeparators(sheetimport::templatePath(mode)), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(360);
    grid->addWidget(Edit1, 1, 0);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("打开模版"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    grid->addWidget(SpeedButton1, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("步骤二：选择正确的源文件进行导入操作"), this), 2, 0, 1, 2);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The filter lets Enter in the source field either choose or import (see eventFilter).
    Edit2->installEventFilter(this);
    grid->addWidget(Edit2, 3, 0);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("选择文件"));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    grid->addWidget(SpeedButton2, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    importButton = new QPushButton(QStringLiteral("导入"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    // Enter belongs to the source field; no button takes it as the default.
    importButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    buttons->addWidget(importButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFdr1::openTemplate);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFdr1::chooseFile);
    connect(importButton, &QPushButton::clicked, this, &TFdr1::importFile);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    Edit2->setFocus();
}

void TFdr1::openTemplate()
{
    // An empty template path opens nothing; otherwise a failed desktop open warns with the path as
    // shown.
    if (!Edit1->text().isEmpty() && !prompt().shellOpen(QDir::fromNativeSeparators(Edit1->text())))
        warn(this, QStringLiteral("无法打开模版文件 %1").arg(Edit1->text()));
}

void TFdr1::chooseFile()
{
    // The file dialog starts in the folder of the typed path, or in its default folder when the
    // field is blank.
    const QString dir =
        Edit2->text().trimmed().isEmpty() ? QString() : QFileInfo(Edit2->text().trimmed()).path();
    const QString path = prompt().openFileName(this, QStringLiteral("选择正确的源文件"), dir,
                                               QStringLiteral("电子表格文件(*.xls *.xlsx)"));
    // Cancelling the file dialog returns an empty path and leaves the field as it was.
    if (!path.isEmpty())
        Edit2->setText(QDir::toNativeSeparators(path));
}

void TFdr1::importFile()
{
    const QString source = Edit2->text().trimmed();
    // A blank source is refused before any import is tried, and focus goes back to the field.
    if (source.isEmpty()) {
        notice(this, QStringLiteral("导入源文件不可为空！"));
        Edit2->setFocus();
        return;
    }
    const Checked<sheetimport::Outcome> outcome =
        sheetimport::importFile(*DM1->ADOC1, m_mode, QDir::fromNativeSeparators(source));
    // The caller is listed again before the outcome is checked, so this happens on refusal as well
    // as on success.
    refreshCaller();
    if (!outcome) {
        showRefusal(this, outcome.refusal());
        return;
    }
    notice(this, sheetimport::successText(*outcome));
    // Only success closes the dialog; a refusal leaves it open so another file can be tried.
    accept();
}

void TFdr1::refreshCaller()
{
    if (!m_caller)
        return;
    QueryObject* q = m_caller->query();
    // The caller's SQL is replaced with the mode's list SQL, so any query or category filter it
    // had is dropped.
    q->clearSql();
    q->add(m_mode.listSql);
    q->open();
    // The count label is rewritten from the reopened query.
    m_caller->refreshFooter();
}

bool TFdr1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Edit2 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter on a blank field opens the chooser and otherwise imports; the key is consumed
            // either way, so no button reacts to it.
            if (Edit2->text().trimmed().isEmpty())
                chooseFile();
            else
                importFile();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void runImportDialog(const QString& keyword, ListScreen& caller)
{
    const ImportMode* mode = sheetimport::mode(keyword);
    if (!mode)
        return;
    // The dialog lives on the stack for the modal run; the list screen is both the caller to
    // refresh and the parent.
    TFdr1 dialog(*mode, &caller, &caller);
    prompt().exec(&dialog);
}
