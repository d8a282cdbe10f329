// Every text of the code-table catalogue runs on both backends over an
// account set with a few rows, and the completed texts take the values of the
// operator's settings.

#include "tests/drivers/BackendFixture.h"
#include "tests/sql/Corpus.h"

#include "database/schema/Schema.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlTranslator.h"

#include <QRegularExpression>
#include <QSet>
#include <iostream>

#include <set>

using namespace orvia;
using namespace orvia::sql;
using orvia::db::testing::BackendTest;

namespace {

// Values for completing the catalogue's texts. The object and product lists are already quoted SQL
// fragments, while HandlerNo is a raw value whose apostrophe makes the catalogue prove that it
// escapes it. Functions not passed in count as switched off.
TCatalogueValues sampleValues(std::set<int> functions = {})
{
    TCatalogueValues v;
    v.StoppedObjects = QStringLiteral("'1524'");
    v.EnabledObjects = QStringLiteral("'4000','5101','5153'");
    v.ProductNoList = QStringLiteral("'P1'");
    v.HandlerNo = QStringLiteral("E'1");
    // The set is captured by copy because the returned values outlive this call's parameter.
    v.IsFunctionInUse = [functions](int n) { return functions.count(n) > 0; };
    return v;
}

// Runs catalogue texts the way a backend gets them: the translator turns the text into the
// backend's dialect, and the result runs on db. The installed tables and the translator's
// catalogue come from the same schema object, so the names the translator resolves are the names
// that exist.
class CatalogueTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it touches db.
        if (IsSkipped() || HasFatalFailure()) return;
        schema = std::make_unique<schema::Schema>(orvia::sql::testing::corpusSchema());
        schema::installSchema(*db, *schema, 1);
        translator = std::make_unique<SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(*schema));
        // The rows are picked so that a filter shows in the result: TBC009 belongs to object 1524,
        // which the sample values list as stopped, department 1002 lies below 1001, and S2 is of
        // payout kind ZCZC where S1 is FYZC. They pass through the translator too, so one wording
        // serves both backends.
        for (const char* text : {
                 "insert into TAS030 (BlKindNo,BlKindCode,BlKindName,ObjectNo) values ('TBC001','XS','销售单',3205)",
                 "insert into TAS030 (BlKindNo,BlKindCode,BlKindName,ObjectNo) values ('TBC009','TH','退货单',1524)",
                 "insert into TAF066 (DeptNo,DeptCode,DeptNm,UP,NoPath,ListSn,StopUseState) values "
                 "('1001','01','总部',null,'/1001/',1,1)",
                 "insert into TAF066 (DeptNo,DeptCode,DeptNm,UP,NoPath,ListSn,StopUseState) values "
                 "('1002','0101','财务部','1001','/1001/1002/',2,1)",
                 "insert into TAF022 (ComNo,ComCode,ComNm,StopUseState) values ('C1','01','本公司',1)",
                 "insert into TAF074 (EmpNo,EmpCode,EmpNm,StopUseState) values ('E1','001','张三',1)",
                 "insert into TAF183 (EmpNo,ComNo,DeptNo,PostNo,StopUseState) values ('E1','C1','1002','P1',1)",
                 "insert into TAC001 (ChargeSubjectNo,ChargeSubjectCode,ChargeSubjectName,ParentNo,NoPath,"
                 "PayoutType,StopUseState) values ('S1','01','差旅费',null,'/S1/','FYZC',1)",
                 "insert into TAC001 (ChargeSubjectNo,ChargeSubjectCode,ChargeSubjectName,ParentNo,NoPath,"
                 "PayoutType,StopUseState) values ('S2','02','折旧',null,'/S2/','ZCZC',1)",
             })
            run(QString::fromUtf8(text));
    }

    SqlDialect dialect() const { return isPg() ? SqlDialect::PostgreSQL : SqlDialect::SQLite; }

    // One source statement may become several steps, which are executed in the order the
    // translator gives them.
    void run(const QString& text)
    {
        for (const Step& s : translator->translate(text, dialect())->steps) db->execute(s.statement.sql);
    }

    // The rows' values of one column, in result order.
    QStringList column(const QString& text, const QString& name)
    {
        // single() takes the batch as one statement, so this helper is meant for plain queries and
        // not for texts that translate into several steps.
        const auto batch = translator->translate(text, dialect());
        const TranslatedStatement& st = batch->single();
        auto cursor = db->query(st.sql);
        // The position comes from the translated statement's column names, ignoring case, and the
        // first match wins. Callers can therefore write "ID" whatever case the text uses.
        int at = 0;
        while (at < st.columnNames.size() && st.columnNames[at].compare(name, Qt::CaseInsensitive) != 0) ++at;
        QStringList out;
        while (cursor->next()) out << cursor->value(at).toString();
        return out;
    }

    // Declared before the translator, which was built over it, so the translator is destroyed
    // first.
    std::unique_ptr<schema::Schema> schema;
    std::unique_ptr<SqlTranslator> translator;
};

