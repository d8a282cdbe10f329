/*
 * Checks that a recordset with unsaved edits survives being written as bytes or as a file, in
 * binary and in XML, and that damaged input is refused. The tests build the same small recordset,
 * leave inserts, edits and deletes pending on it through a dataset, save it, load it into a second
 * one and compare the two as text. That text covers field definitions, row statuses, current
 * values and original values, so a difference in one of these shows up as a differing line. The
 * damage tests rely on the byte layout of the binary form and must change together with it.
 */
#include "DbTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/db/RecordsetFile.h"

#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstring>

using namespace orvia;
using namespace orvia::test;

namespace {

// Every row (deleted ones too) as text: status, current values, original values.
QStringList snapshot(const Recordset& rs)
{
    QStringList out;
    for (const auto& d : rs.FieldDefs())
        out << QStringLiteral("field %1 %2 %3 %4 %5 %6.%7")
                   .arg(d.Name, fieldTypeName(d.DataType))
                   .arg(d.Size)
                   .arg(d.Required)
                   .arg(d.KeyColumn)
                   .arg(d.BaseTableName, d.BaseColumnName);
    // Leaves the physical row number out of the text, so two recordsets match even when they hold
    // the same rows under different numbers.
    auto describe = [&](uint32_t r) {
        QString line = rowStatusName(rs.status(r)) + ":";
        for (int c = 0; c < rs.columnCount(); ++c) {
            Variant v = rs.value(r, c);
            // The type name keeps values apart that print alike, such as an integer 4 and a
            // currency 4, and the marker keeps a null apart from an empty text.
            line += " " + (v.isNull() ? QStringLiteral("<null>") : varTypeName(v.type()) + "=" + v.toString());
        }
        line += " |";
        for (int c = 0; c < rs.columnCount(); ++c)
            line += " " + rs.originalValue(r, c).toString();
        return line;
    };
    for (uint32_t r : rs.order())
        out << describe(r);
    // A deleted row is no longer in order(), so it is reached through the pending changes, which
    // still give its row number.
    for (const auto& ch : rs.PendingChanges())
        if (ch.status == RowStatus::Deleted)
            out << describe(ch.row);
    return out;
}

std::shared_ptr<Recordset> mixedRecordset()
{
    TFieldDefs defs;
    defs.Add("ID", ftAutoInc).KeyColumn = true;
    defs.Add("Name", ftWideString, 40, true);
    defs.Add("Price", ftCurrency);
    defs.Add("Rate", ftFloat);
    defs.Add("Made", ftDateTime);
    defs.Add("Pic", ftBlob);
    defs.Add("Ok", ftBoolean);
    defs.Add("Big", ftLargeint);
    // Only this field gets a base table and column; the others show that unset names also come
    // back unset.
    defs[1].BaseTableName = "TBB001";
    defs[1].BaseColumnName = "BlName";
    auto rs = std::make_shared<Recordset>(defs);
    // The blob needs its explicit length because it starts with a zero byte, and 1 << 40 does not
    // fit in 32 bits.
    rs->appendRow({1, "普通", Currency::fromScaled(123550), 0.1, DateTime::fromParts(2024, 2, 29, 23, 59, 59),
                   QByteArray("\x00\xff\x10", 3), true, int64_t(1) << 40});
    // Hard cases for XML: a parser turns a raw CR LF into a single LF, and XML 1.0 has no way to
    // write the character 0x01.
    rs->appendRow({2, "line\r\nbreak\x01", Variant::null(), -1e-300, Variant::null(), Variant::null(), false, 0});
    rs->appendRow({3, "<tag> & \"q\"", Currency::fromScaled(-1), 1.0 / 3, DateTime(0.25), QByteArray(), Variant::null(),
                   Variant::null()});
    rs->appendRow({4, "four", Currency::fromInt(4), 4.0, Variant::null(), Variant::null(), true, 4});
    return rs;
}

// Pending inserts, edits and deletes.
void change(TDataSet& ds)
{
    ds.Locate("ID", 1);
    ds.Edit();
    ds.FieldByName("Price").SetAsString("0.005");
    ds.FieldByName("Name").SetAsString("改了");
    ds.Post();
    ds.Locate("ID", 3);
    ds.Delete();
    ds.Locate("ID", 2);
    ds.Edit();
    ds.FieldByName("Rate").Clear();
    ds.Post();
    ds.Delete(); // modified, then deleted: keeps its originals
    // Gives three of the eight fields a value. The cursor stays on this new row, which later edits
    // in the tests rely on.
    ds.AppendRecord({9, "新", Currency::fromInt(9)});
}

TEST(PersistTest, SavedPendingChangesLoadBackExactly)
{
    for (auto format : {TPersistFormat::Binary, TPersistFormat::Xml}) {
        SCOPED_TRACE(format == TPersistFormat::Xml ? "xml" : "binary");
        TDataSet ds;
        ds.OpenOnRecordset(mixedRecordset());
        change(ds);
        // Taken before saving, so a save that altered the recordset could not hide a difference.
        QStringList before = snapshot(*ds.GetRecordset());
        QByteArray bytes = ds.SaveToBytes(format);
        TDataSet loaded;
        loaded.LoadFromBytes(bytes);
        EXPECT_EQ(snapshot(*loaded.GetRecordset()), before);
        // The four are row 1 modified, rows 2 and 3 deleted and row 9 new.
        EXPECT_EQ(loaded.GetRecordset()->PendingChanges().size(), 4u);
        // The loaded pending changes undo as the originals did.
        loaded.CancelBatch();
        ds.CancelBatch();
        EXPECT_EQ(snapshot(*loaded.GetRecordset()), snapshot(*ds.GetRecordset()));
        // Undoing drops row 9 and brings rows 2 and 3 back, which leaves rows 1 to 4.
        EXPECT_EQ(loaded.RecordCount(), 4);
    }
}

// Text is stored as its UTF-8 (a lone surrogate as "?"), each value after its length.
TEST(PersistTest, BinaryTextIsItsUtf8)
{
    // 0xD800 is the first half of a surrogate pair with no second half, so it has no UTF-8 form of
    // its own.
    QString lone = QStringLiteral("a");
    lone.append(QChar(0xD800));
    const QString texts[] = {QString(), QStringLiteral("ascii"), QStringLiteral("备注 7"), QStringLiteral("😀x"), lone,
                             QString(5000, u'长')};
    TFieldDefs defs;
    defs.Add("Memo", ftWideString, 8000);
    Recordset rs(defs);
    for (const QString& t : texts)
        rs.appendRow({t});
    const QByteArray bytes = saveRecordset(rs);
    auto loaded = loadRecordset(bytes);
    ASSERT_EQ(loaded->rowCount(), std::size(texts));
    for (uint32_t r = 0; r < std::size(texts); ++r) {
        const QByteArray utf8 = texts[r].toUtf8();
        QByteArray stored(4, '\0');
        // The length counts UTF-8 bytes, not characters: "备注 7" has 4 characters but is stored
        // with length 8.
        const auto n = uint32_t(utf8.size());
        std::memcpy(stored.data(), &n, 4);
        EXPECT_TRUE(bytes.contains(QByteArray(stored + utf8))) << r;
        // Compares with the text after a trip through UTF-8, not with texts[r], because the lone
        // surrogate comes back as "a?".
        EXPECT_EQ(loaded->value(r, 0).toString(), QString::fromUtf8(utf8)) << r;
    }
}

TEST(PersistTest, FilesPickTheirFormatAndReplaceOldFiles)
{
    QTemporaryDir dir;
    TDataSet ds;
    ds.OpenOnRecordset(mixedRecordset());
    change(ds);
    ds.Edit(); // an edit in progress is posted first
    ds.FieldByName("Name").SetAsString("posted");
    // The capital extension shows that the choice of XML ignores case.
    for (const char* name : {"a.dat", "a.XML"}) {
        QString path = dir.filePath(name);
        ds.SaveToFile(path);
        ds.SaveToFile(path); // an existing file is replaced
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // An XML file is recognised by its first byte; the name must decide the format both ways,
        // so "a.dat" must not start with "<".
        EXPECT_EQ(f.peek(1) == "<", QString(name).endsWith("XML")) << name;
        TDataSet loaded;
        loaded.LoadFromFile(path);
        EXPECT_EQ(snapshot(*loaded.GetRecordset()), snapshot(*ds.GetRecordset())) << name;
        loaded.Last();
        // The snapshots would also agree if both sides had lost the open edit, so its text is
        // checked by itself.
        EXPECT_EQ(loaded.FieldByName("Name").AsString(), "posted");
    }
    TDataSet missing;
    EXPECT_THROW(missing.LoadFromFile(dir.filePath("none")), EDatabaseError);
}

TEST(PersistTest, DamagedBytesGiveAClearError)
{
    TDataSet ds;
    ds.OpenOnRecordset(mixedRecordset());
    change(ds);
    QByteArray good = ds.SaveToBytes();
    // Every truncation is refused.
    for (qsizetype n = 0; n < good.size(); ++n) {
        try {
            loadRecordset(good.left(n));
            ADD_FAILURE() << "truncated to " << n << " bytes was accepted";
        } catch (const EFormatError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("记录集数据已损坏"))) << e.what();
            // The name of the part that is cut short reads as written, not as Latin-1 bytes.
            EXPECT_FALSE(e.message().contains(QRegularExpression(QStringLiteral("[\\x{80}-\\x{FF}]")))) << e.what();
        }
    }
    struct Case {
        const char* name;
        qsizetype offset;
        QByteArray bytes;
    };
    // The field count is at byte 8, the length of the first name at 12, the name "ID" at 16 and
    // its type at 18. The huge count reads as 2147483647 in little-endian order.
    const Case cases[] = {
        {"magic", 0, "X"},
        {"version", 5, QByteArray("\x09\x00", 2)},
        {"huge field count", 8, QByteArray("\xff\xff\xff\x7f", 4)},
        {"field type", 8 + 4 + 4 + 2, QByteArray("\xee", 1)},
    };
    for (const auto& c : cases) {
        // Each case starts from the intact bytes, so exactly one part is wrong at a time.
        QByteArray bad = good;
        bad.replace(c.offset, c.bytes.size(), c.bytes);
        EXPECT_THROW(loadRecordset(bad), EFormatError) << c.name;
    }
    // Bytes left over after a complete recordset are an error too.
    EXPECT_THROW(loadRecordset(good + "x"), EFormatError);
    // A float that is no date, saved under a date type: refused, not shown.
    TFieldDefs defs;
    // A two-letter name like "ID" puts the type at byte 18 again.
    defs.Add("At", ftFloat);
    Recordset floats(defs);
    floats.appendRow({5e303});
    QByteArray asDate = saveRecordset(floats);
    // Stops the test if the layout has moved, before some other byte is overwritten.
    ASSERT_EQ(asDate[18], char(ftFloat));
    asDate[18] = char(ftDateTime);
    EXPECT_THROW(loadRecordset(asDate), EFormatError);
    // In turn: an unknown field type, a text that is no integer, a modified row with only its
    // current value, a document cut off inside a tag, a wrong root element and no XML at all.
    for (const char* xml : {"<recordset version=\"1\"><fields><field name=\"A\" type=\"ftNope\"/></fields></recordset>",
                            "<recordset version=\"1\"><fields><field name=\"A\" type=\"ftInteger\"/></fields>"
                            "<rows><row status=\"new\"><v>12x</v></row></rows></recordset>",
                            "<recordset version=\"1\"><fields><field name=\"A\" type=\"ftInteger\"/></fields>"
                            "<rows><row status=\"modified\"><v>1</v></row></rows></recordset>",
                            "<recordset version=\"1\"><rows><row", "<other/>", "plain text"})
        EXPECT_THROW(loadRecordset(QByteArray(xml)), EFormatError) << xml;
}

} // namespace
