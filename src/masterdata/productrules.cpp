#include "masterdata/productrules.h"

#include "app/progress.h"
#include "db/connection.h"
#include "db/queryobject.h"
#include "masterdata/pinyin.h"
#include "masterdata/rowexists.h"
#include "store/session.h"

Money stockAmount(Money kcsl, Money kcjg)
{
    return (kcsl * kcjg).roundedToCents();
}

bool productExists(const Session& session, const QString& ppgg, const QString& txm, const QString& dw)
{
    // Texts are told apart without regard to letter case, as the party and code lists do.
    return rowExists(
        session.db(),
        QStringLiteral("select ppgg,txm,dw from sp where ppgg=? collate nocase and txm=? collate "
                       "nocase and dw=? collate nocase"),
        {ppgg.trimmed(), txm.trimmed(), dw.trimmed()});
}

namespace {

void writeProduct(QueryObject& q, const ProductEntry& e, bool adding)
{
    // Every number is read before the row is touched, so a bad text leaves no half-written row behind.
    static const char16_t* const numberFields[] = {u"jj", u"xjpf", u"xjls", u"slt", u"jet", u"kcsl", u"kcjg"};
    const QString* texts[] = {&e.jj, &e.xjpf, &e.xjls, &e.slt, &e.jet, &e.kcsl, &e.kcjg};
    Money numbers[7];
    for (int i = 0; i < 7; ++i)
        numbers[i] = Money::parse(*texts[i]);
    if (adding)
        q.append();
    else
        q.edit();
    try {
        q.setValue(QStringLiteral("lb"), e.lb.trimmed());
        q.setValue(QStringLiteral("ppgg"), e.ppgg.trimmed());
        q.setValue(QStringLiteral("txm"), e.txm.trimmed());
        q.setValue(QStringLiteral("dw"), e.dw.trimmed());
        // The stock amount follows the stock rule when the product is added or its stock is retyped;
        // otherwise it stays as the postings left it.
        const bool stockTyped = adding || numbers[5] != q.money(QStringLiteral("kcsl")) ||
                                numbers[6] != q.money(QStringLiteral("kcjg"));
        for (int i = 0; i < 7; ++i)
            q.setMoney(QString::fromUtf16(numberFields[i]), numbers[i]);
        if (stockTyped)
            q.setMoney(QStringLiteral("kcje"), stockAmount(numbers[5], numbers[6]));
        q.setValue(QStringLiteral("ms"), e.ms.trimmed());
        q.setValue(QStringLiteral("bz"), e.bz.trimmed());
        q.post();
    } catch (...) {
        q.cancel();
        throw;
    }
}

} // namespace

void appendProduct(QueryObject& q, const ProductEntry& e)
{
    writeProduct(q, e, true);
}

void changeProduct(QueryObject& q, const ProductEntry& e)
{
    writeProduct(q, e, false);
}

const QVector<Condition>& productConditions()
{
    static const QVector<Condition> c = {
        Condition::like(QStringLiteral("Edit1"), QStringLiteral("商品类别"), QStringLiteral("lb")),
        Condition::like(QStringLiteral("Edit2"), QStringLiteral("商品编码"), QStringLiteral("txm")),
        Condition::like(QStringLiteral("Edit3"), QStringLiteral("商品名称"), QStringLiteral("ppgg")),
        Condition::choice(
            QStringLiteral("ComboBox1"), QStringLiteral("库存数量"),
            {QStringLiteral("全部"), QStringLiteral("库存＞0"), QStringLiteral("库存＝0"),
             QStringLiteral("库存＜0")},
            {QString(), QStringLiteral("kcsl>0"), QStringLiteral("kcsl=0"), QStringLiteral("kcsl<0")}),
    };
    return c;
}

