// Service income bills made from metering lines: the ticked lines of one
// company and customer give one line per service item of quantity 1 and the
// summed income; the income bill's save marks them carried into it, all of
// them or none, and a second invoicing of a line fails; the metering bill is
// then neither changed nor deleted, until deleting the income bill frees its
// lines by kind and number.
#include "tests/modules/facilities/MeteringFixture.h"

#include "modules/facilities/metering/TTCG003Form.h"
#include "modules/facilities/metering/TTCG005ToTBC027Form.h"
#include "modules/sales-returns/SalesReturnsModule.h"
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"
#include "modules/sales-returns/service/TTBC003_ChargeRule.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::facilities;
using namespace orvia::testing;

namespace {

class MeteredIncomeTest : public MeteringTest {
protected:
    void SetUp() override
    {
        MeteringTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::sales_returns::registerSalesReturnsModule();
        auto form = open();
        typeBill(*form, day(2026, 12, 1), 1, {{"M1", 100}, {"M2", 1000}, {"M3", 500}, {"M4", 10}});
        ASSERT_EQ(post(*form), QString());
        typeBill(*form, day(2026, 12, 31), 0, {{"M1", 130}, {"M2", 1150}, {"M3", 600}, {"M4", 20}});
        ASSERT_EQ(post(*form), QString());
        readings = lastBill();
    }
    QString lineId(const char* meter)
    {
        return text(QStringLiteral("SELECT ID FROM TCG005 WHERE BlNo = '%1' AND MeasEquipmentNo = '%2'").arg(readings, QLatin1String(meter)));
    }
    std::unique_ptr<TTCG005ToTBC027Form> dialog(TTCG005ToTBC027Form::Mode mode)
    {
        auto d = std::make_unique<TTCG005ToTBC027Form>(*dm, mode);
        d->show();
        return d;
    }
    static void tick(TTCG005ToTBC027Form& d, const QString& id) { d.Choice()->Select(Variant(id.toLongLong())); }
    // The income form's new bill completed as its user completes it, and saved.
    QString saveIncome(TTCG005ToTBC027Form& d)
    {
        modules::sales_returns::TTBC003_ChargeForm& income = *d.IncomeForm();
        type(income, "DeptNo", QStringLiteral("D9"));
        type(income, "EmpNo", QStringLiteral("E9"));
        return save(income);
    }
    // "kind/number" of the service income bill each line of the readings is carried into, by meter.
    QStringList carried()
    {
        return rows(QStringLiteral("SELECT MeasEquipmentNo, ShiftOutBlKind, ShiftOutBlNo FROM TCG005 WHERE BlNo = '%1' ORDER BY RowNo").arg(readings));
    }
    QString readings;
};

TEST_P(MeteredIncomeTest, TheTickedLinesOfOneCustomerMakeABillThatMarksThemInItsSave)
{
    auto d = dialog(TTCG005ToTBC027Form::Uninvoiced);
    EXPECT_EQ(d->Lines.RecordCount(), 4) << "the opening lines are not billed";
    ASSERT_EQ(d->TypeList()->count(), 3);
    EXPECT_EQ(d->TypeList()->item(0)->text(), QStringLiteral("全部"));
    d->TypeList()->setCurrentRow(2); // 电表
    EXPECT_EQ(d->RecordCount()->text(), QStringLiteral("记录数:2"));
    d->TypeList()->setCurrentRow(0);

    // Lines of two customers: refused, nothing made.
    tick(*d, lineId("M1"));
    tick(*d, lineId("M3"));
    boxes.requests.clear();
    EXPECT_FALSE(d->CreateIncomeBill());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("勾选记录中存在不同的客户，不能产生！"));
    EXPECT_EQ(d->IncomeForm(), nullptr);

