// The routines module forms call to open objects and bills: a code table by
// its code under the operator's rights or a special right taken from another
// object, a bill kind shown by another kind's form, a list of bills with its
// preset value and tool bar, the built-in customisation codes, the lookups a
// form links by TAS183, the department and employee a bill takes, and the
// form registry's answer for a form's class.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TTraceReportData.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::testing;

namespace orvia::samples {

// A code table over the test bills, of the kind given.
class TRoutineTableForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRoutineTableForm(QWidget* parent = nullptr) : TRoutineTableForm(QStringLiteral("TST001"), parent) {}
    TRoutineTableForm(const QString& kind, QWidget* parent) : TvqBaseCustomizeTableForm(describe(kind), parent)
    {
        MasterEdit(QStringLiteral("BlNo"), QStringLiteral("单号"));
    }
    static TBillFormDescriptor describe(const QString& kind)
    {
        TBillFormDescriptor d;
        d.BillKind = kind;
        d.KeyField = d.BillNoField = QStringLiteral("BlNo");
        d.Master = {QStringLiteral("TestBill"), {}, QStringLiteral("BlNo,Memo"), QStringLiteral("BlNo")};
        return d;
    }
};

// The code table whose right is taken from object 1503.
class TRoutineSpecialForm : public TRoutineTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRoutineSpecialForm(QWidget* parent = nullptr) : TRoutineTableForm(QStringLiteral("TAX007"), parent) {}
};

// A heir of the code table, registered under no code.
class TRoutineHeirForm : public TRoutineTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRoutineHeirForm(QWidget* parent = nullptr) : TRoutineTableForm(parent) {}
};

// A list of vouchers that shows one bill: it notes the number and closes at once.
class TRoutineVoucherForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRoutineVoucherForm(QWidget* parent = nullptr) : TvqStandardForm(parent) {}
    void ShowBill(const QString& billNo) override { shownBill = billNo; }
    static inline QString shownBill;

protected:
    void FormShow() override
    {
        TvqStandardForm::FormShow();
        setModalResult(mrOk);
    }
};

// The sample bill shown as a list of bills: it notes what it was given and closes at once.
class TRoutineListForm : public TSampleBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRoutineListForm(QWidget* parent = nullptr) : TSampleBillForm(parent) {}
    static inline Variant preset;
    static inline int rows = -1;
    static inline bool appendEnabled = false;

protected:
    void FormShow() override
    {
        TSampleBillForm::FormShow();
        preset = PresetValue;
        rows = datasetResult.Active() ? datasetResult.RecordCount() : -1;
        appendEnabled = Action(QStringLiteral("actAppend"))->isEnabled();
        setModalResult(mrOk);
    }
};

// Department and employee lookups that TAS183 links.
class TRoutineDeptEmpForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRoutineDeptEmpForm(QWidget* parent = nullptr) : TvqStandardForm(parent)
    {
        for (const char* name : {"cmbDept", "cmbEmp", "cmbDept2"}) (new TvqDBLookUpComboBox2(this))->setObjectName(QString::fromLatin1(name));
    }
    TvqDBLookUpComboBox2* combo(const char* name) const { return findChild<TvqDBLookUpComboBox2*>(QString::fromLatin1(name)); }
};

} // namespace orvia::samples

namespace {

using namespace orvia::samples;

class ObjectRoutinesTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterBillClass(QStringLiteral("TSTR01"), &TRoutineTableForm::staticMetaObject);
        RegisterBillClass(QStringLiteral("TAX007"), &TRoutineSpecialForm::staticMetaObject);
        RegisterBillClass(QStringLiteral("TCC010_2"), &TRoutineVoucherForm::staticMetaObject);
        RegisterBillClass(QStringLiteral("TSTL01"), &TRoutineListForm::staticMetaObject);
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(seed::seeded::PurchaseReceiptObject));
        boxes.fallback = IDOK;
    }
    void TearDown() override
    {
        if (dm) dm->LoginInfo.LoginID = 1;
        FormsTest::TearDown();
    }
    void asOperator() { dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId; }
    void grant(int objectNo, const char* handle)
    {
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(objectNo).arg(QLatin1String(handle)));
    }
};

