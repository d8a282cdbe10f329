/*
 * Checks that typed fields keep, convert, format and announce their values. The tests either build
 * an empty in-memory dataset with typedDataSet or open the five-item recordset from the support
 * header. Values go in through a field while the dataset is in insert or edit state, and are read
 * back before or after Post as text, as typed values or at a row index. Where two ways of reading
 * exist, one serves as the yardstick for the other.
 */
#include "DbTestSupport.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Appends its definitions to whatever ds already holds and then creates the dataset, so a caller
// can put columns of its own in front. The order of the Add calls matters, because the text test
// fills its rows by position.
TDataSet& typedDataSet(TDataSet& ds)
{
    TFieldDefs& d = ds.FieldDefs();
    d.Add("S", ftSmallint);
    d.Add("W", ftWord);
    d.Add("L", ftLargeint);
    d.Add("B", ftBoolean);
    d.Add("C", ftCurrency);
    d.Add("N", ftBCD);
    d.Add("D", ftDate);
    d.Add("T", ftTime);
    d.Add("DT", ftDateTime);
    d.Add("F", ftFloat);
    d.Add("G", ftGuid, 38);
    d.Add("Y", ftBytes, 4);
    ds.CreateDataSet();
    return ds;
}

TEST(FieldTest, CurrencyStaysExact)
{
    TDataSet ds;
    typedDataSet(ds);
    ds.Append();
    TField& c = ds.FieldByName("C");
    c.SetAsString("12.355");
    // 12.355 plus 0.005 is 12.36, which is 123600 at the four decimals a Currency is scaled by.
    c.SetAsCurrency(c.AsCurrency() + *Currency::parse("0.005"));
    ds.Post();
    EXPECT_EQ(c.AsCurrency().scaled(), 123600);
    EXPECT_EQ(c.AsString(), "12.36");
    // Many small additions do not drift as doubles would.
    ds.Edit();
    // A thousand steps of one smallest unit make 1000 units, that is 0.1, and the BCD field must
    // give back just that.
    Currency sum;
    for (int i = 0; i < 1000; ++i)
        sum += *Currency::parse("0.0001");
    ds.FieldByName("N").SetAsCurrency(sum);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("N").AsCurrency().scaled(), 1000);
    EXPECT_EQ(ds.FieldByName("N").AsFloat(), 0.1);
}

