// The serial numbers of stock bills over a seeded account set on each
// backend: 9001 is serial-managed; the inspected stock-in RK1 brought 12 of it
// into depot K1 of company C9, which also has depot K2. The window offers a
// row per unit; the server stores and checks them against the stock of the
// moment it saves.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/lending/LendingModule.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/lending/serials/TDepotListNoStockFrm.h"
#include "modules/lending/serials/TTBC025ManageListNoForm.h"
#include "modules/lending/transfers/TTBC007Form.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/ui/SoundPlayer.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

// Fixture for serial numbers. Its helpers open the window without showing it, type into its
// dataset as a user would row by row, and read the stored numbers back per depot. RK1 and the
// transfers supply the bills whose units get the numbers.
class SerialNumbersTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1 WHERE PrdWithinNo = '9001'"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K1', 'K1', '一号库', 'C9', 0, 1), ('K2', 'K2', '二号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC007_9', 'DB9', '普通调拨', 'TBC007', 1)"));
        // As many units as RK1 brought in, at 120 / 12 = 10 each, so the transfers in the tests
        // have stock to take.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K1', '9001', 12, 120, 10)"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, RecManNo, DepotNo, BlProcStateNo, "
                              "BlActStateNo) VALUES ('TBC013', 'RK1', '%1', '%1', 'C9', 'D9', 'E9', 'E9', 'K1', 'END', 'Active')")
                   .arg(today));
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                              "('TBC013', 'RK1', 1, 1, '9001', '71', 12)"));
    }
    void TearDown() override
    {
        // The two hooks are static and outlive a test, while the functions put into them refer to
        // its local variables. They are cleared here so that a test left early by a failed ASSERT
        // does not leave them to the next one.
        TTBC025ManageListNoForm::RunWindow = nullptr;
        TSoundPlayer::SetOutput(nullptr);
        PurchasingTest::TearDown();
    }
    // A window loaded for one bill. The caller gives the detail statement because the lines of
    // each kind are in another table: TBC014 for a stock-in, TBC008 for a transfer, where
    // ShiftToBlNo has to be renamed to ShiftToBN.
    std::unique_ptr<TTBC025ManageListNoForm> window(const char* kind, const QString& no, const char* detail, const char* depot)
    {
        auto w = std::make_unique<TTBC025ManageListNoForm>();
        w->setDataModule(dm.get());
        w->SetBill(QString::fromLatin1(kind), no);
        w->SetDetailSql(QString::fromLatin1(detail));
        w->SetDepotNo(QString::fromLatin1(depot));
        // Comes last: the bill, the detail statement and the depot have to be set before the rows
        // are built from them.
        w->Load();
        return w;
    }
    // The serials typed into the window's rows in order (the part `part`); the messages shown meanwhile.
    QStringList typeSerials(TTBC025ManageListNoForm& w, QStringList serials, const QString& part = QStringLiteral("1"))
    {
        boxes.requests.clear();
        // Starts at the first row on each call, so a second call writes over what the first one
        // typed. It stops when the rows or the numbers run out: rows beyond the list keep their
        // values, and surplus numbers are dropped without a message.
        for (w.Serials.First(); !w.Serials.Eof() && !serials.isEmpty(); w.Serials.Next()) {
            w.Serials.Edit();
            w.Serials.FieldByName(part).SetValue(serials.takeFirst());
            w.Serials.Post();
        }
        QStringList shown;
        for (const auto& r : boxes.requests) shown << r.text;
        return shown;
    }
    // The stock-in's serials: S1 to S3 into K1.
    void receiveSerials()
    {
        auto in = window("TBC013", QStringLiteral("RK1"), "SELECT *, ShiftToBN AS ShiftToBN2 FROM TBC014", "K1");
        // RK1 has one line of 12. Only three rows are filled below and the save still succeeds, so
        // rows left wholly empty do not hold it up.
        EXPECT_EQ(in->Serials.RecordCount(), 12) << "a row per unit";
        EXPECT_EQ(typeSerials(*in, {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}), QStringList{});
        EXPECT_TRUE(in->Save()) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    }
    // A saved transfer of `num` of 9001 from K1 to K2; its number.
    QString transfer(double num)
    {
        // Goes through the transfer form and not through inserts, so the bill is one the form
        // saved itself. It has no serial numbers yet; the tests add them afterwards.
        auto form = make<TTBC007Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "EmpNo", QStringLiteral("E9"));
        type(*form, "OutDepotNo", QStringLiteral("K1"));
        type(*form, "InDepotNo", QStringLiteral("K2"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC007_9"));
        line(*form, "9001", {{"Num", Variant(num)}});
        EXPECT_EQ(save(*form), QString());
        // The highest number, which is the transfer just saved as long as this is read before
        // another one is.
        return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC007"));
    }
    QString serialsIn(const char* depot)
    {
        // The marks of a number are added up per depot, +1 for in and -1 for out. S1 received into
        // K1 and then moved to K2 gives 1 - 1 = 0 for K1 and 1 for K2, so only K2 lists it.
        return listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT ListNo FROM VBC025_02 WHERE DepotNo = :D GROUP BY ListNo HAVING SUM(OutInMark) > 0 "
                                                                   "ORDER BY ListNo"),
                                       {{QStringLiteral("D"), QString::fromLatin1(depot)}}),
                      {"ListNo"})
            .join(u',');
    }
};

