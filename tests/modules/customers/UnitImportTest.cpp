// The import of new units from a workbook, each case from an .xlsx and the
// same workbook converted to .xls: the row test's reasons (asked, the row
// skipped or the import abandoned), names taken by units stored or by an
// earlier row, persons by their heading suffix, typed cells and texts of
// dates and numbers, and one transaction that leaves nothing on a failure.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/imports/TTAD007_MessageImportForm.h"
#include "modules/customers/imports/TTAF071_MessageImportForm.h"
#include "modules/customers/imports/TPersonImport.h"
#include "modules/customers/imports/TUnitImport.h"
#include "modules/customers/units/TTAF071Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/Exceptions.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace orvia::test {
// One LibreOffice run converting the workbooks (the workbook tests' helper).
void convertWithLibreOffice(const QStringList& files, const QString& format, const QString& outDir);
} // namespace orvia::test

namespace {

// A cell as the test writes it: text, or a number ("#12"), or a date ("@2026-03-01").
using Row = std::vector<const char*>;

void writeWorkbook(const QString& file, const std::vector<Row>& rows)
{
    TXlsxWriter book(file);
    book.AddSheet(QStringLiteral("单位"));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            const QString cell = QString::fromUtf8(rows[size_t(r)][size_t(c)]);
            if (cell.isEmpty()) continue;
            if (cell.startsWith(u'#')) book.WriteNumber(r, c, cell.mid(1).toDouble());
            else if (cell.startsWith(u'@'))
                book.WriteNumber(r, c, double(QDate(1899, 12, 30).daysTo(QDate::fromString(cell.mid(1), Qt::ISODate))),
                                 TCellFormat{.numberFormat = QStringLiteral("yyyy-mm-dd")});
            else book.WriteText(r, c, cell);
        }
    // A second sheet is never read.
    book.AddSheet(QStringLiteral("其它"));
    book.WriteText(0, 0, QStringLiteral("外部单位名称"));
    book.WriteText(1, 0, QStringLiteral("不导入"));
    book.Close();
}

class UnitImportTest : public CustomersTest {
protected:
    // Each case's workbook as .xlsx, and the same converted to .xls, in the folder.
    template <class Case, size_t N>
    static void writeBoth(const QTemporaryDir& dir, const Case (&cases)[N])
    {
        QStringList files;
        for (const Case& c : cases) {
            files << dir.filePath(QLatin1String(c.file) + QStringLiteral(".xlsx"));
            writeWorkbook(files.last(), c.rows);
        }
        test::convertWithLibreOffice(files, QStringLiteral("xls"), dir.path());
    }
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TDH002", "TDH004"});
        direct(QStringLiteral("INSERT INTO TDH001 (MessageFieldNo, MessageFieldName, MessageFieldType, FieldType, ListNo) VALUES "
                              "('SINCE', '合作日期', 'D', '1', 1), ('STAFF', '人数', 'N', '1', 2)"));
        direct(QStringLiteral("INSERT INTO TDH003 (MessageClsNo, MessageClsName, MessageClsType, ListType, ListSn) VALUES "
                              "('HOBBY', '爱好', 'C', '', 1), ('WED', '纪念日', 'D', '', 2)"));
    }
    // The units the import added, by name.
    QStringList imported()
    {
        return scalarList(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo NOT IN ('1', '2')"));
    }
    // The rows' texts in one order on every backend.
    QStringList scalarList(const QString& sql)
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, sql);
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
        out.sort();
        return out;
    }
    // Imports the file as the window does: the reasons asked, the answers given in turn; the error raised.
    QString import(const QString& file, QList<bool> answers, QStringList& asked)
    {
        TUnitImport unitImport(dm->DBConn);
        return import(unitImport, file, std::move(answers), asked);
    }
    QString import(TSheetImport& sheetImport, const QString& file, QList<bool> answers, QStringList& asked)
    {
        try {
            sheetImport.SetSheet(TImportSheet::Read(file));
            const int written = sheetImport.Import(dm->LoginInfo.HandlerNo, [&](int row, const QString& reasons) {
                asked << QStringLiteral("%1:%2").arg(row).arg(reasons);
                return !answers.isEmpty() && answers.takeFirst();
            });
            return written < 0 ? QStringLiteral("(abandoned)") : QStringLiteral("(written %1)").arg(written);
        } catch (const Exception& e) {
            return e.message();
        }
    }
};

