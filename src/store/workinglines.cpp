#include "store/workinglines.h"

#include "app/datamodule.h"
#include "app/queryobject.h"

namespace {

QString field(const char16_t* name)
{
    return QString::fromUtf16(name);
}

} // namespace

WorkingLines::WorkingLines(const DocumentKind& kind, QueryObject* lines)
    : m_kind(kind), m_lines(lines ? lines : kind.lineQuery())
{}

QString WorkingLines::stateText() const
{
    return m_state == State::New ? QStringLiteral("新增") : QStringLiteral("修改");
}

QString WorkingLines::title() const
{
    return m_state == State::New ? m_kind.titleNew : m_kind.titleChange;
}

bool WorkingLines::isOpen() const
{
    return m_lines->isOpen();
}

void WorkingLines::openSelection(const QString& number, const QString& condition, bool ordered)
{
    m_number = number;
    m_condition = condition;
    m_ordered = ordered;
    m_lines->clearSql();
    m_lines->add(QStringLiteral("SELECT * FROM %1").arg(m_kind.lineTable));
    m_lines->add(QStringLiteral("where dh=?"), number);
    m_lines->add(condition);
    if (ordered)
        m_lines->add(QStringLiteral("order by id"));
    m_lines->open();
    m_selection = m_lines->sql();
    m_selectionValues = m_lines->boundValues();
}

void WorkingLines::openPending(const QString& number)
{
    openSelection(number, QStringLiteral("and bj='dz'"), false);
}

void WorkingLines::openSaved(const QString& number)
{
    openSelection(number, QStringLiteral("and bj='yz'"), true);
}

void WorkingLines::openShown()
{
    openSelection(m_number, QStringLiteral("and bj<>'ds'"), true);
}

bool WorkingLines::ensureCurrent()
{
    if (!m_lines->isOpen() || m_selection.isEmpty())
        return true;
    if (m_lines->sql() == m_selection && m_lines->boundValues() == m_selectionValues)
        return true;
    openSelection(m_number, m_condition, m_ordered);
    return false;
}

void WorkingLines::run(const QString& statement, const QString& mark)
{
    // The statement text replaces the working set's; the result stays until the next selection.
    m_lines->clearSql();
    m_lines->add(statement.arg(m_kind.lineTable));
    m_lines->add(QStringLiteral("where bj=?"), mark);
    m_lines->add(QStringLiteral("and dh like ?"), m_kind.prefix + u'%');
    m_lines->execute();
}

void WorkingLines::discardPendingAdds()
{
    run(QStringLiteral("delete from %1"), marks::pendingAdd());
}

void WorkingLines::savePendingAdds()
{
    run(QStringLiteral("update %1 set bj='yz'"), marks::pendingAdd());
}

void WorkingLines::restorePendingDeletes()
{
    run(QStringLiteral("update %1 set bj='yz'"), marks::pendingDelete());
}

void WorkingLines::dropPendingDeletes()
{
    run(QStringLiteral("delete from %1"), marks::pendingDelete());
}

void WorkingLines::startNew(const QString& number)
{
    m_state = State::New;
    openPending(number);
}

void WorkingLines::addLine(const QVariantMap& columns)
{
    ensureCurrent();
    m_lines->append();
    m_lines->setValue(field(u"dh"), m_number);
    m_lines->setValue(field(u"bj"), marks::pendingAdd());
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        m_lines->setValue(it.key(), it.value());
    m_lines->post();
}

bool WorkingLines::deleteCurrentLine()
{
    // The current line of someone else's rows is not ours to delete.
    if (!ensureCurrent())
        return false;
    if (m_state == State::New) {
        m_lines->deleteCurrent();
        return true;
    }
    if (m_lines->text(field(u"bj")) == marks::pendingAdd()) {
        m_lines->deleteCurrent();
    } else {
        m_lines->setValue(field(u"bj"), marks::pendingDelete());
        m_lines->post();
    }
    openShown();
    return true;
}

void WorkingLines::linesStored()
{
    Transaction t(*DM1->ADOC1);
    savePendingAdds();
    if (m_state == State::Change)
        dropPendingDeletes();
    t.commit();
}

void WorkingLines::abandon()
{
    Transaction t(*DM1->ADOC1);
    if (m_state == State::New) {
        if (m_lines->isOpen() && !m_lines->isEmpty())
            discardPendingAdds();
    } else {
        restorePendingDeletes();
        discardPendingAdds();
    }
    t.commit();
}

void WorkingLines::takeUp(const QString& number)
{
    abandon();
    m_state = State::Change;
    openSaved(number);
}

void WorkingLines::close()
{
    {
        Transaction t(*DM1->ADOC1);
        discardPendingAdds();
        restorePendingDeletes();
        t.commit();
    }
    m_lines->close();
    m_selection.clear();
    m_selectionValues.clear();
}

WorkingLines::Totals WorkingLines::totals() const
{
    Totals t;
    if (!m_lines->isOpen())
        return t;
    const int sl = m_lines->fieldIndex(field(u"sl"));
    const int je = m_lines->fieldIndex(field(u"je"));
    for (int r = 0; r < m_lines->rowCount(); ++r) {
        t.quantity += Money::fromVariant(m_lines->valueAt(r, sl));
        t.amount += Money::fromVariant(m_lines->valueAt(r, je));
    }
    return t;
}

QString WorkingLines::lineAmount(Money price, Money quantity)
{
    return (price * quantity).toAmount();
}
