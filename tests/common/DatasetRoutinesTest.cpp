/*
 * Checks the dataset helpers on small in-memory tables: gaps in numbering, keeping matching rows,
 * merging, cross tables, lookup fields, mapped copying and key lists. Each test builds its tables
 * with fill, calls the helper, and compares one field over all rows as a text joined by bars,
 * which shows order, count and nulls together. Several tests call a helper repeatedly on the same
 * dataset, so later expectations rest on what the earlier calls left behind.
 */
#include "framework/common/DatasetRoutines.h"

#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

struct Col {
    const char* name;
    TFieldType type;
    int size = 0;
};

// An open in-memory dataset with the given columns and rows.
void fill(TDataSet& ds, std::initializer_list<Col> cols, std::initializer_list<std::vector<Variant>> rows)
{
    // The field definitions must be complete before CreateDataSet, which builds the fields from
    // them, and rows can be added only after that.
    for (const Col& c : cols)
        ds.FieldDefs().Add(QString::fromLatin1(c.name), c.type, c.size);
    ds.CreateDataSet();
    for (const auto& r : rows)
        ds.AppendRecord(r);
    ds.First();
}

// The values of one field over all rows, as texts joined by "|".
QString column(TDataSet& ds, const char* field)
{
    QStringList out;
    // The field is looked up once and the rows are then read by number, without First or Next. A
    // null becomes an empty text, so a trailing bar such as in "300|250|" means that the last row
    // has no value.
    const int index = ds.FieldByName(QString::fromLatin1(field)).Index();
    for (int row = 0; row < ds.RecordCount(); ++row)
        out.append(ds.ValueAt(row, index).toString());
    return out.join(u'|');
}

} // namespace

TEST(DatasetRoutines, NumberGaps)
{
    // The gaps are counted from 1 up to the largest value present. So {3} gives "1,2", while an
    // empty table has no largest value and gives an empty text. A null is passed over: 2, null, 4
    // gives "1,3".
    struct Case { std::vector<Variant> values; const char* gaps; };
    const Case cases[] = {
        {{1, 2, 5, 6, 9}, "3,4,7,8"},
        {{1, 2, 3}, ""},
        {{3}, "1,2"},
        {{}, ""},
        {{2, Variant::null(), 4}, "1,3"},
        {{1, 2, 2, 5}, "3,4"},  // a repeated number leaves no empty entry
    };
    for (const Case& c : cases) {
        TDataSet ds;
        fill(ds, {{"No", ftInteger}}, {});
        for (const Variant& v : c.values)
            ds.AppendRecord({v});
        EXPECT_EQ(FindNumberGaps(ds, QStringLiteral("No")), QString::fromLatin1(c.gaps)) << c.gaps;
    }
    // The first bound is included and the second is not: 3 and 6 give 3, 4, 5. Equal or reversed
    // bounds give an empty text.
    EXPECT_EQ(NumberRange(3, 6), QStringLiteral("3,4,5"));
    EXPECT_EQ(NumberRange(4, 4), QString());
    EXPECT_EQ(NumberRange(5, 4), QString());
}

