// Parameter collections without any database: type folding, size growth,
// names, and ":name" parsing.
#include "framework/data/ado/TCustomADODataSet.h"
#include "protocol/TParameters.h"
#include "protocol/PackText.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/core/Gbk.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Each row gives a field type and the type the parameter must hold after creation. The last four
// rows are types that pass through unchanged.
TEST(Parameters, TypesFoldAsTheyTravel)
{
    const struct {
        TFieldType given, kept;
    } cases[] = {
        {ftCurrency, ftFloat},   {ftDate, ftDateTime},    {ftTime, ftDateTime}, {ftAutoInc, ftInteger},
        {ftGraphic, ftBlob},     {ftFmtMemo, ftBlob},     {ftTypedBinary, ftBlob}, {ftCursor, ftUnknown},
        {ftTimeStamp, ftUnknown}, {ftFMTBcd, ftUnknown},  {ftBCD, ftBCD},       {ftString, ftString},
        {ftLargeint, ftLargeint}, {ftWideString, ftWideString},
    };
    for (const auto& c : cases) {
        TParameters params;
        params.CreateParameter(QStringLiteral("p"), c.given, pdInput, 0, Variant());
        EXPECT_EQ(params.Items(0).DataType, c.kept) << "given " << int(c.given);
        // ... and the folded type is the one in the parameter text.
        TParameters back;
        // The round trip starts from the folded type, so the text must bring back ftFloat for a
        // given ftCurrency, not ftCurrency again.
        ParamsFromPackText(ParamsToPackText(params), back);
        EXPECT_EQ(back.Items(0).DataType, c.kept) << "given " << int(c.given);
    }
}

// Follows SetValue on parameters without a declared type, where the value decides it, and on ones
// with a type, where the type stays.
TEST(Parameters, ValuesSetTheTypeAndGrowTheSize)
{
    TParameter p;
    p.SetValue(Variant(QStringLiteral("abc")));
    EXPECT_EQ(p.DataType, ftString);
    EXPECT_EQ(p.Size, 3);
    p.SetValue(Variant(QStringLiteral("abcd")));
    EXPECT_EQ(p.Size, 4);
    // The size is a high-water mark: three characters make 3, four make 4, and the shorter text
    // leaves it at 4.
    p.SetValue(Variant(QStringLiteral("ab")));
    EXPECT_EQ(p.Size, 4);

    // A null has no length to grow by, so the size stays at -1, and the declared type is not
    // replaced.
    TParameter n;
    n.DataType = ftString;
    n.SetValue(Variant());
    EXPECT_TRUE(n.Value.isNull());
    EXPECT_EQ(n.Size, -1);

    // The type follows the variant's own type. A Currency value gives ftBCD here, whereas a
    // currency field assigned with AssignField gives ftFloat.
    const struct {
        Variant value;
        TFieldType type;
    } typed[] = {{Variant(int16_t(1)), ftSmallint}, {Variant(5), ftInteger},     {Variant(int64_t(5)), ftLargeint},
                 {Variant(1.5), ftFloat},          {Variant(Currency::fromScaled(1)), ftBCD},
                 {Variant(true), ftBoolean},       {Variant(DateTime(45000.0)), ftDateTime}};
    for (const auto& t : typed) {
        TParameter q;
        q.SetValue(t.value);
        EXPECT_EQ(q.DataType, t.type) << varTypeName(t.value.type()).toStdString();
    }
    // A known type is kept; a text for a blob is stored as bytes.
    TParameter blob;
    // The type has to be set before the value; with no type given, the same text would make the
    // parameter an ftString, as for p above.
    blob.DataType = ftBlob;
    blob.SetValue(Variant(QStringLiteral("xyz")));
    EXPECT_EQ(blob.Value.type(), VarType::Bytes);
    EXPECT_EQ(blob.Size, 3);
}

// AssignField takes type and size from the field as well as the value, so the size of Name is the
// declared 30 and not the two characters it holds.
TEST(Parameters, FieldValuesGoIntoParametersAndBack)
{
    TDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Price"), ftCurrency);
    ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 30);
    ds.CreateDataSet();
    ds.AppendRecord({Variant(Currency::fromScaled(12345)), Variant(QStringLiteral("螺丝"))});
    TParameter price, name;
    price.AssignField(ds.FieldByName(QStringLiteral("Price")));
    name.AssignField(ds.FieldByName(QStringLiteral("Name")));
    EXPECT_EQ(price.DataType, ftFloat); // currency travels as float
    // Folding changes the declared type alone; the value is still compared as the exact Currency.
    EXPECT_EQ(price.Value, Variant(Currency::fromScaled(12345)));
    EXPECT_EQ(name.DataType, ftString);
    EXPECT_EQ(name.Size, 30);
    // The dataset must be in edit state before AssignTo writes to its field, and Post then stores
    // the row.
    ds.Edit();
    name.Value = Variant(QStringLiteral("螺母"));
    name.AssignTo(ds.FieldByName(QStringLiteral("Name")));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("螺母"));
}

