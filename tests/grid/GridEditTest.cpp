// Editing in the grid: cells write the dataset's current row, leaving the row
// posts it, a refused post keeps the row, inserted rows show at their place.
#include "GridFixture.h"

#include "platform/db/FlagColumns.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Edits a dataset through the grid's cell editors, key presses, clicks and changes of the current
// cell, then compares the dataset with what the grid model shows. The helper makes a cell current,
// opens its editor and returns it for typing. Two positions have to stay in step: the dataset's
// RecNo, counted from 1, and the grid's current row, counted from 0. Leaving a changed row posts
// it, so tests move the current cell, let pending events run and only then look at the dataset.
QLineEdit* openLineEditor(TDBGrid& grid, int row, int column)
{
    const QModelIndex index = grid.gridModel()->index(row, column);
    grid.setCurrentIndex(index);
    grid.edit(index);
    QApplication::processEvents();
    // The editor is looked up at the cell first and otherwise taken from the focus. The cast
    // yields null for another kind of editor, so callers assert the result before using it.
    return qobject_cast<QLineEdit*>(grid.indexWidget(index) ? grid.indexWidget(index) : QApplication::focusWidget());
}

} // namespace

TEST(GridEdit, TypingIntoACellAndMovingDownPostsTheRow)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid);
    const int name = modelColumn(grid, "Name");

    QLineEdit* editor = openLineEditor(grid, 0, name);
    ASSERT_NE(editor, nullptr);
    // With the whole text selected, the committed string replaces the old name instead of being
    // inserted into it.
    editor->selectAll();
    QInputMethodEvent typed; // Chinese text arrives through the input method
    typed.setCommitString(QStringLiteral("六角螺栓"));
    QApplication::sendEvent(editor, &typed);
    EXPECT_EQ(ds->State(), dsBrowse) << "typing alone does not touch the dataset";

    // The key does three things in turn: it takes the text into the field, moves to the next row
    // and thereby posts the row just left.
    QTest::keyClick(editor, Qt::Key_Down);
    QApplication::processEvents();

    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecNo(), 2) << "the cursor follows the grid to the next row";
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(ds->ValueAt(0, 2).toString(), QStringLiteral("六角螺栓"));
    EXPECT_EQ(ds->StatusAt(0), RowStatus::Modified);
    EXPECT_EQ(grid.gridModel()->cellText(0, name), QStringLiteral("六角螺栓"));
}

TEST(GridEdit, ARefusedPostKeepsTheCursorOnTheRowAndShowsTheError)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid);
    // Messages are recorded here instead of being shown, so the refused post cannot stop the test
    // at an open dialog.
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);

    const int name = modelColumn(grid, "Name");
    ds->SetRecNo(2);
    ds->Edit();
    ds->FieldByName("Name").Clear(); // Name is required
    // RecNo 2 is grid row 1. Moving to row 3 tries to post it, and the empty required name makes
    // that fail.
    grid.setCurrentIndex(grid.gridModel()->index(3, name));
    QApplication::processEvents();

    // Exactly one message: putting the grid back on the refused row must not try the post a second
    // time.
    ASSERT_EQ(answers.requests.size(), 1);
    EXPECT_TRUE(answers.requests[0].text.contains(QStringLiteral("必须有值")));
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1) << "the grid goes back to the row that could not be posted";
}

TEST(GridEdit, AnInsertedRowShowsAtItsPlaceUntilPostedOrDropped)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid);
    TDataSetGridModel& model = *grid.gridModel();
    const int name = modelColumn(grid, "Name");

    // The insert goes before the second record, so the blank row takes grid row 1 and the old
    // second record moves to row 2.
    ds->SetRecNo(2);
    ds->Insert();
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(grid.currentIndex().row(), 1) << "the grid stands on the new row";
    EXPECT_EQ(model.cellText(1, name), QString());
    EXPECT_EQ(model.cellText(2, name), QStringLiteral("螺母")) << "the row that was current moves down";

    // Leaving an untouched insert drops it; the row chosen below is still the one reached.
    grid.setCurrentIndex(model.index(3, name));
    QApplication::processEvents();
    // Row 3 was chosen while the insert was still counted. Once the insert is dropped, that record
    // is at row 2, so the target must be followed as a record and not as a row number.
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->FieldByName("Name").AsString(), QStringLiteral("垫圈"));

    // A filled insert is posted when the row is left.
    ds->Append();
    ds->FieldByName("ID").SetValue(Variant(9));
    ds->FieldByName("Name").SetAsString(QStringLiteral("钻头"));
    // The appended row is visible with its values before it is posted, as the fifth row at index
    // 4.
    EXPECT_EQ(model.cellText(4, name), QStringLiteral("钻头"));
    grid.setCurrentIndex(model.index(0, name));
    QApplication::processEvents();
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(model.cellText(4, name), QStringLiteral("钻头"));
}

