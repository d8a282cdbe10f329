// Offset vouchers as the group's accountant enters them: a company against
// another one for a month, rows on statement items; an ordinary offset must
// balance, a profit carry-forward need not; a company is never offset
// against itself; an item is shown by its whole key (P1 is not P12).
#include "tests/modules/ledger/LedgerFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/common/TTAC069Form.h"
#include "modules/ledger/common/TTAC069_1Form.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/grid/GridColumns.h"

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// Adds two companies, C1 and C2, and the statement items of template T1 to the ledger fixture. The
// tests either call offset for a complete two-row voucher or drive TTAC069Form themselves when
// they need to look at it between steps.
class OffsetsTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C1', 'C1', '总公司', 1), ('C2', 'C2', '分公司', 1)"));
        // P12 is there because its key begins with P1. A lookup by prefix would find two names for
        // P1, while the tests expect P1 to read back as 应收账款 alone.
        direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ReportObjectNo, ListSn) VALUES "
                              "('T1', 'P1', '应收账款', 2021, 1), ('T1', 'P12', '其他应收款', 2021, 2), ('T1', 'P2', '应付账款', 2021, 3)"));
    }
    // Enters an offset of C1 against `related`: empty when saved, else the message.
    QString offset(const char* related, bool profit, int debit, int credit)
    {
        // Each call works on a new form, so a voucher that was refused leaves no half-typed rows
        // behind for the next call.
        auto form = make<TTAC069Form>(1000, 700);
        form->Action(QString::fromLatin1(profit ? "actAppendProfit" : "actAppendOrdinary"))->Execute();
        type(*form, "ComNo", QStringLiteral("C1"));
        type(*form, "RelevancyComNo", QString::fromLatin1(related));
        type(*form, "CounteractDt", day("2026-02-01"));
        TADODataSet& rows = form->datasetDetail;
        // The debit goes on P1 and the credit on P2, each in its own row. With 100 and 90 the
        // voucher is 10 out of balance, which is how the callers choose between a balanced and an
        // unbalanced one.
        for (const auto& [item, field, yuan] : {std::tuple{"P1", "JIESum", debit}, {"P2", "DAISum", credit}}) {
            // Reuses the blank row if the form has already opened one. Otherwise, as after the
            // Post of the first pass, a row is appended.
            if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("ReportProjNo")).IsNull()) rows.Append();
            rows.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QString::fromLatin1(item));
            rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(yuan)));
            rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("内部往来"));
            rows.Post();
        }
        return post(*form);
    }
};

TEST_P(OffsetsTest, AnOrdinaryOffsetBalancesBetweenTwoCompanies)
{
    // The first two cases are refused, one for naming C1 on both sides and one for 100 against 90.
    // The third has the same unequal sums but is a profit carry-forward and is saved, and the
    // fourth is an ordinary offset that balances.
    const struct {
        const char* related;
        bool profit;
        int debit, credit;
        QString message;
    } cases[] = {
        {"C1", false, 100, 100, failed(QStringLiteral("公司与关联公司不能相同！"))},
        {"C2", false, 100, 90, failed(QStringLiteral("借贷方金额不相等，不能保存！"))},
        {"C2", true, 100, 90, QString()},
        {"C2", false, 100, 100, QString()},
    };
    // All the cases share one database and run in this order, which the queries below rely on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(offset(c.related, c.profit, c.debit, c.credit), c.message);
    }
    // Two rows for four attempts shows that the refused vouchers stored no header. The profit
    // voucher was saved first, so its mark 1 leads in ID order.
    EXPECT_EQ(rows(QStringLiteral("SELECT ComNo, RelevancyComNo, ProfitVoucherMark FROM TAC069 ORDER BY ID")),
              (QStringList{"C1 | C2 | 1", "C1 | C2 | 0"}));
    // Mark 0 picks the voucher of the fourth case. The side that was not typed in a row must come
    // back as NULL, not as 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT R.ReportProjNo, R.ReportProjName, R.JIESum, R.DAISum FROM VAC068 R INNER JOIN TAC069 V "
                                  "ON V.CounteractVoucherID = R.CounteractVoucherID WHERE V.ProfitVoucherMark = 0 ORDER BY R.RowNo")),
              (QStringList{"P1 | 应收账款 | 100 | NULL", "P2 | 应付账款 | NULL | 100"}));
}