// A value's text read from its column, with or without a text of its own, is the one the
// general way formats, and a null reads as a null text.
TEST(FieldTest, TextsReadFromTheColumnAreThoseOfTheGeneralWay)
{
    TDataSet ds;
    // These two come before the typed columns, so value 0 of a row is I, value 1 is Name and value
    // 2 is S.
    ds.FieldDefs().Add("I", ftInteger);
    ds.FieldDefs().Add("Name", ftString, 20);
    typedDataSet(ds);
    // The first row is left wholly null. The others hold twelve values for fourteen columns, so G
    // and Y stay null in them too. The values sit at edges: -32768 and 65535 are limits of their
    // types, and -9007199254740993 has no exact double, so a detour through floating point would
    // show.
    const std::vector<std::vector<Variant>> rows = {
        {},
        {Variant(-7), Variant(QStringLiteral("现金;x")), Variant(int16_t(-32768)), Variant(65535), Variant(int64_t(-9007199254740993)),
         Variant(true), Variant(*Currency::parse("-0.0001")), Variant(*Currency::parse("12.5")), Variant(DateTime::fromDate(2024, 2, 29)),
         Variant(DateTime::fromDayAndTime(0, 13, 5, 9)), Variant(DateTime::fromParts(100, 3, 1, 23, 59, 59)), Variant(0.1 + 0.2)},
        {Variant(0), Variant(QString()), Variant(int16_t(0)), Variant(0), Variant(int64_t(0)), Variant(false), Variant(Currency()), Variant(Currency()),
         Variant(DateTime::fromParts(9999, 12, 31, 0, 0, 0)), Variant(DateTime()), Variant(DateTime::fromParts(2026, 12, 31, 0, 0, 0, 999)),
         Variant(-1e20)},
    };
    for (const auto& row : rows) {
        ds.Append();
        for (size_t i = 0; i < row.size(); ++i)
            ds.Fields(int(i)).SetValue(row[i]);
        ds.Post();
    }
    // Works at the cursor: the field's value put through FormatValue is the expected text, and
    // both AsString and ReadText have to agree with it.
    const auto check = [&](const char* where) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField& f = ds.Fields(i);
            SCOPED_TRACE(std::string(where) + " " + f.FieldName().toStdString() + " row " + std::to_string(ds.RecNo()));
            const QString general = TField::FormatValue(f.Value(), f.DataType(), QString());
            EXPECT_EQ(f.AsString(), general);
            if (f.IsNull()) EXPECT_TRUE(f.AsString().isNull());
            TFieldText text;
            f.ReadText(text);
            EXPECT_EQ(text.IsNull(), f.IsNull());
            // ReadText leaves its result either as Latin-1 bytes or as a string, so the form has
            // to be asked for before the text is compared.
            EXPECT_EQ(text.IsAscii() ? QString::fromLatin1(text.Ascii().data(), qsizetype(text.Ascii().size())) : text.Text().toString(), general);
        }
    };
    for (ds.First(); !ds.Eof(); ds.Next())
        check("browsed");
    // Read at their index, with the cursor elsewhere, the rows give the same texts and values.
    // One text is read again and again, as a file writer reads it: what it kept of one value
    // never shows through another's.
    ds.Last();
    ASSERT_EQ(ds.RowsInView(), int(rows.size()));
    TFieldText text;
    // The same comparison for row r, counted from 0, without moving the cursor. It writes into the
    // one shared text on purpose. A failed ASSERT leaves only this lambda, and the loops go on
    // with the next cell.
    const auto readAt = [&](int r, int i) {
        const TField& f = ds.Fields(i);
        SCOPED_TRACE("at index " + f.FieldName().toStdString() + " row " + std::to_string(r));
        ASSERT_TRUE(ds.ReadsAtIndex(f));
        EXPECT_EQ(f.ValueAt(r), ds.ValueAt(r, i));
        const QString general = TField::FormatValue(ds.ValueAt(r, i), f.DataType(), QString());
        f.ReadTextAt(r, text);
        EXPECT_EQ(text.IsNull(), ds.ValueAt(r, i).isEmpty());
        EXPECT_EQ(text.IsAscii() ? QString::fromLatin1(text.Ascii().data(), qsizetype(text.Ascii().size())) : text.Text().toString(), general);
    };
    // Each cell is read twice running, then again after the first and after the last column. For
    // column 3 the order is 3, 3, 0, 3, 13, 3, so a leftover from a null, a number or another text
    // would be noticed.
    for (int r = 0; r < ds.RowsInView(); ++r)
        for (int i = 0; i < ds.FieldCount(); ++i)
            for (const int then : {i, i, 0, i, ds.FieldCount() - 1, i})
                readAt(r, then);
    // The cursor was put on the last row before the indexed reads and must still be there.
    EXPECT_EQ(ds.RecNo(), int(rows.size()));
    EXPECT_THROW(ds.Fields(0).ReadTextAt(int(rows.size()), text), EDatabaseError) << "past the last row";
    // In edit state the values come from the record being edited.
    ds.First();
    ds.Edit();
    ds.FieldByName("I").SetValue(Variant(42));
    check("edited");
    EXPECT_FALSE(ds.ReadsAtIndex(ds.FieldByName("I"))) << "an edit is read only at the cursor";
    // Row 1 exists, so it is the edit state that causes the refusal here and not the range.
    EXPECT_THROW(ds.FieldByName("I").ValueAt(1), EDatabaseError);
    ds.Cancel();
}

