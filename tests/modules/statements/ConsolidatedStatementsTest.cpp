// Statements of several companies over a run of months, as the statement
// forms ask the server for them: the companies' posted ledgers summed per
// month, quarter to date and year to date, the year before and the year to
// the last month; only the companies the operator may see; from stored
// statements only when every company has every month stored.
#include "tests/modules/statements/StatementsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include "modules/statements/adjustments/TTCC030Form.h"
#include "modules/statements/consolidation/StatementReportForms.h"
#include "modules/statements/consolidation/TViewAdjustVoucherForm.h"
#include "modules/statements/items/TTAC028Form.h"
#include "modules/statements/items/TTAC028_2Form.h"
#include "modules/ledger/closing/TTCC001MonthAccountForm.h"
#include "framework/forms/formula/TlvqFunctionReview.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

class ConsolidatedStatementsTest : public StatementsTest {
protected:
    // A balance sheet of cash and bank under current assets, and wages owed under debts.
    QString balanceSheet()
    {
        auto form = make<TTAC028_2Form>(1000, 700);
        EXPECT_EQ(addTemplate(*form, "资产负债表", "2025-01-01"), QString());
        const QString sheet = templateNo("资产负债表");
        EXPECT_TRUE(form->SetTemplate(sheet));
        EXPECT_EQ(addItem(*form, {}, "流动资产"), QString());
        EXPECT_EQ(addItem(*form, itemNo(*form, "流动资产"), "货币资金"), QString());
        EXPECT_EQ(addItem(*form, {}, "负债"), QString());
        EXPECT_EQ(addItem(*form, itemNo(*form, "负债"), "应付职工薪酬", {{"UniteOrientation", -1}}), QString());
        EXPECT_EQ(setFormula(*form, itemNo(*form, "货币资金"), QStringLiteral("DPN1[SubjectNo=1001,1002]")), QString());
        EXPECT_EQ(setFormula(*form, itemNo(*form, "应付职工薪酬"), QStringLiteral("DPN1[SubjectNo=2201]")), QString());
        return sheet;
    }

    // The statement's rows as "level-marked name|column|column…" ("-" for no figure), or the server's refusal.
    QStringList made(const char* procedure, const QString& templateNo, const char* companies, const char* first, const char* last,
                     const QStringList& columns, int fromData = 0, int kind = 1)
    {
        QStringList out;
        try {
            TADOStoredProc proc;
            proc.Prepare(dm->DBConn, QString::fromLatin1(procedure));
            const auto set = [&](const char* name, const Variant& value) { proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value); };
            set("@TemplateNo", templateNo);
            set("@ComNo", QString::fromLatin1(companies));
            set("@BeginMonth", day(first));
            set("@EndMonth", day(last));
            set("@Kind", kind);
            set("@FromData", fromData);
            proc.Open();
            QHash<int, QString> names;
            for (proc.First(); !proc.Eof(); proc.Next()) {
                const int parent = proc.FieldByName(QStringLiteral("PID")).AsInteger();
                const QString name = proc.FieldByName(QStringLiteral("ReportItemName")).AsString().trimmed();
                names.insert(proc.FieldByName(QStringLiteral("id")).AsInteger(), name);
                QStringList line{parent ? names.value(parent) + u'/' + name : name};
                for (const QString& c : columns) {
                    const TField& f = proc.FieldByName(c);
                    line << (f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString());
                }
                out << line.join(u'|');
            }
        } catch (const Exception& e) {
            out << e.message();
        }
        return out;
    }
    void store(const QString& templateNo, const char* company, const char* month)
    {
        bills::callProcedure(dm->DBConn, QStringLiteral("StoreStatement;1"),
                             {{QStringLiteral("@TemplateNo"), Variant(templateNo)}, {QStringLiteral("@ComNo"), Variant(QString::fromLatin1(company))},
                              {QStringLiteral("@YearMonth"), day(month)}});
    }
};

