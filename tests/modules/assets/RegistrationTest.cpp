// The asset registration: a bill of a company with fixed-asset books, dated
// within them; its rows bring their code's defaults, take the life in years
// and the residual rate as a percentage, and compute their opening
// depreciation; the unit register follows the rows' quantities and codes.
#include "tests/modules/assets/AssetsFixture.h"

#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/assets/equipment/TSetEquipmentNoFm.h"
#include "modules/assets/equipment/TTCD003_1KForm.h"
#include "modules/assets/ledger/TTCD003_CardForm.h"
#include "modules/assets/photos/TTCD021Form.h"
#include "modules/assets/registration/TRegistrationEquipmentPages.h"
#include "modules/assets/registration/TRegistrationUnitsPage.h"
#include "modules/assets/registration/TTCD003ImportForm.h"
#include "modules/assets/registration/TTCD003_TCA004ImportForm.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Enters asset registrations by hand and from source bills, saves them through the form, and
// compares the unit register, the source lines and the equipment rows in the database. The base
// fixture supplies the helpers that make, save and delete bills. asUser() plays the modal import
// dialogs, and callbacks on the form and its pages replace the other modal windows, so they are
// assigned before the button or action that opens them. Many steps reuse the bill saved before
// them, so their order counts.
class RegistrationTest : public AssetsTest {
protected:
    // Runs an import dialog as its user does: every condition pop-up confirmed over the days given, then the steps.
    template <class Dialog>
    static int asUser(Dialog& dlg, const QDate& from, const QDate& to, const std::function<void(Dialog&)>& steps)
    {
        // The condition pop-up blocks inside the call that opens it, so the steps cannot confirm
        // it themselves. The timer fires from the pop-up's own event loop and does it for them; it
        // has to be running before the steps begin.
        QTimer confirm;
        confirm.setInterval(10);
        QObject::connect(&confirm, &QTimer::timeout, &dlg, [&] {
            TvqDialog* popup = dlg.ConditionPopup();
            // Ticks that find no pop-up, or one that is not running, do nothing. The timer goes on
            // ticking, so a pop-up opened again is confirmed as well.
            if (!popup || !popup->isModalRunning()) return;
            dlg.Conditions.from->setDate(from);
            dlg.Conditions.to->setDate(to);
            popup->setModalResult(mrOk);
        });
        confirm.start();
        // Reset first, because the value is returned at the end: a dialog whose steps never reach
        // the import must not report an earlier result.
        dlg.setModalResult(mrNone);
        dlg.show();
        QApplication::processEvents();
        steps(dlg);
        dlg.hide();
        return dlg.ModalResult();
    }
};

// Follows one bill through its life: saved with three units, widened to 5, trimmed to 2, moved to
// another code, given a second row, stripped of it and deleted. Each step loads the stored bill
// again with editRow(), so what is tested is the change of saved units and not of freshly typed
// ones.
TEST_P(RegistrationTest, TheUnitsFollowTheRowsAndTheCodesNumberThem)
{
    const QDate on = opening.addDays(9);
    auto form = registration(on, {{"A1", 3, 3000, on}});
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("UsedYear")).AsInteger(), 60) << "the code's 5 years, kept in months";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("UsedYear")).DisplayText(), QStringLiteral("5"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("DepreciMeansNo")).AsString(), QStringLiteral("1"));
    type(form->datasetDetail, "RemainderRate", Variant(5));
    form->datasetDetail.Post();
    // Typing 5 stores 0.05, while the display text turns it back into 5%.
    EXPECT_DOUBLE_EQ(form->datasetDetail.FieldByName(QStringLiteral("RemainderRate")).AsFloat(), 0.05);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("RemainderRate")).DisplayText(), QStringLiteral("5%"));
    EXPECT_EQ(post(*form), QString());
    const QString no = lastBill();
    EXPECT_TRUE(no.startsWith(QStringLiteral("ZCDJ"))) << no.toStdString();
    EXPECT_EQ(units(no, 1), (QStringList{"1 | DN001", "2 | DN002", "3 | DN003"}));

    // 3 -> 5 adds serials 4 and 5; 5 -> 2 leaves serials 1 and 2.
    form->Query(QStringLiteral("1=1"));
    for (const int num : {5, 2}) {
        ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
        form->datasetDetail.First();
        type(form->datasetDetail, "Num", Variant(num));
        form->datasetDetail.Post();
        EXPECT_EQ(post(*form), QString());
    }
    // Quantity 5 had brought DN004 and DN005; the cut to 2 drops serials 3 to 5 and leaves the
    // first two units with their old numbers.
    EXPECT_EQ(units(no, 1), (QStringList{"1 | DN001", "2 | DN002"}));
    // NowSn is the last number given out. It stays at 5 after the trim, so the next unit of A1
    // would not get DN003 again.
    EXPECT_EQ(text(QStringLiteral("SELECT NowSn FROM TAD040 WHERE EquipmentNo = 'A1'")), QStringLiteral("5")) << "serials are never handed out twice";

    // Another code on the row starts its units afresh; a second row gets its own.
    ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
    form->datasetDetail.First();
    type(form->datasetDetail, "BankrollNo", QStringLiteral("A2"));
    form->datasetDetail.Post();
    // The new row is given no quantity, yet the save makes one unit of it, TD001: a row counts one
    // piece until another number is typed.
    form->datasetDetail.Append();
    type(form->datasetDetail, "BankrollNo", QStringLiteral("A4"));
    type(form->datasetDetail, "PrimalValue", Variant(Currency::fromInt(800)));
    type(form->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(on)));
    form->datasetDetail.Post();
    EXPECT_TRUE(form->datasetDetail.FieldByName(QStringLiteral("UsedYear")).ReadOnly()) << "no depreciation: no life to type";
    // A value of 800 is on the row, but a code without depreciation brings none to the opening
    // either.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("StartAddupDepreci")).AsCurrency(), Currency());
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(units(no, 1), (QStringList{"1 | JC001", "2 | JC002"}));
    EXPECT_EQ(units(no, 2), (QStringList{"1 | TD001"}));

    // A row taken off the bill takes its units along; so does the bill.
    ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
    // Last() stands on the row of code A4, the second one, whose single unit must vanish with it.
    form->datasetDetail.Last();
    form->datasetDetail.Delete();
    EXPECT_EQ(post(*form), QString());
    EXPECT_TRUE(units(no, 2).isEmpty());
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD004")), 0);
}

