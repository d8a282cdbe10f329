// The small list controls: the drag-reorder list, the key=text combo, the
// pop-up list of texts and the key combo over a dataset's sort orders.

#include "framework/controls/lookup/TCyCombobox.h"
#include "framework/controls/lookup/TPopListFrm.h"
#include "framework/controls/lookup/TVQSelectListBox.h"
#include "framework/controls/lookup/TwwKeyCombo.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

TEST(SelectListBox, DroppedRowsGatherAroundTheTarget)
{
    // A block dragged down lands behind the target and one dragged up lands before it, each in its
    // own order: A and C dropped on D give B,D,A,C,E, while D and E dropped on B give A,D,E,B,C.
    // In the mixed case the first selected row lies above the target C, and both rows go behind
    // it.
    struct Case {
        std::vector<int> selected;
        int target;
        const char* order;
    };
    const Case cases[] = {{{0, 2}, 3, "B,D,A,C,E"}, {{3, 4}, 1, "A,D,E,B,C"}, {{0, 4}, 2, "B,C,A,E,D"}};
    for (const Case& c : cases) {
        TVQSelectListBox box;
        QListWidget* list = box.SelectBox();
        list->addItems({"A", "B", "C", "D", "E"});
        for (int row : c.selected) list->item(row)->setSelected(true);
        EXPECT_FALSE(box.AcceptsDrop(list, c.selected.front())) << "not onto a selected row";
        EXPECT_FALSE(box.AcceptsDrop(&box, c.target)) << "not from another control";
        ASSERT_TRUE(box.AcceptsDrop(list, c.target));
        box.MoveSelectedTo(c.target);
        QStringList order, selected;
        for (int i = 0; i < list->count(); ++i) {
            order << list->item(i)->text();
            if (list->item(i)->isSelected()) selected << list->item(i)->text();
        }
        // The selection travels with the rows: as many are selected after the move as before.
        EXPECT_EQ(order.join(u','), c.order);
        EXPECT_EQ(selected.size(), int(c.selected.size()));
    }
}

TEST(SelectListBox, RowsAreThirteenPixelsHigh)
{
    TVQSelectListBox box;
    // One Latin and one Chinese caption show that the height does not follow the glyphs. The
    // second row starting at 13 shows that there is no gap between rows.
    box.SelectBox()->addItems({"A", QStringLiteral("部门名称")});
    box.show();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(box.SelectBox()->visualItemRect(box.SelectBox()->item(i)).height(), 13);
    EXPECT_EQ(box.SelectBox()->visualItemRect(box.SelectBox()->item(1)).top(), 13);
}

TEST(CyCombobox, ShowsTheTextAndGivesTheKey)
{
    TCyCombobox combo;
    // Only the first equals sign divides key from text, so a=b=c has the key a and the text b=c.
    // An item without one is shown whole.
    combo.setItems({"300=300%", "100=100%", "a=b=c", QStringLiteral("部门")});
    EXPECT_EQ(combo.itemText(1), "100%");
    EXPECT_EQ(combo.Key(1), "100");
    EXPECT_EQ(combo.itemText(2), "b=c");
    EXPECT_EQ(combo.Key(2), "a");
    EXPECT_EQ(combo.itemText(3), QStringLiteral("部门"));
    // An index without a row gives an empty key.
    EXPECT_EQ(combo.Key(-1), QString());
}

