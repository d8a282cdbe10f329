// The stock-in: the depot confirms that goods a receipt, a borrow-in or a
// purchase order announced have arrived. What it takes is written into the
// upstream lines as increments within their quantity and given back by a
// change or a delete; an order's stock-in keeps its order only in the link
// rows. Each product goes to its place in the depot. The keeper confirms the
// arrival on the server, which refuses what he may not do; with the
// confirmation off a stock-in is confirmed as it is saved.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/query/TRegisteredConditions.h"
#include "framework/forms/query/TCondGroupItem.h"
#include "framework/forms/query/TQueryTemplate.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/stock-receipts/assembly/TTBC034Form.h"
#include "modules/stock-receipts/assembly/TTBC036Form.h"
#include "modules/stock-receipts/requisition-returns/TTBC028_1Form.h"
#include "modules/stock-receipts/stockin/TTBC013Form.h"
#include "modules/stock-receipts/stockin/TTBC013FromEx.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "modules/stock-receipts/entry/TTBC015FormEx.h"
#include "modules/stock-receipts/inspection/TTBC013_1Form.h"
#include "modules/stock-receipts/inspection/TTBC013_1FormEx.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"
#include "modules/stock-receipts/serials/TAutoHookForm.h"
#include "modules/stock-out/StockOutModule.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/stock-receipts/stockin/TTBC013ImportDlg.h"
#include "modules/stock-receipts/variants/TImportVariantForms.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/grid/GridColumns.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/core/Exceptions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include "tests/support/LogIn.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Holds two depots, the receipt JH9 and two ways to get a stock-in: stockIn() enters one through
// the form as a user would, storedStockIn() writes one past the form in a chosen state.
// affirmOnServer() calls the confirmation without a form, so the server's own rules can be tested
// apart from the form's checks.
class StockInsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // Returns when the base set-up skipped or failed, as neither leaves this function by
        // itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // InDepotCheckMark is what sets K8 apart: it is 1 there, and the tests of the inspector's
        // entry keep their bills in K8 for that reason.
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState, InDepotCheckMark) "
                              "VALUES ('K9', 'K9', '九号库', 'C9', 0, 1, 0), ('K8', 'K8', '八号库', 'C9', 0, 1, 1)"));
        // K9 has two places, B1 with the smaller code; K8 none.
        direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, AscrpDepotNo, StopUseState) VALUES "
                              "('A1', '北区', 'B', 'K9', 1), ('B1', '南区', 'A', 'K9', 1)"));
        // The operation type that storedStockIn() writes and that the server gives to a stock-in
        // it makes from a receipt.
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC013_9', 'RK', '普通入库', 'TBC013', 1)"));
        // The depot's confirmation is in use in each test that does not turn it off itself.
        affirmations(true);
        // An approved receipt of 10 of 9001 and 4 of 9002 into K9.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "SquareManTypeNo, BlProcStateNo, BlActStateNo, OperationTypeNo) VALUES ('TBC001', 'JH9', '%1', '%1', 'C9', "
                              "'D9', 'E9', 'S1', 'K9', 'E9', 'WLDW', 'REA', 'Active', 'TBC001_9')")
                   .arg(storedDay(BusinessClock::today())));
        // AddupOutInNum is the count that stock-ins raise and give back. It starts at 0, so 10 + 4
        // = 14 pieces are waiting to be stocked in.
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum) VALUES "
                              "('TBC001', 'JH9', 1, 1, '9001', '71', 10, 0), ('TBC001', 'JH9', 2, 2, '9002', '71', 4, 0)"));
    }
    // Replaces the row of function 55, so it can be called again within a test to switch the
    // confirmation off. StopUseState 1 means in use, despite its name. The tests call it before
    // they make the forms that are to follow the new setting.
    void affirmations(bool inUse, int mode = 0)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '55'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('55', '出入库确认', %1, %2)")
                   .arg(inUse ? 1 : 0)
                   .arg(mode));
    }
    // One line for stockIn(), in the terms a user would type.
    struct Line {
        const char* product;
        double num;
        // The row mark of the upstream line the goods come from; it is not used for a stock-in
        // without an upstream bill.
        int sourceRow;
        // When a text is given, its first character decides: an empty text clears the place, any
        // other text is typed as it stands, blanks included.
        const char* place = nullptr; // none: the form's default
    };
    // A new stock-in of the upstream bill into the depot, its lines as given.
    std::unique_ptr<TTBC013Form> stockIn(const char* sourceKind, const char* source, std::initializer_list<Line> lines,
                                         const char* depot = "K9")
    {
        auto form = make<TTBC013Form>(1000, 700);
        // EXPECT is used here because ASSERT does not compile in a function that returns a value.
        // The form comes back even when a step failed.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        // The depot goes in before the lines, since the place a line starts with is one of this
        // depot's.
        type(*form, "DepotNo", QString::fromLatin1(depot));
        // An empty kind makes a free stock-in: neither the header nor its lines get a link to an
        // upstream bill.
        if (*sourceKind) {
            type(*form, "ShiftToBlKindNo", QString::fromLatin1(sourceKind));
            type(*form, "ShiftToBN", QString::fromLatin1(source));
        }
        for (const Line& l : lines) {
            form->datasetDetail.Append();
            // The line repeats the header's source and adds the row mark, which tells the save
            // which upstream line to count up.
            if (*sourceKind) {
                type(form->datasetDetail, "ShiftToBlKindNo", QString::fromLatin1(sourceKind));
                type(form->datasetDetail, "ShiftToBN", QString::fromLatin1(source));
                type(form->datasetDetail, "ShiftToBlRowMark", Variant(l.sourceRow));
            }
            type(form->datasetDetail, "PrdWithinNo", QString::fromLatin1(l.product));
            type(form->datasetDetail, "Num", Variant(l.num));
            if (l.place) type(form->datasetDetail, "DepositaryNo", *l.place ? Variant(QString::fromLatin1(l.place)) : Variant::null());
            form->datasetDetail.Post();
        }
        return form;
    }
    // Numbers compare as text here. It is read straight after a save, when the greatest number is
    // the one just given.
    QString lastNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC013")); }
    // A closed module form frees itself: whether the form is gone once the pending deletes ran.
    template <class Form>
    static bool closedAndFreed(std::unique_ptr<Form> form)
    {
        // The unique_ptr gives the form up first, because the form deletes itself and must not be
        // deleted a second time. The QPointer turns null when the form is destroyed, which is the
        // result returned.
        QPointer<Form> watched(form.release());
        QCoreApplication::processEvents();
        // In Qt, processEvents() does not carry out deleteLater() requests, so the deferred
        // deletes are sent on their own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }
    // By default, how much of JH9's first line, 10 of 9001, stock-ins have taken so far.
    QString stocked(const char* table = "TBC002", const char* field = "AddupOutInNum")
    {
        return text(QStringLiteral("SELECT %1 FROM %2 WHERE BlNo = 'JH9' AND RowMark = 1").arg(QLatin1String(field), QLatin1String(table)));
    }
    // The stored state of a stock-in: REA while it waits for the keeper, END once it is confirmed.
    QString state(const QString& no) { return text(QStringLiteral("SELECT BlProcStateNo FROM TBC013 WHERE BlNo = '%1'").arg(no)); }
    // The server's confirmation (or its cancel) of the bills, as the form's action sends it; the refusal, empty when none.
    QString affirmOnServer(const QStringList& bills, bool affirm)
    {
        try {
            // The scope names the bill kind, the handle the operator needs (2440 to confirm, 2441
            // to cancel) and the bills. A refusal arrives as an exception, which skips commit()
            // and whose text becomes the result.
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC013"), affirm ? 2440 : 2441, bills));
            bills::callProcedure(dm->DBConn, QStringLiteral("AffirmStockBills;1"),
                                 {{QStringLiteral("@BlNoList"), bills.join(u',')}, {QStringLiteral("@Affirm"), affirm ? 1 : 0}});
            scope.commit();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // Writes a stock-in with one line, 10 of 9001 with 8 qualified and none passed on, without any
    // rule being run. Its source number is X followed by its own number, so it does not point at
    // JH9 and leaves the receipt's counts alone. Tests that need other figures update the rows
    // afterwards.
    void storedStockIn(const char* no, const char* state, const char* sourceKind = "TBC001", const char* depot = "K9",
                       const char* place = "A1")
    {
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, DepotNo, RecManNo, BlProcStateNo, "
                              "BlActStateNo, OperationTypeNo, ShiftToBlKindNo, ShiftToBN, CheckupCompMark) VALUES ('TBC013', '%1', "
                              "'%5', 'C9', 'D9', 'E9', '%3', 'E9', '%2', 'Active', 'TBC013_9', '%4', 'X%1', 0)")
                   .arg(QLatin1String(no), QLatin1String(state), QLatin1String(depot), QLatin1String(sourceKind),
                        // As the account set writes a day, so that the month's range starting on it finds it.
                        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"))));
        // A null pointer for the place becomes the SQL word NULL, any other text is put in quotes.
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, DepositaryNo, "
                              "ExaQualityEligibleNum, AddupTurnEligibleNum) VALUES ('TBC013', '%1', 1, 1, '9001', '71', 10, %2, 8, 0)")
                   .arg(QLatin1String(no), place ? QStringLiteral("'%1'").arg(QLatin1String(place)) : QStringLiteral("NULL")));
    }
};

