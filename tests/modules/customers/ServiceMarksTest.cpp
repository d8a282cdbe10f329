// Service customers: 更改 marks the chosen customers, 取消更改 clears them,
// a customer with an empty mark is in neither list, the equipment state and
// a class narrow both lists; without 103 on the form's object marking does
// not start, and a mark written around the form is refused by the server.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/CustomersModule.h"
#include "modules/customers/service/TTAF071_SetMarkForm.h"

#include "framework/registry/BillClassRegistry.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/Permission.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Drives the mark form against a small seeded set of customers and compares its two lists and the
// stored marks after each step. SetUp adds rows to those of CustomersTest, form() opens a form on
// the fixture's data module, move() picks one customer, and ActOk saves the choice, which marks()
// reads back from the table. Steps within a test build on one another: a mark saved early decides
// which list the customer appears in later.
class ServiceMarksTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // asked for here; otherwise the inserts would run on a fixture that is not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // 3 unmarked, 4 marked (customer and supplier), 5 with an empty mark, all three with equipment; 6 unmarked
        // without equipment; 2 is a supplier.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                              "ServiceMark) VALUES ('3', 'U3', '丙公司', 1, 1, 1, '2026-01-01', 0), "
                              "('4', 'KH4', '丁公司', 3, 1, 1, '2026-01-01', 1), ('5', 'U5', '戊公司', 1, 1, 1, '2026-01-01', NULL), "
                              "('6', 'U6', '己公司', 1, 1, 1, '2026-01-01', 0)"));
        direct(QStringLiteral("UPDATE TAF071 SET ServiceMark = 0 WHERE CAUnitNo IN ('1', '2')"));
        direct(QStringLiteral("UPDATE TAF071 SET ServiceMark = NULL WHERE CAUnitNo = '5'"));
        // Customer 4 has two rows, yet the lists below expect it once: the equipment condition
        // must not multiply customers.
        direct(QStringLiteral("INSERT INTO TBD007 (EquipmentRegNo, UserNo) VALUES ('Q1', '3'), ('Q2', '4'), ('Q3', '4'), ('Q4', '5'), ('Q5', '1')"));
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                              "('01', '行业', NULL, '/01/', 1, 1), ('0101', '制造', '01', '/01/0101/', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '3', '0101')"));
    }
    std::unique_ptr<TTAF071_SetMarkForm> form()
    {
        auto f = std::make_unique<TTAF071_SetMarkForm>();
        f->setDataModule(dm.get());
        f->Initialize();
        f->show();
        return f;
    }
    // Sorting makes the comparison independent of the list's own order. The walk leaves the cursor
    // past the last row, so a caller that needs a current row must locate it again, as move()
    // does.
    static QStringList keys(TDataSet& rows)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        out.sort();
        return out;
    }
    // A dash stands for a NULL mark. The query covers 3, 4 and 5, but the expectations compare one
    // value such as 3:0, the row that sorts first.
    QString marks() { return text(QStringLiteral("SELECT CAUnitNo || ':' || COALESCE(CAST(ServiceMark AS VARCHAR(2)), '-') FROM TAF071 "
                                                 "WHERE CAUnitNo IN ('3', '4', '5') ORDER BY CAUnitNo")); }
    // ActAddExecute works on the current row, so the Locate must succeed first. A failed ASSERT
    // leaves only this helper, not the calling test.
    static void move(TTAF071_SetMarkForm& f, const char* unit)
    {
        ASSERT_TRUE(f.AllDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QString::fromLatin1(unit))));
        f.ActAddExecute();
    }
};

