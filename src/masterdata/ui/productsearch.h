#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLineEdit;
class QWidget;

/// The search of the product pickers: the products whose name, code or category contains the field's text,
/// by name, through `AQsp1`. A search waits until the typing pauses, so a code typed or scanned in one go
/// is searched once, and always for the field's latest text. It runs in two steps: the products whose code
/// begins with the text are shown at once through the code index, when they are few; then the whole table
/// is searched, which lists them again among the others.
class ProductSearch : public QObject
{
    Q_OBJECT
public:
    /// How long the typing must pause before the search runs, in milliseconds.
    static constexpr int quietMs = 15;
    /// The most products the code step lists; a shorter prefix waits for the whole search.
    static constexpr int mostByCode = 200;

    /// Searches for field's text; failures are shown over screen.
    ProductSearch(QLineEdit* field, QWidget* screen);

    /// The text changed: the search runs once the typing pauses, replacing any search still waiting.
    void restart();
    /// Runs at once whatever is still waiting of the search (before a choice is made from the list).
    void flush();
    /// Drops the search still waiting: the list was set otherwise (a category, the whole list).
    void cancel();
    /// Whether part of a search is still waiting.
    bool pending() const { return m_next != Step::None; }
    /// Runs the next waiting step only; false when nothing was waiting.
    bool runStep();

private:
    enum class Step { None, Code, Whole };

    QPointer<QLineEdit> m_field;
    QWidget* m_screen = nullptr;
    QTimer m_timer;
    Step m_next = Step::None;
};