ConditionValues productConditionValues(const ProductFilter& f)
{
    ConditionValues v;
    v.texts = {
        {QStringLiteral("Edit1"), f.lb}, {QStringLiteral("Edit2"), f.txm}, {QStringLiteral("Edit3"), f.ppgg}};
    v.choices = {{QStringLiteral("ComboBox1"), int(f.stock)}};
    return v;
}

void addProductFilter(QueryObject& q, const ProductFilter& f)
{
    addConditions(q, productConditions(), productConditionValues(f));
}

void listProductsMatching(QueryObject& q, const ProductFilter& f)
{
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM sp"));
    addProductFilter(q, f);
    q.add(QStringLiteral("order by ppgg collate zh"));
    q.open();
}

StockSums sumStockMatching(QueryObject& q, const ProductFilter& f)
{
    q.clearSql();
    q.add(QStringLiteral("SELECT sum(kcsl),sum(kcje) FROM sp"));
    addProductFilter(q, f);
    q.open();
    return {q.valueAt(0, 0), q.valueAt(0, 1)};
}

int generatePinyinCodes(QueryObject& q)
{
    int written = 0;
    try {
        Transaction t(*q.connection());
        Progress progress(QStringLiteral("正在生成拼音码..."), q.rowCount());
        q.first();
        while (!q.eof()) {
            q.setValue(QStringLiteral("txm"), pinyinInitials(q.text(QStringLiteral("ppgg"))));
            q.post();
            ++written;
            progress.step(written);
            q.next();
        }
        t.commit();
    } catch (...) {
        // Nothing was stored: the list shows the rows as they are again.
        q.cancel();
        q.reopen();
        throw;
    }
    return written;
}

void listProducts(QueryObject& q, const QString& category)
{
    q.clearSql();
    q.add(QStringLiteral("select * from sp"));
    if (category != allCategories())
        q.add(QStringLiteral("where lb=?"), category);
    q.add(QStringLiteral("order by ppgg collate zh"));
    q.open();
}

void searchProducts(QueryObject& q, const QString& text)
{
    const QString part = u'%' + text + u'%';
    q.clearSql();
    // No index serves a text found anywhere: one pass over the table, and only the rows found are put in
    // name order.
    q.add(QStringLiteral("SELECT * FROM sp"));
    q.add(QStringLiteral("where ppgg like ?"), part);
    q.add(QStringLiteral("or txm like ?"), part);
    q.add(QStringLiteral("or lb like ?"), part);
    q.add(QStringLiteral("order by ppgg collate zh"));
    q.open();
}

std::optional<QString> codePrefixEnd(const QString& prefix)
{
    if (prefix.isEmpty())
        return std::nullopt;
    // The codes that begin with the prefix are those from it up to, not including, the prefix with its
    // last character one higher. Stored text compares by its UTF-8 bytes, which keep the order of the
    // characters below the surrogates.
    const char16_t last = prefix.back().unicode();
    if (last >= 0xD7FF)
        return std::nullopt;
    QString end = prefix;
    end.back() = QChar(char16_t(last + 1));
    return end;
}

bool listProductsByCodePrefix(QueryObject& q, const QString& prefix, int most)
{
    const std::optional<QString> end = codePrefixEnd(prefix);
    if (!end)
        return false;
    // Counted on the code index alone, and no further than one past the limit, on a private query object
    // so that the list shown stays as it is when the prefix does not do.
    QueryObject count(q.connection(), QStringLiteral("codeprefix"), QString());
    count.clearSql();
    count.add(
        QStringLiteral("select count(*) as n from (select 1 from sp where txm >= ? and txm < ? limit ?)"),
        prefix, *end, most + 1);
    count.open();
    const qint64 found = count.integer(QStringLiteral("n"));
    if (found == 0 || found > most)
        return false;
    q.clearSql();
    q.add(QStringLiteral("select * from sp where txm >= ? and txm < ?"), prefix, *end);
    q.add(QStringLiteral("order by ppgg collate zh"));
    q.open();
    return true;
}