// Checks the computed opening depreciation first and then the refusals. The first form stays open
// and unsaved throughout, and is stored at the end as the one good bill.
TEST_P(RegistrationTest, TheOpeningDepreciationFollowsTheRowAndTheDatesAreChecked)
{
    const QDate on = opening.addDays(9);
    // Bought two whole months before the registration month: 2 x 1200 / 60.
    auto form = registration(on, {{"A1", 1, 1200, QDate(on.year(), on.month(), 1).addMonths(-3).addDays(19)}});
    form->datasetDetail.First();
    // The asset was bought on the 20th of the third month before the registration month. Neither
    // the month of purchase nor that of registration counts, which leaves two months at 1200 / 60
    // = 20 each, so 40.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("StartAddupDepreci")).AsCurrency(), Currency::fromInt(40));
    // The registration a month later counts one month more.
    type(*form, "OperationDt", Variant(DateTime::fromQDate(on.addMonths(1))));
    form->datasetDetail.First();
    // Three months now lie between, 3 x 20 = 60. The change was made on the bill's head, so the
    // row is computed again without being touched.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("StartAddupDepreci")).AsCurrency(), Currency::fromInt(60));
    // The old date is put back because this form is saved at the end of the test, where a date a
    // month later could be refused as lying in the future.
    type(*form, "OperationDt", Variant(DateTime::fromQDate(on)));

    const QDate today = BusinessClock::today().date();
    // Each case spoils one field of an otherwise good bill, so the refusal can be traced to that
    // field.
    const struct {
        const char* field;
        Variant value;
        const char* refusal;
    } refusals[] = {
        {"OperationDt", Variant(DateTime::fromQDate(opening.addDays(-1))), "登记日期不能小于开账日期!"},
        {"OperationDt", Variant(DateTime::fromQDate(today.addDays(2))), "登记日期不能大于当前系统时间"},
        {"ComNo", Variant(QStringLiteral("C7")), "该公司没有设置资产开账日期，不能登记资产！"},
    };
    // C7 exists as a company but has no opening date for its books. That is the case under test,
    // as opposed to an unknown company.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C7', 'C7', '华东七公司', 1)"));
    // A new bill for each case, so that no wrong value is carried over into the next. failed()
    // builds the text in which post() reports a refusal.
    for (const auto& r : refusals) {
        auto bill = registration(on, {{"A3", 1, 500, on}});
        type(*bill, r.field, r.value);
        EXPECT_EQ(post(*bill), failed(QString::fromUtf8(r.refusal))) << r.field;
    }
    // Bought one day after the day of registration.
    auto late = registration(on, {{"A3", 1, 500, on.addDays(1)}});
    EXPECT_EQ(post(*late), failed(QStringLiteral("购置日期不能大于登记日期!")));
    auto typedOver = registration(on, {{"A3", 1, 500, on}});
    typedOver->datasetDetail.First();
    // One more than the value of 500, so it breaks the upper limit whatever the residual rate is.
    type(typedOver->datasetDetail, "StartAddupDepreci", Variant(Currency::fromInt(501)));
    typedOver->datasetDetail.Post();
    EXPECT_EQ(post(*typedOver), failed(QStringLiteral("期初累计折旧不能小于零，也不能大于原值减去残值！")));
    EXPECT_EQ(post(*form), QString());
    // The refused bills left nothing behind: of all the bills tried here, the last one saved is
    // the one stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD003")), 1);
}

