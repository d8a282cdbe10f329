// "单品存货查询" as a store keeper uses it: three units of a serial-managed
// fridge came in on a stock-in and one went out on a stock-out, their serials
// typed in the serial window and saved by the server; each tab's conditions
// narrow the units, one row per serial.

#include "tests/modules/inventory-reports/CostingFixture.h"

#include "modules/inventory-reports/queries/TTBC025_1Form.h"
#include "modules/lending/serials/TTBC025ManageListNoForm.h"
#include "platform/db/Field.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::testing {

using modules::inventory_reports::TTBC025_1Form;
using modules::lending::TTBC025ManageListNoForm;

// Checks the serial-number stock query form against a small history in the tables. SetUp inserts
// the bills directly but types their serials through the serial window, so the serial records come
// from the window's own saving. A test opens the form with shown, sets the controls of the active
// tab, calls Query and reads that tab's dataset through serials and value. The two tabs hold
// separate rows, so a tab must be made active before Query. Both readers move the dataset's
// cursor, so no test may count on its position afterwards.
class SerialStockQueryTest : public CostingTest {
protected:
    void SetUp() override
    {
        CostingTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this test the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // D11 sits under D1 and will hold 9001, while D2 gets none of the serial units. Ticking D1
        // can therefore find them only by way of its subclass.
        direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsName, ParentClsNo, NoPath, ListSn, StopUseState) VALUES "
                              "('D1', '家电', NULL, '/D1/', 1, 1), ('D11', '制冷', 'D1', '/D1/D11/', 2, 1), ('D2', '厨具', NULL, '/D2/', 3, 1)"));
        direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, PrdClsNo = 'D11' WHERE PrdWithinNo = '9001'"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                              "('G1', 'G1', '北方电器厂', 2, 1), ('U1', 'U1', '城东商场', 1, 1), ('U2', 'U2', '城西商场', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K1', '9001', 3, 30, 10)"));
        // The receipt is at 10:00 on 5 March, not at midnight, so a to-date of 5 March finds it
        // only if the day counts to its end. DH7 is the number that a search for DH matches.
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, ShiftToBlKindNo, "
                              "ShiftToBN, BlProcStateNo, BlActStateNo) VALUES ('TBC013', 'RK1', '2024-03-05 10:00:00', '2024-03-05 10:00:00', "
                              "'C9', 'D9', 'E9', 'G1', 'K1', 'TBC001', 'DH7', 'END', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TBC013', 'RK1', 1, 1, '9001', 3)"));
        direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, ShiftToBlKindNo, "
                              "ShiftToBN, BlProcStateNo, BlActStateNo) VALUES ('TBC015', 'CK1', '2024-03-10 15:30:00', '2024-03-10 15:30:00', "
                              "'C9', 'D9', 'E9', 'U1', 'K1', 'TBC003', 'FH8', 'END', 'Active')"));
        // The stock-out issues the delivery FH8, sold at 117 with tax (100 without) at a cost of 60.
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, BlProcStateNo, "
                              "BlActStateNo) VALUES ('TBC003', 'FH8', '2024-03-09 09:00:00', '2024-03-09 09:00:00', 'C9', 'D9', 'E9', 'U1', 'K1', "
                              "'END', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum, Taxrate, UnTxSum, Tax, "
                              "SaleCostPrice, SaleCost) VALUES ('TBC003', 'FH8', 1, 1, '9001', 1, 117, 117, 0.17, 100, 17, 60, 60)"));
        direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark) "
                              "VALUES ('TBC015', 'CK1', 1, 1, '9001', 1, 'TBC003', 'FH8', 1)"));
        // S2 goes on both bills, so it is the unit that came in and left, while S1 and S3 stay in
        // stock. The expected lists of the tests rest on this split.
        typeSerials("TBC013", "RK1", "SELECT *, ShiftToBN AS ShiftToBN2 FROM TBC014", {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")});
        typeSerials("TBC015", "CK1", "SELECT * FROM TBC016", {QStringLiteral("S2")});
    }
    // The serials typed into the serial window of a bill, saved.
    void typeSerials(const char* kind, const char* no, const char* detail, QStringList serials)
    {
        TTBC025ManageListNoForm w;
        w.setDataModule(dm.get());
        w.SetBill(QString::fromLatin1(kind), QString::fromLatin1(no));
        w.SetDetailSql(QString::fromLatin1(detail));
        w.SetDepotNo(QStringLiteral("K1"));
        w.Load();
        // Rows are filled in the order the window lists them. The loop ends with whichever runs
        // out first: spare rows stay blank and spare serials are dropped without a failure, so
        // pass as many serials as the bill line has units.
        for (w.Serials.First(); !w.Serials.Eof() && !serials.isEmpty(); w.Serials.Next()) {
            w.Serials.Edit();
            w.Serials.FieldByName(QStringLiteral("1")).SetValue(serials.takeFirst());
            w.Serials.Post();
        }
        // ASSERT_TRUE returns from this helper alone, so SetUp still goes on to its next call;
        // GoogleTest then leaves out the test body because SetUp has failed.
        ASSERT_TRUE(w.Save()) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    }
    std::unique_ptr<TTBC025_1Form> shown()
    {
        auto form = std::make_unique<TTBC025_1Form>();
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        return form;
    }
    // The serials the tab shows, in its order.
    static QStringList serials(TTBC025_1Form& f, TTBC025_1Form::PageKind kind)
    {
        QStringList out;
        TDataSet& rows = *f.page(kind).data;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("ListNo")).AsString().trimmed();
        return out;
    }
    static QString value(TTBC025_1Form& f, TTBC025_1Form::PageKind kind, const char* serial, const char* field)
    {
        TDataSet& rows = *f.page(kind).data;
        // A missing serial gives (none) and a NULL field an empty text, so a check for an empty
        // issue column cannot pass just because the row is not there.
        if (!rows.Locate(QStringLiteral("ListNo"), Variant(QString::fromLatin1(serial)))) return QStringLiteral("(none)");
        const TField& v = rows.FieldByName(QString::fromLatin1(field));
        return v.IsNull() ? QString() : v.AsString().trimmed();
    }
};

