// Column fitting: titles, default widths, the first rows only, lookup names,
// money formats, stretching the last text column, the second fit from the
// event loop, and a row being edited left as it is.
#include "GridFixture.h"

#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Settings and code tables as the data module hands them out.
class Registry : public IColumnFitRegistry {
public:
    void RegisterAutoFit(IGridColumnFitter*) override {}
    void UnregisterAutoFit(IGridColumnFitter*) override {}
    // One settings table answers for whatever non-empty table name is asked for, and an empty name
    // gets null. Both getters return pointers to the registry's own datasets, so a test can look
    // at the same objects after a fit.
    TDataSet* GetFieldSettings(const QString& table) override { return table.isEmpty() ? nullptr : &settings; }
    TDataSet* GetCodeDataSet(const QString& code) override { return code == "TAF066" ? &departments : nullptr; }
    TDataSet settings, departments;
    Registry()
    {
        settings.FieldDefs().Add("FieldName", ftString, 30);
        settings.FieldDefs().Add("DefaultWidth", ftInteger);
        settings.CreateDataSet();
        // The field is spelled CODE here and Code in the bill lines, so the 12 reaches the column
        // only when the names are matched without regard to case.
        settings.AppendRecord({Variant("CODE"), Variant(12)});
        departments.FieldDefs().Add("ID", ftInteger);
        departments.FieldDefs().Add("name", ftString, 60);
        departments.CreateDataSet();
        departments.AppendRecord({Variant(3), Variant(QStringLiteral("华东大区销售与市场管理部"))});
        departments.AppendRecord({Variant(7), Variant(QStringLiteral("财务部"))});
        // No test row holds department 9. Its name has 20 characters against the 12 of department
        // 3, so a fit that measured the whole code table would come out visibly too wide.
        departments.AppendRecord({Variant(9), Variant(QStringLiteral("一个没有任何行用到的特别特别长的部门名称"))});
    }
};

} // namespace

TEST(GridFit, ColumnsTakeTheWidestOfTitleDefaultWidthAndTheFirstRows)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    Registry registry;
    auto* fit = new TGridColumnAutoFit(&grid, &registry);
    fit->SetTableName("TBC001");
    // Rows 1 and 2 hold 螺丝 and 螺母, two characters each, so within the limit the data alone asks
    // for little width.
    fit->MaxRows = 2;
    showGrid(grid);
    // Expected widths are worked out from the grid's own font, so the test does not depend on the
    // fonts of the machine. The 16 added throughout is the room in pixels a column gets beyond its
    // text.
    const QFontMetrics cell(grid.font());
    fit->AutoFit();
    // The Code values are single letters, so only the settings can ask for this much: a width of
    // 12 counts as 12 full-width characters, plus 16.
    EXPECT_GE(grid.Columns().FindColumnByField("Code")->Width(), cell.horizontalAdvance(QString(12, u'测')) + 16)
        << "the default width of the settings";
    // Kept from the first fit as the reference for the last check of this test.
    const int name = grid.Columns().FindColumnByField("Name")->Width();
    EXPECT_GE(name, cell.horizontalAdvance(QStringLiteral("螺丝")) + 16);

    // A long text in row 3 does not count with MaxRows 2.
    ds->SetRecNo(3);
    // The text is posted, so it is an ordinary stored value and only its place in row 3 can keep
    // it out of the measurement.
    ds->Edit();
    ds->FieldByName("Name").SetAsString(QStringLiteral("一个很长很长很长很长很长的名称"));
    ds->Post();
    // Fits are asked for with Active off and on again, and the wait lets the event loop run a
    // refit that is still pending. The width must equal the first one exactly after all of them,
    // not merely stay below the long text.
    fit->Active = false;
    fit->AutoFit();
    fit->Active = true;
    QTest::qWait(20);
    fit->AutoFit();
    EXPECT_EQ(grid.Columns().FindColumnByField("Name")->Width(), name);
}

