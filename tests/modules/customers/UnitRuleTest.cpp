// The save of an external unit through its maintenance form: the rows
// written with a new unit, the rename log, the name check, start and stop
// without checks, the class setting in one transaction, and a delete that
// takes the unit's rows with it or is refused whole.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/units/TTAF071ExForm.h"
#include "modules/customers/units/TTAF071_Rule.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Each test drives the maintenance form, or the rule behind it, and then reads the tables with
// plain SQL, so a result is judged by what was stored and not by what the form shows. Unit
// numbers, address numbers and department numbers are not typed but read back after a save, and
// later checks build on them. Rows the form should find are planted with direct statements before
// the form queries. The tests are parameterised and run on both backends.
class UnitRuleTest : public CustomersTest {
protected:
    QString appendUnit(TTAF071ExForm& form, const char* name, std::function<void()> rows = {})
    {
        // The append must come first, since the fields typed below belong to the new record it
        // opens.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "CAUnitNm", QString::fromUtf8(name));
        type(form, "CAUnitCode", QStringLiteral("C"));
        // Detail rows are typed before the post, so they go into the same save as the unit. The
        // default argument is an empty function, which tests false and is skipped.
        if (rows) rows();
        return post(form);
    }
};

TEST_P(UnitRuleTest, ANewUnitWritesOnlyTheRowsItWasGivenAndTheyBecomeItsDefaults)
{
    auto form = make<TTAF071ExForm>();
    EXPECT_EQ(appendUnit(*form, "丙公司"), QString());
    // The save assigns the number, so the unit is found by its name.
    const QString c = text(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNm = '丙公司'"));
    EXPECT_FALSE(c.isEmpty());
    // Three values joined by slashes are compared at once. Under standard SQL a NULL in any of
    // them makes the whole text NULL, so a missing default fails here too.
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitTypeNo || '/' || StopUseState || '/' || AutoVerifyMark FROM TAF071 WHERE CAUnitNo = '%1'").arg(c)),
              QStringLiteral("3/1/1"));
    // A unit without details must not leave blank rows. The empty tables also let the queries
    // below read the single detail row without a WHERE.
    for (const char* table : {"TBD030", "TAD003", "TAD007"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;

    // A post code alone names the address and writes nothing.
    const QString refused = appendUnit(*form, "丁公司", [&] { type(form->DataSetTBD030, "MailNo", QStringLiteral("200000")); });
    EXPECT_TRUE(refused.contains(QStringLiteral("没有填写"))) << refused.toStdString();
    // The refusal of the address row must stop the unit's own row as well.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNm = '丁公司'")), 0);

    // One descriptive field is typed for each detail row. The keys, links and marks checked below
    // all have to come from the save.
    EXPECT_EQ(appendUnit(*form, "戊公司",
                         [&] {
                             type(form->DataSetTBD030, "ExteriorUnitAddress", QStringLiteral("南京路1号"));
                             type(form->DataSetTAD003, "CustDeptName", QStringLiteral("采购部"));
                             type(form->DataSetTAD007, "Name", QStringLiteral("李四"));
                         }),
              QString());
    const QString e = text(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNm = '戊公司'"));
    // The address belongs to the unit just saved and has its three marks set. With unit number 5,
    // for example, the text would be 5/111.
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitNo || '/' || IfReceiveGoodsAddress || IfReceiveInvAddress || ContactMark FROM TBD030")),
              e + QStringLiteral("/111"));
    const QString address = text(QStringLiteral("SELECT ExteriorUnitAddressNo FROM TBD030"));
    // The department has to carry the address number of the same save, which shows that the
    // address key was known before the department was written.
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || ExteriorUnitAddressNo || '/' || IfReceiveGoodsDept || IfReceiveInvDept || ContactMark FROM TAD003")),
              e + u'/' + address + QStringLiteral("/111"));
    const QString dept = text(QStringLiteral("SELECT CustDeptNo FROM TAD003"));
    // The contact hangs on the department in the same way, one level further down.
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || CustDeptNo || '/' || IfReceiveGoodsMan || IfReceiveInvMan || ContactMark FROM TAD007")),
              e + u'/' + dept + QStringLiteral("/111"));
    // The list shows the contact rows beside the unit.
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitAddress || '/' || CustDeptName || '/' || Name FROM VAF071_01 WHERE CAUnitNo = '%1'").arg(e)),
              QStringLiteral("南京路1号/采购部/李四"));
}

