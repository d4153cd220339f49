/*
 * Drives a product search with one single-shot timer and the step still waiting. restart arms the
 * code step, each timeout runs one step, and flush runs every waiting step at once.
 */
#include "masterdata/ui/productsearch.h"

#include "app/datamodule.h"
#include "masterdata/productrules.h"
#include "ui/prompt.h"

#include <QLineEdit>

ProductSearch::ProductSearch(QLineEdit* field, QWidget* screen)
    : QObject(screen), m_field(field), m_screen(screen)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { runStep(); });
}

void ProductSearch::restart()
{
    m_next = Step::Code;
    m_timer.start(quietMs);
}

void ProductSearch::flush()
{
    while (runStep()) {
    }
}

void ProductSearch::cancel()
{
    m_timer.stop();
    m_next = Step::None;
}

bool ProductSearch::runStep()
{
    if (m_next == Step::None)
        return false;
    m_timer.stop();
    const Step step = m_next;
    m_next = Step::None;
    // Once the field is gone the step is consumed and nothing more waits.
    if (!m_field)
        return true;
    const QString text = m_field->text();
    runCommand(m_screen, [&] {
        // When the code-prefix step lists rows, the whole search is queued with a zero timeout,
        // and flush runs it in its next round. Otherwise the whole search runs right away in this
        // same step.
        if (step == Step::Code && listProductsByCodePrefix(*DM1->AQsp1, text, mostByCode)) {
            // Shown; the whole search follows as soon as what is waiting (a paint, a key) has been seen to.
            m_next = Step::Whole;
            m_timer.start(0);
            return;
        }
        searchProducts(*DM1->AQsp1, text);
    });
    return true;
}
