/*
 * Pins the text form in which parameter values and whole parameter lists are exchanged. Single
 * values pass through VarToPackText and VarFromPackText, where the declared data type decides the
 * form; lists pass through ParamsToPackText and ParamsFromPackText, whose items end in those same
 * value texts. The list test also turns the text into GBK, carries it as a part of a data pack and
 * reads it into a second list. The other tests cover bytes, empty and damaged lists, and finding a
 * parameter by name.
 */
#include "protocol/TParameters.h"
#include "protocol/DataPack.h"
#include "protocol/PackText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <gtest/gtest.h>

using namespace orvia;

// The declared type decides the text, not the type the Variant happens to hold: ftSmallint with
// the string "-7" is written as -7, and ftBCD with the double 1e20 as 1E20.
TEST(PackText, ValuesAreWrittenByTheirDataType)
{
    struct Case { TFieldType type; Variant value; const char16_t* text; };
    // Null and unassigned have a marker text of their own, while an empty string is written as an
    // empty text, so the three stay apart. Dates are day numbers with the time as a fraction:
    // 2000-01-01 is 36526 and noon of that day 36526.5. A Currency scaled by 10000 loses its
    // trailing zeros: 123550 becomes 12.355.
    const Case cases[] = {
        {ftString, Variant::null(), u"@#NULL#@"},
        {ftInteger, Variant::null(), u"@#NULL#@"},
        {ftFloat, Variant(), u"@#UNASSIGN#@"},
        {ftString, Variant(QString()), u""},
        {ftWideString, Variant(u"A, B"), u"A, B"},
        {ftInteger, Variant(42), u"42"},
        {ftSmallint, Variant(QStringLiteral("-7")), u"-7"},
        {ftLargeint, Variant(int64_t(2147483647)), u"2147483647"},
        {ftBoolean, Variant(true), u"-1"},
        {ftBoolean, Variant(false), u"0"},
        {ftFloat, Variant(2.5), u"2.5"},
        {ftFloat, Variant(0.00001), u"1E-5"},
        {ftCurrency, Variant(Currency::fromScaled(123550)), u"12.355"},
        {ftBCD, Variant(1e20), u"1E20"},
        {ftDateTime, Variant(DateTime::fromParts(2000, 1, 1, 12, 0, 0)), u"36526.5"},
        {ftDate, Variant(DateTime::fromDate(2000, 1, 1)), u"36526"},
        {ftMemo, Variant(u"中文"), u"中文"},
        {ftWord, Variant(65535), u"65535"},
    };
    // The rows have no names, so the number of the data type is printed to find the failing one.
    for (const auto& c : cases)
        EXPECT_EQ(VarToPackText(c.type, c.value), QString::fromUtf16(c.text)) << int(c.type);

    // ftLargeint is held to 32 bits here: 2147483647 passes in the table above, while 3000000000
    // throws instead of wrapping round.
    EXPECT_THROW(VarToPackText(ftLargeint, Variant(int64_t(3000000000LL))), EConvertError);
    EXPECT_THROW(VarToPackText(ftInteger, Variant(u"abc")), EConvertError);
}

