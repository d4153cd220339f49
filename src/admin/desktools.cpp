/*
 * Implements the counter's small tools: the change calculator reads both entries as money and
 * subtracts them, the calculator search walks a fixed preference list against the search path, and
 * the help document paths are joined onto the read-only folder.
 */
#include "admin/desktools.h"

#include "app/paths.h"
#include "db/money.h"
#include "store/numerictext.h"

#include <QDir>
#include <QStandardPaths>

namespace desktools {

QString changeText(const QString& due, const QString& tendered)
{
    const QString minus = QStringLiteral("-");
    Money::Reading dueReading = Money::Reading::NotANumber;
    Money::Reading tenderedReading = Money::Reading::NotANumber;
    const Money d = Money::read(due, &dueReading);
    const Money t = Money::read(tendered, &tenderedReading);
    // Both entries are read before any early return, so an out-of-range entry wins over the "-"
    // cases: due "-" with an out-of-range tendered still gives the out-of-range text.
    if (dueReading == Money::Reading::OutOfRange || tenderedReading == Money::Reading::OutOfRange)
        return Money::outOfRangeText();
    // A lone "-" is a sign still being typed: due "-" with tendered "50" shows "50", and both "-"
    // show "0".
    if (due == minus)
        return tendered == minus ? QStringLiteral("0") : tendered;
    if (tendered == minus)
        return QStringLiteral("0");
    if (dueReading != Money::Reading::Number || tenderedReading != Money::Reading::Number)
        return QString();
    // Only here are both entries numbers; e.g. tendered 20 and due 12.50 give t − d = 7.50,
    // computed by the lambda handed to liveText, which makes the shown text.
    return numerictext::liveText([&] { return t - d; });
}

QStringList calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"),
            QStringLiteral("kcalc"),
            QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"),
            QStringLiteral("qalculate-qt"),
            QStringLiteral("xcalc")};
}

QString findCalculator(const QStringList& searchPath)
{
    // The first program in preference order that resolves wins, so a machine with both kcalc and
    // xcalc gets kcalc.
    for (const QString& name : calculatorPrograms()) {
        const QString found = QStandardPaths::findExecutable(name, searchPath);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString manualFileName()
{
    return QStringLiteral("Kelvara操作说明书.html");
}

QString questionsFileName()
{
    return QStringLiteral("Kelvara功能问答.txt");
}

QString helpDocumentPath(const QString& fileName)
{
    return QDir(readOnlyFolder()).filePath(fileName);
}

} // namespace desktools