// The requisition line keeps in AddupShiftOutBankrollNum how much of it has been registered. The
// test moves that figure by saving, changing and deleting one registration, and tries to go over
// the line's quantity of 3.
TEST_P(RegistrationTest, ABillFromARequisitionKeepsTheRegisteredQuantityOfItsLine)
{
    const QDate on = opening.addDays(9);
    direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, OperationDt, ComNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC028', 'LY9', '%1', 'C9', 'REA', 'Active')")
               .arg(day(on)));
    direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, Num, CostSum, Tax) VALUES ('TBC028', 'LY9', 1, 1, 3, 9000, 0)"));
    // A lambda, because the figure is read again from the table after each save.
    const auto registered = [&] { return text(QStringLiteral("SELECT AddupShiftOutBankrollNum FROM TBC029 WHERE BlNo = 'LY9'")); };
    auto form = registration(on, {});
    // Both the head and the row name the source. The row adds the source line's RowMark, which
    // ties its quantity to that one line.
    type(*form, "ShiftToBlKindNo", QStringLiteral("TBC028"));
    type(*form, "ShiftToBlNo", QStringLiteral("LY9"));
    form->datasetDetail.Append();
    type(form->datasetDetail, "ShiftToBlKindNo", QStringLiteral("TBC028"));
    type(form->datasetDetail, "ShiftToBlNo", QStringLiteral("LY9"));
    type(form->datasetDetail, "ShiftToBlRowMark", Variant(1));
    type(form->datasetDetail, "BankrollNo", QStringLiteral("A1"));
    type(form->datasetDetail, "Num", Variant(2));
    type(form->datasetDetail, "PrimalValue", Variant(Currency::fromInt(6000)));
    type(form->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(on)));
    form->datasetDetail.Post();
    EXPECT_EQ(post(*form), QString());
    const QString no = lastBill();
    EXPECT_EQ(registered(), QStringLiteral("2"));

    form->Query(QStringLiteral("1=1"));
    // Lowering 2 to 1 must give 1 and not 3: the bill's earlier share is replaced, not added to.
    // The 4 then exceeds the line's 3, the save is refused, and the figure stays at 1.
    for (const auto& [num, expected] : {std::pair{1, "1"}, {4, "1"}}) {
        ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
        form->datasetDetail.First();
        type(form->datasetDetail, "Num", Variant(num));
        form->datasetDetail.Post();
        const QString message = post(*form);
        EXPECT_EQ(message.isEmpty(), num <= 3) << message.toStdString();
        EXPECT_EQ(registered(), QString::fromLatin1(expected)) << "a line gives no more than its 3";
    }
    // The refused change to 4 made no units; the one from the accepted change is still alone.
    EXPECT_EQ(units(no, 1).size(), 1);
    // The form is still entering the refused change, so the stored bills are listed again before
    // the delete.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(registered(), QStringLiteral("0")) << "the delete gives the quantity back";
}

// Imports from requisitions through the picker dialog: first the two refusals, for a line without
// cost and for a company without opened books, then a good import that is saved, and last a look
// at what the requisition still offers.
TEST_P(RegistrationTest, ARequisitionsLinesComeOverWithWhatIsLeftAndTheCostAndTaxOfIt)
{
    using Picker = modules::assets::TTCD003ImportForm;
    const QDate on = opening.addDays(9);
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdClsNo) VALUES ('P1', 'P1', '服务器', 'K1'), ('P2', 'P2', '机柜', 'K1')"));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C7', 'C7', '未开账公司', 1)"));
    // LY9 is the good one, LY7 belongs to a company without an opening date, and LY6 differs from
    // LY9 in its state, STA instead of REA, so it must not be offered.
    direct(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, OperationDt, ComNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBC028', 'LY9', '%1', 'C9', 'REA', 'Active'), ('TBC028', 'LY7', '%1', 'C7', 'REA', 'Active'), "
                          "('TBC028', 'LY6', '%1', 'C9', 'STA', 'Active')")
               .arg(day(on)));
    direct(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, CostSum, Tax, AddupShiftOutBankrollNum) VALUES "
                          "('TBC028', 'LY9', 1, 1, 'P1', 4, 12000, 1200, 1), ('TBC028', 'LY9', 2, 2, 'P2', 1, NULL, NULL, 0), "
                          "('TBC028', 'LY7', 1, 1, 'P1', 1, 100, 0, 0), ('TBC028', 'LY6', 1, 1, 'P1', 1, 100, 0, 0)"));
    auto form = make<RegistrationForm>(1000, 700);
    // The user lists the requisitions, takes one, unticks what he leaves and confirms; the boxes shown.
    const auto import = [&](const char* bill, std::initializer_list<int> untick, QStringList* offered, QStringList* lines) {
        QStringList shown;
        // Declared as std::function on purpose: asUser() deduces the dialog type from this
        // argument too, and a bare lambda would not let it.
        const std::function<void(Picker&)> steps = [&](Picker& dlg) {
            // Opens the condition pop-up, which the timer in asUser() confirms; the trigger
            // returns when the list is loaded.
            dlg.ActionQuery->trigger();
            for (dlg.ImportMaster.First(); !dlg.ImportMaster.Eof(); dlg.ImportMaster.Next())
                *offered << dlg.ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            // Moving to a requisition brings its own lines into ImportDetailEx, so the bill has to
            // be found before they are read.
            ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(bill))));
            for (dlg.ImportDetailEx.First(); !dlg.ImportDetailEx.Eof(); dlg.ImportDetailEx.Next())
                *lines << dlg.ImportDetailEx.FieldByName(QStringLiteral("RowNo")).AsString() + u':' +
                              dlg.ImportDetailEx.FieldByName(QStringLiteral("Num")).AsString();
            // The lines come ticked, so a toggle takes one out. The numbers are record positions
            // counted from 1.
            for (int row : untick) {
                dlg.ImportDetailEx.SetRecNo(row);
                dlg.ToggleCurrentRow();
            }
            // Cleared right before the import button, so the boxes collected are the import's own.
            boxes.requests.clear();
            dlg.btnActionImport->click();
            for (const auto& r : boxes.requests) shown << r.text;
        };
        const auto run = [&](Picker& dlg) { return asUser(dlg, opening, on.addDays(1), steps); };
        // The callback refers to locals of this lambda and is valid during this call alone; each
        // import sets its own before the action runs the picker.
        form->runPicker = [&run](TvqDialog& d) { return run(static_cast<Picker&>(d)); };
        const bool made = form->ActFromTBC028Execute();
        // The action reports a bill made exactly when the import showed no box.
        EXPECT_EQ(made, shown.isEmpty()) << shown.join(u';').toStdString();
        return shown.join(u';');
    };

    QStringList offered, lines;
    EXPECT_TRUE(import("LY9", {}, &offered, &lines).contains(QStringLiteral("商品\"机柜\"无成本金额")));
    EXPECT_EQ(offered, (QStringList{"LY7", "LY9"})) << "approved requisitions with something left";
    EXPECT_EQ(lines, (QStringList{"1:3", "2:1"})) << "what is left of each line";
    // The lists are appended to by each import and must be emptied before the next one.
    offered.clear(), lines.clear();
    EXPECT_TRUE(import("LY7", {}, &offered, &lines).contains(QStringLiteral("该公司没有设置资产开账，不能执行转入操作！")));
    offered.clear(), lines.clear();
    EXPECT_EQ(import("LY9", {2}, &offered, &lines), QString());

    // The bill takes the requisition's company and day, the row the 3 left at their cost and tax, and shows its product.
    const auto productShown = [&] { return form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("PrdNm"))->Visible(); };
    EXPECT_TRUE(productShown());
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ComNo"))->isEnabled()) << "the requisition's";
    EXPECT_TRUE(form->MasterControl(QStringLiteral("RegDept"))->isEnabled()) << "the requisition names none";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("PrdNm")).AsString().trimmed(), QStringLiteral("服务器"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("C9"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlNo")).AsString().trimmed(), QStringLiteral("LY9"));
    ASSERT_EQ(form->datasetDetail.RecordCount(), 1);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 3);
    // Cost and tax are shared out by quantity: (12000 + 1200) x 3 / 4 = 9900.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("PrimalValue")).AsCurrency(), Currency::fromInt(9900));
    type(*form, "RegDept", QStringLiteral("D9"));
    type(*form, "RegEmp", QStringLiteral("E9"));
    // The code and the use month do not come from the requisition and are typed by hand. The
    // stored value is checked after the save, because the code brings defaults of its own and must
    // leave the imported 9900 alone.
    type(form->datasetDetail, "BankrollNo", QStringLiteral("A1"));
    type(form->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(on)));
    form->datasetDetail.Post();
    EXPECT_EQ(post(*form), QString());
    EXPECT_FALSE(productShown()) << "only while the import is entered";
    EXPECT_EQ(text(QStringLiteral("SELECT PrimalValue FROM TCD004")), QStringLiteral("9900"));
    // The 1 registered before and the 3 imported now use up the line's 4.
    EXPECT_EQ(text(QStringLiteral("SELECT AddupShiftOutBankrollNum FROM TBC029 WHERE BlNo = 'LY9' AND RowNo = 1")), QStringLiteral("4"));
    EXPECT_EQ(units(lastBill(), 1).size(), 3);

    // Only the line without cost is left of LY9.
    offered.clear(), lines.clear();
    EXPECT_TRUE(import("LY9", {}, &offered, &lines).contains(QStringLiteral("无成本金额")));
    EXPECT_EQ(lines, QStringList{"2:1"});
}

