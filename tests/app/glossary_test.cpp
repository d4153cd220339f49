/*
 * Checks that the glossary covers exactly the schema: each column of each table in
 * schema::tables() has an entry with a non-empty title and meaning, a column the schema lacks has
 * none, and upper-case names still find their entry.
 */
#include "db/glossary.h"
#include "db/schema.h"

#include <gtest/gtest.h>

namespace {

TEST(Glossary, EveryColumnOfEveryTableHasATitleAndAMeaning)
{

    for (const schema::Table& t : schema::tables())
        for (const schema::Column& c : t.columns) {
            SCOPED_TRACE((t.name + u'.' + c.name).toStdString());
            const glossary::Entry* e = glossary::of(t.name, c.name);
            ASSERT_NE(e, nullptr);
            EXPECT_FALSE(e->title.isEmpty());
            EXPECT_FALSE(e->meaning.isEmpty());
        }
    // And no entry for a column the schema does not have.
    EXPECT_EQ(glossary::of(QStringLiteral("sp"), QStringLiteral("qk")), nullptr);
    EXPECT_EQ(glossary::of(QStringLiteral("SP"), QStringLiteral("KCSL"))->title, QStringLiteral("库存数量"));
}

} // namespace
