// The restriction setting form and the texts of a restriction over a real
// account set: the business types of the chosen objects offered, the stored
// ones ticked and written back as they are ticked; the extended pages only
// for the kinds the objects take; the names behind a restriction's lists.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/rights/RightsRoutines.h"
#include "modules/system/rights/LeashTexts.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

constexpr int Operator = seed::seeded::OperatorLoginId; // 采购员 of 总公司 (01) and 采购部 (02)

// Adds companies and business types to the base account set. The tests write a restriction row
// straight into TAQ010, or enter one in a form, and compare what the form shows with what the
// table holds.
class RestrictionFormTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode, StopUseState) VALUES ('01', 'ZB', '总公司', '总', 1), "
                              "('02', 'FG', '分公司', '分', 1)"));
        // Purchase receipts ask for a business type; invoices do not.
        direct(QStringLiteral("UPDATE TAS030 SET IfNeedOperationType = 1 WHERE ObjectNo = %1").arg(Receipts));
        // Two types in use and one stopped, all of the same bill kind, so a difference in what the
        // form offers can come only from StopUseState.
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('01', 'PT', '普通采购', 'TBC001', 1), ('02', 'WW', '委外采购', 'TBC001', 1), "
                              "('03', 'TY', '停用采购', 'TBC001', 0)"));
    }
    // A null reads as an empty string and padding is trimmed, so the callers can compare plain
    // text.
    QString storedTypes()
    {
        return scalar(QStringLiteral("SELECT OperationType FROM TAQ010 WHERE LoginID = %1 AND ObjectNo = %2").arg(Operator).arg(Receipts))
            .toStringOr(QString())
            .trimmed();
    }
    // The data module has to be set before Init, which loads the restriction of one operator on
    // one object.
    std::unique_ptr<TTAQ001_SetLeashForm> openFor(int objectNo)
    {
        auto form = std::make_unique<TTAQ001_SetLeashForm>();
        form->setDataModule(dm.get());
        form->Init(QString::number(Operator), QString::number(objectNo), QStringLiteral("对象"));
        return form;
    }
    // Column 2 holds the number of the business type. The result follows the order of the rows,
    // which the index-based ticks in the tests rely on.
    static QStringList ticked(QTreeWidget* grid)
    {
        QStringList out;
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            if (grid->topLevelItem(i)->checkState(0) == Qt::Checked) out << grid->topLevelItem(i)->text(2);
        return out;
    }
};

TEST_P(RestrictionFormTest, StoredBusinessTypesAreTickedAndAnUnchangedSaveKeepsThem)
{
    direct(QStringLiteral("UPDATE TAQ010 SET OperationType = '01,02' WHERE LoginID = %1 AND ObjectNo = %2").arg(Operator).arg(Receipts));
    auto form = openFor(Receipts);
    QTreeWidget* types = form->GridOperationType;
    ASSERT_EQ(types->topLevelItemCount(), 2) << "the stopped type is not offered";
    EXPECT_EQ(types->topLevelItem(0)->text(1), QStringLiteral("进货单"));
    EXPECT_EQ(ticked(types), QStringList({"01", "02"}));

    // Answers yes to a question that Save may put, so that the test doesn't wait for a user.
    boxes.fallback = IDYES;
    ASSERT_TRUE(form->Save()) << lastBox().toStdString();
    EXPECT_EQ(storedTypes(), QStringLiteral("01,02"));

    // Row 1 is type 02, as the ticked list above shows, so 01 alone is left to store.
    types->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    ASSERT_TRUE(form->Save());
    EXPECT_EQ(storedTypes(), QStringLiteral("01"));
    // The new form is built before the old one is destroyed. From here on types points into the
    // destroyed form and must not be used.
    form = openFor(Receipts);
    EXPECT_EQ(ticked(form->GridOperationType), QStringList({"01"}));
}

