// Material issues and returns as a user enters them: an issue drawn for a
// scheduling bill's operation takes over what is still issuable and may not,
// per material over all its lines, take more, whoever saves in between; its
// stock goes out of the depot in the same save and comes back with a delete,
// and a stock refusal leaves bill and stock as they were. A return gives back
// at most what of an issue line is left, at its share of the line's cost; a
// scrap takes from what is left too, at the company's latest unit cost.
#include "tests/modules/ModuleFormsFixture.h"
#include "tests/modules/production/ImportSteps.h"
#include "platform/ui/grid/DBGrid.h"
#include <QTreeWidget>
#include "platform/ui/grid/GridColumns.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/production/ProductionModule.h"
#include "modules/production/costs/TTEA011_SetForm.h"
#include "modules/production/materials/TImportTEC001_1FromTEC001Dlg.h"
#include "modules/production/materials/TTEC001Form.h"
#include "modules/production/materials/TTEC001ImportDlg.h"
#include "modules/production/materials/TTEC001_1Form.h"
#include "modules/production/materials/TTEC010Form.h"
#include "modules/production/materials/TVqPrdStockNumForm.h"
#include "modules/production/orders/TTEB001_MForm.h"
#include "modules/production/receipts/TTEC005Form.h"
#include "modules/production/scheduling/TTEB003Form.h"
#include "modules/production/scheduling/TTEB003SetForm.h"

#include "modules/production/receipts/TTEC005ImportDialog.h"
#include "modules/production/receipts/TTEC005SelectDialog.h"
#include "modules/production/receipts/TTEC005_1Form.h"
#include "modules/production/receipts/TTEC005_1ImportDialog.h"
#include "modules/production/reports/TTEB001ReportFormEx.h"
#include "modules/production/reports/TTEB006ReportForm.h"
#include "modules/production/reports/TTEC005_01ReportForm.h"
#include "modules/production/reports/TTEC001ReportFrom.h"
#include "modules/production/reports/TTEC001_01ReportForm.h"
#include "modules/production/reports/TTEC005_02ReportForm.h"
#include "modules/production/reports/TTEC005ReportForm.h"
#include "modules/production/reports/TTEC001_02ReportForm.h"
#include "modules/production/reports/TTEC001_03ReportForm.h"
#include "modules/production/reports/TTEC008ReportForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/forms/rights/TTimeControl.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "modules/production/stocktake/TTEC008Form.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <string_view>
#include <type_traits>

using namespace orvia;
using namespace orvia::modules::production;
using namespace orvia::testing;

namespace {

constexpr int QuotaIssueReportObject = 4221;
constexpr int MaterialBalanceReportObject = 4222;
constexpr int ReceiptReportObject = 4223;
constexpr int OrderReportObject = 4226;
constexpr int QualityReportObject = 4224;
constexpr int IssueReportObject = 4225;
constexpr int CompletionReportObject = 4227;
constexpr int HoursReportObject = 4228;
constexpr int AuxiliaryMaterialReportObject = 4229;
constexpr int AuxiliaryIssueReportObject = 4230;

class MaterialsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                              "('71', '个', 'G', '/71/', '/个/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState, FinishedProductMark, PartsMark, "
                              "AssistMaterialMark) VALUES ('P', 'P', '冰箱', '71', 1, 1, 0, 0), ('M1', 'M1', '钢板', '71', 1, 0, 0, 0), "
                              "('M2', 'M2', '铜管', '71', 1, 0, 0, 0), ('M3', 'M3', '螺丝', '71', 1, 0, 0, 0)"));
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东九公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'SC9', '生产九部', '/D9/', '/生产九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'ZS9', '张九', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '材料库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('TEC001_9', 'PT', '生产领料', 'TEC001', 1), ('TEC001_19', 'PT', '生产退料', 'TEC001_1', 1), "
                              "('TEC010_9', 'PT', '生产报损', 'TEC010', 1)"));
        direct(QStringLiteral("INSERT INTO TEA001 (WorkingProNo, WorkingProCode, WorkingProName, StopUseState) VALUES "
                              "('W5', 'ZP', '装配', 1), ('W6', 'JY', '检验', 1)"));
        // P takes 2 M1 and 1 M2 at the assembly and 1 M3 at the check; 5 of it scheduled directly.
        direct(QStringLiteral("INSERT INTO TEA011 (BOMNo, PrdWithinNo) VALUES ('B9', 'P')"));
        direct(QStringLiteral("INSERT INTO TEA012 (BOMNo, RowNo, RowMark, InclusivePrdNo, RationNum, DrawWorkingProNo) VALUES "
                              "('B9', 1, 1, 'M1', 2, 'W5'), ('B9', 2, 2, 'M2', 1, 'W5'), ('B9', 3, 3, 'M3', 1, 'W6')"));
        direct(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ArrangeProPrdNo, ComNo, ProduceDeptNo, Num, RecDt, "
                              "BlProcStateNo, BlActStateNo) VALUES ('TEB003', 'PC9', 1, 'P', 'C9', 'D9', 5, '2026-12-01', 'REA', 'Active')"));
        // The depot holds 30 M1 at 2.50 and 30 M2 at 1.00.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                              "('C9', 'K9', 'M1', 30, 75, 2.5), ('C9', 'K9', 'M2', 30, 30, 1), ('C9', 'K9', 'M3', 30, 30, 1)"));
        // The stock costs a scrap is valued at: the company's latest is 3.00 a piece, another company's later one is not its.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TBC031 (ComNo, DepotNo, PrdWithinNo, OperationDt, Num, CostSum) VALUES "
                              "('C9', 'K9', 'M1', '2026-10-01', 10, 20), ('C9', 'K9', 'M1', '2026-11-01', 4, 12), "
                              "('C8', 'K8', 'M1', '2026-12-01', 1, 100)"));
    }
    // The head a user fills after the import.
    static void typeHead(TvqBaseInputForm& form)
    {
        type(form, "DepotNo", QStringLiteral("K9"));
        type(form, "OperationEmpNo", QStringLiteral("E9"));
    }
    static void line(TvqBaseInputForm& form, const char* product, double num)
    {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
    static void changeLine(TvqBaseInputForm& form, int rowNo, double num)
    {
        ASSERT_TRUE(form.datasetDetail.Locate(QStringLiteral("RowNo"), Variant(rowNo)));
        form.datasetDetail.Edit();
        form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
    // "material=quantity" of the form's lines.
    static QString lines(TvqBaseInputForm& form)
    {
        QStringList out;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            out << QStringLiteral("%1=%2").arg(form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                                               form.datasetDetail.FieldByName(QStringLiteral("Num")).Value().toCurrency().toString());
        return out.join(u' ');
    }
    double number(const QString& sqlText) { return scalar(sqlText).toDoubleOr(-1); }
    // The depot's "quantity/cost" of a material.
    QString stock(const char* product)
    {
        const QString where = QStringLiteral(" FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '%1'").arg(QString::fromLatin1(product));
        return QString::number(number(QStringLiteral("SELECT SepDepotStNum") + where)) + u'/' +
               QString::number(number(QStringLiteral("SELECT SepDepotStCost") + where));
    }
    double issuable(const char* product)
    {
        return number(QStringLiteral("SELECT Num FROM VEC002_1 WHERE BlNo = 'PC9' AND InclusivePrdNo = '%1'").arg(QString::fromLatin1(product)));
    }
    // A new issue from the scheduling bill for the operation of that name; false when nothing came over.
    bool importIssue(TTEC001Form& form, const QString& operation, QString* offered = nullptr, const QString& scheduling = QStringLiteral("PC9"))
    {
        form.runImportDialog = asUser<TTEC001ImportDlg>([&](TTEC001ImportDlg& dlg) {
            dlg.Number->setText(scheduling);
            query(dlg);
            const int at = dlg.DrawWorkingProNo->findText(operation);
            if (at >= 0) dlg.DrawWorkingProNo->setCurrentIndex(at);
            if (offered) {
                QStringList rows;
                for (dlg.ImportDetailEx.First(); !dlg.ImportDetailEx.Eof(); dlg.ImportDetailEx.Next())
                    rows << dlg.ImportDetailEx.FieldByName(QStringLiteral("InclusivePrdNo")).AsString().trimmed() + u'=' +
                                dlg.ImportDetailEx.FieldByName(QStringLiteral("Num")).Value().toCurrency().toString();
                *offered = rows.join(u' ');
            }
            boxes.requests.clear();
            dlg.Import();
        });
        return form.ActFromTEC003Execute();
    }
    QString lastIssue() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TEC001 WHERE BlKindNo = 'TEC001'")); }
    // A report form of the object over the days; each test case keeps a column cache of its own.
    template <class Form>
    std::unique_ptr<Form> report(int objectNo, QDate from, QDate to)
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("production-reports-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = objectNo;
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(to);
        return form;
    }
    static bool run(TvqReportFormExtend& form)
    {
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
    // The grand total of a column.
    static double total(TvqReportFormExtend& form, const char* field)
    {
        return static_cast<TGroupNode*>(form.Pages->GetActiveNode()->Root())->GetValue(form.TotalItems.IndexOf(QString::fromLatin1(field))).toDouble();
    }
    // The rows the report made, each "first field/second field=the numbers", sorted.
    static QString reportRows(TvqReportFormExtend& form, std::initializer_list<const char*> names, std::initializer_list<const char*> numbers)
    {
        QStringList out;
        TDataSet& result = form.ResultDataset;
        for (result.First(); !result.Eof(); result.Next()) {
            QStringList name, value;
            for (const char* f : names) name << result.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            for (const char* f : numbers) value << result.FieldByName(QString::fromLatin1(f)).Value().toCurrency().toString();
            out << name.join(u'/') + u'=' + value.join(u',');
        }
        out.sort();
        return out.join(u' ');
    }
    // A stocktake of the department's month as a user enters it, each counted material ending at `end`:
    // the rows offered ("material:start+drawn") and the save's message.
    std::pair<QString, QString> countMonth(TTEC008Form& form, const char* dept, int year, int month, int day, const Variant& end)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "OperationEmpNo", QStringLiteral("E9"));
        type(form, "BlDt", Variant(DateTime::fromDate(year, month, day)));
        type(form, "DeptNo", QString::fromLatin1(dept));
        QStringList rows;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            rows << QStringLiteral("%1:%2+%3").arg(form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString(),
                                                   form.datasetDetail.FieldByName(QStringLiteral("PreEndStock")).Value().toCurrency().toString(),
                                                   form.datasetDetail.FieldByName(QStringLiteral("LeadNum")).Value().toCurrency().toString());
        if (!form.datasetDetail.IsEmpty()) type(form.datasetDetail, "EndStock", end);
        if (form.datasetDetail.State() != dsBrowse) form.datasetDetail.Post();
        // One count at a time: "连续录入" off, should the input window be up.
        if (form.InputDialog()) form.InputDialog()->ContinueBox->setChecked(false);
        return {rows.join(u' '), post(form)};
    }
    // Which of the master's fields and grid columns are open to the user, as "name+" or "name-".
    static QString openness(TvqBaseInputForm& form, std::initializer_list<const char*> masters, std::initializer_list<const char*> columns)
    {
        QStringList out;
        for (const char* f : masters) {
            const QWidget* control = form.MasterControl(QString::fromLatin1(f));
            out << QString::fromLatin1(f) + (control && control->isEnabled() ? u'+' : u'-');
        }
        for (const char* c : columns) {
            const TColumn* column = form.DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(c));
            out << QString::fromLatin1(c) + (column && !column->ReadOnly() ? u'+' : u'-');
        }
        return out.join(u' ');
    }
    // PC9's materials issued at both its operations and 3 of it received through the form (function 101 off).
    void issueAndReceive(TTEC005Form& receipt, const QString& memo = {})
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '101'"));
        auto issue = make<TTEC001Form>(1000, 700);
        for (const char* operation : {"装配", "检验"}) {
            ASSERT_TRUE(importIssue(*issue, QString::fromUtf8(operation)));
            typeHead(*issue);
            ASSERT_EQ(post(*issue), QString());
        }
        receipt.runImportDialog = asUser<TTEC005ImportDialog>([&](TTEC005ImportDialog& dlg) {
            dlg.Number->setText(QStringLiteral("PC9"));
            query(dlg);
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        ASSERT_TRUE(receipt.ActFromTEB004Execute());
        type(receipt, "DepotNo", QStringLiteral("K9"));
        type(receipt, "InStManNo", QStringLiteral("E9"));
        if (!memo.isEmpty()) type(receipt, "Memo", memo);
        changeLine(receipt, 1, 3);
        ASSERT_EQ(post(receipt), QString());
    }
    void editIssue(TvqBaseInputForm& form, const QString& no)
    {
        form.Query(QStringLiteral("1=1"));
        ASSERT_TRUE(editRow(form, "BlNo", no.toLatin1().constData()));
        ASSERT_EQ(form.GetFormState(), FormStates::Edit);
    }
};