// The main path: received into K1, moved to K2 through the transfer's list, looked up per depot,
// and kept when the delete is answered with No.
TEST_P(SerialNumbersTest, ATransferTakesSerialsItsOutDepotHoldsAndMovesThemToItsInDepot)
{
    receiveSerials();
    EXPECT_EQ(serialsIn("K1"), QStringLiteral("S1,S2,S3"));
    // A serial already in stock does not come in again.
    auto again = window("TBC013", QStringLiteral("RK1"), "SELECT * FROM TBC014", "K1");
    // Opened again for the same bill, the window shows the stored numbers in its first three rows.
    // The other nine are empty and are cut off.
    EXPECT_EQ(listOf(again->Serials, {"1"}).mid(0, 3), (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));

    const QString no = transfer(2);
    // Opened from the transfer's list, the window offers two rows; a serial K1 lacks is refused as it is typed.
    auto form = make<TTBC007Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ActionList()->UpdateActions();
    // The action's visibility is brought up to the located row by UpdateActions just before, so
    // the order of these lines counts.
    EXPECT_TRUE(form->Action(QStringLiteral("ActListNumScan"))->isVisible());
    QStringList offered, refused;
    // Takes the place of showing the window modally: it receives the window the form has set up,
    // works in it and returns the result a user's OK would give.
    TTBC025ManageListNoForm::RunWindow = [&](TTBC025ManageListNoForm& w) {
        w.Load();
        offered = listOf(w.Serials, {"RowNo"});
        // S9 goes to row 1 and is refused, S1 goes to row 2 and is taken, so exactly one message
        // comes back. Row 1 is then filled with S2, and the transfer ends up with both numbers.
        refused = typeSerials(w, {QStringLiteral("S9"), QStringLiteral("S1")});
        w.Serials.First();
        w.Serials.Edit();
        w.Serials.FieldByName(QStringLiteral("1")).SetValue(QStringLiteral("S2"));
        w.Serials.Post();
        EXPECT_TRUE(w.Save());
        return int(mrOk);
    };
    EXPECT_TRUE(form->OpenSerialNumbers(false));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().startsWith(QStringLiteral("序列号输入错误，请检查！")));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || SUM(OutInMark) FROM TBC025 WHERE OriginBlKindNo = 'TBC007' AND OriginBlNo = '%1'").arg(no)),
              QStringLiteral("4/0")) << "-1 and +1 for each";
    // Of the three received, S1 and S2 have gone, and neither depot lists a number the other one
    // has.
    EXPECT_EQ(serialsIn("K1"), QStringLiteral("S3"));
    EXPECT_EQ(serialsIn("K2"), QStringLiteral("S1,S2"));

    // "序列号查看" of a depot's stock lists what it holds now, the newest number first.
    QStringList listed;
    TDepotListNoStockFrm::RunWindow = [&](TDepotListNoStockFrm& w) {
        listed = listOf(w.ListNoDataSet, {"ListNo", "DepotName"});
        return int(mrOk);
    };
    // The view is fetched by its registered name. The null check has to stop the test, since the
    // pointer is dereferenced right after it.
    const auto* view = TVQMethodRegist::GetMethod<void(QWidget*, const QString&, const QString&)>(u"TDepotListNoStockFrm");
    ASSERT_NE(view, nullptr);
    (*view)(form.get(), QStringLiteral("K2"), QStringLiteral("9001"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("S2/二号库"), QStringLiteral("S1/二号库")}));
    (*view)(form.get(), QStringLiteral("K1"), QStringLiteral("9001"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("S3/一号库")});
    TDepotListNoStockFrm::RunWindow = nullptr;

    // Its delete asks whether the serial numbers may go with it; No keeps all.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.requests.clear();
    // More answers than the one question needs, so that a further question would be answered with
    // No too and nothing is deleted by accident.
    boxes.answers = {IDNO, IDNO, IDNO};
    form->Action(QStringLiteral("actDelete"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().text.contains(QStringLiteral("序列号"))) << boxes.requests.first().text.toStdString();
    EXPECT_EQ(serialsIn("K2"), QStringLiteral("S1,S2"));
}