// Problems are gathered in a list instead of ending the test at the first one, so a single run
// names the broken texts together with their SQL.
TEST_P(CatalogueTest, EveryTextOpensWithItsKeyColumns)
{
    QStringList failures;
    const QStringList keys = TCodeTableCatalogue::Keys();
    // An empty or badly shortened catalogue would otherwise pass, since the loop would have little
    // or nothing to check.
    ASSERT_GT(keys.size(), 90);
    for (const QString& key : keys) {
        QString text;
        // Functions 36, 61 and 123 are switched on here, so the parts of a text that depend on
        // them are translated and run in that state.
        ASSERT_TRUE(TCodeTableCatalogue::Find(key, sampleValues({36, 61, 123}), text)) << key.toStdString();
        try {
            const auto batch = translator->translate(text, dialect());
            ASSERT_TRUE(batch->isSingleStatement()) << key.toStdString();
            const TranslatedStatement& st = batch->single();
            auto cursor = db->query(st.sql);
            // The rows are read to the end although their values are not used, because an error in
            // an expression may surface only when a row is fetched. SQLite, for one, computes rows
            // while stepping.
            while (cursor->next()) {
            }
            // Names are compared in lower case, as the texts do not agree on the case of ID, Code
            // and Name. A "*" among the names means that the column list was not expanded, and
            // such a text is not checked for single columns.
            QStringList lower;
            for (const QString& c : st.columnNames) lower << c.toLower();
            // Every key but three returns ID, Code and Name; those three only ID and Name.
            const bool noCode = key == QLatin1String("TDA014") || key.startsWith(QLatin1String("TDA023_"));
            for (const char* c : {"id", "code", "name"})
                if (!(noCode && QLatin1String(c) == QLatin1String("code")) && !lower.contains(QLatin1String(c))
                    && !lower.contains(QLatin1String("*")))
                    failures << QStringLiteral("%1: no column %2").arg(key, QLatin1String(c));
        } catch (const std::exception& e) {
            // Translation errors and database errors both land here, and the loop goes on with the
            // next key.
            failures << QStringLiteral("%1: %2\n    %3").arg(key, QString::fromUtf8(e.what()), text);
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failures:\n" << failures.join(u'\n').toStdString();
}

TEST_P(CatalogueTest, CompletedTextsFollowTheSettings)
{
    // The expected ids are written in sorted order, because the result is sorted before the
    // comparison. These cases check which rows come back, not their sequence.
    struct Case {
        const char* key;
        std::set<int> functions;
        QString stopped;
        QStringList ids;
    };
    const Case cases[] = {
        // No stopped object: every bill kind; object 1524 stopped: its kinds are left out.
        {"TAS030", {}, QString(), {"TBC001", "TBC009"}},
        {"TAS030_2", {}, QStringLiteral("'1524'"), {"TBC001"}},
        // Asset subjects only while function 61 is in use.
        {"TAC001", {}, QString(), {"S1"}},
        {"TAC001", {61, 123}, QString(), {"S1", "S2"}},
        // Leaf departments and the mended assignment list.
        {"TAF066", {}, QString(), {"1001", "1002"}},
        {"TAF183", {}, QString(), {"E1"}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh sample values, and the stopped list is then replaced even
        // when it is empty. Otherwise the sample's '1524' would still hide TBC009 in the first
        // case.
        TCatalogueValues v = sampleValues(c.functions);
        v.StoppedObjects = c.stopped;
        QString text;
        ASSERT_TRUE(TCodeTableCatalogue::Find(QString::fromLatin1(c.key), v, text));
        QStringList ids = column(text, QStringLiteral("ID"));
        ids.sort();
        EXPECT_EQ(ids, c.ids) << c.key << ": " << text.toStdString();
    }
}

TEST_P(CatalogueTest, ExpenseSubjectsHangUnderTheRootsOfTheirPayoutKinds)
{
    // A child subject, and a subject out of use that no list shows.
    run(QString::fromUtf8("insert into TAC001 (ChargeSubjectNo,ChargeSubjectCode,ChargeSubjectName,ParentNo,NoPath,"
                          "PayoutType,StopUseState,ListSn) values ('S3','0101','市内交通','S1','/S1/S3/','FYZC',1,2),"
                          "('S4','03','停用科目',null,'/S4/','FYZC',0,3)"));
    QString text;
    // Asset subjects with function 61; no accrual subjects without function 123.
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC001_11"), sampleValues({61}), text));
    // The result is not sorted here, so the text itself has to deliver parents before children.
    // The stored path is put below its kind's root: "/S1/S3/" becomes "/FYZC/S1/S3/". S4 is
    // missing because its StopUseState is 0.
    EXPECT_EQ(column(text, QStringLiteral("NoPath")),
              (QStringList{"/FYZC/", "/FYZC/S1/", "/FYZC/S1/S3/", "/ZCZC/", "/ZCZC/S2/"}));
    // A top subject, whose stored parent is NULL, gets its payout kind as parent, so S1 hangs
    // under FYZC and S2 under ZCZC. S3 keeps its real parent S1.
    EXPECT_EQ(column(text, QStringLiteral("PID")), (QStringList{"", "FYZC", "S1", "", "ZCZC"}));
    // In this text Last separates kind roots from subjects and does not mark leaves: S1 has the
    // child S3 and still reads 1.
    EXPECT_EQ(column(text, QStringLiteral("Last")), (QStringList{"0", "1", "1", "0", "1"}));
    // The flag follows the payout kind for the root and its subjects alike: 1 throughout the FYZC
    // branch, 0 throughout the ZCZC branch.
    EXPECT_EQ(column(text, QStringLiteral("IFShow")), (QStringList{"1", "1", "1", "0", "0"}));
    EXPECT_EQ(column(text, QStringLiteral("DisPlayTreeList")),
              (QStringList{QString::fromUtf8("FYZC 当期费用支出"), QString::fromUtf8("01 差旅费"),
                           QString::fromUtf8("0101 市内交通"), QString::fromUtf8("ZCZC 资产性支出"),
                           QString::fromUtf8("02 折旧")}));

    // The other key names the parent ParentNo; only the expense kinds in use are listed.
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC001_9"), sampleValues({123}), text));
    // With function 123 on and 61 off, the root JTZC is listed although no subject here has that
    // kind, while ZCZC and its subject S2 drop out.
    QStringList parents = column(text, QStringLiteral("ParentNo"));
    QStringList ids = column(text, QStringLiteral("ID"));
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"FYZC", "JTZC", "S1", "S3"}));
    // Ids and parents are sorted separately, so this checks the set of parents and not which id
    // has which. The two empty ones belong to the roots FYZC and JTZC.
    parents.sort();
    EXPECT_EQ(parents, (QStringList{"", "", "FYZC", "S1"}));
}