TEST_P(SerialStockQueryTest, EachUnitShowsItsReceiptAndIssueAndUnitsInStockAreMarked)
{
    auto f = shown();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("单品存货查询"));
    EXPECT_TRUE(serials(*f, TTBC025_1Form::Receipts).isEmpty()) << "nothing is read before a query";
    f->Query();
    const auto R = TTBC025_1Form::Receipts;
    EXPECT_EQ(serials(*f, R), (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));
    EXPECT_EQ(f->RecordCountLabel()->text(), QStringLiteral("记录数:3"));
    EXPECT_EQ(value(*f, R, "S2", "InBlNo"), QStringLiteral("RK1"));
    EXPECT_EQ(value(*f, R, "S2", "InShiftToBN"), QStringLiteral("DH7"));
    EXPECT_EQ(value(*f, R, "S2", "InCAUnitNm"), QStringLiteral("北方电器厂"));
    EXPECT_EQ(value(*f, R, "S2", "InDepotNm"), QStringLiteral("一号库"));
    EXPECT_EQ(value(*f, R, "S2", "OutBlNo"), QStringLiteral("CK1"));
    EXPECT_EQ(value(*f, R, "S2", "OutCAUnitNm"), QStringLiteral("城东商场"));
    EXPECT_EQ(value(*f, R, "S2", "DepotAge"), QStringLiteral("5")) << "from receipt to issue";
    // A unit not issued has empty issue columns and is dated by its receipt.
    EXPECT_EQ(value(*f, R, "S1", "OutBlNo"), QString());
    EXPECT_TRUE(value(*f, R, "S1", "OperationDt").startsWith(QStringLiteral("2024-03-05")));
    // The units still in stock are the highlighted rows.
    QStringList marked;
    // InStock takes a row number, and serials walks the rows afresh in the same order, so row 0 is
    // S1 and row 2 is S3. The fixed 3 needs the three rows checked above.
    for (int row = 0; row < 3; ++row)
        if (f->InStock(R, row)) marked << serials(*f, R).at(row);
    EXPECT_EQ(marked, (QStringList{QStringLiteral("S1"), QStringLiteral("S3")}));
    // The grid shows the tab's columns in its order, without the keys.
    const auto firstColumns = [&](TTBC025_1Form::PageKind kind) {
        QStringList names;
        TDBGrid& grid = *f->page(kind).grid;
        for (int i = 0; i < grid.Columns().Count() && i < 6; ++i) names << grid.Columns()[i].FieldName();
        EXPECT_EQ(grid.Columns().FindColumnByField(QStringLiteral("MARK")), nullptr);
        return names.join(u',');
    };
    EXPECT_EQ(firstColumns(R), QStringLiteral("PrdBrdNm,ClsName,PrdNm,ListNm,DepotAge,InCAUnitNm"));
    EXPECT_EQ(firstColumns(TTBC025_1Form::Issues), QStringLiteral("PrdBrdNm,ClsName,PrdNm,ListNm,DepotAge,OutCAUnitNm"));
    // Every column shown has its caption.
    TDataSet& rows = *f->page(R).data;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (rows.Fields(i).Visible()) EXPECT_NE(rows.Fields(i).DisplayLabel(), rows.Fields(i).FieldName());

    // The issues tab lists the unit that left; switching tabs shows each tab's count.
    f->SetActivePage(TTBC025_1Form::Issues);
    // The receipts query filled its own tab alone: the issues tab still counts 0 until Query runs
    // while it is active.
    EXPECT_EQ(f->RecordCountLabel()->text(), QStringLiteral("记录数:0"));
    f->Query();
    EXPECT_EQ(serials(*f, TTBC025_1Form::Issues), QStringList{QStringLiteral("S2")});
    EXPECT_EQ(value(*f, TTBC025_1Form::Issues, "S2", "OutShiftToBN"), QStringLiteral("FH8"));
    // One unit at 117 with 17% tax is 100 without it; the cost of 60 becomes 60 * 1.17 = 70.2 with
    // tax, and the gross profit is 100 - 60 = 40.
    const std::pair<const char*, double> money[] = {{"TxPrice", 117}, {"UnTxPrice", 100}, {"TxSaleCost", 70.2}, {"UnTxSaleCost", 60}, {"GrossPro", 40}};
    for (const auto& [field, expected] : money) EXPECT_NEAR(value(*f, TTBC025_1Form::Issues, "S2", field).toDouble(), expected, 1e-6) << field;
    f->SetActivePage(R);
    EXPECT_EQ(f->RecordCountLabel()->text(), QStringLiteral("记录数:3"));
}