// Tests two things within one open window: the list a cell drops down, and the count on the
// product line, which has to follow each number typed, cleared or refused.
TEST_P(SerialNumbersTest, AnOutBillsPartCellOffersWhatTheDepotHoldsAndTheLineCountsItsCompleteNumbers)
{
    receiveSerials();
    const QString no = transfer(2);
    auto w = window("TBC007", no, "SELECT *, ShiftToBlNo AS ShiftToBN FROM TBC008", "K1");
    // The window is really shown here, because the cell's editor is a control the grid has to
    // open.
    w->show();
    // The part's cell, opened as the user clicks into it, drops down K1's numbers of 9001.
    auto* grid = w->findChild<TDBGrid*>(QStringLiteral("ListNoGrid"));
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    int shown = 0; // the part's place among the shown columns
    // The column's index counts hidden columns as well, while the grid's model is addressed by
    // shown ones. The loop counts the visible columns in front of the part: with one hidden among
    // three before it, the place is 2 and not 3.
    for (int i = 0; i < grid->Columns().FindColumnByField(QStringLiteral("1"))->Index(); ++i) shown += grid->Columns()[i].Visible() ? 1 : 0;
    grid->edit(grid->model()->index(0, shown));
    // Lets the events caused by opening the editor run before its combo box is looked for.
    QApplication::processEvents();
    auto* choices = grid->findChild<TDBComboBox*>();
    ASSERT_NE(choices, nullptr);
    // All three are on offer although the transfer of 2 is saved already: it has taken no numbers
    // yet, so K1 still holds them.
    EXPECT_EQ(choices->Items(), (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));
    // The editor is closed before the rows are changed through the dataset, so that it does not
    // write its own value into a row later.
    grid->commitOpenEditor();

    // Reads the line's count anew at each call, so the same lambda serves after each change.
    const auto counted = [&] { return w->Products.FieldByName(QStringLiteral("ListNoSum")).AsInteger(); };
    EXPECT_EQ(typeSerials(*w, {QStringLiteral("S1"), QStringLiteral("S2")}), QStringList{});
    EXPECT_EQ(counted(), 2);
    w->Serials.First();
    w->Serials.Edit();
    w->Serials.FieldByName(QStringLiteral("1")).Clear();
    w->Serials.Post();
    EXPECT_EQ(counted(), 1) << "a number taken back no longer counts";
    // Typed into row 1, which was just cleared. Row 2 still has S2, and this is the 1 that remains
    // counted.
    EXPECT_EQ(typeSerials(*w, {QStringLiteral("S9")}),
              QStringList{QStringLiteral("序列号输入错误，请检查！\r\n\r\n可能的原因有：\r\n\r\n  1、该序列号在系统中尚无库存。\r\n\r\n"
                                         "  2、您输入的不是当前商品的序列号。")});
    EXPECT_EQ(counted(), 1) << "a refused number does not count";
}