    // K1's three lines: two water meters merge into one line of 105 + 35.
    d->Choice()->Unselect(Variant(lineId("M3").toLongLong()));
    tick(*d, lineId("M2"));
    tick(*d, lineId("M4"));
    ASSERT_TRUE(d->CreateIncomeBill());
    auto& income = *d->IncomeForm();
    EXPECT_EQ(income.GetFormState(), FormStates::Append);
    EXPECT_EQ(listOf(income.datasetDetail, {"ServiceChargeNo", "Num", "Price", "TxSum", "ShiftToBlKindNo"}),
              (QStringList{"S1/1/140/140/TCG004", "S2/1/52.5/52.5/TCG004"}));
    EXPECT_EQ(income.datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("K1"));
    EXPECT_EQ(income.datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
    EXPECT_EQ(saveIncome(*d), QString());
    const QString bill = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_4'"));
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(carried(), (QStringList{"M1 | TBC003_4 | " + bill, "M2 | TBC003_4 | " + bill, "M3 | NULL | NULL", "M4 | TBC003_4 | " + bill}));
    EXPECT_EQ(d->Lines.RecordCount(), 1) << "the list is read again after the save";
    auto invoiced = dialog(TTCG005ToTBC027Form::Invoiced);
    EXPECT_EQ(invoiced->Lines.RecordCount(), 3);
    EXPECT_FALSE(invoiced->CreateButton()->isVisibleTo(invoiced.get()));

    // The metering bill is locked while its lines are invoiced, through the form as at the server.
    auto meteringForm = open();
    ASSERT_TRUE(editRow(*meteringForm, "BlNo", readings.toUtf8().constData()));
    meteringForm->datasetDetail.First();
    type(meteringForm->datasetDetail, "BookLayNum", Variant(135));
    meteringForm->datasetDetail.Post();
    EXPECT_TRUE(post(*meteringForm).endsWith(QStringLiteral("该计量登记单已生成服务收入单，不能修改！")));
    EXPECT_TRUE(deleteRow(*meteringForm, "BlNo", readings.toUtf8().constData()).contains(QStringLiteral("该计量登记单已生成服务收入单，不能删除！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCG005 WHERE BlNo = '%1' AND BookLayNum = 130").arg(readings)), 1);

    // Deleting the income bill frees its lines, and only its own.
    income.RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    EXPECT_EQ(deleteRow(income, "BlNo", bill.toUtf8().constData()), QString());
    EXPECT_EQ(carried(), (QStringList{"M1 | NULL | NULL", "M2 | NULL | NULL", "M3 | NULL | NULL", "M4 | NULL | NULL"}));
}

TEST_P(MeteredIncomeTest, ASecondInvoicingOfALineFailsWithNothingWritten)
{
    // Two users list the same line; the first bills it.
    auto first = dialog(TTCG005ToTBC027Form::Uninvoiced);
    auto second = dialog(TTCG005ToTBC027Form::Uninvoiced);
    for (auto* d : {first.get(), second.get()}) {
        ASSERT_TRUE(d->Lines.Locate(QStringLiteral("ID"), Variant(lineId("M3").toLongLong())));
        ASSERT_TRUE(d->CreateIncomeBill()) << "none ticked: the current line";
    }
    ASSERT_EQ(saveIncome(*first), QString());
    const int bills = count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_4'"));
    EXPECT_TRUE(saveIncome(*second).contains(QStringLiteral("选中记录已经产生应收，不能重复产生！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_4'")), bills) << "the second bill is not saved";
    EXPECT_EQ(second->IncomeForm()->GetFormState(), FormStates::Append) << "its user's input stays";
    // The one line of quantity 1 at its income: 100 at 0.35.
    EXPECT_EQ(rows(QStringLiteral("SELECT L.ServiceChargeNo, L.Num, L.TxSum FROM TBC027 L INNER JOIN TCG005 M ON M.ShiftOutBlKind = L.BlKindNo "
                                  "AND M.ShiftOutBlNo = L.BlNo WHERE M.MeasEquipmentNo = 'M3'")),
              QStringList{"S2 | 1 | 35"});
    // Refreshed, the second user sees nothing left of it to bill.
    second->Query();
    EXPECT_FALSE(second->Lines.Locate(QStringLiteral("ID"), Variant(lineId("M3").toLongLong())));
}

TEST_P(MeteredIncomeTest, TheMeterRegisterShowsAMetersReadingsAndBillsThem)
{
    auto form = make<TTCG003Form>(1100, 600);
    form->TypeList()->setCurrentRow(1); // 水表
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("MeasEquipmentNo"), Variant(QStringLiteral("M1"))));
    form->RefreshReadings();
    EXPECT_EQ(listOf(form->Readings, {"InLayNum", "BookLayNum", "ConsumeNum", "IncomeSum", "YSStateNm"}),
              (QStringList{"0/100/0/0/未应收", "100/130/30/105/未应收"}));
    EXPECT_EQ(form->Readings.FieldByName(QStringLiteral("preDt")).AsDateTime().date(), QDate(2026, 12, 1)) << "from the reading before";
    // The last reading's bill opened from the register and saved read otherwise: the register follows, on its type, meter and reading.
    form->Readings.Last();
    TTCG004Form* opened = form->OpenReadingBill();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(editRow(*opened, "BlNo", readings.toUtf8().constData()));
    ASSERT_TRUE(opened->datasetDetail.Locate(QStringLiteral("MeasEquipmentNo"), Variant(QStringLiteral("M1"))));
    type(opened->datasetDetail, "BookLayNum", Variant(140));
    opened->datasetDetail.Post();
    ASSERT_EQ(post(*opened), QString());
    EXPECT_EQ(form->TypeList()->currentRow(), 1);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("MeasEquipmentNo")).AsString(), QStringLiteral("M1"));
    EXPECT_EQ(listOf(form->Readings, {"InLayNum", "BookLayNum", "ConsumeNum", "IncomeSum", "YSStateNm"}),
              (QStringList{"0/100/0/0/未应收", "100/140/40/140/未应收"}));
    EXPECT_EQ(form->Readings.RecNo(), 2);
    // Billed from the register: the line invoiced shows so.
    form->runLinesDialog = [&](TvqDialog& shown) {
        auto& d = static_cast<TTCG005ToTBC027Form&>(shown);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("未确认收入查询"));
        EXPECT_TRUE(d.Lines.Locate(QStringLiteral("ID"), Variant(lineId("M1").toLongLong())));
        if (!d.CreateIncomeBill()) return 0;
        EXPECT_EQ(saveIncome(d), QString());
        return 1;
    };
    form->ShowLines(TTCG005ToTBC027Form::Uninvoiced);
    EXPECT_EQ(listOf(form->Readings, {"YSStateNm"}), (QStringList{"未应收", "已应收"}));
    // A reading opens its metering bill.
    form->Readings.Last();
    auto* bill = form->OpenReadingBill();
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->datasetResult.RecordCount(), 1);
    EXPECT_EQ(bill->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), readings);
}

