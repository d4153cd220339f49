/*
 * Keeps an entry screen's document lines in the line table under the pending add, saved and
 * pending delete marks, and keeps its own query object showing them. openSelection records the
 * number, condition, order and the resulting statement and bound values, so ensureCurrent can tell
 * when the query object holds another statement and reopen it. The commands move lines between
 * marks with run()'s statements keyed on number and mark, and linesStored, abandon and close each
 * group theirs in one transaction. clearLeftovers stands apart: it resets the marks on every line
 * table at start-up.
 */
#include "store/workinglines.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/schema.h"
#include "db/statement.h"
#include "store/session.h"

namespace {

QString field(const char16_t* name)
{
    return QString::fromUtf16(name);
}

} // namespace

WorkingLines::WorkingLines(const Session& session, const DocumentKind& kind) : m_kind(kind)
{
    // The object name joins the line table and the kind's prefix with '-'; aboutToClose closes
    // this query object when the connection closes.
    m_own = new QueryObject(session.connection, kind.lineTable + u'-' + kind.prefix,
                            QStringLiteral("select*from %1").arg(kind.lineTable));
    QObject::connect(session.connection, &Connection::aboutToClose, m_own.data(), &QueryObject::close);
    m_lines = m_own;
}

Connection& WorkingLines::connection() const
{
    return *m_lines->connection();
}

WorkingLines::~WorkingLines()
{
    // m_own is a QPointer, so if the connection has already destroyed the query object it reads
    // null, and deleting null does nothing.
    delete m_own.data();
}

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
    // Recorded after opening, so ensureCurrent can later compare them with what the query object
    // then holds.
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
    // A closed working set, or one never opened, counts as current.
    if (!m_lines->isOpen() || m_selection.isEmpty())
        return true;
    if (m_lines->sql() == m_selection && m_lines->boundValues() == m_selectionValues)
        return true;
    // Reopening uses the recorded number, condition and order, so the same selection comes back.
    openSelection(m_number, m_condition, m_ordered);
    return false;
}

void WorkingLines::run(const QString& statement, const QString& mark)
{
    // Keyed on the number first: the statement stays on the number's index whatever the planning
    // statistics say about the marks. The working set's own statement and rows stay as they are.
    Statement(connection(), statement.arg(m_kind.lineTable) + QStringLiteral(" where dh=? and bj=?"))
        .run({m_number, mark});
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
    // In the change state the next reopen must still show this pending add, so the shown selection
    // is recorded first.
    if (m_state == State::Change)
        keepShownSelection();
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
    // Reopening with bj<>'ds' in id order drops the marked line from view and keeps the others in
    // place.
    openShown();
    return true;
}

void WorkingLines::beginLineChange()
{
    // Only a saved line in the change state is copied; a second call on the same line finds it
    // already a pending add and does nothing.
    if (m_state != State::Change || m_lines->text(field(u"bj")) != marks::saved())
        return;
    // The copy takes the stored values (and a later id); the shown line keeps its place in the order.
    QStringList columns;
    // id and bj are left out of the list: the copy gets a fresh id from the table and its mark
    // from the bound value.
    for (const schema::Column& c : schema::table(m_kind.lineTable)->columns)
        if (c.name != u"id" && c.name != u"bj")
            columns << c.name;
    const QString list = columns.join(u',');
    Statement(
        connection(),
        QStringLiteral("insert into %1 (bj,%2) select ?,%2 from %1 where id=?").arg(m_kind.lineTable, list))
        .run({marks::pendingDelete(), m_lines->value(field(u"id"))});
    // The mark is set on the current row without posting; it is written together with the caller's
    // new values.
    m_lines->setValue(field(u"bj"), marks::pendingAdd());
    keepShownSelection();
}

void WorkingLines::keepShownSelection()
{
    // Opening again (ensureCurrent) must show the changed and added lines, not the stored ones.
    m_condition = QStringLiteral("and bj<>'ds'");
    m_ordered = true;
}

void WorkingLines::renumber(const QString& number)
{
    // Only the pending adds under the old number move; reopening under the new number also makes
    // it m_number.
    Statement(connection(), QStringLiteral("update %1 set dh=? where dh=? and bj=?").arg(m_kind.lineTable))
        .run({number, m_number, marks::pendingAdd()});
    openSelection(number, m_condition, m_ordered);
}

void WorkingLines::restoreNumber(const QString& number)
{
    // openSelection sets m_number, so this reopens under the old number only when renumber had
    // changed it.
    if (number != m_number)
        openSelection(number, m_condition, m_ordered);
}

void WorkingLines::linesStored()
{
    Transaction t(connection());
    savePendingAdds();
    if (m_state == State::Change)
        dropPendingDeletes();
    t.commit();
}

void WorkingLines::abandon()
{
    Transaction t(connection());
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
        Transaction t(connection());
        // Unlike abandon, close runs both statements whatever the state and whether lines are
        // shown.
        discardPendingAdds();
        restorePendingDeletes();
        t.commit();
    }
    m_lines->close();
    // Clearing the recorded selection makes ensureCurrent do nothing until the next open.
    m_selection.clear();
    m_selectionValues.clear();
}

WorkingLines::Totals WorkingLines::totals() const
{
    Totals t;
    if (!m_lines->isOpen())
        return t;
    // Column indexes are looked up once; each row's sl and je are read by index and converted with
    // Money::fromVariant.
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

int WorkingLines::clearLeftovers(Connection& connection)
{
    int changed = 0;
    Transaction t(connection);
    QStringList done;
    for (DocKind k : {DocKind::Retail, DocKind::Wholesale, DocKind::Purchase, DocKind::Movement}) {
        const QString& table = documentKind(k).lineTable;
        // Kinds that share a line table are cleared once; done lists the tables already handled.
        if (done.contains(table))
            continue;
        done << table;
        // Nearly every line is saved: the planning statistics make a mark look unselective, so the mark's
        // index is named where the file has it (one look at a few rows instead of a scan at every start).
        const QString index = QStringLiteral("ix_%1_bj").arg(table);
        Statement has(connection,
                      QStringLiteral("select 1 from sqlite_master where type='index' and name=?"));
        has.run({index});
        // Without that index in sqlite_master the plain table name is used, since SQLite rejects
        // "indexed by" naming a missing index.
        const QString on = has.next() ? QStringLiteral("%1 indexed by %2").arg(table, index) : table;
        has.finish();
        // Pending deletes go back to saved before pending adds are removed; the result sums the
        // rows each statement touched.
        changed += Statement(connection, QStringLiteral("update %1 set bj=? where bj=?").arg(on))
                       .run({marks::saved(), marks::pendingDelete()})
                       .rowsAffected();
        changed += Statement(connection, QStringLiteral("delete from %1 where bj=?").arg(on))
                       .run({marks::pendingAdd()})
                       .rowsAffected();
    }
    t.commit();
    return changed;
}