TEST(GridFit, AFitAskedForRunsAtOnceAndOnceMoreFromTheEventLoop)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    auto* fit = new TGridColumnAutoFit(&grid);
    int fits = 0;
    // The callback counts the direct fits and the one from the event loop alike, which is what
    // makes the totals below comparable.
    fit->OnFitted = [&](TDBGrid&) { ++fits; };
    fit->AutoFit();
    // Two asks in a row share one pending refit: 2 direct fits and 1 from the loop make 3. A refit
    // queued for each ask would make 4.
    fit->AutoFit();
    EXPECT_EQ(fits, 2) << "every ask fits at once";
    EXPECT_TRUE(fit->RefitPending());
    QTest::qWait(30);
    EXPECT_EQ(fits, 3) << "and one more fit came from the event loop";
    EXPECT_FALSE(fit->RefitPending()) << "the fit from the loop starts no further one";

    TDBGrid closed;
    auto other = billLines(fourLines());
    closed.SetDataSet(other.get());
    // The dataset is closed only after the grid has it, so the fitter meets a grid with a dataset
    // that is not open, rather than one without a dataset.
    other->Close();
    auto* idle = new TGridColumnAutoFit(&closed);
    idle->AutoFit();
    EXPECT_FALSE(idle->RefitPending()) << "a closed dataset is not fitted and starts no timer";
}

TEST(GridFit, LookupColumnsAreAsWideAsTheNamesOfTheirCodesAndMoneyGetsItsFormat)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add("DeptNo", ftInteger);
    ds->FieldDefs().Add("Price", ftFloat);
    ds->FieldDefs().Add("Memo", ftString, 40);
    ds->CreateDataSet();
    ds->AppendRecord({Variant(3), Variant(1234.5), Variant("a")});
    ds->AppendRecord({Variant(7), Variant(2.0), Variant("b")});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    Registry registry;
    auto* fit = new TGridColumnAutoFit(&grid, &registry, true);
    // An entry is the field's name and its code table, parted by a comma. TAF066 is the one code
    // the registry knows, and it gets null for others.
    fit->AddLookupField("DeptNo,TAF066");
    // Dept is no field of the dataset. It finds entry 0 because DeptNo,TAF066 begins with it, so a
    // short name can hit the entry of a longer one.
    EXPECT_EQ(fit->IndexOfLookupField("Dept"), 0) << "an entry's start matches";
    // The three columns need far less than 900 pixels, which leaves free width for the last text
    // column to take.
    showGrid(grid, 900);
    fit->AutoFit();
    const QFontMetrics cell(grid.font());
    const int dept = grid.Columns().FindColumnByField("DeptNo")->Width();
    // An exact match is needed here: the codes 3 and 7 themselves are one digit wide, and the name
    // of department 9 would make the column wider than this.
    EXPECT_EQ(dept, cell.horizontalAdvance(QStringLiteral("华东大区销售与市场管理部")) + 16)
        << "the longer name of departments 3 and 7, not of department 9";
    // DisplayText reads the current record, so the cursor has to stand on the row with 1234.5
    // before the format is checked.
    ds->First();
    EXPECT_EQ(ds->FieldByName("Price").DisplayText(), QStringLiteral("1,234.50"));
    // A filter left on the code table would hide departments from whatever else reads the same
    // dataset.
    EXPECT_FALSE(registry.departments.Filtered()) << "the shared code table is not filtered";

    // The last text column takes the free width: free + its width - 18 + 16.
    int used = 0;
    // Each column counts with one more pixel for its grid line. Memo is included, so used is the
    // full width after the stretch.
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        used += grid.gridModel()->column(c)->Width() + 1;
    // The right side is the room still unfilled after the stretch, less 2 pixels of tolerance. The
    // wider Memo has become, the smaller that rest is.
    EXPECT_GE(grid.Columns().FindColumnByField("Memo")->Width(), grid.viewport()->width() - used - 2);
}