TEST_P(ConsolidatedStatementsTest, TheCompaniesLedgersAreSummedPerMonthQuarterAndYear)
{
    enterTheLedger();
    const QString sheet = balanceSheet();
    // Balances at each month's end of both companies; the year began on C1's 1300.
    EXPECT_EQ(made("RAC070_1;1", sheet, "'C1','C2'", "2026-01-01", "2026-02-01", {"Beginning", "202601", "202601_M", "202602", "202602_Y", "Ending"}),
              (QStringList{"流动资产|1300|1597|1597|1597|1597|1597", "流动资产/货币资金|1300|1597|1597|1597|1597|1597", "负债|0|100|100|100|100|100",
                           "负债/应付职工薪酬|0|100|100|100|100|100"}));
    EXPECT_EQ(made("RAC070_1;1", sheet, "'C2'", "2026-01-01", "2026-01-01", {"202601"}).at(0), QStringLiteral("流动资产|77"));

    auto form = make<TTAC028Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "利润表", "2025-01-01"), QString());
    const QString income = templateNo("利润表");
    ASSERT_TRUE(form->SetTemplate(income));
    ASSERT_EQ(addItem(*form, {}, "营业收入"), QString());
    ASSERT_EQ(addItem(*form, {}, "利润", {{"TextMark", 1}}), QString());
    ASSERT_EQ(setFormula(*form, itemNo(*form, "营业收入"), QStringLiteral("DPN2[SubjectNo=6001]")), QString());
    // December closes the quarter and the year; February's quarter and year run from January.
    EXPECT_EQ(made("RAC070_2;1", income, "'C1','C2'", "2025-12-01", "2026-02-01",
                   {"202512", "202512_M", "202512_Y", "202601", "202602", "202602_M", "202602_Y", "Ending"}),
              (QStringList{"营业收入|300|300|300|277|0|277|277|277", "利润|-|-|-|-|-|-|-|-"}));

    // A template of another statement, and months the wrong way round, are refused.
    EXPECT_TRUE(made("RAC070_1;1", income, "'C1'", "2026-01-01", "2026-01-01", {}).at(0).contains(QStringLiteral("不是本报表的模板")));
    EXPECT_TRUE(made("RAC070_1;1", sheet, "'C1'", "2026-02-01", "2026-01-01", {}).at(0).contains(QStringLiteral("结束月份不能早于起始月份")));
}

TEST_P(ConsolidatedStatementsTest, AnOperatorsStatementsTakeOnlyHisCompanies)
{
    enterTheLedger();
    const QString sheet = balanceSheet();
    // Each statement form has its rights: the balance sheet C1 only, the working paper C2 only.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, 2023, 'C1'), (2, 2029, 'C2')"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_TRUE(made("RAC070_1;1", sheet, "'C1','C2'", "2026-01-01", "2026-01-01", {"202601"}).at(0).contains(QStringLiteral("C2")));
    EXPECT_TRUE(made("RAC070_1;1", sheet, "'C1','C2'", "2026-01-01", "2026-01-01", {"OldTotal"}, 0, 2).at(0).contains(QStringLiteral("C1")));
    // No company chosen: his companies, so C2's 77 stays out of the balance sheet, and C1's out of the paper.
    EXPECT_EQ(made("RAC070_1;1", sheet, "", "2026-01-01", "2026-01-01", {"202601"}).at(0), QStringLiteral("流动资产|1520"));
    EXPECT_EQ(made("RAC070_1;1", sheet, "", "2026-01-01", "2026-01-01", {"OldTotal"}, 0, 2).at(0), QStringLiteral("流动资产|77"));
}