// The line above the list: companies, related companies and whole offset
// months narrow it, and a new offset starts with the pair chosen there.
TEST_P(OffsetsTest, TheFilterLineNarrowsTheListAndGivesANewOffsetItsPair)
{
    // This February voucher of C1 against C2 is the one the filters below must tell apart from its
    // mirror image.
    ASSERT_EQ(offset("C2", false, 100, 100), QString());
    auto form = make<TTAC069Form>(1000, 700);
    // Each company box of a voucher offers every company but the other one's.
    const auto offered = [&](const char* field) {
        // Gives an empty string when the control is not such a box or its filter is off, so either
        // case fails the comparison with the expected filter text.
        auto* box = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QString::fromLatin1(field)));
        return box && box->Filtered() ? box->Filter() : QString();
    };
    // The pair is directed: the stored voucher is C1 against C2, so asking for C2 against C1 finds
    // nothing.
    form->FComNo->SetValue(QStringLiteral("C2"));
    form->FRelevancyComNo->SetValue(QStringLiteral("C1"));
    form->QueryByFilter();
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    form->Action(QStringLiteral("actAppendOrdinary"))->Execute();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C2"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("RelevancyComNo")).AsString(), QStringLiteral("C1"));
    // The filters cross over: the related company's box leaves out C2, the company chosen, and the
    // company's box leaves out C1.
    EXPECT_EQ(offered("RelevancyComNo"), QStringLiteral("ComNo <> 'C2'"));
    EXPECT_EQ(offered("ComNo"), QStringLiteral("ComNo <> 'C1'"));
    // The last day of the month is chosen on purpose. The month filter below is set from the first
    // day, so an upper limit of 2026-03 must reach through to 2026-03-31 for this voucher to be
    // listed.
    type(*form, "CounteractDt", day("2026-03-31"));
    TADODataSet& lines = form->datasetDetail;
    // Debit and credit change places compared with offset: P2 is debited and P1 credited, 50 each,
    // so this ordinary voucher balances as well.
    for (const auto& [item, field] : {std::pair{"P2", "JIESum"}, {"P1", "DAISum"}}) {
        if (lines.State() != dsInsert || !lines.FieldByName(QStringLiteral("ReportProjNo")).IsNull()) lines.Append();
        lines.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QString::fromLatin1(item));
        lines.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(50)));
        lines.Post();
    }
    ASSERT_EQ(post(*form), QString());
    // An empty string leaves that filter open. Only the first voucher is in February and only the
    // second in March, so a lower limit of 2026-03 lists C2 | C1, an upper limit of 2026-02 lists
    // C1 | C2, and a lower limit of 2026-04 lists nothing.
    const struct {
        const char *company, *related, *from, *to;
        QStringList listed;
    } cases[] = {
        {"C2", "C1", "", "", {"C2 | C1"}},
        {"C1", "", "", "", {"C1 | C2"}},
        {"", "", "2026-03", "", {"C2 | C1"}},
        {"", "", "", "2026-02", {"C1 | C2"}},
        {"", "", "2026-02", "2026-03", {"C1 | C2", "C2 | C1"}},
        {"", "", "2026-04", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + c.related + c.from + c.to);
        form->FComNo->SetValue(QString::fromLatin1(c.company));
        form->FRelevancyComNo->SetValue(QString::fromLatin1(c.related));
        // The same form serves all the cases, so an unused month has to be cleared or the limit of
        // the case before would still apply.
        for (const auto& [edit, month] : {std::pair{form->FVoucherDtFrom, c.from}, {form->FVoucherDtTo, c.to}}) {
            // A text with only year and month parses to the first day of that month.
            if (*month) edit->setDate(QDate::fromString(QString::fromLatin1(month), QStringLiteral("yyyy-MM")));
            else edit->clearDate();
        }
        form->QueryByFilter();
        QStringList listed;
        TDataSet& result = form->datasetResult;
        for (result.First(); !result.Eof(); result.Next())
            listed << result.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() + QStringLiteral(" | ") +
                          result.FieldByName(QStringLiteral("RelevancyComNo")).AsString().trimmed();
        // Sorted because the test checks which vouchers are listed, not the order the window lists
        // them in.
        listed.sort();
        EXPECT_EQ(listed, c.listed);
    }
}

