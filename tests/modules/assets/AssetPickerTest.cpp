// The asset picker as the change and disposal bills' users pick units: by
// company under the type tree, the ticks the list shows taken, the rows of
// the bill following the choice, and wholly depreciated units refused to a
// depreciation adjustment.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/picker/TSelectBankrollDialog.h"
#include "modules/assets/picker/TUnitPicking.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Drives the unit picker from inside a bill form, with the test standing in for the user. SetUp
// registers three units for company C9 and one for C8, and files only the computers under a type.
// Each test then opens a bill, sets its company, replaces the action's run callback with a script
// of clicks and calls Execute, which runs the script against the live picker. The lists gathered
// during the script, the message boxes it raised and the bill's detail rows are compared
// afterwards. The company has to be typed before Execute, because it decides which units are
// offered.
class AssetPickerTest : public AssetsTest {
protected:
    using Picker = modules::assets::TSelectBankrollDialog;

    void SetUp() override
    {
        AssetsTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so without this
        // check the inserts below would run on an account set that was never prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, ParentTypeNo, NoPath, NamePath, StopUseState) "
                              "VALUES ('T1', '办公设备', 'BG', NULL, '/T1/', '/办公设备/', 1), ('T11', '电子设备', 'DZ', 'T1', '/T1/T11/', '/办公设备/电子设备/', 1)"));
        // Only A1 gets a type, the lower one. Its units must therefore appear under T1 through
        // T11, while the A2 unit stays outside that branch.
        direct(QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = 'T11' WHERE EquipmentNo = 'A1'"));
        on = opening.addDays(9);
        ASSERT_EQ(post(*registration(on, {{"A1", 2, 2400, on}, {"A2", 1, 6000, on}})), QString());
        // Bought seven years before registration against A1's default life of five, so nothing is
        // left to depreciate. A1's numbering runs on from the two units above, across companies,
        // which makes this one DN003.
        auto other = registration(on, {{"A1", 1, 1200, on.addYears(-7)}});
        type(*other, "ComNo", QStringLiteral("C8"));
        ASSERT_EQ(post(*other), QString());
    }
    // Walks the picker's own cursor and leaves it at the end, so a caller must not count on the
    // current row afterwards.
    static QStringList listed(Picker& picker)
    {
        QStringList out;
        for (picker.DataSetList.First(); !picker.DataSetList.Eof(); picker.DataSetList.Next())
            out << picker.DataSetList.FieldByName(QStringLiteral("SysNo")).AsString().trimmed();
        return out;
    }
    static QStringList units(TvqQueryInputForm& form)
    {
        QStringList out;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            out << form.datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).AsString().trimmed();
        return out;
    }
    QDate on;
};

TEST_P(AssetPickerTest, UnitsArePickedByCompanyUnderTheTypeTreeAndOnlyTheShownTicksAreTaken)
{
    auto form = make<modules::assets::TTCD010Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    auto* picking = form->findChild<modules::assets::TUnitPicking*>();
    ASSERT_NE(picking, nullptr);
    EXPECT_EQ(picking->Action()->text(), QStringLiteral("选择资产"));
    QStringList all, typed, unticked, shownTicked, boxes_;
    // Runs inside Execute, so the locals captured by reference are still alive. The modal result
    // it returns tells the action whether the choice was confirmed.
    picking->run = [&](Picker& picker) {
        picker.show();
        all = listed(picker);
        boxes.requests.clear();
        picker.btnOK->click();
        // An empty string is stored when no box came up, so a missing message shows as a failed
        // comparison instead of reading from an empty list.
        boxes_ << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text);
        picker.SelectNode(QStringLiteral("T1"));
        typed = listed(picker);
        picker.Selection()->Select(Variant(QStringLiteral("DN001")));
        // Both boxes start ticked. Clearing this one hides the unticked units and leaves DN001
        // alone in the list.
        picker.CBoxNoSelect->click();
        shownTicked = listed(picker);
        // Clearing the last ticked box turns the other back on, so the list flips to DN002 instead
        // of going empty.
        picker.CBoxSelect->click();
        EXPECT_TRUE(picker.CBoxNoSelect->isChecked()) << "one of the two stays ticked";
        unticked = listed(picker);
        picker.CBoxSelect->click();
        // This node lists the units without a type, here JC001. DN001 is still ticked under T1 but
        // no longer shown when OK is clicked.
        picker.SelectNode(QStringLiteral("-99999"));
        picker.Selection()->Select(Variant(QStringLiteral("JC001")));
        picker.btnOK->click();
        return picker.ModalResult();
    };
    ASSERT_TRUE(picking->Execute());
    EXPECT_EQ(all, (QStringList{"DN001", "DN002", "JC001"})) << "the bill's company's units";
    EXPECT_EQ(boxes_, QStringList{"请勾选您要选择的资产！"});
    EXPECT_EQ(typed, (QStringList{"DN001", "DN002"})) << "the type and those below it";
    EXPECT_EQ(shownTicked, QStringList{"DN001"});
    EXPECT_EQ(unticked, QStringList{"DN002"});
    EXPECT_EQ(units(*form), QStringList{"JC001"}) << "the tick under another node is not taken";

    // Picked again with the bill's unit ticked: another unit added, the company kept.
    picking->run = [&](Picker& picker) {
        EXPECT_TRUE(picker.Selection()->IsSelected(Variant(QStringLiteral("JC001"))));
        picker.Selection()->Select(Variant(QStringLiteral("DN002")));
        boxes.requests.clear();
        picker.btnOK->click();
        // The streamed text is evaluated only when the expectation fails, so last() is not called
        // on an empty list.
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
        return picker.ModalResult();
    };
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    ASSERT_TRUE(picking->Execute());
    EXPECT_EQ(units(*form), (QStringList{"JC001", "DN002"}));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("C9"));
}

TEST_P(AssetPickerTest, AWhollyDepreciatedUnitIsRefusedToANewDepreciationAdjustment)
{
    auto form = make<modules::assets::TTCD012Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C8"));
    auto* picking = form->findChild<modules::assets::TUnitPicking*>();
    ASSERT_NE(picking, nullptr);
    QStringList shown;
    picking->run = [&](Picker& picker) {
        EXPECT_EQ(picker.DepreciationCheck, 0);
        EXPECT_EQ(listed(picker), QStringList{"DN003"});
        picker.Selection()->Select(Variant(QStringLiteral("DN003")));
        boxes.requests.clear();
        picker.btnOK->click();
        // Every message is collected, so an extra box would fail the comparison as surely as a
        // missing one.
        for (const auto& r : boxes.requests) shown << r.text;
        return picker.ModalResult();
    };
    EXPECT_FALSE(picking->Execute());
    EXPECT_EQ(shown, QStringList{"资产DN003已折旧完，不能进行累计折旧调整。"});
    EXPECT_EQ(units(*form), QStringList());
}

} // namespace

ORVIA_BOTH_BACKENDS(AssetPickerTest);
