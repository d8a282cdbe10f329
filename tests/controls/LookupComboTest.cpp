// The code-table lookup combo over a real account set through the data server:
// values and multiple choices, the combo's own filtered view of the shared code
// table, search mode, allowed keys, reload and the selection dialog by code.

#include "tests/controls/LookupFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QListWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

using LookupComboTest = LookupFixture;

TEST_P(LookupComboTest, SingleAndMultipleValuesReadBackAsQuotedSets)
{
    int changes = 0;
    QObject::connect(combo, &TvqLookUpComboBox2::VQOnChange, [&] { ++changes; });
    focus(combo);
    EXPECT_EQ(combo->text(), QStringLiteral("<全  部>"));
    EXPECT_EQ(combo->Items().value(0), QStringLiteral("<全  部>"));
    EXPECT_EQ(combo->Items().value(2), QStringLiteral("3\t0103 采购部"));
    EXPECT_EQ(combo->Values(), QString());

    combo->SetValues(QStringLiteral("3,5,9"));
    EXPECT_EQ(combo->Value(), QStringLiteral("-10000"));
    EXPECT_EQ(combo->text(), QStringLiteral("+ 采购部 销售部 旧销售部"));
    EXPECT_EQ(combo->Values(), QStringLiteral("'3','5','9'"));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("采购部\n销售部\n旧销售部"));
    EXPECT_EQ(changes, 1);

    // A key given twice counts once; a list of one key is a single choice.
    combo->SetValues(QStringLiteral("5, 3,5"));
    EXPECT_EQ(combo->Values(), QStringLiteral("'5','3'"));
    EXPECT_EQ(changes, 2);
    combo->SetValues(QStringLiteral("7,7"));
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
    EXPECT_EQ(combo->text(), QStringLiteral("0107 财务部"));
    EXPECT_EQ(changes, 3);
    combo->SetValue(QStringLiteral("7"));
    EXPECT_EQ(changes, 3) << "the same value again is no change";

    // Unfocused, the combo shows the name alone and keeps the value.
    focus(other);
    EXPECT_EQ(combo->text(), QStringLiteral("财务部"));
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
    focus(combo);
    EXPECT_EQ(combo->text(), QStringLiteral("0107 财务部"));

    // A key no row has leaves nothing chosen.
    combo->SetValue(QStringLiteral("404"));
    EXPECT_TRUE(combo->Value().isNull());
    EXPECT_EQ(combo->text(), QStringLiteral("<全  部>"));
    EXPECT_EQ(combo->ValueOfText(QStringLiteral("0105 销售部")), QStringLiteral("5"));
    EXPECT_TRUE(combo->ValueOfText(QStringLiteral("销售")).isNull());
}

TEST_P(LookupComboTest, EachComboFiltersItsOwnViewAndTheSharedTableStaysWhole)
{
    TCustomADODataSet* shared = dispatch.GetCodeDataSet(QStringLiteral("TAF066"));
    ASSERT_NE(shared, nullptr);
    shared->First();
    TvqLookUpComboBox2* second = makeCombo();
    combo->setFilter(QStringLiteral("ParentNo = '1' and ID <> '5'"));
    combo->setFiltered(true);
    second->PerformEnter();
    combo->PerformEnter();

    EXPECT_EQ(combo->Items(), (QStringList{"<全  部>", "3\t0103 采购部", "7\t0107 财务部", "9\t0109 旧销售部"}));
    EXPECT_EQ(second->Items().size(), 6);
    EXPECT_FALSE(shared->Filtered());
    EXPECT_TRUE(shared->Filter().isEmpty());
    EXPECT_EQ(shared->RecNo(), 1);
    EXPECT_EQ(shared->RecordCount(), 5);

    // A value outside the combo's filter is not taken; the other combo takes it.
    combo->SetValue(QStringLiteral("5"));
    EXPECT_TRUE(combo->Value().isNull());
    second->SetValue(QStringLiteral("5"));
    EXPECT_EQ(second->Value(), QStringLiteral("5"));

    combo->setFiltered(false);
    EXPECT_EQ(combo->Items().size(), 6);
    EXPECT_FALSE(shared->Filtered());
}

TEST_P(LookupComboTest, SearchModeListsNameMatchesAndKeepsTheCaret)
{
    combo->setFilter(QStringLiteral("ID <> '3'"));
    combo->setFiltered(true);
    focus(combo);
    QTest::keyClick(combo, Qt::Key_F11);
    ASSERT_TRUE(combo->SearchMode());
    EXPECT_EQ(combo->Items(), QStringList{"<全  部>"});
    EXPECT_TRUE(combo->testAttribute(Qt::WA_InputMethodEnabled)) << "search mode takes the input method";

    // "销" is in two names; the row outside the combo's own filter is not offered.
    typeText(combo, QStringLiteral("销"));
    EXPECT_EQ(combo->Items(), (QStringList{"<全  部>", "5\t0105 销售部", "9\t0109 旧销售部"}));
    EXPECT_EQ(combo->text(), QStringLiteral("销"));
    EXPECT_EQ(combo->cursorPosition(), 1);
    EXPECT_TRUE(combo->isDroppedDown());
    EXPECT_EQ(combo->panel()->list()->currentRow(), 1);
    EXPECT_TRUE(combo->Value().isNull()) << "the marked row is not taken before Enter";

    typeText(combo, QStringLiteral("售部"));
    EXPECT_EQ(combo->Items().size(), 3);
    typeText(combo, QStringLiteral("x"));
    EXPECT_EQ(combo->Items(), QStringList{"<全  部>"});
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->Items().size(), 3);
    EXPECT_EQ(combo->text(), QStringLiteral("销售部"));

    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->Value(), QStringLiteral("5"));

    // Typed text is a literal: quotes and wildcards match nothing and raise nothing.
    for (const QString& typed : {QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("*")}) {
        combo->setFocus();
        combo->setSearchMode(true);
        typeText(combo, typed);
        EXPECT_EQ(combo->Items(), QStringList{"<全  部>"}) << typed.toStdString();
        combo->setSearchMode(false);
    }
    focus(other);
    EXPECT_FALSE(combo->SearchMode());
    EXPECT_EQ(combo->Value(), QStringLiteral("5"));
    EXPECT_EQ(combo->text(), QStringLiteral("销售部"));
}