TEST(PopListFrm, RowsAreLaidOutTwentyApartAndWidenTheForm)
{
    TPopListFrm form;
    form.resize(120, 10);
    QStringList clicked;
    form.OnItemClick = [&](QLabel* l) { clicked << l->text(); };
    form.FillList({QStringLiteral("采购订单"), QStringLiteral("采购入库"), QStringLiteral("采购退货")}, 10);
    // The second argument is the height the rows are added to: 10 + 3 * 20 = 70. With no rows the
    // form keeps just the 10.
    EXPECT_EQ(form.height(), 70);
    ASSERT_EQ(form.Labels().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form.Labels()[i]->y(), 5 + 20 * i);
        EXPECT_EQ(form.Pictures()[i]->y(), 8 + 20 * i);
        EXPECT_EQ(form.Labels()[i]->width(), form.width() - 26);
    }
    // A click on the picture counts as a click on its row, so the handler receives the label
    // beside it.
    QTest::mouseClick(form.Pictures()[1], Qt::LeftButton);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("采购入库")});

    // A second fill replaces the rows. The long text pushes the form past its 120 pixels, and the
    // label again takes the form's width less 26.
    form.FillList({QStringLiteral("一个很长很长很长很长很长很长很长很长的单据类型名称")}, 10);
    EXPECT_GT(form.width(), 120);
    EXPECT_EQ(form.Labels()[0]->width(), form.width() - 26);
    form.FillList({}, 10);
    EXPECT_EQ(form.height(), 10);
    EXPECT_TRUE(form.Labels().isEmpty());
}

TEST(KeyCombo, OffersTheShownFieldsAndSortsTheDatasetByTheChosenOne)
{
    TDataSet rows;
    // The tilde in a display label appears as a blank in the list. The invisible field and the
    // blob field are both left out until ShowAllIndexes is set.
    rows.CreateField("Code", ftString, 10).SetDisplayLabel(QStringLiteral("编~号"));
    rows.CreateField("Amount", ftFloat);
    rows.CreateField("Secret", ftString, 10).SetVisible(false);
    rows.CreateField("Photo", ftBlob);
    rows.CreateDataSet();
    rows.AppendRecord({"B", 2.0, "x", Variant::null()});
    rows.AppendRecord({"A", 1.0, "y", Variant::null()});
    TDataSource source;
    source.setDataSet(&rows);
    TwwKeyCombo combo;
    combo.setKeyDataSource(&source);
    EXPECT_EQ(combo.Items(), (QStringList{QStringLiteral("编 号"), "Amount"}));
    EXPECT_EQ(combo.ItemIndex(), -1);

    combo.setItemIndex(1);
    // The choice reaches the dataset through this signal, raised by hand after the index is set.
    // Record A was appended second but has the smaller amount, so the sort brings it to the front.
    Q_EMIT combo.valueChanged();
    EXPECT_EQ(rows.Sort(), "Amount");
    rows.First();
    EXPECT_EQ(rows.FieldByName("Code").AsString(), "A");

    rows.SetSort("Code");
    EXPECT_EQ(combo.ItemIndex(), 0) << "the combo follows the dataset's own sort";
    combo.setShowAllIndexes(true);
    EXPECT_EQ(combo.Items().size(), 3);
}

// Closed, a letter steps to the next row beginning with it; open, the typed
// text is completed from the rows (the completed part selected).
TEST(KeyCombo, TypedTextCompletesOnlyWhileTheListIsOpen)
{
    QWidget window;
    auto* combo = new TwwKeyCombo(&window);
    combo->setItems({"Alpha", "Beta", "Bravo", "Brown"});
    window.show();
    combo->setFocus();
    EXPECT_EQ(combo->Style(), TPopupCombo::TComboStyle::csDropDownList);
    EXPECT_FALSE(combo->ShowMatchText);
    QTest::keyClicks(combo, "b");
    EXPECT_EQ(combo->text(), "Beta");
    QTest::keyClicks(combo, "b");
    EXPECT_EQ(combo->text(), "Bravo") << "the next row with that letter";

    combo->DropDown();
    EXPECT_TRUE(combo->ShowMatchText);
    // The match ignores case. After bro only Brown fits, and its last two letters are filled in as
    // a selection, so further typing would replace them. Return closes the list and keeps row 3.
    QTest::keyClicks(combo, "bro");
    EXPECT_EQ(combo->text(), "Brown");
    EXPECT_EQ(combo->selectedText(), "wn");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(combo->isDroppedDown());
    EXPECT_FALSE(combo->ShowMatchText);
    EXPECT_EQ(combo->ItemIndex(), 3);
}

} // namespace