TEST_P(ConsolidatedStatementsTest, FromStoredStatementsEveryCompanyNeedsEveryMonth)
{
    enterTheLedger();
    const QString sheet = balanceSheet();
    store(sheet, "C1", "2026-01-31");
    store(sheet, "C1", "2026-02-28");
    const QStringList columns{"202601", "202602", "202602_M", "Ending"};
    // C2 has no month stored, then one of the two: named either way.
    for (const char* month : {"", "2026-01-31"}) {
        if (*month) store(sheet, "C2", month);
        const QStringList refused = made("RAC070_1;1", sheet, "'C1','C2'", "2026-01-01", "2026-02-01", columns, 1);
        ASSERT_EQ(refused.size(), 1) << month;
        EXPECT_TRUE(refused.at(0).startsWith(QStringLiteral("不能制表！"))) << refused.at(0).toStdString();
        EXPECT_TRUE(refused.at(0).endsWith(QStringLiteral("期间内存在没有报表数据的月份。\rC2"))) << refused.at(0).toStdString();
    }
    store(sheet, "C2", "2026-02-28");
    // The stored figures stand even when the ledger moves on.
    enter("C1", "2026-02-10", {{"K", 1000, 0, "后补"}, {"R", 0, 1000, "后补"}});
    EXPECT_EQ(made("RAC070_1;1", sheet, "'C1','C2'", "2026-01-01", "2026-02-01", columns, 1).at(1),
              QStringLiteral("流动资产/货币资金|1597|1597|1597|1597"));
}

