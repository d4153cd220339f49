#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <functional>

class QEvent;
class QLineEdit;
class QPushButton;

/// The Enter chain of an entry screen: Enter in one field moves the focus to the next; Enter in the last
/// one runs the screen's main command. A field may carry its own action instead (look a code up, check a
/// value, then move on itself), so no screen filters keys by hand. It works for line edits, drop-down lists
/// and any other field, and takes the key before a dialog's default button can.
class EnterChain : public QObject
{
    Q_OBJECT
public:
    /// One field of the chain and what Enter in it does; without an action Enter moves to the next field
    /// (in the last field: runs the chain's last command).
    struct Step
    {
        QWidget* field = nullptr;
        std::function<void()> onEnter = {};
    };

    EnterChain(QObject* parent, const QVector<QWidget*>& fields, std::function<void()> last);
    EnterChain(QObject* parent, const QVector<Step>& steps, std::function<void()> last = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Link
    {
        QPointer<QWidget> field;
        std::function<void()> onEnter;
    };
    QVector<Link> m_links;
    std::function<void()> m_last;
};

/// A push button that never takes Enter as the dialog's default: Enter belongs to the fields' chain.
QPushButton* plainButton(const QString& text, QWidget* parent);

/// Makes a line edit at least wide enough to show each sample text whole (document numbers, say), as the
/// line edit's own frame and margins and the font's metrics make it.
void fitWholeText(QLineEdit* entry, const QStringList& samples);

/// A document number of each kind on the widest day, to size the number boxes by.
QStringList sampleDocumentNumbers();

/// Makes an entry a password entry that shows every typed character as "*".
void makePasswordEntry(QLineEdit* entry);

/// Whether an event is a press of Enter (either key).
bool isEnterKey(const QEvent* event);
