// The purchase and rebate reports over a seeded account set with bills of
// company C9 of their own: each report's rows, its sums and balances by the
// levels chosen, its conditions, and its empty opening run typed and empty.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/purchasing/reports/TTBA003ReportForm.h"
#include "modules/purchasing/reports/TTBA004_02ReportForm.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

constexpr int InvoiceBalanceReport = 2660;
constexpr int InvoiceStatisticsReport = 2661;

class PurchaseReportsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Test cases run side by side: each process keeps a column cache of its own.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("purchase-reports-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
    }
    void TearDown() override
    {
        QFile::remove(ReportColumnCacheFile());
        PurchasingTest::TearDown();
    }
    // A receipt (or return) of company C9 with one line of the amount.
    void receipt(const char* kind, const char* no, const char* day, const char* supplier, const char* state, const char* amount,
                 const char* order = nullptr)
    {
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, SquareManTypeNo, BlProcStateNo, BlActStateNo, "
                              "ShiftToBlKindNo, ShiftToBN) VALUES ('%1', '%2', '%3', 'C9', '%4', 'WLDW', '%5', 'Active', %6, %7)")
                   .arg(QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(day), QString::fromLatin1(supplier),
                        QString::fromLatin1(state), order ? QStringLiteral("'TBA001'") : QStringLiteral("NULL"),
                        order ? QStringLiteral("'%1'").arg(QString::fromLatin1(order)) : QStringLiteral("NULL")));
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum, UnTxSum, Tax) "
                              "VALUES ('%1', '%2', 1, 1, '9001', 1, %3, %3, %3, 0)")
                   .arg(QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(amount)));
    }
    void invoice(const char* no, const char* day, const char* supplier, const char* amount, const char* group = nullptr)
    {
        direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, RecManNo, InvNo, InvSum, UnTxSum, Tax, InvTypeNo, "
                              "MakeOutDt, InvVerifyNo) VALUES ('%1', 'C9', 'WLDW', '%3', 'E9', 'No.%1', %4, %4, 0, '91', '%2', %5)")
                   .arg(QString::fromLatin1(no), QString::fromLatin1(day), QString::fromLatin1(supplier), QString::fromLatin1(amount),
                        group ? QString::fromLatin1(group) : QStringLiteral("NULL")));
    }
    // S1 owes 700.00 of invoices on the first of March (an opening invoice of
    // 500.00 and February's receipt of 200.00), then receives 1130.00, returns
    // 130.00 and invoices 1000.00 (an approved group); S2 receives 300.00 and
    // invoices all of it. A receipt waiting for approval counts for nothing.
    void invoiceBalances()
    {
        direct(QStringLiteral("INSERT INTO TAS022 (InvTypeNo, InvTypeName, StopUseState) VALUES ('91', '专用发票', 1), ('92', '普通发票', 1)"));
        direct(QStringLiteral("INSERT INTO TBA005 (StartNo, ComNo, SquareManTypeNo, CAUnitNo, BlNo, Sum) VALUES ('Q9', 'C9', 'WLDW', 'S1', 'QC-9', 500)"));
        receipt("TBC001", "RK0", "2026-02-10", "S1", "REA", "200");
        receipt("TBC001", "RK1", "2026-03-05", "S1", "REA", "1130");
        receipt("TBC001_2", "RT1", "2026-03-10", "S1", "REA", "130");
        receipt("TBC001", "RK2", "2026-03-12", "S1", "STA", "999");
        receipt("TBC001", "RK3", "2026-03-15", "S2", "REA", "300");
        direct(QStringLiteral("INSERT INTO TBA003 (InvVerifyNo, ComNo, SquareManTypeNo, CAUnitNo, BlStateMark) VALUES (91, 'C9', 'WLDW', 'S1', 1)"));
        invoice("GP91", "2026-03-20", "S1", "1000", "91");
        invoice("GP92", "2026-03-16", "S2", "300");
    }
    template <class Form>
    std::unique_ptr<Form> report(int objectNo, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = objectNo;
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        if (form->DateTimePickerFrom) form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(to);
        form->qCom->SetValue(QStringLiteral("C9"));
        return form;
    }
    static bool run(TvqReportFormExtend& form)
    {
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
    // The aggregate of the group reached through the group values (none: the grand total).
    static QString valueOf(TvqReportFormExtend& form, const char* field, const QStringList& path = {})
    {
        TRecordNode* node = form.Pages->GetActiveNode()->Root();
        for (const QString& step : path) {
            TRecordNode* found = nullptr;
            for (int i = 0; i < node->ChildCount() && !found; ++i)
                if (auto* group = dynamic_cast<TGroupNode*>(node->Child(i)); group && TGroupNode::KeyText(group->Value) == step)
                    found = group;
            if (!found) return QStringLiteral("(no group %1)").arg(step);
            node = found;
        }
        return static_cast<TGroupNode*>(node)->GetValue(form.TotalItems.IndexOf(QString::fromLatin1(field))).toString();
    }
    // The values of a column down the result, in order.
    static QString column(TvqReportFormExtend& form, const char* field)
    {
        QStringList out;
        TDataSet& rows = form.ResultDataset;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString();
        return out.join(u' ');
    }
    // The values of a column down the rows as the report shows them, group by group.
    static void shown(TvqReportFormExtend& form, const TRecordNode& node, const QString& field, QStringList& out)
    {
        if (!node.Visible) return;
        if (!node.IsGroup()) {
            form.ResultDataset.GotoBookmark(node.Bookmark);
            out << form.ResultDataset.FieldByName(field).AsString();
            return;
        }
        for (int i = 0; i < node.ChildCount(); ++i) shown(form, *node.Child(i), field, out);
    }
    static QString shownColumn(TvqReportFormExtend& form, const char* field)
    {
        QStringList out;
        shown(form, *form.Pages->GetActiveNode()->Root(), QString::fromLatin1(field), out);
        return out.join(u' ');
    }
    static int shownRows(const TRecordNode& node)
    {
        if (!node.Visible) return 0;
        if (!node.IsGroup()) return 1;
        int rows = 0;
        for (int i = 0; i < node.ChildCount(); ++i) rows += shownRows(*node.Child(i));
        return rows;
    }
    static int shownRows(TvqReportFormExtend& form) { return shownRows(*form.Pages->GetActiveNode()->Root()); }
};