TEST_P(MaterialsTest, AnIssueForASchedulingBillTakesPerMaterialNoMoreThanIsStillIssuable)
{
    auto form = make<TTEC001Form>(1000, 700);
    QString offered;
    EXPECT_FALSE(importIssue(*form, QStringLiteral("<全  部>"), &offered));
    EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("请选择具体可领料工序！"));
    EXPECT_EQ(offered, QStringLiteral("M1=10 M2=5 M3=5")) << "all operations are shown";
    EXPECT_NE(form->GetFormState(), FormStates::Append) << "nothing imported";

    ASSERT_TRUE(importIssue(*form, QStringLiteral("装配"), &offered));
    EXPECT_EQ(offered, QStringLiteral("M1=10 M2=5"));
    EXPECT_EQ(lines(*form), QStringLiteral("M1=10 M2=5"));
    // The lines are the scheduling bill's: no line is added, the company and the materials stay as they came.
    EXPECT_FALSE(form->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    EXPECT_EQ(openness(*form, {"ComNo", "DeptNo", "DepotNo", "OperationDt"}, {"PrdWithinNo", "Num", "Memo"}),
              QStringLiteral("ComNo- DeptNo+ DepotNo+ OperationDt+ PrdWithinNo- Num+ Memo+"));
    EXPECT_TRUE(form->RationSETNUM->isEnabled());
    // "领料套数:" 3 sets the lines to 3 rations; a negative count cannot be typed.
    QTest::keyClicks(form->RationSETNUM, QStringLiteral("-3"));
    EXPECT_EQ(form->RationSETNUM->text(), QStringLiteral("3"));
    EXPECT_EQ(lines(*form), QStringLiteral("M1=6 M2=3"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlNo")).AsString(), QStringLiteral("PC9"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("DrawWorkingProNo")).AsString(), QStringLiteral("W5"));
    typeHead(*form);
    // Two lines of one material, each within the bound, together beyond it; a material of another operation is free.
    changeLine(*form, 1, 6);
    line(*form, "M1", 5);
    line(*form, "M3", 7);
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("商品\"钢板\"的领料数量超过了可领数量 ( 10)，请重新输入！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC001")), 0);
    EXPECT_EQ(stock("M1"), QStringLiteral("30/75"));

    ASSERT_TRUE(importIssue(*form, QStringLiteral("装配")));
    typeHead(*form);
    changeLine(*form, 1, 1);
    line(*form, "M1", 4);
    line(*form, "M3", 7);
    ASSERT_EQ(post(*form), QString());
    const QString first = lastIssue();
    EXPECT_EQ(stock("M1"), QStringLiteral("25/62.5"));
    EXPECT_EQ(stock("M2"), QStringLiteral("25/25"));
    EXPECT_EQ(issuable("M1"), 5);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(DrawCost) FROM TEC002 WHERE BlNo = '%1' AND PrdWithinNo = 'M1'").arg(first)), 12.5);

    // A second issue takes 1 more; 4 are left.
    ASSERT_TRUE(importIssue(*form, QStringLiteral("装配"), &offered));
    EXPECT_EQ(offered, QStringLiteral("M1=5")) << "a material fully issued is not offered";
    typeHead(*form);
    changeLine(*form, 1, 1);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(issuable("M1"), 4);

    // The first issue's M1 from 5 to 8 needs 3 of the 4; to 10 it needs 5 of the 1 left, shown as 1 + its 8.
    editIssue(*form, first);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("PC9"))) << "told it came from the scheduling bill";
    EXPECT_EQ(openness(*form, {"ComNo", "DeptNo", "DepotNo", "OperationDt"}, {"PrdWithinNo", "Num", "Memo"}),
              QStringLiteral("ComNo- DeptNo+ DepotNo+ OperationDt+ PrdWithinNo- Num+ Memo+"));
    changeLine(*form, 1, 4);
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(issuable("M1"), 1);
    editIssue(*form, first);
    changeLine(*form, 1, 6);
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("商品\"钢板\"的领料数量超过了可领数量 ( 9)，请重新输入！")));
    EXPECT_EQ(issuable("M1"), 1);
    EXPECT_EQ(stock("M1"), QStringLiteral("21/52.5"));

    // A scheduling bill an issue draws for stays.
    auto scheduling = make<TTEB003Form>(1000, 700);
    scheduling->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*scheduling, "BlNo", "PC9").contains(QStringLiteral("已被领料单引用")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB003 WHERE BlNo = 'PC9'")), 1);

    // A delete gives the stock back.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", first.toLatin1().constData()), QString());
    EXPECT_EQ(stock("M1"), QStringLiteral("29/72.5"));
    EXPECT_EQ(stock("M3"), QStringLiteral("30/30"));
    EXPECT_EQ(issuable("M1"), 9);
}

// The issue list's query panel: a typed issue number alone decides, else a typed scheduling number; otherwise every
// filled control narrows the list, what is typed matched as itself, and a date range counts its last day whole.
TEST_P(MaterialsTest, TheIssueQueryPanelNarrowsTheListByWhatIsFilledIn)
{
    auto form = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(importIssue(*form, QStringLiteral("装配")));
    typeHead(*form);
    type(*form, "OperationDt", Variant(DateTime::fromDate(2026, 12, 5)));
    type(*form, "Memo", QStringLiteral("加急50%"));
    ASSERT_EQ(post(*form), QString());
    const QString drawn = lastIssue();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    typeHead(*form);
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "DeptNo", QStringLiteral("D9"));
    type(*form, "OperationDt", Variant(DateTime::fromParts(2026, 12, 10, 15, 0, 0)));
    line(*form, "M3", 1);
    type(form->datasetDetail, "Memo", QStringLiteral("加急500"));
    form->datasetDetail.Post();
    ASSERT_EQ(post(*form), QString());
    const QString free = lastIssue();
    const auto found = [&]() -> QString {
        form->RunQuery(form->GetStartCondition(), false, true);
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    };
    const QString both = QStringList{drawn, free}.join(u' ');
    EXPECT_TRUE(form->RadioButton2->isChecked()) << "the made dates at first";
    form->RadioButton1->setChecked(true);
    EXPECT_TRUE(form->QRecDtSPicker->isEmpty());
    EXPECT_FALSE(form->QRecDtSPicker->isEnabled());
    form->FQWithdrawalTimeFrom->setDate(QDate(2026, 12, 1));
    form->FQWithdrawalTimeTo->setDate(QDate(2026, 12, 10));
    EXPECT_EQ(found(), both) << "the last day counts whole";
    const struct { QLineEdit* edit; const char* text; QString expected; } typed[] = {
        {form->QMemo, "50%", drawn},  // the head's remark, the percent sign as itself
        {form->QMemo, "500", free},   // a line's remark
        {form->FQShiftToBlNo, "PC9", drawn},
        {form->FQShiftToBlNo, "PC%", QString()},
        {form->FQWithdrawalBN, "", both}};
    for (const auto& t : typed) {
        t.edit->setText(QString::fromUtf8(t.text));
        EXPECT_EQ(found(), t.expected) << t.edit->objectName().toStdString() << " " << t.text;
        t.edit->clear();
    }
    form->QPrdNo->SetValue(QStringLiteral("M3"));
    EXPECT_EQ(found(), free);
    // The number alone: the material chosen is left out.
    form->FQWithdrawalBN->setText(drawn.right(4));
    EXPECT_EQ(found(), drawn);
    form->FQWithdrawalBN->clear();
    form->QPrdNo->SetValue(QString());
    form->OutDepotStaGroup->button(3)->setChecked(true);
    EXPECT_EQ(found(), both) << "nothing went out of stock through a stock bill yet";
    form->FQWithdrawalTimeTo->setDate(QDate(2026, 11, 1));
    EXPECT_THROW(form->GetStartCondition(), Exception);
}

