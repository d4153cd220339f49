#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// "计算器": starts the first desktop calculator found on the search path (the PATH when empty), or says
/// that none is installed.
void openCalculator(QWidget* parent, const QStringList& searchPath = {});
/// "操作说明" / "常见问题": opens a help document of the read-only folder with the desktop's default
/// program, or says that it is missing or could not be opened.
void openHelpDocument(QWidget* parent, const QString& fileName);