// Imports from expense claims. A claim is taken as a whole, can be taken once, and comes back into
// the offer when the registration made from it is deleted.
TEST_P(RegistrationTest, TheAssetLinesOfApprovedClaimsComeOverOnceWhileARegistrationNamesThem)
{
    using Picker = modules::assets::TTCD003_TCA004ImportForm;
    const QDate on = opening.addDays(9);
    // E1 is marked as equipment but not as an asset, so a claim line of this code must stay behind
    // at the import.
    direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollMark, EquipmentMark, StopUseState) VALUES "
                          "('E1', 'YB', '仪表', 0, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, ComNo, DeptNo, EmpNo, pDt, RenderAccountDt, BlProcStateNo) VALUES "
                          "('BX1', 'C9', 'D9', 'E9', '%1', '%1', 'REA'), ('BX2', 'C9', 'D9', 'E9', '%1', '%1', 'STA')")
               .arg(day(on)));
    // BX1 mixes an asset line with a line of E1, and BX2 has an asset line but is not approved.
    // Together they show that the claim's state and the line's code are both looked at.
    direct(QStringLiteral("INSERT INTO TCA009 (ChargeExpenseNo, RowNo, RowMark, BankrollNo, Num, Sum, CfgMessage) VALUES "
                          "('BX1', 1, 1, 'A1', 2, 5000, '16G内存'), ('BX1', 2, 2, 'E1', 1, 300, NULL), ('BX2', 1, 1, 'A1', 1, 100, NULL)"));
    auto form = make<RegistrationForm>(1000, 700);
    const auto import = [&](QStringList* offered) {
        const auto run = [&](Picker& dlg) {
            // The dialog type is given explicitly, so the steps can be passed as a plain lambda.
            return asUser<Picker>(dlg, opening, on.addDays(1), [&](Picker& shown) {
                shown.ActionQuery->trigger();
                for (shown.ImportMasterEx.First(); !shown.ImportMasterEx.Eof(); shown.ImportMasterEx.Next())
                    *offered << shown.ImportMasterEx.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed();
                // Without BX1 on offer nothing is imported and the dialog keeps the mrNone that
                // asUser() set; the action then returns false, which the second import below
                // expects.
                if (!shown.ImportMasterEx.Locate(QStringLiteral("ChargeExpenseNo"), Variant(QStringLiteral("BX1")))) return;
                // The claim has to be ticked before the import, unlike the lines of a requisition,
                // which come ticked.
                shown.ToggleCurrentMark();
                shown.btnActionImport->click();
            });
        };
        form->runPicker = [&run](TvqDialog& d) { return run(static_cast<Picker&>(d)); };
        return form->ActFromTCA004Execute();
    };
    QStringList offered;
    ASSERT_TRUE(import(&offered));
    EXPECT_EQ(offered, QStringList{"BX1"}) << "approved claims with asset lines";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed(), QStringLiteral("TCA004"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("RegEmp")).AsString().trimmed(), QStringLiteral("E9"));
    QStringList rows;
    // Each row is joined to one string, so a single comparison covers the count of rows and their
    // cells. The 60 is the 5-year life of code A1 in months, which the claim line does not carry.
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next()) {
        QStringList cells;
        for (const char* f : {"BankrollNo", "Num", "PrimalValue", "ShiftToBlNo", "ShiftToBlRowMark", "UsedYear"})
            cells << form->datasetDetail.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows, QStringList{"A1|2|5000|BX1|1|60"}) << "only the asset line, with its code's defaults";
    const auto configurationShown = [&] { return form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("CfgMessage"))->Visible(); };
    EXPECT_TRUE(configurationShown());
    EXPECT_FALSE(form->MasterControl(QStringLiteral("RegDept"))->isEnabled()) << "the claim's";
    // The claim settles who and which department registers; the date of registration stays open to
    // the user.
    EXPECT_TRUE(form->MasterControl(QStringLiteral("OperationDt"))->isEnabled());
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("CfgMessage")).AsString(), QStringLiteral("16G内存")) << "the claim line's";
    form->datasetDetail.First();
    // The claim gives no use month for the row, so it is typed before saving.
    type(form->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(on)));
    form->datasetDetail.Post();
    EXPECT_EQ(post(*form), QString());
    const QString bill = lastBill();
    EXPECT_EQ(units(bill, 1).size(), 2);
    // Read through the view of the stored rows, so the configuration text is seen to have survived
    // the save and not just to stand in the form.
    EXPECT_EQ(text(QStringLiteral("SELECT CfgMessage FROM VCD004_01 WHERE BlNo = '%1'").arg(bill)), QStringLiteral("16G内存"));

    // Taken, the claim is offered no more; the bill deleted, it is offered again.
    offered.clear();
    EXPECT_FALSE(import(&offered));
    EXPECT_EQ(offered, QStringList());
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", bill.toUtf8().constData()), QString());
    offered.clear();
    EXPECT_TRUE(import(&offered));
    EXPECT_EQ(offered, QStringList{"BX1"});
}