// The working paper: the companies' figures before adjustment, the adjustment vouchers on
// them (a debit raises an item of debit side, a credit one of credit side), parents taking
// their children's, and the consolidated figure.
TEST_P(ConsolidatedStatementsTest, TheWorkingPaperAddsTheAdjustmentVouchersOfTheCompaniesMonths)
{
    enterTheLedger();
    const QString sheet = balanceSheet();
    const QString cash = text(QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE ReportProjName = '货币资金'"));
    const QString wages = text(QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE ReportProjName = '应付职工薪酬'"));
    // C2's adjustment of January, and one of February that January's paper leaves out.
    for (const char* month : {"2026-01-01", "2026-02-01"}) {
        auto voucher = make<TTCC030Form>(1000, 700);
        voucher->Action(QStringLiteral("actAppend"))->Execute();
        type(*voucher, "ComNo", QStringLiteral("C2"));
        type(*voucher, "AdjDt", day(month));
        TADODataSet& rows = voucher->datasetDetail;
        for (const auto& [item, field] : {std::pair{cash, "JIESum"}, {wages, "DAISum"}}) {
            if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("ReportProjNo")).IsNull()) rows.Append();
            rows.FieldByName(QStringLiteral("ReportTemplateNo")).SetValue(sheet);
            rows.FieldByName(QStringLiteral("ReportProjNo")).SetValue(item);
            rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(30)));
            rows.Post();
        }
        ASSERT_EQ(post(*voucher), QString()) << month;
    }
    EXPECT_EQ(made("RAC070_1;1", sheet, "'C1','C2'", "2026-01-01", "2026-01-01", {"OldTotal", "AdjDebit", "AdjLender", "Total", "CoalitionNum"}, 0, 2),
              (QStringList{"流动资产|1597|30|0|1627|1627", "流动资产/货币资金|1597|30|0|1627|1627", "负债|100|0|30|70|70",
                           "负债/应付职工薪酬|100|0|30|130|130"}));
    // Only C1's: C2's adjustments stay out.
    EXPECT_EQ(made("RAC070_1;1", sheet, "'C1'", "2026-01-01", "2026-02-01", {"OldTotal", "AdjDebit", "Total"}, 0, 2).at(1),
              QStringLiteral("流动资产/货币资金|1520|0|1520"));

    // "工作底稿": the same figures under the two-line titles.
    auto paper = make<TReportTAC070_8Form>(1200, 700);
    ASSERT_TRUE(paper->SelectTemplate(sheet));
    paper->qCom->SetValues(QStringLiteral("C1,C2"));
    paper->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    boxes.requests.clear();
    paper->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    TClientDataSet& grid = paper->GridConnect;
    ASSERT_TRUE(grid.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("货币资金"))));
    QStringList shown;
    for (const char* field : {"OldTotal", "AdjDebit", "Total", "CoalitionNum"})
        shown << grid.FieldByName(QString::fromLatin1(field)).DisplayLabel() + u'=' + grid.FieldByName(QString::fromLatin1(field)).AsCurrency().toString();
    EXPECT_EQ(shown, (QStringList{"原值=1597", "调整|借方=30", "合计数=1627", "合并数=1627"}));

    // "查看调整凭证" on a statement of January: the item's rows of the month, none on the parent.
    auto statement = make<TReportTAC070_1Form>(1200, 700);
    ASSERT_TRUE(statement->SelectTemplate(sheet));
    statement->qCom->SetValues(QStringLiteral("C1,C2"));
    statement->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    statement->Action(QStringLiteral("actQuery"))->Execute();
    QStringList listed;
    statement->RunAdjustVoucherWindow = [&](TViewAdjustVoucherForm& view) {
        TADODataSet& rows = view.AdjustVoucherDataSet;
        for (rows.First(); !rows.Eof(); rows.Next())
            listed << QStringList{rows.FieldByName(QStringLiteral("ComNm")).AsString(), rows.FieldByName(QStringLiteral("ReportProjName")).AsString(),
                                  rows.FieldByName(QStringLiteral("JIESum")).AsCurrency().toString(),
                                  rows.FieldByName(QStringLiteral("AdjDt")).AsDateTime().toQDateTime().date().toString(Qt::ISODate)}
                          .join(u'|');
        return mrCancel;
    };
    ASSERT_TRUE(statement->GridConnect.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("货币资金"))));
    statement->Action(QStringLiteral("ActAdjustVoucher"))->Execute();
    EXPECT_EQ(listed, QStringList{"C2|货币资金|30|2026-01-01"});
    ASSERT_TRUE(statement->GridConnect.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("流动资产"))));
    boxes.requests.clear();
    statement->Action(QStringLiteral("ActAdjustVoucher"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该报表项目有下级项目，请选择明细项目查看调整凭证。"));
}

// The statement window: a template, the companies and the months chosen, "制表", the items as
// a tree with the months' columns, then quarters, and items of no figure hidden.
TEST_P(ConsolidatedStatementsTest, TheStatementWindowShowsTheChosenCompaniesMonthsAsColumns)
{
    enterTheLedger();
    const QString sheet = balanceSheet();
    // A company that has not opened its general ledger is not offered.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C3', 'C3', 'C3', 1)"));
    boxes.requests.clear();
    auto form = make<TReportTAC070_1Form>(1200, 700);
    // The window opens empty, asking nothing of the server.
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(form->qCom->IsInLimitIDs(QStringLiteral("C2")));
    EXPECT_FALSE(form->qCom->IsInLimitIDs(QStringLiteral("C3")));
    // One month: no last month and no report kinds to choose.
    EXPECT_TRUE(form->checkSingle->isChecked());
    EXPECT_FALSE(form->DateTimePickerTo->isVisible());
    EXPECT_FALSE(form->ReportGroup->isVisible());
    ASSERT_TRUE(form->SelectTemplate(sheet));
    form->qCom->SetValues(QStringLiteral("C1,C2"));
    form->checkMulti->setChecked(true);
    EXPECT_TRUE(form->DateTimePickerTo->isVisible());
    form->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 3, 1));
    boxes.requests.clear();
    form->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    TClientDataSet& grid = form->GridConnect;
    const auto shown = [&] {
        QStringList out;
        for (int i = 0; i < grid.FieldCount(); ++i)
            if (grid.Fields(i).Visible()) out << grid.Fields(i).DisplayLabel();
        return out;
    };
    const auto row = [&](const QString& item, const QStringList& fields) {
        QStringList out;
        if (!grid.Locate(QStringLiteral("ReportItemName"), Variant(item))) return QStringList{QStringLiteral("(no row)")};
        for (const QString& f : fields) out << grid.FieldByName(f).AsCurrency().toString();
        return out;
    };
    EXPECT_TRUE(shown().contains(QStringLiteral("年初数")));
    EXPECT_FALSE(shown().contains(QStringLiteral("累计数")));
    for (const char* caption : {"项目", "26年01月", "26年02月", "26年03月"}) EXPECT_TRUE(shown().contains(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(row(QStringLiteral("货币资金"), {"Beginning", "202601", "202603"}), (QStringList{"1300", "1597", "1597"}));
    // "季报": the balance sheet shows the balance where the quarter ends.
    form->ReportGroup->setItemIndex(1);
    EXPECT_EQ(form->ShownPeriodColumns(), QStringList{"202603"});
    EXPECT_FALSE(grid.FieldByName(QStringLiteral("202601")).Visible());

    // Without a template nothing is asked of the server; a start before a company's opening is refused.
    const struct {
        int templateIndex;
        QDate from;
        const char* message;
    } refusals[] = {{-1, QDate(2026, 1, 1), "请选择需要制表的报表模板。"},
                    {0, QDate(2025, 9, 1), "的总账开账日期。(2025-11-01)"}};
    for (const auto& r : refusals) {
        form->TemplateNo->setCurrentIndex(r.templateIndex);
        form->DateTimePickerFrom->setDate(r.from);
        boxes.requests.clear();
        form->Action(QStringLiteral("actQuery"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty()) << r.message;
        EXPECT_TRUE(boxes.requests.last().text.contains(QString::fromUtf8(r.message))) << boxes.requests.last().text.toStdString();
    }

    // "隐藏为零的项目": December owed no wages, so the debts hide; the cash stays.
    form->TemplateNo->setCurrentIndex(0);
    form->checkSingle->setChecked(true);
    form->DateTimePickerFrom->setDate(QDate(2025, 12, 1));
    form->CheckNullRow->setChecked(true);
    boxes.requests.clear();
    form->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(grid.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("货币资金"))));
    EXPECT_FALSE(grid.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("应付职工薪酬"))));
    EXPECT_FALSE(grid.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("负债"))));
}