TEST(GridEdit, EachFieldKindGetsItsEditorAndWritesTypedValues)
{
    auto ds = billLines(fourLines());
    TDataSet units;
    units.FieldDefs().Add(QStringLiteral("UnitNo"), ftString, 4);
    units.FieldDefs().Add(QStringLiteral("UnitName"), ftString, 10);
    units.CreateDataSet();
    units.AppendRecord({Variant("01"), Variant(QStringLiteral("个"))});
    units.AppendRecord({Variant("02"), Variant(QStringLiteral("箱"))});
    // The definitions are changed on a closed dataset and CreateDataSet builds it again, so the
    // row appended below is the one the cases edit.
    ds->Close();
    ds->FieldDefs().Add(QStringLiteral("UnitNo"), ftString, 4);
    // A lookup field stores nothing of its own: it shows the UnitName of the row in units whose
    // UnitNo equals the UnitNo of the current row.
    auto& unit = ds->CreateField(QStringLiteral("UnitName"), ftString, 10, fkLookup);
    unit.KeyFields = QStringLiteral("UnitNo");
    unit.LookupDataSet = &units;
    unit.LookupKeyFields = QStringLiteral("UnitNo");
    unit.LookupResultField = QStringLiteral("UnitName");
    ds->CreateDataSet();
    // Seven values for the seven stored fields, ending with UnitNo; the lookup field takes none.
    // Unit "01" makes the combo box start on 个.
    ds->AppendRecord({Variant(1), Variant("A"), Variant(QStringLiteral("螺丝")), Variant::null(), Variant(1),
                      Variant::null(), Variant("01")});

    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid, 900);
    TDataSetGridModel& model = *grid.gridModel();

    struct Case {
        const char* field;
        const char* editorClass;
    };
    // The class names carry their namespace because inherits() compares them with the full name in
    // the meta-object.
    for (const Case& c : {Case{"Name", "QLineEdit"}, Case{"Amount", "orvia::TNumEdit"}, Case{"Qty", "orvia::TNumEdit"},
                          Case{"BillDate", "orvia::TDateEdit"}, Case{"UnitName", "QComboBox"}}) {
        const QModelIndex index = model.index(0, modelColumn(grid, c.field));
        grid.setCurrentIndex(index);
        grid.edit(index);
        QWidget* editor = grid.indexWidget(index);
        if (!editor)
            editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr) << c.field;
        EXPECT_TRUE(editor->inherits(c.editorClass)) << c.field << " got " << editor->metaObject()->className();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            EXPECT_EQ(combo->currentText(), QStringLiteral("个"));
            // Entry 1 is 箱, whose key is "02". Choosing it must change UnitNo, which is checked
            // after the loop.
            combo->setCurrentIndex(1);
        } else if (auto* num = qobject_cast<TNumEdit*>(editor)) {
            // Amount and Qty share this editor class and both receive 42; the checks below show
            // that the field's type decides how it is stored.
            num->setValue(Variant(42));
        }
        // Return closes the editor and hands over its value. Name and BillDate go through this
        // too, although nothing was changed in them.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(ds->FieldByName("UnitNo").AsString(), QStringLiteral("02")) << "a lookup writes its key field";
    EXPECT_EQ(model.cellText(0, modelColumn(grid, "UnitName")), QStringLiteral("箱"));
    // Currency counts in ten-thousandths, so 42 is 420000.
    EXPECT_EQ(ds->FieldByName("Amount").AsCurrency(), Currency::fromScaled(420000));
    EXPECT_EQ(ds->FieldByName("Qty").AsInteger(), 42);
    EXPECT_EQ(ds->FieldByName("Name").AsString(), QStringLiteral("螺丝")) << "an unchanged text is not written";
}

