// Base data and vouchers from another accounting system's workbook, on both
// backends, through the seeded sheet maps: outside codes turned into our
// numbers and remembered, a second reading adding nothing, failing rows
// listed while the others are written, and the sheets and titles checked
// before anything is written.

#include "tests/forms/FormsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/import/DefinitionImport.h"
#include "framework/forms/import/TVQExcelDataInput.h"
#include "platform/db/Field.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QFile>
#include <QTemporaryDir>

namespace orvia::testing {

namespace {

using Sheet = std::pair<QString, std::vector<QStringList>>; // name, rows (the first the titles)

const Sheet Companies{QStringLiteral("公司"),
                      {{"ComNo", "ComCode", "ComNm"}, {"G1", "ZGS", "总公司"}, {"G2", "XBFGS", "西北分公司"}}};
const Sheet Employees{QStringLiteral("员工"), {{"EmpNo", "EmpCode", "EmpNm"}, {"Y1", "WBY", "外部员工"}}};
const Sheet PartyKinds{QStringLiteral("结算人类型"), {{"SquareManTypeNo", "SquareManTypeName"}, {"YG", "员工"}, {"GS", "公司"}}};
const Sheet VoucherTypes{QStringLiteral("凭证类型表"), {{"VoucherTypeNo", "VoucherTypeName"}, {"J", "记账凭证"}}};
const Sheet SubjectTypes{QStringLiteral("科目类型表"), {{"SubjectTypeNo", "SubjectTypeName"}, {"A", "资产类"}, {"L", "负债类"}}};
// A child before its parent's code would be mapped fails; here the parent comes first.
const Sheet Subjects{QStringLiteral("科目编码"),
                     {{"SubjectNo", "SubjectCode", "SubjectName", "SubjectTypeNo", "ParentSubjectNo", "JDOrientation", "CACalcMark", "DeptCalcMark"},
                      {"K1", "1001", "现金", "A", "", "1", "0", "0"},
                      {"K2", "1002", "银行存款", "A", "", "1", "0", "0"},
                      {"K21", "100201", "工行", "A", "K2", "1", "0", "0"},
                      {"K3", "2001", "短期借款", "L", "", "-1", "1", "0"}}};
const Sheet Vouchers{QStringLiteral("凭证"),
                     {{"VoucherID", "ComNo", "VoucherDt", "VoucherTypeNo", "RecDt", "RecManNo", "BlNum"},
                      {"100", "G1", "2026-03-05", "J", "2026-03-05", "Y1", "2"},
                      {"101", "G1", "2026-03-20", "J", "2026-03-20", "Y1", "0"},
                      {"102", "G1", "2026-04-01", "J", "2026-04-01", "Y1", "1"}}};
const Sheet Lines{QStringLiteral("凭证分录"),
                  {{"VoucherID", "RowMark", "RowNo", "Brief", "SubjectNo", "JDOrientation", "JDSum", "SquareManTypeNo", "SquareManNo", "OperationDeptNo", "OperationEmpNo"},
                   {"100", "1", "1", "提现", "K1", "1", "500.25", "YG", "Y1"},
                   {"100", "2", "2", "提现", "K21", "-1", "500.25", "", ""},
                   {"101", "1", "1", "借款", "K2", "1", "1000", "GS", "G2"},
                   {"101", "2", "2", "借款", "K3", "-1", "1000", "", ""}}};

class VoucherWorkbookImportTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("DELETE FROM TAF134"));
        direct(QStringLiteral("DELETE FROM TAF022 WHERE ComNo = '01'"));
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('01', 'ZGS', '总公司')"));
    }
    // Numbers look like numbers in a real export; everything else is text.
    QString workbook(const std::vector<Sheet>& sheets)
    {
        const QString name = dir.filePath(QStringLiteral("book%1.xlsx").arg(++files));
        TXlsxWriter book(name);
        for (const auto& [sheet, rows] : sheets) {
            book.AddSheet(sheet);
            for (size_t r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c) {
                    bool number = false;
                    const double v = rows[r][c].toDouble(&number);
                    if (rows[r][c].isEmpty()) continue;
                    if (number && r > 0) book.WriteNumber(int(r), c, v);
                    else book.WriteText(int(r), c, rows[r][c]);
                }
        }
        book.Close();
        return name;
    }
    TVQExcelDataInput& run(const QString& file, const QString& sheets)
    {
        input = std::make_unique<TVQExcelDataInput>(dm->DBConn);
        input->SetFileName(file);
        input->SetSheetNames(sheets);
        input->ImportData();
        return *input;
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        auto ds = bills::openRows(dm->DBConn, sql);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList cells;
            for (int i = 0; i < ds->FieldCount(); ++i) cells << (ds->Fields(i).IsNull() ? QStringLiteral("-") : ds->Fields(i).AsString());
            out << cells.join(u'|');
        }
        return out;
    }
    int count(const char* table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt(); }

    QTemporaryDir dir;
    int files = 0;
    std::unique_ptr<TVQExcelDataInput> input;
};

