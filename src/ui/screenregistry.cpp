/*
 * Keeps the menu screens in the order they are added and the browse windows keyed by document
 * kind, refusing wiring faults with std::logic_error.
 */
#include "ui/screenregistry.h"

#include <stdexcept>

void ScreenRegistry::add(ScreenEntry entry)
{
    if (!entry.open)
        throw std::logic_error("a menu entry without a way to open its screen");
    if (find(entry.menuEntry))
        throw std::logic_error("a menu entry registered twice");
    m_entries.append(std::move(entry));
}

void ScreenRegistry::addBrowser(DocKind kind, std::function<DocumentBrowser*()> open)
{
    // A second browser for the same kind replaces the first.
    m_browsers.insert(int(kind), std::move(open));
}

DocumentBrowser* ScreenRegistry::openBrowser(DocKind kind) const
{
    // value() yields an empty function for a kind never added, which the check below turns into
    // the throw.
    const auto open = m_browsers.value(int(kind));
    if (!open)
        throw std::logic_error("no browse window registered for a document kind");
    return open();
}

ScreenRegistry& screenRegistry()
{
    static ScreenRegistry r;
    return r;
}

const ScreenEntry* ScreenRegistry::find(const QString& menuEntry) const
{
    for (const ScreenEntry& e : m_entries)
        if (e.menuEntry == menuEntry)
            return &e;
    return nullptr;
}
