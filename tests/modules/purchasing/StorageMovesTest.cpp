// Storage-place moves: a picked product leaves its place in the depot (its
// own, else the depot's first place that holds goods) and enters where the
// lines before it entered; no line enters the place it leaves; a saved line
// makes its move-in place the product's place, a line left alone does not;
// another depot starts the places again; the list asks for places and products.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/moves/TTBA015Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/core/BusinessClock.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Drives the storage-move form against a seeded database and compares what it shows, refuses and
// stores as short strings. SetUp adds depots, places and one product place; newMove opens a bill
// with its header filled, and the tests then add or change lines and save, where an empty string
// means the save went through and other text is the refusal. Results are read twice: from the
// form's line dataset through linePlaces, and from TBC038 through places(). Most steps work on
// what the step before left, so their order matters.
class StorageMovesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so it has to be
        // asked for here; otherwise the inserts below would run without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Depot W9 of C9 and W8 with no place: P1 "B", P2 "A" above P3 "A1", P4 "A1" and the stopped P0 "0"; 9002 is kept in P1.
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState) VALUES "
                              "('W9', 'W9', '九号库', 'C9', 1), ('W8', 'W8', '八号库', 'C9', 1)"));
        // Each place rules out one wrong choice for a product with no place of its own. P0 has the
        // smallest code but is stopped, P2 has the next but is the parent of P3, and P3 and P4
        // share the code A1, so that the number has to decide between them.
        direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryCode, DepositaryName, AscrpDepotNo, ParentDepositaryNo, NoPath, "
                              "StopUseState) VALUES ('P1', 'B', 'B区', 'W9', NULL, '/P1/', 1), ('P2', 'A', 'A区', 'W9', NULL, '/P2/', 1), "
                              "('P3', 'A1', 'A区1排', 'W9', 'P2', '/P2/P3/', 1), ('P4', 'A1', 'A区1排东', 'W9', NULL, '/P4/', 1), "
                              "('P0', '0', '旧区', 'W9', NULL, '/P0/', 0)"));
        // This is the one product place put in here. 9001 and 9003 get none, so they take the
        // depot's first fitting place until a save gives them a row.
        direct(QStringLiteral("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) VALUES ('C9', 'W9', '9002', 'P1')"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('TBA015_9', 'YK', '库内移库', 'TBA015', 1)"));
    }
    // Uses EXPECT rather than ASSERT because the ASSERT macros return without a value, which a
    // function returning the form can't do.
    std::unique_ptr<TTBA015Form> newMove()
    {
        auto form = make<TTBA015Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The company comes before the depot, since the depots on offer are filtered by it, and
        // the depot is set before lines are added, since their move-out places are looked up in
        // it.
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "DepotManageEmpNo", QStringLiteral("E9"));
        type(*form, "DepotNo", QStringLiteral("W9"));
        // The operation type isn't typed above: the form has to fill in by itself the one that
        // SetUp inserted for this kind.
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBA015_9"));
        return form;
    }
    // Gives one word per line as product/out/in/quantity. An empty place keeps its slashes, so a
    // line with neither place reads "9001///1".
    static QString linePlaces(TDataSet& lines) { return listOf(lines, {"PrdWithinNo", "MoveOutDepositaryNo", "MoveInDepositaryNo", "Num"}).join(u' '); }
    // Reads the stored places of W9 afresh from the database as product@place. The sort makes the
    // text comparable, and trimming keeps any blank padding of the columns out of it.
    QString places()
    {
        auto c = db->query(QStringLiteral("SELECT PrdWithinNo, DepositaryNo FROM TBC038 WHERE DepotNo = 'W9' ORDER BY PrdWithinNo"));
        QStringList out;
        while (c->next()) out << c->getString(0).trimmed() + u'@' + c->getString(1).trimmed();
        return out.join(u' ');
    }
};

