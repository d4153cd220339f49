/*
 * Imports the rows of a spreadsheet's first sheet into one of four tables: ghs and kh, which share
 * one party layout, yg and sp. Each ImportMode maps the row-1 headings to table columns, position
 * by position, and names the required, amount and key columns. importFile reads the sheet and
 * hands it to importSheet. importSheet finds each heading, then inserts each non-blank data row
 * inside one transaction, skipping rows with an empty required cell or a key already on file. An
 * unreadable cell, a bad number or a database command error returns a warning refusal before the
 * commit.
 */
#include "masterdata/sheetimport.h"

#include "app/paths.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/money.h"
#include "db/queryobject.h"
#include "db/statement.h"

#include <QDir>
#include <QHash>
#include <QPair>
#include <QSet>

namespace sheetimport {

namespace {

// Keeps the given order, which matters because headings[i] and columns[i] are paired by index
// throughout importSheet.
QStringList list(std::initializer_list<const char16_t*> items)
{
    QStringList l;
    for (const char16_t* i : items)
        l.append(QString::fromUtf16(i));
    return l;
}

// The party modes differ only in keyword, caption and template file. The keyword doubles as the
// table name, and mc is both the only required column and the only key.
ImportMode partyMode(const char16_t* keyword, const char16_t* caption, const char16_t* file)
{
    ImportMode m;
    m.keyword = QString::fromUtf16(keyword);
    m.caption = QString::fromUtf16(caption);
    m.templateName = QString::fromUtf16(file);
    m.table = m.keyword;
    m.listSql = QStringLiteral("select * from ") + m.table;
    m.headings = list({u"名称", u"联系人", u"联系电话", u"传真号码", u"联系地址", u"邮政编码", u"开户银行",
                       u"银行帐号", u"备注"});
    m.columns = list({u"mc", u"lxr", u"lxdh", u"lxcz", u"lxdz", u"yb", u"yhmc", u"yhzh", u"bz"});
    m.requiredColumns = list({u"mc"});
    m.keyColumns = list({u"mc"});
    return m;
}

// Each mode must list as many headings as columns, in matching order; for example sp has fourteen
// of each.
QVector<ImportMode> makeModes()
{
    ImportMode yg;
    yg.keyword = QStringLiteral("yg");
    yg.caption = QStringLiteral("导入员工资料");
    yg.templateName = QStringLiteral("员工资料.xls");
    yg.table = QStringLiteral("yg");
    yg.listSql = QStringLiteral("select * from yg");
    yg.headings =
        list({u"姓名", u"性别", u"职务", u"部门", u"联系电话", u"住址", u"基本工资", u"身份证编号", u"备注"});
    yg.columns = list({u"xm", u"xb", u"zw", u"bm", u"dh", u"dz", u"jbgz", u"sfz", u"bz"});
    yg.amountColumns = list({u"jbgz"});
    yg.requiredColumns = list({u"xm"});
    yg.keyColumns = list({u"xm"});

    ImportMode sp;
    sp.keyword = QStringLiteral("sp");
    sp.caption = QStringLiteral("导入商品资料");
    sp.templateName = QStringLiteral("商品资料.xls");
    sp.table = QStringLiteral("sp");
    sp.listSql = QStringLiteral("select * from sp");
    sp.headings =
        list({u"类别", u"编码", u"商品名称", u"单位", u"采购单价", u"批发单价", u"零售单价", u"库存数量",
              u"库存单价", u"库存金额", u"数量提成", u"金额提成", u"商品描述", u"备注"});
    sp.columns = list({u"lb", u"txm", u"ppgg", u"dw", u"jj", u"xjpf", u"xjls", u"kcsl", u"kcjg", u"kcje",
                       u"slt", u"jet", u"ms", u"bz"});
    sp.amountColumns = list({u"jj", u"xjpf", u"xjls", u"kcsl", u"kcjg", u"kcje", u"slt", u"jet"});
    sp.requiredColumns = list({u"lb", u"ppgg", u"txm", u"dw"});
    sp.keyColumns = list({u"ppgg", u"txm", u"dw"});
    // Products count every repeat of name, code and unit, including repeats within the sheet,
    // because earlier rows are already inserted when a later row is looked up.
    sp.productRepeatsCounted = true;

    return {partyMode(u"ghs", u"导入厂商资料", u"厂商资料.xls"),
            partyMode(u"kh", u"导入客户资料", u"客户资料.xls"), yg, sp};
}

// Every refusal starts with the generic failure text, and a reason, when given, follows after a
// blank line.
Refusal failed(const QString& why = QString())
{
    return Refusal::asWarning(why.isEmpty() ? failureText() : failureText() + QStringLiteral("\n\n") + why);
}

} // namespace

const QVector<ImportMode>& modes()
{
    // Built on the first call only, so the pointers that mode() returns stay valid for the rest of
    // the run.
    static const QVector<ImportMode> all = makeModes();
    return all;
}

// Returns null for a keyword that no mode has.
const ImportMode* mode(const QString& keyword)
{
    for (const ImportMode& m : modes())
        if (m.keyword == keyword)
            return &m;
    return nullptr;
}

QString templateFolder()
{
    return QDir(readOnlyFolder()).filePath(QStringLiteral("数据导入模版"));
}

QString templatePath(const ImportMode& m)
{
    return QDir(templateFolder()).filePath(m.templateName);
}

QString failureText()
{
    return QStringLiteral("批量导入失败!");
}

// Adds a line for each skip counter only when it is above zero, so an import with nothing skipped
// shows just the success line.
QString successText(const Outcome& o)
{
    QString text = QStringLiteral("批量导入成功!");
    if (o.skippedEmpty > 0)
        text += QStringLiteral("\n\n有 %1 行的必填项为空，未导入。").arg(o.skippedEmpty);
    if (o.skippedRepeats > 0)
        text += QStringLiteral("\n\n有 %1 行的商品（名称、编码、单位相同）已存在，未导入。")
                    .arg(o.skippedRepeats);
    return text;
}

Checked<Outcome> importSheet(Connection& c, const ImportMode& m, const SheetText& sheet)
{
    // The name must be exactly "Sheet1", letter case included.
    if (sheet.name != u"Sheet1")
        return failed(QStringLiteral("第一个工作表的名称应为“Sheet1”。"));
    if (sheet.rows.isEmpty())
        return failed(QStringLiteral("第一行应为列标题。"));

    // Where each heading sits in row 1.
    const QStringList& heads = sheet.rows.first();
    QVector<int> at;
    // Each heading is matched against the trimmed cells of row 1, and the first match wins.
    // Columns may come in any order and extra columns are ignored, but one missing heading refuses
    // the whole file.
    for (const QString& h : m.headings) {
        int found = -1;
        for (int i = 0; i < heads.size(); ++i)
            if (heads.at(i).trimmed() == h) {
                found = i;
                break;
            }
        if (found < 0)
            return failed(QStringLiteral("缺少列标题“%1”。").arg(h));
        at.append(found);
    }
    QVector<int> keyIndex;
    // Gives the positions of the key columns within columns, in the same order as the where
    // conditions built from keyColumns, so the bound values line up.
    for (const QString& k : m.keyColumns)
        keyIndex.append(int(m.columns.indexOf(k)));
    QVector<bool> required(m.columns.size()), amount(m.columns.size());
    for (int i = 0; i < m.columns.size(); ++i) {
        required[i] = m.requiredColumns.contains(m.columns[i]);
        amount[i] = m.amountColumns.contains(m.columns[i]);
    }

    QStringList placeholders;
    for (int i = 0; i < m.columns.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    // For ghs this gives "insert into ghs (mc,lxr,lxdh,lxcz,lxdz,yb,yhmc,yhzh,bz) values
    // (?,?,?,?,?,?,?,?,?)".
    const QString insertSql = QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(m.table, m.columns.join(u','), placeholders.join(u','));

    // A cell whose value the file does not give is refused where the import would read it, as a cell that
    // is not a number is: never read as empty or 0.
    QHash<QPair<int, int>, QString> unreadable;
    for (const SheetText::UnreadableCell& u : sheet.unreadable)
        unreadable.insert({u.row, u.column}, u.why);

    Outcome outcome;
    try {
        Transaction t(c);
        // Parties skip a name that was in the table before the import; products a name, code and unit
        // found in the table, which by then holds the sheet's earlier rows too. Each row is looked up
        // through the table's index rather than the whole table read first.
        QStringList conditions;
        for (const QString& k : m.keyColumns)
            conditions.append(k + QStringLiteral("=?"));
        Statement lookup(c, QStringLiteral("select 1 from %1 where %2 limit 1")
                                .arg(m.table, conditions.join(QStringLiteral(" and "))));
        QSet<QString> insertedNames; // parties: names new to the table that this import added
        Statement insert(c, insertSql);
        // Index 0 holds the headings, so data starts at 1, and messages show r + 1 as the sheet's
        // own row number.
        for (int r = 1; r < sheet.rows.size(); ++r) {
            const QStringList& cells = sheet.rows.at(r);
            QStringList texts;
            bool blank = true;
            bool missing = false;
            for (int i = 0; i < m.columns.size(); ++i) {
                // An unreadable cell in any mapped column refuses the whole import, even in a row
                // that would otherwise be passed over as blank.
                const auto bad = unreadable.constFind({r, at[i]});
                if (bad != unreadable.constEnd())
                    return failed(
                        QStringLiteral("第 %1 行的“%2”无法读取：%3").arg(r + 1).arg(m.headings.at(i), *bad));
                const QString text = cells.value(at[i]).trimmed();
                // A row whose mapped cells are all empty is skipped without being counted. A row
                // with some content but an empty required cell is counted in skippedEmpty.
                blank = blank && text.isEmpty();
                missing = missing || (required[i] && text.isEmpty());
                texts.append(text);
            }
            if (blank)
                continue;
            if (missing) {
                ++outcome.skippedEmpty;
                continue;
            }
            QVariantList key;
            for (int i : keyIndex)
                key.append(texts.at(i));
            // The one lookup statement is reused for every row, so it is finished before the next
            // run.
            lookup.run(key);
            const bool found = lookup.next();
            lookup.finish();
            if (m.productRepeatsCounted) {
                if (found) {
                    ++outcome.skippedRepeats;
                    continue;
                }
            } else {
                // For parties, a name already on file before the import is skipped without being
                // counted, while a name this import added is let through again. For example, sheet
                // rows A, A with A new: the first A is inserted and recorded, and the second finds
                // A but is inserted too.
                const QString& name = texts.at(keyIndex.first());
                if (found && !insertedNames.contains(name))
                    continue;
                insertedNames.insert(name);
            }

            QVariantList values;
            for (int i = 0; i < m.columns.size(); ++i) {
                if (!amount[i]) {
                    // An empty cell is stored as "" (a null text would bind as NULL).
                    values.append(texts.at(i).isNull() ? QStringLiteral("") : texts.at(i));
                    continue;
                }
                Money::Reading reading = Money::Reading::Number;
                // An empty amount cell is stored as a default Money without being parsed, and
                // reading stays Number.
                const Money v = texts.at(i).isEmpty() ? Money() : Money::read(texts.at(i), &reading);
                // The refusal quotes the largest allowed value along with the offending text.
                if (reading == Money::Reading::OutOfRange)
                    return failed(
                        QStringLiteral("第 %1 行的“%2”超出范围（最大 %3）：%4")
                            .arg(r + 1)
                            .arg(m.headings.at(i), Money::fromRaw(Money::Bound).toTotal(), texts.at(i)));
                if (reading != Money::Reading::Number)
                    return failed(QStringLiteral("第 %1 行的“%2”不是数字：%3")
                                      .arg(r + 1)
                                      .arg(m.headings.at(i), texts.at(i)));
                values.append(QueryObject::toParam(v));
            }
            insert.run(values);
            ++outcome.inserted;
        }
        // Reached only after every row is inserted; any return above leaves the transaction
        // uncommitted.
        t.commit();
    } catch (const CommandError& e) {
        return failed(e.detail().isEmpty() ? e.text() : e.detail());
    }
    return outcome;
}

Checked<Outcome> importFile(Connection& c, const ImportMode& m, const QString& path)
{
    Checked<SheetText> sheet = spreadsheet::readFirstSheet(path);
    // The reader's own message is placed after the generic failure text.
    if (!sheet)
        return failed(sheet.refusal().message);
    return importSheet(c, m, *sheet);
}

} // namespace sheetimport