// An issue whose direct scheduling bill was confirmed completed, or whose month is closed for production, opens
// for its department, receiver, type and remarks only, and says why.
TEST_P(MaterialsTest, AnIssueOfACompletedSchedulingBillKeepsWhatTheCompletionTookFromIt)
{
    auto form = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(importIssue(*form, QStringLiteral("装配")));
    typeHead(*form);
    ASSERT_EQ(post(*form), QString());
    const QString no = lastIssue();
    direct(QStringLiteral("UPDATE TEB003 SET CompleteTime = '2026-12-20' WHERE BlNo = 'PC9'"));
    boxes.requests.clear();
    editIssue(*form, no);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("排产单(PC9)已完工确认!"))) << boxes.requests.last().text.toStdString();
    for (const auto& [control, open] : {std::pair{"DeptNo", true}, {"OperationEmpNo", true}, {"DepotNo", false}, {"ComNo", false}}) {
        ASSERT_NE(form->MasterControl(QString::fromLatin1(control)), nullptr) << control;
        EXPECT_EQ(form->MasterControl(QString::fromLatin1(control))->isEnabled(), open) << control;
    }
    EXPECT_TRUE(form->DisabledControls().contains(QStringLiteral("gridDetail.Num")));
    type(*form, "Memo", QStringLiteral("完工后补记"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TEC001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("完工后补记"));

    // Its month closed for production: the same fields stay open.
    direct(QStringLiteral("UPDATE TEB003 SET CompleteTime = NULL WHERE BlNo = 'PC9'"));
    const QDate day = scalar(QStringLiteral("SELECT OperationDt FROM TEC001 WHERE BlNo = '%1'").arg(no)).toDateTime().toQDateTime(Qt::UTC).date();
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ProduceCheckoutState) VALUES ('C9', %1, %2, 1)").arg(day.year()).arg(day.month()));
    boxes.requests.clear();
    editIssue(*form, no);
    EXPECT_FALSE(boxes.requests.isEmpty()) << "told why";
    EXPECT_TRUE(form->MasterControl(QStringLiteral("DeptNo"))->isEnabled());
    EXPECT_FALSE(form->MasterControl(QStringLiteral("DepotNo"))->isEnabled());
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(MaterialsTest, AStockRefusalLeavesTheBillAndTheStockAsTheyWere)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES ('39', '负库存控制', 1, 0, 1)"));
    auto form = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    typeHead(*form);
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "DeptNo", QStringLiteral("D9"));
    line(*form, "M1", 20);
    line(*form, "M1", 8);
    ASSERT_EQ(post(*form), QString()) << "28 of 30: covered, no list";
    const QString no = lastIssue();
    EXPECT_EQ(stock("M1"), QStringLiteral("2/5"));

    // An edit that changes nothing books the same again.
    editIssue(*form, no);
    type(*form, "Memo", QStringLiteral("未改数量"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(stock("M1"), QStringLiteral("2/5"));

    // 3 more of M1, 2 in stock: the list shows both lines of the material; the depot allows no negative stock,
    // the save goes on and the stock refuses it on the apply step.
    editIssue(*form, no);
    changeLine(*form, 2, 11);
    QStringList listed;
    form->runStockList = [&](TVqPrdStockNumForm& list) {
        for (list.PrdNumDataSet.First(); !list.PrdNumDataSet.Eof(); list.PrdNumDataSet.Next())
            listed << list.PrdNumDataSet.FieldByName(QStringLiteral("RowNo")).AsString() + u'/' +
                          list.PrdNumDataSet.FieldByName(QStringLiteral("SepDepotstNum")).AsString();
        list.ActPostExecute();
        return list.ModalResult();
    };
    const QString refused = post(*form);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1/2"), QStringLiteral("2/2")}));
    EXPECT_TRUE(refused.contains(QStringLiteral("库存"))) << refused.toStdString();
    EXPECT_EQ(stock("M1"), QStringLiteral("2/5"));
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(Num) FROM TEC002 WHERE BlNo = '%1'").arg(no)), 28);

    // Set to the stock: each listed line takes its own row's figure (2 each, 4 > 2 still refused), a line dropped goes.
    editIssue(*form, no);
    changeLine(*form, 2, 11);
    form->runStockList = [&](TVqPrdStockNumForm& list) {
        list.PrdNumDataSet.First();
        list.ActDeleteExecute();
        list.wwCheckBox1->setChecked(true);
        list.wwCheckBox1Click();
        list.ActPostExecute();
        return list.ModalResult();
    };
    EXPECT_EQ(post(*form), QString()) << "line 1 dropped, line 2 set to 2: 2 of 20 + 2 already out";
    EXPECT_EQ(lines(*form), QStringLiteral("M1=2"));
    EXPECT_EQ(stock("M1"), QStringLiteral("28/70"));
}

TEST_P(MaterialsTest, AReturnGivesBackAtMostWhatIsLeftOfItsIssueLineAtItsShareOfTheCost)
{
    auto issue = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(issue->Action(QStringLiteral("actAppend"))->Execute());
    typeHead(*issue);
    type(*issue, "ComNo", QStringLiteral("C9"));
    type(*issue, "DeptNo", QStringLiteral("D9"));
    line(*issue, "M1", 10);
    ASSERT_EQ(post(*issue), QString());
    const QString issued = lastIssue();
    direct(QStringLiteral("UPDATE TEC001 SET BlProcStateNo = 'REA'"));
    EXPECT_EQ(stock("M1"), QStringLiteral("20/50"));

    const auto importReturn = [&](TTEC001_1Form& form, QString* offered) {
        form.runImportDialog = asUser<TImportTEC001_1FromTEC001Dlg>([&](TImportTEC001_1FromTEC001Dlg& dlg) {
            dlg.Number->setText(issued);
            query(dlg);
            if (offered) *offered = dlg.ImportDetailEx.IsEmpty() ? QString() : dlg.ImportDetailEx.FieldByName(QStringLiteral("RealNum1")).Value().toCurrency().toString();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        return form.ActFromTEC001Execute();
    };
    auto form = make<TTEC001_1Form>(1000, 700);
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible()) << "a return comes from an issue only";
    QString offered;
    ASSERT_TRUE(importReturn(*form, &offered));
    EXPECT_EQ(offered, QStringLiteral("10"));
    type(*form, "OperationEmpNo", QStringLiteral("E9"));
    changeLine(*form, 1, 3);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(number(QStringLiteral("SELECT AddupWithdrawalNum FROM TEC002 WHERE BlNo = '%1'").arg(issued)), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT DrawCost FROM TEC002 WHERE BlKindNo = 'TEC001_1'")), 7.5) << "3 of 10 at 25.00";
    EXPECT_EQ(stock("M1"), QStringLiteral("23/57.5"));

    // 2 of the line scrapped: valued at the company's latest unit cost, counted on the issue line.
    auto scrap = make<TTEC010Form>(1000, 700);
    EXPECT_FALSE(scrap->Action(QStringLiteral("actAppend"))->isVisible());
    scrap->runImportDialog = asUser<TImportTEC10Dlg>([&](TImportTEC10Dlg& dlg) {
        dlg.Number->setText(issued);
        query(dlg);
        offered = dlg.ImportDetailEx.IsEmpty() ? QString() : dlg.ImportDetailEx.FieldByName(QStringLiteral("RealNum1")).Value().toCurrency().toString();
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(scrap->ActFromTEC001Execute());
    EXPECT_EQ(offered, QStringLiteral("7"));
    type(*scrap, "OperationEmpNo", QStringLiteral("E9"));
    changeLine(*scrap, 1, 2);
    ASSERT_EQ(post(*scrap), QString());
    EXPECT_EQ(number(QStringLiteral("SELECT AddupRejectNum FROM TEC002 WHERE BlNo = '%1'").arg(issued)), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT MaterialCost FROM TEC011")), 6) << "2 at 3.00";
    EXPECT_EQ(stock("M1"), QStringLiteral("23/57.5")) << "a scrap moves no stock";

    // Issued 10, returned 3, scrapped 2: 5 offered, 6 refused.
    ASSERT_TRUE(importReturn(*form, &offered));
    EXPECT_EQ(offered, QStringLiteral("5"));
    type(*form, "OperationEmpNo", QStringLiteral("E9"));
    changeLine(*form, 1, 6);
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("数量超出了。")));
    // Two returns opened on the 5 left: the first saves 5, the second is refused by what the server holds.
    auto other = make<TTEC001_1Form>(1000, 700);
    ASSERT_TRUE(importReturn(*other, &offered));
    EXPECT_EQ(offered, QStringLiteral("5"));
    ASSERT_TRUE(importReturn(*form, nullptr));
    type(*form, "OperationEmpNo", QStringLiteral("E9"));
    type(*other, "OperationEmpNo", QStringLiteral("E9"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_TRUE(post(*other).endsWith(QStringLiteral("数量超出了。")));
    EXPECT_EQ(number(QStringLiteral("SELECT AddupWithdrawalNum FROM TEC002 WHERE BlNo = '%1'").arg(issued)), 8);
    EXPECT_EQ(stock("M1"), QStringLiteral("28/70"));
    // A scrap raised beyond what is left is refused too.
    scrap->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*scrap, "BlNo", text(QStringLiteral("SELECT BlNo FROM TEC010")).toLatin1().constData()));
    changeLine(*scrap, 1, 3);
    EXPECT_TRUE(post(*scrap).endsWith(QStringLiteral("数量超出了。")));

    // An issue a return names is not deleted, and the refusal names the return.
    const QString returned = text(QStringLiteral("SELECT MIN(BlNo) FROM TEC001 WHERE BlKindNo = 'TEC001_1'"));
    issue->Query(QStringLiteral("1=1"));
    deleteRow(*issue, "BlNo", issued.toLatin1().constData());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().text.contains(returned)) << boxes.requests.first().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC001 WHERE BlNo = '%1'").arg(issued)), 1);
    EXPECT_EQ(stock("M1"), QStringLiteral("28/70"));

    // Edited, it keeps its day and quantities; the depot may still change.
    editIssue(*issue, issued);
    EXPECT_EQ(openness(*issue, {"ComNo", "DeptNo", "DepotNo", "OperationDt"}, {"PrdWithinNo", "Num", "Memo"}),
              QStringLiteral("ComNo- DeptNo+ DepotNo+ OperationDt- PrdWithinNo- Num- Memo+"));
    issue->Action(QStringLiteral("actCancel"))->Execute();

    // The issue is not edited below what came back (the server holds it whatever the form lets through); a
    // return lowered gives the rest back to the issue line.
    editIssue(*issue, issued);
    changeLine(*issue, 1, 9);
    EXPECT_TRUE(post(*issue).contains(QStringLiteral("不能小于已退料")));
    const QString second = text(QStringLiteral("SELECT MAX(BlNo) FROM TEC001 WHERE BlKindNo = 'TEC001_1'"));
    editIssue(*form, second);
    changeLine(*form, 1, 4);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(number(QStringLiteral("SELECT AddupWithdrawalNum FROM TEC002 WHERE BlNo = '%1'").arg(issued)), 7);
    EXPECT_EQ(number(QStringLiteral("SELECT DrawCost FROM TEC002 WHERE BlNo = '%1'").arg(second)), 10) << "4 of 10 at 25.00";
    EXPECT_EQ(stock("M1"), QStringLiteral("27/67.5"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", second.toLatin1().constData()), QString());
    EXPECT_EQ(number(QStringLiteral("SELECT AddupWithdrawalNum FROM TEC002 WHERE BlNo = '%1'").arg(issued)), 3);
    EXPECT_EQ(stock("M1"), QStringLiteral("23/57.5"));
}

// "生产定额领料情况统计表" sets each material's quota of a scheduling bill against what its issues drew, what came
// back, what is still to draw and what was scrapped; an order or scheduling number typed finds the numbers that
// begin with it, not those that merely hold it.
TEST_P(MaterialsTest, TheQuotaIssueReportSetsEachMaterialsQuotaAgainstWhatWasIssuedReturnedAndScrapped)
{
    // A second scheduling bill, nothing issued for it yet.
    direct(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ArrangeProPrdNo, ComNo, ProduceDeptNo, Num, RecDt, "
                          "BlProcStateNo, BlActStateNo) VALUES ('TEB003', 'PB7', 1, 'P', 'C9', 'D9', 3, '2026-12-02', 'REA', 'Active')"));
    auto issue = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(importIssue(*issue, QStringLiteral("装配")));
    typeHead(*issue);
    changeLine(*issue, 1, 6);
    ASSERT_EQ(post(*issue), QString());
    const QString issued = lastIssue();
    direct(QStringLiteral("UPDATE TEC001 SET BlProcStateNo = 'REA'"));
    // 2 of PC9's M1 come back and 1 is scrapped.
    const auto fromIssue = [&](auto& form, auto dialogType) {
        using Dialog = typename decltype(dialogType)::type;
        form.runImportDialog = asUser<Dialog>([&](Dialog& dlg) {
            dlg.Number->setText(issued);
            query(dlg);
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
    };
    auto back = make<TTEC001_1Form>(1000, 700);
    fromIssue(*back, std::type_identity<TImportTEC001_1FromTEC001Dlg>{});
    ASSERT_TRUE(back->ActFromTEC001Execute());
    type(*back, "OperationEmpNo", QStringLiteral("E9"));
    ASSERT_TRUE(back->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("M2"))));
    back->datasetDetail.Delete();
    changeLine(*back, 1, 2);
    ASSERT_EQ(post(*back), QString());
    auto scrap = make<TTEC010Form>(1000, 700);
    fromIssue(*scrap, std::type_identity<TImportTEC10Dlg>{});
    ASSERT_TRUE(scrap->ActFromTEC001Execute());
    type(*scrap, "OperationEmpNo", QStringLiteral("E9"));
    ASSERT_TRUE(scrap->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("M2"))));
    scrap->datasetDetail.Delete();
    changeLine(*scrap, 1, 1);
    ASSERT_EQ(post(*scrap), QString());

    auto form = report<TTEC001ReportFrom>(QuotaIssueReportObject, QDate(2026, 11, 30), QDate(2026, 12, 31));
    // "scheduling bill/material=quota,drawn,back,to draw,lost" of the rows made, and the grand totals.
    const auto rows = [&] {
        return reportRows(*form, {"ArrangeBlNo", "InclusivePrdNm"}, {"RationNum", "DrawNum", "BackDrawNum", "UnDrawNum", "LossNum"});
    };
    const auto total = [&](const char* field) { return MaterialsTest::total(*form, field); };
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QStringLiteral("PB7/螺丝=3,0,0,3,0 PB7/钢板=6,0,0,6,0 PB7/铜管=3,0,0,3,0 PC9/螺丝=5,0,0,5,0 "
                                     "PC9/钢板=10,6,2,6,1 PC9/铜管=5,5,0,0,0"));
    // The sums are those of the bills themselves.
    EXPECT_EQ(total("RationNum"), number(QStringLiteral("SELECT SUM(C.RationNum * S.Num) FROM TEB003 S JOIN TEA011 B ON B.PrdWithinNo = "
                                                        "S.ArrangeProPrdNo JOIN TEA012 C ON C.BOMNo = B.BOMNo")));
    EXPECT_EQ(total("DrawNum"), number(QStringLiteral("SELECT SUM(Num) FROM TEC002 WHERE BlKindNo = 'TEC001'")));
    EXPECT_EQ(total("BackDrawNum"), number(QStringLiteral("SELECT SUM(Num) FROM TEC002 WHERE BlKindNo = 'TEC001_1'")));
    EXPECT_EQ(total("LossNum"), number(QStringLiteral("SELECT SUM(Num) FROM TEC011")));
    EXPECT_EQ(total("UnDrawNum"), total("RationNum") - total("DrawNum") + total("BackDrawNum"));

    // A typed number finds the numbers that begin with it, not those that hold it; a wildcard typed is a character.
    for (const auto& [typed, expected] : {std::pair{"PC9", "PC9/螺丝 PC9/钢板 PC9/铜管"}, {"PB", "PB7/螺丝 PB7/钢板 PB7/铜管"},
                                          {"C9", ""}, {"%C9", ""}, {"_C9", ""}}) {
        form->wwDBEdit1->setText(QString::fromUtf8(typed));
        ASSERT_TRUE(run(*form)) << typed;
        QStringList names;
        for (const QString& row : rows().split(u' ', Qt::SkipEmptyParts)) names << row.section(u'=', 0, 0);
        EXPECT_EQ(names.join(u' '), QString::fromUtf8(expected)) << typed;
    }
    form->wwDBEdit1->clear();
    // Outside the dates, nothing.
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 3));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QString());
    QFile::remove(ReportColumnCacheFile());
}