// Follows the 10 announced pieces of JH9's first line through a stock-in of 6, one refused for 5,
// a change from 6 to 2 and the delete, and checks after each step how much of the line counts as
// taken.
TEST_P(StockInsTest, AReceiptsLinesAreStockedInWithinWhatTheyAnnouncedAndGivenBackByAChangeOrADelete)
{
    auto form = stockIn("TBC001", "JH9", {{"9001", 6, 1}, {"9002", 4, 2, "   "}});
    // K9's place A1 has the code B and its place B1 the code A, so the default is B1, although its
    // number sorts after A1.
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).AsString(), QStringLiteral("B1"))
        << "no place remembered: the depot's place of the smallest code";
    EXPECT_EQ(save(*form), QString());
    const QString no = lastNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("RKD"))) << no.toStdString();
    EXPECT_EQ(state(no), QStringLiteral("REA")) << "the keeper confirms it";
    EXPECT_EQ(stocked(), QStringLiteral("6"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC014 WHERE BlNo = '%1' AND BlKindNo = 'TBC013' AND MainMeasUnitNo = '71'").arg(no)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC014 WHERE BlNo = '%1' AND DepositaryNo IS NULL").arg(no)), 1)
        << "a place of blanks is stored as none";
    // The save keeps the place used for this depot and product in TBC038, and the next stock-in of
    // the product starts from it.
    EXPECT_EQ(text(QStringLiteral("SELECT DepositaryNo FROM TBC038 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")), QStringLiteral("B1"));

    // More than the receipt has left: refused, and nothing taken.
    auto over = stockIn("TBC001", "JH9", {{"9001", 5, 1}});
    // 6 are taken already, and 6 + 5 = 11 would pass the 10 announced.
    EXPECT_TRUE(save(*over).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(stocked(), QStringLiteral("6"));
    // The remembered place comes first now.
    direct(QStringLiteral("UPDATE TBC038 SET DepositaryNo = 'A1' WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'"));
    auto rest = stockIn("TBC001", "JH9", {{"9001", 4, 1}});
    EXPECT_EQ(rest->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).AsString(), QStringLiteral("A1"));
    // Another depot places every line again: K8 has no places.
    type(*rest, "DepotNo", QStringLiteral("K8"));
    EXPECT_TRUE(rest->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).IsNull());
    type(*rest, "DepotNo", QStringLiteral("K9"));
    // The place follows each change of depot: none in K8, then the remembered A1 again when K9
    // comes back.
    EXPECT_EQ(rest->datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).AsString(), QStringLiteral("A1"));
    // Cancelled before it is saved, so its 4 pieces never count and the line still stands at 6 for
    // the change below.
    rest->Action(QStringLiteral("actCancel"))->Execute();

    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(2));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // The change replaces the stock-in's own share, 6 - 6 + 2 = 2; it neither adds the 2 to the 6
    // nor is held against them.
    EXPECT_EQ(stocked(), QStringLiteral("2"));

    // A serial number recorded on the first line, so that the delete has something to warn about
    // and to remove.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC013', '%1', 1, '9001', 'SN1', 1)").arg(no));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().text.contains(QStringLiteral("已记录序列号"))) << "the question warns of the serial numbers";
    EXPECT_EQ(stocked(), QStringLiteral("0"));
    // The second line's 4 pieces are given back as well, so the whole receipt is open again.
    EXPECT_EQ(text(QStringLiteral("SELECT AddupOutInNum FROM TBC002 WHERE BlNo = 'JH9' AND RowMark = 2")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025")), 0) << "its serial numbers go with it";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC014")), 0);
}

// With the confirmation switched off, saving may confirm the stock-in at once. The cases below
// vary the upstream bill and the place and name the state the saved bill must have.
TEST_P(StockInsTest, WithoutTheDepotsConfirmationAStockInWithEveryPlaceIsConfirmedAsItIsSaved)
{
    affirmations(false);
    storedOrder(QStringLiteral("CG9"), QStringLiteral("REA"), "9001", 1250);
    // The order gets 5 pieces, so the single piece stocked in against it below stays within what
    // it has.
    direct(QStringLiteral("UPDATE TBA002 SET Num = 5 WHERE BlNo = 'CG9'"));
    // Each case is one stock-in of a single piece of 9001. The bills of earlier cases stay in the
    // tables, and JH9's 10 pieces are enough for both cases that draw on it.
    const struct {
        const char* what;
        const char* sourceKind;
        const char* source;
        const char* place;
        const char* state;
    } cases[] = {{"a receipt's stock-in with its place", "TBC001", "JH9", nullptr, "END"},
                 {"a line without a place", "TBC001", "JH9", "", "REA"},
                 {"an order's stock-in, even without a place", "TBA001", "CG9", "", "END"},
                 {"a free stock-in, by its own number", "", "", nullptr, "END"}};
    // The cases run in this order in one account set, so a later save meets what earlier ones left
    // waiting; the count after the loop shows that the one without its place was not confirmed
    // along with another.
    for (const auto& c : cases) {
        auto form = stockIn(c.sourceKind, c.source, {{"9001", 1, 1, c.place}});
        ASSERT_EQ(save(*form), QString()) << c.what;
        const QString no = lastNo();
        EXPECT_EQ(state(no), QString::fromLatin1(c.state)) << c.what;
        // A bill confirmed by its save names the one who saved it as the one who confirmed it.
        if (QString::fromLatin1(c.state) == u"END")
            EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TBC013 WHERE BlNo = '%1'").arg(no)), dm->LoginInfo.HandlerNo) << c.what;
    }
    // A stock-in's save confirms what else of its upstream bill waits complete, never one without its places.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE BlProcStateNo = 'END'")), 3);
}

// A stock-in of an order is linked to it through TBC039 alone, and the quantity in that link row
// is what counts against the order. The test saves, exceeds, changes and finally blocks such a
// stock-in.
TEST_P(StockInsTest, AnOrdersStockInKeepsItsOrderInTheLinksOnlyAndTheServerHoldsItWithinTheOrder)
{
    storedOrder(QStringLiteral("CG9"), QStringLiteral("REA"), "9001", 1250);
    direct(QStringLiteral("UPDATE TBA002 SET Num = 5 WHERE BlNo = 'CG9'"));
    auto form = stockIn("TBA001", "CG9", {{"9001", 3, 1}});
    ASSERT_EQ(save(*form), QString());
    const QString no = lastNo();
    // The header and the line are stored with null source columns, although both were typed in the
    // form; the source is kept in the link row read below.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE BlNo = '%1' AND ShiftToBlKindNo IS NULL AND ShiftToBN IS NULL").arg(no)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC014 WHERE BlNo = '%1' AND ShiftToBN IS NULL AND ShiftToBlRowMark IS NULL").arg(no)), 1)
        << text(QStringLiteral("SELECT COALESCE(ShiftToBlKindNo,'-') || '/' || COALESCE(ShiftToBN,'-') || '/' || COALESCE(ShiftToBlRowMark,-1) FROM TBC014 WHERE BlNo = '%1'").arg(no)).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBlNo || '/' || ShiftToBlRowMark FROM TBC039 WHERE BlKindNo = 'TBC013' AND BlNo = '%1'").arg(no)),
              QStringLiteral("CG9/1"));
    // The link row carries the quantity taken from the order line, here the 3 of the stock-in's
    // line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ShiftToNum FROM TBC039 WHERE BlNo = '%1'").arg(no)).toDouble(), 3.0);

    // Another stock-in over what the order has left: refused.
    auto over = stockIn("TBA001", "CG9", {{"9001", 3, 1}});
    // 3 + 3 = 6 would pass the 5 ordered, and the refused save leaves no second link row.
    EXPECT_TRUE(save(*over).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC039")), 1);
    over->Action(QStringLiteral("actCancel"))->Execute();

    // Edited, it shows its order again; saved, the link follows the line.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    // The stored bill has no source columns filled, so the order's number and row shown while
    // editing must come from the link row.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), QStringLiteral("CG9"));
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsInteger(), 1);
    // The whole 5 ordered fit, because the stock-in's own 3 are not held against it when it is
    // changed.
    type(form->datasetDetail, "Num", Variant(5));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ShiftToNum FROM TBC039 WHERE BlNo = '%1'").arg(no)).toDouble(), 5.0);

    // Taken over by a goods receipt: neither changed nor deleted.
    direct(QStringLiteral("UPDATE TBC013 SET ShiftToBlKindNo = 'TBC001', ShiftToBN = 'JH9' WHERE BlNo = '%1'").arg(no));
    // The bill was changed in the table behind the form's back, so the list is read again before
    // the edit is tried.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_NE(form->GetFormState(), FormStates::Edit);
    ASSERT_FALSE(boxes.requests.isEmpty());
    // The message names the bill that took the stock-in over, here JH9, so the user can find it.
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已被其它单据引用（单据号码：JH9）"))) << boxes.requests.last().text.toStdString();
}

