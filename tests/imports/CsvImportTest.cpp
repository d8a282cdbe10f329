// The chart of accounts from CSV files on both backends: the file's fields
// (quotes, commas, GBK), typed values, codes already there, parents from the
// same file, and failing rows asked about before anything is written.

#include "tests/forms/FormsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/import/TVQCsvToSql.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace orvia::testing {

using namespace Qt::StringLiterals;

namespace {

// Sends small CSV files of subjects through the import and compares the message boxes and the
// table rows that result. For each case the table is reset to one known row, the lines are written
// to a GBK file, ReadCsv turns that file into data and ImportSubjects stores it. Answers to the
// boxes must be queued beforehand, since the questions come up during the run. Splitting a line is
// checked apart from this, with no database. The names here stand in the order of the file's
// fields.
const QString Columns = QStringLiteral("SubjectName,SubjectCode,SubjectTypeNo,ParentSubjectNo,CACalcMark,DeptCalcMark,JDOrientation");

class CsvImportTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that method alone, so it is
        // checked here before the database is queried.
        if (IsSkipped() || HasFatalFailure()) return;
        // The seeded types: 1 资产类, 2 负债类.
        ASSERT_EQ(scalar(QStringLiteral("SELECT SubjectTypeName FROM TAF135 WHERE ID = '2'")).toString(), QStringLiteral("负债类"));
    }
    // Leaves one root row with the fixed number S1, so a case can tell an updated row, which keeps
    // S1, from an added one.
    void reset()
    {
        direct(QStringLiteral("DELETE FROM TAF134"));
        direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, SubjectLevel, NoPath, NamePath, JDOrientation) "
                              "VALUES ('S1', '1001', '现金', '1', 1, '/S1/', '/现金/', 1)"));
    }
    QString file(const QStringList& lines)
    {
        // The counter gives every call a name of its own: subjects1.csv, then subjects2.csv.
        const QString name = dir.filePath(QStringLiteral("subjects%1.csv").arg(++files));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Each line ends in CR LF, the last one too. The file is closed when f goes out of scope,
        // so its content is written out before a reader opens the name.
        f.write(toGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return name;
    }
    // "code|name|parent code|name path|level|type|number kind".
    QStringList subjects()
    {
        QStringList out;
        // The left join keeps root subjects, whose parent code is then null and comes out as an
        // empty item.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral(
            "SELECT S.SubjectCode, S.SubjectName, P.SubjectCode AS ParentCode, S.NamePath, S.SubjectLevel, S.SubjectTypeNo, S.SubjectNo, "
            "S.NoPath, P.NoPath AS ParentPath FROM TAF134 S LEFT JOIN TAF134 P ON P.SubjectNo = S.ParentSubjectNo ORDER BY S.SubjectCode"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString no = rows->Fields(6).AsString();
            const QString parentPath = rows->Fields(8).IsNull() ? QStringLiteral("/") : rows->Fields(8).AsString();
            // Number paths are checked here and left out of the result, because added rows get
            // generated numbers: a number SB2 below the path /SB1/ must have /SB1/SB2/.
            EXPECT_EQ(rows->Fields(7).AsString(), parentPath + no + u'/');
            // A generated number is cut to its prefix SB, so the expected text does not depend on
            // the digits. S1 stays as it is, and an unexpected number is shown whole.
            out << QStringList{rows->Fields(0).AsString(), rows->Fields(1).AsString(), rows->Fields(2).AsString(),
                               rows->Fields(3).AsString(), rows->Fields(4).AsString(), rows->Fields(5).AsString(),
                               no == QLatin1String("S1") ? QStringLiteral("S1") : no.startsWith(QLatin1String("SB")) ? QStringLiteral("SB") : no}
                       .join(u'|');
        }
        return out;
    }
    QTemporaryDir dir;
    int files = 0;
};