// The edge cases of the routines, one row each.
TEST_P(ObjectRoutinesTest, TheRoutinesAnswerTheirEdgeCases)
{
    const struct {
        const char* name;
        bool on;
    } customCodes[] = {{"givenservice", true}, {"GivenService", true}, {"Service", false}, {"110", true},
                       {"reportdata", true}, {"11", false}, {"ReportData,110", false}, {"", false}};
    for (const auto& c : customCodes) EXPECT_EQ(IsCustomFunctionOn(QString::fromLatin1(c.name)), c.on) << c.name;

    asOperator();
    grant(1503, "137");
    const struct {
        const char* code;
        bool allowed;
    } special[] = {{"TAX007", true}, {"TBD030", false}, {"TAS030_02", false}, {"TAF066", false}};
    for (const auto& s : special) {
        int objectNo = 77;
        EXPECT_EQ(HasSpecialObjectRight(*dm, QString::fromLatin1(s.code), objectNo), s.allowed) << s.code;
        EXPECT_EQ(objectNo, -2) << s.code;
    }

    // TAX007 opens through handle 137 on 1503, its object -2.
    std::unique_ptr<QWidget> special7(OpenObjectFormByCode(*dm, QStringLiteral("TAX007"), 2));
    ASSERT_NE(special7, nullptr);
    EXPECT_EQ(qobject_cast<TvqRootForm*>(special7.get())->ObjectNo, -2);
    EXPECT_FALSE(special7->isVisible());
    // 201 without 101 opens the code table, with its kind's object.
    std::unique_ptr<QWidget> table(OpenObjectFormByCode(*dm, QStringLiteral("TSTR01"), 2));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(qobject_cast<TvqRootForm*>(table.get())->ObjectNo, seed::seeded::PurchaseReceiptObject);

    // TCC009 opens the form of TCC010_2, which shows the bill: for an operator who may open its object (销售资金核销).
    TRoutineVoucherForm::shownBill.clear();
    OpenBill(QStringLiteral("TCC009"), QStringLiteral("V7"), QStringLiteral("BlNo"));
    EXPECT_EQ(TRoutineVoucherForm::shownBill, QString());
    grant(3606, "104");
    OpenBill(QStringLiteral("TCC009"), QStringLiteral("V7"), QStringLiteral("BlNo"));
    EXPECT_EQ(TRoutineVoucherForm::shownBill, QStringLiteral("V7"));

    // A list of two bills names both, each quoted, after the kind.
    EXPECT_EQ(BillListViewCondition(QStringLiteral("TST001"), QStringLiteral("B1,B'2"), QStringLiteral("BlNo")),
              QStringLiteral("BlKindNo = 'TST001' AND BlNo in ('B1','B''2')"));
}

TEST_P(ObjectRoutinesTest, ACodeTableWithoutTheRightIsNotOpenedAndTheSuperUserNeedsNone)
{
    asOperator();
    EXPECT_EQ(OpenObjectFormByCode(*dm, QStringLiteral("TAX007"), 2), nullptr);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("您没有该对象的操作权限！"));
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2"));
    EXPECT_EQ(OpenObjectFormByCode(*dm, QStringLiteral("TSTR01"), 2), nullptr);

    dm->LoginInfo.LoginID = 1;
    std::unique_ptr<QWidget> special7(OpenObjectFormByCode(*dm, QStringLiteral("TAX007"), 2));
    ASSERT_NE(special7, nullptr);
    // The super user opens it as its kind's own object.
    EXPECT_EQ(qobject_cast<TvqRootForm*>(special7.get())->ObjectNo, std::max(dm->GetObjectNoOfBillKind(QStringLiteral("TAX007")), 0));
    try {
        OpenObjectFormByCode(*dm, QStringLiteral("TSTR99"), 2);
        ADD_FAILURE() << "an unregistered code made a form";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("单据种类TSTR99没有找到指定的单据对象。"));
    }
}

TEST_P(ObjectRoutinesTest, AListOfBillsTakesThePresetValueAndOffersItsToolBar)
{
    direct(QStringLiteral("ALTER TABLE TestBill ADD BlKindNo VARCHAR(30)"));
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, BlKindNo) VALUES ('TS0001', 'REA', 'a', 'TSTL01'), "
                          "('TS0002', 'REA', 'b', 'TSTL01'), ('TS0003', 'REA', 'c', 'TSTL01'), ('TS0004', 'REA', 'd', 'TST001')"));
    TRoutineListForm::rows = -1;
    OpenBillListView(QStringLiteral("TSTL01"), QStringLiteral("TS0001,TS0003"), Variant(QStringLiteral("K1")));
    EXPECT_EQ(TRoutineListForm::rows, 2);
    EXPECT_EQ(TRoutineListForm::preset.toString(), QStringLiteral("K1"));
    EXPECT_TRUE(TRoutineListForm::appendEnabled);
    // Nothing happens for a kind without a form.
    OpenBillListView(QStringLiteral("TSTL99"), QStringLiteral("TS0001"));
}