// The list is queried as its user chooses: a typed number alone; else companies, asset types with
// 待分类 for codes of none, codes, makers, and either the days the bills were made or their assets bought.
TEST_P(RegistrationTest, TheListIsQueriedByCompanyTypeCodeMakerAndTheDaysChosen)
{
    direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, NoPath, Sn, StopUseState) "
                          "VALUES ('T1', '办公设备', 'BG', '/T1/', 1, 1)"));
    // A1 gets the type and A2 stays without one, so one bill answers to the type's name and the
    // other to the entry for codes without a type.
    direct(QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = 'T1' WHERE EquipmentNo = 'A1'"));
    const QDate on = opening.addDays(9);
    auto first = registration(on, {{"A1", 1, 3000, on}});
    ASSERT_EQ(post(*first), QString());
    const QString computers = lastBill();
    // Made at the same time as the first bill, but its asset was bought a year earlier. That tells
    // a search by days of purchase from one by the days the bills were made.
    auto second = registration(on, {{"A2", 1, 9000, on.addYears(-1)}});
    ASSERT_EQ(post(*second), QString());
    const QString machines = lastBill();
    auto form = make<RegistrationForm>(1000, 700);
    const auto listed = [&] {
        // The condition is built anew from the controls at each call, so the filters set below add
        // up until a step clears or replaces them.
        form->RunQuery(form->GetStartCondition(), false, true);
        QStringList bills;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            bills << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // Sorted, so that the comparison does not rest on the order of the list; the expected pair
        // has the bill saved first in front.
        bills.sort();
        return bills;
    };
    const auto tick = [&](const QString& name) {
        TTreeNodes& nodes = form->QBankrollTypeNo->Nodes();
        // A node may have no record behind it, so that is tested before its name is read.
        for (int n = 0; n < nodes.Count(); ++n)
            if (form->QBankrollTypeNo->Record(n) && form->QBankrollTypeNo->Record(n)->Name == name) form->QBankrollTypeNo->SetNodeChecked(n, true);
    };
    EXPECT_EQ(listed(), (QStringList{computers, machines}));
    tick(QStringLiteral("办公设备"));
    EXPECT_EQ(listed(), QStringList{computers});
    // Ticks add up, so the first type is cleared before the other one is chosen; with both ticked,
    // both bills would be listed.
    form->QBankrollTypeNo->ClearChecks();
    tick(QStringLiteral("待分类"));
    EXPECT_EQ(listed(), QStringList{machines});
    form->QBankrollTypeNo->ClearChecks();
    // Several values are handed over in one string, separated by commas.
    form->QBankrollNo->SetValues(QStringLiteral("A1,A2"));
    EXPECT_EQ(listed(), (QStringList{computers, machines}));
    form->QComNo->SetValues(QStringLiteral("C8"));
    EXPECT_TRUE(listed().isEmpty());
    form->QComNo->SetValues(QStringLiteral("C9"));
    form->QRecManNo->SetValues(QStringLiteral("E9"));
    EXPECT_TRUE(listed().isEmpty()) << "nobody else made them";
    // Back to the user who is signed in, who made both bills; the code filter A1,A2 and the
    // company C9 are still set at this point.
    form->QRecManNo->SetValues(dm->LoginInfo.HandlerNo.trimmed());
    EXPECT_EQ(listed(), (QStringList{computers, machines}));
    // 购置日期: the days the assets were bought, the days made then cleared and disabled.
    auto* bought = form->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    ASSERT_TRUE(bought);
    bought->click();
    EXPECT_FALSE(form->QdtFrom->isEnabled());
    // The month up to the registration day holds the purchase of the first asset; the one bought a
    // year earlier falls out.
    form->QdtFrom2->setDate(on.addMonths(-1));
    form->QdtTo2->setDate(on);
    EXPECT_EQ(listed(), QStringList{computers});
    // The last four characters of the number are enough. The bill is found although its purchase
    // lies outside the days still set above, so the other filters are left aside.
    form->QueryBlNo()->setText(machines.right(4));
    EXPECT_EQ(listed(), QStringList{machines}) << "a typed number alone decides";
}