// "直接材料结存表" carries each material's balance in production through its issues, returns and scraps: a
// period's rows start from what came before it, an entry of the day after the end is not in it, and "定额" keeps
// the rows drawn for scheduling bills.
TEST_P(MaterialsTest, TheDirectMaterialBalanceCarriesEachMaterialThroughItsMovementsFromTheOpeningBalance)
{
    // A free issue of 10 M1 on 5 December (at 2.50), 3 of them back on 20 December.
    auto issue = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(issue->Action(QStringLiteral("actAppend"))->Execute());
    typeHead(*issue);
    type(*issue, "ComNo", QStringLiteral("C9"));
    type(*issue, "DeptNo", QStringLiteral("D9"));
    type(*issue, "OperationDt", Variant(DateTime::fromDate(2026, 12, 5)));
    line(*issue, "M1", 10);
    ASSERT_EQ(post(*issue), QString());
    const QString free = lastIssue();
    direct(QStringLiteral("UPDATE TEC001 SET BlProcStateNo = 'REA'"));
    auto back = make<TTEC001_1Form>(1000, 700);
    back->runImportDialog = asUser<TImportTEC001_1FromTEC001Dlg>([&](TImportTEC001_1FromTEC001Dlg& dlg) {
        dlg.Number->setText(free);
        query(dlg);
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(back->ActFromTEC001Execute());
    type(*back, "OperationEmpNo", QStringLiteral("E9"));
    type(*back, "OperationDt", Variant(DateTime::fromDate(2026, 12, 20)));
    changeLine(*back, 1, 3);
    ASSERT_EQ(post(*back), QString());
    // 4 M1 and 5 M2 for the scheduling bill on 1 January.
    auto drawn = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(importIssue(*drawn, QStringLiteral("装配")));
    typeHead(*drawn);
    type(*drawn, "OperationDt", Variant(DateTime::fromDate(2027, 1, 1)));
    changeLine(*drawn, 1, 4);
    ASSERT_EQ(post(*drawn), QString());
    direct(QStringLiteral("UPDATE TEC001 SET BlProcStateNo = 'REA'"));

    // "material=drawn,drawn sum,put out,opening,opening sum,closing,closing sum" of the rows made, one a material.
    const auto rows = [](TvqReportFormExtend& form, std::initializer_list<const char*> names = {"PrdNm"}) {
        return reportRows(form, names,
                          {"GetMaterialNum", "GetMaterialSum", "PutMaterialNum", "BeginStorageNum", "BeginStorageSum", "EndStorageNum",
                           "EndStorageSum"});
    };
    auto form = report<TTEC001_01ReportForm>(MaterialBalanceReportObject, QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(*form), QStringLiteral("钢板=7,17.5,0,0,0,7,17.5"))
        << "1 January 00:00 is after 31 December";
    EXPECT_EQ(total(*form, "GetMaterialSum"),
              number(QStringLiteral("SELECT SUM(CASE WHEN H.BlKindNo = 'TEC001' THEN L.DrawCost ELSE -L.DrawCost END) FROM TEC001 H "
                                    "JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo WHERE H.OperationDt < '2027-01-01'")));
    EXPECT_EQ(total(*form, "EndStorageNum"), 7);
    EXPECT_EQ(total(*form, "EndStoragePrice"), 2.5);

    // From 10 December: what came before is the opening row; January's issue is in.
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 10));
    form->DateTimePickerTo->setDate(QDate(2027, 1, 31));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(*form), QStringLiteral("钢板=1,2.5,0,10,25,11,27.5 铜管=5,5,0,0,0,5,5"));
    EXPECT_EQ(total(*form, "BeginStorageSum"), 25);
    EXPECT_EQ(total(*form, "EndStorageSum"), 32.5);
    EXPECT_EQ(total(*form, "EndStorageSum"),
              total(*form, "BeginStorageSum") + total(*form, "GetMaterialSum") - total(*form, "PutMaterialSum"));
    // By month: each month opens with what the one before closed with.
    form->GroupItems.Find(QStringLiteral("YearMonthNo"))->SetSelected(true);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(*form, {"YearMonth", "PrdNm"}),
              QStringLiteral("202612/钢板=-3,-7.5,0,10,25,7,17.5 202701/钢板=4,10,0,7,17.5,11,27.5 202701/铜管=5,5,0,0,0,5,5"));
    form->GroupItems.Find(QStringLiteral("YearMonthNo"))->SetSelected(false);

    // "定额": the rows drawn for a scheduling bill; "非定额": the others.
    form->GroupFlag->setItemIndex(1);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(*form), QStringLiteral("钢板=4,10,0,0,0,4,10 铜管=5,5,0,0,0,5,5"));
    form->GroupFlag->setItemIndex(2);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(*form), QStringLiteral("钢板=-3,-7.5,0,10,25,7,17.5"));

    // A start after the end, or the year 9999, runs nothing.
    for (const QDate& from : {QDate(2027, 2, 1), QDate(9999, 1, 1)}) {
        form->DateTimePickerFrom->setDate(from);
        boxes.requests.clear();
        form->actQueryExecute();
        EXPECT_FALSE(boxes.requests.isEmpty()) << from.toString().toStdString();
        EXPECT_FALSE(form->ReportRunning());
    }
    QFile::remove(ReportColumnCacheFile());
}

// The receipt list's query panel: a typed receipt, order, scheduling or serial number alone decides; otherwise
// every filled control narrows the list, the inspector only among the inspected receipts.
TEST_P(MaterialsTest, TheReceiptQueryPanelNarrowsTheListByWhatIsFilledIn)
{
    auto form = make<TTEC005Form>(1000, 700);
    issueAndReceive(*form, QStringLiteral("夜班_1"));
    if (HasFatalFailure()) return;
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TEC005"));
    const auto found = [&]() -> QString {
        form->RunQuery(form->GetStartCondition(), false, true);
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out.join(u' ');
    };
    EXPECT_TRUE(form->InDepotDt->isChecked()) << "this month's receipts at first";
    EXPECT_EQ(found(), bill);
    const struct { QLineEdit* edit; const char* text; bool listed; } typed[] = {
        {form->FQBlNo, "%", false},       // a number is matched as typed
        {form->QPcBlNo, "PC9", true},     {form->QPcBlNo, "PC%", true},  // the user's own wildcards
        {form->QPcBlNo, "PC", false},     {form->QScBlNo, "SO%", false}, // the bill was scheduled directly
        {form->QPrdListNo, "SN", false},  {form->QMemo, "班_", true},   {form->QMemo, "班%", false}};
    for (const auto& t : typed) {
        t.edit->setText(QString::fromUtf8(t.text));
        EXPECT_EQ(found(), t.listed ? bill : QString()) << t.edit->objectName().toStdString() << " " << t.text;
        t.edit->clear();
    }
    form->FQBlNo->setText(bill.right(3));
    form->FQInStDtFrom->setDate(QDate::currentDate().addDays(1));
    EXPECT_EQ(found(), bill) << "the number alone decides";
    form->FQBlNo->clear();
    EXPECT_THROW(form->GetStartCondition(), Exception) << "a range ending before it starts";
    form->FQInStDtFrom->setDate(QDate::currentDate().addDays(-1));
    // Each state choice lists the receipt exactly when the list's state is the one it stands for.
    const auto state = [&](const char* column) { return count(QStringLiteral("SELECT %1 FROM VEC005").arg(QLatin1String(column))); };
    const struct { QButtonGroup* group; const char* column; std::vector<int> values; } states[] = {
        {form->QCheckState, "JianYanState", {0, 1}},
        {form->InDepotStaGroup, "InOutDepotState", {0, 1, 2}},
        {form->IfOutDepotState, "OutWithdrawalState", {0, 1}},
        {form->QEligibleState, "ExamineState", {0, 1}}};
    for (const auto& g : states) {
        for (size_t i = 0; i < g.values.size(); ++i) {
            g.group->button(int(i) + 1)->click();
            EXPECT_EQ(found(), state(g.column) == g.values[i] ? bill : QString()) << g.column << " " << i + 1;
        }
        g.group->button(0)->click();
    }
    // "检验人:" counts only among the inspected receipts.
    form->QAuditManName->SetValue(QStringLiteral("E9"));
    ASSERT_EQ(form->QAuditManName->Value(), QStringLiteral("E9"));
    form->QCheckState->button(1)->click();
    EXPECT_FALSE(form->QAuditManName->isEnabled());
    EXPECT_EQ(found(), state("JianYanState") == 0 ? bill : QString()) << "no inspector asked of the waiting";
    form->QCheckState->button(2)->click();
    EXPECT_TRUE(form->QAuditManName->isEnabled());
    const bool byE9 = count(QStringLiteral("SELECT COUNT(*) FROM VEC005 WHERE JianYanState = 1 AND AuditManNo = 'E9'")) == 1;
    EXPECT_EQ(found(), byE9 ? bill : QString());
    direct(QStringLiteral("UPDATE TEC005 SET AuditManNo = %1").arg(byE9 ? QStringLiteral("NULL") : QStringLiteral("'E9'")));
    EXPECT_EQ(found(), byE9 || state("JianYanState") != 1 ? QString() : bill) << "the inspector changed";
}

// "成品入库统计表" lists the receipt lines with what was qualified and put into stock, their costs and rates, and
// narrows them by the product's kind and whether it is inspected on completion.
TEST_P(MaterialsTest, TheReceiptStatisticsListTheReceiptLinesWithTheirQualifiedQuantitiesAndCosts)
{
    auto receipt = make<TTEC005Form>(1000, 700);
    issueAndReceive(*receipt);
    if (HasFatalFailure()) return;

    const QDate day = scalar(QStringLiteral("SELECT InStDt FROM TEC005")).toDateTime().toQDateTime(Qt::UTC).date();
    auto form = report<TTEC005_02ReportForm>(ReceiptReportObject, day, day);
    form->qCom->SetValue(QString());
    const auto rows = [&] {
        return reportRows(*form, {"BlNo", "PrdNm", "EmpNm"},
                          {"Num", "ExaQualityEligibleNum", "NoExaQualityEligibleNum", "InStCost", "ExaQualityEligibleRate"});
    };
    ASSERT_TRUE(run(*form));
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TEC005"));
    EXPECT_EQ(rows(), QStringLiteral("%1/冰箱/张九=3,3,0,%2,1").arg(bill, QString::number(number(QStringLiteral("SELECT InStCost FROM TEC006")))));
    EXPECT_EQ(total(*form, "InStCost"), number(QStringLiteral("SELECT SUM(InStCost) FROM TEC006")));
    EXPECT_EQ(total(*form, "ExaQualityEligibleRate"), 1);
    // The rates are shown in percent.
    TReportRecordNode& tree = *form->Pages->GetActiveNode();
    tree.PressLevel(tree.LevelCount());
    QStringList shown;
    for (form->GridConnect.First(); !form->GridConnect.Eof(); form->GridConnect.Next())
        shown << form->GridConnect.FieldByName(QStringLiteral("ExaQualityEligibleRate")).DisplayText() + u'/' +
                     form->GridConnect.FieldByName(QStringLiteral("NoExaQualityEligibleRate")).DisplayText();
    EXPECT_TRUE(shown.contains(QStringLiteral("100.00%/0.00%"))) << shown.join(u' ').toStdString();

    // Parts only, or inspected products only: the finished product without completion inspection is out.
    form->ProductProperty->setItemIndex(2);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QString());
    form->ProductProperty->setItemIndex(1);
    form->UnCheckProduct->setChecked(false);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QString());
    form->UnCheckProduct->setChecked(true);
    ASSERT_TRUE(run(*form));
    EXPECT_FALSE(rows().isEmpty());
    QFile::remove(ReportColumnCacheFile());
}

// "生产订单执行情况统计表" sets each order line's quantity against what is scheduled, completed and received.
TEST_P(MaterialsTest, TheOrderExecutionReportSetsEachLineAgainstItsSchedulingAndReceipts)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '101'"));
    direct(QStringLiteral("INSERT INTO TEB001 (BlKindNo, BlNo, ComNo, DeptNo, OrderDt, BlProcStateNo, BlActStateNo) VALUES "
                          "('TEB001', 'DD8', 'C9', 'D9', '2026-12-01', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TEB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TEB001', 'DD8', 1, 1, 'P', 5), "
                          "('TEB001', 'DD8', 2, 2, 'M1', 4)"));
    direct(QStringLiteral("INSERT INTO TEB007 (BlKindNo, BlNo, OrderRowMark, RowNo, RowMark, PrdWithinNo, SingleRationNum, Num, DrawWorkingProNo, "
                          "AssistMaterialMark) VALUES ('TEB001', 'DD8', 1, 1, 1, 'M2', 1, 5, 'W5', 0)"));
    direct(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ShiftToBlKindNo, ShiftToBlNo, ProduceOrderRowMark, ArrangeProPrdNo, "
                          "ComNo, ProduceDeptNo, Num, RecDt, BlProcStateNo, BlActStateNo) VALUES ('TEB003', 'PC8', 0, 'TEB001', 'DD8', 1, 'P', "
                          "'C9', 'D9', 3, '2026-12-01', 'REA', 'Active')"));
    auto issue = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(importIssue(*issue, QStringLiteral("装配"), nullptr, QStringLiteral("PC8")));
    typeHead(*issue);
    ASSERT_EQ(post(*issue), QString());
    auto receipt = make<TTEC005Form>(1000, 700);
    receipt->runImportDialog = asUser<TTEC005ImportDialog>([&](TTEC005ImportDialog& dlg) {
        dlg.Number->setText(QStringLiteral("PC8"));
        query(dlg);
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(receipt->ActFromTEB004Execute());
    type(*receipt, "DepotNo", QStringLiteral("K9"));
    type(*receipt, "InStManNo", QStringLiteral("E9"));
    changeLine(*receipt, 1, 2);
    ASSERT_EQ(post(*receipt), QString());

    auto form = report<TTEB001ReportFormEx>(OrderReportObject, QDate(2026, 11, 30), QDate(2026, 12, 1));
    form->qCom->SetValue(QString());
    const auto rows = [&] {
        return reportRows(*form, {"BlNo", "PrdNm"},
                          {"Num", "ArrangeNum", "UnArrangeNum", "MakingNum", "PrdInStNum", "UnPrdInStNum", "ExCheckNum"});
    };
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QStringLiteral("DD8/冰箱=5,3,2,3,2,3,2 DD8/钢板=4,0,4,0,0,4,0"));
    EXPECT_EQ(total(*form, "Num"), 9);
    // Parts only: none; the order still open: both lines.
    form->PartsMark->setItemIndex(2);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QString());
    form->PartsMark->setItemIndex(0);
    form->OrdState->setItemIndex(2);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows().count(u'='), 2);
    QFile::remove(ReportColumnCacheFile());
}