// Two windows want the same number for two transfers. What a window accepted while typing may be
// out of date by the time it saves, so the save has to look at the stock again.
TEST_P(SerialNumbersTest, TheServerRefusesASerialTheDepotNoLongerHoldsWhateverTheWindowShowed)
{
    receiveSerials();
    // Two separate bills of one unit each. The first is saved before the second is begun, so each
    // call gets its own number back.
    const QString first = transfer(1), second = transfer(1);
    auto late = window("TBC007", second, "SELECT *, ShiftToBlNo AS ShiftToBN FROM TBC008", "K1");
    EXPECT_EQ(typeSerials(*late, {QStringLiteral("S3")}), QStringList{}) << "K1 holds S3 while it is typed";
    auto early = window("TBC007", first, "SELECT *, ShiftToBlNo AS ShiftToBN FROM TBC008", "K1");
    EXPECT_EQ(typeSerials(*early, {QStringLiteral("S3")}), QStringList{});
    // From here on S3 is in K2, while the other window still has it typed in for K1.
    EXPECT_TRUE(early->Save());
    boxes.requests.clear();
    EXPECT_FALSE(late->Save());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("保存失败！"))) << boxes.requests.last().text.toStdString();
    // The refused save leaves no row behind for the second transfer, neither an out nor an in.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE OriginBlNo = '%1'").arg(second)), 0);
    EXPECT_EQ(serialsIn("K2"), QStringLiteral("S3"));
}

TEST_P(SerialNumbersTest, PartsAreStoredAsOneTextAndAClearedSerialGoesWithTheSave)
{
    direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'TBC025'"));
    // Defines group 1 with two parts, 1 and 2. The product is put into that group by the next
    // statement, and both have to be in place before the window is loaded.
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('TBC025', '1、[1:机身号,2:主板号]')"));
    direct(QStringLiteral("UPDATE TAF068 SET ListNoGroup = '1' WHERE PrdWithinNo = '9001'"));
    auto in = window("TBC013", QStringLiteral("RK1"), "SELECT * FROM TBC014", "K1");
    EXPECT_EQ(in->Groups().PartName(QStringLiteral("2")), QStringLiteral("主板号"));
    typeSerials(*in, {QStringLiteral("A1"), QStringLiteral("A2")}, QStringLiteral("1"));
    // Only row 1 gets its second part, so row 2 has A2 without a partner. The ten rows with
    // neither part are not what stops the save.
    typeSerials(*in, {QStringLiteral("B7")}, QStringLiteral("2"));
    EXPECT_FALSE(in->Save()) << "the second serial lacks its board number";
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("序列号填写不完整！")));
    // Row 1 gets the same B7 again, because typing starts from the top; row 2 gets the missing B8.
    typeSerials(*in, {QStringLiteral("B7"), QStringLiteral("B8")}, QStringLiteral("2"));
    EXPECT_TRUE(in->Save());
    // The parts are joined as part:number in order of the part. MIN picks the first of the two
    // texts, since "1:A1" sorts before "1:A2".
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(ListNo) FROM TBC025 WHERE BlNo = 'RK1'")), QStringLiteral("1:A1,2:B7"));

    auto read = window("TBC013", QStringLiteral("RK1"), "SELECT * FROM TBC014", "K1");
    EXPECT_EQ(listOf(read->Serials, {"1", "2"}).mid(0, 2), (QStringList{QStringLiteral("A1/B7"), QStringLiteral("A2/B8")}));
    read->Serials.First();
    read->Serials.Edit();
    // Both parts are cleared, since a row with one of them left would be incomplete and would stop
    // the save.
    read->Serials.FieldByName(QStringLiteral("1")).Clear();
    read->Serials.FieldByName(QStringLiteral("2")).Clear();
    read->Serials.Post();
    EXPECT_TRUE(read->Save());
    // The count and the text joined by a colon: one row is left, and its text is 1:A2,2:B8. The
    // cleared row was deleted and not stored empty.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || ':' || MIN(ListNo) FROM TBC025 WHERE BlNo = 'RK1'")), QStringLiteral("1:1:A2,2:B8"));
}