// The fields of a line: quoted ones whole or with doubled quotes, the last one trimmed.
TEST(CsvLine, FieldsAreSplitAsTheSheetWroteThem)
{
    // Text between a closing quote and the next comma is dropped, and a quote left open takes the
    // rest of the line. Spaces are trimmed from the last field alone, so " a ,b" keeps the blanks
    // around a. A comma at the end opens one more, empty field: "x," has two.
    const struct {
        const char16_t* line;
        QStringList fields;
    } cases[] = {
        {u"a,b", {u"a"_s, u"b"_s}},
        {u"\"x,y\",z", {u"x,y"_s, u"z"_s}},
        {u"\"a\"\"b\",c", {u"a\"b"_s, u"c"_s}},
        {u"\"a\"\"\",b", {u"a\""_s, u"b"_s}},
        {u"\"\",x", {QString(), u"x"_s}},
        {u"\"q\"junk,r", {u"q"_s, u"r"_s}},
        {u"\"unterminated", {u"unterminated"_s}},
        {u"a, b ", {u"a"_s, u"b"_s}},
        {u" a ,b", {u" a "_s, u"b"_s}},
        {u"x,", {u"x"_s, QString()}},
        {u"科目,1001,,", {u"科目"_s, u"1001"_s, QString(), QString()}},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        // Qt's == treats a null and an empty string alike, so QString() in a case matches either.
        EXPECT_EQ(TVQCsvToSql::SplitLine(line), c.fields) << line.toStdString();
    }
}

TEST_P(CsvImportTest, SubjectsComeFromTheFileWholeOrNotAtAll)
{
    const QString cash = QStringLiteral("1001|现金||/现金/|1|1|S1");
    const struct Case {
        const char* name;
        QStringList lines;
        QList<int> answers;
        QString message; // the first box shown
        QStringList subjects;
    } cases[] = {
        {"quotes, commas and an empty fourth field",
         {QStringLiteral("\"银行,存款\",1002,资产类,,1,0,1"), QStringLiteral("\"他\"\"人\"\"款\",2001,负债类,,0,1,2")},
         {}, QStringLiteral("科目导入完成！"),
         {cash, QStringLiteral("1002|银行,存款||/银行,存款/|1|1|SB"), QStringLiteral("2001|他\"人\"款||/他\"人\"款/|1|2|SB")}},
        {"a title line is read as data",
         {QStringLiteral("科目名称,科目简称,科目类型,上级科目简称,往来核算,部门核算,借贷方向"), QStringLiteral("银行,1002,资产类,,0,0,1")},
         {}, QStringLiteral("第1行数据格式不正确，导入已停止。"), {cash}},
        {"an existing code is updated in place",
         {QStringLiteral("零钱,1001,资产类,,0,0,1")},
         {}, QStringLiteral("科目导入完成！"), {QStringLiteral("1001|零钱||/零钱/|1|1|S1")}},
        {"a parent from the same file, after its child",
         {QStringLiteral("华东银行,100201,资产类,1002,0,0,1"), QStringLiteral("银行,1002,资产类,1001,0,0,1")},
         {}, QStringLiteral("科目导入完成！"),
         {cash, QStringLiteral("1002|银行|1001|/现金/银行/|2|1|SB"), QStringLiteral("100201|华东银行|1002|/现金/银行/华东银行/|3|1|SB")}},
        {"no on a failing row writes nothing",
         {QStringLiteral("甲,3001,资产类,,0,0,1"), QStringLiteral("乙,3002,无此类,,0,0,1")},
         {IDNO}, QStringLiteral("第2行科目保存失败，是否跳过该科目继续导入？\r\n科目类型“无此类”不存在"), {cash}},
        {"yes on a failing row drops it and its children",
         {QStringLiteral("甲,3001,资产类,,0,0,1"), QStringLiteral("乙,3002,无此类,,0,0,1"), QStringLiteral("丙,300201,资产类,3002,0,0,1")},
         {IDYES, IDYES}, QStringLiteral("第2行科目保存失败，是否跳过该科目继续导入？\r\n科目类型“无此类”不存在"),
         {cash, QStringLiteral("3001|甲||/甲/|1|1|SB")}},
        {"a blank line is a row of its own, asked about under its line number",
         {QStringLiteral("甲,3001,资产类,,0,0,1"), QString(), QStringLiteral("乙,3002,资产类,,0,0,1")},
         {IDYES, IDYES}, QStringLiteral("第2行科目保存失败，是否跳过该科目继续导入？\r\n科目简称不能为空"),
         {cash, QStringLiteral("3001|甲||/甲/|1|1|SB"), QStringLiteral("3002|乙||/乙/|1|1|SB")}},
        {"no on a blank line writes nothing",
         {QStringLiteral("甲,3001,资产类,,0,0,1"), QStringLiteral(" "), QStringLiteral("乙,3002,资产类,,0,0,1")},
         {IDNO}, QStringLiteral("第2行科目保存失败，是否跳过该科目继续导入？\r\n科目简称不能为空"), {cash}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Drops the boxes of the case before, so that requests[0] is the first one of this case.
        boxes.requests.clear();
        // A dropped parent needs two answers: one for its own row, one for the child whose parent
        // is then gone.
        boxes.answers = c.answers;
        TVQCsvToSql csv(dm->DBConn);
        auto data = csv.ReadCsv(file(c.lines), Columns, QStringLiteral("TAF134"));
        // Null means the reading was refused; nothing is imported then, but the box and the
        // unchanged table are still checked.
        if (data) csv.ImportSubjects(*data);
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests[0].text, c.message);
        // With the child first in the file, 1002 still lands on level 2 below 1001, and 100201 on
        // level 3 below 1002.
        EXPECT_EQ(subjects(), c.subjects);
    }
}