// The job tickets of the period in "生产完工量统计表" (in production at its start and end with the shares completed
// by then, made and completed in it) and their operations in "生产工时统计表" (completed within the days).
TEST_P(MaterialsTest, TheCompletionAndHoursReportsCountTheJobTicketsOfThePeriod)
{
    // J1 in production since November, an eighth done by its end and half by December's; J2 made and completed in
    // December; J3 completed in November and J4 made in January add nothing to December.
    direct(QStringLiteral("INSERT INTO TEB004 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo, Num, RecDt, CompleteTime, BlProcStateNo, BlActStateNo) "
                          "VALUES ('TEB004', 'J1', 'TEB003', 'PC9', 2, '2026-11-20', NULL, 'REA', 'Active'), "
                          "('TEB004', 'J2', 'TEB003', 'PC9', 1, '2026-12-05', '2026-12-31 10:00:00', 'REA', 'Active'), "
                          "('TEB004', 'J3', 'TEB003', 'PC9', 3, '2026-11-10', '2026-11-30 17:00:00', 'REA', 'Active'), "
                          "('TEB004', 'J4', 'TEB003', 'PC9', 4, '2027-01-02', NULL, 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TEB006 (BlNo, Dt, CompleteRate, YearMonth) VALUES ('J1', '2026-11-30', 0.125, 202611), "
                          "('J1', '2026-12-31', 0.5, 202612), ('J2', '2026-12-31', 1, 202612), ('J3', '2026-11-30', 1, 202611)"));
    direct(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T9', '冰箱工艺', 'BX', 'P')"));
    direct(QStringLiteral("INSERT INTO TEA003 (TechnicsNo, RowNo, RowMark, WorkingProNo, WorkingProSn, StandardWorkTime) VALUES "
                          "('T9', 1, 1, 'W5', 1, 1.25), ('T9', 2, 2, 'W6', 2, 0.5)"));
    direct(QStringLiteral("INSERT INTO TEB005 (BlNo, RowNo, RowMark, WorkingProNo, ProduceManNo, ProduceStartTime, ProduceEndTime) VALUES "
                          "('J2', 1, 1, 'W5', 'E9', '2026-12-31 08:00:00', '2026-12-31 09:30:00'), "
                          "('J2', 2, 2, 'W6', 'E9', '2026-12-31 09:30:00', '2026-12-31 10:00:00'), "
                          "('J3', 1, 1, 'W5', 'E9', '2026-11-30 08:00:00', '2026-11-30 16:00:00')"));

    auto completion = report<TTEB006ReportForm>(CompletionReportObject, QDate(2026, 12, 1), QDate(2026, 12, 31));
    completion->qCom->SetValue(QString());
    const auto tickets = [&] { return reportRows(*completion, {"BlNo"}, {"StartNum", "CurrentNum", "EndNum", "FactNum"}); };
    ASSERT_TRUE(run(*completion));
    EXPECT_EQ(tickets(), QStringLiteral("J1=2,0,2,0 J2=0,1,0,1"));
    EXPECT_EQ(total(*completion, "FactNum"), 1);
    EXPECT_EQ(total(*completion, "EndNum"), 2);
    // The shares in percent: a group's weighted by its pieces (2 × 12.5 %, 2 × 50 %).
    TReportRecordNode& tree = *completion->Pages->GetActiveNode();
    tree.PressLevel(tree.LevelCount());
    QStringList shown;
    for (completion->GridConnect.First(); !completion->GridConnect.Eof(); completion->GridConnect.Next())
        shown << completion->GridConnect.FieldByName(QStringLiteral("StartCompleteRate")).DisplayText() + u'/' +
                     completion->GridConnect.FieldByName(QStringLiteral("EndCompleteRate")).DisplayText();
    EXPECT_TRUE(shown.contains(QStringLiteral("12.50%/50.00%"))) << shown.join(u' ').toStdString();
    // "成品" is a finished product, "半成品" is not; a product chosen goes with a change of the kind.
    completion->qPrdWithinNo->SetValue(QStringLiteral("P"));
    completion->PrdTypeNo->setItemIndex(1);
    EXPECT_EQ(completion->qPrdWithinNo->Value(), QString());
    ASSERT_TRUE(run(*completion));
    EXPECT_EQ(tickets(), QString());
    completion->PrdTypeNo->setItemIndex(2);
    completion->qPrdWithinNo->SetValue(QStringLiteral("P"));
    ASSERT_TRUE(run(*completion));
    EXPECT_EQ(tickets(), QStringLiteral("J1=2,0,2,0 J2=0,1,0,1"));
    // A start after the end is refused before anything runs.
    completion->DateTimePickerFrom->setDate(QDate(2027, 1, 1));
    boxes.requests.clear();
    completion->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    QFile::remove(ReportColumnCacheFile());

    // The operations completed on the day itself, none of the day before.
    auto hours = report<TTEC005_01ReportForm>(HoursReportObject, QDate(2026, 12, 31), QDate(2026, 12, 31));
    hours->qCom->SetValue(QString());
    const auto operations = [&] {
        return reportRows(*hours, {"BlNo", "WorkingProName", "ProduceManNm"}, {"WorkingProcedureNum", "StandardWorkTime", "AvailabilityTime"});
    };
    ASSERT_TRUE(run(*hours));
    EXPECT_EQ(operations(), QStringLiteral("J2/检验/张九=1,0.5,0.5 J2/装配/张九=1,1.25,1.5"));
    EXPECT_EQ(total(*hours, "AvailabilityTime"), 2);
    hours->DateTimePickerFrom->setDate(QDate(2026, 12, 30));
    hours->DateTimePickerTo->setDate(QDate(2026, 12, 30));
    ASSERT_TRUE(run(*hours));
    EXPECT_EQ(operations(), QString());
    QFile::remove(ReportColumnCacheFile());
}

// "成品质检报表" lists the inspected receipt lines with what was qualified and the rates, within both the
// receipt and the inspection days.
TEST_P(MaterialsTest, TheQualityReportListsTheInspectedReceiptLinesWithTheirRates)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '101'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('101', '成品入库检验', 1, 1)"));
    direct(QStringLiteral("UPDATE TAF068 SET PrdCompleteCheckMark = 1 WHERE PrdWithinNo = 'P'"));
    auto issue = make<TTEC001Form>(1000, 700);
    for (const char* operation : {"装配", "检验"}) {
        ASSERT_TRUE(importIssue(*issue, QString::fromUtf8(operation)));
        typeHead(*issue);
        ASSERT_EQ(post(*issue), QString());
    }
    auto receipt = make<TTEC005Form>(1000, 700);
    receipt->runImportDialog = asUser<TTEC005ImportDialog>([&](TTEC005ImportDialog& dlg) {
        dlg.Number->setText(QStringLiteral("PC9"));
        query(dlg);
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(receipt->ActFromTEB004Execute());
    type(*receipt, "DepotNo", QStringLiteral("K9"));
    type(*receipt, "InStManNo", QStringLiteral("E9"));
    changeLine(*receipt, 1, 3);
    ASSERT_EQ(post(*receipt), QString());
    direct(QStringLiteral("UPDATE TEC005 SET BlProcStateNo = 'REA'"));
    receipt->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(receipt->ActInDepotCheckExecute());
    receipt->datasetDetail.First();
    type(receipt->datasetDetail, "ExaQualityEligibleNum", Variant(2));
    type(receipt->datasetDetail, "ExaQualityManNo", QStringLiteral("E9"));
    type(receipt->datasetDetail, "ExaQualityTime", Variant(DateTime::fromDate(2026, 12, 28)));
    receipt->datasetDetail.Post();
    ASSERT_EQ(post(*receipt), QString());

    const auto dayOf = [&](const char* sqlText) {
        return scalar(QString::fromLatin1(sqlText)).toDateTime().toQDateTime(Qt::UTC).date();
    };
    const QDate received = dayOf("SELECT InStDt FROM TEC005");
    const QDate inspected = dayOf("SELECT ExaQualityTime FROM TEC006");
    auto form = report<TTEC005ReportForm>(QualityReportObject, received, received);
    form->qCom->SetValue(QString());
    form->ExaQualityTimeFrom->setDate(inspected);
    form->ExaQualityTimeTo->setDate(inspected);
    const auto rows = [&] {
        return reportRows(*form, {"PrdNm", "InStManNm", "ExaQualityManNm"},
                          {"Num", "ExaQualityEligibleNum", "ExaQualityUnEligibleNum", "EligibleRate"});
    };
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QStringLiteral("冰箱/张九/张九=3,2,1,0.6667"));
    EXPECT_NEAR(total(*form, "UnEligibleRate"), 1.0 / 3, 1e-4);
    EXPECT_EQ(total(*form, "ExaQualityEligibleNum"), number(QStringLiteral("SELECT SUM(ExaQualityEligibleNum) FROM TEC006")));
    // Inspected the day after the inspection range: not in it; a reversed range runs nothing.
    form->ExaQualityTimeFrom->setDate(inspected.addDays(1));
    form->ExaQualityTimeTo->setDate(inspected.addDays(1));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QString());
    form->ExaQualityTimeFrom->setDate(inspected.addDays(2));
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    QFile::remove(ReportColumnCacheFile());

    // The operator may see December only: the inspection range keeps inside it as the receipt range does.
    TTEC005ReportForm limited;
    limited.setDataModule(dm.get());
    limited.ObjectNo = QualityReportObject;
    limited.InspectionTimeGuard->ReadRange = [](int objectNo, int handleNo, QDate& start, QDate& end) {
        EXPECT_EQ(objectNo, QualityReportObject);
        EXPECT_EQ(handleNo, TvqReportFormExtend::MonNumCostHandle);
        start = QDate(2026, 12, 1);
        end = QDate(2026, 12, 31);
    };
    limited.Initialize();
    limited.show();
    EXPECT_GE(limited.ExaQualityTimeFrom->date(), QDate(2026, 12, 1)) << "the start put inside the dates";
    limited.ExaQualityTimeFrom->setDate(QDate(2026, 12, 10));
    limited.ExaQualityTimeFrom->setDate(QDate(2026, 11, 5));
    EXPECT_EQ(limited.ExaQualityTimeFrom->date(), QDate(2026, 12, 10));
    limited.ExaQualityTimeTo->setDate(QDate(2026, 12, 20));
    limited.ExaQualityTimeTo->setDate(QDate(2027, 1, 5));
    EXPECT_EQ(limited.ExaQualityTimeTo->date(), QDate(2026, 12, 20)) << "back to the last date it took";
    QFile::remove(ReportColumnCacheFile());
}

// "生产领料统计表" lists the issue, return and scrap lines; "非辅料" takes the products whose auxiliary mark is
// off or not set, and the business types offered follow the bill kinds chosen.
TEST_P(MaterialsTest, TheIssueStatisticsListTheIssueLinesByTheProductsAuxiliaryMark)
{
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialMark = 1 WHERE PrdWithinNo = 'M2'"));
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialMark = NULL WHERE PrdWithinNo = 'M3'"));
    auto issue = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(issue->Action(QStringLiteral("actAppend"))->Execute());
    typeHead(*issue);
    type(*issue, "ComNo", QStringLiteral("C9"));
    type(*issue, "DeptNo", QStringLiteral("D9"));
    type(*issue, "OperationDt", Variant(DateTime::fromDate(2026, 12, 5)));
    line(*issue, "M1", 10);
    line(*issue, "M2", 5);
    line(*issue, "M3", 2);
    ASSERT_EQ(post(*issue), QString());

    auto form = report<TTEC001_03ReportForm>(IssueReportObject, QDate(2026, 12, 5), QDate(2026, 12, 5));
    form->qCom->SetValue(QString());
    const auto rows = [&] { return reportRows(*form, {"PrdNm"}, {"Num", "Cost"}); };
    for (const auto& [mark, expected] : {std::pair{0, "螺丝=2,2 钢板=10,25 铜管=5,5"}, {1, "铜管=5,5"}, {2, "螺丝=2,2 钢板=10,25"}}) {
        form->AssistMark->setItemIndex(mark);
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(rows(), QString::fromUtf8(expected)) << mark;
    }
    form->AssistMark->setItemIndex(0);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(total(*form, "Cost"), number(QStringLiteral("SELECT SUM(DrawCost) FROM TEC002")));
    // The day after is not in it.
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 6));
    form->DateTimePickerTo->setDate(QDate(2026, 12, 6));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(rows(), QString());
    // No kind chosen: no business type offered.
    form->qOperationTypeNoEnter();
    EXPECT_EQ(form->qOperationTypeNo->Filter(), QStringLiteral("BlKindNo = ''"));
    QFile::remove(ReportColumnCacheFile());
}