// These checks look at the completed text alone and need no database, which is why they are plain
// tests outside the backend fixture.
TEST(CatalogueText, KeysMatchExactlyAndFillsAreWrittenSafely)
{
    // A marker value shows that a failed Find leaves the caller's text as it was. The lower-case
    // code also shows that letter case counts in a key.
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(TCodeTableCatalogue::Find(QStringLiteral("taf068"), sampleValues(), text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    TCatalogueValues v = sampleValues();
    // An empty list is filled in as -1, because "not in()" would be a syntax error. With -1 the
    // condition stays valid and excludes no ordinary object number.
    v.StoppedObjects.clear();
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAS030"), v, text));
    EXPECT_TRUE(text.endsWith(QStringLiteral("not in(-1)) order by BlKindNo,BlKindName"))) << text.toStdString();

    // The employee goes inside the text's quotes with its quote doubled; function 36 off reads 0=0.
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("FuKAccountAffirm"), v, text));
    EXPECT_TRUE(text.contains(QStringLiteral("where EmpNo='E''1' or 0=0 order"))) << text.toStdString();
    // The switch works in reverse of what one may expect. Off gives 0=0, which is true for every
    // row and lifts the restriction to the employee; on gives 0=-1, which is false, so that only
    // the EmpNo condition decides.
    v.IsFunctionInUse = [](int n) { return n == 36; };
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("FuKAccountAffirm"), v, text));
    EXPECT_TRUE(text.contains(QStringLiteral("or 0=-1 order")));

    // "%%" of a completed text is a single "%".
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("VAS030_01"), v, text));
    // The slashes on both sides make the pattern match a whole step of the path, so that 1 is not
    // found inside "/10/".
    EXPECT_TRUE(text.contains(QStringLiteral("like '%/'+TT.sysno+'/%'")));

    struct Projects {
        const char* enabled;
        const char* tail;
    };
    // Object 4000 admits project types C and A, object 5101 admits C, B and D. With both enabled
    // no type filter is added, and the text ends with its join on TDF005_Parent.ProjNoSelf.
    for (const Projects& p : {Projects{"'4000'", " WHERE dbo.TDF005.ProjTypeNo IN ('C','A')"},
                              Projects{"'5101'", " WHERE dbo.TDF005.ProjTypeNo IN ('C','B','D')"},
                              Projects{"'4000','5101'", "TDF005_Parent.ProjNoSelf"}}) {
        v.EnabledObjects = QString::fromLatin1(p.enabled);
        ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAF081"), v, text));
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(p.tail))) << p.enabled;
    }

    // All flags off: no marks or labels in the expense subjects.
    v = sampleValues();
    // The fresh sample values undo the function 36 switch set above, and the shorter list leaves
    // out 5101 and 5153, which the sample enables.
    v.EnabledObjects = QStringLiteral("'4000'");
    text = TCodeTableCatalogue::GetExpenseSubjectSQL(v);
    EXPECT_FALSE(text.contains(QStringLiteral("-1 = -1")));
    // A "%S" still in the text would be a placeholder that nobody filled in.
    EXPECT_FALSE(text.contains(QStringLiteral("%S")));
    EXPECT_TRUE(text.contains(QStringLiteral("PayoutType in ('FYZC')")));
}