TEST_P(RestrictionFormTest, TheExtendedPagesShowTheKindsTheObjectsTake)
{
    // An object known just as a basic data kind, to show that such an object takes none of the
    // restriction kinds.
    direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('TAF999', '某基础资料', 9901)"));
    // The kinds come as one comma-separated text in a fixed order. Excluding type 1 takes 时间 off
    // the front of the receipts' list, and the invoices lack 业务类型 because they ask for no business
    // type. No object at all gives an empty text.
    const struct {
        QString objects;
        QString excluded; // LeashTypeNo excluded for the receipts
        QString kinds;
    } cases[] = {
        {QString::number(Receipts), {}, QStringLiteral("时间,公司,部门,员工,业务类型,可见字段")},
        {QString::number(Receipts), QStringLiteral("1"), QStringLiteral("公司,部门,员工,业务类型,可见字段")},
        {QString::number(Invoices), {}, QStringLiteral("时间,公司,部门,员工,可见字段")},
        {QStringLiteral("9901"), {}, QString()},
        {QString(), {}, QString()},
    };
    for (const auto& c : cases) {
        // Exclusions of the case before would otherwise shorten the list of the next one.
        direct(QStringLiteral("DELETE FROM TAQ019"));
        if (!c.excluded.isEmpty())
            direct(QStringLiteral("INSERT INTO TAQ019 (ObjectNo, LeashTypeNo) VALUES (%1, %2)").arg(Receipts).arg(c.excluded));
        EXPECT_EQ(GetObjectLeashKinds(c.objects, &dm->DBConn), c.kinds) << c.objects.toStdString() << " " << c.excluded.toStdString();
    }

    // The forms below have to see no exclusion, whichever case the table above ends with.
    direct(QStringLiteral("DELETE FROM TAQ019"));
    auto receipts = openFor(Receipts);
    EXPECT_TRUE(receipts->PageControlLeash->isTabVisible(1));
    EXPECT_TRUE(receipts->PageExpandLeash->isTabVisible(0));
    EXPECT_EQ(receipts->PageExpandLeash->currentIndex(), 0) << "business types in front";
    auto invoices = openFor(Invoices);
    // The business type page is hidden for the invoices, while the page next to it stays; its grid
    // is left empty too.
    EXPECT_FALSE(invoices->PageExpandLeash->isTabVisible(0));
    EXPECT_TRUE(invoices->PageExpandLeash->isTabVisible(1));
    EXPECT_EQ(invoices->GridOperationType->topLevelItemCount(), 0);
}

TEST_P(RestrictionFormTest, AnApplicationsRestrictionIsViewedAsAskedWithNothingToChangeOrSave)
{
    // The application asked for 分公司, every employee and one business type, sums hidden.
    TTAQ001_SetLeashForm applying;
    applying.setDataModule(dm.get());
    applying.InitApply(QString::number(Operator), QString::number(Receipts), QStringLiteral("进货单"));
    applying.ComGroup->button(TTAQ001_SetLeashForm::Chosen)->setChecked(true);
    // Sets each row one way or the other, so the outcome doesn't depend on what InitApply ticked
    // beforehand.
    for (int i = 0; i < applying.GridCom->count(); ++i)
        applying.GridCom->item(i)->setCheckState(applying.GridCom->item(i)->text().contains(u"分公司") ? Qt::Checked : Qt::Unchecked);
    applying.EmpGroup->button(TTAQ001_SetLeashForm::All)->setChecked(true);
    // Row 1 is type 02, which the view has to show as its one ticked type.
    applying.GridOperationType->topLevelItem(1)->setCheckState(0, Qt::Checked);
    applying.GridField->item(0)->setCheckState(Qt::Unchecked);
    // Puts what was entered into applying.Rows; the view below is filled from these rows and not
    // from TAQ010.
    applying.KeepEntered();
    // The stored value just before the view opens, compared again at the end to show that viewing
    // leaves the table alone.
    const QString stored = scalar(QStringLiteral("SELECT CompanyList FROM TAQ010 WHERE LoginID = %1 AND ObjectNo = %2")
                                      .arg(Operator)
                                      .arg(Receipts))
                               .toStringOr(QString());

    TTAQ001_SetLeashForm view;
    view.setDataModule(dm.get());
    view.InitView(QString::number(Operator), QString::number(Receipts), QStringLiteral("进货单"), applying.Rows);
    EXPECT_TRUE(view.Viewing());
    EXPECT_EQ(view.ComGroup->checkedId(), TTAQ001_SetLeashForm::Chosen);
    EXPECT_EQ(view.EmpGroup->checkedId(), TTAQ001_SetLeashForm::All);
    EXPECT_EQ(ticked(view.GridOperationType), QStringList{"02"});
    EXPECT_EQ(view.GridField->item(0)->checkState(), Qt::Unchecked);
    // The number list is rebuilt from the ticks of the view: 分公司 is company 02.
    EXPECT_EQ(view.EnteredValues().comNoList, QStringLiteral("02"));
    // Nothing can be changed: no save, no radio, no tick.
    EXPECT_FALSE(view.ActSaveLeash->isVisible());
    // The form is not shown in this test, so isVisible() would be false for any child.
    // isVisibleTo(&view) asks whether the button would appear together with the form.
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("btnOK"))->isVisibleTo(&view));
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("PanTime"))->isEnabled());
    for (QButtonGroup* g : {view.ComGroup, view.DeptGroup, view.EmpGroup})
        for (QAbstractButton* b : g->buttons()) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // List and tree items can be ticked by default in Qt, so the form must have cleared this flag
    // on each of them.
    for (QListWidget* list : {view.GridCom, view.GridField})
        for (int i = 0; i < list->count(); ++i) EXPECT_FALSE(list->item(i)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(view.GridOperationType->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
    // Save refuses by its return value too, so hiding the button is not the sole barrier.
    EXPECT_FALSE(view.Save());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CompanyList FROM TAQ010 WHERE LoginID = %1 AND ObjectNo = %2").arg(Operator).arg(Receipts))
                  .toStringOr(QString()),
              stored)
        << "viewing writes nothing";

    // The same form set up again for setting restrictions can change and save them.
    view.Init(QString::number(Operator), QString::number(Receipts), QStringLiteral("进货单"));
    // Init has to undo what InitView set: the hidden button, the disabled panel and the cleared
    // tick flags.
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("btnOK"))->isVisibleTo(&view));
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("PanTime"))->isEnabled());
    EXPECT_TRUE(view.GridField->item(0)->flags() & Qt::ItemIsUserCheckable);
}