// Finished goods are received from scheduling bills whose materials were issued for them; a bill of an order line
// receives no more than it schedules, whichever line is current; the goods come in at what they consumed.
TEST_P(MaterialsTest, FinishedGoodsAreReceivedWithWhatTheyConsumedOnceTheirMaterialsAreIssued)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '101'"));
    // An order line of 2 P scheduled as PC8; its material list takes 1 M2 a piece.
    direct(QStringLiteral("INSERT INTO TEB001 (BlKindNo, BlNo, ComNo, DeptNo, OrderDt, BlProcStateNo, BlActStateNo) VALUES "
                          "('TEB001', 'DD8', 'C9', 'D9', '2026-12-01', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TEB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TEB001', 'DD8', 1, 1, 'P', 2)"));
    direct(QStringLiteral("INSERT INTO TEB007 (BlKindNo, BlNo, OrderRowMark, RowNo, RowMark, PrdWithinNo, SingleRationNum, Num, DrawWorkingProNo, "
                          "AssistMaterialMark) VALUES ('TEB001', 'DD8', 1, 1, 1, 'M2', 1, 2, 'W5', 0)"));
    direct(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ShiftToBlKindNo, ShiftToBlNo, ProduceOrderRowMark, ArrangeProPrdNo, "
                          "ComNo, ProduceDeptNo, Num, RecDt, BlProcStateNo, BlActStateNo) VALUES ('TEB003', 'PC8', 0, 'TEB001', 'DD8', 1, 'P', "
                          "'C9', 'D9', 2, '2026-12-01', 'REA', 'Active')"));
    auto form = make<TTEC005Form>(1000, 700);
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible()) << "a receipt comes from a scheduling bill only";
    const auto receive = [&](const char* scheduling, double num) {
        form->runImportDialog = asUser<TTEC005ImportDialog>([&](TTEC005ImportDialog& dlg) {
            dlg.Number->setText(QString::fromLatin1(scheduling));
            query(dlg);
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        if (!form->ActFromTEB004Execute()) return QStringLiteral("(not imported)");
        type(*form, "DepotNo", QStringLiteral("K9"));
        type(*form, "InStManNo", QStringLiteral("E9"));
        changeLine(*form, 1, num);
        return post(*form);
    };
    EXPECT_TRUE(receive("PC9", 3).endsWith(QStringLiteral("材料“钢板”的领料数量不足，不能进行成品入库！"))) << "nothing issued yet";

    // The materials of both operations issued for the 5 of PC9.
    auto issue = make<TTEC001Form>(1000, 700);
    for (const char* operation : {"装配", "检验"}) {
        ASSERT_TRUE(importIssue(*issue, QString::fromUtf8(operation)));
        typeHead(*issue);
        ASSERT_EQ(post(*issue), QString());
    }
    ASSERT_EQ(receive("PC9", 3), QString());
    const QString receipt = text(QStringLiteral("SELECT MAX(BlNo) FROM TEC005"));
    EXPECT_EQ(number(QStringLiteral("SELECT ExaQualityEligibleNum FROM TEC006 WHERE BlNo = '%1'").arg(receipt)), 3) << "without inspection";
    const auto consumed = [&] {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT PrdWithinNo, Num, CostSum FROM TEC007 WHERE BlNo = '%1' ORDER BY PrdWithinNo").arg(receipt));
        while (c->next()) out << QStringLiteral("%1=%2/%3").arg(c->getString(0), c->getCurrency(1).toString(), c->getCurrency(2).toString());
        return out.join(u' ');
    };
    EXPECT_EQ(consumed(), QStringLiteral("M1=6/18 M2=3/0 M3=3/0")) << "from the bill of materials, M1 at the company's 3.00";
    EXPECT_EQ(stock("P"), QStringLiteral("3/18"));
    // A direct bill is bounded by its issued materials only: 3 + 3 would take 12 M1 of the 10 issued.
    EXPECT_TRUE(receive("PC9", 3).endsWith(QStringLiteral("材料“钢板”的领料数量不足，不能进行成品入库！")));

    // The order line's bill: 2 scheduled, 3 refused whatever line is current.
    EXPECT_TRUE(receive("PC8", 3).endsWith(QStringLiteral("数量超出了。")));
    // Its M2 issued for it shows as issued in the order's material browse.
    ASSERT_TRUE(importIssue(*issue, QStringLiteral("装配"), nullptr, QStringLiteral("PC8")));
    typeHead(*issue);
    ASSERT_EQ(post(*issue), QString());
    TTEB001_MForm browse(*dm);
    ASSERT_EQ(browse.SetBills({QStringLiteral("DD8")}, TTEB001_MForm::Orders), QString());
    browse.Refresh();
    ASSERT_TRUE(browse.Materials.Locate(QStringLiteral("PrdNo"), Variant(QStringLiteral("M2"))));
    EXPECT_EQ(browse.Materials.FieldByName(QStringLiteral("LeadNum")).Value().toCurrency().toString() + u'/' +
                  browse.Materials.FieldByName(QStringLiteral("UnLeadNum")).Value().toCurrency().toString(),
              QStringLiteral("2/0"));

    // Lowered, the consumption and the stock follow; deleted, both go.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", receipt.toLatin1().constData()));
    changeLine(*form, 1, 2);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(consumed(), QStringLiteral("M1=4/12 M2=2/0 M3=2/0"));
    EXPECT_EQ(stock("P"), QStringLiteral("2/12"));

    // A return of the 2 qualified: 3 refused, 1 taken out at its share of the cost and of the consumption.
    auto back = make<TTEC005_1Form>(1000, 700);
    EXPECT_FALSE(back->Action(QStringLiteral("actAppend"))->isVisible());
    QString offered;
    const auto giveBack = [&](double num) {
        back->runImportDialog = asUser<TTEC005_1ImportDialog>([&](TTEC005_1ImportDialog& dlg) {
            dlg.Number->setText(receipt);
            query(dlg);
            offered = dlg.ImportDetailEx.IsEmpty() ? QString() : dlg.ImportDetailEx.FieldByName(QStringLiteral("RealNum")).Value().toCurrency().toString();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        if (!back->ActFromTEC005Execute()) return QStringLiteral("(not imported)");
        changeLine(*back, 1, num);
        return post(*back);
    };
    direct(QStringLiteral("UPDATE TEC005 SET BlProcStateNo = 'END' WHERE BlNo = '%1'").arg(receipt));
    EXPECT_TRUE(giveBack(3).endsWith(QStringLiteral("数量超出了。")));
    EXPECT_EQ(offered, QStringLiteral("2"));
    ASSERT_EQ(giveBack(1), QString());
    const QString returned = text(QStringLiteral("SELECT BlNo FROM TEC005 WHERE BlKindNo = 'TEC005_1'"));
    EXPECT_EQ(number(QStringLiteral("SELECT InStCost FROM TEC006 WHERE BlNo = '%1'").arg(returned)), 6) << "1 of 2 at 12.00";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC007 WHERE BlNo = '%1' AND PrdWithinNo = 'M1' AND Num = 2 AND CostSum = 6").arg(returned)), 1)
        << "a direct bill's return keeps the components of what it returns";
    EXPECT_EQ(number(QStringLiteral("SELECT AddupUntreadNum FROM TEC006 WHERE BlNo = '%1'").arg(receipt)), 1);
    EXPECT_EQ(stock("P"), QStringLiteral("1/6"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", receipt.toLatin1().constData()).contains(QStringLiteral("已被产成品退库单引用"))) << "a receipt a return names stays";
    EXPECT_EQ(stock("P"), QStringLiteral("1/6"));
    back->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*back, "BlNo", returned.toLatin1().constData()), QString());
    EXPECT_EQ(number(QStringLiteral("SELECT AddupUntreadNum FROM TEC006 WHERE BlNo = '%1'").arg(receipt)), 0);
    EXPECT_EQ(stock("P"), QStringLiteral("2/12"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", receipt.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC007")), 0);
    EXPECT_EQ(stock("P"), QStringLiteral("0/0"));
}

// "序列号指定" links the serial numbers scheduling made to a saved receipt's line, no more than its qualified
// quantity, and writes them only when every line has none or all of them.
TEST_P(MaterialsTest, AReceiptLinksItsSchedulingBillsSerialNumbersUpToWhatQualified)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '101'"));
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1 WHERE PrdWithinNo = 'P'"));
    direct(QStringLiteral("INSERT INTO TEB010 (BlKindNo, BlNo, PrdListNo) VALUES ('TEB003', 'PC9', 'S1'), ('TEB003', 'PC9', 'S2'), "
                          "('TEB003', 'PC9', 'S3'), ('TEB003', 'PC9', 'S4'), ('TEB003', 'PC9', 'S5')"));
    auto issue = make<TTEC001Form>(1000, 700);
    for (const char* operation : {"装配", "检验"}) {
        ASSERT_TRUE(importIssue(*issue, QString::fromUtf8(operation)));
        typeHead(*issue);
        ASSERT_EQ(post(*issue), QString());
    }
    auto form = make<TTEC005Form>(1000, 700);
    form->runImportDialog = asUser<TTEC005ImportDialog>([&](TTEC005ImportDialog& dlg) {
        dlg.Number->setText(QStringLiteral("PC9"));
        query(dlg);
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->ActFromTEB004Execute());
    type(*form, "DepotNo", QStringLiteral("K9"));
    type(*form, "InStManNo", QStringLiteral("E9"));
    changeLine(*form, 1, 3);
    ASSERT_EQ(post(*form), QString());
    const QString receipt = text(QStringLiteral("SELECT MAX(BlNo) FROM TEC005"));
    const auto linked = [&] {
        QStringList out;
        auto rows = db->query(QStringLiteral("SELECT PrdListNo FROM TEB010 WHERE FinishedPrdInStBN = '%1' ORDER BY PrdListNo").arg(receipt));
        while (rows->next()) out << rows->getString(0).trimmed();
        return out.join(u' ');
    };
    const auto run = [&](const std::function<int(TTEC005SelectDialog&)>& user) {
        form->runSerialDialog = user;
        return form->ActListNoExecute();
    };
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(receipt)));
    QString refused;
    EXPECT_FALSE(run([&](TTEC005SelectDialog& dialog) {
        boxes.requests.clear();
        dialog.Button2->click();
        EXPECT_EQ(dialog.EditNum->text(), QStringLiteral("3")) << "3 qualified of 5 made";
        EXPECT_FALSE(boxes.requests.isEmpty() || boxes.requests.last().text != QStringLiteral("最多只能选择3个序列号！"));
        dialog.Button3->click();
        EXPECT_EQ(dialog.EditNum->text(), QStringLiteral("2"));
        boxes.requests.clear();
        EXPECT_FALSE(dialog.ConfirmLinks());
        refused = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        return mrCancel;
    }));
    EXPECT_TRUE(refused.startsWith(QStringLiteral("排产单选择的序列号数量必须为0或与排产单数量字段相等"))) << refused.toStdString();
    EXPECT_EQ(linked(), QString()) << "nothing written";
    EXPECT_TRUE(run([&](TTEC005SelectDialog& dialog) {
        dialog.BitBtn2->click();
        EXPECT_TRUE(dialog.ConfirmLinks());
        return mrOk;
    }));
    EXPECT_EQ(linked(), QStringLiteral("S1 S2 S3")) << "assigned in order";
    // Taken back in the dialog and cancelled: the links stay.
    EXPECT_FALSE(run([&](TTEC005SelectDialog& dialog) {
        dialog.Button4->click();
        EXPECT_EQ(dialog.EditNum->text(), QStringLiteral("0"));
        return mrCancel;
    }));
    EXPECT_EQ(linked(), QStringLiteral("S1 S2 S3"));
    // A delete frees them.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", receipt.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB010 WHERE FinishedPrdInStBN IS NOT NULL AND FinishedPrdInStBN <> ''")), 0);
}