// Tests the confirmation and its cancel as the server carries them out: which bills of a list are
// confirmed, which are passed over, and which reasons refuse a request as a whole.
TEST_P(StockInsTest, TheServerConfirmsOnlyWhatWaitsAndTakesBackOnlyWhatNoLaterBillUsed)
{
    storedStockIn("RK1", "REA");
    storedStockIn("RK2", "END");
    storedStockIn("RK3", "REA");
    direct(QStringLiteral("UPDATE TBC013 SET OperationTypeNo = NULL WHERE BlNo = 'RK3'"));
    // One call with a mixed list goes through without a refusal: RK1 waits and is confirmed, RK2
    // is confirmed already, and RK3 is passed over because its operation type was removed.
    EXPECT_EQ(affirmOnServer({QStringLiteral("RK1"), QStringLiteral("RK2"), QStringLiteral("RK3")}, true), QString());
    EXPECT_EQ(state(QStringLiteral("RK1")), QStringLiteral("END"));
    EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TBC013 WHERE BlNo = 'RK1'")), dm->LoginInfo.HandlerNo);
    EXPECT_EQ(state(QStringLiteral("RK3")), QStringLiteral("REA")) << "without an operation type it waits";

    // The form names what it left out, and why.
    auto form = make<TTBC013Form>(1000, 700);
    form->Query(QStringLiteral("BlNo = 'RK3'"));
    // The server passes over RK3 without a word, so the form has to say it: its answer gives the
    // bill's number and the reason.
    EXPECT_TRUE(form->AffirmBills(true).contains(QStringLiteral("RK3：没有业务类型")));

    // Storage places required: a line without one refuses the list; a blank one leaves its bill out.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '73'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, StopUseState) VALUES ('73', 1)"));
    storedStockIn("RK4", "REA", "TBC001", "K9", nullptr);
    storedStockIn("RK5", "REA", "TBC001", "K9", "");
    // A refusal stops the whole request and its text comes back. A bill that is merely left out
    // gives no text at all, so for such a bill the stored state has to be looked at, as is done
    // for RK5 below.
    EXPECT_TRUE(affirmOnServer({QStringLiteral("RK4")}, true).contains(QStringLiteral("库位不能为空，不能进行入库确认")));
    EXPECT_EQ(affirmOnServer({QStringLiteral("RK5")}, true), QString());
    EXPECT_EQ(state(QStringLiteral("RK5")), QStringLiteral("REA"));

    // The cancel: refused once a transfer, a receipt or passed-on quality used the stock-in.
    const struct {
        // Each case has one statement that makes RK2 used, one that takes this back, and a part of
        // the message that must come.
        const char* what;
        const char* setUp;
        const char* undo;
        const char* refusal;
    } refusals[] = {{"a transfer", "INSERT INTO TBC007 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo) VALUES ('TBC007', 'DB1', 'TBC013', 'RK2')",
                     "DELETE FROM TBC007", "本单已被\"调拨单（DB1）\"引用，不能取消确认！"},
                    {"a receipt", "INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, ShiftToBN) "
                                  "VALUES ('TBC001', 'JH8', 1, 1, '9001', 1, 'TBC013', 'RK2')",
                     "DELETE FROM TBC002 WHERE BlNo = 'JH8'", "进货单（JH8）"},
                    {"passed-on quality", "UPDATE TBC014 SET AddupTurnEligibleNum = 2 WHERE BlNo = 'RK2'",
                     "UPDATE TBC014 SET AddupTurnEligibleNum = 0 WHERE BlNo = 'RK2'", "当前单据已发生质检调拨"}};
    // Each use is undone before the next is set up. Otherwise an earlier reason would still refuse
    // the cancel and hide whether the next one does.
    for (const auto& r : refusals) {
        direct(QString::fromUtf8(r.setUp));
        EXPECT_TRUE(affirmOnServer({QStringLiteral("RK2")}, false).contains(QString::fromUtf8(r.refusal))) << r.what;
        EXPECT_EQ(state(QStringLiteral("RK2")), QStringLiteral("END")) << r.what;
        direct(QString::fromUtf8(r.undo));
    }
    // With all three uses undone the same request goes through, so the refusals came from them and
    // from nothing else in RK2's rows.
    EXPECT_EQ(affirmOnServer({QStringLiteral("RK2")}, false), QString());
    EXPECT_EQ(state(QStringLiteral("RK2")), QStringLiteral("REA"));
    // storedStockIn() wrote 8 as qualified; after the cancel the field is null, not 0.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ExaQualityEligibleNum FROM TBC014 WHERE BlNo = 'RK2'")).isNull())
        << "the quality values of the confirmation go with it";
}

// Separates two conditions of a confirmation: the operator needs the handle for it, and he has to
// be a keeper of the bill's depot.
TEST_P(StockInsTest, AnOperatorWhoKeepsNoneOfTheDepotsIsRefusedByTheServer)
{
    storedStockIn("RK1", "REA");
    // Login 2 gets the handle to confirm, 2440, but not 2441 to cancel. The first refusal below
    // can therefore only be about the depot, and the last one only about the handle.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3211, 2440), (2, 3211, 104)"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_TRUE(affirmOnServer({QStringLiteral("RK1")}, true).contains(QStringLiteral("您不是当前仓库管理员，不能进行入库确认")));
    EXPECT_EQ(state(QStringLiteral("RK1")), QStringLiteral("REA"));
    // Kept by him, or with confirmations open to everyone (mode 1), it goes.
    direct(QStringLiteral("INSERT INTO TAF089 (DepotNo, ManageEmpNo) VALUES ('K9', '0002')"));
    EXPECT_EQ(affirmOnServer({QStringLiteral("RK1")}, true), QString());
    EXPECT_EQ(state(QStringLiteral("RK1")), QStringLiteral("END"));
    // The employee number entered as K9's keeper is also the one stored as having confirmed the
    // bill, as both stand for login 2.
    EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TBC013 WHERE BlNo = 'RK1'")), QStringLiteral("0002"));
    // Without the cancel's handle he cannot take it back.
    EXPECT_FALSE(affirmOnServer({QStringLiteral("RK1")}, false).isEmpty());
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

// A stock-in that came from a transfer, and one that is confirmed, must survive a delete. The test
// tries the form first and then calls the rule directly, so that only the server is left to
// refuse.
TEST_P(StockInsTest, ARelatedOrConfirmedStockInIsNotDeletedEvenByARequestThatBypassesTheForm)
{
    storedStockIn("RK1", "REA", "TBC007");
    storedStockIn("RK2", "END");
    auto form = make<TTBC013Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // The result is empty although nothing is deleted, because the form stops before a delete is
    // sent. The count on the next line is what proves that the bill is still there.
    EXPECT_TRUE(deleteRow(*form, "BlNo", "RK1", {IDOK}).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE BlNo = 'RK1'")), 1) << "the form refuses before asking";
    // The rule without the form's check: the server refuses inside the delete.
    for (const char* no : {"RK1", "RK2"}) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no))));
        // The rule works on the bill that is loaded, so the row just located is loaded before the
        // delete is asked of it.
        form->ReloadCurrentBill();
        try {
            form->GetRule()->SaveBill(SaveModes::Delete);
            // Reached only when the delete raised no exception; the catch below takes the refusal.
            ADD_FAILURE() << no << " was deleted";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("不能删除"))) << e.what();
        }
        // The line is still stored as well, so a refused delete does not leave a header without
        // its lines.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC014 WHERE BlNo = '%1'").arg(QLatin1String(no))), 1);
    }
}

