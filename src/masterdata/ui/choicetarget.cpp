/*
 * Builds picker targets that write a chosen value into a line edit or a drop-down, each holding a
 * QPointer so that a widget destroyed before delivery is skipped and not touched.
 */
#include "masterdata/ui/choicetarget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

ChoiceTarget ChoiceTarget::field(QLineEdit* edit)
{
    QPointer<QLineEdit> p(edit);
    return ChoiceTarget([p](const QString& value) {
        if (p)
            p->setText(value);
    });
}

ChoiceTarget ChoiceTarget::field(QComboBox* box)
{
    QPointer<QComboBox> p(box);
    return ChoiceTarget([p](const QString& value) {
        if (!p)
            return;
        if (p->isEditable()) {
            p->setEditText(value);
            return;
        }
        // A non-editable box that lacks the value gains it as a new last item.
        int i = p->findText(value);
        if (i < 0) {
            p->addItem(value);
            i = p->count() - 1;
        }
        p->setCurrentIndex(i);
    });
}