TEST(Parameters, AStreamBecomesTheValueOfTheGivenType)
{
    const QString text = QStringLiteral("库存A");
    // Two bytes for each Chinese character and one for the A make five bytes, which must be
    // decoded back to three characters.
    const QByteArray gbk = toGbk(text);
    QByteArray wide;
    // Wide text is laid out as two bytes per character, low byte first, so the three characters
    // take six bytes and the stray x is the seventh.
    for (QChar c : text) wide.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    wide.append('x'); // an odd last byte is no character
    const struct {
        TFieldType type;
        QByteArray bytes;
        TFieldType kept;
        Variant value;
    } cases[] = {
        {ftString, gbk, ftString, Variant(text)},
        {ftMemo, gbk, ftMemo, Variant(text)},
        {ftFixedChar, gbk, ftFixedChar, Variant(text)},
        {ftWideString, wide, ftWideString, Variant(text)},
        {ftBlob, gbk, ftBlob, Variant(gbk)},
        {ftGraphic, gbk, ftBlob, Variant(gbk)},
        {ftString, QByteArray(), ftString, Variant(QString())},
    };
    // Each stream starts with four bytes that belong to nobody. A loader that rewound the stream
    // would put "skip" into the value.
    for (const auto& c : cases) {
        QByteArray data = "skip" + c.bytes;
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        buffer.seek(4); // from the stream's position on
        TParameter p;
        // An earlier value must be fully replaced. This matters most for the empty row, where an
        // empty text is expected instead of the old one or a null.
        p.SetValue(Variant(QStringLiteral("previous value")));
        p.LoadFromStream(buffer, c.type);
        EXPECT_EQ(p.DataType, c.kept) << "type " << int(c.type);
        EXPECT_EQ(p.Value, c.value) << "type " << int(c.type);
    }
    TParameter p;
    // A file that cannot be opened is reported as a database error, so callers need to handle one
    // exception type for it.
    EXPECT_THROW(p.LoadFromFile(QStringLiteral("/nonexistent/param.bin"), ftBlob), EDatabaseError);
}

// The values differ from one another, so a field that is left out or swapped in Assign shows up in
// the copy.
TEST(Parameters, AssignCopiesPrecisionScaleAndAttributes)
{
    TParameter source;
    source.Name = QStringLiteral("Price");
    source.SetDataType(ftBCD);
    source.Precision = 18;
    source.NumericScale = 4;
    source.Attributes = paSigned | paNullable;
    // The double does not change the declared ftBCD, which the check on the copy's type relies on.
    source.SetValue(Variant(1.25));
    TParameter copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Name, source.Name);
    EXPECT_EQ(copy.DataType, ftBCD);
    EXPECT_EQ(copy.Precision, 18);
    EXPECT_EQ(copy.NumericScale, 4);
    EXPECT_EQ(copy.Attributes, paSigned | paNullable);
    EXPECT_EQ(copy.Value, source.Value);
}

TEST(Parameters, NamesIgnoreAsciiCaseAndMissingOnesNameTheOwner)
{
    TParameters params;
    params.CreateParameter(QStringLiteral("@BlNo"), ftString, pdInput, 20, Variant(QStringLiteral("B")));
    params.CreateParameter(QStringLiteral("@Qty"), ftInteger, pdInput, 0, Variant(3));
    EXPECT_EQ(&params.ParamByName(QStringLiteral("@blno")), &params.Items(0));
    // The values come in the order of the names asked for, not in list order: @QTY is second in
    // the list but gives the first value.
    EXPECT_EQ(params.ParamValues(QStringLiteral("@QTY;@BlNo")),
              (std::vector<Variant>{Variant(3), Variant(QStringLiteral("B"))}));
    // Two parameters have the indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(params.Items(2), EListError);
    params.SetOwnerName(QStringLiteral("spSave"));
    try {
        // Reaching the next line means that no exception came, which is a failure by itself; the
        // catch block alone would let that pass.
        params.ParamByName(QStringLiteral("@Nothing"));
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("spSave: Parameter '@Nothing' not found"));
    }
}