// A row's statement template: a new row takes the one of the row before,
// and choosing another one leaves the row without its item.
TEST_P(OffsetsTest, ARowTakesTheTemplateBeforeItAndAnotherTemplateDropsItsItem)
{
    // SetUp gave T1 its items but no template row. Both templates are named here because the last
    // query reads TemplateName.
    direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState) VALUES ('T1', '资产负债表', 2021, 0), "
                          "('T2', '利润表', 2020, 0)"));
    direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ReportObjectNo, ListSn) VALUES ('T2', 'L1', '营业收入', 2020, 1)"));
    auto form = make<TTAC069Form>(1000, 700);
    form->Action(QStringLiteral("actAppendOrdinary"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "RelevancyComNo", QStringLiteral("C2"));
    type(*form, "CounteractDt", day("2026-02-01"));
    TADODataSet& lines = form->datasetDetail;
    if (lines.State() != dsInsert) lines.Append();
    lines.FieldByName(QStringLiteral("ReportTemplateNo")).SetValue(QStringLiteral("T1"));
    lines.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QStringLiteral("P1"));
    lines.FieldByName(QStringLiteral("JIESum")).SetValue(Variant(Currency::fromInt(70)));
    lines.Post();
    // The template is read straight after Append, before anything is typed in the new row, so T1
    // can only have been filled in by the form.
    lines.Append();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("ReportTemplateNo")).AsString(), QStringLiteral("T1"));
    // P2 belongs to T1. It is set first so that the change to T2 has an item to drop.
    lines.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QStringLiteral("P2"));
    lines.FieldByName(QStringLiteral("ReportTemplateNo")).SetValue(QStringLiteral("T2"));
    EXPECT_TRUE(lines.FieldByName(QStringLiteral("ReportProjNo")).IsNull());
    // The row's item box offers that template's items.
    TColumn* items = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("ReportProjNo"));
    ASSERT_NE(items, nullptr);
    // Builds the cell's editor directly from the column, without opening it in the grid. The
    // unique_ptr deletes the box at the end of the test.
    std::unique_ptr<QWidget> box(items->Editor()->Create(form->DetailGrid(), form->DetailGrid()->DataSource(), QStringLiteral("ReportProjNo")));
    auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(box.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->Filtered());
    EXPECT_EQ(combo->Filter(), QStringLiteral("TemplateNo = 'T2'"));
    // The item has to be chosen again after the change of template. The credit of 70 matches the
    // debit of the first row, so the voucher balances although its rows use two templates.
    lines.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QStringLiteral("L1"));
    lines.FieldByName(QStringLiteral("DAISum")).SetValue(Variant(Currency::fromInt(70)));
    lines.Post();
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT ReportTemplateNo, ReportProjNo, TemplateName, ReportProjName FROM VAC068 ORDER BY RowNo")),
              (QStringList{"T1 | P1 | 资产负债表 | 应收账款", "T2 | L1 | 利润表 | 营业收入"}));
}