TEST(GridFit, FittingWhileARowIsEditedOrInsertedLeavesTheEdit)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    auto* fit = new TGridColumnAutoFit(&grid);
    showGrid(grid);
    ds->SetRecNo(2);
    // The edit stays open during the fit. The state, the row number and the half-typed text are
    // then checked together, because a fit that posted, cancelled or moved the cursor would change
    // at least one of them.
    ds->Edit();
    ds->FieldByName("Name").SetAsString(QStringLiteral("改了一半的名称"));
    fit->AutoFit();
    EXPECT_EQ(ds->State(), dsEdit) << "the edit is not posted";
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(ds->FieldByName("Name").AsString(), QStringLiteral("改了一半的名称"));
    // The typed text has 7 characters against 2 in the stored names, so the column reaches this
    // width only if the unposted value is measured.
    EXPECT_GE(grid.Columns().FindColumnByField("Name")->Width(),
              QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("改了一半的名称")) + 16)
        << "the text being typed counts";
    // The edit is dropped before Append, so the insert below starts from a browsing dataset and
    // the row count at the end is not affected.
    ds->Cancel();

    ds->Append();
    ds->FieldByName("Name").SetAsString(QStringLiteral("新行"));
    fit->AutoFit();
    EXPECT_EQ(ds->State(), dsInsert) << "an insert does not come back as an edit";
    EXPECT_EQ(ds->FieldByName("Name").AsString(), QStringLiteral("新行"));
    ds->Cancel();
    // The insert was cancelled too, so just the four loaded lines are left and the fit has not
    // stored the new row.
    EXPECT_EQ(ds->RecordCount(), 4);
}

// Titles are measured as shown: the sort marker's room when the dataset is
// sorted on the field ("Code DESC" too), the last level of a title of levels;
// a footer's text and a check box's title set their columns.
TEST(GridFit, TitlesAreMeasuredWithTheirSortMarkerAndLevelsAndFootersCount)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add("Code", ftString, 10);
    ds->FieldDefs().Add("Done", ftBoolean);
    ds->FieldDefs().Add("Qty", ftInteger);
    ds->CreateDataSet();
    ds->AppendRecord({Variant("a"), Variant(true), Variant(1)});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    // Six characters over a value of one letter: the title alone decides the width of Code.
    grid.Columns().FindColumnByField("Code")->SetTitle(QStringLiteral("编码编码编码"));
    // The bar parts the levels of a title. Only 完成 stands directly over this column, so 数量信息 must
    // not widen it.
    grid.Columns().FindColumnByField("Done")->SetTitle(QStringLiteral("数量信息|完成"));
    auto* fit = new TGridColumnAutoFit(&grid);
    showGrid(grid);
    // Titles are drawn in the header's font and cells in the grid's, so each is measured with its
    // own metrics.
    const QFontMetrics title(grid.titleHeader()->font());
    const auto width = [&](const char* field) { return grid.Columns().FindColumnByField(field)->Width(); };

    fit->AutoFit();
    EXPECT_EQ(fit->TitleText(*grid.Columns().FindColumnByField("Code")), QStringLiteral("编码编码编码"));
    EXPECT_EQ(width("Code"), title.horizontalAdvance(QStringLiteral("编码编码编码")) + 16);
    // The boolean column's title is measured as 完成a, one letter more than it shows. The plain
    // string column above gets no such extra.
    EXPECT_EQ(width("Done"), title.horizontalAdvance(QStringLiteral("完成a")) + 16) << "the last level, and a letter";

    // Each sort text is paired with whether Code's title must carry the marker. Code is found
    // alone, with a direction, and as a later field after a comma and a blank; without that blank
    // it is not found.
    const struct {
        const char* sort;
        bool marked;
    } sorts[] = {{"Code", true}, {"Code DESC", true}, {"Qty, Code", true}, {"Qty,Code", false}, {"Qty", false}, {"", false}};
    for (const auto& s : sorts) {
        ds->SetSort(QString::fromLatin1(s.sort));
        // No fit runs inside the loop: TitleText looks at the dataset's sort at the moment it is
        // called.
        EXPECT_EQ(fit->TitleText(*grid.Columns().FindColumnByField("Code")).endsWith(QStringLiteral("序")), s.marked)
            << s.sort;
    }
    ds->SetSort("Code DESC");
    fit->AutoFit();
    // The marker adds one character, so 7 are measured where the first fit measured 6.
    EXPECT_EQ(width("Code"), title.horizontalAdvance(QStringLiteral("编码编码编码序")) + 16);
    // The dataset is still sorted by Code DESC here, so the marker can only vanish because of this
    // switch.
    grid.AutoSortMarking = false;
    EXPECT_FALSE(fit->TitleText(*grid.Columns().FindColumnByField("Code")).endsWith(QStringLiteral("序")))
        << "no marker without sort marking";

    // Ten characters, far wider than the title Qty and the value 1, so the footer decides the
    // width. The footer row itself is created by the next statement.
    grid.Columns().FindColumnByField("Qty")->SetFooter({fvtStaticText, QStringLiteral("合计数量很长很长很长"), {}});
    grid.SetFooterRowCount(1);
    fit->AutoFit();
    // Footer texts are measured in the grid's font like cells, not in the header's.
    EXPECT_EQ(width("Qty"), QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("合计数量很长很长很长")) + 16);
}

