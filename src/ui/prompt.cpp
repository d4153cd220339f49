/*
 * Provides the desktop Prompt built on Qt message boxes, file dialogs, QProcess and
 * QDesktopServices, held in a function-local static that prompt() returns and setPrompt replaces.
 * The message helpers below fix each kind's caption, icon and buttons and route everything through
 * prompt(), so an installed test prompt sees every message.
 */
#include "ui/prompt.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

class DesktopPrompt : public Prompt
{
public:
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        // The answer is read from clickedButton; with an escape button set, Escape or closing the
        // box counts as that button, so OkCancel answers Cancel and YesNo answers No. Buttons::Ok
        // always answers Ok.
        switch (buttons) {
        case Buttons::Ok:
            box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            box.exec();
            return Answer::Ok;
        case Buttons::OkCancel: {
            auto* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            auto* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            box.setDefaultButton(ok);
            box.setEscapeButton(cancel);
            box.exec();
            return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
        }
        case Buttons::YesNo: {
            auto* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
            auto* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(no);
            box.exec();
            return box.clickedButton() == yes ? Answer::Yes : Answer::No;
        }
        }
        // Reached only for a Buttons value outside the enumerators.
        return Answer::Cancel;
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& path,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, path, filter);
    }

    int exec(QDialog* dialog) override { return dialog->exec(); }

    bool shellOpen(const QString& pathOrUrl) override
    {
        const QFileInfo file(pathOrUrl);
        // A program is started, as the shell's "open" starts it; a document goes to its default program.
        if (file.isFile() && file.isExecutable() && file.suffix().isEmpty())
            return QProcess::startDetached(file.absoluteFilePath(), {});
        // Anything else that exists on disk is opened as a local file URL; otherwise the text is
        // taken as a URL as written.
        const QUrl url = file.exists() ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
        return QDesktopServices::openUrl(url);
    }
};

std::unique_ptr<Prompt>& current()
{
    // Made on first use, so the desktop prompt exists before any test replaces it.
    static std::unique_ptr<Prompt> p = std::make_unique<DesktopPrompt>();
    return p;
}

} // namespace

Prompt& prompt()
{
    return *current();
}

void setPrompt(std::unique_ptr<Prompt> p)
{
    // A null pointer installs a fresh desktop prompt, so prompt() never dereferences null.
    current() = p ? std::move(p) : std::make_unique<DesktopPrompt>();
}

void notice(QWidget* parent, const QString& text)
{
    prompt().message(parent, QStringLiteral("提示"), text, Prompt::Icon::Information, Prompt::Buttons::Ok);
}

void warn(QWidget* parent, const QString& text)
{
    prompt().message(parent, QStringLiteral("警告"), text, Prompt::Icon::Warning, Prompt::Buttons::Ok);
}

bool confirm(QWidget* parent, const QString& text)
{
    // Cancel, Escape and closing the box all give false.
    return prompt().message(parent, QStringLiteral("提示"), text, Prompt::Icon::Question,
                            Prompt::Buttons::OkCancel) == Prompt::Answer::Ok;
}

bool confirmYesNo(QWidget* parent, const QString& text)
{
    return prompt().message(parent, QStringLiteral("提示"), text, Prompt::Icon::Question,
                            Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
}

QString errorBoxText(const QString& text, const QString& detail)
{
    // Example: 保存失败 with detail X gives 保存失败, a blank line, then 详细信息：X; an empty detail gives the
    // text alone.
    return detail.isEmpty() ? text : text + QStringLiteral("\n\n详细信息：") + detail;
}

void errorBox(QWidget* parent, const QString& text, const QString& detail)
{
    prompt().message(parent, QStringLiteral("错误"), errorBoxText(text, detail), Prompt::Icon::Critical,
                     Prompt::Buttons::Ok);
}

void showRefusal(QWidget* parent, const Refusal& refusal)
{
    // refusal.warning picks the 警告 caption and warning icon, otherwise the 提示 notice.
    if (refusal.warning)
        warn(parent, refusal.message);
    else
        notice(parent, refusal.message);
}
