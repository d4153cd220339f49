#pragma once

#include "db/queryobject.h"
#include "testutil/dbfixture.h"

/// A fresh database with helpers to put products in and read their stock back.
class StockFixture : public DbFixture
{
protected:
    static QString u(const char16_t* t) { return QString::fromUtf16(t); }

    /// Adds a product row and returns its id.
    qint64 product(const QString& txm, const QString& ppgg, const QString& dw, const char* kcsl,
                   const char* kcjg, const QString& lb = QStringLiteral("饮料"))
    {
        const Money sl = Money::parse(QString::fromLatin1(kcsl));
        const Money jg = Money::parse(QString::fromLatin1(kcjg));
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje, xjpf, xjls) "
                            "values (?,?,?,?,?,?,?,3,4)"),
             {lb, txm, ppgg, dw, QueryObject::toParam(sl), QueryObject::toParam(jg),
              QueryObject::toParam((sl * jg).roundedToCents())});
        return scalar(QStringLiteral("select max(id) from sp")).toLongLong();
    }

    /// "kcsl kcjg kcje" of a product row in the total form.
    QString stock(qint64 id)
    {
        DM1->AQ1->clearSql();
        DM1->AQ1->add(QStringLiteral("select kcsl, kcjg, kcje from sp where id=?"), id);
        DM1->AQ1->open();
        QStringList parts;
        for (int c = 0; c < 3; ++c)
            parts << Money::fromVariant(DM1->AQ1->valueAt(0, c)).toTotal();
        DM1->AQ1->close();
        return parts.join(u' ');
    }
};
