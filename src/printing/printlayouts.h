#pragma once

#include "printing/printlayout.h"

#include <QList>
#include <QString>

/// The twenty print layouts of the run, made once at start-up and refilled for every print.
class PrintLayouts
{
public:
    PrintLayouts();
    PrintLayouts(const PrintLayouts&) = delete;
    PrintLayouts& operator=(const PrintLayouts&) = delete;

    /// The layout by name (`TFdyxsd1`); an unknown name throws std::invalid_argument.
    PrintLayout& layout(const QString& name);
    QStringList names() const;
    int count() const { return int(m_layouts.size()); }

private:
    std::vector<std::unique_ptr<PrintLayout>> m_layouts;
};

/// Creates the layouts (start-up calls this once; later calls return the same set).
PrintLayouts& createPrintLayouts();
/// The layouts of the run, created on first use.
PrintLayouts& printLayouts();
/// Shorthand for printLayouts().layout(name).
PrintLayout& layout(const QString& name);