// "资产详细信息": the units of the listed asset row, ticked or current, their photos and their card.
TEST_P(RegistrationTest, TheListedRowsUnitsOpenTheirPhotosAndTheirCard)
{
    const QDate on = opening.addDays(9);
    auto bill = registration(on, {{"A1", 3, 3000, on}});
    ASSERT_EQ(post(*bill), QString());
    const QString no = lastBill();
    auto form = make<RegistrationForm>(1000, 700);
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Lets the form handle what the move to another bill queued, so that the units page has its
    // rows before they are read.
    QApplication::processEvents();
    auto& page = form->UnitsPage();
    ASSERT_TRUE(page.Units.Active());
    EXPECT_EQ(page.Units.RecordCount(), 3);
    page.Units.First();
    const QString first = page.Units.FieldByName(QStringLiteral("SysNo")).AsString().trimmed();
    EXPECT_EQ(page.ChosenSysNos(), QStringList{first}) << "nothing ticked: the current unit";
    // Ticks change the choice from the current unit to all three.
    page.Marks().ToggleCheckAll();
    EXPECT_EQ(page.ChosenSysNos().size(), 3);
    QString shown;
    // Assigned before the click: the callback receives the prepared viewer in place of a modal run
    // and notes which unit it was opened for.
    page.RunPhotos = [&](modules::assets::TTCD021Form& photos) { shown = photos.edtSysNo->text().trimmed(); };
    page.PhotosButton->click();
    // With three units ticked, the viewer starts with the first of them.
    EXPECT_EQ(shown, first);
    page.RunCard = [&](modules::assets::TTCD003_CardForm& card) { shown = card.SysNo(); };
    page.Units.Last();
    // All units are still ticked, yet the card shows the last one: it goes by the current unit and
    // not by the ticks.
    page.OpenCard();
    EXPECT_EQ(shown, page.Units.FieldByName(QStringLiteral("SysNo")).AsString().trimmed());
}