// With inspection in use a product that needs it comes in with what the inspector finds qualified; "检验完成" ends
// only ready receipts whose lines are all inspected, in an open month, and "重检" takes back only a completed one.
TEST_P(MaterialsTest, AnInspectedReceiptIsCompletedAndReopenedOnlyFromItsState)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '101'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('101', '成品入库检验', 1, 1)"));
    direct(QStringLiteral("UPDATE TAF068 SET PrdCompleteCheckMark = 1 WHERE PrdWithinNo = 'P'"));
    auto issue = make<TTEC001Form>(1000, 700);
    for (const char* operation : {"装配", "检验"}) {
        ASSERT_TRUE(importIssue(*issue, QString::fromUtf8(operation)));
        typeHead(*issue);
        ASSERT_EQ(post(*issue), QString());
    }
    auto form = make<TTEC005Form>(1000, 700);
    form->runImportDialog = asUser<TTEC005ImportDialog>([&](TTEC005ImportDialog& dlg) {
        dlg.Number->setText(QStringLiteral("PC9"));
        query(dlg);
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->ActFromTEB004Execute());
    type(*form, "DepotNo", QStringLiteral("K9"));
    type(*form, "InStManNo", QStringLiteral("E9"));
    changeLine(*form, 1, 3);
    ASSERT_EQ(post(*form), QString());
    const QString receipt = text(QStringLiteral("SELECT MAX(BlNo) FROM TEC005"));
    EXPECT_EQ(text(QStringLiteral("SELECT ExaQualityEligibleNum FROM TEC006")), QString()) << "waiting for its inspection";
    EXPECT_EQ(stock("P"), QStringLiteral("-1/-1")) << "nothing qualified, nothing in stock";
    // Approved: ready for its inspection.
    direct(QStringLiteral("UPDATE TEC005 SET BlProcStateNo = 'REA'"));
    // Its approval's last step done and still marked in turn.
    direct(QStringLiteral("INSERT INTO TAW021 (ListNo, BlKindNo, BlNo, Sn, DealWithExamineMark, AlreadyExamineMark) VALUES "
                          "(90001, 'TEC005', '%1', 1, 1, 1)").arg(receipt));
    const auto inTurn = [&] { return number(QStringLiteral("SELECT DealWithExamineMark FROM TAW021 WHERE ListNo = 90001")); };
    form->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(form->ActCompleteCheckExecute());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("还有未检验的产成品"))) << boxes.requests.last().text.toStdString();

    // The inspector finds 2 of the 3 qualified; more than received is refused.
    ASSERT_TRUE(form->ActInDepotCheckExecute());
    // "全部合格" takes the line needing inspection as wholly qualified, stamped with its time.
    form->wwCheckBox1->click();
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum")).Value().toCurrency().toString(), QStringLiteral("3"));
    EXPECT_FALSE(form->datasetDetail.FieldByName(QStringLiteral("ExaQualityTime")).IsNull());
    type(form->datasetDetail, "ExaQualityEligibleNum", Variant(4));
    type(form->datasetDetail, "ExaQualityManNo", QStringLiteral("E9"));
    form->datasetDetail.Post();
    EXPECT_TRUE(post(*form).contains(QStringLiteral("合格数量不能大于入库数量")));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->ActInDepotCheckExecute());
    EXPECT_TRUE(form->UIExaQualityEmpNo->isVisibleTo(form.get())) << "the inspector is chosen while inspecting";
    // The inspector chosen goes into the lines; the quantity typed stamps the inspection time.
    form->UIExaQualityEmpNo->SetValue(QStringLiteral("E9"));
    form->datasetDetail.First();
    type(form->datasetDetail, "ExaQualityEligibleNum", Variant(2));
    form->datasetDetail.Post();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("production-receipt-inspection")).isEmpty());
    ASSERT_EQ(post(*form), QString());
    EXPECT_FALSE(form->UIExaQualityEmpNo->isVisibleTo(form.get())) << "saved, the inspection is over";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC006 WHERE BlNo = '%1' AND ExaQualityManNo = 'E9' AND ExaQualityTime IS NOT NULL")
                        .arg(receipt)),
              1);
    EXPECT_EQ(stock("P"), QStringLiteral("2/12")) << "2 qualified, at the 4 M1 they consumed";

    // Not in a closed month; then completed once.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ProduceCheckoutState) VALUES ('C9', 2099, 12, 1)"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(form->ActCompleteCheckExecute());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已生产结账"))) << boxes.requests.last().text.toStdString();
    direct(QStringLiteral("DELETE FROM TCC004 WHERE YearFen = 2099"));
    EXPECT_FALSE(form->ActUnCompleteCheckExecute()) << "a receipt not completed is not reinspected";
    EXPECT_TRUE(form->ActCompleteCheckExecute());
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(AuditManNo, '') FROM TEC005 WHERE BlNo = '%1' AND AuditDt IS NOT NULL")
                       .arg(receipt)),
              QStringLiteral("END/") + dm->LoginInfo.HandlerNo.trimmed());
    EXPECT_EQ(inTurn(), 0) << "completed, its approval is no one's turn";
    EXPECT_FALSE(form->ActCompleteCheckExecute()) << "completed once";
    EXPECT_EQ(inTurn(), 0);
    EXPECT_TRUE(form->ActUnCompleteCheckExecute());
    EXPECT_EQ(inTurn(), 1) << "reopened, the step is in turn again";
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TEC005 WHERE BlNo = '%1'").arg(receipt)), QStringLiteral("REA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC005 WHERE AuditDt IS NULL")), 1);

    // The direct scheduling bill is confirmed completed from its completed receipts: its 5 become the 2 qualified.
    auto scheduling = make<TTEB003Form>(1000, 700);
    scheduling->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(scheduling->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("PC9"))));
    const DateTime at = DateTime::fromDate(2026, 12, 28);
    EXPECT_FALSE(scheduling->CompleteWorking(at));
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("成品入库单据未生效"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(form->ActCompleteCheckExecute());
    EXPECT_TRUE(scheduling->CompleteWorking(at));
    EXPECT_EQ(number(QStringLiteral("SELECT Num FROM TEB003 WHERE BlNo = 'PC9' AND CompleteTime IS NOT NULL")), 2);
    EXPECT_FALSE(form->ActUnCompleteCheckExecute()) << "a completed scheduling bill keeps its receipt";
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("排产已完结")));
    EXPECT_TRUE(scheduling->ClearCompletion());
    EXPECT_EQ(number(QStringLiteral("SELECT Num FROM TEB003 WHERE BlNo = 'PC9' AND CompleteTime IS NULL")), 5) << "the quantity scheduled again";
    // "确认完工" asks the time: before November, the last closed month, the dialog refuses and stays; inside November
    // it lets the time through and the server refuses the closed month; December completes.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ProduceCheckoutState) VALUES ('C9', 2026, 11, 1)"));
    const struct { QDateTime typed; bool accepted; const char* message; } times[] = {
        {QDateTime(QDate(2026, 10, 31), QTime(23, 0)), false, "完工日期小于生产结账日期！"},
        {QDateTime(QDate(2026, 11, 1), QTime(8, 0)), true, "完工日期小于生产结账日期！"},
        {QDateTime(QDate(2026, 12, 28), QTime(9, 30)), true, ""}};
    for (const auto& t : times) {
        bool accepted = false;
        scheduling->runCompletionDialog = [&](TTEB003SetForm& dialog) {
            EXPECT_EQ(dialog.TargetComNo, QStringLiteral("C9"));
            dialog.eCompleteTime->setDateTime(t.typed);
            boxes.requests.clear();
            accepted = dialog.BitBtn1Click();
            return accepted ? mrOk : mrCancel;
        };
        boxes.requests.clear();
        const bool completed = scheduling->ActCompleteWorkExecute();
        EXPECT_EQ(accepted, t.accepted) << t.typed.toString().toStdString();
        EXPECT_EQ(completed, !*t.message);
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QString::fromUtf8(t.message));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CompleteTime FROM TEB003 WHERE BlNo = 'PC9'")).left(10), QStringLiteral("2026-12-28"));
    EXPECT_EQ(number(QStringLiteral("SELECT Num FROM TEB003 WHERE BlNo = 'PC9' AND CompleteTime IS NOT NULL")), 2) << "completed again";
}

// "辅助材料统计表" sets each counted auxiliary material of a department's month against what it drew and gave back,
// valued at what it drew net; "辅助材料领料统计表" lists the auxiliary materials drawn by requisitions and issues,
// returns taken off, and no other material.
TEST_P(MaterialsTest, TheAuxiliaryMaterialReportsSetTheMonthsCountAgainstWhatTheDepartmentDrew)
{
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialMark = 1, AssistMaterialCheckMark = 1 WHERE PrdWithinNo = 'M2'"));
    auto stocktake = make<TTEC008Form>(1000, 700);
    ASSERT_EQ(countMonth(*stocktake, "D9", 2026, 11, 20, Variant(10)).second, QString());
    // December: 5 drawn at 1.00 with a plain material beside it, 1 given back.
    auto issue = make<TTEC001Form>(1000, 700);
    ASSERT_TRUE(issue->Action(QStringLiteral("actAppend"))->Execute());
    typeHead(*issue);
    type(*issue, "ComNo", QStringLiteral("C9"));
    type(*issue, "DeptNo", QStringLiteral("D9"));
    type(*issue, "OperationDt", Variant(DateTime::fromDate(2026, 12, 5)));
    line(*issue, "M2", 5);
    line(*issue, "M1", 2);
    ASSERT_EQ(post(*issue), QString());
    const QString issued = lastIssue();
    direct(QStringLiteral("UPDATE TEC001 SET BlProcStateNo = 'REA'"));
    auto back = make<TTEC001_1Form>(1000, 700);
    back->runImportDialog = asUser<TImportTEC001_1FromTEC001Dlg>([&](TImportTEC001_1FromTEC001Dlg& dlg) {
        dlg.Number->setText(issued);
        query(dlg);
        dlg.ActionSelectAll->trigger();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(back->ActFromTEC001Execute());
    type(*back, "OperationEmpNo", QStringLiteral("E9"));
    type(*back, "OperationDt", Variant(DateTime::fromDate(2026, 12, 6)));
    ASSERT_TRUE(back->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("M1"))));
    back->datasetDetail.Delete();
    changeLine(*back, 1, 1);
    ASSERT_EQ(post(*back), QString());
    ASSERT_EQ(countMonth(*stocktake, "D9", 2026, 12, 20, Variant(12)), (std::pair{QStringLiteral("M2:10+4"), QString()}));

    // The whole of December, to its last day.
    auto form = report<TTEC008ReportForm>(AuxiliaryMaterialReportObject, QDate(2026, 12, 1), QDate(2026, 12, 1));
    form->qCom->SetValue(QString());
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(reportRows(*form, {"DtYearMonth", "PrdNm"},
                         {"StartStock", "StartCost", "LeadNum", "DrawCost", "AddupWithdrawalNum", "WithdrawalCost", "EndStock", "StockCost",
                          "WasteNum", "WasteCost"}),
              QStringLiteral("2026-12/铜管=10,10,5,5,1,1,12,12,2,2"))
        << "10 + 5 - 1 - 12 consumed, each at 1.00";
    form->DateTimePickerFrom->setDate(QDate(2026, 11, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 12, 31));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(total(*form, "EndStock"), 22) << "both months";
    EXPECT_EQ(total(*form, "LeadNum"), 5);

    // A requisition of 3 in force beside the issue and its return.
    direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, ComNo, DeptNo, OperationDt, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC028', 'LY9', 'C9', 'D9', '2026-12-07', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, CostSum) VALUES ('TBC028', 'LY9', 1, 1, 'M2', 3, 3)"));
    auto drawn = report<TTEC001_02ReportForm>(AuxiliaryIssueReportObject, QDate(2026, 12, 1), QDate(2026, 12, 31));
    drawn->qCom->SetValue(QString());
    ASSERT_TRUE(run(*drawn));
    EXPECT_EQ(reportRows(*drawn, {"BlKindNo", "PrdNm"}, {"Num", "CostSum"}),
              QStringLiteral("TBC028/铜管=3,3 TEC001/铜管=5,5 TEC001_1/铜管=-1,-1"))
        << "auxiliary materials only, a return taken off";
    EXPECT_EQ(total(*drawn, "Num"), 7);
    EXPECT_EQ(drawn->qOperationTypeNo->Filter(), QStringLiteral("BlKindNo = 'TEC001' OR BlKindNo = 'TEC001_1'"));
    QFile::remove(ReportColumnCacheFile());
}