TEST_P(PurchaseReportsTest, TheInvoiceBalanceCarriesEachPartysBalanceFromItsOpeningThroughItsBillsInDateOrder)
{
    invoiceBalances();
    auto form = report<TTBA003ReportForm>(InvoiceBalanceReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("CAUnitNm"));
    // 山河贸易 sorts before 海光电器厂; each party's rows in date order, its opening balance first.
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral("RK3 GP92  RK1 RT1 GP91"));
    EXPECT_EQ(shownColumn(*form, "BlKindName").split(u' ').at(2), QStringLiteral("期初余额"));
    EXPECT_EQ(shownColumn(*form, "BeginSum"), QStringLiteral("0 300 700 700 1830 1700"));
    EXPECT_EQ(shownColumn(*form, "EndSum"), QStringLiteral("300 0 700 1830 1700 700"));
    const QStringList s1{QStringLiteral("海光电器厂")}, s2{QStringLiteral("山河贸易")};
    EXPECT_EQ(valueOf(*form, "BeginSum", s1), QStringLiteral("700"));
    EXPECT_EQ(valueOf(*form, "StockSum", s1), QStringLiteral("1000"));
    EXPECT_EQ(valueOf(*form, "GathSum", s1), QStringLiteral("1000"));
    EXPECT_EQ(valueOf(*form, "EndSum", s1), QStringLiteral("700"));
    EXPECT_EQ(valueOf(*form, "EndSum", s2), QStringLiteral("0"));
    EXPECT_EQ(shownRows(*form), 6);
    // Without zero balances the party that ends at 0 goes; the sums follow.
    form->IncludeRemainZero->click();
    EXPECT_EQ(shownRows(*form), 4);
    EXPECT_EQ(valueOf(*form, "StockSum", s1), QStringLiteral("1000"));
    EXPECT_EQ(valueOf(*form, "StockSum"), QStringLiteral("1000"));
    // A party chosen under "全部" is matched with its own type.
    form->qCust->SetValue(QStringLiteral("WLS2"));
    form->IncludeRemainZero->click();
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral("RK3 GP92"));
    // Companies as the parties: none of these bills.
    form->qCust->SetValue(QString());
    form->SquareManTypeNo->setItemIndex(2);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(shownColumn(*form, "BlNo"), QString());
}

