// The sort text of a grid's title markers, the linked current-account rows
// chosen together, and chosen rows first.

#include "framework/controls/GridRoutines.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Reads one field over all rows in their present order, as "2,1,3". The bookmark puts the cursor
// back afterwards, so checks of the current row still see what the tested routine left behind.
QString column(TDataSet& rows, const char* field)
{
    QStringList out;
    const TBookmark here = rows.GetBookmark();
    for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QLatin1String(field)).AsString();
    rows.GotoBookmark(here);
    return out.join(u',');
}

// A template, so that both dataset classes are filled alike. A text such as "2a" is split up: A
// gets 2, B gets a and C the whole text, while D stays empty. By A the rows read 1,2,3, but by B
// they read 2,1,3, so a sort on B is visible in column A.
template <class DataSet>
void fourColumns(DataSet& rows)
{
    for (const char* f : {"A", "B", "C", "D"}) rows.FieldDefs().Add(QLatin1String(f), ftString, 10);
    rows.CreateField(QStringLiteral("Calc"), ftString, 10, fkCalculated);
    rows.CreateDataSet();
    for (const char* r : {"1b", "2a", "3c"})
        rows.AppendRecord({Variant(QString(QLatin1Char(r[0]))), Variant(QString::fromLatin1(r + 1)), Variant(QString::fromLatin1(r)),
                           Variant(QString())});
}

TEST(GridRoutines, TheSortOfTheTitleMarkersHasAPlacePerColumn)
{
    TDataSet rows;
    fourColumns(rows);
    TDBGrid grid;
    grid.SetDataSet(&rows);
    // The columns are rebuilt in a known order, since the position of a column decides its place
    // in the sort text.
    grid.Columns().Clear();
    for (const char* f : {"A", "B", "C", "D", "Calc"}) grid.Columns().Add(QLatin1String(f));

    rows.SetSort(QStringLiteral("B"));
    // B is the second of five columns, so one comma stands before it and three after it. The plain
    // "B" set on the dataset comes back as "B ASC".
    EXPECT_EQ(ApplyGridTitleSort(&grid, grid.Columns()[1]), QStringLiteral(",B ASC,,,"));
    EXPECT_EQ(column(rows, "A"), QStringLiteral("2,1,3"));
    rows.SetSort(QStringLiteral("C DESC"));
    EXPECT_EQ(ApplyGridTitleSort(&grid, grid.Columns()[2]), QStringLiteral(",,C DESC,,"));
    EXPECT_EQ(column(rows, "A"), QStringLiteral("3,2,1"));
    EXPECT_EQ(ApplyGridTitleSort(&grid, grid.Columns()[4]), QString()) << "a calculated column sorts nothing";
    // The refused column also leaves the sort of the dataset as it was.
    EXPECT_EQ(rows.Sort(), QStringLiteral(",,C DESC,,"));
    EXPECT_EQ(ApplyGridTitleSort(nullptr, grid.Columns()[0]), QString());

    // A client dataset: the clicked field ascending, then descending, then ascending again.
    TClientDataSet client;
    fourColumns(client);
    TDBGrid clientGrid;
    clientGrid.SetDataSet(&client);
    // The column is looked up by its field name, as this grid made its own columns and their order
    // is not assumed.
    const TColumn* b = nullptr;
    for (int i = 0; i < clientGrid.Columns().Count(); ++i)
        if (clientGrid.Columns()[i].FieldName() == u"B") b = &clientGrid.Columns()[i];
    ASSERT_TRUE(b);
    // Starting from the last row shows that the sort itself brings the cursor to the first one.
    client.Last();
    // For a client dataset the routine returns an empty text, so its effect is read from the rows.
    // B holds b, a, c for A = 1, 2, 3: ascending gives 2,1,3 and descending 3,1,2.
    for (const char* order : {"2,1,3", "3,1,2", "2,1,3"}) {
        EXPECT_EQ(ApplyGridTitleSort(&clientGrid, *b), QString());
        EXPECT_EQ(column(client, "A"), QLatin1String(order));
        EXPECT_EQ(client.FieldByName(QStringLiteral("A")).AsString(), QString(QLatin1Char(order[0]))) << "on the first row";
    }
}

