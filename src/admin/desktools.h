#pragma once

#include <QString>
#include <QStringList>

/// The counter's small tools: the change calculator's arithmetic, the desktop calculator and the two help
/// documents that come with the program.
namespace desktools {

/// The change shown for the two entries of the change calculator (due, tendered): tendered − due in the
/// amount form, computed in the money type. While the due field holds only "-" the change shows the
/// tendered text; while the tendered field holds only "-" it shows "0". Blank while an entry is not a
/// number yet ("12-", "."), and "数值超出范围！" when an entry or the change is beyond the money bound: the
/// field never keeps a change that the entries no longer give.
QString changeText(const QString& due, const QString& tendered);

/// The desktop calculators looked for, in order of preference.
QStringList calculatorPrograms();
/// The first of them found on the search path (the PATH when empty); empty when none is installed.
QString findCalculator(const QStringList& searchPath = {});

/// The operating manual and the questions and answers, as they lie in the program's read-only folder.
QString manualFileName();    // "Kelvara操作说明书.html"
QString questionsFileName(); // "Kelvara功能问答.txt"
/// A help document's full path in the read-only folder.
QString helpDocumentPath(const QString& fileName);

} // namespace desktools
