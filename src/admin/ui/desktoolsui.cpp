/*
 * Starts desktop programs for the menu. Each function looks up its program or document through
 * desktools and warns the user when nothing is found. It warns again when the shell cannot open
 * what was found.
 */
#include "admin/ui/desktoolsui.h"

#include "admin/desktools.h"
#include "ui/prompt.h"

#include <QFileInfo>

void openCalculator(QWidget* parent, const QStringList& searchPath)
{
    const QString program = desktools::findCalculator(searchPath);
    if (program.isEmpty()) {
        warn(parent, QStringLiteral("没有找到计算器程序！请安装一个桌面计算器（例如 gnome-calculator、kcalc、"
                                    "galculator、mate-calc 或 xcalc）。"));
        return;
    }
    if (!prompt().shellOpen(program))
        warn(parent, QStringLiteral("无法启动计算器程序“%1”！").arg(program));
}

void openHelpDocument(QWidget* parent, const QString& fileName)
{
    const QString path = desktools::helpDocumentPath(fileName);
    // Only a regular file passes, so a directory at that path is reported as missing too.
    if (!QFileInfo(path).isFile()) {
        warn(parent, QStringLiteral("找不到帮助文件“%1”！\n它应在：%2").arg(fileName, path));
        return;
    }
    if (!prompt().shellOpen(path))
        warn(parent, QStringLiteral("无法打开帮助文件“%1”！请确认系统装有能打开它的程序。").arg(fileName));
}