// An equipment-class row is also an equipment row of its bill: "设备明细" shows it while the bill is
// entered, with the remark typed on the row until its own is typed; the stored rows follow every save
// and go with the bill. A bill an equipment bill was made from keeps only what the later bill leaves.
TEST_P(RegistrationTest, EquipmentClassRowsAreTheBillsEquipmentRows)
{
    // The mark on the code is what makes rows of A3 equipment. It is set before the bill is
    // entered, and A1 serves as the row that must not appear.
    direct(QStringLiteral("UPDATE TAD040 SET EquipmentMark = 1 WHERE EquipmentNo = 'A3'"));
    const QDate on = opening.addDays(9);
    auto form = registration(on, {{"A1", 1, 3000, on}, {"A3", 2, 90000, on}});
    form->datasetDetail.Last();
    type(form->datasetDetail, "Memo", QStringLiteral("车队"));
    form->datasetDetail.Post();
    auto& pages = form->EquipmentPages();
    QTabWidget* input = form->PgCtlDetail();
    ASSERT_TRUE(input);
    input->setCurrentWidget(pages.InputPage);
    ASSERT_EQ(pages.datasetTCF002.RecordCount(), 1) << "only the equipment-class row";
    EXPECT_EQ(pages.datasetTCF002.FieldByName(QStringLiteral("BankrollNo")).AsString().trimmed(), QStringLiteral("A3"));
    EXPECT_EQ(pages.datasetTCF002.FieldByName(QStringLiteral("Memo2")).AsString(), QStringLiteral("车队"));
    EXPECT_TRUE(pages.datasetTCF002.FieldByName(QStringLiteral("Num")).ReadOnly());
    // Typed on the equipment page and not posted here; the way back to the first tab and the save
    // must carry it along, as the stored row shows.
    type(pages.datasetTCF002, "Memo2", QStringLiteral("一号车库"));
    input->setCurrentIndex(0);
    ASSERT_EQ(post(*form), QString());
    const QString no = lastBill();
    const auto stored = [&] {
        return rows(QStringLiteral("SELECT RowNo, RowMark, BankrollEquipmentNo, Num, Sum, Memo, ShiftToBlKindNo, ShiftToBlNo FROM TCF002 "
                                   "WHERE BlNo = '%1'").arg(no));
    };
    // The bill number is joined on with a plus, so %1 stays open for the quantity. The equipment
    // row is number 1 of its own list but keeps RowMark 2 of the asset row, and that mark is the
    // link between the two.
    const QString row = QStringLiteral("1 | 2 | A3 | %1 | 90000 | 一号车库 | TCD003 | ") + no;
    EXPECT_EQ(stored(), QStringList{row.arg(2)});
    // Joins the units to the equipment row by bill and mark. The asset row has a quantity of 2, so
    // two units must be found.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM VCD009 U INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo "
                                  "AND L.RowMark = U.EquipmentRowMark WHERE L.BlNo = '%1'").arg(no)),
              QStringLiteral("2")) << "the equipment row finds its units";

    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    QApplication::processEvents();
    EXPECT_EQ(pages.datasetTCF002Result.RecordCount(), 1);
    ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
    form->datasetDetail.Last();
    // The remark typed on the equipment page also comes back on the asset row when the bill is
    // loaded for a change.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Memo2")).AsString(), QStringLiteral("一号车库"));
    type(form->datasetDetail, "Num", Variant(3));
    form->datasetDetail.Post();
    ASSERT_EQ(post(*form), QString());
    // The quantity follows the change to 3, and the comparison with a list of one also shows that
    // the save did not add a second row beside the old one.
    EXPECT_EQ(stored(), QStringList{row.arg(3)}) << "written again, once";

    // An equipment bill made from the registration: only the remarks and figures stay open, the rows stay.
    direct(QStringLiteral("INSERT INTO TCD003 (BlKindNo, BlNo, ComNo, OperationDt, ShiftToBlKindNo, ShiftToBlNo, EquipmentMark) VALUES "
                          "('TCD003_1', 'SBZC9', 'C9', '%1', 'TCD003', '%2', 1)").arg(day(on), no));
    // Listed again, so that the edit works on the state after the later bill was put into the
    // table.
    form->Query(QStringLiteral("1=1"));
    boxes.requests.clear();
    // The edit does open, but with a box naming the later bill and with part of the fields closed;
    // the checks below look at one closed and one open field.
    ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("SBZC9"))) << boxes.requests.last().text.toStdString();
    EXPECT_FALSE(form->MasterControl(QStringLiteral("RegDept"))->isEnabled());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("Memo"))->isEnabled());
    // Ends the limited edit before the bill is tried for deletion.
    form->Cancel(false);
    form->Query(QStringLiteral("1=1"));
    deleteRow(*form, "BlNo", no.toUtf8().constData());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().text.contains(QStringLiteral("SBZC9"))) << "nor is it deleted: " << boxes.requests.first().text.toStdString();
    EXPECT_EQ(stored(), QStringList{row.arg(3)});
    // With the later bill gone nothing holds the registration, and the same delete goes through
    // and takes the equipment row along.
    direct(QStringLiteral("DELETE FROM TCD003 WHERE BlNo = 'SBZC9'"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(stored(), QStringList());
}

// "设置设备配置": only for an equipment-class asset; the ticked units' numbers and configuration are
// written, a number given twice refused and cleared.
TEST_P(RegistrationTest, TheTickedUnitsOfEquipmentGetTheirNumbersAndConfiguration)
{
    direct(QStringLiteral("UPDATE TAD040 SET EquipmentMark = 1 WHERE EquipmentNo = 'A3'"));
    const QDate on = opening.addDays(9);
    auto bill = registration(on, {{"A1", 1, 3000, on}, {"A3", 2, 90000, on}});
    ASSERT_EQ(post(*bill), QString());
    const QString no = lastBill();
    auto form = make<RegistrationForm>(1000, 700);
    form->RunQuery(form->GetStartCondition(), false, true);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    QApplication::processEvents();
    auto& page = form->UnitsPage();
    bool opened = false;
    // This callback must not run for the first row. The flag would show that it had, and mrCancel
    // would keep the dialog from writing.
    page.RunEquipmentInfo = [&](modules::assets::TTCD003_1KForm&) {
        opened = true;
        return int(mrCancel);
    };
    form->dataSetResultDetail.First();
    boxes.requests.clear();
    page.EquipmentInfoButton->click();
    EXPECT_FALSE(opened);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("不是设备类资产"))) << boxes.requests.last().text.toStdString();

    // The last row is the one of code A3, and the units page follows the move to it.
    form->dataSetResultDetail.Last();
    ASSERT_EQ(page.Units.RecordCount(), 2);
    page.Marks().ToggleCheckAll();
    // The checks inside run when the button opens the dialog. The table is compared afterwards, so
    // a dialog that did not open would be noticed there.
    page.RunEquipmentInfo = [&](modules::assets::TTCD003_1KForm& dialog) {
        EXPECT_EQ(dialog.Pieces.RecordCount(), 2);
        EXPECT_EQ(dialog.EquipmentNm->text(), QStringLiteral("汽车"));
        dialog.Pieces.First();
        dialog.Pieces.Edit();
        dialog.Pieces.FieldByName(QStringLiteral("EquipmentNo")).SetValue(Variant(QStringLiteral("SB-1")));
        dialog.Pieces.Post();
        dialog.Pieces.Next();
        // The text goes to the piece that is current, the second one, and so the first keeps an
        // empty configuration in the table.
        dialog.CfgMessage->setPlainText(QStringLiteral("四驱"));
        // The number differs from the first piece's just in its case and still counts as the same.
        dialog.Pieces.FieldByName(QStringLiteral("EquipmentNo")).SetValue(Variant(QStringLiteral("sb-1")));
        boxes.requests.clear();
        dialog.Pieces.Post();
        EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(QStringLiteral("该设备编号已经存在")));
        // The refused number is emptied and the rest of the row is kept, as the configuration
        // stored below shows.
        EXPECT_TRUE(dialog.Pieces.FieldByName(QStringLiteral("EquipmentNo")).IsNull());
        return int(mrOk);
    };
    boxes.requests.clear();
    page.EquipmentInfoButton->click();
    EXPECT_EQ(boxes.requests.size(), 1) << "only the refused number: " << boxes.requests.last().text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT EquipmentNo, EquipmentCfgMessage FROM TCD009 WHERE BankrollBlNo = '%1' AND BankrollRowMark = 2 "
                                  "ORDER BY BankrollSn").arg(no)),
              (QStringList{"SB-1 | NULL", "NULL | 四驱"}));

    // "设备编码设置" compares with every piece: the number of the car is refused for the computer too,
    // a number of its own is written, and the configuration stays.
    const QString computer = text(QStringLiteral("SELECT SysNo FROM TCD009 WHERE BankrollBlNo = '%1' AND BankrollRowMark = 1").arg(no));
    // Of the two cars, this picks the one whose number was refused and is therefore still empty.
    const QString car = text(QStringLiteral("SELECT SysNo FROM TCD009 WHERE BankrollBlNo = '%1' AND BankrollRowMark = 2 AND EquipmentNo IS NULL")
                                 .arg(no));
    modules::assets::TSetEquipmentNoFm numbering(form.get());
    numbering.setDataModule(dm.get());
    // The units are handed over as one string with commas, and before the window is shown, so that
    // they are in place when its rows are loaded.
    numbering.SetSysNoList(computer + u',' + car);
    numbering.show();
    QApplication::processEvents();
    ASSERT_EQ(numbering.Pieces.RecordCount(), 2);
    ASSERT_TRUE(numbering.Pieces.Locate(QStringLiteral("SysNo"), Variant(computer)));
    // SB-1 belongs to the first car, which is not in this window's list. Its refusal shows that
    // the check reaches past the rows on show.
    for (const auto& [typed, refused] : {std::pair{"SB-1", true}, {"PC-7", false}}) {
        boxes.requests.clear();
        type(numbering.Pieces, "EquipmentNo", QString::fromLatin1(typed));
        numbering.Pieces.Post();
        EXPECT_EQ(!boxes.requests.isEmpty(), refused) << typed;
        // A refused number leaves the field empty, so the accepted one is typed into a clean field
        // in the next round.
        EXPECT_EQ(numbering.Pieces.FieldByName(QStringLiteral("EquipmentNo")).AsString(), refused ? QString() : QString::fromLatin1(typed));
    }
    numbering.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(numbering.ModalResult(), int(mrOk));
    // Ordered by the row of the bill: the computer comes first with its new number, then the car,
    // whose configuration was not touched by this window.
    EXPECT_EQ(rows(QStringLiteral("SELECT EquipmentNo, EquipmentCfgMessage FROM TCD009 WHERE SysNo IN ('%1', '%2') ORDER BY BankrollRowMark")
                       .arg(computer, car)),
              (QStringList{"PC-7 | NULL", "NULL | 四驱"}));
}