TEST_P(UnitImportTest, RowsAreTestedThenWrittenTogetherFromXlsAndXlsx)
{
    const struct Case {
        const char* file;
        std::vector<Row> rows;
        QList<bool> answers;
        QStringList asked;
        const char* outcome;
        QStringList units;
        const char* check; // SQL of rows of one text over what was written, and those rows joined by "|"
        const char* checked;
    } cases[] = {
        {"noname", {{"外部单位简称"}, {"X"}}, {}, {}, "Excel表中没有“外部单位名称”字段，不能导入！", {}, "", ""},
        {"taken",
         {{" 外部单位名称 ", "外部单位简称"}, {"甲公司", "J"}, {"新一", "X1"}, {"新一", "X2"}},
         {true, true},
         {"1:已存在名为“甲公司”的外部单位", "3:已存在名为“新一”的外部单位"},
         "(written 1)",
         {"新一"},
         "SELECT CAUnitCode || '/' || CAUnitTypeNo || '/' || ManageManNo FROM TAF071 WHERE CAUnitNm = '新一'",
         "X1/1/0001"},
        {"persons",
         {{"外部单位名称", "外部单位简称", "外部单位地址", "邮编", "人员名称", "性别", "人员名称1", "性别1", "职务1"},
          {"新二", "X", "长江路", "#210000", "张", "#1", "李", "#0", "经理"},
          {"新三", "Y"}},
         {},
         {},
         "(written 2)",
         {"新三", "新二"},
         "SELECT U.CAUnitNm || '/' || P.Name || '/' || P.SexMark || '/' || COALESCE(P.CustManDuty, '') || '/' || P.ManageManNo || '/' || "
         "COALESCE(A.ExteriorUnitAddress || '/' || A.MailNo, '-') FROM TAF071 U INNER JOIN TAD007 P ON P.CustNo = U.CAUnitNo "
         "LEFT OUTER JOIN TBD030 A ON A.ExteriorUnitNo = U.CAUnitNo",
         "新二/张/1//0001/长江路/210000|新二/李/0/经理/0001/长江路/210000"},
        {"faults",
         {{"外部单位名称", "外部单位简称", "外部单位类型", "人员名称", "性别", "人员名称1", "性别1", "合作日期", "人数"},
          {"新四", "X", "#4", "张", "#1", "", "#2", "2026-13-40", "#3.5"}},
         {false},
         {"1:外部单位类型填写有误，只能填写1、2或3\n性别1填写有误，只能填写1或0\n人员名称1不能为空\n“合作日期”字段内容不是日期格式 ，\n"
          "“人数”字段内容不是整数格式 。"},
         "(abandoned)",
         {},
         "",
         ""},
        {"typed",
         {{"外部单位名称", "外部单位简称", "外部单位类型", "合作日期", "人数"},
          {"新五", "X", "#2", "@2026-03-01", "#12"},
          {"新六", "Y", "", "2026-03-02", "7"}},
         {},
         {},
         "(written 2)",
         {"新五", "新六"},
         "SELECT U.CAUnitNm || '/' || U.CAUnitTypeNo || '/' || V.MessageFieldNo || '=' || V.MessageText FROM TAF071 U "
         "INNER JOIN TDH002 V ON V.ExteriorUnitNo = U.CAUnitNo",
         "新五/2/SINCE=2026-03-01|新五/2/STAFF=12|新六/1/SINCE=2026-03-02|新六/1/STAFF=7"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeBoth(dir, cases);
    for (const char* ext : {".xlsx", ".xls"})
        for (const Case& c : cases) {
            SCOPED_TRACE(QString(QLatin1String(c.file) + QLatin1String(ext)).toStdString());
            QStringList asked;
            const QString outcome = import(dir.filePath(QLatin1String(c.file) + QLatin1String(ext)), c.answers, asked);
            EXPECT_EQ(outcome, QString::fromUtf8(c.outcome));
            EXPECT_EQ(asked, c.asked);
            EXPECT_EQ(imported(), c.units);
            if (*c.check)
                EXPECT_EQ(scalarList(QString::fromUtf8(c.check)).join(u'|'), QString::fromUtf8(c.checked).replace(QStringLiteral("0001"), dm->LoginInfo.HandlerNo));
            // Each case starts from the fixture's units again.
            for (const char* table : {"TDH002 WHERE ExteriorUnitNo", "TAD007 WHERE CustNo", "TBD030 WHERE ExteriorUnitNo", "TAF071 WHERE CAUnitNo"})
                direct(QStringLiteral("DELETE FROM %1 NOT IN ('1', '2')").arg(QLatin1String(table)));
        }
}

// Persons: the row's unit found by name, or made once for the rows that name it; a row without a unit name gives
// persons without a unit; the row's values belong to its last person; only the first person's columns are tested.
TEST_P(UnitImportTest, PersonsTakeTheUnitOfTheirRowAndItsValuesGoToTheLastPerson)
{
    const struct Case {
        const char* file;
        std::vector<Row> rows;
        QList<bool> answers;
        QStringList asked;
        const char* outcome;
        QStringList persons; // name/unit/mobile/sex of every person
        QStringList values;  // person/category=value
    } cases[] = {
        {"nopersons", {{"外部单位名称"}, {"甲公司"}}, {}, {}, "Excel表中没有“外部人员名称”字段，不能导入！", {}, {}},
        {"persons",
         {{"外部人员名称", "外部单位名称", "手机号码", "性别", "生日", "外部人员名称1", "手机号码1", "纪念日", "爱好"},
          {"张", "新单位", "#13900000001", "#1", "@1990-05-01", "李", "13800000002", "2020-01-01", "钓鱼"},
          {"王", "新单位", "", "#0"},
          {"赵", ""},
          {"钱", "甲公司", "", "", "", "", "", "", "读书"}},
         {},
         {},
         "(written 4)",
         {"张/新单位/13900000001/1", "李/新单位/13800000002/-", "王/新单位//0", "赵/-//-", "钱/甲公司//-"},
         {"李/HOBBY=钓鱼", "李/WED=2020-01-01", "钱/HOBBY=读书"}},
        {"faults",
         {{"外部人员名称", "性别", "生日", "纪念日", "外部人员名称1", "性别1"}, {"", "#2", "abc", "2020-13-01", "孙", "#5"}},
         {false},
         {"1:\n外部人员名称不能为空 ，\n生日格式不正确 ，\n性别填写有误，只能填写1或0 ，\n“纪念日”字段内容不是日期格式 。"},
         "(abandoned)",
         {},
         {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeBoth(dir, cases);
    for (const char* ext : {".xlsx", ".xls"})
        for (const Case& c : cases) {
            SCOPED_TRACE(QString(QLatin1String(c.file) + QLatin1String(ext)).toStdString());
            QStringList asked;
            TPersonImport persons(dm->DBConn);
            EXPECT_EQ(import(persons, dir.filePath(QLatin1String(c.file) + QLatin1String(ext)), c.answers, asked), QString::fromUtf8(c.outcome));
            EXPECT_EQ(asked, c.asked);
            QStringList expected = c.persons, values = c.values;
            expected.sort();
            values.sort();
            EXPECT_EQ(scalarList(QStringLiteral("SELECT P.Name || '/' || COALESCE(U.CAUnitNm, '-') || '/' || COALESCE(P.MobileNo, '') || '/' || "
                                                "COALESCE(CAST(P.SexMark AS VARCHAR(2)), '-') FROM TAD007 P LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = P.CustNo")),
                      expected);
            EXPECT_EQ(scalarList(QStringLiteral("SELECT P.Name || '/' || V.MessageClsNo || '=' || V.MessageText FROM TDH004 V "
                                                "INNER JOIN TAD007 P ON P.CustManNo = V.ExteriorManNo")),
                      values);
            if (!c.persons.isEmpty()) {
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNm = '新单位'")), 1) << "made once";
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD007 WHERE Name = '张' AND BirthDt >= '1990-05-01' AND BirthDt < '1990-05-02'")), 1);
            }
            for (const char* table : {"TDH004 WHERE 1 = 1", "TAD007 WHERE 1 = 1", "TAF071 WHERE CAUnitNo NOT IN ('1', '2')"})
                direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        }

    // The window describes the categories defined now and closes with OK after "导入完毕！".
    TTAD007_MessageImportForm window;
    window.setDataModule(dm.get());
    window.Initialize();
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("外部人员信息导入窗"));
    const QString described = window.RichEditMessage->toPlainText();
    for (const char* line : {"Excel表列名可分以下两个部分：", "第1列：外部人员名称（此列不能缺少，且值不能为空）", "第10列：性别（0表示女性，1表示男性）",
                             "二、外部人员信息的列名", "第2列：纪念日"})
        EXPECT_TRUE(described.contains(QString::fromUtf8(line))) << line;
    ScopedFileChooser chooser([&](const FileChoiceRequest&) { return dir.filePath(QStringLiteral("persons.xlsx")); });
    boxes.requests.clear();
    window.BtnOK->click();
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("导入完毕！"));
    EXPECT_EQ(window.ModalResult(), int(mrOk));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD007")), 5);
}

// Numbers are drawn in blocks: every unit, address and person written has its own number, a second import goes
// on above the first, and the counters pass the numbers used by less than as many again.
TEST_P(UnitImportTest, EveryRowWrittenHasItsOwnNumberAndFewAreDrawnInVain)
{
    QTemporaryDir dir;
    const auto workbook = [&](const QString& name, int rows) {
        std::vector<std::vector<QByteArray>> cells{{"外部单位名称", "外部单位简称", "外部单位地址", "人员名称", "人员名称1"}};
        for (int r = 1; r <= rows; ++r) {
            const QByteArray n = (name + QString::number(r)).toUtf8();
            // Every fifth row has no short name and is skipped; every other row has a second person.
            cells.push_back({n, r % 5 == 0 ? QByteArray() : QByteArray("S"), "路" + n, "甲" + n, r % 2 ? "乙" + n : QByteArray()});
        }
        std::vector<Row> table;
        for (const auto& row : cells) {
            table.emplace_back();
            for (const QByteArray& cell : row) table.back().push_back(cell.constData());
        }
        const QString file = dir.filePath(name + QStringLiteral(".xlsx"));
        writeWorkbook(file, table);
        return file;
    };
    const QString first = workbook(QStringLiteral("一批"), 30), second = workbook(QStringLiteral("二批"), 7);
    const auto numbers = [&](const char* sql) {
        QList<qlonglong> out;
        for (const QString& n : scalarList(QString::fromLatin1(sql))) out << n.toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    };
    const struct {
        const char *numbers, *counter;
    } keys[] = {{"SELECT CAUnitNo FROM TAF071 WHERE CAUnitNo NOT IN ('1', '2')", "inc|taf071"},
                {"SELECT ExteriorUnitAddressNo FROM TBD030", "inc|tbd030"},
                {"SELECT CustManNo FROM TAD007", "inc|tad007"}};
    QStringList asked;
    EXPECT_EQ(import(first, {true, true, true, true, true, true}, asked), QStringLiteral("(written 24)"));
    QList<qlonglong> before[3];
    for (int k = 0; k < 3; ++k) before[k] = numbers(keys[k].numbers);
    EXPECT_EQ(import(second, {true}, asked), QStringLiteral("(written 6)"));
    const int written[] = {30, 30, 45}; // units, addresses, persons (12 + 12 second persons, then 6 + 3)
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(keys[k].counter);
        const QList<qlonglong> all = numbers(keys[k].numbers);
        ASSERT_EQ(all.size(), written[k]);
        EXPECT_EQ(QSet<qlonglong>(all.begin(), all.end()).size(), all.size()) << "no number twice";
        EXPECT_GT(all.first(), 1000) << "above the fixture's own";
        ASSERT_FALSE(before[k].isEmpty());
        for (qlonglong n : all)
            if (!before[k].contains(n)) EXPECT_GT(n, before[k].last()) << "the second import goes on above the first";
        const qlonglong drawn = scalar(QStringLiteral("SELECT Value FROM NumberCounter WHERE CounterKey = '%1'")
                                           .arg(QLatin1String(keys[k].counter))).toInt64() - 1000;
        EXPECT_GE(drawn, written[k]);
        EXPECT_LT(drawn, 2 * written[k]);
    }
}

// A failure of the database leaves no row of the workbook, and says so with the database's reason.
TEST_P(UnitImportTest, AFailureOfTheDatabaseLeavesNoRowOfTheWorkbook)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("two.xlsx"));
    writeWorkbook(file, {{"外部单位名称", "外部单位简称", "人数"}, {"新七", "A", ""}, {"新八", "B", "#5"}});
    direct(QStringLiteral("ALTER TABLE TDH002 RENAME TO TDH002_GONE"));
    QStringList asked;
    const QString outcome = import(file, {}, asked);
    direct(QStringLiteral("ALTER TABLE TDH002_GONE RENAME TO TDH002"));
    EXPECT_TRUE(outcome.startsWith(QStringLiteral("Excel表导入失败！\n"))) << outcome.toStdString();
    EXPECT_GT(outcome.size(), QStringLiteral("Excel表导入失败！\n").size()) << "the reason follows";
    EXPECT_EQ(imported(), QStringList());
}

