// The sales rebate bill: the purchase rebate bill's window over the sales
// tables, for customers, with a contract number: its refusals (a blank brand
// class of a row left untouched too), the first rebate on the bill's
// business day and the next one like it, the list's total and the contract
// number's condition.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/rebates/TTBB007Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Screenshot.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// Adds a brand class and a rebate kind to the base fixture's tables, so the rows a test types in
// have codes to refer to. Its helpers work through the form's actions and detail dataset, while
// direct writes to the tables past the form.
class SalesRebatesTest : public SalesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first. If it skips the test or fails fatally, return before the
        // inserts, which need its database.
        SalesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('SB1', 'SB-1', '海光彩电', 1)"));
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, ParentNo, NoPath, NamePath, InPMark, SellPMark, "
                              "ListSn, StopUseState) VALUES ('SR1', 'XS', '销售返款', NULL, '/SR1/', '/销售返款/', 0, 1, 1, 1)"));
    }
    // Posts the bill and returns the refusal's text, or an empty string once the form is back in
    // Browse. The form's state decides, not the messages. Clearing the requests first makes the
    // last one belong to this post, and "(no message)" keeps a silent refusal from passing for a
    // save.
    QString save(TvqBaseInputForm& form)
    {
        boxes.requests.clear();
        EXPECT_TRUE(form.Action(QStringLiteral("actPost"))->Execute());
        if (form.GetFormState() == FormStates::Browse) return {};
        return boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
    }
    static void rebate(TvqBaseInputForm& form, std::initializer_list<std::pair<const char*, Variant>> values)
    {
        // Fields missing from the list keep what Append put into them, which is how the second row
        // below shows what is carried over.
        form.datasetDetail.Append();
        for (const auto& [field, value] : values) form.datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(value);
        form.datasetDetail.Post();
    }
};

TEST_P(SalesRebatesTest, ABillOfACustomerNeedsItsRebatesWholeAndItsFirstRebateTakesTheBusinessDay)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB007")), &TTBB007Form::staticMetaObject);
    auto form = make<TTBB007Form>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售返款单"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlKindNo")).AsString(), QStringLiteral("TBB007"));
    type(*form, "ComNo", Variant(QStringLiteral("01")));
    const QDate today = BusinessClock::currentDate();
    type(*form, "OperationDt", Variant(DateTime::fromQDate(today)));
    EXPECT_TRUE(save(*form).endsWith(QStringLiteral("属性“客户”，不能为空。")));
    type(*form, "CAUnitNo", Variant(QStringLiteral("0001")));
    type(*form, "ContractNo", Variant(QStringLiteral("HT-2026-08")));
    // With the customer filled in, the empty detail list is the next thing refused.
    EXPECT_TRUE(save(*form).endsWith(QStringLiteral("明细记录不能为空。")));

    // The first rebate arose and is put in on the business day; the second takes the first's days and owner.
    rebate(*form, {{"RtnKindNo", Variant(QStringLiteral("SR1"))}, {"RtnSum", Variant(Currency::fromInt(300))},
                   {"BrdClsNo", Variant(QStringLiteral("SB1"))}, {"DeptNo", Variant(QStringLiteral("030101"))},
                   {"OperationEmpNo", Variant(QStringLiteral("0003"))}});
    form->datasetDetail.First();
    for (const char* day : {"PDt", "FDt"})
        EXPECT_EQ(form->datasetDetail.FieldByName(QString::fromLatin1(day)).AsDateTime().toQDateTime(Qt::UTC).date(), today) << day;
    // Names only the kind and the sum, so the days, brand class, department and employee checked
    // next must come from the first row.
    rebate(*form, {{"RtnKindNo", Variant(QStringLiteral("SR1"))}, {"RtnSum", Variant(Currency::fromInt(200))}});
    for (const char* carried : {"PDt", "FDt", "BrdClsNo", "DeptNo", "OperationEmpNo"})
        EXPECT_FALSE(form->datasetDetail.FieldByName(QString::fromLatin1(carried)).IsNull()) << carried;
    EXPECT_EQ(form->BillTotal()->text(), QStringLiteral("500.00"));
    ASSERT_EQ(save(*form), QString());
    const QString bill = form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    EXPECT_TRUE(bill.startsWith(u"XSFK")) << bill.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT ContractNo FROM TBB007 WHERE BlNo = '%1'").arg(bill)), QStringLiteral("HT-2026-08"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB008 WHERE BlNo = '%1'").arg(bill)), 2);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("sales-rebate-bill")).isEmpty());

    // A row saved with a blank brand class holds the bill up though nobody touched it.
    direct(QStringLiteral("UPDATE TBB008 SET BrdClsNo = '' WHERE BlNo = '%1' AND RowNo = 2").arg(bill));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // Changes the master alone, so the refusal that follows can't come from an edit of the blanked
    // row.
    type(*form, "Memo", Variant(QStringLiteral("改")));
    EXPECT_TRUE(save(*form).endsWith(QStringLiteral("属性“品牌类别”，不能为空。")));

    // The list: its total, and the contract number's condition by its text.
    form->Action(QStringLiteral("actCancel"))->Execute();
    // "2026-0" lies inside HT-2026-08, so the condition matches a part of the number. "%" must
    // find nothing, which shows it is taken as a plain character and not as a wildcard.
    const struct {
        const char* contract;
        int bills;
    } cases[] = {{"", 1}, {"2026-0", 1}, {"HT-2027", 0}, {"%", 0}};
    for (const auto& c : cases) {
        form->QueryContractNo()->setText(QString::fromLatin1(c.contract));
        form->Query(form->GetStartCondition().LiteralText());
        int listed = 0;
        // Counts this bill's own rows instead of the list's length, so other bills in the list
        // don't matter.
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            if (form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == bill) ++listed;
        EXPECT_EQ(listed, c.bills) << c.contract;
    }
    form->QueryContractNo()->clear();
    form->Query(form->GetStartCondition().LiteralText());
    // 300 + 200 from the two rows; blanking the brand class left the sums alone.
    EXPECT_EQ(form->ListTotal()->text(), QStringLiteral("500.00"));
}

} // namespace

ORVIA_BOTH_BACKENDS(SalesRebatesTest);
