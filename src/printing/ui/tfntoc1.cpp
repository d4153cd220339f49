/*
 * Implements the capitals conversion tool as a child form. An event filter limits what can be
 * typed into the figures field, and leaving that field rewrites a readable figure as an amount.
 * Convert parses the figure and writes its capitals into the read-only field. Escape and the
 * cancel button both close the form through ChildForm.
 */
#include "printing/ui/tfntoc1.h"

#include "db/money.h"
#include "printing/capitals.h"
#include "ui/prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFntoc1::TFntoc1(QWidget* parent) : ChildForm(parent)
{
    setObjectName(QStringLiteral("TFntoc1"));
    setWindowTitle(QStringLiteral("人民币大小写转换"));

    // Edit1 starts at "0.00" and Edit2 at "零", so the two fields agree before the first
    // conversion.
    Edit1 = new QLineEdit(QStringLiteral("0.00"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The form filters Edit1's own key presses, which is how typing is restricted before the line
    // edit ever sees a key.
    Edit1->installEventFilter(this);
    Edit2 = new QLineEdit(QStringLiteral("零"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setMinimumWidth(320);
    convertButton = new QPushButton(QStringLiteral("转换"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("金额小写"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("金额大写"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(convertButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(convertButton, &QPushButton::clicked, this, &TFntoc1::convert);
    connect(cancelButton, &QPushButton::clicked, this, &ChildForm::closeForm);
    // Leaving the figures field normalises it, and pressing Return there also converts, so Return
    // both reformats and converts.
    connect(Edit1, &QLineEdit::editingFinished, this, &TFntoc1::normaliseFigures);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFntoc1::convert);
}

void TFntoc1::showEvent(QShowEvent* e)
{
    ChildForm::showEvent(e);
    // Focus goes to the figures field each time the form is shown, not only the first time.
    Edit1->setFocus();
}

bool TFntoc1::eventFilter(QObject* watched, QEvent* event)
{
    // Typing takes digits, one decimal point and the editing keys; pasted text is checked on conversion.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape) {
            closeForm();
            return true;
        }
        const QString t = k->text();
        // Keys with no text, control characters and Ctrl or Alt chords pass through unfiltered, so
        // shortcuts such as copy and paste and navigation keys still work.
        const bool control = t.isEmpty() || t.at(0).category() == QChar::Other_Control ||
                             (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!control) {
            const QChar c = t.at(0);
            const bool digit = c >= u'0' && c <= u'9';
            // A decimal point is accepted only while the text has none; for example, typing "."
            // into "12.5" is swallowed.
            const bool point = c == u'.' && !Edit1->text().contains(u'.');
            if (!digit && !point)
                return true;
        }
    }
    return ChildForm::eventFilter(watched, event);
}

void TFntoc1::normaliseFigures()
{
    // An empty or blank field is reset to "0.00" rather than being left empty.
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty()) {
        Edit1->setText(QStringLiteral("0.00"));
        return;
    }
    // The figure is converted, never stored: it may pass the money bound, up to the top place of capitals.
    Money::Reading r;
    const Money m = Money::read(t, &r, Money::Widest);
    // Only a figure that reads as a number is rewritten in amount form; anything else is left as
    // typed, and the conversion handles it.
    if (r == Money::Reading::Number)
        Edit1->setText(m.toAmount());
}

void TFntoc1::convert()
{
    // A blank figure is refused with a notice before any parsing, and focus returns to the field.
    if (Edit1->text().trimmed().isEmpty()) {
        notice(this, QStringLiteral("小写金额不可为空！"));
        Edit1->setFocus();
        return;
    }
    runCommand(this, [this] {
        const Money m = Money::parse(Edit1->text(), Money::Widest);
        // A negative amount is written as "负" followed by the capitals of its absolute value; for
        // example, -12.5 becomes "负" plus the capitals of 12.5.
        Edit2->setText(m.isNegative() ? QStringLiteral("负") + amountInCapitals(-m) : amountInCapitals(m));
    });
}
