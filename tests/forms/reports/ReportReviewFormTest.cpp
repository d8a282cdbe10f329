// The detail window of a report row over a seeded account set on each
// backend: title clicks sort by every marked column in column order, and a
// row's voucher gives the bills of a kind it was made from.

#include "tests/forms/FormsFixture.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/reports/TActiveReportReviewForm.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/Screenshot.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class ReportReviewFormTest : public ProgramPath<FormsTest> {
protected:
    // The detail rows a report hands over: vouchers with their amounts.
    void openRows(TADODataSet& rows)
    {
        rows.SetConnection(&dm->DBConn);
        rows.SetCommandText(QStringLiteral("SELECT VoucherID, BlKindNo, BlNo FROM TCC007 WHERE VoucherID LIKE 'V358%' OR BlNo = 'B0' ORDER BY BlNo"));
        rows.Open();
    }
};

} // namespace

TEST_P(ReportReviewFormTest, MarkedColumnsSortTheRowsAndARowsVoucherGivesItsBills)
{
    direct(QStringLiteral("DELETE FROM TCC007 WHERE VoucherID LIKE 'V358%'"));
    for (const char* row : {"('V3581', 'TBC001', 'B3')", "('V3581', 'TBC001', 'B1')", "('V3581', 'TBC001', 'B2')", "('V3581', 'TBC003', 'S1')",
                            "('V3582', 'TBC003', 'S9')", "('', 'TBC001', 'B0')"})
        direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ") + QString::fromLatin1(row));
    TADODataSet rows;
    openRows(rows);
    TActiveReportReviewForm window;
    window.ShowRows(rows);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("动态报表回溯窗"));
    window.show();
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("report-row-detail")).isEmpty());
    EXPECT_FALSE(window.ActionRelated->isVisible());

    // Up on the first column, nothing on the second, down on the third.
    auto& columns = window.ReViewGrid->Columns();
    ASSERT_EQ(columns.Count(), 3);
    window.ReViewGridTitleClick(columns[0]);
    window.ReViewGridTitleClick(columns[2]);
    window.ReViewGridTitleClick(columns[2]);
    EXPECT_EQ(window.SortText(), QStringLiteral("VoucherID ASC,BlNo DESC"));
    EXPECT_EQ(rows.Sort(), QStringLiteral("VoucherID ASC,BlNo DESC"));
    rows.First();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), QStringLiteral("B0")) << "the empty voucher first";

    // A row without a voucher says so and changes nothing.
    QString voucher = QStringLiteral("x"), kind, billKind = QStringLiteral("TBC001"), bills = QStringLiteral("keep");
    boxes.requests.clear();
    EXPECT_FALSE(window.GetVoucherBills(dm->DBConn, voucher, kind, billKind, bills));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("未选择单据"));
    EXPECT_EQ(bills, QStringLiteral("keep"));

    // Three links of the kind, joined without a trailing comma; none of a kind: kind and bills empty.
    rows.Next();
    EXPECT_TRUE(window.GetVoucherBills(dm->DBConn, voucher, kind, billKind, bills));
    EXPECT_EQ(voucher, QStringLiteral("V3581"));
    EXPECT_EQ(kind, QStringLiteral("TCC001"));
    EXPECT_EQ(QStringList(bills.split(u',')).size(), 3);
    EXPECT_FALSE(bills.endsWith(u','));
    QStringList sorted = bills.split(u',');
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"B1", "B2", "B3"}));
    billKind = QStringLiteral("TBC099");
    EXPECT_TRUE(window.GetVoucherBills(dm->DBConn, voucher, kind, billKind, bills));
    EXPECT_EQ(billKind, QString());
    EXPECT_EQ(bills, QString());
    // A voucher number is a value, never SQL.
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ('V358'' OR ''1''=''1', 'TBC001', 'X1')"));
    rows.Close();
    rows.Open();
    for (rows.First(); !rows.Eof() && !rows.FieldByName(QStringLiteral("VoucherID")).AsString().contains(u'\''); rows.Next()) {
    }
    ASSERT_FALSE(rows.Eof());
    billKind = QStringLiteral("TBC001");
    EXPECT_TRUE(window.GetVoucherBills(dm->DBConn, voucher, kind, billKind, bills));
    EXPECT_EQ(bills, QStringLiteral("X1"));
    direct(QStringLiteral("DELETE FROM TCC007 WHERE VoucherID LIKE 'V358%' OR BlNo = 'B0'"));
}

ORVIA_BOTH_BACKENDS(ReportReviewFormTest);
