// The code-table lookup combo over a real account set through the data server:
// values and multiple choices, the combo's own filtered view of the shared code
// table, search mode, allowed keys, reload and the selection dialog by code.

#include "tests/controls/LookupFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QToolButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

using LookupComboTest = LookupFixture;

// The counter pins how often VQOnChange fires: one SetValues call raises it once, however many
// keys the call carries.
TEST_P(LookupComboTest, SingleAndMultipleValuesReadBackAsQuotedSets)
{
    int changes = 0;
    QObject::connect(combo, &TvqLookUpComboBox2::VQOnChange, [&] { ++changes; });
    focus(combo);
    EXPECT_EQ(combo->text(), QStringLiteral("<全  部>"));
    EXPECT_EQ(combo->Items().value(0), QStringLiteral("<全  部>"));
    // Item 0 is the entry for no restriction, so index 2 is the second table row. An item line
    // holds the key, a tab, then code and name.
    EXPECT_EQ(combo->Items().value(2), QStringLiteral("3\t0103 采购部"));
    EXPECT_EQ(combo->Values(), QString());

    combo->SetValues(QStringLiteral("3,5,9"));
    // With several keys chosen, Value returns the marker -10000 instead of a key. Code that needs
    // the keys themselves must read Values.
    EXPECT_EQ(combo->Value(), QStringLiteral("-10000"));
    EXPECT_EQ(combo->text(), QStringLiteral("+ 采购部 销售部 旧销售部"));
    EXPECT_EQ(combo->Values(), QStringLiteral("'3','5','9'"));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("采购部\n销售部\n旧销售部"));
    EXPECT_EQ(changes, 1);

    // A key given twice counts once; a list of one key is a single choice.
    combo->SetValues(QStringLiteral("5, 3,5"));
    // Blanks around a key are dropped and the keys keep the order they were given in, so 5 comes
    // before 3 here although the table lists 3 first.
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
    // The text must be an item's whole code and name to give a key. A part such as "销售" gives null
    // even though names contain it.
    EXPECT_EQ(combo->ValueOfText(QStringLiteral("0105 销售部")), QStringLiteral("5"));
    EXPECT_TRUE(combo->ValueOfText(QStringLiteral("销售")).isNull());
}

// Both combos read the table that the dispatcher hands out for one code, so a filter set on that
// table itself would change the other combo's list as well.
TEST_P(LookupComboTest, EachComboFiltersItsOwnViewAndTheSharedTableStaysWhole)
{
    TCustomADODataSet* shared = dispatch.GetCodeDataSet(QStringLiteral("TAF066"));
    ASSERT_NE(shared, nullptr);
    // The cursor is put on the first row so that the RecNo check below can show that filling two
    // lists did not move it.
    shared->First();
    TvqLookUpComboBox2* second = makeCombo();
    combo->setFilter(QStringLiteral("ParentNo = '1' and ID <> '5'"));
    combo->setFiltered(true);
    second->PerformEnter();
    combo->PerformEnter();

    // Of the five rows, 1 falls out by its ParentNo and 5 by its ID, which leaves 3, 7 and 9 after
    // the fixed first item.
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

    // Switching the filter off rebuilds the list at once, without another PerformEnter: five rows
    // and the first item make six.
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
    // Search mode starts with an empty search text, and that lists no table rows at all rather
    // than all of them.
    EXPECT_EQ(combo->Items(), QStringList{"<全  部>"});
    EXPECT_TRUE(combo->testAttribute(Qt::WA_InputMethodEnabled)) << "search mode takes the input method";

    // "销" is in two names; the row outside the combo's own filter is not offered.
    typeText(combo, QStringLiteral("销"));
    EXPECT_EQ(combo->Items(), (QStringList{"<全  部>", "5\t0105 销售部", "9\t0109 旧销售部"}));
    EXPECT_EQ(combo->text(), QStringLiteral("销"));
    // Typing rebuilds the list and marks a row. The caret must still stand after the typed
    // character, or the next characters would go in at the wrong place.
    EXPECT_EQ(combo->cursorPosition(), 1);
    EXPECT_TRUE(combo->isDroppedDown());
    // Row 0 is the fixed first item, so the first real match is row 1. It is only marked here, and
    // Return further down is what makes it the value.
    EXPECT_EQ(combo->panel()->list()->currentRow(), 1);
    EXPECT_TRUE(combo->Value().isNull()) << "the marked row is not taken before Enter";

    // The height is taken while the list holds two matches. "销售部" still has two, so the height
    // must stay; the added "x" leaves none, so it must shrink.
    const int twoRows = combo->panel()->height();
    typeText(combo, QStringLiteral("售部"));
    EXPECT_EQ(combo->Items().size(), 3);
    EXPECT_EQ(combo->panel()->height(), twoRows);
    typeText(combo, QStringLiteral("x"));
    EXPECT_EQ(combo->Items(), QStringList{"<全  部>"});
    EXPECT_LT(combo->panel()->height(), twoRows) << "a shorter result reopens the list at its size";
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->Items().size(), 3);
    EXPECT_EQ(combo->text(), QStringLiteral("销售部"));

    // Return takes the marked row, the first match, which has key 5.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->Value(), QStringLiteral("5"));

    // Typed text is a literal: quotes and wildcards match nothing and raise nothing.
    for (const QString& typed : {QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("*")}) {
        combo->setFocus();
        combo->setSearchMode(true);
        typeText(combo, typed);
        // Used as a pattern, "%" or "*" could match every name, and a bare quote could end the
        // string inside a filter expression. Getting the first item alone rules out both.
        EXPECT_EQ(combo->Items(), QStringList{"<全  部>"}) << typed.toStdString();
        combo->setSearchMode(false);
    }
    focus(other);
    EXPECT_FALSE(combo->SearchMode());
    // The three searches above ended without Enter, so the value taken earlier has to outlast
    // them.
    EXPECT_EQ(combo->Value(), QStringLiteral("5"));
    EXPECT_EQ(combo->text(), QStringLiteral("销售部"));
}