TEST_P(ServiceMarksTest, MarkingAndUnmarkingFollowTheViewAndTheNarrowers)
{
    modules::customers::registerCustomersModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("TAF071_10")), &TTAF071_SetMarkForm::staticMetaObject);
    auto f = form();
    EXPECT_TRUE(f->MayEdit());
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"1", "3"})) << "unmarked customers with equipment; an empty mark is in neither list";
    EXPECT_EQ(keys(f->SelDataSet), QStringList()) << "the chosen list opens empty";
    // The narrowers: the equipment state, a class (a top-level one narrows nothing), the name and code filters.
    const struct {
        int equipment;
        const char* cls;
        const char* unassignedOf;
        QStringList candidates, chosen;
    } cases[] = {
        {1, "", "", {"6"}, {}},
        {0, "0101", "", {"3"}, {}},
        {0, "01", "", {"1", "3"}, {"4"}},
        {0, "-3", "01", {"1"}, {"4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " equipment " + std::to_string(c.equipment));
        f->EquipmentState->setCurrentIndex(c.equipment);
        // Only 3 is linked to 0101, so that class keeps 3 and drops the marked 4. The last case
        // asks for customers without a class under 01: 3 falls out, 1 and 4 stay.
        ASSERT_TRUE(f->ChooseClass(QLatin1String(c.cls), QLatin1String(c.unassignedOf)));
        EXPECT_EQ(keys(f->AllDataSet), c.candidates);
        EXPECT_EQ(keys(f->SelDataSet), c.chosen);
    }
    // Both earlier narrowers are reset first, because the filters combine and the last case would
    // have hidden 3.
    f->ChooseClass(QString());
    f->EquipmentState->setCurrentIndex(0);
    f->Name->setText(QStringLiteral("丙"));
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"3"}));
    f->Name->clear();
    // A lone quote must act as plain text that matches no code, giving an empty list and not a
    // broken statement.
    f->CodeEdit->setText(QStringLiteral("'"));
    EXPECT_EQ(keys(f->AllDataSet), QStringList());
    f->CodeEdit->clear();

    // 更改 with nothing chosen writes nothing; then 3 is marked.
    f->ActEdit->Execute();
    f->ActOk->Execute();
    EXPECT_EQ(marks(), QStringLiteral("3:0"));
    f->ActEdit->Execute();
    move(*f, "3");
    f->ActOk->Execute();
    EXPECT_EQ(marks(), QStringLiteral("3:1"));
    EXPECT_EQ(keys(f->SelDataSet), QStringList({"3", "4"}));
    // 取消更改 offers the marked ones and clears the chosen.
    f->ActUnEdit->Execute();
    // The same list now holds marked customers, where under 更改 it offered unmarked ones.
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"3", "4"}));
    move(*f, "4");
    f->ActOk->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE ServiceMark = 1")), QStringLiteral("3"));
    // Customer 5 keeps its NULL through both saves; turning it into 0 would make it a candidate.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE ServiceMark IS NULL")), 1);
}

TEST_P(ServiceMarksTest, WithoutTheMarkRightMarkingDoesNotStartAndTheServerRefusesAForcedMark)
{
    const int object = dm->GetObjectNoOfBillKind(QStringLiteral("TAF071_10"));
    ASSERT_GT(object, 0);
    // The right goes before the logins below, and the object number is checked first so that the
    // delete aims at a real object.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(object));
    ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    ASSERT_EQ(dm->Permission->Login(seed::seeded::OperatorLoginId, seededPassword(2)), LoginAccepted);
    dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    auto f = form();
    EXPECT_FALSE(f->MayEdit());
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"1", "3"})) << "he browses";
    f->ActEdit->Execute();
    EXPECT_EQ(f->Mode, 0);
    f->ActUnEdit->Execute();
    EXPECT_EQ(f->Mode, 0);
    // The static call skips the form and its mode check, so the refusal has to come from below the
    // form; the mark of 3 must still be 0 afterwards.
    EXPECT_THROW(TTAF071_SetMarkForm::SetServiceMarks(dm->DBConn, {QStringLiteral("3")}, true), std::exception);
    EXPECT_EQ(marks(), QStringLiteral("3:0"));

}

} // namespace

ORVIA_BOTH_BACKENDS(ServiceMarksTest);