TEST_P(MeteredIncomeTest, TheRegisterFiltersAMetersReadingsSumsThemAndKeepsTheTypes)
{
    auto form = make<TTCG003Form>(1100, 600);
    // The panes' own bars carry the work: no operation bar, no record navigator, the exit at the top right.
    EXPECT_FALSE(form->OperateBar()->isVisible());
    EXPECT_FALSE(form->PanNavigator()->isVisible());
    QStringList registered;
    for (QAction* a : form->RegisterButton()->menu()->actions()) registered << a->text();
    EXPECT_EQ(registered, (QStringList{"新增", "修改", "删除", "启用", "停用", "刷新"}));
    EXPECT_TRUE(form->RegisterButton()->isVisibleTo(form.get()));
    auto* exit = form->findChild<QToolButton*>(QStringLiteral("btnExit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isVisibleTo(form.get()));
    EXPECT_GE(exit->geometry().right(), form->width() - 10);
    EXPECT_LE(exit->geometry().top(), 10);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("MeasEquipmentNo"), Variant(QStringLiteral("M1"))));
    form->RefreshReadings();
    ASSERT_EQ(form->Readings.RecordCount(), 2);
    EXPECT_EQ(form->ReadingCustomers()->LimitIDs(), text(QStringLiteral("SELECT MIN(CustNo) FROM VCG005_1 WHERE MeasEquipmentNo = 'M1'")))
        << "the customers of the meter's readings";
    // The span of end days: the reading of the 31st alone, with its sums.
    form->ReadingFrom()->setDate(QDate(2026, 12, 15));
    form->ReadingTo()->setDate(QDate(2026, 12, 31));
    EXPECT_EQ(listOf(form->Readings, {"BookLayNum"}), QStringList{"130"});
    EXPECT_EQ(form->ReadingGrid()->FooterText(*form->ReadingGrid()->Columns().FindColumnByField(QStringLiteral("ConsumeNum"))), QStringLiteral("30"));
    EXPECT_EQ(form->ReadingGrid()->FooterText(*form->ReadingGrid()->Columns().FindColumnByField(QStringLiteral("CAUnitNm"))), QStringLiteral("合计:"));
    form->ReadingTo()->setDate(QDate(2026, 12, 30));
    EXPECT_EQ(form->Readings.RecordCount(), 0) << "a day after the span's end is out";

    // The panes closed and opened: the meters come back when all are closed.
    form->ShowPanes(false, false, false);
    EXPECT_TRUE(form->ResultGrid()->isVisibleTo(form.get()));
    EXPECT_TRUE(form->PaneAction(1)->isChecked());
    EXPECT_FALSE(form->TypeList()->isVisibleTo(form.get()));
    form->PaneAction(0)->trigger();
    EXPECT_TRUE(form->TypeList()->isVisibleTo(form.get()));
    form->ShowPanes(true, true, true);
    // "类型设置": the chosen type changed in its own form, the tree and the meters as before.
    form->TypeList()->setCurrentRow(1); // 水表
    TvqRootForm* typeForm = nullptr;
    form->runTypesForm = [&](TvqRootForm& f) {
        typeForm = &f;
        auto& types = dynamic_cast<TvqBaseInputForm&>(f);
        ASSERT_EQ(types.GetFormState(), FormStates::Edit);
        type(types, "Price", Variant(4));
        EXPECT_EQ(post(types), QString());
    };
    form->EditType();
    EXPECT_EQ(text(QStringLiteral("SELECT Price FROM TCG001 WHERE MeasEquipmentTypeNo = 'T1'")).toDouble(), 4.0);
    EXPECT_EQ(form->TypeList()->currentItem()->text(), QStringLiteral("水表"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    // The type form stays with the register, hidden, and tells it of each type it saves.
    ASSERT_TRUE(typeForm);
    EXPECT_FALSE(typeForm->isVisible());
    form->runTypesForm = [&](TvqRootForm& f) {
        EXPECT_EQ(&f, typeForm);
        auto& types = dynamic_cast<TvqBaseInputForm&>(f);
        type(types, "MeasEquipmentTypeName", QStringLiteral("冷水表"));
        EXPECT_EQ(post(types), QString());
        EXPECT_EQ(form->TypeList()->currentItem()->text(), QStringLiteral("冷水表")) << "the register read its types again on the notice";
    };
    form->EditType();
    // Its menu as the type form allows: a change or a delete needs a type.
    auto* typeMenu = form->findChild<QToolButton*>(QStringLiteral("btnTypes"))->menu();
    for (const auto& [row, changes] : {std::pair{0, false}, {1, true}}) {
        form->TypeList()->setCurrentRow(row);
        form->FollowTypeRights(*typeMenu);
        for (QAction* a : typeMenu->actions()) EXPECT_EQ(a->isEnabled(), a->objectName() == u"actAppendType" || changes) << a->objectName().toStdString();
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(MeteredIncomeTest);
