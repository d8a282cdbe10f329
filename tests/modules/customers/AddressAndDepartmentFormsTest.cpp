// The address and department forms over every unit: the address form's
// navigator narrows the units by a class and its "未分类" nodes and the
// addresses by the unit chosen, new addresses take that unit (or, continued,
// the unit saved last) and stay in sight; opened for one unit both forms hold
// that unit alone; a department's unit offers its own addresses.
#include "tests/modules/customers/CustomersFixture.h"

#include "framework/controls/TvqFoldingPanel.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "modules/customers/rows/TTAD003Form.h"
#include "modules/customers/rows/TTBD030Form.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// The department form with its query condition in reach.
class DepartmentsProbe : public TTAD003Form {
public:
    using TTAD003Form::GetQueryCondition;
};

class AddressAndDepartmentFormsTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Units 3 (both kinds) and 4 (a supplier); supplier classes: dimension S1 > S11 > S111, dimension S2 alone.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) VALUES "
                              "('3', 'U3', '丙公司', 3, 1, 1, '2026-01-01'), ('4', 'U4', '丁公司', 2, 1, 1, '2026-01-01')"));
        direct(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, Start1State, ListSn) VALUES "
                              "('S1', '品类', NULL, '/S1/', 1, 1), ('S11', '五金', 'S1', '/S1/S11/', 1, 1), "
                              "('S111', '螺丝', 'S11', '/S1/S11/S111/', 1, 1), ('S2', '规模', NULL, '/S2/', 1, 2)"));
        // Unit 2 in S11 itself, unit 4 in S111; unit 3 has no class.
        direct(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES ('L1', '2', 'S11'), ('L2', '4', 'S111')"));
        direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress) VALUES "
                              "('2', 'A21', '长江路1号'), ('2', 'A22', '长江路2号'), ('3', 'A31', '黄河路1号'), ('4', 'A41', '珠江路1号')"));
    }
    static QStringList column(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QLatin1String(field)).AsString().trimmed();
        out.sort();
        return out;
    }
    // Chooses the node of the key (the first of several, as "未分类" is under every class with sub-classes) under the parent.
    static bool choose(TTBD030Form& form, const QString& key, const QString& parent = {})
    {
        TDBTreeView* tree = form.TreeView;
        for (int pass = 0; pass < 2; ++pass)
            for (int n = 0; n < tree->Nodes().Count(); ++n) {
                const TTreeNode& node = tree->Nodes()[n];
                if (pass == 0) tree->expand(tree->treeModel()->indexOf(n)); // loads the children
                else if (node.ID == key && (parent.isEmpty() || (node.Parent >= 0 && tree->Nodes()[node.Parent].ID == parent))) {
                    tree->setCurrentIndex(tree->treeModel()->indexOf(n));
                    return true;
                }
            }
        return false;
    }
};

TEST_P(AddressAndDepartmentFormsTest, TheNavigatorNarrowsTheUnitsByClassAndTheAddressesByTheUnit)
{
    auto form = make<TTBD030Form>();
    EXPECT_EQ(form->TreeViewPanel->TitleText(), QStringLiteral("供应商分类导航"));
    // Opened on the supplier tab's first root: every unit that is not a customer only.
    EXPECT_EQ(column(form->DataSetCust, "CAUnitNo"), QStringList({"2", "3", "4"}));
    const struct {
        const char *node, *parent;
        QStringList units;
    } cases[] = {
        {"S11", "S1", {"2", "4"}},      // the class and its subtree
        {"S111", "S11", {"4"}},
        {"-3", "S11", {"2"}},           // unclassed under an inner class: linked to that class itself
        {"-3", "S1", {"1", "3"}},       // unclassed under a root: no class below it, customers included
        {"S2", "", {"2", "3", "4"}},    // another root: the tab's kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " under " + c.parent);
        ASSERT_TRUE(choose(*form, QLatin1String(c.node), QLatin1String(c.parent)));
        EXPECT_EQ(column(form->DataSetCust, "CAUnitNo"), c.units);
    }
    // The unit box below the list narrows it further.
    ASSERT_TRUE(choose(*form, QStringLiteral("S1")));
    form->CAUnit->SetValue(QStringLiteral("4"));
    form->LoadUnitList();
    EXPECT_EQ(column(form->DataSetCust, "CAUnitNo"), QStringList({"4"}));
    form->CAUnit->SetValue(QString());
    form->LoadUnitList();

    // The customer tab: its classes (none here, so no tree) and every unit that is not a supplier only.
    form->TabControl->setCurrentIndex(1);
    EXPECT_FALSE(form->TreeViewPanel->isVisibleTo(form.get()));
    EXPECT_EQ(column(form->DataSetCust, "CAUnitNo"), QStringList({"1", "3"}));

    // The address list follows the unit list's row.
    form->TabControl->setCurrentIndex(0);
    ASSERT_TRUE(form->DataSetCust.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("2"))));
    form->TimerFilterTimer();
    EXPECT_EQ(column(form->datasetResult, "ExteriorUnitAddressNo"), QStringList({"A21", "A22"}));
    EXPECT_EQ(form->LabCount()->text(), QStringLiteral("记录数：2"));
    EXPECT_EQ(form->DataSetCust.FieldByName(QStringLiteral("CAUnitNm")).DisplayLabel(), QStringLiteral("结算人"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("unit-address-form-navigator")).isEmpty());
}

