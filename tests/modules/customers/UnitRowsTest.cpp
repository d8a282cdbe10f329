// The addresses, departments and persons of a unit: a receive or contact
// mark saved on a row clears it on that unit's other rows only; an address a
// department uses is neither deleted nor moved to another unit, also when
// the form is bypassed; the forms open from the unit form on its unit.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "modules/customers/units/TTAF071ExForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Adds nothing to the base fixture: the tests seed their own addresses, departments and persons,
// mostly for units 1 and 2. Rows are written through the row forms, opened from the unit form or
// made directly, or by plain statements with the check queued behind them. The tables are then
// read back. Unit 2 usually serves as the control, whose rows must not change when unit 1 is
// edited.
class UnitRowsTest : public CustomersTest {};

TEST_P(UnitRowsTest, AMarkSavedOnARowClearsItOnTheUnitsOtherRowsOnly)
{
    // Address 11 holds the three marks and 12 none, so a save on unit 1 has something to clear.
    // Address 21 of unit 2 must keep its marks.
    direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress, IfReceiveGoodsAddress, "
                          "IfReceiveInvAddress, ContactMark) VALUES ('1', '11', 'a', 1, 1, 1), ('1', '12', 'b', 0, 0, 0), "
                          "('2', '21', 'c', 1, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName, IfReceiveGoodsDept, IfReceiveInvDept, ContactMark) "
                          "VALUES ('31', '1', 'x', 1, 1, 1), ('32', '2', 'y', 1, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, CustNo, Name, IfReceiveGoodsMan, IfReceiveInvMan, ContactMark) "
                          "VALUES ('41', '1', 'p', 1, 1, 1), ('42', '2', 'q', 1, 1, 1)"));
    // A different mark is tried in each table: invoices for addresses, goods for departments,
    // contact for persons.
    const struct {
        const char* table;
        const char* flag;
        const char* field;
        const char* value;
    } cases[] = {{"TBD030", "IfReceiveInvAddress", "ExteriorUnitAddress", "南京路"},
                 {"TAD003", "IfReceiveGoodsDept", "CustDeptName", "采购部"},
                 {"TAD007", "ContactMark", "Name", "王五"}};
    auto unitForm = make<TTAF071ExForm>();
    // The condition is true for every row, so unit 1 is in the list for Locate to find.
    unitForm->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(unitForm->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    // In the same order as the cases above, because the loop uses one index for both arrays. A new
    // case needs its form at the same place here.
    const QMetaObject* classes[] = {&TTBD030_ExForm::staticMetaObject, &TTAD003_ExForm::staticMetaObject, &TTAD007_ExForm::staticMetaObject};
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.table);
        QString shown;
        // The hook runs while the rows form is open and hands the outcome of the save out through
        // shown, where an empty string means no error.
        unitForm->runRowsForm = [&](TUnitRowsForm& rows) {
            EXPECT_EQ(rows.UnitNo, QStringLiteral("1"));
            rows.show();
            EXPECT_TRUE(rows.Action(QStringLiteral("actAppend"))->Execute());
            type(rows, c.field, QString::fromUtf8(c.value));
            // The mark is set on the new row alone; nothing here touches the old rows, so their
            // change must come from the save.
            type(rows, c.flag, Variant(true));
            shown = post(rows);
        };
        unitForm->OpenUnitRows(*classes[i], QStringLiteral("地址"));
        EXPECT_EQ(shown, QString());
        // Addresses name their unit in ExteriorUnitNo, departments and persons in CustNo.
        const QString owner = QLatin1String(i == 0 ? "ExteriorUnitNo" : "CustNo");
        // Unit 1 keeps the mark on the new row alone; unit 2's row keeps its own.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '1' AND %3 = 1").arg(QLatin1String(c.table), owner, QLatin1String(c.flag))), 1);
        // Reads the mark itself from the row just typed. With the count of 1 before it, this
        // proves that the new row is the one that kept the mark.
        EXPECT_EQ(count(QStringLiteral("SELECT %3 FROM %1 WHERE %2 = '1' AND %4 = '%5'")
                            .arg(QLatin1String(c.table), owner, QLatin1String(c.flag), QLatin1String(c.field), QString::fromUtf8(c.value))),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '2' AND %3 = 1").arg(QLatin1String(c.table), owner, QLatin1String(c.flag))), 1);
    }
    // The other marks of unit 1's first address stay: only the mark saved was cleared.
    EXPECT_EQ(text(QStringLiteral("SELECT '' || IfReceiveGoodsAddress || ContactMark FROM TBD030 WHERE ExteriorUnitAddressNo = '11'")), QStringLiteral("11"));
}