TEST(DatasetRoutines, KeepRows)
{
    TDataSet bills, chosen;
    fill(bills, {{"BlNo", ftString, 20}, {"RowNo", ftInteger}, {"Dept", ftString, 20}},
         {{"A1", 1, "D1"}, {"A1", 2, "D2"}, {"B7", 1, "D1"}, {"C3", 1, "D1"}, {"C3", 2, "D2"}});
    fill(chosen, {{"No", ftString, 20}, {"Line", ftInteger}}, {{"A1", 2}, {"C3", 1}, {"C3", 2}, {"Z9", 1}});

    // The two lists are paired by position, BlNo with No and RowNo with Line, and a row stays only
    // if all its pairs match the same chosen row. The blank after the comma in the second list
    // does no harm.
    KeepRowsFoundIn(bills, chosen, QStringLiteral("BlNo,RowNo"), QStringLiteral("No, Line"));
    EXPECT_EQ(column(bills, "BlNo"), QStringLiteral("A1|C3|C3"));
    EXPECT_EQ(column(bills, "RowNo"), QStringLiteral("2|1|2"));

    // No keys, or a closed dataset: nothing happens.
    KeepRowsFoundIn(bills, chosen, QString(), QString());
    TDataSet closed;
    KeepRowsFoundIn(bills, closed, QStringLiteral("BlNo"), QStringLiteral("No"));
    EXPECT_EQ(bills.RecordCount(), 3);

    KeepRowsWithValues(bills, QStringLiteral("BlNo,Dept"), QStringLiteral("C3"));
    EXPECT_EQ(bills.RecordCount(), 3) << "lists of different lengths change nothing";
    // Each of these calls narrows what the previous one left, so their order matters. Of A1/2/D2,
    // C3/1/D1 and C3/2/D2, the first and the last have both Dept D2 and RowNo 2.
    KeepRowsWithValues(bills, QStringLiteral("Dept,RowNo"), QStringLiteral("D2,2"));
    EXPECT_EQ(column(bills, "BlNo"), QStringLiteral("A1|C3"));
    KeepRowsWithValues(bills, QStringLiteral("BlNo"), QStringLiteral("C3"));
    EXPECT_EQ(column(bills, "BlNo"), QStringLiteral("C3"));
    // An empty text counts as a list of one empty value, so its length matches the single field.
    // The remaining row has Dept D2, does not match, and is removed.
    KeepRowsWithValues(bills, QStringLiteral("Dept"), QString()); // one empty value
    EXPECT_EQ(bills.RecordCount(), 0);
}

TEST(DatasetRoutines, MergeStandardValues)
{
    TDataSet claims, standards, merged;
    fill(claims, {{"EmpNo", ftString, 10}, {"City", ftString, 40}, {"Days", ftInteger}},
         {{"E1", "北京市朝阳区建国门外大街一个很长很长很长很长的地名", 3}, {"E2", "上海", 2}, {"E3", "广州", 1}});
    fill(standards, {{"Grade", ftString, 10}, {"Place", ftString, 40}, {"Allowance", ftCurrency}},
         {{"E1", "北京市朝阳区建国门外大街一个很长很长很长很长的地名", Currency::fromInt(300)}, {"E2", "上海", Currency::fromInt(250)}});

    // The standards' keys come before the claims' keys in the call: Grade is compared with EmpNo,
    // and Place with City.
    MergeStandardValues(claims, standards, QStringLiteral("Allowance"), merged, QStringLiteral("Grade,Place"),
                        QStringLiteral("EmpNo,City"));
    ASSERT_TRUE(merged.Active());
    // Three claim fields, the Allowance taken from the standards, and the IfHasStandart mark.
    EXPECT_EQ(merged.FieldCount(), 5);
    EXPECT_EQ(merged.FieldByName("Allowance").DataType(), ftCurrency);
    EXPECT_EQ(column(merged, "City"), QStringLiteral("北京市朝阳区建国门外大街一个很长很长很长很长的地名|上海|广州"));
    // Every claim keeps its row. E3 has no standard, so its allowance stays null and its mark
    // below is False.
    EXPECT_EQ(column(merged, "Allowance"), QStringLiteral("300|250|"));
    EXPECT_EQ(column(merged, "IfHasStandart"), QStringLiteral("True|True|False"));

    // Merging again redefines the target rather than adding to it.
    MergeStandardValues(claims, standards, QStringLiteral("Allowance"), merged, QStringLiteral("Grade"),
                        QStringLiteral("EmpNo"));
    // The count is still three, where adding to the earlier result would have given six.
    EXPECT_EQ(merged.RecordCount(), 3);
    EXPECT_EQ(merged.FieldCount(), 5);
}

