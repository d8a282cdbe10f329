// The demo's statements: its balance sheet template valued over the demo
// ledger of the head company, the month of its posted cash withdrawal: the
// closed months' balances carried on and the posted voucher moved, the
// unposted ones left out, and the totals over the items' cells.
#include "tests/modules/statements/StatementsFixture.h"

#include "database/seed/AccountSetSeed.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class DemoStatementsTest : public StatementsTest {
protected:
    bool ownLedger() const override { return false; }
};

TEST_P(DemoStatementsTest, TheDemoBalanceSheetIsValuedFromTheDemoLedger)
{
    seed::seedDemo(*db);
    const Variant posted = scalar(QStringLiteral("SELECT VoucherDt FROM TCC001 WHERE VoucherID = 3201"));
    ASSERT_FALSE(posted.isEmpty());
    const QString month = posted.toDateTime().date().toString(Qt::ISODate);
    QStringList sums;
    for (const QString& row : statement(QStringLiteral("M9001"), "01", month.toLatin1().constData())) sums << row.section(u'|', 0, 1);
    EXPECT_EQ(sums, (QStringList{"1 资产|-", "1 流动资产合计|200000", "2 货币资金|200000", "3 库存现金|25000", "3 其他货币资金|175000",
                                 "2 应收账款|0", "1 资产总计|200000", "1 负债和所有者权益|-", "1 负债合计|0", "2 应付账款|0", "2 应交税费|0",
                                 "1 所有者权益合计|200000", "2 实收资本|200000", "2 未分配利润|0", "1 负债和所有者权益总计|200000", "1 补充资料|-"}));
    QString error;
    EXPECT_EQ(statement(QStringLiteral("M9002"), "01", month.toLatin1().constData(), &error).size(), 9) << error.toStdString();
}

ORVIA_BOTH_BACKENDS(DemoStatementsTest);

} // namespace