// A value typed into a row widens its column at once (a lookup column by
// the name of its code); a shorter one or a changed row number narrows nothing.
TEST(GridFit, AChangedValueWidensItsColumnAndNeverNarrowsIt)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add("RowNo", ftInteger);
    ds->FieldDefs().Add("DeptNo", ftInteger);
    ds->FieldDefs().Add("Memo", ftString, 60);
    ds->CreateDataSet();
    // Department 7 has a name of 3 characters, so the later change to department 3 with its 12 has
    // something to widen.
    ds->AppendRecord({Variant(1), Variant(7), Variant("a")});
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    Registry registry;
    auto* fit = new TGridColumnAutoFit(&grid, &registry);
    fit->AddLookupField("DeptNo,TAF066");
    showGrid(grid, 900);
    fit->AutoFit();
    // Switched on after the first fit, so the changes below start from fitted widths.
    fit->FitChangedFields(true);
    const QFontMetrics cell(grid.font());
    const auto width = [&](const char* field) { return grid.Columns().FindColumnByField(field)->Width(); };
    const int memo = width("Memo");

    ds->Edit();
    // Nothing calls AutoFit from here on; the new width must come from the field's change alone,
    // while the row is still being edited.
    ds->FieldByName("Memo").SetAsString(QStringLiteral("一条打进来的很长很长很长很长的备注"));
    EXPECT_EQ(width("Memo"), cell.horizontalAdvance(QStringLiteral("一条打进来的很长很长很长很长的备注")) + 16);
    const int widened = width("Memo");
    ds->FieldByName("Memo").SetAsString(QStringLiteral("短"));
    EXPECT_EQ(width("Memo"), widened) << "never narrower";
    ds->FieldByName("DeptNo").SetAsInteger(3);
    EXPECT_EQ(width("DeptNo"), cell.horizontalAdvance(QStringLiteral("华东大区销售与市场管理部")) + 16) << "the code's name";
    const int rowNo = width("RowNo");
    // Nine digits instead of one would widen an ordinary integer column, so an unchanged width
    // shows that RowNo is left out.
    ds->FieldByName("RowNo").SetAsInteger(123456789);
    EXPECT_EQ(width("RowNo"), rowNo) << "row numbers do not fit the row";
    ds->Post();

    fit->FitChangedFields(false);
    // The width from before the widening is put back, since a column that is already wide would
    // hide whether the switch works. The next text has 18 characters, one more than the first, and
    // must change nothing.
    grid.Columns().FindColumnByField("Memo")->SetWidth(memo);
    ds->Edit();
    ds->FieldByName("Memo").SetAsString(QStringLiteral("又一条打进来的很长很长很长很长的备注"));
    EXPECT_EQ(width("Memo"), memo) << "switched off";
    ds->Cancel();
}