// The master's 导入 opens the window on the headings the account set expects; 确定 imports the chosen workbook
// and the list shows the new unit; 取消 leaves the list as it was.
TEST_P(UnitImportTest, TheMastersImportWindowDescribesTheColumnsAndRefreshesTheListOnOk)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("one.xlsx"));
    writeWorkbook(file, {{"外部单位名称", "外部单位简称"}, {"新九", "N9"}});
    auto form = make<TTAF071Form>();
    form->Requery();
    QString filter;
    ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
        filter = r.filter;
        return file;
    });
    for (bool ok : {false, true}) {
        int shown = 0;
        form->RunImportForm = [&](TTAF071_MessageImportForm& w) {
            ++shown;
            w.show();
            EXPECT_EQ(w.windowTitle(), QStringLiteral("外部单位导入窗"));
            EXPECT_TRUE(w.LabelTop->text().startsWith(QStringLiteral("请准备好导入数据：\n   1、")));
            const QString described = w.RichEditMessage->toPlainText();
            for (const char* line : {"一、外部单位的列名", "第1列：外部单位名称（此列不能缺少，且值不能为空）", "第二个人员：人员名称1,性别1,职务1,办公电话1。",
                                     "四、外部单位信息的列名", "第2列：人数"})
                EXPECT_TRUE(described.contains(QString::fromUtf8(line))) << line;
            boxes.requests.clear();
            (ok ? w.BtnOK : w.btnCancel)->click();
            if (ok) EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("导入成功！"));
            return w.ModalResult();
        };
        form->actImportExecute();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(form->datasetResult.Locate(QStringLiteral("CAUnitNm"), Variant(QStringLiteral("新九"))), ok);
    }
    EXPECT_EQ(filter, TTAF071_MessageImportForm::WorkbookFilter());
}

} // namespace

ORVIA_BOTH_BACKENDS(UnitImportTest);
