#include "masterdata/productrules.h"

#include "app/queryobject.h"
#include "masterdata/pinyin.h"
#include "masterdata/rowexists.h"

Money stockAmount(Money kcsl, Money kcjg)
{
    return (kcsl * kcjg).roundedToCents();
}

bool productExists(const QString& ppgg, const QString& txm, const QString& dw)
{
    // Texts are told apart without regard to letter case, as the party and code lists do.
    return rowExists(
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
        for (int i = 0; i < 7; ++i)
            q.setMoney(QString::fromUtf16(numberFields[i]), numbers[i]);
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

void addProductFilter(QueryObject& q, const ProductFilter& f)
{
    auto contains = [](const QString& s) { return QStringLiteral("%") + s + QStringLiteral("%"); };
    q.add(QStringLiteral("where lb like ?"), contains(f.lb));
    q.add(QStringLiteral("and txm like ?"), contains(f.txm));
    q.add(QStringLiteral("and ppgg like ?"), contains(f.ppgg));
    switch (f.stock) {
    case ProductFilter::Stock::All:
        break;
    case ProductFilter::Stock::Positive:
        q.add(QStringLiteral("and kcsl>0"));
        break;
    case ProductFilter::Stock::Zero:
        q.add(QStringLiteral("and kcsl=0"));
        break;
    case ProductFilter::Stock::Negative:
        q.add(QStringLiteral("and kcsl<0"));
        break;
    }
}

int generatePinyinCodes(QueryObject& q)
{
    int written = 0;
    q.first();
    while (!q.eof()) {
        q.setValue(QStringLiteral("txm"), pinyinInitials(q.text(QStringLiteral("ppgg"))));
        q.post();
        ++written;
        q.next();
    }
    return written;
}

void listProducts(QueryObject& q, const QString& category)
{
    q.clearSql();
    q.add(QStringLiteral("select * from sp"));
    if (category != allCategories())
        q.add(QStringLiteral("where lb=?"), category);
    q.add(QStringLiteral("order by ppgg"));
    q.open();
}
