/*
 * Builds one PrintLayout per layout definition and finds them by name with a linear search.
 * createPrintLayouts keeps one function-local static set, so printLayouts and layout always return
 * the same instances.
 */
#include "printing/printlayouts.h"

#include <stdexcept>

PrintLayouts::PrintLayouts()
{
    for (const LayoutDef& d : layoutDefinitions())
        m_layouts.push_back(std::make_unique<PrintLayout>(d));
}

PrintLayout& PrintLayouts::layout(const QString& name)
{
    for (auto& l : m_layouts)
        if (l->name() == name)
            return *l;
    throw std::invalid_argument("no print layout named " + name.toStdString());
}

QStringList PrintLayouts::names() const
{
    QStringList out;
    for (const auto& l : m_layouts)
        out << l->name();
    return out;
}

PrintLayouts& createPrintLayouts()
{
    // Built on the first call; later calls return this same object.
    static PrintLayouts layouts;
    return layouts;
}

PrintLayouts& printLayouts()
{
    return createPrintLayouts();
}

PrintLayout& layout(const QString& name)
{
    return printLayouts().layout(name);
}
