/*
 * Drives data-aware controls and an in-memory dataset from both ends: input in a control must
 * reach its field, and a change in the dataset must reach the control. BillWindow binds its
 * controls to one dataset through a shared TDataSource. Typed text stays in the control until
 * focus leaves it or the dataset is posted, so tests move the focus or call Post before they read
 * the field. Messages go to a recording presenter where a refusal is expected, so that a test can
 * read them.
 */
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Two bills in an in-memory dataset, shown by a window of data-aware controls.
struct BillWindow : QWidget {
    BillWindow()
    {
        data.CreateField("BlNo", ftString, 20);
        data.CreateField("CustName", ftString, 40);
        data.CreateField("Qty", ftInteger);
        data.CreateField("Price", ftFloat);
        data.CreateField("BlDate", ftDateTime);
        data.CreateField("Taxed", ftBoolean);
        data.CreateField("StopUseState", ftString, 1);
        data.CreateField("DeptNo", ftString, 10);
        data.CreateField("Remark", ftString, 200);
        // The fields are declared before the dataset is created and the rows follow after it. The
        // values in AppendRecord stand in the order of the CreateField calls, so a new field needs
        // a value at the same place in both rows.
        data.CreateDataSet();
        data.AppendRecord({"XS001", QStringLiteral("华东电子"), 5, 12.5, Variant(DateTime::fromDate(2024, 3, 1)), true,
                           "1", "02", QStringLiteral("加急")});
        data.AppendRecord({"XS002", QStringLiteral("华南贸易"), 7, 3.0, Variant::null(), false, "0", "01", Variant::null()});
        // Appending moves on to the new row, so the cursor goes back to XS001, where the tests
        // expect to start.
        data.First();
        source.setDataSet(&data);

        auto* layout = new QVBoxLayout(this);
        // Binds a control and hands it back with its own type, so the members below can be
        // assigned without a cast.
        auto add = [&](auto* control, const char* field) {
            control->setDataSource(&source);
            control->setDataField(field);
            layout->addWidget(control);
            return control;
        };
        name = add(new TDBEdit(this), "CustName");
        qty = add(new TDBIntEdit(this), "Qty");
        price = add(new TDBNumEdit(this), "Price");
        date = add(new TDBDateEdit(this), "BlDate");
        taxed = add(new TDBCheckBox(QStringLiteral("含税"), this), "Taxed");
        // This box is bound to a one-character string field, not a boolean one: "1" shows as
        // checked, and unchecking writes "0".
        inUse = add(new TDBCheckBox(QStringLiteral("启用"), this), "StopUseState");
        dept = new TDBComboBox(this);
        dept->setStyle(TPopupCombo::TComboStyle::csDropDownList);
        // Each item is a caption, a tab and the stored code. Style, mapping and items are set
        // before the field is bound, so the first value shown, "02", can already appear as 销售部.
        dept->setMapList(true);
        dept->setItems({QStringLiteral("采购部\t01"), QStringLiteral("销售部\t02")});
        add(dept, "DeptNo");
        label = add(new TDBText(this), "BlNo");
        remark = add(new TDBMemo(this), "Remark");
        show();
        activateWindow();
        (void)QTest::qWaitForWindowActive(this);
    }
    TField& field(const char* name) { return data.FieldByName(name); }

    // Both members are destroyed before the QWidget base deletes its children, so the controls
    // outlive the source and the dataset when the window goes.
    TDataSet data;
    TDataSource source;
    TDBEdit* name;
    TDBIntEdit* qty;
    TDBNumEdit* price;
    TDBDateEdit* date;
    TDBCheckBox* taxed;
    TDBCheckBox* inUse;
    TDBComboBox* dept;
    TDBText* label;
    TDBMemo* remark;
};