TEST_P(PurchaseReportsTest, TheInvoiceBalanceRefusesMissingOrReversedDaysAndOpensEmptyButTyped)
{
    invoiceBalances();
    auto form = report<TTBA003ReportForm>(InvoiceBalanceReport);
    // The opening run: no rows, every column typed.
    EXPECT_EQ(column(*form, "BlNo"), QString());
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("EndSum")).DataType(), ftCurrency);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("OperationDt")).DataType(), ftDateTime);
    const struct {
        const char* name;
        QDate from, to;
        const char* message;
    } cases[] = {
        {"no start", QDate(), QDate(2026, 3, 31), "日期不能为空！"},
        {"reversed", QDate(2026, 4, 1), QDate(2026, 3, 31), "结束日期不能小于起始日期，请您重选(输)日期。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.from.isValid()) form->DateTimePickerFrom->setDate(c.from);
        else form->DateTimePickerFrom->clearDate();
        form->DateTimePickerTo->setDate(c.to);
        boxes.requests.clear();
        form->actQueryExecute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.message));
        EXPECT_FALSE(form->ReportRunning());
    }
    // The company chooser never stays empty.
    form->qCom->SetValue(QString());
    form->qComExit();
    EXPECT_FALSE(form->qCom->Value().isEmpty());
}

TEST_P(PurchaseReportsTest, TheInvoiceStatisticsSumTheInvoicesOfTheDaysAndNarrowThemByPaymentState)
{
    invoiceBalances();
    invoice("GP93", "2026-04-02", "S2", "50");
    auto form = report<TTBA004_02ReportForm>(InvoiceStatisticsReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("GP92 GP91"));
    EXPECT_EQ(column(*form, "CAIGOUBLKINDNO"), QStringLiteral("TBA003 TBA003"));
    EXPECT_EQ(column(*form, "CAUnitCode"), QStringLiteral("S2 S1"));
    EXPECT_EQ(valueOf(*form, "InvSum"), QStringLiteral("1300"));
    // On the rows shown: the unpaid one, then the paid one.
    form->qVerifyStateNo->setItemIndex(3);
    EXPECT_EQ(shownRows(*form), 1);
    EXPECT_EQ(valueOf(*form, "InvSum"), QStringLiteral("300"));
    form->qVerifyStateNo->setItemIndex(1);
    EXPECT_EQ(valueOf(*form, "InvSum"), QStringLiteral("1000"));
    // And in the query.
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("GP91"));
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* bills;
    } cases[] = {
        {"a party", [&] { form->qCust->SetValue(QStringLiteral("WLS2")); }, "GP92"},
        {"another invoice type", [&] { form->qInvType->SetValue(QStringLiteral("92")); }, ""},
        {"a maker", [&] { form->qRecMan->SetValue(QStringLiteral("E9")); }, "GP92 GP91"},
        {"into April", [&] { form->DateTimePickerTo->setDate(QDate(2026, 4, 30)); }, "GP92 GP91 GP93"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        form = report<TTBA004_02ReportForm>(InvoiceStatisticsReport);
        c.choose();
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(column(*form, "BlNo"), QString::fromLatin1(c.bills));
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(PurchaseReportsTest);