TEST_P(AddressAndDepartmentFormsTest, ANewAddressTakesTheChosenUnitOrTheLastOneAndStaysInSight)
{
    auto form = make<TTBD030Form>();
    ASSERT_TRUE(form->DataSetCust.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("2"))));
    form->TimerFilterTimer();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorUnitNo")).AsString(), QStringLiteral("2")) << "the unit list's unit";
    // Saved for another unit with continued input on: the address shows beside unit 2's, and the next one
    // takes the unit saved last whatever the unit list points at.
    ASSERT_NE(form->InputDialog(), nullptr);
    form->InputDialog()->ContinueBox()->setChecked(true);
    type(*form, "ExteriorUnitNo", QStringLiteral("3"));
    type(*form, "ExteriorUnitAddress", QStringLiteral("黄河路9号"));
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Append) << "continued";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorUnitNo")).AsString(), QStringLiteral("3"));
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_EQ(column(form->datasetResult, "ExteriorUnitAddress"),
              QStringList({QStringLiteral("长江路1号"), QStringLiteral("长江路2号"), QStringLiteral("黄河路9号")}));
    EXPECT_EQ(form->LabCount()->text(), QStringLiteral("记录数：3"));

    // A missing address is refused by name and nothing is saved.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_NE(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBD030")), 5);
}

TEST_P(AddressAndDepartmentFormsTest, OpenedForOneUnitBothFormsHoldThatUnitAlone)
{
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName, StopUseState) VALUES ('D1', '2', '采购部', 1), "
                          "('D2', '3', '财务部', 1)"));
    auto addresses = make<TTBD030Form>();
    auto departments = make<TTAD003Form>();
    EXPECT_EQ(column(departments->datasetResult, "CustDeptNo"), QStringList({"D1", "D2"})) << "every unit's departments first";
    const struct {
        TUnitRowsForm* form;
        const char *key, *unitControl;
        QStringList rows;
    } cases[] = {{addresses.get(), "ExteriorUnitAddressNo", "cmbExteriorUnitNo", {"A31"}},
                 {departments.get(), "CustDeptNo", "cmbCustNo", {"D2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(TVQMDBLUToNewForm::Dispatch(c.form, QStringLiteral("3")));
        EXPECT_EQ(column(c.form->datasetResult, c.key), c.rows);
        ASSERT_TRUE(c.form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(c.form->datasetMaster.FieldByName(c.form->UnitField()).AsString(), QStringLiteral("3"));
        EXPECT_FALSE(c.form->findChild<QWidget*>(QLatin1String(c.unitControl))->isEnabled());
        boxes.answers = {IDOK};
        c.form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(AddressAndDepartmentFormsTest, ADepartmentsUnitOffersItsAddressesAndTheAddressFormOpensOnIt)
{
    auto form = make<DepartmentsProbe>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    const struct {
        const char *unit, *address;
    } cases[] = {{"2", "A21"}, {"1", ""}, {"3", "A31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        form->vqDBLookUpComboBox21->SetValueToField(QLatin1String(c.unit));
        form->vqDBLookUpComboBox21Change();
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorUnitAddressNo")).AsString().trimmed(), QLatin1String(c.address));
    }
    type(*form, "CustDeptName", QStringLiteral("仓储部"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || ExteriorUnitAddressNo || '/' || RegManNum FROM TAD003 WHERE CustDeptName = '仓储部'")),
              QStringLiteral("3/A31/0"));

    // The address form from the address box: on the chosen unit, or unfiltered without one.
    for (const char* unit : {"2", ""}) {
        SCOPED_TRACE(unit);
        TTBD030Form addresses;
        addresses.setDataModule(dm.get());
        addresses.Initialize();
        form->vqDBLookUpComboBox21->SetValueToField(QLatin1String(unit));
        form->SendUnitToAddressForm(&addresses);
        EXPECT_EQ(addresses.UnitNo, QLatin1String(unit));
        EXPECT_EQ(addresses.datasetResult.RecordCount(), *unit ? 2 : 4);
    }

    // The conditions: a part of the unit's name, of the department's number or name.
    direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName, StopUseState) VALUES ('D9', '2', '采购部', 1)"));
    form->QCustNm->setText(QStringLiteral("乙"));
    EXPECT_TRUE(form->GetQueryCondition().LiteralText().contains(QStringLiteral("CustNm LIKE")));
    form->Query(form->GetQueryCondition().LiteralText());
    EXPECT_EQ(column(form->datasetResult, "CustDeptNo"), QStringList({"D9"}));
}

} // namespace

ORVIA_BOTH_BACKENDS(AddressAndDepartmentFormsTest);
