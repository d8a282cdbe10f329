// The employee import over real workbooks on both backends: a repeated job
// number fails all its rows, a repeated name or short name takes the job
// number, a blank short name becomes it, a new company or department is
// added; the extended mode takes the personal data, the date of entry and a
// first department change, and the communication columns reach the address
// book; a failure in the middle, a wrong column type or a damaged file leaves
// nothing and says why.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/employees/TTAF074ImportForm.h"
#include "modules/organisation/employees/TTAF074ExForm.h"
#include "platform/ui/Action.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Drives the employee import form against workbooks the tests write themselves, then reads the
// database back to see what was kept. SetUp plants one existing employee, company, department,
// nation and message kind for the rows to match or collide with. Each test then builds a file with
// book, takes a form from importer in the wanted mode and passes both to run, which opens, chooses
// the sheet, imports and returns the report. The last test reaches the same form through the
// employee form's own action. The temporary directory and the employee count taken in SetUp are
// shared by the helpers and the checks.
class EmployeeImportTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        numberAbove({"TAF074", "TAF022", "TAF066", "TAX011", "TAX014", "TAD004", "TAX017"});
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode) VALUES ('Q1', 'QA', '甲公司', '甲')"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('K1', 'KA', '档案部', '/K1/', 1)"));
        // X1 holds the short name LAO and the job number 9000 so that rows of the first workbook
        // collide with both.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, GH, StopUseState) VALUES ('X1', 'LAO', '老员工', '9000', 1)"));
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, Start1dt) VALUES ('X1', 'K1', '2015-01-01 00:00:00.000')"));
        // Removing the key first lets the insert succeed whether or not the database already has
        // an N9.
        direct(QStringLiteral("DELETE FROM TAX011 WHERE NationNo = 'N9'"));
        direct(QStringLiteral("INSERT INTO TAX011 (NationNo, NationName, NationCode) VALUES ('N9', '汉族', 'HZ9')"));
        direct(QStringLiteral("DELETE FROM TAX019 WHERE MessageClsNo = 'M9'"));
        // The name 工作手机 is also a column title in the extended workbook; that test expects the
        // column's value under this kind, M9.
        direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState) VALUES ('M9', '工作手机', 'GZSJ', 1)"));
        // Counted after X1 is inserted, so he is included and the tests compare with this number
        // plus the rows they expect to succeed.
        before = count(QStringLiteral("SELECT COUNT(*) FROM TAF074"));
    }
    // A workbook of one sheet: cells "d:2020-03-01" are dates, "n:1.5" numbers, the others texts.
    QString book(const char* file, const QStringList& titles, const std::vector<QStringList>& rows)
    {
        const QString path = dir.filePath(QString::fromLatin1(file));
        TXlsxWriter w(path);
        w.AddSheet(QStringLiteral("员工"));
        TCellFormat dateFormat;
        // A sheet stores a date as a plain number; only this cell format marks it as a date, which
        // the column type check depends on.
        dateFormat.numberFormat = QStringLiteral("yyyy-mm-dd");
        // Titles take sheet row 0, so data row r lands on sheet row r + 1.
        for (int c = 0; c < titles.size(); ++c) w.WriteText(0, c, titles[c]);
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const QString v = rows[r][c];
                if (v.startsWith(u"d:")) {
                    const QDate d = QDate::fromString(v.mid(2), Qt::ISODate);
                    // The serial number is the count of days since 1899-12-30, so 2020-03-01 is
                    // written as 43891.
                    w.WriteNumber(int(r) + 1, c, double(QDate(1899, 12, 30).daysTo(d)), dateFormat);
                } else if (v.startsWith(u"n:")) {
                    w.WriteNumber(int(r) + 1, c, v.mid(2).toDouble());
                } else if (!v.isEmpty()) {
                    // An empty value reaches none of the branches, so its cell is left out of the
                    // sheet instead of holding an empty text.
                    w.WriteText(int(r) + 1, c, v);
                }
            }
        w.Close();
        return path;
    }
    std::unique_ptr<TTAF074ImportForm> importer(bool extended, bool messages)
    {
        auto form = make<TTAF074ImportForm>();
        form->IfExtendImport = extended;
        form->IfImportMessage = messages;
        return form;
    }
    // Reads the workbook, imports its sheet and answers the report.
    QString run(TTAF074ImportForm& form, const QString& file)
    {
        // The marker keeps a workbook that was turned down apart from an import that ran and
        // reported a failure.
        if (!form.OpenWorkbook(file)) return QStringLiteral("(not offered)");
        form.ChooseSheet(0);
        form.actImportExecute();
        return form.ReportText();
    }
    // Finds the employee by job number (GH), the one value a test knows beforehand, since EmpNo is
    // given during the import.
    QString employee(const char* job, const char* column)
    {
        return text(QStringLiteral("SELECT %1 FROM TAF074 WHERE GH = '%2'").arg(QLatin1String(column), QLatin1String(job)));
    }
    // Each test gets its own fixture object and so its own directory, which is deleted with its
    // files when the test ends.
    QTemporaryDir dir;
    int before = 0;
};

