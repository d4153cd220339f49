#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <functional>

class QEvent;
class QPushButton;

/// The Enter chain of an entry screen: Enter in one field moves the focus to the next; Enter in the last
/// one runs the screen's main command. It works for line edits, drop-down lists and any other field, and
/// takes the key before a dialog's default button can.
class EnterChain : public QObject
{
    Q_OBJECT
public:
    EnterChain(QObject* parent, const QVector<QWidget*>& fields, std::function<void()> last);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<QPointer<QWidget>> m_fields;
    std::function<void()> m_last;
};

/// A push button that never takes Enter as the dialog's default: Enter belongs to the fields' chain.
QPushButton* plainButton(const QString& text, QWidget* parent);

/// Whether an event is a press of Enter (either key).
bool isEnterKey(const QEvent* event);
