#include "platform/db/sql/SqlTranslator.h"
#include <gtest/gtest.h>
using namespace orvia::sql;
TEST(Translator, Smoke)
{
    SqlTranslator t;
    auto b = t.translate(QStringLiteral("select top 3 a as x from dbo.[T1] where b = N'x' order by a"), SqlDialect::PostgreSQL);
    EXPECT_EQ(b->single().sql.toStdString(), "");
}