TEST(FieldTest, ValuesConvertToTheFieldTypeOrAreRefused)
{
    TDataSet ds;
    typedDataSet(ds);
    ds.Append();
    struct Case {
        const char* field;
        Variant in;
        const char* text; // nullptr: refused
    };
    // Pairs such as 32767 and 32768 sit on both sides of a type's limit. 1.23456 is rounded to
    // four decimals, 1.2346. The same moment given to D and T loses its time in one and its date
    // in the other.
    const Case cases[] = {
        {"S", Variant(32767), "32767"},      {"S", Variant(32768), nullptr},
        {"W", Variant(-1), nullptr},         {"W", Variant(65535), "65535"},
        {"L", Variant(int64_t(5000000000)), "5000000000"},
        {"B", Variant("True"), "True"},      {"B", Variant(0), "False"},
        {"C", Variant(1.23456), "1.2346"},   {"C", Variant("abc"), nullptr},
        {"D", Variant(DateTime::fromParts(2024, 3, 5, 13, 30, 0)), "2024-03-05"},
        {"T", Variant(DateTime::fromParts(2024, 3, 5, 13, 30, 0)), "13:30:00"},
        {"DT", Variant("2024-03-05 08:09:10"), "2024-03-05 08:09:10"},
        {"F", Variant("2.5"), "2.5"},
        {"G", Variant("{0A1B}"), "{0A1B}"},
    };
    for (const auto& c : cases) {
        TField& f = ds.FieldByName(c.field);
        // Several cases share a field. Without clearing it, the null check after a refusal would
        // meet the value of an earlier case.
        f.Clear();
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.toString().toStdString());
        if (!c.text) {
            EXPECT_ANY_THROW(f.SetValue(c.in));
            EXPECT_TRUE(f.IsNull());
        } else {
            f.SetValue(c.in);
            EXPECT_EQ(f.DisplayText(), QString::fromUtf8(c.text));
        }
    }
    ds.Post();
    // The stored value itself has lost the 13:30, not just its display. B holds False from the
    // last case that set it.
    EXPECT_EQ(ds.FieldByName("D").AsDateTime(), DateTime::fromDate(2024, 3, 5));
    EXPECT_FALSE(ds.FieldByName("B").AsBoolean());
}