// The keys that still have no text although their table or view is in the
// account set: each is written by the module that owns the table. A key
// whose table appears joins this list until it has a text; one that gets a
// text leaves it.
TEST(CatalogueText, TheKeysWithoutATextWhoseTablesExistAreTheseAndNoOthers)
{
    // This list is compared in both directions below, so it has to change in the same step as the
    // catalogue or the schema: when a pending key's table is added, and when a listed key gets its
    // text.
    const QStringList waiting{
        "TAF133_1",
        "TAC001_3", "TAC001_4", "TAC001_6", "TAC008_2", "TAC008_LAST", "TAC008_NoTree",
        "TAC009_4", "TAC009_Stand2", "TAD020_Sn", "TAD040_Cust", "TAD040_ListNo", "TAF022_NY", "TAF067_Proj",
        "TAF067_TDF005", "TAF071_TAD030", "TAF071_TAO024", "TAF071_TDF006",
        "TAF074_4", "TAF074_Accredit", "TAF074_Contract", "TAF074_INQX", "TAF075_3", "TAF075_TAF069",
        "TAF086_DutyManNo", "TAF134Tree", "TAF134Tree_1", "TAF134Tree_2", "TAF134_3", "TAF134_4", "TAF134_5",
        "TAF134_6", "TAF134_WL_All", "TAM007", "TAQ003_FlOW", "TAS032InTAC004", "TAS032and031", "TAS093",
        "TAS093_1", "TAS093_2", "TAW013", "TAW013_1", "TCA002_1", "TCF003", "TCF003_2", "VAF120_9", "VAF120_PREEX", "VAF120_TCC010", "VAF120_TCC010_PRE",
        "TAC070_YearFen_Account", "TAC070_YearFen_Account2", "TAF224", "TAF230",
        "TAC050_1", "TAC051_2", "TEA002", "TEB001", "TEB001_BL", "TEB001_BlNo", "TEB001_K", "TEB003_BL", "TEB003_BlNo", "TEB003_SL",
        "TEB010_ListNo",
        "TAM001_NoShowKindNo", "TAM006_1",
        "TCE012_2", "TCE015_M", "TCE015_NE", "TCE015_NS", "TCE015_S",
        "TAC018_1", "TAC018_2", "TAC022_1", "TAC022_CHILD", "TBF003_1",
        "TAC033", "TCE006",
        "TCA024", "TCA029_1", "VAC026_1",
        "TAD042",
    };
    // The table is read from the start of the key: "TAC001_3" gives TAC001 and "TAS032InTAC004"
    // gives TAS032. Keys of another form do not match and are left out of this comparison.
    const QRegularExpression named(QStringLiteral("^([TV][A-Z]{2}[0-9]{3})"));
    QStringList found;
    for (const QString& key : TCodeTableCatalogue::PendingKeys()) {
        const QRegularExpressionMatch m = named.match(key);
        if (m.hasMatch() && schema::Schema::accountSet().table(m.captured(1))) found << key;
    }
    // Non-fatal checks, so that every key out of step is named in one run, here and in the loop
    // for the other direction.
    for (const QString& key : found)
        EXPECT_TRUE(waiting.contains(key)) << key.toStdString() << " has a table but no text: write it or list it";
    for (const QString& key : waiting)
        EXPECT_TRUE(found.contains(key)) << key.toStdString() << " has its text or lost its table: take it off the list";
}