// The rows cover doubled quotes inside a literal, a double colon that shrinks to one, names ended
// by punctuation or a line break, quoted names with blanks, and a lone colon that stays.
TEST(Parameters, ColonNamesOutsideQuotesBecomeMarks)
{
    const struct {
        const char* sql;
        const char* parsed;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B=:b", "SELECT * FROM T WHERE A = ? AND B=?", {"A", "b"}},
        {"UPDATE T SET N = ':x' WHERE ID = :ID", "UPDATE T SET N = ':x' WHERE ID = ?", {"ID"}},
        {"SELECT \"a:b\", `c:d` FROM T", "SELECT \"a:b\", `c:d` FROM T", {}},
        {"SELECT 'it''s :no' , :yes", "SELECT 'it''s :no' , ?", {"yes"}},
        {"SELECT CONVERT(varchar, GETDATE(), 108) WHERE X = '10::30'", "SELECT CONVERT(varchar, GETDATE(), 108) WHERE X = '10::30'", {}},
        {"SELECT a::int", "SELECT a:int", {}},
        {"IN (:a,:b);:c\r\n:d)", "IN (?,?);?\r\n?)", {"a", "b", "c", "d"}},
        {"WHERE X = :\"Long Name\" AND Y = 1", "WHERE X = ? AND Y = 1", {"Long Name"}},
        {"WHERE X = : AND 1", "WHERE X = : AND 1", {}},
    };
    for (const auto& c : cases) {
        TParameters params;
        // The parameter named old must vanish, since the names found in the SQL are compared as
        // the whole list, and some rows expect it empty.
        params.CreateParameter(QStringLiteral("old"), ftInteger, pdInput, 0, Variant(1));
        const QString parsed = params.ParseSQL(QString::fromUtf8(c.sql), true);
        EXPECT_EQ(parsed, QString::fromUtf8(c.parsed)) << c.sql;
        QStringList names;
        for (int i = 0; i < params.Count(); ++i) names << params.Items(i).Name;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

// Names are looked up through an index; names given or changed after a
// lookup, repeated places of one name and copies must still be found as the
// list has them.
TEST(Parameters, LookupsFollowNamesChangedAfterTheyWereFound)
{
    // Five places share three names, so A and a lead to one parameter, as do b and B. Places 0 and
    // 2 must be the same object, not equal copies.
    TParameters params;
    const QString parsed = params.ParseSQL(QStringLiteral("VALUES (:A, :b, :a, :C, :B)"), true);
    EXPECT_EQ(parsed, QStringLiteral("VALUES (?, ?, ?, ?, ?)"));
    ASSERT_EQ(params.Count(), 5);
    EXPECT_EQ(&params.Items(0), &params.Items(2));
    EXPECT_EQ(&params.Items(1), &params.Items(4));
    EXPECT_EQ(&params.ParamByName(QStringLiteral("c")), &params.Items(3));

    // Renamed after the lookups: the old name is gone, the new one found.
    params.Items(3).Name = QStringLiteral("@Dept");
    // The name was assigned straight to the member, with no call that could tell the list, so a
    // lookup has to notice a stale index entry by itself.
    EXPECT_EQ(params.FindParam(QStringLiteral("C")), nullptr);
    EXPECT_EQ(params.FindParam(QStringLiteral("@DEPT")), &params.Items(3));
    // A name given after AddParameter, once the index holds the empty name.
    EXPECT_EQ(params.FindParam(QStringLiteral("@New")), nullptr);
    // The new parameter starts with an empty name and can be found by it until it gets one;
    // afterwards the empty name must find nothing.
    TParameter& added = params.AddParameter();
    EXPECT_EQ(params.FindParam(QString()), &added);
    added.Name = QStringLiteral("@New");
    EXPECT_EQ(params.FindParam(QStringLiteral("@new")), &added);
    EXPECT_EQ(params.FindParam(QString()), nullptr);

    // A copy keeps one parameter per name and follows nothing of the source.
    TParameters copy;
    copy.Assign(params);
    // The five places and the added parameter make six, and the sharing between places must
    // survive the copy.
    ASSERT_EQ(copy.Count(), 6);
    EXPECT_EQ(&copy.Items(0), &copy.Items(2));
    // Setting the value by name shows at place 2 because both are one object in the copy; the
    // source keeps its own.
    copy.ParamByName(QStringLiteral("a")).SetValue(Variant(7));
    EXPECT_EQ(copy.Items(2).Value, Variant(7));
    EXPECT_NE(params.Items(0).Value, Variant(7));

    // Cleared and refilled: nothing of the old positions is found.
    params.Clear();
    // X takes position 0, where A used to be, so an index entry left over from before Clear would
    // wrongly find X under the name A.
    params.CreateParameter(QStringLiteral("X"), ftInteger, pdInput, 0, Variant(1));
    EXPECT_EQ(params.FindParam(QStringLiteral("A")), nullptr);
    EXPECT_EQ(params.FindParam(QStringLiteral("x")), &params.Items(0));
    TParameters other;
    other.CreateParameter(QStringLiteral("Y"), ftInteger, pdInput, 0, Variant(2));
    // The lookups before and after the swap use names known to the other list, so an index that
    // did not move along with its parameters would fail here.
    params.Swap(other);
    EXPECT_EQ(params.FindParam(QStringLiteral("X")), nullptr);
    EXPECT_EQ(params.ParamValue(QStringLiteral("y")), Variant(2));
    EXPECT_EQ(other.ParamValue(QStringLiteral("x")), Variant(1));
}

// Case and a trailing ";1" do not matter, but the rest of the name must match in full:
// BillNoForSave and RAS114 are parts of listed names and do not count.
TEST(Parameters, OnlyTheNineProceduresAnswerAtOnce)
{
    const struct {
        const char* name;
        bool atOnce;
    } cases[] = {
        {"GetBillNoForSave", true}, {"getbillnoforsave;1", true}, {"CheckConstrain;1", true}, {"ifCanAccount", true},
        {"RAS114_1", true},         {"GetVoucherSn;1", true},     {"Time_calculate;1", false}, {"GetBillNo", false},
        {"BillNoForSave", false},   {"RAS114", false},            {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(answersAtOnce(QString::fromUtf8(c.name)), c.atOnce) << c.name;
}

} // namespace