TEST_P(StockInsTest, TheInspectorsQuantitiesAreHeldByTheServerAndTheCheckCompletesAndReopensThere)
{
    // K8 checks quality on arrival; 9002 needs checking, 9001 not.
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1 WHERE PrdWithinNo = '9002'"));
    storedStockIn("RK7", "END", "TBC001", "K8", nullptr);
    // storedStockIn() wrote 8 as qualified; cleared, the first line starts unchecked like the
    // second.
    direct(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = NULL WHERE BlNo = 'RK7'"));
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnEligibleNum) "
                          "VALUES ('TBC013', 'RK7', 2, 2, '9002', '71', 10, 0)"));
    // Calls the server's check without the form and returns the refusal, empty when there was
    // none. Mode 1 goes with handle 2442 and tests the quantities, mode 2 with 2443 completes the
    // check, and mode 3 with 2444 opens it again.
    const auto check = [&](int mode, int handle) {
        try {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC013"), handle, {QStringLiteral("RK7")}));
            bills::callProcedure(dm->DBConn, QStringLiteral("StockInCheck;1"), {{QStringLiteral("@BlNoList"), QStringLiteral("RK7")}, {QStringLiteral("@Mode"), mode}});
            scope.commit();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // Rows written past the server: 8 qualified and 3 scrapped of 10 are refused.
    direct(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = 8, ExaQualityRejectNum = 3 WHERE BlNo = 'RK7' AND RowMark = 2"));
    // 8 + 3 = 11 is more than the 10 that came in, so the sum is refused even when the rows were
    // written without the form.
    EXPECT_TRUE(check(1, 2442).contains(QStringLiteral("合格数、不合格数、报废数之和不能大于入库数！")));
    direct(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = NULL, ExaQualityRejectNum = NULL WHERE BlNo = 'RK7'"));
    // Both lines have no qualified quantity now, but only 9002 needs one; the first line is filled
    // in when the check completes.
    EXPECT_TRUE(check(2, 2443).contains(QStringLiteral("有质检合格数量为空的记录"))) << "a checked product without its qualified quantity";

    auto form = make<TTBC013Form>(1000, 700);
    EXPECT_FALSE(form->Action(QStringLiteral("ActInDepotCheck"))->isVisible()) << "not given to the super user either";
    form->Query(QStringLiteral("BlNo = 'RK7'"));
    // No bill is marked yet, and the action works on marked bills, not on the one under the
    // cursor.
    EXPECT_EQ(form->CompleteCheck(), QStringLiteral("请勾选需要检验完成的记录！"));
    // The inspector's entry: qualified 7 of 10 names him and the time, and leaves 3 unqualified.
    ASSERT_TRUE(form->InDepotCheck());
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("RowMark"), Variant(2)));
    // Typing the qualified quantity fills in the rest of the line: the inspector becomes the one
    // logged in, and what is neither qualified nor scrapped becomes unqualified, 10 - 7 = 3.
    type(form->datasetDetail, "ExaQualityEligibleNum", Variant(7));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ExaQualityManNo")).AsString(), dm->LoginInfo.HandlerNo);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ExaQualityUnEligibleNum")).AsFloat(), 3.0);
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_FALSE(form->InDepotCheckMode());
    EXPECT_EQ(state(QStringLiteral("RK7")), QStringLiteral("END")) << "the inspection keeps the confirmation";
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExaQualityEligibleNum FROM TBC014 WHERE BlNo = 'RK7' AND RowMark = 2")).toDouble(), 7.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExaQualityUnEligibleNum FROM TBC014 WHERE BlNo = 'RK7' AND RowMark = 2")).toDouble(), 3.0);

    // The list holds RK7 alone, so marking everything marks just this bill.
    form->Marks().ToggleCheckAll();
    EXPECT_EQ(form->CompleteCheck(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE BlNo = 'RK7' AND CheckupCompMark = 1")), 1);
    // Nothing was entered for the first line; completing the check gives it its full quantity of
    // 10 as qualified.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExaQualityEligibleNum FROM TBC014 WHERE BlNo = 'RK7' AND RowMark = 1")).toDouble(), 10.0)
        << "a product that needs no check passes whole";
    EXPECT_FALSE(check(2, 2443).isEmpty()) << "completed once";
    // Qualified goods passed on: no recheck.
    direct(QStringLiteral("UPDATE TBC014 SET AddupTurnEligibleNum = 1 WHERE BlNo = 'RK7' AND RowMark = 2"));
    // One qualified piece of the second line counts as passed on, which is enough to keep the
    // check closed.
    EXPECT_TRUE(check(3, 2444).contains(QStringLiteral("当前单据已发生质检调拨，不能重检！")));
    direct(QStringLiteral("UPDATE TBC014 SET AddupTurnEligibleNum = 0 WHERE BlNo = 'RK7'"));
    EXPECT_EQ(form->UnCompleteCheck(), QString());
    // Opening the check again takes back both the mark and the time of completion.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC013 WHERE BlNo = 'RK7' AND CheckupCompMark = 0 AND CheckupCompTime IS NULL")), 1);
}

// Covers the inspector's shortcut that qualifies the rows of a bill at once, the depot that a
// query without a number needs, and the lower limit that recorded serial numbers put on a line's
// quantity.
TEST_P(StockInsTest, TheInspectorQualifiesEveryCheckedRowAtOnceAndARowKeepsAsManyAsItsSerialNumbers)
{
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1 WHERE PrdWithinNo = '9002'"));
    storedStockIn("RK6", "END", "TBC001", "K8", nullptr);
    // The second line already has 2 scrapped, so that qualifying it may not simply take over the
    // full quantity.
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ExaQualityRejectNum, "
                          "AddupTurnEligibleNum) VALUES ('TBC013', 'RK6', 2, 2, '9002', '71', 10, 2, 0)"));
    auto form = make<TTBC013Form>(1000, 700);
    EXPECT_EQ(form->Action(QStringLiteral("ActStorageQuery")), nullptr) << "no stock query installed";
    // Without a bill number a depot must be chosen.
    boxes.requests.clear();
    // Neither a bill number nor a depot has been given, so the query stops with a message and the
    // list stays empty.
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("必须选择一个仓库作为查询条件!"));
    EXPECT_TRUE(form->datasetResult.IsEmpty());
    form->QueryDepot()->SetValues(QStringLiteral("K8"));
    form->RunQuery(form->GetStartCondition(), false, true);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);

    // The box belongs to the check alone: hidden while browsing, shown once the check starts and
    // hidden again after the save.
    EXPECT_TRUE(form->AllEligibleBox()->isHidden());
    ASSERT_TRUE(form->InDepotCheck());
    EXPECT_FALSE(form->AllEligibleBox()->isHidden());
    // The inspector is picked before the box is ticked, because ticking it writes his number into
    // the rows it qualifies.
    form->InspectorCombo()->SetValue(QStringLiteral("E9"));
    form->AllEligibleBox()->setChecked(true);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("RowMark"), Variant(2)));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum")).AsFloat(), 8.0) << "10 less the 2 scrapped";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ExaQualityManNo")).AsString(), QStringLiteral("E9"));
    // 10 - 8 - 2 = 0: the scrapped pieces are not counted as unqualified a second time.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ExaQualityUnEligibleNum")).AsFloat(), 0.0);
    EXPECT_EQ(save(*form), QString());
    EXPECT_TRUE(form->AllEligibleBox()->isHidden());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExaQualityEligibleNum FROM TBC014 WHERE BlNo = 'RK6' AND RowMark = 2")).toDouble(), 8.0);

    // Fewer than the row's serial numbers: the quantity goes back to their count.
    storedStockIn("RK5", "REA");
    // Three serial numbers on RK5's only line, whose quantity is 10.
    for (const char* serial : {"S1", "S2", "S3"})
        direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC013', 'RK5', 1, '9001', '%1', 1)")
                   .arg(QLatin1String(serial)));
    form->Query(QStringLiteral("BlNo = 'RK5'"));
    editBill(*form, QStringLiteral("RK5"));
    form->datasetDetail.First();
    boxes.requests.clear();
    type(form->datasetDetail, "Num", Variant(2));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("商品数量不能小于该商品序列号个数"));
    // The typed 2 is replaced by 3, the number of serial numbers, and not by the 10 that stood
    // there before.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 3.0);
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// With the confirmation in use, the entry form splits the stock-ins over two pages with a list
// form on each; without it there is a single list. The test stores one waiting and one confirmed
// bill and looks for each in its place.
TEST_P(StockInsTest, TheMenusStockInShowsTheWaitingAndTheConfirmedOnTwoPagesAndLeavingAPageLeavesIt)
{
    storedStockIn("RK4", "REA");
    storedStockIn("RK3", "END");
    auto entry = make<TTBC013FromEx>(1000, 700);
    ASSERT_TRUE(entry->AffirmSwitchOn);
    EXPECT_FALSE(entry->BillProcStatePage()->isHidden());
    ASSERT_NE(entry->PageForm(0), nullptr) << "the first page opens at once";
    EXPECT_EQ(entry->PageForm(1), nullptr) << "the second on its first visit";
    // The condition 1=1 narrows nothing, so it is the page itself that keeps the confirmed RK3 out
    // of this list.
    entry->PageForm(0)->Query(QStringLiteral("1=1"));
    EXPECT_EQ(listOf(entry->PageForm(0)->datasetResult, {"BlNo"}), QStringList{QStringLiteral("RK4")});
    // Turning to the page is what makes its form, so the page has to be changed before the form is
    // asked for.
    entry->BillProcStatePage()->setCurrentIndex(1);
    ASSERT_NE(entry->PageForm(1), nullptr);
    entry->PageForm(1)->Query(QStringLiteral("1=1"));
    EXPECT_EQ(listOf(entry->PageForm(1)->datasetResult, {"BlNo"}), QStringList{QStringLiteral("RK3")});
    EXPECT_FALSE(entry->PageForm(1)->Action(QStringLiteral("actAppend"))->isVisible()) << "confirmed bills are not entered here";
    // The close is asked of the form on the page, but it is the entry form around it that has to
    // go. Waiting events are run before that is looked at.
    entry->PageForm(1)->Action(QStringLiteral("actClose"))->Execute();
    QCoreApplication::processEvents();
    EXPECT_FALSE(entry->isVisible()) << "退出 of a page closes the entry form";

    affirmations(false);
    // A new entry form is made after the switch was turned off; the earlier one was built with two
    // pages.
    auto single = make<TTBC013FromEx>(1000, 700);
    EXPECT_TRUE(single->BillProcStatePage()->isHidden());
    ASSERT_NE(single->SingleForm(), nullptr);
    single->SingleForm()->Query(QStringLiteral("1=1"));
    EXPECT_EQ(single->SingleForm()->datasetResult.RecordCount(), 2) << "one list of every stock-in";
}

// Does for the inspection and the stock-out what the test before does for the stock-in. The
// inspection has three pages (waiting, confirmed, check completed), the stock-out two, and each
// page must offer only the actions that fit its bills.
TEST_P(StockInsTest, TheMenusInspectionAndStockOutShowTheirBillsOnAPagePerStateEachOfferingWhatItsBillsAllow)
{
    // Both modules are registered first, as the lookups below go through the registry and the
    // stock-out entry takes its inner form from there.
    modules::stock_out::registerStockOutModule();
    registerStockReceiptsModule();
    EXPECT_EQ(FindBillClassEntry(u"TBC013_1")->formClass, &TTBC013_1FormEx::staticMetaObject);
    EXPECT_EQ(FindBillClassEntry(u"TBC015")->formClass, &TTBC015FormEx::staticMetaObject) << "the entry form takes the menu's code";
    // Login 1 gets the three handles of the inspection. With the rights in place, an action that
    // is hidden below is hidden because of its page.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (1, 3247, 2442), (1, 3247, 2443), (1, 3247, 2444)"));
    storedStockIn("RK4", "REA");
    storedStockIn("RK3", "END");
    storedStockIn("RK2", "END");
    // Three bills, one for each page: RK4 waits, RK3 is confirmed but not checked through, and RK2
    // is confirmed with its check completed.
    direct(QStringLiteral("UPDATE TBC013 SET CheckupCompMark = 1 WHERE BlNo = 'RK2'"));

    auto inspection = make<TTBC013_1FormEx>(1000, 700);
    EXPECT_EQ(inspection->BillProcStatePage()->count(), 3);
    ASSERT_NE(inspection->PageForm(0), nullptr);
    // Each page is visited once so that its form exists before the loop below asks for it.
    for (int page : {1, 2}) inspection->BillProcStatePage()->setCurrentIndex(page);
    // Each page's bills, and the inspection's actions its bills allow.
    const struct {
        int page;
        const char* bills;
        bool inspect, complete, recheck;
    } pages[] = {{0, "RK4", false, false, false}, {1, "RK3", true, true, false}, {2, "RK2", false, false, true}};
    // The same condition is asked on each page, so the differences in the lists come from the
    // pages. A check can be entered or completed only for confirmed bills still open, and reopened
    // only for completed ones.
    for (const auto& p : pages) {
        TvqQueryInputForm* form = inspection->PageForm(p.page);
        ASSERT_NE(form, nullptr) << p.page;
        form->Query(QStringLiteral("BlNo LIKE 'RK%'"));
        EXPECT_EQ(listOf(form->datasetResult, {"BlNo"}).join(u','), QString::fromLatin1(p.bills)) << p.page;
        EXPECT_EQ(form->Action(QStringLiteral("ActInDepotCheck"))->isVisible(), p.inspect) << p.page;
        EXPECT_EQ(form->Action(QStringLiteral("ActCompleteCheck"))->isVisible(), p.complete) << p.page;
        EXPECT_EQ(form->Action(QStringLiteral("ActUnCompleteCheck"))->isVisible(), p.recheck) << p.page;
    }
    inspection->PageForm(2)->Action(QStringLiteral("actClose"))->Execute();
    // The pointer is moved away and is empty from here on; the entry form must not be used after
    // this line.
    EXPECT_TRUE(closedAndFreed(std::move(inspection))) << "退出 of a page closes the entry form";

    // The stock-out entry hosts the registered stock-out form: waiting and confirmed apart.
    direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, DepotNo, RecManNo, BlProcStateNo, "
                          "BlActStateNo) VALUES ('TBC015', 'CK8', '%1', '%1', 'C9', 'D9', 'E9', 'K9', 'E9', 'REA', 'Active'), "
                          "('TBC015', 'CK9', '%1', '%1', 'C9', 'D9', 'E9', 'K9', 'E9', 'END', 'Active')")
               .arg(storedDay(BusinessClock::today())));
    auto out = make<TTBC015FormEx>(1000, 700);
    ASSERT_TRUE(out->AffirmSwitchOn);
    ASSERT_NE(out->HostedForm(0), nullptr);
    out->BillProcStatePage()->setCurrentIndex(1);
    ASSERT_NE(out->HostedForm(1), nullptr);
    // Page 0 has to list the waiting CK8 and page 1 the confirmed CK9, although the condition fits
    // both.
    for (const auto& [page, bill] : {std::pair{0, "CK8"}, std::pair{1, "CK9"}}) {
        out->HostedForm(page)->Query(QStringLiteral("BlNo LIKE 'CK%'"));
        EXPECT_EQ(listOf(out->HostedForm(page)->datasetResult, {"BlNo"}).join(u','), QString::fromLatin1(bill)) << page;
    }
    EXPECT_FALSE(out->HostedForm(1)->Action(QStringLiteral("actAppend"))->isVisible()) << "confirmed bills are not entered here";
    // A bill that still waits has no confirmation to cancel, so the waiting page does not offer
    // it.
    EXPECT_FALSE(out->HostedForm(0)->Action(QStringLiteral("ActCancelOutInDepotAffirm"))->isVisible());
    out->HostedForm(1)->Action(QStringLiteral("actClose"))->Execute();
    EXPECT_TRUE(closedAndFreed(std::move(out)));

    affirmations(false);
    auto single = make<TTBC015FormEx>(1000, 700);
    EXPECT_TRUE(single->BillProcStatePage()->isHidden());
    ASSERT_NE(single->HostedSingleForm(), nullptr);
    single->HostedSingleForm()->Query(QStringLiteral("BlNo LIKE 'CK%'"));
    EXPECT_EQ(single->HostedSingleForm()->datasetResult.RecordCount(), 2) << "one list of every stock-out";
}