// Every dispatch code the program uses is listed; the ones still without a
// text name the module that will own their tables, and asking for one of
// them, or for a code nobody lists, is an error that names it.
TEST(CatalogueText, KeysWithoutATextAreRegisteredWithTheirModule)
{
    const QStringList all = TCodeTableCatalogue::AllKeys();
    const QStringList texts = TCodeTableCatalogue::Keys();
    const QStringList pending = TCodeTableCatalogue::PendingKeys();
    // The exact count makes adding or dropping a dispatch code a deliberate change that has to be
    // repeated here.
    EXPECT_EQ(all.size(), 790);
    // A set drops duplicates, so equal sizes mean that no code is listed twice.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    for (const QString& k : texts) EXPECT_TRUE(all.contains(k)) << k.toStdString() << " has a text but is not listed";
    // Keys with a text and keys without one have to split the full list between them. A key in
    // both lists, or in neither, upsets this sum.
    EXPECT_EQ(pending.size() + texts.size(), all.size());
    std::cout << "code-table keys without a text: " << pending.size() << " of " << all.size() << std::endl;
    // The number only goes down as modules bring their tables.
    EXPECT_LE(pending.size(), 641);

    EXPECT_EQ(TCodeTableCatalogue::OwnerOf(QStringLiteral("TOP015_Query")), QStringLiteral("TOP"));
    // A code that does not begin with a table name has no owner, and the answer is an empty string
    // rather than an error.
    EXPECT_EQ(TCodeTableCatalogue::OwnerOf(QStringLiteral("shouKAccount")), QString());
    for (const QString& k : pending) {
        // The length test comes first because the characters are then read by index. For codes of
        // this form the owner is the first three letters, as TOP for TOP015_Query.
        if (k.size() >= 3 && (k[0] == u'T' || k[0] == u'V') && k[1].isUpper() && k[2].isUpper())
            EXPECT_EQ(TCodeTableCatalogue::OwnerOf(k), k.left(3)) << k.toStdString();
    }
    struct Case {
        QString key;
        QString message;
    } cases[] = {
        {QStringLiteral("TOP015_Query"), QStringLiteral("代码表“TOP015_Query”还没有查询语句（它的表属于TOP模块）")},
        {QStringLiteral("taf068"), QStringLiteral("代码表目录中没有代码“taf068”")},
    };
    // The first case needs a key that is still pending. Once TOP015_Query has its text, the test
    // stops here and another pending key has to take its place.
    ASSERT_TRUE(pending.contains(QStringLiteral("TOP015_Query")));
    for (const Case& c : cases) {
        try {
            // Text reports a failure by throwing, where Find returns false. An exception of
            // another type than EDatabaseError is not caught below and fails the test.
            TCodeTableCatalogue::Text(c.key, sampleValues());
            ADD_FAILURE() << "no error for " << c.key.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_TRUE(TCodeTableCatalogue::Text(QStringLiteral("TAQ008"), sampleValues()).contains(QStringLiteral("TAQ008")));
}

ORVIA_BOTH_BACKENDS(CatalogueTest);

// The texts over the expense subjects, the current-account classes, the
// statement items and templates and the closed months run on the account
// set's own tables, not on stand-ins, and read the rows the windows expect.
class AccountSetCatalogueTest : public CatalogueTest {
protected:
    // Calls BackendTest::SetUp directly and bypasses CatalogueTest::SetUp, which would install the
    // corpus schema and insert its own rows for S1 and S2. The inherited run and column work
    // unchanged, since schema and translator are filled here with the account set's.
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema = std::make_unique<schema::Schema>(schema::Schema::accountSet());
        schema::installSchema(*db, *schema, 1);
        translator = std::make_unique<SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(*schema));
        // Some rows are inserted against their expected order, so that a text without a proper
        // sort is caught: in TAF221 report R2 comes before R1 and the child RN2 before its parent
        // RN1, and in TCA003 bill B2 comes before B1.
        for (const char* text : {
                 "insert into TAC001 (ChargeSubjectNo,ChargeSubjectCode,ChargeSubjectName,ParentNo,Nopath,PayoutType,"
                 "ListSn,TxMark,StopUseState) values ('S1','01','差旅费',null,'/S1/','FYZC',1,1,1),"
                 "('S3','0101','市内交通','S1','/S1/S3/','FYZC',2,0,1),('S2','02','折旧',null,'/S2/','ZCZC',3,0,1),"
                 "('S4','03','停用科目',null,'/S4/','FYZC',4,0,0)",
                 "insert into TAS025 (GathPayKindNo,GathPayKindCode,GathPayKindName,CAMark,ListSn) values "
                 "('1','1','应收款',1,1),('3','3','其它应收应付',0,3),('4','4','非往来收付',0,4)",
                 "insert into TAC008 (GathPayTypeNo,GathPayTypeCode,GathPayTypeName,ParentNo,NoPath,ListSn) "
                 "values ('Q1','01','押金',null,'/Q1/',1),('Q2','0101','房租押金','Q1','/Q1/Q2/',1)",
                 "insert into TCB029 (GathPayTypeNo,GathPayTypeCode,GathPayTypeName,ParentNo,NoPath,ListSn) "
                 "values ('N1','01','借款',null,'/N1/',1)",
                 "insert into TAC028 (TemplateNo,ReportProjNo,ReportProjName,ParentReportProjNo,NoPath,ListSn,"
                 "ReportObjectNo) values ('M1','RM1','营业收入',null,'/RM1/',1,2013),"
                 "('M1','RM2','主营业务收入','RM1','/RM1/RM2/',1,2013),('M2','RM3','货币资金',null,'/RM3/',1,2015)",
                 "insert into TAC028 (TemplateNo,ReportProjNo,ReportProjName,ParentReportProjNo,NoPath,ListSn,"
                 "ReportObjectNo,TextMark) values ('M3','RC1','经营活动现金流量',null,'/RC1/',1,2022,1),"
                 "('M3','RC2','销售商品收到的现金','RC1','/RC1/RC2/',1,2022,0)",
                 "insert into TAF221 (ReportNo,ReportProjNo,ReportProjName,ParentNo,NoPath,NamePath,Level,ListSn) "
                 "values ('R2','RN3','费用',null,'/RN3/','/费用/',1,1),('R1','RN2','主营收入','RN1','/RN1/RN2/',"
                 "'/收入/主营收入/',2,2),('R1','RN1','收入',null,'/RN1/','/收入/',1,1)",
                 "insert into TCA003 (BlNo,BudgetSubjectNo,BudgetSum) values ('B2','S2',10),('B1','S3',50),('B1','S1',100)",
                 "insert into TAC061 (TemplateNo,TemplateName,ReportObjectNo,StartDt,EndDt,StopUseState) values "
                 "('M0','旧损益表',2013,'2020-01-01','2020-12-31',1),('M1','损益表',2013,'2021-01-01',null,0)",
                 // Customers' equipment: C1 has a free unit, C2's only unit is under an open demand of its
                 // own, C3's demand is closed, C4's unit is stopped, C5's unit stands on an open demand of
                 // another customer; S1 is a supplier.
                 "insert into TAF071 (CAUnitNo,CAUnitCode,CAUnitNm,CAUnitTypeNo,StopUseState) values "
                 "('C1','01','甲',1,1),('C2','02','乙',3,1),('C3','03','丙',1,1),('C4','04','丁',1,1),"
                 "('C5','05','戊',1,1),('S1','06','供',2,1)",
                 "insert into TBD007 (EquipmentRegNo,UserNo) values ('R1','C1'),('R2','C2'),('R3','C3'),('R4','C4'),"
                 "('R5','C5'),('R6','S1')",
                 "insert into TBD008 (EquipmentRegNo,RowMark,EquipmentNo) values ('R1',1,'K'),('R2',1,'K'),('R3',1,'K'),('R4',1,'K'),"
                 "('R5',1,'K'),('R6',1,'K')",
                 "insert into TBD009 (PrdListNo,EquipmentRegNo,TBD008RowMark,EquipmentSysNo,StopUseState) values "
                 "('SN1','R1',1,'E1',1),('SN2','R2',1,'E2',1),('SN3','R3',1,'E3',1),('SN4','R4',1,'E4',0),"
                 "('SN5','R5',1,'E5',1),('SN6','R6',1,'E6',1)",
                 "insert into TDF005 (ProjNo,ProjTypeNo,ExteriorUnitNo,BlProcStateNo) values "
                 "('P1','B','C2','REA'),('P2','B','C3','END'),('P3','D','C1','REA')",
                 "insert into TAD020 (ProjNo,EquipmentSysNo) values ('P1','E2'),('P2','E3'),('P3','E5')",
                 "insert into TCC004 (ComNo,YearFen,MonthFen,TotalCheckoutState,TotalBeforehandCheckoutMark,"
                 "PayCheckoutState) values ('C1',2024,12,1,0,0),('C1',2025,1,0,1,1),('C1',2026,1,0,0,0)",
             })
            run(QString::fromUtf8(text));
    }

    // Keeps the order of the result, unlike the sorted comparisons of the base tests. The check is
    // an EXPECT because the fatal ASSERT macros can be used only in functions that return void.
    QStringList ids(const char* key, std::set<int> functions = {})
    {
        QString text;
        EXPECT_TRUE(TCodeTableCatalogue::Find(QString::fromLatin1(key), sampleValues(functions), text)) << key;
        return column(text, QStringLiteral("ID"));
    }
};