// A new department or person is registered by the operator under his department on the server's date, in use;
// the department list shows the address's text and the department's description.
TEST_P(UnitRowsTest, ANewDepartmentOrPersonIsRegisteredByTheOperatorUnderHisDepartment)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('D91', 'XS', '销售一部', '/D91/', 1)"));
    // This row ties the operator to D91. The form has to find the department through it, as the
    // test never types one.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('%1', 'D91', 1)").arg(dm->LoginInfo.HandlerNo));
    direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress) VALUES ('1', '11', '南京路1号')"));
    // Taken from the database server, so the expected date does not depend on the clock of the
    // machine that runs the test.
    const QDate today = GetServerDateTime(&dm->DBConn).date();
    const struct {
        const QMetaObject* form;
        const char *table, *name, *value;
    } cases[] = {{&TTAD003_ExForm::staticMetaObject, "TAD003", "CustDeptName", "采购部"}, {&TTAD007_ExForm::staticMetaObject, "TAD007", "Name", "王五"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // newInstance returns null unless the class has an invokable constructor with a QWidget*
        // parameter, and the ASSERT below catches that. The form gets no parent, so the pointer
        // here owns it.
        std::unique_ptr<QObject> made(c.form->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* rows = qobject_cast<TUnitRowsForm*>(made.get());
        ASSERT_NE(rows, nullptr);
        rows->setDataModule(dm.get());
        // The unit is set before Initialize and show, so that the form opens on unit 1 and the
        // appended row belongs to it.
        rows->UnitNo = QStringLiteral("1");
        rows->Initialize();
        rows->show();
        ASSERT_TRUE(rows->Action(QStringLiteral("actAppend"))->Execute());
        type(*rows, c.name, QString::fromUtf8(c.value));
        // The address and the description are fields of a department; persons are saved with their
        // name alone.
        if (QLatin1String(c.table) == u"TAD003") {
            type(*rows, "ExteriorUnitAddressNo", QStringLiteral("11"));
            type(*rows, "DeptDescr", QStringLiteral("负责采购"));
        }
        ASSERT_EQ(post(*rows), QString());
        // The row is found by the name just typed, and the text starts with FROM so that both
        // queries below can be completed with it.
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = '%3'").arg(QLatin1String(c.table), QLatin1String(c.name), QString::fromUtf8(c.value));
        // In standard SQL a NULL makes the whole joined text NULL, so one missing value is enough
        // to fail the comparison.
        EXPECT_EQ(text(QStringLiteral("SELECT RegManNo || '/' || DeptNo || '/' || StopUseState") + where),
                  dm->LoginInfo.HandlerNo + QStringLiteral("/D91/1"));
        // Registration keeps the date without a time, hence midnight. Both sides are put in UTC so
        // that the local time zone cannot shift the day.
        EXPECT_EQ(scalar(QStringLiteral("SELECT RegDt") + where).toDateTime().toQDateTime(Qt::UTC), QDateTime(today, QTime(0, 0), Qt::UTC));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitAddress || '/' || DeptDescr || '/' || CustNm || '/' || DeptNm FROM VAD003 WHERE CustNo = '1'")),
              QStringLiteral("南京路1号/负责采购/甲公司/销售一部"));
}

TEST_P(UnitRowsTest, AnAddressADepartmentUsesIsNeitherDeletedNorMoved)
{
    // Department 31 will use address 11, while 12 stays free and shows that the check does not
    // block every address.
    direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress) VALUES ('1', '11', 'a'), ('1', '12', 'b')"));
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName, ExteriorUnitAddressNo) VALUES ('31', '1', '采购部', '11')"));
    TADOConnection& c = dm->DBConn;
    // Writes past the form: the statement runs first, then the check is queued for the address and
    // the kind of change, and both belong to one operation scope.
    const auto write = [&](const QString& statement, const char* address, const char* mode) {
        TOperationScope scope(c, TOperation::OfBill(QStringLiteral("TBD030"), 203, {}));
        bills::execute(c, statement);
        queueCustomerCheck(c, QStringLiteral("TBD030"), QLatin1String(address), QLatin1String(mode));
        // If anything throws, the write does not stay, as the read after the two attempts shows.
        scope.commit();
    };
    // A move is an ordinary update of the unit number, so it is checked in the SAVE mode.
    EXPECT_THROW(write(QStringLiteral("UPDATE TBD030 SET ExteriorUnitNo = '2' WHERE ExteriorUnitAddressNo = '11'"), "11", "SAVE"), std::exception);
    EXPECT_THROW(write(QStringLiteral("DELETE FROM TBD030 WHERE ExteriorUnitAddressNo = '11'"), "11", "DELETE"), std::exception);
    // One read covers both attempts: the row still exists, so the delete was undone, and it still
    // names unit 1, so the move was too.
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitNo FROM TBD030 WHERE ExteriorUnitAddressNo = '11'")), QStringLiteral("1"));
    // The same rule can be asked without writing anything; the answer names the department that
    // uses the address.
    EXPECT_TRUE(askCustomerRecord(c, QStringLiteral("TBD030"), QStringLiteral("11"), QStringLiteral("DELETE")).contains(QStringLiteral("采购部")));
    // Another address goes.
    write(QStringLiteral("DELETE FROM TBD030 WHERE ExteriorUnitAddressNo = '12'"), "12", "DELETE");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD030")), 1);
}

// Opened from a lookup for one unit, the department form lists that unit's departments and new ones are its own.
TEST_P(UnitRowsTest, ALookupOpensTheDepartmentFormForItsUnit)
{
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName, StopUseState) VALUES ('D1', '1', '采购部', 1), "
                          "('D2', '2', '销售部', 1)"));
    auto form = make<TTAD003_ExForm>();
    // Dispatch hands the unit's number to the form and tells whether the form took it. The list
    // must then hold D2 and not D1 of unit 1.
    EXPECT_TRUE(TVQMDBLUToNewForm::Dispatch(form.get(), QStringLiteral("2")));
    QStringList listed;
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        listed << form->datasetResult.FieldByName(QStringLiteral("CustDeptNo")).AsString().trimmed();
    EXPECT_EQ(listed, QStringList({"D2"}));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The unit is already filled in when the record is appended, before anything is typed.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CustNo")).AsString().trimmed(), QStringLiteral("2"));
    form->Action(QStringLiteral("actCancel"))->Execute();
    QWidget plain;
    EXPECT_FALSE(TVQMDBLUToNewForm::Dispatch(&plain, QStringLiteral("2"))) << "only table forms take the note";
}

} // namespace

// Instantiates the suite for both backends; without it these TEST_P tests would not run.
ORVIA_BOTH_BACKENDS(UnitRowsTest);
