// The small bill routines on both paths.

#include "tests/support/AdoFixture.h"

#include "database/procedures/AccountSetProcedures.h"
#include "framework/data/bills/BillRoutines.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::bills;
using namespace orvia::testing;

namespace {

TEST(BillKindRoutines, SourceFieldsAndObjectFiltersOfWholeItems)
{
    EXPECT_EQ(GetSourceBillNoField(QStringLiteral("TCB002_1")), QStringLiteral("OriginBlNo"));
    EXPECT_EQ(GetSourceBillNoField(QStringLiteral("TBC003")), QStringLiteral("ShiftToBN"));
    // An item of the text gets a term only when it equals a whole item of the list, and terms
    // follow the order of the text. In the third case " 30 " is trimmed and found in "7, 30",
    // while 12 is not in the list and drops out. "1;DROP" is in its list and still yields nothing,
    // as it is no number. Each term ends in a space, the last one too.
    const struct {
        const char *text, *list, *filter;
    } cases[] = {{"12,7", "12,7,30", "(ObjectNo = 12) OR (ObjectNo = 7) "},
                 {"127", "12,7,30", ""},
                 {" 30 ,12", "7, 30", "(ObjectNo = 30) "},
                 {"1;DROP", "1;DROP", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildObjectNoFilter(QString::fromLatin1(c.text), QString::fromLatin1(c.list)), QString::fromLatin1(c.filter)) << c.text;
}

class BillRoutines : public AdoTest {
protected:
    void SetUp() override
    {
        procedures::registerAccountSetProcedures();
        AdoTest::SetUp();
    }
};

TEST_P(BillRoutines, PhrasesNumbersAndReopenedDatasets)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        direct("DELETE FROM TAS001");
        direct("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (6052, 'bye')");
        EXPECT_EQ(GetPhraseName("6052", *conn), "bye");
        // A number without a phrase comes back as it was given, and so does text that is no
        // number; only empty input turns into "-1".
        EXPECT_EQ(GetPhraseName("7", *conn), "7");
        EXPECT_EQ(GetPhraseName("", *conn), "-1");
        EXPECT_EQ(GetPhraseName("1 or 1=1", *conn), "1 or 1=1");

        const QString a = NewNumberText(*conn, "TAS097", 2);
        const QString b = NewNumberText(*conn, "TAS097", 2);
        EXPECT_FALSE(a.isEmpty());
        // Two calls with the same arguments must differ, so the first call has to use up its
        // number.
        EXPECT_NE(a, b);

        TADODataSet ds;
        OpenDataSetWithSQL(*conn, "SELECT PhraseName FROM TAS001", ds);
        // Fatal on failure, because the next line reads a field and needs an open dataset.
        ASSERT_TRUE(ds.Active());
        EXPECT_EQ(ds.Fields(0).AsString(), "bye");
        TClientDataSet other; // not an ADO dataset: left alone
        OpenDataSetWithSQL(*conn, "SELECT PhraseName FROM TAS001", other);
        EXPECT_FALSE(other.Active());
    }
}

ORVIA_BOTH_BACKENDS(BillRoutines);

} // namespace