TEST_P(LookupComboTest, AllowedKeysLimitTheItemsAndTheUnchosenValues)
{
    combo->setLimitIDs(QStringLiteral("3,5,3"));
    combo->PerformEnter();
    EXPECT_EQ(combo->Items(), (QStringList{"<全  部>", "3\t0103 采购部", "5\t0105 销售部"}));
    EXPECT_EQ(combo->Values(), QStringLiteral("'3','5'"));
    EXPECT_FALSE(combo->IsInLimitIDs(QStringLiteral("35")));

    combo->SetValue(QStringLiteral("3"));
    EXPECT_EQ(combo->Values(), QStringLiteral("'3'"));
    combo->setLimitIDs(QStringLiteral("5,7"));
    EXPECT_TRUE(combo->Value().isNull());
    EXPECT_EQ(combo->ItemIndex(), 0);
    combo->SelectFirstLimitID();
    EXPECT_EQ(combo->Value(), QStringLiteral("5"));
    EXPECT_FALSE(dispatch.GetCodeDataSet(QStringLiteral("TAF066"))->Filtered());
}

TEST_P(LookupComboTest, AKeyOfTheWrongTypeIsRefusedWithItsCause)
{
    TvqLookUpComboBox2* bySn = makeCombo(QStringLiteral("TEST_BYSN"));
    bySn->SetValue(QStringLiteral("5"));
    EXPECT_EQ(bySn->Value(), QStringLiteral("5"));
    EXPECT_THROW(bySn->SetValue(QStringLiteral("abc")), Exception);
    EXPECT_EQ(bySn->Value(), QStringLiteral("5"));
}

TEST_P(LookupComboTest, ReloadShowsNewRowsAndKeepsTheChoice)
{
    focus(combo);
    combo->SetValues(QStringLiteral("3,7"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, StopUseState) VALUES ('11', '0111', '仓储部', '1', 1)"));
    QTest::keyClick(combo, Qt::Key_F12);
    EXPECT_TRUE(combo->Items().contains(QStringLiteral("11\t0111 仓储部")));
    EXPECT_EQ(combo->Values(), QStringLiteral("'3','7'"));
    EXPECT_TRUE(combo->isDroppedDown());
    EXPECT_EQ(combo->text(), QStringLiteral("+ 采购部 财务部"));
}

TEST_P(LookupComboTest, TheSelectionDialogOfTheCodeMakesSingleAndMultipleChoices)
{
    combo->setFilter(QStringLiteral("ID <> '1'"));
    combo->setFiltered(true);
    combo->setLimitIDs(QStringLiteral("3,5,7"));
    focus(combo);
    combo->SetValue(QStringLiteral("5"));
    TestPickDialog::answer = {"3", "7", "3"};
    QTest::keyClick(combo, Qt::Key_F10);
    EXPECT_EQ(TestPickDialog::lastRequest.condition, QStringLiteral("ID <> '1'"));
    EXPECT_EQ(TestPickDialog::lastRequest.markedIds, (QStringList{"3", "5", "7"}));
    EXPECT_EQ(TestPickDialog::lastRequest.selectedIds, QStringList{"5"});
    EXPECT_EQ(combo->Value(), QStringLiteral("-10000"));
    EXPECT_EQ(combo->text(), QStringLiteral("+ 采购部 财务部"));
    EXPECT_EQ(combo->GetSelectCondition(QStringLiteral("DeptNo")), QStringLiteral("DeptNo IN ('3','7')"));
    EXPECT_EQ(combo->GetSelectKeyField(), QStringLiteral("ID"));

    TestPickDialog::answer = {"7"};
    QTest::keyClick(combo, Qt::Key_F10);
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
    EXPECT_EQ(combo->Values(), QStringLiteral("'7'"));

    // Cancel keeps the choice.
    TestPickDialog::accept = false;
    TestPickDialog::answer = {"3"};
    QTest::keyClick(combo, Qt::Key_F10);
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
}

TEST_P(LookupComboTest, ACodeWithoutADialogSaysSo)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    TvqLookUpComboBox2* staff = makeCombo(QStringLiteral("TAF074"));
    focus(staff);
    QTest::keyClick(staff, Qt::Key_F10);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("TAF074")));
}

ORVIA_BOTH_BACKENDS(LookupComboTest);

} // namespace