// One bill goes through a refused save, two changes of depot, a copy of the move-in place and a
// good save, with the same two lines throughout.
TEST_P(StorageMovesTest, APickedProductLeavesItsPlaceAndEntersWhereTheLinesBeforeItEntered)
{
    auto form = newMove();
    // The product's own place, else the depot's in-use place holding goods with the smallest code, then number.
    EXPECT_EQ(form->CurrentPlace(QStringLiteral("C9"), QStringLiteral("W9"), QStringLiteral("9002")), QStringLiteral("P1"));
    // 9001 has no row in TBC038. P0 is stopped and P2 only groups P3, so A1 is the smallest code
    // left, ahead of B; P3 and P4 both carry it, and P3 is the smaller number.
    EXPECT_EQ(form->CurrentPlace(QStringLiteral("C9"), QStringLiteral("W9"), QStringLiteral("9001")), QStringLiteral("P3"));
    EXPECT_EQ(form->CurrentPlace(QStringLiteral("C8"), QStringLiteral("W9"), QStringLiteral("9001")), QString()) << "another company's depot";
    // W8 has no places at all, which gives an empty string and not an error.
    EXPECT_EQ(form->CurrentPlace(QStringLiteral("C9"), QStringLiteral("W8"), QStringLiteral("9001")), QString());
    line(*form, "9001", {{"MoveInDepositaryNo", Variant(QStringLiteral("P1"))}});
    // No move-in place is given, so the line takes P1 from the line before. P1 is also 9002's own
    // place, which makes the line enter where it leaves and sets up the refusal below.
    line(*form, "9002");
    EXPECT_EQ(linePlaces(form->datasetDetail), QStringLiteral("9001/P3/P1/1 9002/P1/P1/1"));
    // Entering the place it leaves is refused with its row.
    EXPECT_TRUE(save(*form).contains(QStringLiteral("行号为\"2\"的明细记录中，移入库位与移出库位相同！")));
    // Another depot starts every line again; "复制移入库位" gives the current line's move-in place to all.
    type(*form, "DepotNo", QStringLiteral("W8"));
    // With no place in W8 the move-out places become empty, and the move-in places are cleared as
    // well, since they belonged to W9.
    EXPECT_EQ(linePlaces(form->datasetDetail), QStringLiteral("9001///1 9002///1"));
    type(*form, "DepotNo", QStringLiteral("W9"));
    // Going back looks up the move-out places again, but the move-in places stay empty: the P1
    // entered earlier is not brought back.
    EXPECT_EQ(linePlaces(form->datasetDetail), QStringLiteral("9001/P3//1 9002/P1//1"));
    // The copy takes its value from the current line, so the cursor has to be on 9002 before P4 is
    // typed.
    form->datasetDetail.Last();
    type(form->datasetDetail, "MoveInDepositaryNo", QStringLiteral("P4"));
    // Nothing is posted between typing and copying, so the copy has to see the value just typed
    // into the current line.
    form->CopyMoveInPlace();
    EXPECT_EQ(linePlaces(form->datasetDetail), QStringLiteral("9001/P3/P4/1 9002/P1/P4/1"));
    // The depots offered are the company's, the places those of the depot.
    auto* depot = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("DepotNo")));
    ASSERT_TRUE(depot);
    EXPECT_EQ(depot->Filter(), QStringLiteral("AscrpComNo = 'C9'"));
    TColumn* out = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("MoveOutDepositaryNo"));
    ASSERT_TRUE(out && out->Editor());
    // The column's editor is created only now, with W9 in the header, so its filter can be checked
    // against that depot. The pointer is declared after the form and is therefore destroyed before
    // it.
    std::unique_ptr<QWidget> editor(out->Editor()->Create(form->DetailGrid(), form->DetailGrid()->DataSource(), QStringLiteral("MoveOutDepositaryNo")));
    auto* places = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
    ASSERT_TRUE(places);
    EXPECT_EQ(places->Filter(), QStringLiteral("AscrpDepotNo = 'W9'"));
    EXPECT_EQ(save(*form), QString());
    // The local combo box named places hides the fixture's method, hence this->. 9001 had no row
    // and gets one, while 9002's row changes from P1 to P4.
    EXPECT_EQ(this->places(), QStringLiteral("9001@P4 9002@P4"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA016 WHERE BlKindNo = 'TBA015'")), 2);
}

// The bill is saved by one form and changed by a second, so that lines loaded from the database
// can be told from new and changed ones.
TEST_P(StorageMovesTest, OnlyNewAndChangedLinesSetTheProductsPlaceAndEveryLineIsChecked)
{
    {
        auto form = newMove();
        line(*form, "9001", {{"MoveInDepositaryNo", Variant(QStringLiteral("P1"))}});
        line(*form, "9002", {{"MoveInDepositaryNo", Variant(QStringLiteral("P4"))}});
        // A line without its quantity is refused though the cursor is on another one.
        form->datasetDetail.First();
        type(form->datasetDetail, "Num", Variant::null());
        // Posting the line without a quantity goes through; it is the save that has to find it,
        // after the cursor has moved to the other line.
        form->datasetDetail.Post();
        form->datasetDetail.Last();
        EXPECT_NE(save(*form), QString());
        form->datasetDetail.First();
        type(form->datasetDetail, "Num", Variant(3));
        form->datasetDetail.Post();
        // An ASSERT, because everything after it needs the saved bill.
        ASSERT_EQ(save(*form), QString());
    }
    EXPECT_EQ(places(), QStringLiteral("9001@P1 9002@P4"));
    // Moved by hand since: a change of the first line sets its product's place, the second's stays.
    direct(QStringLiteral("UPDATE TBC038 SET DepositaryNo = 'P3' WHERE PrdWithinNo = '9002'"));
    auto form = make<TTBA015Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // The bill's number isn't typed in the test, so it is read back from the only bill in the
    // table.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA015"));
    editBill(*form, no);
    form->datasetDetail.First();
    // Only this line is changed. 9002 still enters P4 on the bill while TBC038 now says P3, so a
    // save that wrote all the lines would show up as 9002@P4.
    type(form->datasetDetail, "MoveInDepositaryNo", QStringLiteral("P4"));
    form->datasetDetail.Post();
    // A product added enters where the bill's last line entered.
    line(*form, "9003");
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MoveInDepositaryNo")).AsString(), QStringLiteral("P4"));
    // 9003 has no place of its own and so leaves P3; entering P1 keeps the two places different
    // and the save possible.
    type(form->datasetDetail, "MoveInDepositaryNo", QStringLiteral("P1"));
    form->datasetDetail.Post();
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(places(), QStringLiteral("9001@P4 9002@P3 9003@P1"));
    // A deleted move leaves the places as they are.
    form->Query(QStringLiteral("1=1"));
    // The delete acts on the bill the list stands on, so nothing below makes sense if it isn't
    // found.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The answers have to be in place before Execute, as the delete asks its questions while it
    // runs.
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA015")), 0);
    EXPECT_EQ(places(), QStringLiteral("9001@P4 9002@P3 9003@P1"));
}

TEST_P(StorageMovesTest, TheListAsksForANumberAloneOrThePlacesProductsDepotAndDays)
{
    const QString day = BusinessClock::currentDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00"));
    // YK1 is also the start of YK12, which lets one number find both bills. The doubled quote in
    // the memo is SQL for a single one, O'Brien.
    direct(QStringLiteral("INSERT INTO TBA015 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, DepotManageEmpNo, DepotNo, OperationTypeNo, RecDt, "
                          "RecManNo, BlProcStateNo, BlActStateNo, Memo) VALUES "
                          "('TBA015', 'YK1', '%1', 'C9', 'D9', 'E9', 'W9', 'TBA015_9', '%1', 'E9', 'STA', 'Active', 'O''Brien'), "
                          "('TBA015', 'YK12', '%1', 'C9', 'D9', 'E9', 'W8', 'TBA015_9', '%1', 'E9', 'STA', 'Active', NULL)")
               .arg(day));
    // YK1 leaves P3 on its first line and enters P4 on its second, never both on one line; YK12
    // goes from P4 to P3 on its only line.
    direct(QStringLiteral("INSERT INTO TBA016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, MoveOutDepositaryNo, "
                          "MoveInDepositaryNo, Num) VALUES ('TBA015', 'YK1', 1, 1, '9001', '71', 'P3', 'P1', 1), "
                          "('TBA015', 'YK1', 2, 2, '9002', '71', 'P1', 'P4', 1), ('TBA015', 'YK12', 1, 1, '9003', '71', 'P4', 'P3', 1)"));
    auto form = make<TTBA015Form>(1000, 700);
    // One form serves all the cases, so what the last case filled in has to be emptied first. The
    // day range is not reset here.
    const auto cleared = [&] {
        form->QueryBlNo()->clear();
        form->QueryMemo()->clear();
        for (TvqLookUpComboBox2* c : {form->QueryCompany(), form->QueryDepot(), form->QueryMoveOut(), form->QueryMoveIn(), form->QueryProduct()})
            c->SetValue(QString());
    };
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing asked", [] {}, "YK1,YK12"},
        {"a number alone", [&] {
             // The depot is set as well, yet YK1 of W9 is still expected: once a number is given,
             // the other conditions don't count.
             form->QueryBlNo()->setText(QStringLiteral("YK1"));
             form->QueryDepot()->SetValue(QStringLiteral("W8"));
         }, "YK1,YK12"},
        {"depot", [&] { form->QueryDepot()->SetValue(QStringLiteral("W8")); }, "YK12"},
        {"a move-out place", [&] { form->QueryMoveOut()->SetValue(QStringLiteral("P1")); }, "YK1"},
        {"both places on one line", [&] {
             // Both places occur in YK1 but on different lines, so a query testing each place on
             // its own would wrongly list it.
             form->QueryMoveOut()->SetValue(QStringLiteral("P3"));
             form->QueryMoveIn()->SetValue(QStringLiteral("P4"));
         }, ""},
        {"both places on one line, found", [&] {
             form->QueryMoveOut()->SetValue(QStringLiteral("P4"));
             form->QueryMoveIn()->SetValue(QStringLiteral("P3"));
         }, "YK12"},
        {"product", [&] { form->QueryProduct()->SetValue(QStringLiteral("9002")); }, "YK1"},
        {"memo with a quote", [&] { form->QueryMemo()->setText(QStringLiteral("O'Brien")); }, "YK1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleared();
        c.fill();
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(c.expected));
    }
    cleared();
    // Both bills are dated today by the business clock, so a range of tomorrow and the day after
    // finds neither. This comes last because the cleared lambda leaves the days alone.
    form->QueryDays().firstDays.from->setDate(BusinessClock::currentDate().addDays(1));
    form->QueryDays().firstDays.to->setDate(BusinessClock::currentDate().addDays(2));
    EXPECT_EQ(queriedBills(*form), QString()) << "business days from tomorrow";
}