TEST_P(EmployeeImportTest, RowsBecomeEmployeesOfTheirCompanyAndDepartmentWithUniqueNumbersNamesAndShortNames)
{
    const QStringList titles = {QStringLiteral("姓名"), QStringLiteral("简称"), QStringLiteral("公司"), QStringLiteral("公司简称"),
                                QStringLiteral("部门"), QStringLiteral("工号")};
    // Rows 1, 2, 6 and 7 go in. Rows 3 and 4 share job number 1003, row 5 has no name, and row 8
    // uses the 9000 that X1 already has.
    const QString file = book("basic.xlsx", titles,
                              {{"张三", "ZS", "甲公司", "", "档案部", "1001"},
                               {"李四", "", "新公司", "XGS", "新部门", "1002"},
                               {"王五", "WW", "甲公司", "", "档案部", "1003"},
                               {"王五乙", "WW2", "甲公司", "", "档案部", "1003"},
                               {"", "KB", "甲公司", "", "档案部", "1004"},
                               {"赵六", "LAO", "甲公司", "", "档案部", "1005"},
                               {"赵六", "ZL", "甲公司", "", "档案部", "1006"},
                               {"老员工", "ZL", "甲公司", "", "档案部", "9000"}});
    auto form = importer(false, false);
    const QString report = run(*form, file);
    EXPECT_TRUE(report.startsWith(QStringLiteral("共有8条记录，成功导入4条记录，有4条记录无法导入\r\n\r\n"))) << report.toStdString();
    // The report counts data rows from 1 without the title row, so 王五 with 1003 is row 3.
    for (const char* line : {"第3行导入失败，工号1003重复", "第4行导入失败，工号1003重复", "第5行导入失败，姓名、公司、部门、工号为空!",
                             "第8行导入失败，工号9000重复"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074")), before + 4);
    // Both 赵六 rows are renamed, not just the second. The suffix is the row's own job number, so
    // the results differ because the job numbers do.
    const struct {
        const char* job;
        const char* name;
        const char* code;
    } cases[] = {
        {"1001", "张三", "ZS"},
        {"1002", "李四", "1002"},        // a blank short name is the job number
        {"1005", "赵六1005", "LAO1005"}, // a repeated name, a short name some employee has
        {"1006", "赵六1006", "ZL1006"}, // a short name twice in the sheet, if only on a failing row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        EXPECT_EQ(employee(c.job, "EmpNm"), QString::fromUtf8(c.name));
        EXPECT_EQ(employee(c.job, "EmpCode"), QString::fromUtf8(c.code));
    }
    // A new company and a new top-level department; the employees show them in VAF074.
    EXPECT_EQ(text(QStringLiteral("SELECT ComCode FROM TAF022 WHERE ComNm = '新公司'")), QStringLiteral("XGS"));
    const QString dept = text(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE DeptNm = '新部门'"));
    // The path holds nothing but the department's own number, which is what makes it top-level,
    // like the seeded /K1/.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNm = '新部门'")), u'/' + dept + u'/');
    // This workbook has no 部门简称 column, so the new department's code falls back to its number.
    EXPECT_EQ(text(QStringLiteral("SELECT DeptCode FROM TAF066 WHERE DeptNm = '新部门'")), dept);
    const QString emp = employee("1002", "EmpNo");
    EXPECT_EQ(text(QStringLiteral("SELECT ComNm FROM VAF074 WHERE EmpNo = '%1'").arg(emp)), QStringLiteral("新公司"));
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNm FROM VAF074 WHERE EmpNo = '%1'").arg(emp)), QStringLiteral("新部门"));
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNm FROM VAF074 WHERE EmpNo = '%1'").arg(employee("1001", "EmpNo"))), QStringLiteral("档案部"));
}

TEST_P(EmployeeImportTest, AFailureInTheMiddleADamagedFileOrAWrongColumnTypeLeavesNothing)
{
    const QStringList titles = {QStringLiteral("姓名"), QStringLiteral("简称"), QStringLiteral("公司"), QStringLiteral("公司简称"),
                                QStringLiteral("部门"), QStringLiteral("工号")};
    // The second new company takes a short code the first one has: the database refuses it.
    const QString file = book("clash.xlsx", titles, {{"张三", "ZS", "北公司", "DUP", "档案部", "2001"}, {"李四", "LS", "南公司", "DUP", "档案部", "2002"}});
    auto form = importer(false, false);
    const QString report = run(*form, file);
    EXPECT_TRUE(report.startsWith(QStringLiteral("导入失败：\r\n"))) << report.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074")), before);
    // 北公司 comes from the first row, ahead of the clash, so its absence shows that the import is
    // undone as a whole and not just for the failing row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022 WHERE ComNm = '北公司'")), 0);

    // A damaged workbook is said and offers no sheet.
    const QString damaged = dir.filePath(QStringLiteral("damaged.xlsx"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text starts with the ZIP signature a real xlsx has but no archive follows, so looking at
    // the first bytes alone would not reveal the damage.
    f.write("PK\x03\x04 not really a workbook");
    f.close();
    // Cleared so that a box from the earlier import cannot satisfy the check below.
    boxes.requests.clear();
    EXPECT_FALSE(form->OpenWorkbook(damaged));
    EXPECT_FALSE(boxes.requests.isEmpty());
    // The same form had opened clash.xlsx before, so an empty list also shows that the earlier
    // workbook's sheet is no longer offered.
    EXPECT_TRUE(form->Sheets().isEmpty());

    // A sheet of the five titles alone is not offered.
    EXPECT_EQ(run(*form, book("five.xlsx", {QStringLiteral("姓名"), QStringLiteral("简称"), QStringLiteral("公司"), QStringLiteral("部门"),
                                            QStringLiteral("工号")},
                              {{"张三", "ZS", "甲公司", "档案部", "2003"}})),
              QStringLiteral("(not offered)"));

    // The extended mode wants a date of entry that is a date.
    auto extended = importer(true, false);
    // Only 入职时间 has the wrong type, a text; 原有工龄 is a number and 工龄核算时间 a real date, so the
    // message can only be about the date of entry.
    const QString typed = book("typed.xlsx", titles + QStringList{QStringLiteral("入职时间"), QStringLiteral("原有工龄"), QStringLiteral("工龄核算时间")},
                               {{"张三", "ZS", "甲公司", "", "档案部", "2004", "去年", "n:1", "d:2020-01-01"}});
    boxes.requests.clear();
    run(*extended, typed);
    // Must be an ASSERT, because last() on an empty list is not allowed.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("入职时间字段类型必须为日期型！"));
    // The count covers the whole test: an employee left by any of the earlier attempts would show
    // up here too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074")), before);
}

TEST_P(EmployeeImportTest, TheExtendedModeTakesPersonalDataEntryDatesADepartmentChangeAndContacts)
{
    const QStringList titles = {QStringLiteral("姓名"),     QStringLiteral("简称"),     QStringLiteral("公司"),   QStringLiteral("部门"),
                                QStringLiteral("工号"),     QStringLiteral("入职时间"), QStringLiteral("原有工龄"), QStringLiteral("工龄核算时间"),
                                QStringLiteral("民族"),     QStringLiteral("籍贯"),     QStringLiteral("身高"),   QStringLiteral("户口类型"),
                                QStringLiteral("变动日期"), QStringLiteral("调出部门"), QStringLiteral("工作手机"), QStringLiteral("身份证号")};
    // 张三 has no department change, 李四 moves from 档案部 to 新部门, and the third row, with a new job
    // number but a blank date of entry, is the one expected to fail.
    const QString file = book("extended.xlsx", titles,
                              {{"张三", "ZS", "甲公司", "档案部", "3001", "d:2020-03-01", "n:2.5", "d:2020-03-01", "汉族", "云　城", "n:170.5",
                                "城市户口", "", "", "13900000001", "110101199001011234"},
                               {"李四", "LS", "甲公司", "新部门", "3002", "d:2019-01-01", "n:1", "d:2019-01-01", "苗族", "", "", "乡村",
                                "d:2021-06-01", "档案部", "", ""},
                               {"老员工", "LAO", "甲公司", "档案部", "3003", "", "n:0", "d:2019-01-01", "", "", "", "", "", "", "", ""}});
    auto form = importer(true, true);
    const QString report = run(*form, file);
    EXPECT_TRUE(report.startsWith(QStringLiteral("共有3条记录，成功导入2条记录，有1条记录无法导入"))) << report.toStdString();
    const QString zs = employee("3001", "EmpNo"), ls = employee("3002", "EmpNo");
    ASSERT_FALSE(zs.isEmpty());
    const auto personal = [&](const QString& emp, const char* col) {
        return text(QStringLiteral("SELECT %1 FROM TDB054 WHERE EmpNo = '%2'").arg(QLatin1String(col), emp));
    };
    EXPECT_EQ(personal(zs, "NationNo"), QStringLiteral("N9")) << "an existing nation";
    EXPECT_EQ(text(QStringLiteral("SELECT AdminAreaName FROM TAD004 WHERE AdminAreaNo = '%1'").arg(personal(zs, "NativePlace"))), QStringLiteral("云城"))
        << "full-width blanks go";
    EXPECT_EQ(personal(zs, "Stature"), QStringLiteral("170")) << "halves to the even number";
    // 2.5 becomes 2 just as 170.5 became 170; rounding halves up would give 3 and 171.
    EXPECT_EQ(personal(zs, "WorkYear"), QStringLiteral("2"));
    // The sheet's wording is mapped to a stored word: 城市户口 becomes 城市, and 乡村 becomes 农村.
    EXPECT_EQ(personal(zs, "CensusType"), QStringLiteral("城市"));
    EXPECT_EQ(personal(ls, "CensusType"), QStringLiteral("农村"));
    EXPECT_EQ(text(QStringLiteral("SELECT NationName FROM TAX011 WHERE NationNo = '%1'").arg(personal(ls, "NationNo"))), QStringLiteral("苗族"));
    EXPECT_EQ(employee("3001", "IDCardNo"), QStringLiteral("110101199001011234"));
    EXPECT_TRUE(personal(zs, "AccessionTime").startsWith(QStringLiteral("2020-03-01")));
    EXPECT_TRUE(text(QStringLiteral("SELECT Start1dt FROM TAF183 WHERE EmpNo = '%1'").arg(zs)).startsWith(QStringLiteral("2020-03-01")));
    // 李四 came from 档案部 on his day of entry and moved to 新部门 on the change date.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF183 WHERE EmpNo = '%1'").arg(ls)), 2);
    // StopUseState 0 marks the department he left and 1 the current one, so each of the two rows
    // can be picked out by it.
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = '%1' AND StopUseState = 0").arg(ls)), QStringLiteral("K1"));
    EXPECT_TRUE(text(QStringLiteral("SELECT StopUseDt FROM TAF183 WHERE EmpNo = '%1' AND StopUseState = 0").arg(ls)).startsWith(QStringLiteral("2021-06-01")));
    // 新部门 is created by this import and its number is not known here, hence the join to compare by
    // name.
    EXPECT_EQ(text(QStringLiteral("SELECT TAF066.DeptNm FROM TAF183 JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo WHERE EmpNo = '%1' AND "
                                  "TAF183.StopUseState = 1")
                       .arg(ls)),
              QStringLiteral("新部门"));
    // The communication column of the kind 工作手机.
    EXPECT_EQ(text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = '%1' AND MessageClsNo = 'M9'").arg(zs)), QStringLiteral("13900000001"));
    // His 工作手机 cell is blank, and a blank cell must not leave an empty record.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX017 WHERE ManNo = '%1'").arg(ls)), 0);

    QStringList hint;
    // The hook stands in for showing the dialog, so the test does not wait for a user.
    form->RunHintDialog = [&](QDialog& d) {
        hint << d.windowTitle();
        return true;
    };
    form->ShowFormatHint();
    // Comparing with a one-item list also proves that the dialog was run exactly once.
    EXPECT_EQ(hint, QStringList{QStringLiteral("员工导入:导入格式说明")});
}

TEST_P(EmployeeImportTest, TheSimplifiedEmployeeFormImportsAndShowsTheNewDepartment)
{
    const QString file = book("simple.xlsx", {QStringLiteral("姓名"), QStringLiteral("简称"), QStringLiteral("公司"), QStringLiteral("部门"),
                                              QStringLiteral("工号"), QStringLiteral("部门简称")},
                              {{"孙七", "SQ", "甲公司", "仓储部", "4001", "CC"}});
    auto employees = make<TTAF074ExForm>();
    // The import runs inside the hook, while actImport is still executing, so the tree checked
    // afterwards reflects what the action does once the dialog returns.
    employees->RunDialog = [&](TForm& dialog) {
        auto* import = qobject_cast<TTAF074ImportForm*>(&dialog);
        // A failed ASSERT leaves only this lambda; the test body goes on after Execute.
        ASSERT_NE(import, nullptr);
        EXPECT_FALSE(import->IfExtendImport);
        EXPECT_FALSE(import->IfImportMessage);
        EXPECT_TRUE(run(*import, file).startsWith(QStringLiteral("共有1条记录，成功导入1条记录")));
    };
    ASSERT_TRUE(employees->Action(QStringLiteral("actImport"))->Execute());
    // The search is recursive because the department may sit below another node of the tree.
    EXPECT_FALSE(employees->TreeView->findItems(QStringLiteral("仓储部"), Qt::MatchRecursive).isEmpty()) << "the tree is read again";
    // Here the 部门简称 column supplies the code, so the number is not used in its place.
    EXPECT_EQ(text(QStringLiteral("SELECT DeptCode FROM TAF066 WHERE DeptNm = '仓储部'")), QStringLiteral("CC"));
}

} // namespace

// TEST_P bodies run only for an instantiated suite; without this line none of the tests above
// would execute.
ORVIA_BOTH_BACKENDS(EmployeeImportTest);