TEST_P(UnitRuleTest, RenamesAreLoggedAndTheNameClashesWithNoUnitEmployeeOrCompany)
{
    auto form = make<TTAF071ExForm>();
    const struct {
        const char* name;
        QString message;
    } names[] = {{"张三", QStringLiteral("外部单位名称不能与员工名称重复。")}, {"东方公司", QStringLiteral("外部单位名称不能与公司名称重复。")},
                 {"乙公司", QStringLiteral("外部单位名称不能重复。")}, {"甲公司", QString()}, {"新甲", QString()}, {"甲公司", QString()}};
    // The order matters. Three names are refused, the fourth is the name the unit already has and
    // must not clash with itself, and the last two rename the unit and rename it back.
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        ASSERT_TRUE(editRow(*form, "1"));
        type(*form, "CAUnitNm", QString::fromUtf8(n.name));
        const QString shown = post(*form);
        // An empty expected message means that the post must report nothing at all. Otherwise the
        // report only has to contain the message.
        EXPECT_TRUE(n.message.isEmpty() ? shown.isEmpty() : shown.contains(n.message)) << shown.toStdString();
    }
    // The log keeps the name that was given up, so the first entry holds the name from before the
    // first rename.
    EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '2' AND No = '1' ORDER BY ID")), QStringLiteral("甲公司"));
    // Six posts leave two entries: the three refusals and the unchanged name add none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS061 WHERE NoType = '2' AND No = '1'")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE NoType = '2' AND No = '1' ORDER BY ID DESC")), QStringLiteral("新甲"));

    // Start and stop write the use state alone, even for a unit whose stored name now clashes.
    direct(QStringLiteral("UPDATE TAF071 SET CAUnitNm = '张三' WHERE CAUnitNo = '2'"));
    // The name was changed behind the form's back, so the list is read again before the row is
    // located.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("2"))));
    boxes.answers = {IDOK};
    form->SetStopUse();
    // The count helper serves here to read a number: 0 is stopped, while a new unit starts with 1.
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF071 WHERE CAUnitNo = '2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS061 WHERE No = '2'")), 0);
}