// An empty text is read by type: as an empty string for ftString, but as null for integers, floats
// and booleans, which have no empty value. An empty string therefore comes back as itself.
TEST(PackText, ValuesAreReadByTheirDataType)
{
    struct Case { TFieldType type; const char16_t* text; Variant value; VarType varType; };
    // The type read is not always the type named: ftCurrency comes back as a Double, and ftBlob
    // without the bytes marker as a String. Code that reads a list must be ready for these types.
    const Case cases[] = {
        {ftString, u"@#NULL#@", Variant::null(), VarType::Null},
        {ftDateTime, u"@#UNASSIGN#@", Variant(), VarType::Unassigned},
        {ftString, u"", Variant(QString()), VarType::String},
        {ftInteger, u"", Variant::null(), VarType::Null},
        {ftFloat, u"", Variant::null(), VarType::Null},
        {ftBoolean, u"", Variant::null(), VarType::Null},
        {ftInteger, u"-42", Variant(-42), VarType::Integer},
        {ftAutoInc, u"7", Variant(7), VarType::Integer},
        {ftBoolean, u"1", Variant(true), VarType::Boolean},
        {ftBoolean, u"-1", Variant(true), VarType::Boolean},
        {ftBoolean, u"0", Variant(false), VarType::Boolean},
        {ftBoolean, u"256", Variant(false), VarType::Boolean}, // only the lowest 8 bits count
        {ftFloat, u"1E-5", Variant(0.00001), VarType::Double},
        {ftCurrency, u"12.355", Variant(12.355), VarType::Double},
        {ftDateTime, u"36526.5", Variant(DateTime(36526.5)), VarType::DateTime},
        {ftBlob, u"raw", Variant(u"raw"), VarType::String},
    };
    for (const auto& c : cases) {
        const Variant v = VarFromPackText(c.type, QString::fromUtf16(c.text));
        // Type and value are checked apart, so a value that compares equal but has the wrong
        // variant type still fails.
        EXPECT_EQ(v.type(), c.varType) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(v, c.value) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_THROW(VarFromPackText(ftInteger, QStringLiteral("abc")), EConvertError);
    // Reading keeps the same 32-bit limit as writing, so no number is accepted that could not be
    // written again.
    EXPECT_THROW(VarFromPackText(ftLargeint, QStringLiteral("3000000000")), EConvertError);
    // The decimal sign is the point; a comma is refused and not read as 1.5 or cut off after the
    // 1.
    EXPECT_THROW(VarFromPackText(ftFloat, QStringLiteral("1,5")), EConvertError);
}

namespace {

// The pinned text and its GBK hex further down follow from the order, names, sizes and values
// given here, so a change in this function means new expectations in both places.
void fillSample(TParameters& p)
{
    p.CreateParameter(QStringLiteral("@Name"), ftString, pdInput, 50, Variant(u"A, B"));
    // Quotes are doubled once in the item and again in the list around it, so each quote of the
    // value stands as four in the pinned text.
    p.CreateParameter(QStringLiteral("@Memo"), ftString, pdInput, 20, Variant(u"say \"hi\""));
    p.CreateParameter(QStringLiteral("@Qty"), ftInteger, pdInputOutput, 0, Variant::null());
    // An output parameter without a value stays unassigned and must not turn into the null of @Qty
    // on the way.
    p.CreateParameter(QStringLiteral("@Out"), ftFloat, pdOutput, 0, Variant());
    p.CreateParameter(QString::fromUtf16(u"@名称"), ftString, pdInput, 40, Variant(u"账套 甲"));
    p.CreateParameter(QStringLiteral("@Flag"), ftBoolean, pdInput, 0, Variant(true));
    p.CreateParameter(QStringLiteral("@Day"), ftDateTime, pdInput, 0, Variant(DateTime(36526.5)));
    // An empty string in the last place makes the item end with a bare comma, so the reader must
    // still count five parts there.
    p.CreateParameter(QStringLiteral("@P"), ftString, pdInput, 20, Variant(QString()));
}

} // namespace

// Bytes that are no plain text travel marked, so zeros and high bits come
// back whole; plain ASCII bytes keep the text form older peers read.
TEST(PackText, BytesComeBackWhole)
{
    // The lengths are given because a zero byte would otherwise end the array early. The last two
    // cases show that high bytes alone, and also line ends alone, are enough for the marked form.
    const QByteArray cases[] = {QByteArray("\0", 1), QByteArray("a\0b\xff\x89,\"'", 8), QByteArray("\xd6\xd0"),
                                QByteArray("line\r\n")};
    for (const QByteArray& bytes : cases) {
        TParameters out;
        out.CreateParameter(QStringLiteral("@Pic"), ftBlob, pdInput, 0, Variant(bytes));
        const QString text = ParamsToPackText(out);
        EXPECT_TRUE(text.contains(QStringLiteral("@#BYTES#@"))) << text.toStdString();
        TParameters in;
        // The detour through GBK shows that the marked text survives the encoding used on the
        // wire.
        ParamsFromPackText(fromGbk(toGbk(text)), in);
        ASSERT_EQ(in.Count(), 1);
        EXPECT_EQ(in.Items(0).Value.type(), VarType::Bytes);
        EXPECT_EQ(in.Items(0).Value.toBytes().toHex(), bytes.toHex());
    }
    // A comma does not call for the marker, since the list quoting deals with it. Unmarked bytes
    // are read back as a String, as the ftBlob row of the reading test shows.
    EXPECT_EQ(VarToPackText(ftBlob, Variant(QByteArray("plain, text"))), QStringLiteral("plain, text"));
    EXPECT_EQ(VarToPackText(ftBlob, Variant(QByteArray())), QString());
    // Once the marker is there, the rest must be valid base64; the text is not taken as plain
    // characters instead.
    EXPECT_THROW(VarFromPackText(ftBlob, QStringLiteral("@#BYTES#@not base64!")), EConvertError);
}

TEST(PackText, ParameterListTextIsPinnedAndComesBackUnchanged)
{
    TParameters params;
    fillSample(params);
    const QString text = ParamsToPackText(params);
    // Each parameter is one quoted item of name, data type, direction, size and value. In
    // "@Qty,3,3,0,@#NULL#@" the first 3 is ftInteger, the second pdInputOutput, then size 0 and a
    // null value.
    EXPECT_EQ(text, QString::fromUtf16(
        u"\"@Name,1,1,50,\"\"A, B\"\"\",\"@Memo,1,1,20,\"\"say \"\"\"\"hi\"\"\"\"\"\"\","
        u"\"@Qty,3,3,0,@#NULL#@\",\"@Out,6,2,0,@#UNASSIGN#@\",\"@名称,1,1,40,\"\"账套 甲\"\"\","
        u"\"@Flag,5,1,0,-1\",\"@Day,11,1,0,36526.5\",\"@P,1,1,20,\""));

    // On the wire the text is GBK; it travels as a part of a message and is read back.
    const QByteArray gbk = toGbk(text);
    // The bytes are pinned as well as the text: c3fbb3c6 is 名称 at two GBK bytes a character.
    EXPECT_EQ(gbk.toHex(),
              "22404e616d652c312c312c35302c2222412c20422222222c22404d656d6f2c312c312c32302c2222736179202222222268"
              "69222222222222222c22405174792c332c332c302c40234e554c4c2340222c22404f75742c362c322c302c4023554e4153"
              "5349474e2340222c2240c3fbb3c62c312c312c34302c2222d5cbccd720bcd72222222c2240466c61672c352c312c302c2d"
              "31222c22404461792c31312c312c302c33363532362e35222c2240502c312c312c32302c22");
    // The views in parts own no bytes, so the data they point to has to live until the part has
    // been read below. The name RETURN does not count as a part, hence one part and not two.
    const TDataPack pack = CreateDataPack(BuildDataPack(QStringLiteral("RETURN"), {gbk}).Data());
    std::vector<QByteArrayView> parts;
    pack.Unpack(&parts);
    ASSERT_EQ(parts.size(), 1u);

    TParameters back;
    // This leftover parameter shows that reading replaces the list: if it were kept, the counts
    // below would differ by one.
    back.CreateParameter(QStringLiteral("@Stale"), ftInteger, pdInput, 0, Variant(1));
    ParamsFromPackText(fromGbk(parts[0]), back);
    ASSERT_EQ(back.Count(), params.Count());
    for (int i = 0; i < params.Count(); ++i) {
        const TParameter& a = params.Items(i);
        const TParameter& b = back.Items(i);
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.DataType, a.DataType);
        EXPECT_EQ(b.Direction, a.Direction);
        EXPECT_EQ(b.Size, a.Size);
        // The type is compared too, so that null, unassigned and the empty string are told apart
        // after the trip.
        EXPECT_EQ(b.Value.type(), a.Value.type()) << a.Name.toStdString();
        EXPECT_EQ(b.Value, a.Value) << a.Name.toStdString();
    }
    // Writing the list again must give the same text, which also catches a difference the field
    // checks above do not look at.
    EXPECT_EQ(ParamsToPackText(back), text);
}