// Types text that has no key of its own, as an input method delivers it.
void typeText(QWidget* target, const QString& text)
{
    // The key code is 0, so the control has only the text to go by. sendEvent delivers before it
    // returns, which is why an event on the stack will do.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST(DataAware, EditWritesTheFieldAndDatasetChangesUpdateTheEdit)
{
    BillWindow w;
    EXPECT_EQ(w.name->text(), QStringLiteral("华东电子"));
    w.name->setFocus();
    // Puts the cursor at the end with nothing selected, so the typed text is added to the name and
    // does not replace it.
    w.name->end(false);
    typeText(w.name, QStringLiteral("公司"));
    EXPECT_EQ(w.data.State(), dsEdit) << "the first key starts editing";
    EXPECT_EQ(w.name->text(), QStringLiteral("华东电子公司")) << "typing is not undone by the dataset's echo";
    int changes = 0;
    // Connected after the typing, so it counts only the write made when focus leaves the edit.
    auto counter = w.field("CustName").OnChange.connect([&](TField&) { ++changes; });
    w.qty->setFocus(); // editing ends: the field gets the text, once
    EXPECT_EQ(w.field("CustName").AsString(), QStringLiteral("华东电子公司"));
    EXPECT_EQ(changes, 1);

    // The field already holds the new name by now; Cancel brings back the stored one and the edit
    // follows.
    w.data.Cancel();
    EXPECT_EQ(w.name->text(), QStringLiteral("华东电子"));

    w.data.Edit();
    w.field("CustName").SetAsString(QStringLiteral("西北机电"));
    EXPECT_EQ(w.name->text(), QStringLiteral("西北机电"));
    w.data.Post();

    w.data.Next();
    EXPECT_EQ(w.name->text(), QStringLiteral("华南贸易"));
    EXPECT_EQ(w.label->text(), "XS002");
    EXPECT_EQ(w.qty->text(), "7");
    // XS002 stores department "01", and the combo shows the caption paired with that code.
    EXPECT_EQ(w.dept->text(), QStringLiteral("采购部"));
}

TEST(DataAware, DisabledControlsWaitUntilEnabled)
{
    BillWindow w;
    w.data.DisableControls();
    // The dataset itself moves to XS002. The controls keep showing XS001 until EnableControls,
    // which brings them up to date without another move.
    w.data.Next();
    EXPECT_EQ(w.name->text(), QStringLiteral("华东电子"));
    EXPECT_EQ(w.label->text(), "XS001");
    w.data.EnableControls();
    EXPECT_EQ(w.name->text(), QStringLiteral("华南贸易"));
    EXPECT_EQ(w.label->text(), "XS002");
}

TEST(DataAware, PastedQuoteIsRefusedAndTheCleanTextIsWritten)
{
    // The recorder and its scope are made before the window, so they are destroyed after it and
    // catch every message it raises.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    BillWindow w;
    w.name->setFocus();
    w.name->selectAll();
    QApplication::clipboard()->setText("a'b");
    QTest::keyClick(w.name, Qt::Key_V, Qt::ControlModifier);
    // Only the quote is dropped, not the whole paste. Neither this test nor BillWindow calls
    // setQuoteGuard, so the guard comes with the control.
    EXPECT_EQ(w.name->text(), "ab");
    w.data.Post(); // posting writes what the edit holds
    EXPECT_EQ(w.field("CustName").AsString(), "ab");
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("不允许输入单引号!"));
}

TEST(DataAware, ReadOnlyAndRequiredFieldsShowAndGuardThemselves)
{
    BillWindow w;
    w.field("CustName").SetReadOnly(true);
    w.field("Qty").SetRequired(true);
    w.data.Next(); // any change shows the field's state again
    EXPECT_TRUE(w.name->isReadOnly());
    EXPECT_TRUE(w.name->property("readOnlyInput").toBool());
    EXPECT_TRUE(w.qty->property("required").toBool());
    // A required field is only marked as such; it stays open for input.
    EXPECT_FALSE(w.qty->isReadOnly());
    w.name->setFocus();
    QTest::keyClicks(w.name, "x");
    EXPECT_EQ(w.field("CustName").AsString(), QStringLiteral("华南贸易"));
    // A key in a read-only edit must not even put the dataset into edit state.
    EXPECT_EQ(w.data.State(), dsBrowse);

    w.name->setReadOnly(false); // the control's own switch cannot lift the field's
    EXPECT_TRUE(w.name->isReadOnly());

    // With the dataset closed there is no record to write to, so the quantity edit turns read-only
    // although its field never was.
    w.data.Close();
    EXPECT_EQ(w.name->text(), "");
    EXPECT_TRUE(w.qty->isReadOnly());
}

TEST(DataAware, NumbersAreWrittenWhenEditingEndsOrBeforePost)
{
    BillWindow w;
    w.field("Price").SetDisplayFormat("#,##0.00");
    // Moving away and back makes the edit show the price again under the new format: 12.5 becomes
    // 12.50.
    w.data.Last();
    w.data.First();
    EXPECT_EQ(w.price->text(), "12.50");
    w.price->setFocus();
    // The focused edit shows the plain number; the format returns when focus leaves, as 1,234.50
    // below.
    EXPECT_EQ(w.price->text(), "12.5");
    w.price->selectAll();
    QTest::keyClicks(w.price, "1234.5");
    w.qty->setFocus(); // editing ends
    EXPECT_DOUBLE_EQ(w.field("Price").AsFloat(), 1234.5);
    EXPECT_EQ(w.price->text(), "1,234.50");

    w.qty->selectAll();
    QTest::keyClicks(w.qty, "42");
    w.data.Post(); // focus still in the edit: the pending value goes first
    EXPECT_EQ(w.field("Qty").AsInteger(), 42);
    EXPECT_EQ(w.data.State(), dsBrowse);
}