TEST_P(CsvImportTest, AnUnreadableTableOrFileIsSaidAndTheLayoutWindowListsTheColumns)
{
    TVQCsvToSql csv(dm->DBConn);
    // This file does not exist either, yet the box speaks of the table or field: the columns are
    // checked before the file is opened.
    EXPECT_EQ(csv.ReadCsv(dir.filePath(QStringLiteral("x.csv")), QStringLiteral("NoSuchColumn"), QStringLiteral("TAF134")), nullptr);
    EXPECT_EQ(csv.ReadCsv(dir.filePath(QStringLiteral("missing.csv")), Columns, QStringLiteral("TAF134")), nullptr);
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("无法读取导入目标的表或字段。"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("系统信息(6028)"));
    EXPECT_EQ(boxes.requests[1].caption, QStringLiteral("系统信息(1024)"));

    TVQCsvToSqlInforFrm layout;
    layout.ShowCsvLayout(QStringLiteral("科目名称,科目简称"), QStringLiteral("类型写名称"));
    EXPECT_EQ(layout.FieldMemo->toPlainText(), QStringLiteral("\n 第1列:科目名称\n 第2列:科目简称\n\n\n 说明：\n    类型写名称"));
    boxes.requests.clear();
    boxes.answers = {IDNO};
    layout.BitBtn1Click();
    EXPECT_EQ(layout.ModalResult(), mrCancel);
    // value(0) gives an empty request if no box was shown, so the comparison fails without reading
    // past the list.
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("导入数据可能会将原有数据覆盖,是否继续？"));
}

TEST_P(CsvImportTest, TheFormsRunShowsTheLayoutOfPhrase7211ThenReadsTheChosenFile)
{
    reset();
    const QString name = file({QStringLiteral("银行,1002,资产类,,0,0,1")});
    QString layout;
    int shown = 0;
    // Answers the file dialog with the prepared file for as long as this object is in scope.
    ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
        EXPECT_EQ(r.filter, QStringLiteral("csv files|*.csv"));
        return name;
    });
    // The callback takes the place of the user at the layout window: it notes the text shown and
    // returns the given modal result.
    const auto run = [&](int answer) {
        return RunSubjectCsvImport(dm->DBConn, [&](TVQCsvToSqlInforFrm& window) {
            ++shown;
            layout = window.FieldMemo->toPlainText();
            return answer;
        });
    };
    EXPECT_FALSE(run(mrCancel));
    EXPECT_EQ(subjects().size(), 1) << "cancelled: nothing read";
    EXPECT_TRUE(run(mrOk));
    // The window comes up in the cancelled run too, so both runs are counted.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(layout.startsWith(QStringLiteral("\n 第1列:科目名称\n 第2列:科目简称\n 第3列:科目类型"))) << layout.toStdString();
    // The seeded row and the 1002 from the file.
    EXPECT_EQ(subjects().size(), 2);
}

} // namespace

// Supplies the backends that the TEST_P tests run with; CsvLine is a plain TEST and runs once.
ORVIA_BOTH_BACKENDS(CsvImportTest);

} // namespace orvia::testing