TEST_P(VoucherWorkbookImportTest, OutsideCodesBecomeOurNumbersOnceAndTheVouchersComeWithTheirLines)
{
    const QString file =
        workbook({Companies, Employees, PartyKinds, VoucherTypes, SubjectTypes, Subjects, Vouchers, Lines});
    const QString sheets = QStringLiteral("公司,员工,结算人类型,凭证类型表,科目类型表,科目编码,凭证,凭证分录");
    const int companies = count("TAF022"), employees = count("TAF074");
    TVQExcelDataInput& first = run(file, sheets);
    EXPECT_TRUE(first.Failures.isEmpty()) << first.Failures.join(u'\n').toStdString();

    // 总公司 is here already (its code ZGS): the outside G1 now names 01; G2 is new.
    EXPECT_EQ(count("TAF022"), companies + 1);
    EXPECT_EQ(count("TAF074"), employees + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WithinNo FROM TAS072 WHERE ObjectNo = 'TAF022' AND ExteriorNo = 'G1'")).toString(), u"01");
    // The types match ours by name; the kinds keep their outside code.
    EXPECT_EQ(scalar(QStringLiteral("SELECT WithinNo FROM TAS072 WHERE ObjectNo = 'TAF135' AND ExteriorNo = 'L'")).toString(), u"2");
    EXPECT_EQ(rows(QStringLiteral("SELECT SQUAREMANTYPENO FROM TAS021 WHERE SQUAREMANTYPENO IN ('YG', 'GS') ORDER BY 1")),
              (QStringList{"GS", "YG"}));

    // Subjects: "SB" and the counter, with their type, parent, level and paths.
    const QStringList subjects = rows(QStringLiteral(
        "SELECT S.SubjectCode, S.SubjectTypeNo, P.SubjectCode AS ParentCode, S.SubjectLevel, S.NamePath, "
        "CASE WHEN S.NoPath = ISNULL(P.NoPath, '/') || S.SubjectNo || '/' THEN 'ok' ELSE S.NoPath END AS PathCheck, "
        "CASE WHEN S.SubjectNo LIKE 'SB%' THEN 'SB' ELSE S.SubjectNo END AS NoKind "
        "FROM TAF134 S LEFT JOIN TAF134 P ON P.SubjectNo = S.ParentSubjectNo ORDER BY S.SubjectCode"));
    EXPECT_EQ(subjects, (QStringList{"1001|1|-|1|/现金/|ok|SB", "1002|1|-|1|/银行存款/|ok|SB", "100201|1|1002|2|/银行存款/工行/|ok|SB",
                                     "2001|2|-|1|/短期借款/|ok|SB"}));

    // Vouchers numbered 1, 2 in March and 1 in April; lines with our subjects,
    // "JDSum" in Sum, and the party by its kind (YG an employee, GS a company).
    EXPECT_EQ(rows(QStringLiteral("SELECT ComNo, VoucherTypeNo, VoucherSn, BlNum FROM TCC001 ORDER BY VoucherDt")),
              (QStringList{"01|J|1|2", "01|J|2|0", "01|J|1|1"}));
    const QStringList lines = rows(QStringLiteral(
        "SELECT V.VoucherSn, L.RowMark, S.SubjectCode, L.JDOrientation, L.Sum, ISNULL(L.SquareManTypeNo, '-') AS Kind, ISNULL(L.SquareManNo, '-') AS Party "
        "FROM TCC002 L JOIN TCC001 V ON V.VoucherID = L.VoucherID JOIN TAF134 S ON S.SubjectNo = L.SubjectNo "
        "ORDER BY V.VoucherDt, L.RowMark"));
    const QString employee = scalar(QStringLiteral("SELECT WithinNo FROM TAS072 WHERE ObjectNo = 'TAF074' AND ExteriorNo = 'Y1'")).toString();
    const QString company = scalar(QStringLiteral("SELECT WithinNo FROM TAS072 WHERE ObjectNo = 'TAF022' AND ExteriorNo = 'G2'")).toString();
    EXPECT_EQ(lines, (QStringList{"1|1|1001|1|500.25|YG|" + employee, "1|2|100201|-1|500.25|-|-", "2|1|1002|1|1000|GS|" + company,
                                  "2|2|2001|-1|1000|-|-"}));
    EXPECT_TRUE(first.ClosingText().startsWith(QStringLiteral("数据成功导入!")));

    // The same workbook again: every code is mapped, every line is there.
    const QStringList before{QString::number(count("TAF022")), QString::number(count("TAF134")), QString::number(count("TCC001")),
                             QString::number(count("TCC002")), QString::number(count("TAS072"))};
    TVQExcelDataInput& second = run(file, sheets);
    EXPECT_TRUE(second.Failures.isEmpty());
    EXPECT_EQ(second.Written, 0);
    EXPECT_EQ((QStringList{QString::number(count("TAF022")), QString::number(count("TAF134")), QString::number(count("TCC001")),
                           QString::number(count("TCC002")), QString::number(count("TAS072"))}),
              before);
}

TEST_P(VoucherWorkbookImportTest, AFailingRowIsListedAndTheOthersAreWritten)
{
    // Row 3 has no date that is a date; row 4 has empty key cells and must not
    // be written on the mark of the row before it; the line of the failed
    // voucher names it.
    Sheet vouchers{QStringLiteral("凭证"),
                   {{"VoucherID", "ComNo", "VoucherDt", "VoucherTypeNo", "RecDt", "RecManNo", "BlNum"},
                    {"200", "", "2026-05-02", "J", "", "", "1"},
                    {"201", "", "五月", "J", "", "", "1"},
                    {"", "", "2026-05-09", "J", "", "", "3"}}};
    Sheet lines{QStringLiteral("凭证分录"),
                {{"VoucherID", "RowMark", "RowNo", "Brief", "SubjectNo", "JDOrientation", "JDSum", "SquareManTypeNo", "SquareManNo", "OperationDeptNo", "OperationEmpNo"},
                 {"200", "1", "1", "甲", "", "1", "10", "", ""},
                 {"201", "1", "1", "乙", "", "1", "10", "", ""}}};
    TVQExcelDataInput& in = run(workbook({VoucherTypes, vouchers, lines}), QStringLiteral("凭证类型表,凭证,凭证分录"));
    EXPECT_EQ(in.Failures, (QStringList{QStringLiteral("凭证 第3行：“五月”不是VoucherDt的有效值"), QStringLiteral("凭证分录 第3行：凭证201没有导入")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNum FROM TCC001")), QStringList{"1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Brief, Sum FROM TCC002")), QStringList{"甲|10"});
    EXPECT_EQ(in.Written, 3); // the voucher type, the voucher, its line
    EXPECT_TRUE(in.ClosingText().contains(QStringLiteral("2行未能导入")));
}

TEST_P(VoucherWorkbookImportTest, MissingSheetsAndTitlesStopTheImportBeforeAnyWrite)
{
    const struct Case {
        const char* name;
        std::vector<Sheet> sheets;
        QString list;
        QString error;
    } cases[] = {
        {"the third sheet is missing", {Companies, {QStringLiteral("部门"), {{"DeptNo", "DeptCode", "DeptNm"}}}},
         TVQExcelDataInput::VoucherWorkbookSheets(true), QStringLiteral("数据文件未按格式要求提供数据,第3工作表未发现\"员工\"数据")},
        {"titles are missing", {Companies, {QStringLiteral("凭证"), {{"VoucherID", "ComNo", "VoucherDt"}}}},
         QStringLiteral("公司,凭证"), QStringLiteral("凭证页未按格式要求提供以下数据:VoucherTypeNo,RecDt,RecManNo,BlNum")},
    };
    const int companies = count("TAF022");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = workbook(c.sheets);
        try {
            run(file, c.list);
            ADD_FAILURE() << "no error";
        } catch (const EImportError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.error);
        }
        EXPECT_EQ(count("TAF022"), companies);
        EXPECT_EQ(count("TAS072"), 0);
    }
    // A map naming a column the table does not have is refused by name.
    direct(QStringLiteral("INSERT INTO TAS073 (ObjectName, ObjectNo, FieldName, FieldNo) VALUES ('公司', 'TAF022', 'X', 'ComNo;DROP')"));
    try {
        run(workbook({Companies}), QStringLiteral("公司"));
        ADD_FAILURE() << "no error";
    } catch (const EImportError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("导入映射中的字段 TAF022.ComNo;DROP 不存在。"));
    }
    // A file that is no workbook is named.
    const QString damaged = dir.filePath(QStringLiteral("damaged.xls"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
    }
    try {
        run(damaged, QStringLiteral("公司"));
        ADD_FAILURE() << "no error";
    } catch (const EImportError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("打开文件 %1 出错！\r\n").arg(damaged))) << e.what();
    }
    // A file that is not there does nothing.
    run(dir.filePath(QStringLiteral("none.xlsx")), QStringLiteral("公司"));
    EXPECT_EQ(count("TAF022"), companies);
}

TEST_P(VoucherWorkbookImportTest, TheHostAsksWhetherBaseDataComeTooAndSaysHowItWent)
{
    // "No": the vouchers alone, here without their base data.
    boxes.answers = {IDNO, IDOK};
    ImportVoucherWorkbook(dm->DBConn, workbook({Vouchers, Lines}));
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("是否同步基础数据？"));
    EXPECT_TRUE(boxes.requests[1].text.startsWith(QStringLiteral("数据成功导入!"))) << boxes.requests[1].text.toStdString();
    EXPECT_EQ(count("TCC001"), 3);
    EXPECT_EQ(count("TCC002"), 4);

    // "Yes": the whole list, which this workbook lacks.
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    ImportVoucherWorkbook(dm->DBConn, workbook({Vouchers, Lines}));
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[1].text, QStringLiteral("凭证导入失败\r\n数据文件未按格式要求提供数据,第1工作表未发现\"公司\"数据"));
}

} // namespace

ORVIA_BOTH_BACKENDS(VoucherWorkbookImportTest);

} // namespace orvia::testing
