#pragma once

#include "store/refusal.h"

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

/// The one seam through which the program asks the user anything or hands a file to the desktop: message
/// boxes, confirmations, file dialogs, modal dialogs of its own and shell opens. Tests install a scripted
/// one that records every message and answers every question.
class Prompt
{
public:
    enum class Icon { Information, Warning, Question, Critical };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompt() = default;

    virtual Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                           Buttons buttons) = 0;
    /// Returns the chosen file, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& path,
                                 const QString& filter) = 0;
    /// Runs a modal dialog of the program's own and returns its result (QDialog::Accepted / Rejected).
    virtual int exec(QDialog* dialog) = 0;
    /// Opens a document with the desktop's default program, or starts a program file. Returns false when
    /// nothing could open it.
    virtual bool shellOpen(const QString& pathOrUrl) = 0;
};

/// The prompt in force: the real one unless a test installed another.
Prompt& prompt();
/// Installs a prompt (tests). Passing nullptr restores the real one.
void setPrompt(std::unique_ptr<Prompt> p);

// The message kinds of the program, so that no screen spells a caption or an icon itself.

/// "提示" with the information icon: input the user can correct, and results ("...成功！").
void notice(QWidget* parent, const QString& text);
/// "警告" with the warning icon: guards, repeats, nothing to act on.
void warn(QWidget* parent, const QString& text);
/// "提示" with the question icon and OK / Cancel; true only on OK.
bool confirm(QWidget* parent, const QString& text);
/// "提示" with the question icon and Yes / No; true only on Yes.
bool confirmYesNo(QWidget* parent, const QString& text);
/// "错误" with the error icon: a failed command (database or conversion error) and the database-lost case.
/// A detail (the engine's own words) is shown below the text.
void errorBox(QWidget* parent, const QString& text, const QString& detail = QString());
/// The text of an error box: the sentence, and the detail below it when there is one.
QString errorBoxText(const QString& text, const QString& detail);

/// Shows a rule's refusal as its kind says: a warning or a notice.
void showRefusal(QWidget* parent, const Refusal& refusal);

/// Runs one user command: a CommandError (database, conversion) or any other exception thrown inside is
/// shown in the error box and stops the command; the program goes on. Returns false when it failed.
template <class F> bool runCommand(QWidget* parent, F&& f);

#include "ui/prompt_impl.h"