TEST_P(SerialNumbersTest, ARepeatedSerialWhileScanningBlipsAndIsCleared)
{
    QStringList heard;
    const TPcmSound blip = TSoundPlayer::ProgramSound(QStringLiteral("Blip")), chimes = TSoundPlayer::ProgramSound(QStringLiteral("Chimes"));
    // Sounds are told apart by their samples. One that is neither of the two is recorded as an
    // empty text, so an unexpected sound makes the comparison fail too.
    TSoundPlayer::SetOutput([&](const TPcmSound& sound) {
        heard << (sound.Samples == blip.Samples ? QStringLiteral("Blip") : sound.Samples == chimes.Samples ? QStringLiteral("Chimes") : QString());
    });
    auto in = window("TBC013", QStringLiteral("RK1"), "SELECT * FROM TBC014", "K1");
    // Set before anything is typed, because it decides how a repeat is reported: by a sound here,
    // not by a box.
    in->ScanMode()->setChecked(true);
    EXPECT_EQ(typeSerials(*in, {QStringLiteral("S1"), QStringLiteral("S1")}), QStringList{}) << "no box while scanning";
    EXPECT_EQ(heard, (QStringList{QStringLiteral("Chimes"), QStringLiteral("Blip")})) << "the first row complete, the repeat refused";
    // The first S1 stays and the repeat is emptied, which leaves row 2 free for the next scan.
    EXPECT_EQ(listOf(in->Serials, {"1"}).mid(0, 2), (QStringList{QStringLiteral("S1"), QString()}));
}