// Each case starts from cleared conditions, types its own and compares the serials joined by
// commas, an empty text standing for no units.
TEST_P(SerialStockQueryTest, TheReceiptConditionsNarrowTheUnitsAndABillNumberOverridesThem)
{
    auto f = shown();
    auto& p = f->page(TTBC025_1Form::Receipts);
    const auto query = [&] {
        f->Query();
        return serials(*f, TTBC025_1Form::Receipts).join(u',');
    };
    // Has to clear each control that a case sets. A bill number left behind would override the
    // conditions of the cases after it. Index 0 puts no stock state on the query.
    const auto reset = [&] {
        p.BlNo->clear();
        p.ListNo->clear();
        p.KCState->setCurrentIndex(0);
        p.DtFrom->clearDate();
        p.DtTo->clearDate();
        p.DepotAgeFrom->clear();
        p.DepotAgeTo->clear();
        p.ClassTree->ClearChecks();
    };
    struct Case {
        const char* what;
        std::function<void()> type;
        const char* expected;
    };
    // S2's age stopped at 5 days when it was issued, while S1 and S3 went on ageing and are past
    // 10; that splits the two age cases. The small s3 finds S3, so case does not matter, and the
    // quoted text is looked for as a serial and finds nothing.
    const Case cases[] = {
        {"有库存", [&] { p.KCState->setCurrentIndex(1); }, "S1,S3"},
        {"无库存", [&] { p.KCState->setCurrentIndex(2); }, "S2"},
        {"serial", [&] { p.ListNo->setText(QStringLiteral("s3")); }, "S3"},
        {"quoted serial", [&] { p.ListNo->setText(QStringLiteral("x' OR '1'='1")); }, ""},
        {"to-date takes the whole day", [&] { p.DtTo->setDate(QDate(2024, 3, 5)); }, "S1,S2,S3"},
        {"to-date before the receipt", [&] { p.DtTo->setDate(QDate(2024, 3, 4)); }, ""},
        {"from-date after the receipt", [&] { p.DtFrom->setDate(QDate(2024, 3, 6)); }, ""},
        {"stock age up to 10 days", [&] { p.DepotAgeTo->setText(QStringLiteral("10")); }, "S2"},
        {"stock age from 10 days", [&] { p.DepotAgeFrom->setText(QStringLiteral("10")); }, "S1,S3"},
        {"bill number overrides the other conditions",
         [&] {
             // The serial alone would leave S3 and the state alone S2, so together they would
             // leave no unit. All three come back because the bill number, found in DH7, sets both
             // aside.
             p.BlNo->setText(QStringLiteral("DH"));
             p.ListNo->setText(QStringLiteral("S3"));
             p.KCState->setCurrentIndex(2);
         },
         "S1,S2,S3"},
        {"a class takes its subclasses", [&] { p.ClassTree->SetCheckedIDs(QStringLiteral("D1")); }, "S1,S2,S3"},
        {"another class", [&] { p.ClassTree->SetCheckedIDs(QStringLiteral("D2")); }, ""},
        {"an unknown bill number", [&] { p.BlNo->setText(QStringLiteral("RK9")); }, ""},
    };
    for (const Case& c : cases) {
        reset();
        c.type();
        EXPECT_EQ(query(), QString::fromUtf8(c.expected)) << c.what;
    }
}