TEST(GridEdit, OverADataSourceTheGridFollowsItsDatasetAndPostsWhatTheEditorHolds)
{
    auto first = billLines(fourLines());
    auto second = billLines({{7, "Z", "锯条", "5", 1}});
    // Declared before the grid, so the source outlives the grid that refers to it.
    TDataSource source;
    source.setDataSet(first.get());
    TDBGrid grid;
    grid.SetDataSource(&source);
    showGrid(grid);
    EXPECT_EQ(grid.gridModel()->rowCount(), 4);

    // A post from elsewhere (a form's save) takes the text still in the editor.
    QLineEdit* editor = openLineEditor(grid, 0, modelColumn(grid, "Name"));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("改过的"));
    // The text set in the editor has not reached the dataset yet. Post has to fetch it from the
    // open editor first, or the old name would be saved.
    first->Edit();
    first->Post();
    EXPECT_EQ(first->ValueAt(0, 2).toString(), QStringLiteral("改过的"));

    // The grid was given the source and not a dataset, so exchanging the source's dataset is
    // enough to switch the rows from four to one.
    source.setDataSet(second.get());
    EXPECT_EQ(grid.DataSet(), second.get());
    EXPECT_EQ(grid.gridModel()->rowCount(), 1);
    second.reset(); // destroyed while shown
    EXPECT_EQ(grid.DataSet(), nullptr);
    EXPECT_EQ(grid.gridModel()->rowCount(), 0);
    // Events still queued for the destroyed dataset run here; a grid that kept a pointer to it
    // would use it now.
    QApplication::processEvents();
}

TEST(GridEdit, AReadOnlyGridOpensNoEditorAndTogglesNoCheck)
{
    auto ds = billLines(fourLines());
    ds->Close();
    ds->FieldDefs().Add(QStringLiteral("Closed"), ftBoolean);
    ds->CreateDataSet();
    // Seven values in field order; the last is the added Closed field, which starts as false so
    // that a toggle would be seen.
    ds->AppendRecord({Variant(1), Variant("A"), Variant("x"), Variant::null(), Variant(1), Variant::null(), Variant(false)});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    grid.SetReadOnly(true);
    grid.SetRowSelect(true);
    showGrid(grid, 800);
    TDataSetGridModel& m = *grid.gridModel();
    const QModelIndex name = m.index(0, modelColumn(grid, "Name"));
    const QModelIndex closed = m.index(0, modelColumn(grid, "Closed"));
    grid.setCurrentIndex(name);
    grid.edit(name);
    // This click lands on the tick box itself, the place where an editable grid would toggle the
    // value.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(closed).center());
    EXPECT_EQ(grid.viewport()->findChild<QLineEdit*>(), nullptr) << "no editor opened";
    EXPECT_FALSE(ds->FieldByName("Closed").AsBoolean());
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0, {}));

    grid.SetReadOnly(false);
    // The same click at the same place now works, which shows that the read-only setting stopped
    // the first one and not a missed position.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(closed).center());
    EXPECT_TRUE(ds->FieldByName("Closed").AsBoolean()) << "an editable check column toggles on a click";
}