TEST_P(LookupComboTest, TabAfterTypingInSearchModeTakesTheMarkedMatch)
{
    focus(combo);
    QTest::keyClick(combo, Qt::Key_F11);
    typeText(combo, QStringLiteral("财务"));
    // One name contains "财务", so the list is the first item and that match, with the match marked.
    ASSERT_EQ(combo->panel()->list()->currentRow(), 1);
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_FALSE(combo->hasFocus());
    EXPECT_FALSE(combo->SearchMode());
    // Leaving by Tab ends search mode and takes the marked row in one go. Falling back to row 0
    // would lose the user's match and leave the value null.
    EXPECT_EQ(combo->Value(), QStringLiteral("7")) << "not <全  部>";
    EXPECT_EQ(combo->text(), QStringLiteral("财务部"));
    // Without a match nothing is taken: the value stays.
    focus(combo);
    QTest::keyClick(combo, Qt::Key_F11);
    typeText(combo, QStringLiteral("x"));
    // Only the first item is listed for "x". Leaving must not count it as a choice, because that
    // would replace 7 with null.
    focus(other);
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
}

TEST_P(LookupComboTest, AllowedKeysLimitTheItemsAndTheUnchosenValues)
{
    combo->setLimitIDs(QStringLiteral("3,5,3"));
    combo->PerformEnter();
    EXPECT_EQ(combo->Items(), (QStringList{"<全  部>", "3\t0103 采购部", "5\t0105 销售部"}));
    // Nothing is chosen, yet Values returns the allowed keys and not an empty string, so a
    // condition built from it stays within the limit. The repeated 3 appears once.
    EXPECT_EQ(combo->Values(), QStringLiteral("'3','5'"));
    // Keys are compared whole: "35" is not allowed merely because 3 and 5 both are.
    EXPECT_FALSE(combo->IsInLimitIDs(QStringLiteral("35")));

    combo->SetValue(QStringLiteral("3"));
    EXPECT_EQ(combo->Values(), QStringLiteral("'3'"));
    // New limits are applied to the present choice too. Key 3 is not among 5 and 7, so the combo
    // falls back to item 0 with a null value.
    combo->setLimitIDs(QStringLiteral("5,7"));
    EXPECT_TRUE(combo->Value().isNull());
    EXPECT_EQ(combo->ItemIndex(), 0);
    combo->SelectFirstLimitID();
    EXPECT_EQ(combo->Value(), QStringLiteral("5"));
    EXPECT_FALSE(dispatch.GetCodeDataSet(QStringLiteral("TAF066"))->Filtered());
}

// A key that cannot be converted to the key field's type raises an exception, unlike a well-formed
// key that no row has, which just leaves the combo without a choice.
TEST_P(LookupComboTest, AKeyOfTheWrongTypeIsRefusedWithItsCause)
{
    TvqLookUpComboBox2* bySn = makeCombo(QStringLiteral("TEST_BYSN"));
    bySn->SetValue(QStringLiteral("5"));
    EXPECT_EQ(bySn->Value(), QStringLiteral("5"));
    EXPECT_THROW(bySn->SetValue(QStringLiteral("abc")), Exception);
    // The failed call must leave the earlier value in place, not a half-made change.
    EXPECT_EQ(bySn->Value(), QStringLiteral("5"));
}

