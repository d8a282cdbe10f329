// The data dictionary written from the schema description: every column with a
// caption, its own before the one its name shares, widths from the type, and an
// account set that is brought up to date gets the rows it lacks, keeping those
// edited since.
#include "tests/drivers/BackendFixture.h"

#include "database/schema/DataDictionary.h"
#include "database/schema/SchemaInstaller.h"

using namespace orvia;
using namespace orvia::schema;
using orvia::db::testing::BackendTest;

namespace {

// TZZ001.BlNo has no caption in the text, so it takes the one kept for its name; ComNo's own
// caption wins. BLNO in the view finds the same shared caption despite its case. Flag and Whatever
// have neither and are left out.
TEST(DataDictionary, AColumnsOwnCaptionGoesBeforeTheSharedOneOfItsName)
{
    const Schema s = Schema::parse(QStringLiteral("table TZZ001  things\n"
                                                  "  BlNo      text(30)\n"
                                                  "  ComNo     text(20)  \"进货公司\"\n"
                                                  "  Flag      bit\n"
                                                  "  Whatever  int\n"
                                                  "view VZZ001  the things\n"
                                                  "  BLNO      text(30)\n"
                                                  "  as\n"
                                                  "  SELECT BlNo FROM TZZ001\n"));
    QStringList got;
    // Each entry is flattened to table.field=caption/width, with a trailing v for view entries, so
    // one list comparison checks order, captions, widths and omissions together. BlNo as text(30)
    // gives a width of 30.
    for (const DictionaryEntry& e : DataDictionary::entries(s))
        got << QStringLiteral("%1.%2=%3/%4%5").arg(e.table, e.field, e.caption).arg(e.width).arg(e.inViews() ? "v" : "");
    // A column with no caption of its own and a name that has none shows nowhere in the dictionary.
    EXPECT_EQ(got, (QStringList{QStringLiteral("TZZ001.BlNo=单据号码/30"), QStringLiteral("TZZ001.ComNo=进货公司/20"),
                                QStringLiteral("VZZ001.BLNO=单据号码/30v")}));
}

TEST(DataDictionary, EveryColumnTheIssueFoundTitledWithItsNameHasACaption)
{
    for (const char* name : {"ComNo", "ComCode", "ChsCode", "UP", "NoPath", "Mark", "ID", "ID2", "BlNo", "BlKindNo", "jie", "dai",
                             "EndMoney", "SquareManTypeNo", "CAUnitNo", "CustManNo", "SexMark", "CredStandingNo", "RegManNum", "Memo",
                             "DeptNo", "EmpNo", "ComNm"}) {
        Column c;
        // Only the name is set, so the column has no caption of its own and the answer can come
        // only from the captions shared by name.
        c.name = QString::fromLatin1(name);
        EXPECT_FALSE(DataDictionary::captionOf(c).isEmpty()) << name;
    }
}

class DataDictionaryOnBackend : public BackendTest {
protected:
    // Gives the first column of the first row, or an empty string when there is no row, so a
    // missing dictionary row shows up as a caption mismatch.
    QString text(const QString& sql)
    {
        auto c = db->query(sql);
        return c->next() ? c->getString(0) : QString();
    }
    // Reads any single number, not just a COUNT; no row and non-numeric text both come back as 0.
    int count(const QString& sql) { return text(sql).toInt(); }
};

TEST_P(DataDictionaryOnBackend, ASetBroughtUpToDateGetsTheCaptionsItLacksAndKeepsThoseEditedSince)
{
    db = openAccountSet(settings());
    // Gives the set an operator. The declared-row tests show that an upgrade adds no declared rows
    // to a set without one.
    db->execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (1, '0001', 1)"));
    const int written = DataDictionary::install(*db, Schema::accountSet());
    EXPECT_GT(written, 3000);
    EXPECT_EQ(text(QStringLiteral("SELECT FieldDisplayName FROM TAS002 WHERE TableName = 'TAD006' AND FieldName = 'EmpNo'")), u"员工");
    EXPECT_EQ(text(QStringLiteral("SELECT FieldChsName FROM TAS005 WHERE ViewName = 'VAD006' AND FieldName = 'EmpNm'")), u"员工名称");
    EXPECT_EQ(count(QStringLiteral("SELECT DefaultWidth FROM TAS002 WHERE TableName = 'TAD006' AND FieldName = 'Start1Dt'")), 10);
    // The return value counts the rows written, so 0 means the second run found every entry
    // already there.
    EXPECT_EQ(DataDictionary::install(*db, Schema::accountSet()), 0) << "written once";

    // This edited row must survive the upgrade, while the view rows deleted next must come back.
    db->execute(QStringLiteral("UPDATE TAS002 SET FieldDisplayName = '我的员工' WHERE TableName = 'TAD006' AND FieldName = 'EmpNo'"));
    db->execute(QStringLiteral("DELETE FROM TAS005 WHERE ViewName = 'VAD006'"));
    // An older release's account set.
    db->execute(QStringLiteral("DELETE FROM SchemaVersion"));
    // One version below the dictionary's own makes the next opening treat the set as due for the
    // dictionary step.
    const Variant older[] = {DataDictionarySchemaVersion - 1, DateTime::fromDate(2026, 1, 1)};
    db->execute(isPg() ? QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES ($1, $2)")
                       : QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES (?, ?)"),
                older);
    db = openAccountSet(settings());
    EXPECT_EQ(text(QStringLiteral("SELECT FieldChsName FROM TAS005 WHERE ViewName = 'VAD006' AND FieldName = 'EmpNm'")), u"员工名称");
    EXPECT_EQ(text(QStringLiteral("SELECT FieldDisplayName FROM TAS002 WHERE TableName = 'TAD006' AND FieldName = 'EmpNo'")), u"我的员工");
}

ORVIA_BOTH_BACKENDS(DataDictionaryOnBackend);

} // namespace