TEST_P(SerialNumbersTest, EnterWalksThePartsThenTheRowsThenOnToTheNextLineAndTheFinderShowsALine)
{
    // RK1: two of 9001, whose numbers have two parts (group 1), and two of 9002, of one part (group 2).
    direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'TBC025'"));
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('TBC025', '1、[1:机身号,2:主板号];2、[1:序列号]')"));
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, ListNoGroup = CASE WHEN PrdWithinNo = '9001' THEN 1 ELSE 2 END "
                          "WHERE PrdWithinNo IN ('9001', '9002')"));
    // Two units a line keep the walk short. The condition covers the whole bill, so at this point
    // it meets RK1's first line, and the second is inserted after it with its own 2.
    direct(QStringLiteral("UPDATE TBC014 SET Num = 2 WHERE BlNo = 'RK1'"));
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                          "('TBC013', 'RK1', 2, 2, '9002', '71', 2)"));
    QStringList heard;
    const TPcmSound chord = TSoundPlayer::ProgramSound(QStringLiteral("chord"));
    // Only the chord is recorded. Other sounds made while scanning are left out, so they cannot
    // disturb the count of moves to another line.
    TSoundPlayer::SetOutput([&](const TPcmSound& sound) {
        if (sound.Samples == chord.Samples) heard << QStringLiteral("chord");
    });
    auto w = window("TBC013", QStringLiteral("RK1"), "SELECT * FROM TBC014", "K1");
    w->show();
    w->ScanMode()->setChecked(true);
    TDBGrid* grid = w->SerialGrid();
    grid->setFocus();
    // The walk starts in row 1, part 1 of 9001; the first Enter is expected to leave from there.
    grid->SetSelectedColumn(grid->Columns().FindColumnByField(QStringLiteral("1")));
    // Where the cursor stands after each Enter: product, serial row, part.
    const auto where = [&] {
        const TColumn* column = grid->SelectedColumn();
        return QStringLiteral("%1/%2/%3").arg(w->Products.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed())
            .arg(w->Serials.FieldByName(QStringLiteral("RowNo")).AsInteger())
            .arg(column ? column->FieldName() : QString());
    };
    // For 9001 Enter goes through two parts before it changes the row; 9002 has one part, so the
    // row changes at once. The last entry repeats the one before it: at the end of the last line
    // Enter stays where it is.
    const QStringList walk = {QStringLiteral("9001/1/2"), QStringLiteral("9001/2/1"), QStringLiteral("9001/2/2"), QStringLiteral("9002/1/1"),
                              QStringLiteral("9002/2/1"), QStringLiteral("9002/2/1")};
    for (const QString& expected : walk) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(where(), expected);
    }
    EXPECT_EQ(heard, QStringList{QStringLiteral("chord")}) << "once, moving on to the second line";

    // "查找商品:" offers the bill's two products and shows the line of the one chosen.
    auto* finder = w->ProductFinder();
    QStringList offered;
    // A product's item has its code before the first tab. Items without a tab are passed over, and
    // the list is sorted because its order is not what is tested.
    for (const QString& item : finder->Items())
        if (item.contains(u'\t')) offered << item.section(u'\t', 0, 0).trimmed();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("9001"), QStringLiteral("9002")}));
    // Setting the value is enough to move the product line back from 9002, and the serial rows
    // follow it.
    finder->SetValue(QStringLiteral("9001"));
    EXPECT_EQ(w->Products.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(), QStringLiteral("9001"));
    EXPECT_EQ(w->Serials.RecordCount(), 2) << "its two rows shown";
}

// S1 is in stock for 9001 and is then typed for 9002. The message has to name both products, and
// the number must not stay in the row.
TEST_P(SerialNumbersTest, AnInBillRefusesASerialInStockWithAnotherProductNamingBoth)
{
    receiveSerials();
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1 WHERE PrdWithinNo = '9002'"));
    // RK2 copies RK1's head, so depot, company and state are the same and the product on its line
    // is what differs.
    direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, RecManNo, DepotNo, BlProcStateNo, "
                          "BlActStateNo) SELECT BlKindNo, 'RK2', OperationDt, BlDt, ComNo, DeptNo, EmpNo, RecManNo, DepotNo, BlProcStateNo, "
                          "BlActStateNo FROM TBC013 WHERE BlNo = 'RK1'"));
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                          "('TBC013', 'RK2', 1, 1, '9002', '71', 1)"));
    auto in = window("TBC013", QStringLiteral("RK2"), "SELECT * FROM TBC014", "K1");
    EXPECT_EQ(typeSerials(*in, {QStringLiteral("S1")}),
              QStringList{QStringLiteral("序列号：\"S1\"已经和商品：\"双门冰箱\" （编码9001）对应，\r\n而不能再和商品：\"挂式空调\" （编码9002）对应。")});
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("错误"));
    // RK2 has one unit, so the window has this one row, and it is empty again after the refusal.
    EXPECT_EQ(listOf(in->Serials, {"1"}), QStringList{QString()}) << "the value goes";
}

TEST_P(SerialNumbersTest, TheReceiptFormOffersTheWindowOnceItIsRegistered)
{
    auto receipts = make<modules::stock_receipts::TTBC001Form>(1000, 700);
    // SetUp has registered the lending module, and the receipt form of the other module shows both
    // actions. A failure names the action that is hidden.
    for (const char* action : {"ActListNumScan", "ActViewListNo"}) EXPECT_TRUE(receipts->Action(QString::fromLatin1(action))->isVisible()) << action;
}

} // namespace

ORVIA_BOTH_BACKENDS(SerialNumbersTest);