// The matching dialog is made on first use and then kept. The test opens it once through the
// action and twice by the method and compares what it gets.
TEST_P(StockInsTest, TheStockInsActionInOpensTheMatchingOfContractSerialNumbersOnceMade)
{
    auto form = make<TTBC013Form>(1000, 700);
    QStringList shown;
    // Takes the place of showing the dialog: it notes the title and answers with cancel, so no
    // matching is run.
    form->runMatchingDialog = [&](TvqDialog& d) {
        shown << d.windowTitle();
        return int(mrCancel);
    };
    ASSERT_NE(form->Action(QStringLiteral("inDept")), nullptr);
    EXPECT_EQ(form->Action(QStringLiteral("inDept"))->text(), QStringLiteral("入库"));
    form->Action(QStringLiteral("inDept"))->Execute();
    TAutoHookForm* first = form->ShowSerialMatching();
    // Two openings so far, one by the action and one by the method, and both show the same dialog.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("自动钩稽入库商品序号"), QStringLiteral("自动钩稽入库商品序号")}));
    EXPECT_EQ(form->ShowSerialMatching(), first) << "made once, with the form";
    // The form is the dialog's parent, so Qt deletes the dialog together with the form and the
    // caller must not delete it.
    EXPECT_EQ(first->parent(), form.get());
}

// InputMode() tells which fields a bill opens: 2 for a free new bill, 1 for one filled from an
// upstream bill, 3 for a changed stock-in of a transfer and 4 for the inspection. The test brings
// a form into each of them and looks at columns, controls and line actions.
TEST_P(StockInsTest, WhatALineOpensFollowsWhereTheBillCameFromAndTheCheckOpensOnlyLinesThatNeedIt)
{
    // A column that does not exist counts as read-only, so a check for an open field also proves
    // that the column is there.
    const auto readOnly = [](TTBC013Form& form, const char* field) {
        TColumn* c = form.DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field));
        return c ? c->ReadOnly() : true;
    };
    // A control that is not found counts as disabled, for the same reason.
    const auto enabled = [](TTBC013Form& form, const char* control) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(control));
        return w && w->isEnabled();
    };
    // A free new bill: every line field but the inspector's; lines are added by hand.
    auto free = make<TTBC013Form>(1000, 700);
    ASSERT_TRUE(free->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(free->InputMode(), 2);
    EXPECT_FALSE(readOnly(*free, "Num"));
    EXPECT_FALSE(readOnly(*free, "PrdWithinNo"));
    EXPECT_TRUE(readOnly(*free, "ExaQualityEligibleNum"));
    EXPECT_TRUE(free->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    // The line's place list offers the depot's places in use.
    type(*free, "DepotNo", QStringLiteral("K9"));
    EXPECT_EQ(free->DepositaryFilter(), QStringLiteral("AscrpDepotNo = 'K9' AND StopUseState = 1"));
    TColumn* place = free->DetailGrid()->Columns().FindColumnByField(QStringLiteral("DepositaryNo"));
    ASSERT_TRUE(place && place->Editor());
    // The data source is declared before the editor that is made on it, so the editor is destroyed
    // first and never outlives its source.
    TDataSource source;
    source.setDataSet(&free->datasetDetail);
    // The column's editor is made by hand without a parent, so the unique_ptr owns it. This gives
    // the test the very list a user gets in the cell.
    std::unique_ptr<QWidget> editor(place->Editor()->Create(nullptr, &source, QStringLiteral("DepositaryNo")));
    auto* places = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->Filter(), free->DepositaryFilter());
    EXPECT_TRUE(places->Filtered());
    // Answers for the questions that cancelling a bill with entries may ask.
    boxes.answers = {IDOK, IDYES};
    free->Action(QStringLiteral("actCancel"))->Execute();

    // Filled from a receipt: who, where and what are the receipt's; places and quantities stay open, no line is added.
    auto depot = std::make_unique<TTBC013Form>();
    depot->setDataModule(dm.get());
    // This call starts the new bill and fills it from the receipt by itself; no append action is
    // run before it.
    depot->DoDepotAction(QStringLiteral("TBC001"), QStringLiteral("JH9"));
    ASSERT_EQ(depot->GetFormState(), FormStates::Append);
    EXPECT_EQ(depot->InputMode(), 1);
    EXPECT_TRUE(depot->ImportedBill());
    EXPECT_TRUE(readOnly(*depot, "PrdWithinNo"));
    EXPECT_FALSE(readOnly(*depot, "DepositaryNo"));
    EXPECT_FALSE(readOnly(*depot, "Num")) << "a receipt's stock-in may take part of a line";
    EXPECT_FALSE(enabled(*depot, "cmbComNo"));
    EXPECT_FALSE(enabled(*depot, "cmbDepotNo"));
    EXPECT_TRUE(enabled(*depot, "edtMemo"));
    EXPECT_FALSE(depot->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    // Lines may be taken out of a bill filled from a receipt but not added, so it can take in less
    // than the receipt announced but nothing foreign to it.
    EXPECT_TRUE(depot->Action(QStringLiteral("actDeleteDetail"))->isEnabled());
    EXPECT_EQ(save(*depot), QString());
    // The mark lasts only while the imported bill is being entered; the save clears it.
    EXPECT_FALSE(depot->ImportedBill());

    // A transfer's stock-in keeps the transferred quantities and lines when changed.
    storedStockIn("RK7", "REA", "TBC007");
    auto form = make<TTBC013Form>(1000, 700);
    form->Query(QStringLiteral("BlNo = 'RK7'"));
    editBill(*form, QStringLiteral("RK7"));
    // A transfer's stock-in may only be placed: its quantities are fixed and its lines can be
    // neither added nor removed.
    EXPECT_EQ(form->InputMode(), 3);
    EXPECT_TRUE(readOnly(*form, "Num"));
    EXPECT_FALSE(readOnly(*form, "DepositaryNo"));
    EXPECT_FALSE(form->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDeleteDetail"))->isEnabled());
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_FALSE(readOnly(*form, "Num")) << "the next bill's quantities are open again";

    // The check: the inspector's fields of lines that need checking only, and within the line's quantity.
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1 WHERE PrdWithinNo = '9002'"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (1, 3211, 2442)"));
    storedStockIn("RK6", "END", "TBC001", "K8", nullptr);
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnEligibleNum) "
                          "VALUES ('TBC013', 'RK6', 2, 2, '9002', '71', 10, 0)"));
    auto check = make<TTBC013Form>(1000, 700);
    check->Query(QStringLiteral("BlNo = 'RK6'"));
    ASSERT_TRUE(check->InDepotCheck());
    EXPECT_EQ(check->InputMode(), 4);
    EXPECT_FALSE(check->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    // The same column is closed on one line and open on the next, so what it allows has to be
    // worked out again whenever the cursor moves to another line.
    ASSERT_TRUE(check->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    EXPECT_TRUE(readOnly(*check, "ExaQualityEligibleNum")) << "9001 needs no check";
    ASSERT_TRUE(check->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9002"))));
    EXPECT_FALSE(readOnly(*check, "ExaQualityEligibleNum"));
    EXPECT_TRUE(readOnly(*check, "Num"));
    type(check->datasetDetail, "ExaQualityRejectNum", Variant(3));
    boxes.requests.clear();
    // With 3 scrapped, 8 qualified would make 11 of 10. The entry is broken off with EAbort after
    // the message, and then 7 is taken, since 3 + 7 = 10 just fits.
    EXPECT_THROW(type(check->datasetDetail, "ExaQualityEligibleNum", Variant(8)), EAbort);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("合格数、不合格数、报废数之和不能大于入库数！"));
    type(check->datasetDetail, "ExaQualityEligibleNum", Variant(7));
    check->datasetDetail.Post();
    EXPECT_EQ(save(*check), QString());
    // 10 - 7 - 3 = 0, stored as a number although nobody typed it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExaQualityUnEligibleNum FROM TBC014 WHERE BlNo = 'RK6' AND RowMark = 2")).toDouble(), 0.0);
    EXPECT_TRUE(readOnly(*check, "ExaQualityEligibleNum")) << "after the check only the check writes them";
}

// Sets one condition of the query panel at a time and compares the bills found. Then come the
// conditions that depend on another one, and the bill number that overrides the rest.
TEST_P(StockInsTest, TheQueryNarrowsByWhatThePanelHoldsAndANumberAloneFindsItsStockIns)
{
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                          "VALUES ('TBC001_9', 'PJ', '普通进货', 'TBC001', 1)"));
    // The three bills differ in state, in the place of their line and in the kind of their
    // upstream bill, so each condition below can be told by the bills it leaves.
    storedStockIn("RK4", "REA");
    storedStockIn("RK3", "END", "TBC001", "K9", "B1");
    storedStockIn("RK2", "END", "TBC005");
    auto form = make<TTBC013Form>(1000, 700);
    // A depot is needed as long as no bill number is typed, and all three bills lie in K9.
    form->QueryDepot()->SetValues(QStringLiteral("K9"));
    // Builds the condition from the panel as it stands, runs it and returns the numbers sorted, so
    // the order of the list does not matter.
    const auto found = [&] {
        form->RunQuery(form->GetStartCondition(), false, true);
        QStringList bills = listOf(form->datasetResult, {"BlNo"});
        bills.sort();
        return bills.join(u',');
    };
    EXPECT_EQ(found(), QStringLiteral("RK2,RK3,RK4")) << "this month's stock-ins of the depot";
    // Each case sets one condition and takes it back. None of the products has serial numbers, so
    // all three bills count as registered and none as still to be registered.
    const struct {
        const char* what;
        std::function<void()> choose, undo;
        const char* bills;
    } cases[] = {
        {"unconfirmed", [&] { form->QueryAffirmState()->button(1)->click(); }, [&] { form->QueryAffirmState()->button(0)->click(); }, "RK4"},
        {"confirmed", [&] { form->QueryAffirmState()->button(2)->click(); }, [&] { form->QueryAffirmState()->button(0)->click(); }, "RK2,RK3"},
        {"a place of a line", [&] { form->QueryPlace()->SetValues(QStringLiteral("B1")); }, [&] { form->QueryPlace()->SetValues(QString()); }, "RK3"},
        {"an upstream kind", [&] { form->QuerySourceKind()->SetValues(QStringLiteral("TBC005")); },
         [&] { form->QuerySourceKind()->SetValues(QString()); }, "RK2"},
        {"registered (no serial products)", [&] { form->QueryRegisterState()->button(1)->click(); },
         [&] { form->QueryRegisterState()->button(0)->click(); }, "RK2,RK3,RK4"},
        {"to be registered", [&] { form->QueryRegisterState()->button(3)->click(); },
         [&] { form->QueryRegisterState()->button(0)->click(); }, ""},
    };
    // The undo keeps the conditions from adding up; without it a case would be narrowed by those
    // before it too.
    for (const auto& c : cases) {
        c.choose();
        EXPECT_EQ(found(), QString::fromLatin1(c.bills)) << c.what;
        c.undo();
    }
    // Operation types of the upstream bills are asked for one kind only.
    EXPECT_FALSE(form->QuerySourceOperationType()->isEnabled());
    form->QuerySourceKind()->SetValues(QStringLiteral("TBC001"));
    // Setting the values from code is followed by the change signal by hand, and it is on this
    // signal that the field for operation types opens or closes.
    Q_EMIT form->QuerySourceKind()->VQOnChange();
    EXPECT_TRUE(form->QuerySourceOperationType()->isEnabled());
    form->QuerySourceOperationType()->SetValues(QStringLiteral("TBC001_9"));
    // The upstream operation type is not a column of the stock-in, so it is asked for through the
    // upstream bills of the one kind chosen.
    EXPECT_TRUE(form->GetStartCondition().LiteralText().contains(QStringLiteral("ShiftToBN IN (SELECT BlNo FROM TBC001 WHERE OperationTypeNo IN")));
    form->QuerySourceKind()->SetValues(QStringLiteral("TBC001,TBC005"));
    Q_EMIT form->QuerySourceKind()->VQOnChange();
    EXPECT_FALSE(form->QuerySourceOperationType()->isEnabled());
    // The chosen type is still in the field, but a closed field asks nothing.
    EXPECT_FALSE(form->GetStartCondition().LiteralText().contains(QStringLiteral("OperationTypeNo IN ('TBC001_9')")));
    form->QuerySourceKind()->SetValues(QString());
    Q_EMIT form->QuerySourceKind()->VQOnChange();

    // A range that ends before it starts is refused, unless a number is typed, which alone decides.
    form->QueryDays().firstDays.from->setDate(QDate::currentDate());
    form->QueryDays().firstDays.to->setDate(QDate::currentDate().addDays(-3));
    // The range runs from today to three days ago, and building the condition already fails,
    // before a query is run.
    EXPECT_THROW(form->GetStartCondition(), EDatabaseError);
    form->QueryBlNo()->setText(QStringLiteral("RK3"));
    // With the depot emptied and the reversed range still set, only the number is left to make the
    // query work.
    form->QueryDepot()->SetValues(QString());
    const QString typed = form->GetStartCondition().LiteralText();
    EXPECT_TRUE(typed.contains(QStringLiteral("BlKindNo = 'TBC013'"))) << typed.toStdString();
    EXPECT_FALSE(typed.contains(QStringLiteral("OperationDt"))) << typed.toStdString();
    EXPECT_EQ(found(), QStringLiteral("RK3"));
}