// "关联查看": what the companies booked against each other, summed by kind
// and pair, then by month, then bill by bill; a group keeps both sides within
// it; only companies are counterparts in the bill list; a receipt shows only
// what was settled.
TEST_P(OffsetsTest, TheRelatedBillsOfTheCompaniesAreSummedByKindThenMonthThenBill)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C3', 'C3', '三公司', 1)"));
    // Grouped by company, counterpart and kind, the six bills make four lines: C1 to C2 of
    // TBC003_3 with 155 (100 + 50 + 5), C1 to C2 of TCB001_1 with 30, C2 to C3 with 20 and C1 to
    // C3 with 7.
    const struct {
        const char *kind, *no, *company, *partyType, *party, *date;
        int sum;
    } pool[] = {
        {"TBC003_3", "S1", "C1", "GS", "C2", "2026-01-10", 100}, {"TBC003_3", "S2", "C1", "GS", "C2", "2026-02-05", 50},
        {"TBC003_3", "S3", "C1", "GS", "C2", "2026-02-20", 5},   {"TCB001_1", "R1", "C1", "GS", "C2", "2026-02-07", 30},
        {"TBC003_3", "S4", "C2", "GS", "C3", "2026-01-15", 20},  {"TBC003_3", "S5", "C1", "GS", "C3", "2026-01-16", 7},
    };
    // The six texts are put in by one arg call, and the sum by a second one that fills both places
    // of %7, so Sum and NoVerifySum start out equal.
    for (const auto& p : pool)
        direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, OperationDt, Orientation, Sum, NoVerifySum) "
                              "VALUES ('%1', '%2', '%3', '%4', '%5', '%6 00:00:00.000', 1, %7, %7)")
                   .arg(QLatin1String(p.kind), QLatin1String(p.no), QLatin1String(p.company), QLatin1String(p.partyType), QLatin1String(p.party),
                        QLatin1String(p.date))
                   .arg(p.sum));
    // Reads the dataset from First to Eof and leaves its cursor at the end. A caller that needs a
    // certain row afterwards must Locate it again.
    const auto listed = [](TADODataSet& rows, std::initializer_list<const char*> fields) {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList line;
            for (const char* f : fields) line << rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << line.join(u' ');
        }
        return out;
    };
    auto form = make<TTAC069Form>(1000, 700);
    bool ran = false;
    // The checks run inside the callback, while the related bills window exists. A failed ASSERT
    // in it ends only the callback, and the flag shows afterwards that it was called at all.
    form->runRelatedBills = [&](TTAC069_1Form& related) {
        ran = true;
        EXPECT_EQ(related.windowTitle(), QStringLiteral("关联单据查询窗"));
        EXPECT_EQ(listed(related.TotalDataSet, {"ComNo", "SquareManNo", "BlKindNo", "SquareSum"}).size(), 4);
        related.FComNo->SetValue(QStringLiteral("C1"));
        related.FRelevancyComNo->SetValue(QStringLiteral("C2"));
        EXPECT_EQ(listed(related.TotalDataSet, {"ComNo", "SquareManNo", "BlKindNo", "TxSum"}),
                  (QStringList{"C1 C2 TBC003_3 155", "C1 C2 TCB001_1 30"}));
        // The group of C2 and C3: both sides within it, the pair chosen before gone.
        related.JoinComNo->SetValues(QStringLiteral("C2,C3"));
        // C1 is outside the group, so its bills against C2 and C3 disappear even though those
        // counterparts are in it. Only S4, C2 against C3, has both sides inside.
        EXPECT_TRUE(related.FComNo->Value().isEmpty());
        EXPECT_EQ(listed(related.TotalDataSet, {"ComNo", "SquareManNo", "TxSum"}), QStringList{"C2 C3 20"});
        // The group is emptied before the pair is chosen, since setting a group has just been seen
        // to clear the pair.
        related.JoinComNo->SetValue(QString());
        related.FComNo->SetValue(QStringLiteral("C1"));
        related.FRelevancyComNo->SetValue(QStringLiteral("C2"));
        // The months of the first line, and the bills of its first month.
        ASSERT_TRUE(related.TotalDataSet.Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TBC003_3"))));
        // The detail page takes its kind and pair from the current line of TotalDataSet, so the
        // Locate has to come first.
        related.ShowPage(TTAC069_1Form::DetailPage);
        EXPECT_FALSE(related.FComNo->isVisible());
        EXPECT_TRUE(related.ComNo->isVisible());
        // February adds S2 and S3, 50 + 5 = 55.
        EXPECT_EQ(listed(related.DTDataSet, {"OperationDt", "TxSum"}), (QStringList{"202601 100", "202602 55"}));
        // Reading the months above moved their cursor to the end, yet the bills are still
        // January's: moving the cursor alone does not reload them.
        EXPECT_EQ(listed(related.DetailDataSet, {"BlNo", "TxSum"}), QStringList{"S1 100"});
        ASSERT_TRUE(related.DTDataSet.Locate(QStringLiteral("OperationDt"), Variant(202602)));
        // Loads the bills of the month just located, which takes this explicit call.
        related.OpenBills();
        EXPECT_EQ(listed(related.DetailDataSet, {"BlNo", "TxSum"}), (QStringList{"S2 50", "S3 5"}));
        // A date range the wrong way round is refused and the lists stay.
        boxes.requests.clear();
        related.SetDateRange(QDate(2026, 3, 1), QDate(2026, 1, 1));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        EXPECT_EQ(related.DetailDataSet.RecordCount(), 2);
        // S2 of 5 February is inside this range and S3 of 20 February is not, so the month stays
        // listed but with a single bill.
        related.SetDateRange(QDate(2026, 2, 1), QDate(2026, 2, 10));
        EXPECT_EQ(listed(related.DTDataSet, {"OperationDt"}), QStringList{"202602"});
        EXPECT_EQ(listed(related.DetailDataSet, {"BlNo"}), QStringList{"S2"});
        // A receipt shows only what was settled.
        related.SetDateRange({}, {});
        // The kind is changed by going back to the summary, locating the other line and opening
        // the detail page anew.
        related.ShowPage(TTAC069_1Form::SummaryPage);
        ASSERT_TRUE(related.TotalDataSet.Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TCB001_1"))));
        related.ShowPage(TTAC069_1Form::DetailPage);
        QStringList money;
        // Collects the money columns still visible for this kind, so one too many fails the test
        // just as a missing one does.
        for (const char* f : {"TxSum", "UnTxSum", "Tax", "SquareSum"})
            if (related.DetailDataSet.FieldByName(QString::fromLatin1(f)).Visible()) money << QString::fromLatin1(f);
        EXPECT_EQ(money, QStringList{"SquareSum"});
        EXPECT_EQ(listed(related.DetailDataSet, {"BlNo", "SquareSum"}), QStringList{"R1 30"});
        // The bill's number is drawn as a link and opens the bill.
        QStringList opened;
        // Records the kind and number the window passes on, so the link can be tested without
        // opening a bill's window.
        related.OnOpenBill = [&](const QString& kind, const QString& no) { opened << kind + u':' + no; };
        TColumn* number = related.DetailGrid->Columns().FindColumnByField(QStringLiteral("BlNo"));
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE(related.BillLinks->IsLinkCell(*number, 0, QStringLiteral("R1")));
        related.BillLinks->OnLinkClick(0, 0, *number);
        EXPECT_EQ(opened, QStringList{QStringLiteral("TCB001_1:R1")});
    };
    // The callback must have run by the time Execute returns, because the flag is tested right
    // after it.
    ASSERT_TRUE(form->Action(QStringLiteral("ActRelevancy"))->Execute());
    EXPECT_TRUE(ran);
}

// Tests written with TEST_P run only once their suite is instantiated, so this line is needed for
// all of the above.
ORVIA_BOTH_BACKENDS(OffsetsTest);

} // namespace