TEST_P(StorageMovesTest, TheStockQueryIsOfferedWhereInstalledAndTheApprovalStatesWhereTheKindIsChecked)
{
    const QString day = BusinessClock::currentDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00"));
    // The two bills differ only in number and in BlProcStateNo, STA against REA, which is what the
    // approval filter at the end tells apart.
    direct(QStringLiteral("INSERT INTO TBA015 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, DepotManageEmpNo, DepotNo, OperationTypeNo, RecDt, "
                          "RecManNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBA015', 'YK1', '%1', 'C9', 'D9', 'E9', 'W9', 'TBA015_9', '%1', 'E9', 'STA', 'Active'), "
                          "('TBA015', 'YK2', '%1', 'C9', 'D9', 'E9', 'W9', 'TBA015_9', '%1', 'E9', 'REA', 'Active')")
               .arg(day));
    // Without a stock query installed, none is offered (a routine once registered stays for the process).
    using StockQuery = void(QWidget*, const QStringList&);
    if (!TVQMethodRegist::GetMethod<StockQuery>(u"TStorageQueryForm"))
        EXPECT_FALSE(make<TTBA015Form>(1000, 700)->Action(QStringLiteral("ActStorageQuery"))->isVisible());
    // Static because the registered routine outlives the test and captures nothing; a captured
    // local would be gone at a later call. It also keeps its content between runs, hence the
    // clear.
    static QStringList asked;
    asked.clear();
    TVQMethodRegist::RegisterMethod<StockQuery>(QStringLiteral("TStorageQueryForm"),
                                                [](QWidget*, const QStringList& products) { asked = products; });
    {
        auto form = newMove();
        EXPECT_TRUE(form->Action(QStringLiteral("ActStorageQuery"))->isVisible());
        // 9002 is entered twice, and the stock query is expected to get it once, in the order of
        // first appearance: "9002 9003".
        for (const char* product : {"9002", "9003", "9002"}) {
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetAsString(QString::fromLatin1(product));
            form->datasetDetail.Post();
        }
        form->ActStorageQueryExecute();
        EXPECT_EQ(asked.join(u' '), QStringLiteral("9002 9003"));
        // Enter in the product column goes down to the next line, a new one past the last; a line without a product stays.
        TDBGrid* grid = form->DetailGrid();
        ASSERT_NE(grid, nullptr);
        form->datasetDetail.First();
        grid->syncToCursor();
        grid->SetSelectedColumn(grid->Columns().FindColumnByField(QStringLiteral("PrdWithinNo")));
        const auto enter = [&] {
            // sendEvent delivers the key before it returns and doesn't take the event over, so it
            // may live on the stack and the dataset can be checked straight after.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(grid->viewport(), &press);
        };
        enter();
        EXPECT_EQ(form->datasetDetail.RecNo(), 2);
        // On the last of the three lines there is no next one, so Enter has to open a new line,
        // seen as dsInsert.
        form->datasetDetail.Last();
        grid->syncToCursor();
        grid->SetSelectedColumn(grid->Columns().FindColumnByField(QStringLiteral("PrdWithinNo")));
        enter();
        EXPECT_EQ(form->datasetDetail.State(), dsInsert);
        enter();
        EXPECT_EQ(form->datasetDetail.State(), dsInsert) << "the empty new line stays";
        EXPECT_EQ(grid->SelectedColumn()->FieldName(), QStringLiteral("PrdWithinNo"));
        // Drops the unsaved bill; the lists below count on YK1 and YK2 being the only ones stored.
        form->Action(QStringLiteral("actCancel"))->Execute();
    }

    // The approval states: hidden while the kind has no check step, every bill listed.
    auto plain = make<TTBA015Form>(1000, 700);
    // isHidden asks for the control's own setting, where isVisible would also depend on the form
    // being shown.
    EXPECT_TRUE(plain->QueryApproval()->isHidden());
    // A state is chosen in the hidden control on purpose: it must not narrow the list, so both
    // bills still come.
    plain->QueryApproval()->setCurrentIndex(1);
    EXPECT_EQ(queriedBills(*plain), QStringLiteral("YK1,YK2"));
    // Deleting first leaves exactly one row for the kind, whatever was there. The next form is
    // created after the change, so it starts with the check step on.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBA015'"));
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBA015', 1)"));
    auto checked = make<TTBA015Form>(1000, 700);
    EXPECT_FALSE(checked->QueryApproval()->isHidden());
    // Index 0 lists everything, 1 the bill in state REA and 2 the one that isn't, YK1 in state
    // STA.
    for (const auto& [index, bills] : {std::pair{0, "YK1,YK2"}, {1, "YK2"}, {2, "YK1"}}) {
        checked->QueryApproval()->setCurrentIndex(index);
        EXPECT_EQ(queriedBills(*checked), QString::fromLatin1(bills)) << index;
    }
}

} // namespace

// Supplies the parameter of the TEST_P cases, so that each runs on both database backends.
ORVIA_BOTH_BACKENDS(StorageMovesTest);