TEST(GridEdit, AFlagKeptAsASmallIntegerShowsAsATickBoxAndTogglesAsOneOrZero)
{
    // The flags as the description would name them: a column of a known table, and a name
    // that is a flag wherever it is stored (for a column whose table is not known).
    FlagColumns::setSource([](const QString& table, const QString& column) {
        // When the table is known, table and column must both match and the bare name does not
        // count. Without a table the column name alone decides. Both comparisons ignore case.
        if (!table.isEmpty())
            return table.compare(u"TQA001", Qt::CaseInsensitive) == 0 && column.compare(u"StopUseState", Qt::CaseInsensitive) == 0;
        return column.compare(u"IfMark", Qt::CaseInsensitive) == 0;
    });
    // The source is shared by the whole program. The destructor resets it however the test ends,
    // so that later tests do not see these flags.
    struct SourceReset { ~SourceReset() { FlagColumns::setSource({}); } } reset;
    TDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
    auto column = [&](const char* name, const char* table) {
        TFieldDef& d = ds.FieldDefs().Add(QString::fromLatin1(name), ftSmallint);
        d.BaseTableName = QString::fromLatin1(table);
        // A column without a table gets no base column name either, so it can be recognised by its
        // field name alone.
        d.BaseColumnName = table[0] ? QString::fromLatin1(name) : QString();
    };
    column("StopUseState", "TQA001");
    column("IfMark", "");
    column("Qty", "TQA001");        // an ordinary number of the same table
    column("Level", "");            // an ordinary number without a table
    ds.CreateDataSet();
    // Values are in the order Name, StopUseState, IfMark, Qty, Level. Qty holds 1 and Level 0,
    // like a flag would, so the value cannot be what makes a column a tick box.
    ds.AppendRecord({Variant("螺丝"), Variant(1), Variant(0), Variant(1), Variant(0)});
    ds.AppendRecord({Variant("螺母"), Variant(0), Variant::null(), Variant(0), Variant(1)});
    ds.UpdateBatch();
    ds.First();
    TDBGrid grid;
    grid.SetDataSet(&ds);
    showGrid(grid, 800);
    TDataSetGridModel& m = *grid.gridModel();
    const struct { const char* field; bool flag; } cases[] = {
        {"StopUseState", true}, {"IfMark", true}, {"Qty", false}, {"Level", false}, {"Name", false}};
    for (const auto& c : cases) {
        const QModelIndex cell = m.index(0, modelColumn(grid, c.field));
        EXPECT_EQ(m.isCheckColumn(cell.column()), c.flag) << c.field;
        EXPECT_EQ(cell.data(Qt::CheckStateRole).isValid(), c.flag) << c.field;
        // The reverse is checked as well: Level holds 0 and must still print it, because an
        // ordinary number is never left blank.
        EXPECT_EQ(cell.data(Qt::DisplayRole).toString().isEmpty(), c.flag) << c.field << " shows no 1 or 0 beside a tick box";
        EXPECT_EQ(bool(cell.flags() & Qt::ItemIsUserCheckable), c.flag) << c.field;
    }
    EXPECT_EQ(m.index(0, modelColumn(grid, "StopUseState")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.index(0, modelColumn(grid, "IfMark")).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m.index(1, modelColumn(grid, "IfMark")).data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << "a null flag is off";
    EXPECT_EQ(m.index(0, modelColumn(grid, "Qty")).data(Qt::DisplayRole).toString(), QStringLiteral("1"));

    // A click toggles the flag: the integer column gets 0 or 1, as the database keeps it.
    const QModelIndex stop = m.index(0, modelColumn(grid, "StopUseState"));
    const QModelIndex mark = m.index(1, modelColumn(grid, "IfMark"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(stop).center());
    // The value is compared with the integer 0, so a stored boolean would not do. The row is still
    // being edited until the Post below.
    EXPECT_EQ(ds.FieldByName("StopUseState").Value(), Variant(0));
    ds.Post();
    // This click lands on another row, so it has to move the dataset to record 2 before it
    // toggles. The null flag counts as off and becomes 1.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(mark).center());
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName("IfMark").Value(), Variant(1));
    EXPECT_EQ(mark.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    ds.Post();
    // Read by row and not through the current record, which is now the second: the first toggle
    // was really stored.
    EXPECT_EQ(ds.ValueAt(0, 1), Variant(0));

    grid.SetReadOnly(true);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(mark).center());
    EXPECT_EQ(ds.FieldByName("IfMark").Value(), Variant(1)) << "a read-only grid toggles no flag";
}

TEST(GridEdit, MovingATitleMovesTheColumnInTheCollection)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid);
    int moves = 0, movedFrom = -1, movedTo = -1;
    grid.OnColumnMoved = [&](int from, int to) { ++moves; movedFrom = from; movedTo = to; };
    // Hiding Code makes the two ways of counting differ: Qty is column 4 of the collection but
    // column 3 of the model. A handler that was told the model's index would be noticed.
    grid.Columns().FindColumnByField("Code")->SetVisible(false);
    // Read before the move, since the move changes the column's index.
    const int qtyIndex = grid.Columns().FindColumnByField("Qty")->Index();
    // Drag "Qty" (shown third after ID, Name, Amount) to the front.
    grid.titleHeader()->moveSection(modelColumn(grid, "Qty"), 0);
    QApplication::processEvents();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(movedFrom, qtyIndex) << "the handler is told the collection indices";
    EXPECT_EQ(movedTo, 0);
    EXPECT_EQ(grid.Columns()[0].FieldName(), QStringLiteral("Qty"));
    EXPECT_EQ(grid.gridModel()->column(0)->FieldName(), QStringLiteral("Qty"));
    // The move ends up in the collection, and the header must return to its plain order. If it
    // also kept its own moved section, the column would be shifted twice.
    EXPECT_EQ(grid.titleHeader()->visualIndex(0), 0) << "the titles show the collection's order";
}