TEST_P(UnitRuleTest, ClassesOfSeveralUnitsAreSetInOneTransaction)
{
    auto form = make<TTAF071ExForm>();
    TTAF071_Rule& rule = *form->rule();
    // Unit 1 starts with class 9, which must be gone afterwards, because setting classes replaces
    // the old ones.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('7', '1', '9')"));
    rule.CustClassList = QStringLiteral("10,11");
    rule.SplClassList = QStringLiteral("-1");
    rule.SetUnitClasses({QStringLiteral("1"), QStringLiteral("2")}, 1);
    QStringList rows;
    auto read = bills::openRows(dm->DBConn, QStringLiteral("SELECT CustNo, CustClsNo FROM TAD010 ORDER BY ID"));
    for (read->First(); !read->Eof(); read->Next())
        rows << read->Fields(0).AsString().trimmed() + u':' + read->Fields(1).AsString().trimmed();
    // The rows come in the order of their insertion: for each class both units, then the next
    // class. The -1 in the other list leaves no row.
    EXPECT_EQ(rows, QStringList({"1:10", "2:10", "1:11", "2:11"}));

    // A failing insert leaves the classes as they were.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1007', 'X', 'X')"));
    rule.CustClassList = QStringLiteral("12,13");
    // The same call succeeded above, so the failure has to come from the planted row with its BlNo
    // 1007.
    EXPECT_THROW(rule.SetUnitClasses({QStringLiteral("1"), QStringLiteral("2")}, 1), std::exception);
    // Two units with two classes each make 4. If the removal of the old classes survived the
    // failed insert, fewer would be left. The planted row belongs to X and is not counted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010 WHERE CustNo IN ('1', '2')")), 4);

    // Areas the same way; an empty one clears it.
    rule.SetUnitsArea({QStringLiteral("1"), QStringLiteral("2")}, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE ExteriorUnitAreaNo IS NULL")), 2);
}

TEST_P(UnitRuleTest, ADeleteTakesTheUnitsRowsOrIsRefusedWhole)
{
    // Both units get the same set of rows, so what one delete takes can be told from what the
    // other must leave. QString::arg replaces every %1 in a statement with the unit number.
    for (const char* unit : {"1", "2"}) {
        direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress) VALUES ('%1', 'A%1', 'x')").arg(QLatin1String(unit)));
        direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('D%1', '%1', 'x')").arg(QLatin1String(unit)));
        direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, CustNo, Name) VALUES ('M%1', '%1', 'x')").arg(QLatin1String(unit)));
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('B%1', '%1', 'K')").arg(QLatin1String(unit)));
        direct(QStringLiteral("INSERT INTO TAD035 (BlNo, CustNo, BasedInfoDescr) VALUES (%1, '%1', 'x')").arg(QLatin1String(unit)));
        // This row names the contact and not the unit, so the delete can reach it only through the
        // unit's contacts.
        direct(QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (%1, 'E91', 'M%1')").arg(QLatin1String(unit)));
    }
    direct(QStringLiteral("INSERT INTO TCC010 (SquareManTypeNo, SquareManNo) VALUES ('WLDW', '2')"));
    auto form = make<TTAF071ExForm>();
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "1"), QString());
    // The second deleteRow stands in the failure message and runs only when the check fails.
    EXPECT_TRUE(deleteRow(*form, "2").contains(QStringLiteral("不能删除"))) << deleteRow(*form, "2").toStdString();
    // Each table held two rows. One left means that unit 1's went and that the refused delete gave
    // up none of unit 2's.
    for (const char* table : {"TBD030", "TAD003", "TAD007", "TAD010", "TAD035", "TAD012"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 1) << table;
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo FROM TAF071")), QStringLiteral("2"));
}

TEST_P(UnitRuleTest, AnOperatorWithoutTheRightsIsRefusedInsideTheBatchAndNothingChanges)
{
    auto conn = connect(Path::Remote);
    // Without a successful login the refusals below would prove nothing about rights, so the test
    // stops here.
    ASSERT_EQ(logIn(*conn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    // The rule is built without a form and gets pointers to these data sets, so they are declared
    // before it and outlive it.
    TADODataSet master, list;
    TTAF071_Rule rule(*conn, TTAF071ExForm::Describe(), &master, &list);
    rule.CustClassList = QStringLiteral("10");
    EXPECT_THROW(rule.SetUnitClasses({QStringLiteral("1")}, 1), std::exception);
    EXPECT_THROW(rule.SetUnitsArea({QStringLiteral("1")}, QStringLiteral("72")), std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitAreaNo FROM TAF071 WHERE CAUnitNo = '1'")), QStringLiteral("71"));
    // A forced address delete without 204 on the addresses.
    direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress) VALUES ('1', '11', 'a')"));
    // The throw may come from opening the scope, from the statement or from the commit. In each
    // case the row must still be there.
    EXPECT_THROW(
        {
            TOperationScope scope(*conn, TOperation::OfBill(QStringLiteral("TBD030"), 204, {}));
            bills::execute(*conn, QStringLiteral("DELETE FROM TBD030 WHERE ExteriorUnitAddressNo = '11'"));
            scope.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD030")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(UnitRuleTest);