TEST_P(LookupComboTest, ReloadShowsNewRowsAndKeepsTheChoice)
{
    focus(combo);
    combo->SetValues(QStringLiteral("3,7"));
    // The row goes straight into the database, behind the table already loaded, so it can only
    // appear in the list if F12 really reads the table again.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, StopUseState) VALUES ('11', '0111', '仓储部', '1', 1)"));
    QTest::keyClick(combo, Qt::Key_F12);
    EXPECT_TRUE(combo->Items().contains(QStringLiteral("11\t0111 仓储部")));
    // The items are rebuilt by the reload, but the choice is held by key and so survives it.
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
    // The test dialog returns this prepared answer and records the request it was given. The
    // repeated 3 must be dropped, which leaves 3 and 7.
    TestPickDialog::answer = {"3", "7", "3"};
    QTest::keyClick(combo, Qt::Key_F10);
    // The combo's three restrictions reach the dialog separately: its filter as the condition, its
    // allowed keys as the marked ids and its present value as the selected id.
    EXPECT_EQ(TestPickDialog::lastRequest.condition, QStringLiteral("ID <> '1'"));
    EXPECT_EQ(TestPickDialog::lastRequest.markedIds, (QStringList{"3", "5", "7"}));
    EXPECT_EQ(TestPickDialog::lastRequest.selectedIds, QStringList{"5"});
    EXPECT_EQ(combo->Value(), QStringLiteral("-10000"));
    EXPECT_EQ(combo->text(), QStringLiteral("+ 采购部 财务部"));
    // The caller names the column of its own query here, while GetSelectKeyField names the key
    // column of the code table.
    EXPECT_EQ(combo->GetSelectCondition(QStringLiteral("DeptNo")), QStringLiteral("DeptNo IN ('3','7')"));
    EXPECT_EQ(combo->GetSelectKeyField(), QStringLiteral("ID"));

    TestPickDialog::answer = {"7"};
    QTest::keyClick(combo, Qt::Key_F10);
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
    EXPECT_EQ(combo->Values(), QStringLiteral("'7'"));

    // Cancel keeps the choice, and so does a pick of nothing.
    TestPickDialog::accept = false;
    // The prepared answer differs from the present value 7, so a cancelled dialog whose answer was
    // taken anyway would show up as 3.
    TestPickDialog::answer = {"3"};
    QTest::keyClick(combo, Qt::Key_F10);
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
    TestPickDialog::accept = true;
    TestPickDialog::answer = {};
    QTest::keyClick(combo, Qt::Key_F10);
    EXPECT_EQ(combo->Value(), QStringLiteral("7"));
}

TEST_P(LookupComboTest, StaffCombosOfferTheOperatorsOwnRecord)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES "
                          "('E05', '05', '张三', 1), ('E07', '07', '李四', 1)"));
    TDM dm;
    dm.DBConn.SetConnectionString(connectionString());
    dm.DBConn.Open();
    dm.LoginInfo.HandlerNo = QStringLiteral("E05");
    // The combo uses the data module's dispatcher, so it must be destroyed before dm. Being
    // declared after dm, the pointer ensures that even when an ASSERT returns early.
    std::unique_ptr<TvqLookUpComboBox2> staff(makeCombo(QStringLiteral("TAF074")));
    staff->setCodeTableDispatch(nullptr); // the data module's
    staff->AllowCurrentUser = true;
    focus(staff.get());
    // At least four items: the first item, the operator's own entry and the two employees inserted
    // above.
    ASSERT_GE(staff->Items().size(), 4);
    EXPECT_EQ(staff->Items().mid(0, 2), (QStringList{"<全  部>", "@DQDLZBM@\t<本人>"}));

    staff->DropDown();
    auto* me = staff->panel()->findChild<QToolButton*>(QStringLiteral("btnCurrentUser"));
    ASSERT_NE(me, nullptr);
    EXPECT_TRUE(me->isVisible());
    QTest::mouseClick(me, Qt::LeftButton);
    // Value keeps the placeholder key, while Values puts the operator's HandlerNo in its place,
    // giving 'E05' for use in a query.
    EXPECT_EQ(staff->Value(), QStringLiteral("@DQDLZBM@"));
    EXPECT_EQ(staff->text(), QStringLiteral("<本人>"));
    EXPECT_EQ(staff->Values(), QStringLiteral("'E05'"));
    EXPECT_TRUE(staff->CurrentUserChosen());
    focus(other);
    EXPECT_EQ(staff->text(), QStringLiteral("<本人>"));

    // With other leading blanks in the first item the entry is not offered.
    staff->setDisplayNullText(QStringLiteral("  <全  部>"));
    staff->PerformEnter();
    EXPECT_FALSE(staff->Items().contains(QStringLiteral("@DQDLZBM@\t<本人>")));

    // An operator the staff table does not hold gets no "本人" button unless the combo allows it.
    dm.LoginInfo.HandlerNo = QStringLiteral("E99");
    // With AllowCurrentUser off, the button depends on the table alone: E99 has no row there, so
    // it is hidden, and E07 was inserted above, so it shows.
    staff->AllowCurrentUser = false;
    focus(staff.get());
    staff->DropDown();
    EXPECT_FALSE(me->isVisible());
    staff->CloseUp(false);
    dm.LoginInfo.HandlerNo = QStringLiteral("E07");
    staff->DropDown();
    EXPECT_TRUE(me->isVisible()) << "the operator's own record is in the table";
    staff->CloseUp(false);
    staff.reset();
}

