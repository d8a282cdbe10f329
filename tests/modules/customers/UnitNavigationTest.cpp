// The unit form's navigation column: the views of all units, customers and
// suppliers (with function 88; without it all units), "查找:" on the
// unit's name and code, and one list column per class dimension showing the
// unit's class in it.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/units/TTAF071ExForm.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

class UnitNavigationTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Unit 3 is customer and supplier; 1 lies in 制造 of the dimension 行业, 2 and 3 in 原料 of 供应类.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                              "VALUES ('3', 'U3', '丙公司', 3, 1, 1, '2026-01-01')"));
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                              "('01', '行业', NULL, '/01/', 1, 1), ('0101', '制造', '01', '/01/0101/', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '1', '0101')"));
        direct(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, ListSn) VALUES "
                              "('S1', '供应类', NULL, '/S1/', 1), ('S101', '原料', 'S1', '/S1/S101/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES (1, '2', 'S101'), (2, '3', 'S101')"));
    }
    void useViews(bool on)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '88'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart, OutStartState) "
                              "VALUES ('88', '外部单位分类型管理', %1, %1, %1)").arg(on ? 1 : 0));
    }
    static QStringList listed(TTAF071ExForm& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        out.sort();
        return out;
    }
    static QString value(TTAF071ExForm& form, const char* unit, const QString& field)
    {
        if (!form.datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QLatin1String(unit)))) return QStringLiteral("(no row)");
        return form.datasetResult.FieldByName(field).AsString();
    }
};

TEST_P(UnitNavigationTest, TheViewsAndTheFindBoxNarrowTheListAndEachDimensionHasAColumn)
{
    useViews(true);
    auto form = make<TTAF071ExForm>();
    EXPECT_TRUE(form->CheckBoxAllCls->isVisibleTo(form.get()));
    EXPECT_EQ(form->View(), 0);
    EXPECT_TRUE(form->CheckBoxAllCls->isChecked());
    const struct {
        QCheckBox* box;
        const char* find;
        int view;
        QStringList units;
    } cases[] = {
        {form->CheckBoxAllCls, "", 0, {"1", "2", "3"}}, {form->CheckBoxSplCls, "", 2, {"2", "3"}},
        {form->CheckBoxSplCls, "", 2, {"2", "3"}} /* unticking the ticked box ticks it again */,
        {form->CheckBoxCustCls, "", 1, {"1", "3"}}, {form->CheckBoxAllCls, "乙", 0, {"2"}},
        {form->CheckBoxAllCls, "U3", 0, {"3"}},      {form->CheckBoxAllCls, "u3", 0, {}} /* the find is case-sensitive */,
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + c.find);
        form->CAUnitNoFilter->setText(QString::fromUtf8(c.find));
        c.box->click();
        EXPECT_EQ(form->View(), c.view);
        EXPECT_EQ(c.box->isChecked(), true);
        EXPECT_EQ(int(form->CheckBoxAllCls->isChecked()) + form->CheckBoxCustCls->isChecked() + form->CheckBoxSplCls->isChecked(), 1);
        EXPECT_EQ(listed(*form), c.units);
    }
    form->CAUnitNoFilter->clear();
    form->CheckBoxAllCls->click();
    EXPECT_EQ(form->CustClassColumns(), QStringList({"TEB_KHCOL01"}));
    EXPECT_EQ(form->SplClassColumns(), QStringList({"TEB_GYSCOLS1"}));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TEB_KHCOL01")).DisplayLabel(), QStringLiteral("行业"));
    const struct {
        const char* unit;
        const char *trade, *supply;
    } columns[] = {{"1", "制造", ""}, {"2", "", "原料"}, {"3", "", "原料"}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(value(*form, c.unit, QStringLiteral("TEB_KHCOL01")), QString::fromUtf8(c.trade));
        EXPECT_EQ(value(*form, c.unit, QStringLiteral("TEB_GYSCOLS1")), QString::fromUtf8(c.supply));
    }
    // A class set up later gets its column when the columns are built again.
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('02', '规模', NULL, '/02/', 2, 1), ('0201', '大型', '02', '/02/0201/', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (2, '3', '0201')"));
    form->RebuildClassColumns();
    EXPECT_EQ(form->CustClassColumns(), QStringList({"TEB_KHCOL01", "TEB_KHCOL02"}));
    EXPECT_EQ(value(*form, "3", QStringLiteral("TEB_KHCOL02")), QStringLiteral("大型"));
}

// Without them every unit is listed (the supplier codes open the form too).
TEST_P(UnitNavigationTest, WithoutTheViewsTheFormListsEveryUnit)
{
    useViews(false);
    auto form = make<TTAF071ExForm>();
    EXPECT_FALSE(form->CheckBoxAllCls->isVisibleTo(form.get()));
    EXPECT_EQ(form->View(), 0);
    EXPECT_EQ(listed(*form), QStringList({"1", "2", "3"}));
}

TEST_P(UnitNavigationTest, Screenshots)
{
    useViews(true);
    auto form = make<TTAF071ExForm>(1100, 650);
    form->CheckBoxCustCls->click();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("unit-form-navigation")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(UnitNavigationTest);
