// The tax table as a user keeps it in its window: levels added above the
// highest, an edit between its neighbours, deletes from the top, and the quick
// deductions written again in each save.
#include "tests/modules/payroll/PayrollFixture.h"

#include "modules/payroll/settings/TTAC057Form.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// Drives the tax window through its own actions and compares the rows it leaves in TAC057. add()
// appends a level through the form and hands back the text of the refusal, empty when the save
// went through; levels() reads the table by direct query, so what is checked is what was stored
// and not what the window shows. The steps of the test build on each other: the edits and deletes
// need the four levels entered first, and each edit needs a fresh Query and Locate before it.
class TaxTableTest : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        // An ASSERT or a skip in the base SetUp ends that function alone, so without this check
        // the DELETE would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("DELETE FROM TAC057"));
    }
    QString add(TTAC057Form& form, int limit, const char* rate)
    {
        if (!form.Action(QStringLiteral("actAppend"))->Execute()) return QStringLiteral("(no append)");
        type(form, "IncomeUpperLimit", Variant(Currency::fromInt(limit)));
        form.RateEdit()->setText(QString::fromLatin1(rate));
        return post(form);
    }
    QStringList levels()
    {
        auto c = db->query(QStringLiteral("SELECT TaxrateLeveled, IncomeUpperLimit, Taxrate, SCalcDSum FROM TAC057 ORDER BY TaxrateLeveled"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1:%2@%3-%4").arg(c->getInt64(0)).arg(c->getCurrency(1).toString()).arg(c->getDouble(2)).arg(c->getCurrency(3).toString());
        return out;
    }
};

TEST_P(TaxTableTest, LevelsKeepTheirOrderAndTheirQuickDeductions)
{
    auto form = make<TTAC057Form>();
    EXPECT_EQ(add(*form, 500, "5"), QString());
    EXPECT_EQ(add(*form, 2000, "10"), QString());
    EXPECT_EQ(add(*form, 5000, "15"), QString());
    EXPECT_EQ(add(*form, 20000, "20"), QString());
    // Each quick deduction sums (this rate - lower rate) x width over the levels from 1 up: level
    // 2 has (0.15 - 0.1) x 1500 = 75, level 3 (0.2 - 0.1) x 1500 + (0.2 - 0.15) x 3000 = 300. The
    // 500 of level 0 adds nothing.
    EXPECT_EQ(levels(), (QStringList{QStringLiteral("0:500@0.05-0"), QStringLiteral("1:2000@0.1-0"), QStringLiteral("2:5000@0.15-75"),
                                     QStringLiteral("3:20000@0.2-300")}));
    // Equal is refused as well as lower. Each of the three calls has one wrong value, so each
    // message has one cause.
    EXPECT_TRUE(add(*form, 20000, "25").contains(QStringLiteral("收入上限必须大于当前税率表中最大收入上限值（20000）！")));
    EXPECT_TRUE(add(*form, 30000, "20").contains(QStringLiteral("税率必须大于当前税率表中最大税率值（20%）！")));
    EXPECT_TRUE(add(*form, 30000, "x").contains(QStringLiteral("所得税必须为数字！")));

    // Level 1 between its neighbours: 6000 is above level 2's limit, 5000 is not.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("TaxrateLeveled"), Variant(1)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // The table holds 0.1, while the edit shows and takes per cent.
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("10"));
    type(*form, "IncomeUpperLimit", Variant(Currency::fromInt(6000)));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("收入上限值、税率只能介于其相邻级别值之间！")));
    EXPECT_EQ(levels().at(1), QStringLiteral("1:2000@0.1-0")) << "the refused edit rolled back";
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("TaxrateLeveled"), Variant(1)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "IncomeUpperLimit", Variant(Currency::fromInt(1500)));
    form->RateEdit()->setText(QStringLiteral("12.5"));
    EXPECT_EQ(post(*form), QString());
    // Level 2: (0.15 - 0.125) x 1000; level 3: (0.2 - 0.125) x 1000 + (0.2 - 0.15) x 3500.
    EXPECT_EQ(levels(), (QStringList{QStringLiteral("0:500@0.05-0"), QStringLiteral("1:1500@0.125-0"), QStringLiteral("2:5000@0.15-25"),
                                     QStringLiteral("3:20000@0.2-250")}));

    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "TaxrateLeveled", "1").contains(QStringLiteral("请先删除税率级别比当前记录税率级别大的记录")));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "TaxrateLeveled", "3"), QString());
    EXPECT_EQ(levels().size(), 3);
}

} // namespace

ORVIA_BOTH_BACKENDS(TaxTableTest);