// For each list form the test registers a set of conditions, opens the query template dialog and
// looks at which control of the panel each condition was given. A condition without a control on
// the panel must not be offered.
TEST_P(StockInsTest, TheQueryTemplatesOfTheReceiptListsTakeThePanelControlsOfTheConditionsTheObjectRegisters)
{
    // One registered field and the object names of the controls it must be tied to. When a second
    // control is given, the condition is a range from the first to the second; label names a
    // further control that has to belong to the same group.
    struct Expected {
        const char *field, *control, *second = "", *label = "";
    };
    // Takes the form by value, so the form belongs to this call and is freed at its end. The
    // parameter is auto because each caller passes a different form class.
    const auto check = [&](auto form, const char* what, std::initializer_list<Expected> expected) {
        // The conditions are stored under the form's object number, or under 0 when the form has
        // none.
        const QString object = form->ObjectNo > 0 ? QString::number(form->ObjectNo) : QStringLiteral("0");
        std::vector<RegisteredCondition> rows;
        for (const Expected& e : expected) {
            RegisteredCondition c;
            c.CondName = c.CondField = QString::fromLatin1(e.field);
            c.CondBuildType = int(*e.second ? CondBuildKind::Range : CondBuildKind::ValueList);
            rows.push_back(c);
        }
        // A field that fits no control of any panel, registered together with the others to show
        // that it is left out.
        RegisteredCondition outside;
        outside.CondName = outside.CondField = QStringLiteral("Outside");
        rows.push_back(outside);
        // Saved before the query action runs, so the dialog finds the conditions when it is built.
        TRegisteredConditions(dm->DBConn, object).Save(rows);
        int asked = 0;
        // Stands in for the dialog and answers with cancel, so no query follows. It returns a
        // value, so a missing template is reported by EXPECT and then left by an explicit return.
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
            ++asked;
            const TQueryTemplate* conditions = dialog.Template();
            EXPECT_TRUE(conditions) << what;
            if (!conditions) return int(mrCancel);
            for (const Expected& e : expected) {
                const TCondGroupItem* g = conditions->GroupOfName(QString::fromLatin1(e.field));
                EXPECT_TRUE(g && g->ValueControl1() && g->ValueControl1()->objectName() == QLatin1String(e.control)) << what << ": " << e.field;
                // Without the group there is nothing more to look at, and going on would
                // dereference a null pointer.
                if (!g) continue;
                if (*e.second)
                    EXPECT_TRUE(g->ValueControl2() && g->ValueControl2()->objectName() == QLatin1String(e.second)) << what << ": " << e.field;
                if (*e.label)
                    EXPECT_TRUE(std::any_of(g->Controls().begin(), g->Controls().end(),
                                            [&](const QPointer<QWidget>& c) { return c && c->objectName() == QLatin1String(e.label); }))
                        << what << ": " << e.field << " is labelled by " << e.label;
            }
            EXPECT_FALSE(conditions->GroupOfName(QStringLiteral("Outside"))) << what << ": no control of the panel, not offered";
            return int(mrCancel);
        };
        ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute()) << what;
        // The dialog may come up after Execute() has returned, so the test waits for it and for
        // the form to leave the query state. The wait also keeps asked and expected alive, which
        // the lambda above holds by reference.
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000)) << what;
    };
    // A failed ASSERT inside check() leaves only that call, so the forms after it are still
    // tested.
    check(make<TTBC013Form>(1000, 700), "stock-ins",
          {{"BlNo", "edtBillNO"}, {"DeptNo", "cbbdpt"}, {"OperationDt", "dtFrom", "dtTo", "RadioButton1"},
           {"BlDt", "FQRecDtFrom", "FQRecDtTo", "RadioButton2"}, {"BlProcStateNo", "SPRGroup"}, {"CAUnitTypeNo", "QSquareManTypeNo"},
           {"CAUnitNo", "cbbcust"}, {"ShiftOperTypeNo", "QShiftOperTypeNo"}, {"DepositaryNo", "QDepositaryNo"},
           {"AffirmState", "QRadioGroupState"}, {"RegisterState", "RegisterStateGroup"}});
    check(make<TTBC013_1Form>(1000, 700), "inspections",
          {{"EmpNo", "cbbemp"}, {"CheckupCompMark", "wwRadioGroup1"}, {"CheckupManNo", "QCheckupManName"},
           {"CheckupCompTime", "QCheckupCompTimeFrom", "QCheckupCompTimeTo", "LQCheckupCompTimeFrom"}, {"EligibileStateNo", "wwRadioGroup2"}});
    check(make<TTBC028_1Form>(1000, 700), "requisition returns",
          {{"BlNo", "QBlNo"}, {"ExteriorUnitNo", "QExteriorUnit"}, {"RecDt", "FQRecDtFrom", "FQRecDtTo", "RadioButton2"},
           {"ProjNo", "QBatch"}, {"ExamineStateNo", "QExamineState"}, {"ShiftToBlNo", "QShiftToBlNo"}, {"PrdwithinNo", "qPrd"},
           {"InDepotStateNo", "QInDepotState"}});
    check(make<TTBC034Form>(1000, 700), "assemblies",
          {{"AssembleBN", "FQAssembleBN"}, {"PrdWithinNo", "FQPrdNo"}, {"OperationEmpNo", "FQOperationEmpNo"},
           {"OperationDt", "FQDtFrom", "FQDtTo", "RadioButton1"}, {"OutInStMark", "FqOutInDepotState"}, {"CheckState", "FQAuditState"}});
    check(make<TTBC036Form>(1000, 700), "splits", {{"SplitBN", "FQSplitBN"}, {"SplitPrdNo", "FQPrdNo"}, {"RecManNo", "QRecManNo"}});
}

