#pragma once

#include "store/documentkind.h"
#include "ui/screenhost.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

class DocumentBrowser;

/// What a menu entry opens: the entry's text, the name of the screen it opens and how to open it.
struct ScreenEntry
{
    QString menuEntry;  ///< "商品资料"
    QString screenName; ///< "TFsp1"
    std::function<void(ScreenHost&)> open;
};

/// The screens of the menus by their menu entries, and the document browse windows by document kind. Each
/// subsystem adds its own (screenRegistry()); the main window builds its menu actions from them, and a screen
/// of one subsystem opens another's browse window through them without knowing its class.
class ScreenRegistry
{
public:
    /// Adds a screen; a second screen for the same entry, or one without a way to open it, is a wiring
    /// fault and throws std::logic_error.
    void add(ScreenEntry entry);
    /// Opens a child window of the class T from the entry.
    template <class T> void addChild(const QString& menuEntry);

    /// The screen of an entry, or nullptr.
    const ScreenEntry* find(const QString& menuEntry) const;
    const QVector<ScreenEntry>& entries() const { return m_entries; }

    /// The browse window of a kind's documents ("浏览销售出库单"), opened or brought forward.
    void addBrowser(DocKind kind, std::function<DocumentBrowser*()> open);
    /// Throws std::logic_error for a kind no subsystem registered.
    DocumentBrowser* openBrowser(DocKind kind) const;

private:
    QVector<ScreenEntry> m_entries;
    QHash<int, std::function<DocumentBrowser*()>> m_browsers;
};

/// The subsystems' screens, one registry for the run; the shell fills it once at start-up.
ScreenRegistry& screenRegistry();

template <class T> void ScreenRegistry::addChild(const QString& menuEntry)
{
    add({menuEntry, QString::fromLatin1(T::staticMetaObject.className()),
         [](ScreenHost& host) { host.childWindows().open<T>(); }});
}
