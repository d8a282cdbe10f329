// "客户信誉设置": classified customers listed once per class, narrowed by a
// class of the tree with its sub-classes; a save writes the credit limit
// and account days only (a rename meanwhile stays) and shows them on every
// row of the customer; a limit keeps two decimals; the condition's texts
// are parameters matched literally.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/credit/TTAF071CreditFrm.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// The expected keys all come from these rows: customer 1 is linked to 0101 and 02, customer 3 to
// 0101, and customer 4 has no link. A link added here changes the lists expected by the test
// below.
class CreditValuesTest : public CustomersTest {
protected:
    void SetUp() override
    {
        // The base set-up can skip or fail the test, but that ends only its own function, so the
        // state is asked before the inserts run.
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) VALUES "
                              "('3', 'U3', '丙公司', 1, 1, 1, '2026-01-01'), ('4', 'U4', '丁公司', 1, 1, 1, '2026-01-01')"));
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                              "('01', '行业', NULL, '/01/', 1, 1), ('0101', '制造', '01', '/01/0101/', 1, 1), ('02', '规模', NULL, '/02/', 2, 1)"));
        // 1 lies in two classes, 3 in one, 4 in none.
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '1', '0101'), (2, '1', '02'), (3, '3', '0101')"));
    }
    // Joins customer and class, so a customer in two classes gives two entries, and sorts them so
    // that row order does not matter. The walk leaves the dataset at its end, so a test has to
    // locate a row again before editing.
    static QStringList listed(TTAF071CreditFrm& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << fieldText(form.datasetResult, QStringLiteral("CAUnitNo")) + u'/' + fieldText(form.datasetResult, QStringLiteral("CustClsNo"));
        out.sort();
        return out;
    }
};

TEST_P(CreditValuesTest, TheCreditValuesOfClassifiedCustomersAreSetAloneOnEveryRowOfTheCustomer)
{
    auto form = make<TTAF071CreditFrm>();
    EXPECT_EQ(listed(*form), QStringList({"1/0101", "1/02", "3/0101"})) << "a customer without a class is not listed";
    EXPECT_FALSE(form->Action(QStringLiteral("actAppendButton"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isVisible());
    ASSERT_EQ(form->TreeView->topLevelItemCount(), 2);

    // Class 01 has no links of its own; its two rows come through its sub-class 0101. The empty
    // class comes last and brings back all three rows for the steps that follow.
    const struct {
        const char* cls;
        QStringList rows;
    } classes[] = {{"01", {"1/0101", "3/0101"}}, {"02", {"1/02"}}, {"0101", {"1/0101", "3/0101"}}, {"", {"1/0101", "1/02", "3/0101"}}};
    for (const auto& c : classes) {
        form->ChooseClass(QLatin1String(c.cls));
        EXPECT_EQ(listed(*form), c.rows) << c.cls;
    }

    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    auto* limit = qobject_cast<QLineEdit*>(form->MasterControl(QStringLiteral("CreditSumLimit")));
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(form->MasterControl(QStringLiteral("CAUnitNm"))->isEnabled());
    // The third decimal is cut off, not rounded: rounding would give 1234.57.
    limit->setText(QStringLiteral("1234.567"));
    EXPECT_EQ(limit->text(), QStringLiteral("1234.56")) << "two decimals at most";
    type(*form, "CreditSumLimit", Variant(1234.56));
    type(*form, "AccountDt", Variant(45));
    // The name changes in the table while the form still holds the old one. A save writing the
    // whole row would put the old name back.
    direct(QStringLiteral("UPDATE TAF071 SET CAUnitNm = '甲公司（新）' WHERE CAUnitNo = '1'"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNm || '/' || AccountDt FROM TAF071 WHERE CAUnitNo = '1'")), QStringLiteral("甲公司（新）/45"))
        << "the rename made meanwhile stays";
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT CreditSumLimit FROM TAF071 WHERE CAUnitNo = '1'")).toDouble(), 1234.56);
    int rows = 0;
    // Customer 1 has the rows 1/0101 and 1/02. Both must show 45 without a new query, so the save
    // has to refresh more than the row edited.
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        if (fieldText(form->datasetResult, QStringLiteral("CAUnitNo")) == u"1") {
            ++rows;
            EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 45);
        }
    EXPECT_EQ(rows, 2) << "both rows of the customer show the saved values";

    // The percent sign and the underscore each get a backslash and the quote is doubled inside the
    // literal, so 5%_' is searched as plain text anywhere in the name. The doubled backslashes in
    // the C++ text are single ones in the SQL.
    form->wwDBEdit9->setText(QStringLiteral("5%_'"));
    form->wwDBEdit7->setText(QStringLiteral("100.5"));
    form->wwDBEdit6->setText(QStringLiteral("30"));
    EXPECT_EQ(form->GetQueryCondition().LiteralText(),
              QStringLiteral("1=1 and AccountDt = 30 and CreditSumLimit = 100.5 and CAUnitNm like '%5\\%\\_''%' ESCAPE '\\'"));
    form->wwDBEdit9->setText(QStringLiteral("丙"));
    form->wwDBEdit7->clear();
    form->wwDBEdit6->clear();
    form->Query(form->GetQueryCondition().LiteralText());
    EXPECT_EQ(listed(*form), QStringList({"3/0101"}));
}

} // namespace

ORVIA_BOTH_BACKENDS(CreditValuesTest);