TEST(GridRoutines, LinkedCurrentAccountRowsAreChosenTogether)
{
    TDataSet rows;
    for (const char* f : {"CANo", "BlKindNo", "ShiftToBlKindNo", "BlNo", "ShiftToBN"}) rows.FieldDefs().Add(QLatin1String(f), ftString, 20);
    rows.CreateField(QStringLiteral("VQResultMark"), ftBoolean, 0, fkCalculated);
    rows.CreateDataSet();
    auto row = [&](const char* ca, const char* kind, const char* fromKind, const char* no, const char* link) {
        rows.AppendRecord({Variant(QLatin1String(ca)), Variant(QLatin1String(kind)), Variant(QLatin1String(fromKind)),
                           Variant(QLatin1String(no)), Variant(QLatin1String(link))});
    };
    row("C1", "TBC001", "", "B1", "");       // the current bill
    row("C2", "TBC001", "", "B1", "");       // its own second row
    row("C3", "TBC003", "TBC001", "R1", "B1"); // comes from B1
    row("C4", "TBC003", "TBC001", "R2", "B1"); // comes from B1 too
    row("C5", "TBC003", "", "R3", "X");      // not linked
    TDBGrid grid;
    grid.SetDataSet(&rows);
    TGridSelect ticks(&grid, QStringLiteral("VQResultMark"), QStringLiteral("CANo"));
    // C4 is ticked beforehand to show what happens to a linked row that is already chosen. From
    // C1, both C3 and C4 are linked through B1; C3 ends up ticked and C4 unticked, while C1 and C2
    // are not added.
    ticks.Select(Variant(QStringLiteral("C4")));

    rows.First();
    SelectLinkedRows(rows, ticks, QStringLiteral("BlNo"), QStringLiteral("ShiftToBN"), QStringLiteral("CANo"));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CANo")).AsString(), QStringLiteral("C1")) << "the cursor stays";
    EXPECT_EQ(ticks.GetSelectedText(), QStringLiteral("C3"));

    // From C3: its source bill B1 and C4, which comes from the same bill.
    rows.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("C3")));
    // C3 is the current row and already ticked, and it stays so. C1, C2 and C4 join it.
    SelectLinkedRows(rows, ticks, QStringLiteral("BlNo"), QStringLiteral("ShiftToBN"), QStringLiteral("CANo"));
    QStringList chosen;
    ticks.GetSelectedList(chosen);
    // Sorted, because the order in which the ticks are listed is not part of the check.
    chosen.sort();
    EXPECT_EQ(chosen.join(u','), QStringLiteral("C1,C2,C3,C4"));

    // A row of another kind chooses nothing.
    row("C6", "TCB001_1", "", "G1", "B1");
    rows.Last();
    SelectLinkedRows(rows, ticks, QStringLiteral("BlNo"), QStringLiteral("ShiftToBN"), QStringLiteral("CANo"));
    EXPECT_EQ(ticks.SelectedCount(), 4);
}

TEST(GridRoutines, ChosenRowsComeFirst)
{
    TDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("BlNo"), ftString, 10);
    rows.FieldDefs().Add(QStringLiteral("selectMark"), ftBoolean);
    rows.CreateDataSet();
    for (auto [no, chosen] : {std::pair{"A", true}, {"B", false}, {"C", true}, {"D", false}})
        rows.AppendRecord({Variant(QLatin1String(no)), Variant(chosen)});
    // The chosen rows A and C keep their order, B and D come out as D and B, and the cursor ends
    // on the first row.
    MoveSelectedFirst(rows);
    EXPECT_EQ(column(rows, "BlNo"), QStringLiteral("A,C,D,B")) << "the others come reversed";
    EXPECT_EQ(rows.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("A"));
}

} // namespace