TEST_P(RestrictionFormTest, TheTextsNameTheListsWithTheOperatorsOwnForAnEmptyOne)
{
    // One row covers the different readings: a list with a value, an empty list, "-1" for no
    // restriction, a hidden sum (Num = 0), and a range of three months back with no start date.
    direct(QStringLiteral("UPDATE TAQ010 SET CompanyList = '02', DeptList = '', EmployeeList = '-1', OperationType = '01', Num = 0, "
                          "StartDt = NULL, LeashMonth = 3 WHERE LoginID = %1 AND ObjectNo = %2")
               .arg(Operator)
               .arg(Receipts));
    TClientDataSet rows;
    // Replaces the content of rows, so the same data set can be filled again after the next
    // update.
    GetLeash(QString::number(Operator), QString::number(Receipts), rows, &dm->DBConn);
    ASSERT_EQ(rows.RecordCount(), 1);
    LeashTexts::FillNames(rows, dm->DBConn);
    // Captures rows by reference, so after the second GetLeash it reads the new values.
    auto text = [&rows](const char* f) { return rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    EXPECT_EQ(text("CompanynmList"), QStringLiteral("分")) << "companies by their short name";
    EXPECT_EQ(text("DeptnmList"), QStringLiteral("采购部")) << "an empty list: the operator's own department";
    EXPECT_EQ(text("EmployeenmList"), QStringLiteral("无约束"));
    EXPECT_EQ(text("OperationTypeNm"), QStringLiteral("普通采购"));
    EXPECT_EQ(text("NumNm"), QStringLiteral("不可见"));
    // Money is not hidden, so it gets no text, unlike Num.
    EXPECT_EQ(text("MoneyNm"), QString());
    // The range ends today, so the expected text is worked out from the server's date and not
    // written down.
    EXPECT_EQ(text("TimeNmList"), LeashTexts::MonthsBackRangeText(3, GetServerNow().date()));
    EXPECT_EQ(LeashTexts::Text(rows, QStringLiteral("业务类型")), QStringLiteral("业务类型：普通采购"));

    // No ObjectNo here: the update reaches the operator's rows for every object.
    direct(QStringLiteral("UPDATE TAQ010 SET CompanyList = '', OperationType = '' WHERE LoginID = %1").arg(Operator));
    GetLeash(QString::number(Operator), QString::number(Receipts), rows, &dm->DBConn);
    LeashTexts::FillNames(rows, dm->DBConn);
    // An empty company list falls back to company 01, whose short name is 总. An empty business
    // type, checked next, has no such fallback.
    EXPECT_EQ(text("CompanynmList"), QStringLiteral("总")) << "the operator's own company";
    EXPECT_EQ(text("OperationTypeNm"), QString()) << "no business type, no name";
}

// Pure date arithmetic, so a plain TEST without fixture or account set is enough.
TEST(LeashTextsTest, AMovingRangeKeepsTheDayClippedToTheMonth)
{
    EXPECT_EQ(LeashTexts::MonthsBackRangeText(3, QDate(2023, 4, 30)), QStringLiteral("2023-1-30 ～ 2023-4-30"));
    // Three months before 31 May would be 31 February, which is clipped to the 28th; in the leap
    // year 2024 below it is the 29th. Month and day are written without leading zeros.
    EXPECT_EQ(LeashTexts::MonthsBackRangeText(3, QDate(2023, 5, 31)), QStringLiteral("2023-2-28 ～ 2023-5-31"));
    EXPECT_EQ(LeashTexts::MonthsBackRangeText(3, QDate(2024, 5, 31)), QStringLiteral("2024-2-29 ～ 2024-5-31"));
    // Twelve months back crosses into the year before and keeps the 15th.
    EXPECT_EQ(LeashTexts::MonthsBackRangeText(12, QDate(2024, 1, 15)), QStringLiteral("2023-1-15 ～ 2024-1-15"));
}

} // namespace

ORVIA_BOTH_BACKENDS(RestrictionFormTest);