TEST(DataAware, DatesChecksAndCombosWriteTheirFields)
{
    BillWindow w;
    EXPECT_EQ(w.date->text(), "2024-03-01");
    EXPECT_TRUE(w.taxed->isChecked());
    EXPECT_TRUE(w.inUse->isChecked());
    EXPECT_EQ(w.dept->text(), QStringLiteral("销售部"));

    w.date->setFocus();
    w.date->selectAll();
    // Clearing the date writes null at once, without waiting for focus to leave.
    QTest::keyClick(w.date, Qt::Key_Delete);
    EXPECT_TRUE(w.field("BlDate").IsNull());
    // A value set from code is written to the field too, just like user input.
    w.date->setValue(Variant(DateTime::fromDate(2024, 5, 20)));
    EXPECT_EQ(w.field("BlDate").AsDateTime().date(), QDate(2024, 5, 20));

    w.taxed->click();
    EXPECT_FALSE(w.field("Taxed").AsBoolean());
    w.inUse->click();
    EXPECT_EQ(w.field("StopUseState").AsString(), "0");

    w.dept->setFocus();
    w.dept->DropDown();
    // Up goes from 销售部 to 采购部 and Return accepts it. The field receives the code "01", not the
    // caption.
    QTest::keyClick(w.dept, Qt::Key_Up);
    QTest::keyClick(w.dept, Qt::Key_Return);
    EXPECT_EQ(w.field("DeptNo").AsString(), "01");

    // Free text in a drop-down combo is written when editing ends.
    w.dept->setStyle(TPopupCombo::TComboStyle::csDropDown);
    // With mapping off the text is itself the value, so "09", which matches no item, can be
    // stored.
    w.dept->setMapList(false);
    w.dept->setFocus();
    w.dept->selectAll();
    QTest::keyClicks(w.dept, "09");
    EXPECT_EQ(w.field("DeptNo").AsString(), "01");
    w.name->setFocus();
    EXPECT_EQ(w.field("DeptNo").AsString(), "09");

    EXPECT_EQ(w.remark->toPlainText(), QStringLiteral("加急"));
    w.remark->setFocus();
    w.remark->moveCursor(QTextCursor::End);
    QTest::keyClick(w.remark, Qt::Key_Return);
    QTest::keyClicks(w.remark, "A1");
    w.name->setFocus();
    EXPECT_EQ(w.field("Remark").AsString(), QStringLiteral("加急\nA1"));

    w.data.Post();
    // The second row was appended with a null date and remark, so anything left over from the
    // first row would show here.
    w.data.Next();
    EXPECT_EQ(w.remark->toPlainText(), "");
    EXPECT_TRUE(w.date->value().isNull()) << "an empty date field shows an empty edit";
    EXPECT_FALSE(w.taxed->isChecked());
}

TEST(DataAware, RefusedValueIsShownAndTheFieldShownAgain)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    BillWindow w;
    // Null is let through before the number is read, so only a negative quantity is refused.
    auto guard = w.field("Qty").OnValidate.connect([](TField& f) {
        if (!f.IsNull() && f.AsInteger() < 0)
            throw EDatabaseError(QStringLiteral("数量不能为负数"));
    });
    w.qty->setFocus();
    w.qty->selectAll();
    QTest::keyClicks(w.qty, "-3");
    // Leaving the edit triggers the write. The exception must end as one message box, after which
    // field and edit both show 5 again.
    w.name->setFocus();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("数量不能为负数"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(w.field("Qty").AsInteger(), 5);
    EXPECT_EQ(w.qty->text(), "5");
}

TEST(DataAware, DestroyedDatasetIsLetGoAndPendingInputIsDropped)
{
    // Source and window stand outside the inner block, so both are still alive when the dataset is
    // destroyed.
    TDataSource source;
    QWidget window;
    auto* qty = new TDBIntEdit(&window);
    auto* name = new TDBEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(qty);
    window.layout()->addWidget(name);
    {
        TDataSet data;
        data.CreateField("Qty", ftInteger);
        data.CreateDataSet();
        data.AppendRecord({5});
        source.setDataSet(&data);
        qty->setDataSource(&source);
        qty->setDataField("Qty");
        window.show();
        qty->setFocus();
        qty->selectAll();
        QTest::keyClicks(qty, "9"); // pending until editing ends
    }
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(qty->Field(), nullptr);
    // The unbound edit only serves to take the focus. The pending 9 has no field left, so it is
    // dropped and the edit is empty.
    name->setFocus(); // editing ends with nothing to write to
    EXPECT_EQ(qty->text(), "");
    EXPECT_TRUE(qty->isReadOnly());
}