// The rows' own actions: "下填数据" copies a column down the rows of a bill begun by hand; a bill of a
// source bill grows no rows; a row whose units were issued is neither typed into nor taken off.
TEST_P(RegistrationTest, TheRowActionsFollowTheSourceAndTheIssuedUnits)
{
    const QDate on = opening.addDays(9);
    auto form = registration(on, {{"A1", 1, 3000, on}, {"A2", 1, 5000, on}});
    TAction* fill = form->Action(QStringLiteral("actFillValues"));
    ASSERT_TRUE(fill);
    form->datasetDetail.First();
    type(form->datasetDetail, "Memo", QStringLiteral("二楼机房"));
    form->datasetDetail.Post();
    // The fill takes the grid's selected column and the current row's value, so both are set
    // before the action is run.
    form->DetailGrid()->SetSelectedColumn(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("Memo")));
    ASSERT_TRUE(fill->Execute());
    form->datasetDetail.Last();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("二楼机房"));
    TAction* addRow = form->Action(QStringLiteral("actAppendDetail"));
    // OnUpdate is called by hand to bring the action's state up to date at once, without waiting
    // for the application to do it.
    addRow->OnUpdate(addRow);
    EXPECT_TRUE(addRow->isEnabled());
    // Naming a source kind on the head is enough to make the bill count as one made from a source.
    type(*form, "ShiftToBlKindNo", QStringLiteral("TBC028"));
    addRow->OnUpdate(addRow);
    EXPECT_FALSE(addRow->isEnabled()) << "a bill of a source bill";
    fill->OnUpdate(fill);
    EXPECT_FALSE(fill->isEnabled());
    // Emptied again, so that the bill is saved as one entered by hand.
    type(*form, "ShiftToBlKindNo", Variant::null());
    ASSERT_EQ(post(*form), QString());
    const QString no = lastBill();

    // The first row's unit is issued.
    direct(QStringLiteral("INSERT INTO TCD008 (BlNo, RowNo, RowMark, EquipmentSysNo) SELECT 'LY1', 1, 1, SysNo FROM TCD009 "
                          "WHERE BankrollBlNo = '%1' AND BankrollRowMark = 1").arg(no));
    form->Query(QStringLiteral("1=1"));
    boxes.requests.clear();
    ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
    // The edit is limited, and says by which assets.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("“电脑”已有领用记录"))) << boxes.requests.last().text.toStdString();
    EXPECT_FALSE(form->MasterControl(QStringLiteral("RegDept"))->isEnabled());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("Memo"))->isEnabled());
    TAction* removeRow = form->Action(QStringLiteral("actDeleteDetail"));
    // The first row holds the issued unit. The state of the action and of the grid follows the
    // current row, so each move is followed by OnUpdate before it is read.
    form->datasetDetail.First();
    removeRow->OnUpdate(removeRow);
    EXPECT_FALSE(removeRow->isEnabled());
    EXPECT_TRUE(form->DetailGrid()->ReadOnly());
    // Calls the handler directly, past the disabled state, and the row must still stay: the rule
    // is kept in the action's work as well as in its appearance.
    removeRow->OnExecute(removeRow);
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    // No unit of the second row was issued, so both the action and the grid open up again.
    form->datasetDetail.Last();
    removeRow->OnUpdate(removeRow);
    EXPECT_TRUE(removeRow->isEnabled());
    EXPECT_FALSE(form->DetailGrid()->ReadOnly());
}

} // namespace

ORVIA_BOTH_BACKENDS(RegistrationTest);