// The check conditions depend on three things: whether the depot checks arrivals, which approval
// state is chosen, and whether the controls are shown at all. In each case the test looks at the
// control, at the text of the condition and at the bills found.
TEST_P(StockInsTest, TheHiddenCheckConditionsFollowTheDepotAndTheApprovalStateAndNarrowTheListOnlyWhereTheyMayBeAsked)
{
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC013'"));
    // With this row the stock-ins have an approval state to ask for; in a test without it the same
    // group stays hidden.
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC013', 1)"));
    storedStockIn("RK4", "REA", "TBC001", "K8");
    storedStockIn("RK3", "STA", "TBC001", "K8");
    // RK4 gets 2 unqualified pieces and RK3 none, so the quality condition can tell the two bills
    // apart.
    direct(QStringLiteral("UPDATE TBC014 SET ExaQualityUnEligibleNum = 2 WHERE BlNo = 'RK4'"));
    auto form = make<TTBC013Form>(1000, 700);
    static_cast<TvqRootForm&>(*form).SetPope();
    // A reference into the form, valid only as long as the form lives.
    const TCheckQueryRows& check = form->QueryCheckRows();
    EXPECT_TRUE(check.state->button(0)->parentWidget()->isHidden()) << "the inspection list shows them";
    EXPECT_FALSE(form->QueryAuditState()->button(0)->parentWidget()->isHidden()) << "stock-ins are checked";
    const auto condition = [&] { return form->GetStartCondition().LiteralText(); };
    const auto found = [&] {
        form->RunQuery(form->GetStartCondition(), false, true);
        QStringList bills = listOf(form->datasetResult, {"BlNo"});
        bills.sort();
        return bills.join(u',');
    };
    // K8 checks what arrives, K9 nothing.
    const auto depot = [&](const char* no) {
        form->QueryDepot()->SetValues(QString::fromLatin1(no));
        // The change is signalled by hand, since the check conditions open and close when the
        // depot changes.
        Q_EMIT form->QueryDepot()->VQOnChange();
    };
    depot("K8");
    ASSERT_TRUE(check.quality->button(0)->isEnabled());
    // The choice with some unqualified pieces asks for EligibileStateNo = 0, which fits RK4 with
    // its 2 pieces but not RK3.
    check.quality->button(2)->click();
    EXPECT_TRUE(condition().contains(QStringLiteral("EligibileStateNo = 0"))) << condition().toStdString();
    EXPECT_EQ(found(), QStringLiteral("RK4")) << "some unqualified";
    depot("K9");
    // K9 does not check arrivals. The choice made for K8 is still there but is neither open nor
    // part of the condition.
    EXPECT_FALSE(check.quality->button(0)->isEnabled());
    EXPECT_FALSE(check.state->button(0)->isEnabled());
    EXPECT_FALSE(condition().contains(QStringLiteral("EligibileStateNo"))) << condition().toStdString();
    depot("K8");
    check.quality->button(0)->click();
    // Hidden, the check state asks nothing; shown, "已 检 验" asks who completed it and when.
    ASSERT_TRUE(check.state->button(0)->isEnabled());
    check.state->button(1)->click();
    EXPECT_FALSE(condition().contains(QStringLiteral("CheckupCompMark"))) << condition().toStdString();
    check.SetShown(true);
    EXPECT_TRUE(condition().contains(QStringLiteral("CheckupCompMark IS NULL"))) << condition().toStdString();
    // Both bills are stored with a CheckupCompMark of 0 and not null, so the condition has to take
    // 0 for not completed as well.
    EXPECT_EQ(found(), QStringLiteral("RK3,RK4")) << "neither completed";
    EXPECT_FALSE(check.inspectors->isEnabled());
    // The inspector and the times have a meaning only for a completed check, so they open with
    // this choice. No bill here is completed, so nothing is found.
    check.state->button(2)->click();
    EXPECT_TRUE(check.inspectors->isEnabled());
    EXPECT_TRUE(check.times.from->isEnabled());
    EXPECT_TRUE(condition().contains(QStringLiteral("CheckupCompTime >="))) << condition().toStdString();
    EXPECT_EQ(found(), QString());
    // The approved bills alone are not asked for their check; bills not approved have no confirmation to ask for.
    form->QueryAuditState()->button(1)->click();
    EXPECT_FALSE(check.state->button(0)->isEnabled());
    EXPECT_FALSE(check.inspectors->isEnabled());
    EXPECT_FALSE(condition().contains(QStringLiteral("CheckupCompMark"))) << condition().toStdString();
    // RK4 is the approved bill of the two; RK3 is stored as STA and drops out.
    EXPECT_EQ(found(), QStringLiteral("RK4"));
    form->QueryAuditState()->button(0)->click();
    ASSERT_TRUE(check.state->button(0)->isEnabled());
    check.state->button(0)->click();
    // The confirmed state is chosen first and the bills not approved after it, so the test shows
    // that a choice made earlier is closed and left out of the condition. Had it been asked, RK3
    // would not be found, as it is not confirmed.
    form->QueryAffirmState()->button(2)->click();
    form->QueryAuditState()->button(2)->click();
    EXPECT_FALSE(form->QueryAffirmState()->button(2)->isEnabled());
    EXPECT_FALSE(condition().contains(QStringLiteral("AffirmState"))) << condition().toStdString();
    EXPECT_EQ(found(), QStringLiteral("RK3"));
}

// Looks for columns that a user would see as raw field names, in the list of bills and in the grid
// of its lines, and for code columns that should be hidden behind a name.
TEST_P(StockInsTest, TheListAndItsRowsShowNamesNotTheCodesBehindThem)
{
    storedStockIn("RK4", "REA");
    auto form = make<TTBC013Form>(1000, 700);
    static_cast<TvqRootForm&>(*form).SetPope();
    EXPECT_TRUE(form->QueryAuditState()->button(0)->parentWidget()->isHidden()) << "stock-ins are neither checked nor audited here";
    form->Query(QStringLiteral("BlNo = 'RK4'"));
    ASSERT_EQ(form->dataSetResultDetail.RecordCount(), 1);
    for (TDBGrid* grid : {form->ResultGrid(), form->GridDetail()}) {
        QStringList raw;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            const TColumn& c = grid->Columns()[i];
            // A visible column whose title is its own field name was never given a caption. The
            // names found are collected, so a failure lists all of them at once.
            if (c.Visible() && !c.FieldName().isEmpty() && c.Title() == c.FieldName()) raw << c.FieldName();
        }
        EXPECT_TRUE(raw.isEmpty()) << grid->objectName().toStdString() << ": " << raw.join(u',').toStdString();
    }
    for (const char* code : {"ID", "BlKindNo", "ComNo", "DepotNo", "AffirmState"}) {
        const TColumn* c = form->ResultGrid()->Columns().FindColumnByField(QString::fromLatin1(code));
        // It is enough that the code is not visible; the column may be hidden or not exist at all.
        EXPECT_TRUE(!c || !c->Visible()) << code;
    }
    const TColumn* kind = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("BlKindName"));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->Title(), QStringLiteral("单据种类"));
}

// Writes a picture of the entry form with its waiting bills. The only thing tested is that a file
// name comes back; how it looks is not compared.
TEST_P(StockInsTest, Screenshots)
{
    storedStockIn("RK4", "REA");
    storedStockIn("RK3", "END");
    auto entry = make<TTBC013FromEx>(1100, 700);
    ASSERT_NE(entry->PageForm(0), nullptr);
    entry->PageForm(0)->Query(QStringLiteral("BlNo LIKE 'RK%'"));
    EXPECT_FALSE(saveScreenshot(entry.get(), QStringLiteral("stock-in-entry")).isEmpty());
}

