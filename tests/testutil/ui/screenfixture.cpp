/*
 * Helpers for list-screen tests. rows flattens a query's rows into text for comparison, and
 * runDialog queues a handler before running the command, so the dialog the command opens is driven
 * by the scripted prompt's exec.
 */
#include "testutil/ui/screenfixture.h"

#include "db/queryobject.h"
#include "ui/conditiondialog.h"
#include "ui/listscreen.h"

QStringList ScreenFixture::rows(const QueryObject& q, const QStringList& fields, bool sorted)
{
    QStringList out;
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << q.textAt(r, q.fieldIndex(f));
        // Fields {txm, sl} give lines such as "A01|3".
        out << cells.join(u'|');
    }
    if (sorted)
        out.sort();
    return out;
}

void ScreenFixture::runDialog(ListScreen& screen, const QString& command,
                              const std::function<void(ConditionDialog&)>& setup)
{
    prompts->dialogs.push_back([setup](QDialog* d) {
        auto* dialog = static_cast<ConditionDialog*>(d);
        setup(*dialog);
        dialog->runAction();
        return dialog->result();
    });
    screen.run(command);
}