// A department counts its auxiliary materials once a month: the start is the last count's end, the drawn quantity
// what its issues took in the month, and the consumption start + drawn - end.
TEST_P(MaterialsTest, AnAuxiliaryMaterialStocktakeGivesTheMonthsConsumptionOncePerDepartment)
{
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialCheckMark = 1 WHERE PrdWithinNo = 'M2'"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                          "('0309', '0309', '装配车间', '/0309/', '/装配车间/', 1)"));
    auto form = make<TTEC008Form>(1000, 700);
    const auto counted = [&](int month, int day, const Variant& end) { return countMonth(*form, "0309", 2026, month, day, end); };
    EXPECT_EQ(counted(11, 15, Variant(10)), (std::pair{QStringLiteral("M2:0+0"), QString()})) << "a first count starts from nothing";
    EXPECT_EQ(text(QStringLiteral("SELECT YearMonth FROM TEC008")), QStringLiteral("202611"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlDt FROM TEC008")).toDateTime().toQDateTime(Qt::UTC), DateTime::fromDate(2026, 11, 1).toQDateTime(Qt::UTC))
        << "the month's first day";

    // 5 drawn by the department in December, at its last moment; one in January does not count.
    auto issue = make<TTEC001Form>(1000, 700);
    for (const auto& at : {DateTime::fromParts(2026, 12, 31, 23, 59, 59), DateTime::fromDate(2027, 1, 1)}) {
        ASSERT_TRUE(issue->Action(QStringLiteral("actAppend"))->Execute());
        typeHead(*issue);
        type(*issue, "ComNo", QStringLiteral("C9"));
        type(*issue, "DeptNo", QStringLiteral("0309"));
        type(*issue, "OperationDt", Variant(at));
        line(*issue, "M2", 5);
        ASSERT_EQ(post(*issue), QString());
    }
    const auto december = counted(12, 20, Variant(12));
    EXPECT_EQ(december, (std::pair{QStringLiteral("M2:10+5"), QString()}));
    EXPECT_EQ(number(QStringLiteral("SELECT ActualNum FROM TEC009 L JOIN TEC008 B ON B.BlNo = L.BlNo WHERE B.YearMonth = 202612")), 3)
        << "10 + 5 - 12";
    // Counted above what the month held: told, and the count stands (10 + 5 - 16 = -1).
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("YearMonth"), Variant(202612)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    boxes.requests.clear();
    type(form->datasetDetail, "EndStock", Variant(16));
    form->datasetDetail.Post();
    EXPECT_FALSE(boxes.requests.isEmpty() || !boxes.requests.last().text.contains(QStringLiteral("期末结存数量大于")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(number(QStringLiteral("SELECT ActualNum FROM TEC009 L JOIN TEC008 B ON B.BlNo = L.BlNo WHERE B.YearMonth = 202612")), -1);
    const auto again = counted(12, 3, Variant(11));
    EXPECT_TRUE(again.second.contains(QStringLiteral("本月已盘存"))) << again.second.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC008")), 2);
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TEC008 (BlKindNo, BlNo, ComNo, DeptNo, YearMonth) VALUES ('TEC008', 'X', 'C9', '0309', 202612)")))
        << "the key holds whoever writes";
}

// The apportioned rates of a month are written for every changed product, shown by the filter or not; a month
// without rates of a product shows its latest earlier month's.
TEST_P(MaterialsTest, ApportionedRatesAreSavedForEveryChangedProductAndCarryIntoLaterMonths)
{
    direct(QStringLiteral("UPDATE TAF068 SET HomemadeMark = 1 WHERE PrdWithinNo = 'P'"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState, FinishedProductMark, HomemadeMark) VALUES "
                          "('Q', 'Q', '冰柜', '71', 1, 1, 1)"));
    // The refrigerator's class sits below 家电; 五金 holds none of the form's products.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, ListSn, StopUseState) VALUES "
                          "('K1', 'K1', '家电', NULL, '/K1/', 1, 1), ('K11', 'K11', '冷柜', 'K1', '/K1/K11/', 1, 1), ('K2', 'K2', '五金', NULL, '/K2/', 2, 1)"));
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, ClsNo, StopUseState) VALUES ('B11', 'B11', '冷柜类', 'K11', 1), "
                          "('B2', 'B2', '五金类', 'K2', 1)"));
    direct(QStringLiteral("UPDATE TAF068 SET BrdClsNo = 'B11' WHERE PrdWithinNo = 'Q'"));
    auto form = make<TTEA011_SetForm>(1000, 700);
    form->ComNo->setCurrentIndex(form->ComNo->findData(QStringLiteral("C9")));
    const auto open = [&](int month) {
        form->Year->setValue(2027);
        form->Month->setValue(month);
        form->PrdNm->clear();
        form->ActQueryExecute();
    };
    const auto setRates = [&](const char* product, const Variant& cost, const Variant& charge) {
        form->Rates.SetFiltered(false);
        ASSERT_TRUE(form->Rates.Locate(QStringLiteral("PrdWithinNo"), Variant(QString::fromLatin1(product))));
        type(form->Rates, "ProduceCostApport", cost);
        type(form->Rates, "ProduceChargeApport", charge);
        form->Rates.Post();
    };
    const auto rates = [&] {
        QStringList out;
        form->Rates.SetFiltered(false);
        for (form->Rates.First(); !form->Rates.Eof(); form->Rates.Next())
            out << QStringLiteral("%1=%2/%3").arg(form->Rates.FieldByName(QStringLiteral("PrdWithinNo")).AsString(),
                                                  form->Rates.FieldByName(QStringLiteral("ProduceCostApport")).AsString(),
                                                  form->Rates.FieldByName(QStringLiteral("ProduceChargeApport")).AsString());
        return out.join(u' ');
    };
    open(3);
    EXPECT_EQ(rates(), QStringLiteral("P=/ Q=/"));
    form->ActUpdateExecute();
    setRates("P", Variant(1.5), Variant(0.5));
    form->PrdNm->setText(QStringLiteral("冰柜"));
    EXPECT_EQ(form->Rates.RecordCount(), 1) << "the refrigerator is filtered out";
    setRates("Q", Variant(2), Variant::null());
    form->PrdNm->setText(QStringLiteral("冰柜"));
    ASSERT_TRUE(form->ActOkExecute());
    EXPECT_EQ(number(QStringLiteral("SELECT ProduceCostApport FROM TEC013 WHERE PrdWithinNo = 'P'")), 1.5) << "saved though filtered out";
    EXPECT_EQ(number(QStringLiteral("SELECT ProduceChargeApport FROM TEC013 WHERE PrdWithinNo = 'P'")), 0.5);
    EXPECT_EQ(number(QStringLiteral("SELECT ProduceChargeApport FROM TEC013 WHERE PrdWithinNo = 'Q'")), 0) << "an empty rate is 0";

    // Only parts, only products received in the month: none of them here; all again, nothing received, no amounts.
    form->PrdNm->clear();
    form->PrdType->setCurrentIndex(2);
    EXPECT_EQ(form->Rates.RecordCount(), 0) << "neither is a part";
    form->PrdType->setCurrentIndex(1);
    EXPECT_EQ(form->Rates.RecordCount(), 2);
    form->ClsGroup->setChecked(true);
    EXPECT_EQ(form->Rates.RecordCount(), 0) << "nothing received in March";
    form->ClsGroup->setChecked(false);
    form->PrdType->setCurrentIndex(0);
    // "类别": a class shows the products of the classes below it.
    ASSERT_EQ(form->TreeView->topLevelItemCount(), 1);
    QTreeWidgetItem* all = form->TreeView->topLevelItem(0);
    ASSERT_EQ(all->text(0), QStringLiteral("全部"));
    ASSERT_EQ(all->childCount(), 1) << "五金 holds none of them";
    ASSERT_EQ(all->child(0)->childCount(), 1);
    for (const auto& [node, shown] : {std::pair{all->child(0), 1}, {all->child(0)->child(0), 1}, {all, 2}}) {
        form->TreeView->setCurrentItem(node);
        EXPECT_EQ(form->Rates.RecordCount(), shown) << node->text(0).toStdString();
    }
    EXPECT_EQ(form->Footer->text(), QStringLiteral("合计  本月分摊生产成本: 0  本月分摊制造费用: 0"));

    // April has no rates of its own: March's show, and are its own once confirmed.
    open(4);
    EXPECT_EQ(rates(), QStringLiteral("P=1.5/0.5 Q=2/0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC013")), 2) << "nothing written for April yet";
    form->ActUpdateExecute();
    setRates("P", Variant(1.75), Variant(0.5));
    ASSERT_TRUE(form->ActOkExecute());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEC013")), 4);
    open(3);
    EXPECT_EQ(rates(), QStringLiteral("P=1.5/0.5 Q=2/0")) << "March keeps its own";
}

} // namespace

ORVIA_BOTH_BACKENDS(MaterialsTest);

namespace {

class MaterialsDemoTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::production::registerProductionModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
};

// Every bill of the material flow is filed under "生产管理" and opens its form over the demo account set, the
// demo's bills listed; the pictures show the issue with its negative-stock list, a receipt in inspection and the scrap.
TEST_P(MaterialsDemoTest, EveryMaterialBillOpensFromTheProductionMenuOverTheDemo)
{
    const struct { const char* code; int demoBills; } codes[] = {{"TEC001", 2}, {"TEC001_1", 1}, {"TEC010", 1}, {"TEC005", 0}, {"TEC005_1", 0}, {"TEC008", 0}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS067 M JOIN TAS030 K ON K.ObjectNo = M.ObjectNo WHERE M.SysNo = '42' AND "
                                       "K.BlKindNo = '%1'")
                            .arg(QString::fromLatin1(c.code))),
                  1)
            << "filed under 生产管理";
        const QMetaObject* cls = FindBillClassEntry(QString::fromLatin1(c.code)) ? GetBillClass(QString::fromLatin1(c.code)) : nullptr;
        ASSERT_NE(cls, nullptr);
        std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_NE(form, nullptr);
        form->setDataModule(dm.get());
        form->resize(1100, 700);
        form->Initialize();
        form->show();
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Active());
        EXPECT_EQ(form->datasetResult.RecordCount(), c.demoBills);
        if (std::string_view(c.code) == "TEC010") {
            EXPECT_FALSE(saveScreenshot(form, QStringLiteral("production-scrap")).isEmpty());
        }
        form->close();
    }
    // The demo issue drew for the scheduling bill's assembly: 8 of its 8 of product 2, 1 given back.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Num FROM VEC002_1 WHERE BlNo = 'PC2612020001' AND InclusivePrdNo = '2'")).toDoubleOr(-1), 1);

    // An issue short of stock before its save: the negative-stock list.
    auto issue = make<TTEC001Form>(1100, 700);
    ASSERT_TRUE(issue->Action(QStringLiteral("actAppend"))->Execute());
    type(*issue, "ComNo", QStringLiteral("01"));
    type(*issue, "DeptNo", QStringLiteral("030101"));
    type(*issue, "DepotNo", QStringLiteral("1"));
    type(*issue, "OperationEmpNo", QStringLiteral("0003"));
    issue->datasetDetail.Append();
    issue->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("3"));
    issue->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(100000));
    issue->datasetDetail.Post();
    bool listed = false;
    issue->runStockList = [&](TVqPrdStockNumForm& list) {
        listed = list.RowCount() == 1;
        list.resize(500, 300);
        list.show();
        QApplication::processEvents();
        EXPECT_FALSE(saveScreenshot(issue.get(), QStringLiteral("production-issue")).isEmpty());
        EXPECT_FALSE(saveScreenshot(&list, QStringLiteral("production-issue-negative-stock")).isEmpty());
        list.hide();
        return mrCancel;
    };
    boxes.answers = {IDOK, IDYES};
    issue->Action(QStringLiteral("actPost"))->Execute();
    EXPECT_TRUE(listed);
    EXPECT_NE(issue->GetFormState(), FormStates::Browse) << "the list cancelled, the bill stays in its input";
    issue->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

// Every production report is filed under "生产管理", opens by its code over the demo account set and makes its report.
TEST_P(MaterialsDemoTest, EveryProductionReportOpensFromTheProductionMenuAndMakesItsReport)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("production-demo-reports-%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(ReportColumnCacheFile());
    const struct { const char* code; int objectNo; } reports[] = {{"TEC001Report", QuotaIssueReportObject},
                                                                  {"TEC001_01Report", MaterialBalanceReportObject},
                                                                  {"TEC005Report", QualityReportObject},
                                                                  {"TEC005_01Report", ReceiptReportObject},
                                                                  {"TEC001_03Report", IssueReportObject},
                                                                  {"TEC008Report", AuxiliaryMaterialReportObject},
                                                                  {"TEC001_02Report", AuxiliaryIssueReportObject},
                                                                  {"TEB001Report", OrderReportObject},
                                                                  {"TEb006Report", CompletionReportObject},
                                                                  {"TEB005_01Report", HoursReportObject}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS067 WHERE SysNo = '42' AND ObjectNo = %1").arg(r.objectNo)), 1)
            << "filed under 生产管理";
        const QMetaObject* cls = FindBillClassEntry(QString::fromLatin1(r.code)) ? GetBillClass(QString::fromLatin1(r.code)) : nullptr;
        ASSERT_NE(cls, nullptr);
        std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TvqReportFormExtend*>(made.get());
        ASSERT_NE(form, nullptr);
        form->setDataModule(dm.get());
        form->ObjectNo = r.objectNo;
        form->resize(1100, 700);
        form->Initialize();
        form->show();
        // Over every bill of the demo.
        if (auto* dated = qobject_cast<modules::sales::TSalesReportForm*>(form)) {
            dated->DateTimePickerFrom->setDate(QDate(2020, 1, 1));
            dated->DateTimePickerTo->setDate(QDate(2030, 12, 31));
        }
        QSignalSpy finished(form, &TvqReportFormExtend::reportFinished);
        form->actQueryExecute();
        EXPECT_TRUE(finished.wait(20000));
        if (std::string_view(r.code) == "TEC001_03Report") {
            EXPECT_FALSE(saveScreenshot(form, QStringLiteral("production-issue-report")).isEmpty());
        }
    }
    QFile::remove(ReportColumnCacheFile());
}

ORVIA_BOTH_BACKENDS(MaterialsDemoTest);