TEST(DatasetRoutines, CrossTableSumsPerColumnValue)
{
    TDataSet claims, kinds, cross;
    fill(claims, {{"BlNo", ftString, 20}, {"Dept", ftString, 20}, {"MoneyKind", ftString, 10}, {"Amount", ftCurrency}},
         {{"X1", "销售部", "RMB", *Currency::parse("10.10")},
          {"X1", "销售部", "USD", *Currency::parse("2.5")},
          {"X2", "财务部", "RMB", *Currency::parse("7")},
          {"X1", "销售部", "RMB", *Currency::parse("0.25")},
          {"X2", "财务部", "RMB", Variant::null()}});
    claims.FieldByName("Dept").SetDisplayLabel(QStringLiteral("部门"));
    fill(kinds, {{"Code", ftString, 10}, {"Name", ftString, 20}}, {{"USD", "美元"}, {"RMB", "人民币"}});

    // The list starts with an entry of its own to show that the call replaces its content instead
    // of appending to it.
    QStringList added{QStringLiteral("stale")};
    // Each distinct BlNo becomes one row. MoneyKind is matched with Code to choose the column,
    // Amount is summed into it, and Name supplies the column's label.
    BuildCrossTable(claims, kinds, cross, added, QStringLiteral("Name"), QStringLiteral("Code"),
                    QStringLiteral("BlNo"), QStringLiteral("Amount"), QStringLiteral("MoneyKind"));
    // The kinds table lists USD first, yet Add_RMB leads, so the columns do not follow the row
    // order of that table.
    EXPECT_EQ(added, QStringList({QStringLiteral("Add_RMB"), QStringLiteral("Add_USD")}));
    QStringList names;
    for (int i = 0; i < cross.FieldCount(); ++i)
        names.append(cross.Fields(i).FieldName());
    // MoneyKind and Amount are gone, as their content now sits in the added columns. Dept is
    // carried over from the claims with its own label.
    EXPECT_EQ(names, QStringList({QStringLiteral("BlNo"), QStringLiteral("Dept"), QStringLiteral("Add_RMB"),
                                  QStringLiteral("Add_USD")}));
    EXPECT_EQ(cross.FieldByName("Add_RMB").DataType(), ftCurrency);
    EXPECT_EQ(cross.FieldByName("Add_USD").DisplayLabel(), QStringLiteral("美元"));
    EXPECT_EQ(cross.FieldByName("Dept").DisplayLabel(), QStringLiteral("部门"));
    EXPECT_EQ(column(cross, "BlNo"), QStringLiteral("X1|X2"));
    // Exact sums; a row without an amount does not wipe the sum.
    EXPECT_EQ(column(cross, "Add_RMB"), QStringLiteral("10.35|7"));
    // X2 has no USD row, so its cell stays null and reads as an empty text, not as 0.
    EXPECT_EQ(column(cross, "Add_USD"), QStringLiteral("2.5|"));
}

