#include "admin/desktools.h"

#include "app/paths.h"
#include "store/money.h"

#include <QDir>
#include <QStandardPaths>

namespace desktools {

std::optional<QString> changeText(const QString& due, const QString& tendered)
{
    const QString minus = QStringLiteral("-");
    if (due == minus)
        return tendered == minus ? QStringLiteral("0") : tendered;
    if (tendered == minus)
        return QStringLiteral("0");
    bool dueOk = false;
    bool tenderedOk = false;
    const Money d = Money::tryParse(due, &dueOk);
    const Money t = Money::tryParse(tendered, &tenderedOk);
    if (!dueOk || !tenderedOk)
        return std::nullopt;
    return (t - d).toAmount();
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