// Covers the page of serial numbers with its choice of line, and the action that fetches the
// numbers of finished goods, which must be offered only for stock-ins from production.
TEST_P(StockInsTest, TheSerialPageShowsTheBillsSerialNumbersAndFinishedGoodsBringTheirsWhereProductionKeepsThem)
{
    storedStockIn("RK2", "REA");
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnEligibleNum) "
                          "VALUES ('TBC013', 'RK2', 2, 2, '9002', '71', 2, 0)"));
    // Two numbers on the first line and one on the second, so that choosing a line changes what is
    // listed.
    for (const auto& [mark, product, serial] : {std::tuple{1, "9001", "S1"}, {1, "9001", "S2"}, {2, "9002", "S3"}})
        direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC013', 'RK2', %1, '%2', '%3', 1)")
                   .arg(mark)
                   .arg(QLatin1String(product), QLatin1String(serial)));
    // Another kind's serial numbers of the same number are no part of it.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC023', 'RK2', 1, '9001', 'X9', 1)"));
    auto form = make<TTBC013Form>(1000, 700);
    form->Query(QStringLiteral("BlNo = 'RK2'"));
    EXPECT_EQ(listOf(form->SerialPage()->Rows, {"ListNo"}), (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));
    ASSERT_EQ(form->SerialLineChoice()->count(), 3) << "all, and each line";
    // Entry 0 stands for all lines, so entry 2 is the second line and leaves S3 alone.
    form->SerialLineChoice()->setCurrentIndex(2);
    EXPECT_EQ(listOf(form->SerialPage()->Rows, {"RowNo", "ListNo"}), QStringList{QStringLiteral("2/S3")});
    EXPECT_FALSE(form->Action(QStringLiteral("ActGetListNo"))->isEnabled()) << "a receipt's stock-in";

    // A finished-goods stock-in: without production in the account set there is nothing to take over.
    storedStockIn("RK1", "REA", "TEC005");
    // storedStockIn() made up a source number for the bill; the header and the line now both point
    // at the same finished-goods bill.
    direct(QStringLiteral("UPDATE TBC013 SET ShiftToBN = 'CR0001' WHERE BlNo = 'RK1'"));
    direct(QStringLiteral("UPDATE TBC014 SET ShiftToBlKindNo = 'TEC005', ShiftToBN = 'CR0001', ShiftToBlRowMark = 1 WHERE BlNo = 'RK1'"));
    form->Query(QStringLiteral("BlNo = 'RK1'"));
    EXPECT_TRUE(form->Action(QStringLiteral("ActGetListNo"))->isEnabled());
    boxes.requests.clear();
    boxes.answers = {IDOK};
    // The answer is the reason why nothing came over, and no serial number is written for the
    // bill.
    EXPECT_EQ(form->GetFinishedSerials(), QStringLiteral("原成品入库单没有序列号"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE BlNo = 'RK1'")), 0);
}

// A stock-in can be filled in two ways: the user picks a waiting receipt in a dialog, or the
// receipt's own action makes one of what is left. The test uses the first for a part and the
// second for the rest, until nothing remains.
TEST_P(StockInsTest, APendingReceiptIsPickedIntoANewStockInAndTheReceiptsOwnStockInActionFillsOneWithWhatIsLeft)
{
    auto form = make<TTBC013Form>(1000, 700);
    // Plays the user in the pick dialog. The lambda runs inside ImportFromPending below.
    form->runPickDialog = asUser<TTBC013ImportDlg>([&](TTBC013ImportDlg& dlg) {
        dlg.Conditions.from->setDate(QDate(2026, 1, 1));
        dlg.Conditions.to->setDate(QDate::currentDate());
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        // The receipt is listed with its open quantity over all lines, 10 + 4 = 14.
        EXPECT_EQ(listOf(dlg.ImportMasterEx, {"BlNo", "UnInNum"}), QStringList{QStringLiteral("JH9/14")});
        while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
        ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JH9"))));
        // The marks were all taken off just before, so JH9 is the only bill marked when the import
        // is pressed.
        dlg.ToggleCurrentMark();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->ImportFromPending(false));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), QStringLiteral("JH9"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString(), QStringLiteral("K9"));
    // Sorted, as the order in which the lines come in is not part of what is tested.
    QStringList picked = listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlRowMark"});
    picked.sort();
    EXPECT_EQ(picked, (QStringList{QStringLiteral("9001/10/1"), QStringLiteral("9002/4/2")}));
    // Only part of the first line comes in now.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    type(form->datasetDetail, "Num", Variant(6));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // Only 6 of the first line's 10 are taken; the second line came in whole with its 4.
    EXPECT_EQ(stocked(), QStringLiteral("6"));

    // The receipt's own stock-in action ("否"): a new stock-in of the rest.
    auto depot = std::make_unique<TTBC013Form>();
    depot->setDataModule(dm.get());
    depot->DoDepotAction(QStringLiteral("TBC001"), QStringLiteral("JH9"));
    ASSERT_EQ(depot->GetFormState(), FormStates::Append);
    // 10 - 6 = 4 of 9001 are left. 9002 is used up and brings no line, not even one with a
    // quantity of 0.
    EXPECT_EQ(listOf(depot->datasetDetail, {"PrdWithinNo", "Num"}), QStringList{QStringLiteral("9001/4")});
    EXPECT_EQ(save(*depot), QString());
    EXPECT_EQ(stocked(), QStringLiteral("10"));
    boxes.requests.clear();
    // The third call finds nothing open: 6 + 4 = 10 and 4 of 4 are taken. It ends with a message
    // and does not start an empty bill.
    depot->DoDepotAction(QStringLiteral("TBC001"), QStringLiteral("JH9"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("数据已经全部导入到出库单，无法新增。"));
    EXPECT_NE(depot->GetFormState(), FormStates::Append);
}

// Both import variants hide their line pages, in the list part and in the entry part, and carry
// their own titles.
TEST_P(StockInsTest, TheImportVariantsOfReceiptsAndReturnsShowNoLinePages)
{
    auto receipts = make<TTBC001_ExForm>(1000, 700);
    auto returns = make<TTBC001_2ExForm>(1000, 700);
    for (TvqQueryInputForm* form : {static_cast<TvqQueryInputForm*>(receipts.get()), static_cast<TvqQueryInputForm*>(returns.get())}) {
        // Without any page isTabVisible(0) would be false as well, so the test first makes sure
        // that there is one to hide.
        ASSERT_GT(form->PageControl1()->count(), 0);
        EXPECT_FALSE(form->PageControl1()->isTabVisible(0)) << form->windowTitle().toStdString();
        EXPECT_FALSE(form->PgCtlDetail()->isTabVisible(0)) << form->windowTitle().toStdString();
    }
    EXPECT_EQ(receipts->windowTitle(), QStringLiteral("进货导入"));
    EXPECT_EQ(returns->windowTitle(), QStringLiteral("进货退回导入"));
}

// Works with the server's procedures and views alone: it makes a stock-in from the receipt,
// confirms it, cancels that and deletes it, and each time reads how much of the receipt is still
// open.
TEST_P(StockInsTest, AnApprovedReceiptWaitsToBeStockedInUntilItsStockInTakesItsLinesAndWaitsAgainWhenThatGoes)
{
    // Reads the open quantity from two views, summed over the lines and as the bill's own figure.
    // They are compared as one text, so they must agree as well as be right.
    const auto open = [&]() -> QString {
        return text(QStringLiteral("SELECT SUM(UnInNum) FROM VBC013_05 WHERE BlKindNo = 'TBC001' AND BlNo = 'JH9'")) + u'/' +
               text(QStringLiteral("SELECT UnInNum FROM VBC013_04 WHERE BlKindNo = 'TBC001' AND BlNo = 'JH9'"));
    };
    EXPECT_EQ(open(), QStringLiteral("14/14"));
    // The server makes the stock-in of what is open: taken from the lines, of the kind's operation type, so it can be confirmed.
    const auto run = [&](const char* name, std::initializer_list<std::pair<QString, Variant>> args) {
        // Copies the arguments into the list type the call takes, so each procedure below can be
        // written with its arguments in braces.
        bills::SqlArgs values;
        for (const auto& a : args) values.push_back(a);
        bills::callProcedure(dm->DBConn, QString::fromLatin1(name), values);
    };
    run("RBC013_BillConvert", {{QStringLiteral("@SourceBlKindNo"), QStringLiteral("TBC001")}, {QStringLiteral("@SourceBlNo"), QStringLiteral("JH9")},
                               {QStringLiteral("@HandlerNo"), dm->LoginInfo.HandlerNo}, {QStringLiteral("@OperTime"), DateTime::fromDate(2026, 12, 1)}});
    EXPECT_EQ(open(), QStringLiteral("0/0"));
    // The stock-in made by the server counts up the receipt's line just as one saved in the form
    // does.
    EXPECT_EQ(stocked(), QStringLiteral("10"));
    const QString no = lastNo();
    EXPECT_EQ(text(QStringLiteral("SELECT OperationTypeNo FROM TBC013 WHERE BlNo = '%1'").arg(no)), QStringLiteral("TBC013_9"));
    EXPECT_EQ(affirmOnServer({no}, true), QString());
    EXPECT_EQ(state(no), QStringLiteral("END"));
    // The confirmation is cancelled before the delete, so the bill that is deleted is a waiting
    // one again.
    EXPECT_EQ(affirmOnServer({no}, false), QString());
    // No stock-in numbers are listed, so the source bill alone tells which stock-ins go.
    run("RBC013_BillDelete", {{QStringLiteral("@SourceBlKindNo"), QStringLiteral("TBC001")}, {QStringLiteral("@SourceBlNo"), QStringLiteral("JH9")},
                              {QStringLiteral("@BlNoList"), QString()}});
    EXPECT_EQ(open(), QStringLiteral("14/14")) << "its lines wait again";
    EXPECT_EQ(stocked(), QStringLiteral("0"));
}

// Installs the declared demo rows in place of the fixture's and checks that the stock-ins among
// them agree with their receipts. It is the demo data that is tested here, so a change to those
// rows may need new expectations.
TEST_P(StockInsTest, ADemoAccountSetHasStockInsWaitingConfirmedAndInspectedOfWhatItsReceiptsAnnounced)
{
    // The fixture's own codes give way to the demo's.
    for (const char* table : {"TAF063", "TAF062", "TAF110", "TAF080", "TAF068", "TAF184", "TAF022", "TAF066", "TAF074", "TAF071"})
        direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // The fixture's row for the confirmation goes too, so the setting that counts is the one the
    // declared rows bring.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '55'"));
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    auto form = make<TTBC013Form>(1000, 700);
    form->Query(QStringLiteral("BlNo LIKE 'RKD%'"));
    // The second figure is the confirmation, 1 for confirmed and 0 for waiting, and the third says
    // whether the check is completed. The four bills show three combinations: confirmed and open,
    // confirmed and completed, and twice waiting.
    EXPECT_EQ(listOf(form->datasetResult, {"BlNo", "AffirmState", "CheckupCompMarkNm"}),
              (QStringList{QStringLiteral("RKD2612050001/1/未完成"), QStringLiteral("RKD2612100001/1/已完成"),
                           QStringLiteral("RKD2612110001/0/未完成"), QStringLiteral("RKD2612169001/0/未完成")}))
        << "the last one of the demo's split bill";
    // What they took is no longer waiting; the keeper's actions are offered, the confirmation in use.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBC013_05 WHERE BlNo IN ('JD2612050001', 'JR2612100001', 'JR2612110001') "
                                   "AND UnInNum > 0")),
              0);
    // Offered only while the confirmation is in use, so this also shows that the declared rows
    // switch it on.
    EXPECT_TRUE(form->Action(QStringLiteral("ActOutInDepotAffirm"))->isVisible());
}

} // namespace

// As the suite runs on both backends, the SQL used here keeps to what both understand, such as ||
// and COALESCE to join texts.
ORVIA_BOTH_BACKENDS(StockInsTest);