TEST_P(LookupComboTest, ALongChoiceSaysInItsHintHowManyWereChosen)
{
    QStringList keys;
    for (int i = 1; i <= 25; ++i) keys << QString::number(i);
    // These keys are stored without being looked up: the hint's first line is "1" and not that
    // row's name, and keys that no row has are kept.
    combo->SetRawMultiValues(keys.join(u','));
    const QStringList lines = combo->toolTip().split(u'\n');
    // The hint stops at 20 lines. The last one gives the total, so 19 are left for the choices.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.first(), "1");
    EXPECT_EQ(lines.last(), QStringLiteral("……共 25 项"));
    EXPECT_EQ(combo->Values().count(u','), 24) << "the value keeps every key";
}

TEST_P(LookupComboTest, AListFieldOffersEachValueOnceAndTheEmptyOneLast)
{
    TDataSet states;
    states.CreateField("BlProcStateName", ftString, 20);
    states.CreateDataSet();
    for (const char* s : {"未审核", "已审核", "", "未审核"}) states.AppendRecord({QString::fromUtf8(s)});
    combo->ListFieldName = QStringLiteral("BlProcStateName");
    combo->SetListDataSet(&states);
    combo->PerformEnter();
    // The list is sorted, not in record order: "未审核" comes first in the data but second here. Its
    // repeat is dropped, and the empty text appears as "空值" after the others.
    EXPECT_EQ(combo->Items(), (QStringList{"<全  部>", "已审核\t已审核", "未审核\t未审核", "空值\t空值"}));
    combo->SetValue(QStringLiteral("空值"));
    EXPECT_EQ(combo->text(), QStringLiteral("空值"));
    // The chosen label itself is returned, not an empty string, so a caller building a condition
    // has to handle "空值".
    EXPECT_EQ(combo->Values(), QStringLiteral("'空值'"));
}

TEST_P(LookupComboTest, ACodeWithoutADialogSaysSo)
{
    // The presenter records messages instead of showing them, so the test can count them and does
    // not wait for a user.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    TvqLookUpComboBox2* staff = makeCombo(QStringLiteral("TAF074"));
    focus(staff);
    QTest::keyClick(staff, Qt::Key_F10);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("TAF074")));
}

// A picture of the window with the open panel drawn where it stands on screen.
QString savePicture(QWidget* window, TPopupCombo* combo, const QString& name)
{
    // The open panel is a window of its own and is not part of this grab, so it is grabbed
    // separately and drawn on top.
    const QPixmap form = window->grab();
    QPixmap panel;
    QPoint at;
    if (combo->isDroppedDown()) {
        panel = combo->panel()->grab();
        // The panel's position is in screen coordinates and has to be mapped into the window's
        // before drawing.
        at = window->mapFromGlobal(combo->panel()->pos());
    }
    // The canvas grows to hold both parts. A 360 by 300 window with a 200 by 120 panel at (20,
    // 250) gives 360 by 370. With no panel, its size and position are zero and the window's size
    // remains.
    QImage picture(std::max(form.width(), at.x() + panel.width()), std::max(form.height(), at.y() + panel.height()),
                   QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawPixmap(0, 0, form);
    if (!panel.isNull()) p.drawPixmap(at, panel);
    // Painting has to be finished before the image is saved.
    p.end();
    QDir().mkpath(screensDirectory());
    const QString path = QDir(screensDirectory()).filePath(name);
    // QImage reports a failed save only by returning false, so it is turned into an exception that
    // fails the test.
    if (!picture.save(path)) throw Exception(QStringLiteral("cannot save ") + path);
    return path;
}

TEST_P(LookupComboTest, PicturesOfAnOpenListAndOfAMultipleChoice)
{
    if (isPg()) return; // one picture is enough
    window->resize(360, 300);
    focus(combo);
    combo->DropDown();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_TRUE(QFileInfo(savePicture(window.get(), combo, QStringLiteral("lookup-open-list.png"))).size() > 0);
    combo->CloseUp(false);

    combo->SetValues(QStringLiteral("3,5,9"));
    combo->DropDown();
    EXPECT_TRUE(QFileInfo(savePicture(window.get(), combo, QStringLiteral("lookup-multiple-choice.png"))).size() > 0);
}

// The parameterised tests above run only through this instantiation, once for each backend.
ORVIA_BOTH_BACKENDS(LookupComboTest);

} // namespace