TEST_P(AccountSetCatalogueTest, TheTextsReadTheRowsOfTheAccountSetsTables)
{
    struct Case {
        const char* key;
        std::set<int> functions;
        QStringList ids;
    };
    // S4 is out of use and appears in no case. TAC001_2 leaves S3 alone, since S1 has a child and
    // S2 needs function 61. For the closed years the newest comes first, and 2026 is missing
    // because its marks are all 0.
    const Case cases[] = {
        // Subjects in use of the enabled kinds; leaves only; every subject; the tree under its kind roots.
        {"TAC001", {}, {"S1", "S3"}},
        {"TAC001", {61}, {"S1", "S3", "S2"}},
        {"TAC001_2", {}, {"S3"}},
        {"TAC001Tree", {}, {"S1", "S3", "S2"}},
        {"TAC001_8", {}, {"S1", "S3"}},
        {"TAC001_11", {61}, {"FYZC", "S1", "S3", "ZCZC", "S2"}},
        // The kinds as roots F1, F3, F4 with the classes below F3 and F4, in path order; the classes'
        // own lists name the kinds P3 and P4 (the tree of kind 3 only: its classes and the kinds 1 to 3).
        {"TAS025_TAC008", {}, {"F1", "F3", "Q1", "Q2", "F4", "N1"}},
        {"TAC008", {}, {"Q1", "Q2"}},
        {"TAC008_3", {}, {"P3", "Q1", "Q2", "P4", "N1"}},
        {"TAC008_Tree", {}, {"P1", "P3", "Q1", "Q2"}},
        // The items of one statement.
        {"TAC028_1", {}, {"RM1", "RM2"}},
        {"TAC028_2", {}, {"RM3"}},
        {"TAC028_3", {}, {"RC1", "RC2"}},
        {"TAC028_4", {}, {"RC1", "RC2"}},
        // Report items by report, parents first; the tree of kinds and classes; budget lines' subjects.
        {"TAF221_1", {}, {"RN1", "RN2", "RN3"}},
        {"TAS025_TAC008_1", {}, {"F1", "F3", "Q1", "Q2", "F4", "N1"}},
        {"TAC001Blno", {}, {"S1", "S3", "S2"}},
        {"TAC001_5", {}, {"S1", "S3"}},
        // Years closed in total (or closed beforehand), years whose payroll is closed.
        {"TCC004_YearFen_Account3", {}, {"2025", "2024"}},
        {"TCC004_YearFen_Pay", {}, {"2025"}},
    };
    for (const Case& c : cases) {
        QStringList got = ids(c.key, c.functions);
        QStringList want = c.ids;
        // The flat subject lists are compared as sets, so {"S1", "S3", "S2"} matches in whatever
        // order the rows arrive. TAC001_11 is a tree and stays in the strict comparison, as do the
        // keys of the other tables.
        if (QByteArray(c.key).startsWith("TAC001") && QByteArray(c.key) != "TAC001_11") {
            got.sort();
            want.sort();
        }
        EXPECT_EQ(got, want) << c.key;
    }

    QString text;
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC001_11"), sampleValues({61}), text));
    EXPECT_EQ(column(text, QStringLiteral("NoPath")),
              (QStringList{"/FYZC/", "/FYZC/S1/", "/FYZC/S1/S3/", "/ZCZC/", "/ZCZC/S2/"}));
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAS025_TAC008"), sampleValues(), text));
    // A class without a stored parent is hung under its kind's root: Q1 gets F3 and N1 gets F4. Q2
    // keeps its stored parent Q1.
    EXPECT_EQ(column(text, QStringLiteral("ParentNo")), (QStringList{"", "", "F3", "Q1", "", "F4"}));
    // Classes take over the number of the kind they hang under. Those from TAC008 come with kind 3
    // and the one from TCB029 with kind 4.
    EXPECT_EQ(column(text, QStringLiteral("GathPayKindNo")), (QStringList{"1", "3", "3", "3", "4", "4"}));
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC008_3"), sampleValues(), text));
    // The same classes as above, but this list names its roots with P instead of F, so the parent
    // ids have to follow that prefix or the tree falls apart.
    EXPECT_EQ(column(text, QStringLiteral("ParentNo")), (QStringList{"", "P3", "Q1", "", "P4"}));
    EXPECT_EQ(column(text, QStringLiteral("Type")), (QStringList{"3", "3", "3", "4", "4"}));
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC008_Tree"), sampleValues(), text));
    // In this tree Last does mark leaves among the classes: Q1 has the child Q2 and reads 0. A
    // kind reads 0 even without classes, as P1 does.
    EXPECT_EQ(column(text, QStringLiteral("Last")), (QStringList{"0", "0", "0", "1"}));

    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAS025_TAC008_1"), sampleValues(), text));
    EXPECT_EQ(column(text, QStringLiteral("Last")), (QStringList{"0", "0", "0", "1", "0", "1"})) << "kinds are parents only";
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC028_3"), sampleValues(), text));
    // RC1 was stored with TextMark 1 and RC2 with 0, and the text has to hand the marks through
    // unchanged.
    EXPECT_EQ(column(text, QStringLiteral("TextMark")), (QStringList{"1", "0"}));
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAF221_1"), sampleValues(), text));
    // The rows of R1 come first although R2 was inserted first.
    EXPECT_EQ(column(text, QStringLiteral("ReportNo")), (QStringList{"R1", "R1", "R2"}));
    EXPECT_EQ(column(text, QStringLiteral("ParentNo")), (QStringList{"", "RN1", ""}));
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC001Blno"), sampleValues(), text));
    // One row per budget line, in bill order: B1 has the lines S1 and S3, B2 has S2.
    EXPECT_EQ(column(text, QStringLiteral("BlNo")), (QStringList{"B1", "B1", "B2"}));
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC001_5"), sampleValues(), text));
    EXPECT_EQ(column(text, QStringLiteral("Sn")), (QStringList{"1", "2"}));

    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAF071_Server"), sampleValues(), text));
    // S1 is left out although it has equipment: it is the one unit of type 2, while types 1 and 3
    // are both listed.
    EXPECT_EQ(column(text, QStringLiteral("ID")), (QStringList{"C1", "C2", "C3", "C4", "C5"}));
    // The flag is 1 when a customer has a usable unit. E1 is on no demand; E2 is on P1, open and
    // C2's own, so 0; E3 is on P2, which has ended; E4 is stopped, so 0; E5 is on P3, which is
    // open but belongs to C1, so it still counts for C5.
    EXPECT_EQ(column(text, QStringLiteral("EquipmentIsNotEmpty")), (QStringList{"1", "0", "1", "0", "1"}));

    // A template's name carries its months; the open one runs "至今" and is the one in force today.
    ASSERT_TRUE(TCodeTableCatalogue::Find(QStringLiteral("TAC061_1"), sampleValues(), text));
    // The dates are cut to year and month, 2020-01-01 to 2020-01, and a NULL end date is written
    // as "至今" with a space after it, which is part of the expected text. M1 is listed although its
    // StopUseState is 0.
    EXPECT_EQ(column(text, QStringLiteral("Name")),
              (QStringList{QString::fromUtf8("旧损益表 2020-01 至 2020-12"), QString::fromUtf8("损益表 2021-01 至今 ")}));
    // M0 ended with 2020 and M1 has no end date, so the expected marks hold on whatever later day
    // the test runs.
    EXPECT_EQ(column(text, QStringLiteral("TTemp")), (QStringList{"0", "1"}));
}

ORVIA_BOTH_BACKENDS(AccountSetCatalogueTest);

} // namespace