TEST(DatasetRoutines, AddLookupFieldsReplacesEarlierOnes)
{
    TDataSet rows, units, other;
    fill(units, {{"UnitNo", ftInteger}, {"UnitName", ftString, 20}, {"Rate", ftFloat}, {"Pic", ftBlob}},
         {{1, "个", 1.0, QByteArray("p")}, {2, "箱", 12.0, QByteArray("q")}});
    units.FieldByName("UnitName").SetDisplayLabel(QStringLiteral("单位"));
    fill(other, {{"K", ftInteger}, {"Note", ftString, 10}}, {{2, "n2"}});
    // G3 refers to unit 9, which the units table lacks, so its looked-up texts must come out
    // empty.
    fill(rows, {{"GoodsNo", ftString, 10}, {"UnitId", ftInteger}}, {{"G1", 2}, {"G2", 1}, {"G3", 9}});

    // The three calls build on each other. The third uses the same lookup table as the second and
    // replaces its fields, so Rate disappears although the call does not name it. Note comes from
    // another table and stays.
    AddLookupFields(rows, other, QStringLiteral("UnitId"), QStringLiteral("Note"), QStringLiteral("K"));
    AddLookupFields(rows, units, QStringLiteral("UnitId"), QStringLiteral("UnitName,Rate"), QStringLiteral("UnitNo"));
    AddLookupFields(rows, units, QStringLiteral("UnitId"), QStringLiteral("UnitName,Pic"), QStringLiteral("UnitNo"));

    QStringList names;
    for (int i = 0; i < rows.FieldCount(); ++i)
        names.append(rows.Fields(i).FieldName());
    EXPECT_EQ(names, QStringList({QStringLiteral("GoodsNo"), QStringLiteral("UnitId"), QStringLiteral("Note"),
                                  QStringLiteral("UnitName"), QStringLiteral("Pic")}));
    const TField& unitName = rows.FieldByName("UnitName");
    EXPECT_TRUE(unitName.Lookup());
    EXPECT_TRUE(unitName.ReadOnly());
    EXPECT_EQ(unitName.DisplayLabel(), QStringLiteral("单位"));
    EXPECT_EQ(unitName.Size(), 20);
    // A blob cannot be shown as it is in a lookup, so Pic arrives as a text field of size 500.
    EXPECT_EQ(rows.FieldByName("Pic").DataType(), ftString);
    EXPECT_EQ(rows.FieldByName("Pic").Size(), 500);
    EXPECT_EQ(column(rows, "UnitName"), QStringLiteral("箱|个|"));
    // The other table holds only key 2, so G1 alone gets a note.
    EXPECT_EQ(column(rows, "Note"), QStringLiteral("n2||"));
}

TEST(DatasetRoutines, CopyFieldValuesAppendsMappedRows)
{
    TDataSet source, target;
    fill(source, {{"Code", ftString, 10}, {"Qty", ftInteger}}, {{"A", 1}, {"B", 2}});
    fill(target, {{"GoodsCode", ftString, 10}, {"Quantity", ftInteger}, {"Note", ftString, 10}}, {{"old", 9, "kept"}});
    target.FieldByName("Quantity").SetReadOnly(true);

    // Each pair reads target=source, and a blank after the comma is accepted. Quantity is
    // read-only here, yet the copied rows must still receive their values.
    CopyFieldValues(source, target, QStringLiteral("GoodsCode=Code, Quantity=Qty"));
    EXPECT_EQ(column(target, "GoodsCode"), QStringLiteral("old|A|B"));
    EXPECT_EQ(column(target, "Quantity"), QStringLiteral("9|1|2"));
    // A target field without a pair stays null in the new rows, and the row that was already there
    // keeps its note.
    EXPECT_EQ(column(target, "Note"), QStringLiteral("kept||"));
    EXPECT_TRUE(target.FieldByName("Quantity").ReadOnly()) << "the read-only flag is restored";
}

TEST(DatasetRoutines, FilterToKeyList)
{
    TDataSet objects;
    fill(objects, {{"ObjNo", ftInteger}, {"Name", ftString, 20}},
         {{10, "a"}, {20, "b"}, {30, "c"}, {40, "d"}, {50, "e"}});
    // This filter alone would show 40 and 50. The result below contains 10 and 30, so the key list
    // takes the place of the earlier filter and does not narrow it further.
    objects.SetFilter(QStringLiteral("ObjNo > 30"));
    objects.SetFiltered(true);

    // The rows in the list's order, each once; a key no row holds is left out.
    FilterToKeyList(QStringLiteral("40,10,99,30,10"), objects, QStringLiteral("ObjNo"));
    // 40 gives d, 10 gives a, 99 matches nothing, 30 gives c, and the second 10 adds no further
    // row.
    EXPECT_EQ(column(objects, "Name"), QStringLiteral("d|a|c"));
    // An empty list means no rows, not an absent filter.
    FilterToKeyList(QString(), objects, QStringLiteral("ObjNo"));
    EXPECT_EQ(objects.RecordCount(), 0);
}