TEST(FieldTest, DisplayFormatShapesDisplayTextOnly)
{
    TDataSet ds;
    typedDataSet(ds);
    ds.Append();
    struct Case {
        const char* field;
        Variant value;
        const char* format;
        const char* display;
    };
    // Currency values are given in units of 0.0001, so 12345678900 is 1,234,567.89. A # digit is
    // left out when it is not needed, which turns 1 under 0.## into a plain 1 without a point. A
    // part after the semicolon serves negative numbers and brings its own sign, here the brackets.
    // In date formats mm is the month and nn the minute.
    const Case cases[] = {
        {"C", Variant(Currency::fromScaled(12345678900)), "#,##0.00", "1,234,567.89"},
        {"C", Variant(Currency::fromScaled(-5000)), "0.00", "-0.50"},
        {"C", Variant(Currency::fromScaled(10000)), "0.##", "1"},
        {"F", Variant(0.125), "0.00", "0.13"},
        {"F", Variant(1234.5), "#,##0.0#", "1,234.5"},
        {"F", Variant(7.0), "¥#,##0.00", "¥7.00"},
        {"F", Variant(-1234.5), "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {"F", Variant(1234.5), "#,##0.00;(#,##0.00)", "1,234.50"},
        {"C", Variant(Currency::fromScaled(-5)), "0.00", "0.00"}, // rounds to zero: no sign
        {"DT", Variant(DateTime::fromParts(2024, 1, 2, 3, 4, 5)), "yyyy-mm-dd hh:nn", "2024-01-02 03:04"},
        {"DT", Variant(DateTime::fromParts(2024, 1, 2, 3, 4, 5)), "yyyy年m月d日", "2024年1月2日"},
    };
    for (const auto& c : cases) {
        TField& f = ds.FieldByName(c.field);
        // Set for each case, since the format stays on the field and the next case may use the
        // same one.
        f.SetDisplayFormat(QString::fromUtf8(c.format));
        f.SetValue(c.value);
        EXPECT_EQ(f.DisplayText(), QString::fromUtf8(c.display)) << c.format;
        // Text is the form meant for editing, so it has to ignore the display format.
        EXPECT_EQ(f.Text(), c.value.isEmpty() ? QString() : f.AsString()) << c.format;
    }
}

TEST(FieldTest, ValidateChangeAndTextEventsInOrder)
{
    TDataSet ds;
    ds.OpenOnRecordset(itemRecordset(fiveItems()));
    TField& code = ds.FieldByName("Code");
    QStringList log;
    // The handler already sees the new value through the field, and throwing from it makes the
    // field go back to the one before. The connections must be held in variables until the end of
    // the test, because a handler is dropped together with its connection.
    auto v = code.OnValidate.connect([&](TField& f) {
        log << "validate " + f.AsString();
        if (f.AsString() == "bad")
            throw EDatabaseError("不允许");
    });
    auto c = code.OnChange.connect([&](TField& f) { log << "change " + f.AsString(); });
    auto g = code.OnGetText.connect([](TField& f, QString& text, bool display) {
        if (display)
            text = "[" + text + "]";
    });
    // This handler stores the value itself. The log shows one validate and one change for X1, so
    // SetText adds no second store of its own.
    auto s = code.OnSetText.connect([](TField& f, const QString& text) { f.SetAsString(text.toUpper()); });
    ds.Edit();
    code.SetText("x1");
    // SetAsString does not pass through OnSetText, so the text stays in lower case and meets the
    // check for bad. The change event is not reached.
    EXPECT_THROW(code.SetAsString("bad"), EDatabaseError);
    EXPECT_EQ(code.AsString(), "X1"); // the refused value never stayed
    EXPECT_EQ(code.DisplayText(), "[X1]");
    EXPECT_EQ(code.Text(), "X1");
    EXPECT_EQ(log, (QStringList{"validate X1", "change X1", "validate bad"}));
    EXPECT_EQ(code.OldValue().toString(), "A01");
    ds.Post();
    // Post does not move the old value forward: it is still the one that was loaded.
    EXPECT_EQ(code.OldValue().toString(), "A01");
    EXPECT_EQ(code.AsString(), "X1");
}

TEST(FieldTest, FieldsFoundIgnoringCaseAndReordered)
{
    TDataSet ds;
    ds.OpenOnRecordset(itemRecordset(fiveItems()));
    // Comparing addresses shows that both calls give the same field object, not merely equal ones.
    EXPECT_EQ(&ds.FieldByName("CODE"), ds.FindField("code"));
    // FindField reports an unknown name with a null pointer, while FieldByName throws, so only the
    // latter can be used without a check.
    EXPECT_EQ(ds.FindField("nothing"), nullptr);
    EXPECT_THROW(ds.FieldByName("nothing"), EDatabaseError);
    TField& name = ds.FieldByName("Name");
    EXPECT_EQ(name.Index(), 2);
    EXPECT_EQ(name.BaseTableName(), "TAF068");
    // Moving Name to the front pushes ID to place 1. Code that counts on a field's position is
    // affected by this, code that goes by name is not.
    name.SetIndex(0);
    EXPECT_EQ(ds.Fields(0).FieldName(), "Name");
    EXPECT_EQ(ds.Fields(1).FieldName(), "ID");
    EXPECT_EQ(name.AsString(), "Apple"); // still bound to its own column
    EXPECT_EQ(name.DisplayLabel(), "Name");
    name.SetDisplayLabel("名称");
    EXPECT_EQ(name.DisplayLabel(), "名称");
    // The width matches the size of 40 the column was defined with.
    EXPECT_EQ(name.DisplayWidth(), 40);
    // Names in a list are split at semicolons, and the blank after one and the letter case do not
    // matter.
    EXPECT_EQ(ds.GetFieldList("ID; code").size(), 2u);
}

} // namespace