// This tab is dated by the stock-out at 15:30 on 10 March, so that day as to-date keeps S2 and the
// day before drops it. FH finds the delivery FH8, while DH7 belongs to the receipt.
TEST_P(SerialStockQueryTest, TheIssueConditionsNarrowTheUnitsThatLeft)
{
    auto f = shown();
    f->SetActivePage(TTBC025_1Form::Issues);
    auto& p = f->page(TTBC025_1Form::Issues);
    struct Case {
        const char* what;
        std::function<void()> type;
        const char* expected;
    };
    const Case cases[] = {
        {"customer", [&] { p.CAUnitNo->SetValue(QStringLiteral("U1")); }, "S2"},
        {"another customer", [&] { p.CAUnitNo->SetValue(QStringLiteral("U2")); }, ""},
        {"depot", [&] { p.DepotNo->SetValue(QStringLiteral("K1")); }, "S2"},
        {"another depot", [&] { p.DepotNo->SetValue(QStringLiteral("K2")); }, ""},
        {"to-date takes the whole day", [&] { p.DtTo->setDate(QDate(2024, 3, 10)); }, "S2"},
        {"to-date before the issue", [&] { p.DtTo->setDate(QDate(2024, 3, 9)); }, ""},
        {"the delivery's number", [&] { p.BlNo->setText(QStringLiteral("FH")); }, "S2"},
        {"the receipt's number is not an issue's", [&] { p.BlNo->setText(QStringLiteral("DH7")); }, ""},
    };
    for (const Case& c : cases) {
        p.BlNo->clear();
        p.CAUnitNo->SetValue(QString());
        p.DepotNo->SetValue(QString());
        p.DtTo->clearDate();
        c.type();
        // Guards against a lookup that does not take its value, which would run the case without
        // its condition. The case's text is part of the check: with "customer" in it the lookup
        // must hold a value, without it the lookup must be empty. The next line does the same for
        // "depot", so name new cases accordingly.
        ASSERT_TRUE(p.CAUnitNo->Value().isEmpty() == !QByteArray(c.what).contains("customer")) << c.what;
        ASSERT_TRUE(p.DepotNo->Value().isEmpty() == !QByteArray(c.what).contains("depot")) << c.what;
        f->Query();
        EXPECT_EQ(serials(*f, TTBC025_1Form::Issues).join(u','), QString::fromUtf8(c.expected)) << c.what;
    }
}

ORVIA_BOTH_BACKENDS(SerialStockQueryTest);

} // namespace orvia::testing
