#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

/// A list, report or document screen living as a child window of the main window. It is freed when it
/// closes; its formClosing() closes the query objects it opened. Escape closes it.
class ChildForm : public QWidget
{
    Q_OBJECT
public:
    explicit ChildForm(QWidget* parent = nullptr);
    /// Closes the screen (its child window when it has one).
    void closeForm();
    /// A list or report opens as large as the main window lets it, from its place in the cascade; other
    /// screens keep the size they set.
    void setFillsRoom(bool on) { m_fillsRoom = on; }
    bool fillsRoom() const { return m_fillsRoom; }

protected:
    /// Called once when the screen closes: close the query objects the screen opened.
    virtual void formClosing() {}
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_closing = false;
    bool m_fillsRoom = false;
};

/// The child windows of the main window: at most one per screen class. Asking for a screen that is open
/// brings it forward (restored if minimised) with its contents unchanged.
class ChildWindows
{
public:
    explicit ChildWindows(QMdiArea* area) : m_area(area) {}

    /// Returns the open screen of the class T, or makes one with make() and shows it as a child window.
    template <class T> T* open(const std::function<T*()>& make)
    {
        const QString key = QString::fromLatin1(T::staticMetaObject.className());
        if (QWidget* w = find(key)) {
            bringForward(w);
            return static_cast<T*>(w);
        }
        T* form = make();
        show(key, form);
        return form;
    }
    template <class T> T* open()
    {
        return open<T>([] { return new T(); });
    }
    /// The open screen of a class (by class name), or nullptr.
    QWidget* find(const QString& className) const;
    template <class T> T* find() const
    {
        return static_cast<T*>(find(QString::fromLatin1(T::staticMetaObject.className())));
    }
    QMdiArea* area() const { return m_area; }
    /// Moves the child window of `form` beside the child window of `anchor` (right, left, below or above,
    /// where it covers least of it), inside the main window. Nothing happens without child windows.
    void placeBeside(QWidget* form, QWidget* anchor);

private:
    void show(const QString& key, QWidget* form);
    void bringForward(QWidget* form);
    QMdiArea* m_area;
    QHash<QString, QPointer<QWidget>> m_open;
};