TEST(PackText, EmptyListsAndDamagedLists)
{
    TParameters params;
    EXPECT_EQ(ParamsToPackText(params), QString());
    params.CreateParameter(QStringLiteral("@X"), ftInteger, pdInput, 0, Variant(1));
    // An empty text is a valid list of no parameters, so it removes @X and does not throw.
    ParamsFromPackText(QString(), params);
    EXPECT_EQ(params.Count(), 0);

    struct Case { const char16_t* text; int keptBefore; };
    // Items are read in order and stored one at a time. In the last row @A is kept, @B fails on
    // "abc" and @C is not reached, so one parameter remains. A caller that catches the exception
    // is left with a partly filled list.
    const Case cases[] = {
        {u"\"@A,3,1,0,1\",\"@B,3,1,0\"", 1},          // four items
        {u"\"@A,99,1,0,1\"", 0},                       // no such data type
        {u"\"@A,-1,1,0,1\"", 0},
        {u"\"@A,3,9,0,1\"", 0},                        // no such direction
        {u"\"@A,3,1,big,1\"", 0},                      // size is not a number
        {u"\"@A,3,1,0,1\",\"@B,3,1,0,abc\",\"@C,3,1,0,3\"", 1}, // value does not convert
    };
    for (const auto& c : cases) {
        TParameters p;
        EXPECT_THROW(ParamsFromPackText(QString::fromUtf16(c.text), p), Exception)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(p.Count(), c.keptBefore) << QString::fromUtf16(c.text).toStdString();
    }
}

// Folding stops at ASCII: @blno finds @BlNo, but ä does not find Ä. FindParam answers a missing
// name with nullptr, where ParamByName throws with the name in its message.
TEST(Parameters, LookupIgnoresTheCaseOfAsciiLettersOnly)
{
    TParameters p;
    p.CreateParameter(QStringLiteral("@BlNo"), ftString, pdInput, 20, Variant(u"B1"));
    p.CreateParameter(QString::fromUtf16(u"@Ä名"), ftString, pdInput, 20, Variant(u"x"));
    EXPECT_EQ(p.ParamByName(QStringLiteral("@blno")).Value, Variant(u"B1"));
    // FindParam returns the address of the stored parameter and not a copy, so it compares equal
    // to that of Items(0).
    EXPECT_EQ(p.FindParam(QStringLiteral("@BLNO")), &p.Items(0));
    EXPECT_EQ(p.FindParam(QString::fromUtf16(u"@ä名")), nullptr);
    EXPECT_EQ(p.FindParam(QStringLiteral("@Missing")), nullptr);
    try {
        p.ParamByName(QStringLiteral("@Missing"));
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameter '@Missing' not found"));
    }
    // Two parameters exist, so index 2 is the first one past the end.
    EXPECT_THROW(p.Items(2), EListError);
    EXPECT_THROW(p.Items(-1), EListError);
    p.Clear();
    EXPECT_EQ(p.Count(), 0);
}