TEST_P(ObjectRoutinesTest, TheRegistryNamesTheKindOfAFormOfARegisteredClassOnly)
{
    TRoutineTableForm table;
    EXPECT_EQ(GetBillKindOfForm(&table), QStringLiteral("TSTR01"));
    ASSERT_NE(FindBillClassByClass(&table), nullptr);
    // A heir of a registered class is not registered by it.
    TRoutineHeirForm heir;
    EXPECT_EQ(FindBillClassByClass(&heir), nullptr);
    TTraceReportData trace;
    EXPECT_EQ(trace.CallGetBillKindOfForm(&table), QStringLiteral("TSTR01"));
    TRoutineDeptEmpForm other;
    try {
        trace.CallGetBillKindOfForm(&other);
        ADD_FAILURE() << "an unregistered class has a kind";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("对象无法找到对应的单据种类。"));
    }
}

TEST_P(ObjectRoutinesTest, AFormLinksTheEmployeeLookupsToTheirDepartmentsWhenItIsMade)
{
    direct(QStringLiteral("INSERT INTO TAS183 (FormsNo, DeptComponentName, EmpComponentName) VALUES "
                          "('TRoutineDeptEmpForm', 'cmbDept', 'cmbEmp'), ('TRoutineDeptEmpForm', 'cmbMissing', 'cmbDept2'), "
                          "('OtherForm', 'cmbDept2', 'cmbEmp')"));
    TRoutineDeptEmpForm form;
    form.setDataModule(dm.get());
    EXPECT_EQ(form.combo("cmbEmp")->DepNoCompent, nullptr);
    form.Initialize();
    EXPECT_EQ(form.combo("cmbEmp")->DepNoCompent, form.combo("cmbDept"));
    EXPECT_EQ(form.combo("cmbDept2")->DepNoCompent, nullptr); // its department lookup is missing

    QStringList depts, emps;
    GetFormDeptEmpComponents(dm->DBConn, QStringLiteral("TRoutineDeptEmpForm"), depts, emps);
    EXPECT_EQ(depts, (QStringList{QStringLiteral("cmbDept"), QStringLiteral("cmbMissing")}));
    EXPECT_EQ(emps, (QStringList{QStringLiteral("cmbEmp"), QStringLiteral("cmbDept2")}));
}

TEST_P(ObjectRoutinesTest, DepartmentAndEmployeeGivenLockTheirLookupsAndAMissingOneClearsItsField)
{
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT BlNo, Memo FROM TestBill"));
    ds.Open();
    ds.Append();
    QLineEdit dept, emp;
    const struct {
        const char* dept;
        const char* emp;
        bool deptEnabled, empEnabled, employeeHook;
    } cases[] = {{"01", "E1", false, false, true}, {"", "E1", true, true, true}, {"01", "", false, true, false},
                 {"", "", true, true, false}};
    for (const auto& c : cases) {
        bool hooked = false;
        SetDeptEmpFields(Variant(QString::fromLatin1(c.dept)), Variant(QString::fromLatin1(c.emp)), QStringLiteral("BlNo"),
                         QStringLiteral("Memo"), &dept, &emp, ds, [&] { hooked = true; });
        EXPECT_EQ(ds.FieldByName(QStringLiteral("BlNo")).AsString(), QString::fromLatin1(c.dept)) << c.dept << c.emp;
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Memo")).AsString(), QString::fromLatin1(c.emp)) << c.dept << c.emp;
        EXPECT_EQ(dept.isEnabled(), c.deptEnabled) << c.dept << c.emp;
        EXPECT_EQ(emp.isEnabled(), c.empEnabled) << c.dept << c.emp;
        EXPECT_EQ(hooked, c.employeeHook) << c.dept << c.emp;
    }
    ds.Cancel();
    ds.Close();
    // A closed dataset is left alone.
    dept.setEnabled(false);
    SetDeptEmpFields(Variant(QStringLiteral("01")), Variant(), QStringLiteral("BlNo"), QStringLiteral("Memo"), &dept, &emp, ds);
    EXPECT_FALSE(dept.isEnabled());
}

} // namespace

ORVIA_BOTH_BACKENDS(ObjectRoutinesTest);

#include "ObjectRoutinesTest.moc"