// Behind a figure of the statement: its item's formula in words, the posted voucher rows its
// get-data function read for the column's period (a double click on the cell), the pre-closing
// of the chosen company, and the export in the accounting layout.
TEST_P(ConsolidatedStatementsTest, AFiguresFormulaAndVoucherRowsShowFromTheStatement)
{
    enterTheLedger();
    const QString sheet = balanceSheet();
    auto form = make<TReportTAC070_1Form>(1200, 700);
    EXPECT_FALSE(form->Action(QStringLiteral("actShowHideExpr"))->isEnabled());
    ASSERT_TRUE(form->SelectTemplate(sheet));
    form->qCom->SetValues(QStringLiteral("C1,C2"));
    form->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    boxes.requests.clear();
    form->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    TClientDataSet& grid = form->GridConnect;

    // "显示公式": the current item's formula under "项目公式", in the words of the formula editors.
    form->Action(QStringLiteral("actShowHideExpr"))->Execute();
    EXPECT_TRUE(form->panExpr->isVisible());
    EXPECT_EQ(form->Action(QStringLiteral("actShowHideExpr"))->text(), QStringLiteral("隐藏公式"));
    ASSERT_TRUE(grid.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("货币资金"))));
    EXPECT_TRUE(form->ShownFormula().startsWith(QStringLiteral("期末余额"))) << form->ShownFormula().toStdString();
    ASSERT_TRUE(grid.Locate(QStringLiteral("ReportItemName"), Variant(QStringLiteral("流动资产"))));
    EXPECT_EQ(form->ShownFormula(), QString());

    // A double click on January's cash: the posted rows of both companies' cash and banks in the
    // year to that month (C1's unposted 999 stays out); on the item-name column or a parent, nothing.
    QStringList reviewed;
    form->RunFunctionReview = [&](TlvqFunctionReview& review) {
        TDataSet& rows = *review.ReViewGrid->DataSet();
        for (rows.First(); !rows.Eof(); rows.Next())
            reviewed << rows.FieldByName(QStringLiteral("ComNm")).AsString().trimmed() + u'|' +
                            rows.FieldByName(QStringLiteral("LenSum")).AsCurrency().toString() + u'|' +
                            rows.FieldByName(QStringLiteral("LoanSum")).AsCurrency().toString();
    };
    const auto doubleClick = [&](const QString& item, const QString& field) {
        reviewed.clear();
        EXPECT_TRUE(grid.Locate(QStringLiteral("ReportItemName"), Variant(item)));
        TDBGrid& list = *form->ReportList;
        const TColumn* column = list.Columns().FindColumnByField(field);
        ASSERT_TRUE(column) << field.toStdString();
        int row = -1;
        for (int r = 0; r < list.model()->rowCount(); ++r)
            if (list.gridModel()->dataSetRow(r) == grid.RecNo() - 1) row = r;
        ASSERT_GE(row, 0) << item.toStdString();
        const QModelIndex cell = list.model()->index(row, list.gridModel()->modelColumnOf(column));
        emit list.doubleClicked(cell);
    };
    doubleClick(QStringLiteral("货币资金"), QStringLiteral("202601"));
    EXPECT_EQ(reviewed, (QStringList{"C2|77|0", "C1|100|0", "C1|0|50", "C1|200|0", "C1|0|30"}));
    for (const auto& [item, field] : {std::pair{"货币资金", "ReportItemName"}, {"流动资产", "202601"}}) {
        doubleClick(QString::fromUtf8(item), QString::fromLatin1(field));
        EXPECT_TRUE(reviewed.isEmpty()) << item << field;
    }

    // "预结账": the general ledger's pre-closing window offers the first of the chosen companies.
    auto other = make<TReportTAC070_1Form>(1200, 700);
    other->qCom->SetValues(QStringLiteral("C2,C1"));
    QString offered;
    other->PrepareClosingForm = [&](modules::ledger::TTCC001MonthAccountForm& closing) {
        closing.runPreCloseDialog = [&](modules::ledger::TTCC001PreCloseDialog& question) {
            offered = question.PreRecKonComNo->Value().trimmed();
            return mrCancel;
        };
    };
    other->Action(QStringLiteral("actPreRecKon"))->Execute();
    EXPECT_EQ(offered, QStringLiteral("C2"));

    // "导出" in the accounting layout: a workbook of the month's statement.
    QTemporaryDir folder;
    ScopedFileChooser chooser([&](const FileChoiceRequest&) { return folder.filePath(QStringLiteral("statement.xls")); });
    form->RunExportChoice = [] { return 2; };
    boxes.requests.clear();
    form->Action(QStringLiteral("actExportExcel"))->Execute();
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("statement.xlsx"))).size(), 0) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
}


// The switches the seeded set has on: the template chooser stands only when there is a choice,
// and the consolidated statements offer their working papers.
TEST_P(ConsolidatedStatementsTest, TheSwitchesShowTheTemplateChooserAndTheWorkingPapers)
{
    balanceSheet();
    {
        auto form = make<TReportTAC070_1Form>(1200, 700);
        EXPECT_FALSE(form->TemplateNo->isVisible()) << "one template: made without asking";
        EXPECT_EQ(form->TemplateNo->currentIndex(), 0);
    }
    auto items = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*items, "资产负债表二", "2026-01-01"), QString());
    auto form = make<TReportTAC070_1Form>(1200, 700);
    EXPECT_TRUE(form->TemplateNo->isVisible());
    auto consolidated = make<TReportTAC070_5Form>(1200, 700);
    EXPECT_TRUE(consolidated->Action(QStringLiteral("ActWordScript"))->isVisible());
}

ORVIA_BOTH_BACKENDS(ConsolidatedStatementsTest);

} // namespace
