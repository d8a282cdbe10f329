/*
 * Imports employees from a worksheet, with the companies, departments and code table entries they
 * name. A sheet is accepted by its column titles; ImportSheet then loads the existing keys into a
 * Run, writes the basic records row by row, and lets importExtendInfo and importMessageInfo go
 * through the same sheet again when their options are set. The passes share the Run, whose lists
 * grow with each added row, and one operation scope committed at the end. Refused rows are
 * reported and do not stop the others, while an exception ends the whole import before the commit.
 */
#include "modules/organisation/employees/TTAF074ImportForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QHash>
#include <QProgressBar>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace orvia::modules::organisation {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const char* const BasicTitles[] = {"姓名", "公司", "部门", "工号", "简称"};
const char* const ExtendedTitles[] = {"入职时间", "原有工龄", "工龄核算时间"};
// The personal data a sheet may carry in the extended mode.
const char* const ExtensionTitles[] = {"学历", "性别", "籍贯", "民族", "婚姻状况", "身高", "户口类型", "血型", "出生日期",
                                       "体重", "身份证号", "身份证地址", "代号", "入职时间", "开始工作日期", "原有工龄", "工龄核算时间", "备注"};

QString title(const char* t) { return QString::fromUtf8(t); }

// Null when the sheet lacks the column; the helpers below turn that into an empty text, 0 or the
// caller's default, so optional columns need no test of their own.
TField* column(TDataSet& sheet, const char* name) { return sheet.FindField(title(name)); }

// The cell as text, untrimmed; empty for a missing column or an empty cell.
QString raw(TDataSet& sheet, const char* name)
{
    TField* f = column(sheet, name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Trimmed for comparisons and stored values. Department names are looked up with raw instead, as
// their list is keyed by the untrimmed name.
QString cell(TDataSet& sheet, const char* name) { return raw(sheet, name).trimmed(); }

// A date cell as its serial; 0 for a blank one.
double dateOf(TDataSet& sheet, const char* name)
{
    TField* f = column(sheet, name);
    return f && !f->IsNull() ? f->AsDateTime().serial() : 0.0;
}

// The caller chooses what a blank gives: -1 for the earlier years of service, where 0 is a valid
// entry, and 0 for height and weight, where 0 means nothing to store.
double numberOf(TDataSet& sheet, const char* name, double blank)
{
    TField* f = column(sheet, name);
    return f && !f->IsNull() ? f->AsFloat() : blank;
}

bool isDateColumn(const TField* f) { return f && (f->DataType() == ftDateTime || f->DataType() == ftDate || f->DataType() == ftTimeStamp); }
bool isNumberColumn(const TField* f)
{
    return f && (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD || f->DataType() == ftFMTBcd);
}

// The day of a serial, as the records keep it (no time of day).
Variant day(double serial) { return Variant(DateTime(std::floor(serial))); }

// Nearest whole number, halves to the even one.
int whole(double v) { return int(std::nearbyint(v)); }

} // namespace

// What one import knows: the number sources, the existing keys and the counts within the sheet. It
// lives for one ImportSheet call, and whoever inserts a row has to add it to the matching list
// here, or a later row would insert it a second time.
struct TTAF074ImportForm::Run {
    TADOConnection& conn;
    TBillNumber empNumbers, comNumbers, deptNumbers, nationNumbers, degreeNumbers, areaNumbers, contactNumbers;
    QHash<QString, QString> companies;   // ComNm -> ComNo
    QHash<QString, QString> departments; // DeptNm -> DeptNo
    QSet<QString> names, codes;
    QHash<QString, QString> jobs;        // GH -> EmpNo
    // One department record of an employee. Besides a real ID there are two markers: 0 for the
    // record the basic pass adds, and -1 for the second record added by a department change.
    struct Link {
        int64_t id = 0; // 0: added by this import
        double start = 0;
    };
    // Read in the order of the IDs, so index 0 is the employee's first department record and index
    // 1 the one after it; entryAndDeptChange depends on this.
    std::map<QString, std::vector<Link>> links; // EmpNo -> TAF183 rows by ID
    QSet<QString> personal;                    // employees with a TDB054 row
    QHash<QString, QString> nations, degrees, areas;
    QSet<QString> contacts;                    // ManNo \t MessageClsNo
    std::vector<std::pair<QString, QString>> kinds; // MessageClsNo, MessageClsName
    // How often each value occurs in the sheet itself, counted before any row is judged.
    QHash<QString, int> sheetJobs, sheetNames, sheetCodes;
    QString notes;

    explicit Run(TADOConnection& c)
        : conn(c), empNumbers(&c, QStringLiteral("TAF074"), 1), comNumbers(&c, QStringLiteral("TAF022"), 1),
          deptNumbers(&c, QStringLiteral("TAF066"), 1), nationNumbers(&c, QStringLiteral("TAX011"), 1),
          degreeNumbers(&c, QStringLiteral("TAX014"), 1), areaNumbers(&c, QStringLiteral("TAD004"), 1),
          contactNumbers(&c, QStringLiteral("TAX017"), 1)
    {
    }
    // Draws a single number, for the rows whose amount is not known beforehand; the employees' own
    // numbers are drawn together in ImportSheet.
    static QString next(TBillNumber& numbers)
    {
        Variant v;
        numbers.GetSaveBillNo(1, v);
        return v.toStringOr(QString()).trimmed();
    }
    void exec(const QString& text, const bills::SqlArgs& args) { bills::execute(conn, text, args); }
    template <class F>
    void read(const char* text, F&& each)
    {
        for (auto rows = bills::openRows(conn, QString::fromLatin1(text)); !rows->Eof(); rows->Next()) each(*rows);
    }
};

TTAF074ImportForm::TTAF074ImportForm(QWidget* parent) : TImportFromExcelFrm(parent)
{
    setObjectName(QStringLiteral("TAF074ImportForm"));
    setCaption(QStringLiteral("员工导入"));
    ProgressBar1 = new QProgressBar(ClientArea());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    static_cast<QVBoxLayout*>(ClientArea()->layout())->addWidget(ProgressBar1);
    // Replaces the action's handler to set the bar back after a run; the import itself is still
    // the inherited one.
    actGetFromExcel->OnExecute = [this](TAction*) {
        actGetFromExcelExecute();
        ProgressBar1->setValue(0);
    };
}

QStringList TTAF074ImportForm::RequiredTitles() const
{
    QStringList out;
    for (const char* t : BasicTitles) out << title(t);
    if (IfExtendImport)
        for (const char* t : ExtendedTitles) out << title(t);
    return out;
}

// Tells whether a sheet can be an employee list. The titles 姓名, 公司, 部门, 工号 and 简称 alone are five
// and fail; with 备注 added there are six and the sheet passes, unless the extended mode also asks
// for its three titles.
bool TTAF074ImportForm::TitlesQualify(const QStringList& titles) const
{
    // Six columns at least: the five always needed alone do not make a sheet.
    if (titles.size() < 6) return false;
    for (const QString& t : RequiredTitles())
        if (!titles.contains(t)) return false;
    return true;
}

bool TTAF074ImportForm::IsSheetImportable(const QString& sheet)
{
    // A sheet that cannot be read is reported and counted as unsuitable, so the exception does not
    // reach the caller.
    try {
        return TitlesQualify(SheetTitles(sheet));
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK);
        return false;
    }
}

void TTAF074ImportForm::GetFormatHint(QStringList& lines)
{
    // These points are shared by both modes, which is why they are numbered 4 to 10: each mode
    // puts its own 1 to 3 before them and goes on with 11. They describe the checks in ImportSheet
    // to the user and have to change along with them.
    const QStringList common = {
        QStringLiteral("4、工号是员工的唯一标识，工号重复的记录将不会被导入。"),
        QStringLiteral("5、姓名重复的员工，将以姓名+工号作为姓名被导入。"),
        QStringLiteral("6、简称为空的员工，将以工号作为简称导入。简称重复的员工，将以简称+工号作为简称被导入。"),
        QStringLiteral("7、对已经存在的公司，员工将被作为该公司的员工，对不存在的公司，系统将添加该公司。"),
        QStringLiteral("8、如果存在公司简称列且内容不为空，则导入公司简称，否则用公司编码作为公司简称。"),
        QStringLiteral("9、对已经存在的部门，员工将被作为该部门的员工，对不存在的部门，系统将添加该部门。"),
        QStringLiteral("10、如果存在部门简称列且内容不为空，则导入部门简称，否则用部门编码作为部门简称。")};
    lines << QStringLiteral("导入文件格式说明：");
    if (!IfExtendImport) {
        lines << QStringLiteral("1、导入文件必须为Excel文件，文件至少包含五列，每列的第一行为标题头。")
              << QStringLiteral("2、标题头名称分别为：姓名、简称、公司、[公司简称]、部门、[部门简称]、工号。其中有[]符号的列表示可选。")
              << QStringLiteral("3、姓名、公司、部门、工号为空的记录将不会被导入。") << common
              << QStringLiteral("11、可以导入通讯信息，通讯信息字段与通信类别名称一致。") << QStringLiteral("如以下例子所示：")
              << QStringLiteral("姓名   简称  公司     公司简称  部门     部门简称  工号 ")
              << QStringLiteral("张三   ZS    xxx公司  xxx       xxx部门  xxx       xxx  ")
              << QStringLiteral("李四   LS    xxx公司  xxx       xxx部门  xxx       xxx  ") << QStringLiteral("...");
        return;
    }
    lines << QStringLiteral("1、导入文件必须为Excel文件，文件至少包含八列，每列的第一行为标题头。")
          << QStringLiteral("2、标题头名称分别为：姓名、简称、公司、[公司简称]、部门、[部门简称]、工号、入职时间、原有工龄、工龄核算时间。其中有[]符号的列表示可选。")
          << QStringLiteral("3、姓名、公司、部门、工号、入职时间、原有工龄、工龄核算时间为空的记录将不会被导入。") << common
          << QStringLiteral("11、可以导入扩展信息，扩展信息字段如下：学历,性别,籍贯,民族,婚姻状况,身高,户口类型,血型,出生日期,体重,身份证号,身份证地址,代号,入职时间,开始工作日期,原有工龄,工龄核算时间,备注,变动日期,调出部门。")
          << QStringLiteral("12、可以导入通讯信息，通讯信息字段与通信类别名称一致。")
          << QStringLiteral("13、变动日期、调出部门都不为空时，入职时间不可为空，新增员工默认为从调出部门调入，调动日期为变动日期。变动日期小于或等于入职时间的记录不能生成部门变动记录；已存在部门变动记录的员工不能生成部门变动记录。")
          << QStringLiteral("14、入职时间、工龄核算时间必须是日期格式。") << QStringLiteral("15、原有工龄必须是数值型。")
          << QStringLiteral("如以下例子所示：") << QStringLiteral("姓名   简称  公司      部门     工号  入职时间   原有工龄  工龄核算时间")
          << QStringLiteral("张三   ZS    xxx公司   xxx部门  xxx   2009-11-12   1.5      2009-11-12")
          << QStringLiteral("李四   LS    xxx公司   xxx部门  xxx   2009-11-12   1.5      2009-11-12") << QStringLiteral("...");
}

// Works in a fixed order: check the column types, load the existing keys, count the sheet's
// values, then write. Nothing is written before the scope opens, so the early returns leave the
// database as it was.
void TTAF074ImportForm::ImportSheet(TDataSet& sheet)
{
    if (!DataModule()) return;
    if (IfExtendImport) {
        const struct {
            const char* name;
            bool date;
            const char* message;
        } types[] = {{"入职时间", true, "入职时间字段类型必须为日期型！"},
                     {"原有工龄", false, "原有工龄字段类型必须为数值型！"},
                     {"工龄核算时间", true, "工龄核算时间字段类型必须为日期型！"}};
        for (const auto& t : types) {
            const TField* f = column(sheet, t.name);
            // Both tests answer false for null, so a missing column is refused with the same
            // message as one of the wrong type.
            if (t.date ? !isDateColumn(f) : !isNumberColumn(f)) {
                MessageBox(this, title(t.message), QString(), MB_OK);
                return;
            }
        }
    }
    TADOConnection& conn = DataModule()->DBConn;
    Run run(conn);
    // Everything the rows are checked against is read before the first write:
    // the rows added on the way join these lists.
    run.read("SELECT ComNo, ComNm FROM TAF022", [&](TDataSet& r) { run.companies.insert(r.Fields(1).AsString(), r.Fields(0).AsString().trimmed()); });
    run.read("SELECT DeptNo, DeptNm FROM TAF066", [&](TDataSet& r) {
        // Of several departments with the same name the first row read is kept.
        if (!run.departments.contains(r.Fields(1).AsString())) run.departments.insert(r.Fields(1).AsString(), r.Fields(0).AsString().trimmed());
    });
    run.read("SELECT EmpNo, EmpNm, EmpCode, GH FROM TAF074", [&](TDataSet& r) {
        run.names.insert(r.Fields(1).AsString());
        run.codes.insert(r.Fields(2).AsString());
        // Employees without a job number are left out, otherwise a row with a blank one would be
        // matched to one of them in the later passes.
        if (!r.Fields(3).AsString().isEmpty()) run.jobs.insert(r.Fields(3).AsString(), r.Fields(0).AsString().trimmed());
    });
    run.read("SELECT ID, EmpNo, Start1dt FROM TAF183 ORDER BY ID", [&](TDataSet& r) {
        // A missing start date is kept as 0, which lies before any real entry date.
        run.links[r.Fields(1).AsString().trimmed()].push_back({r.Fields(0).AsLargeInt(), r.Fields(2).IsNull() ? 0.0 : r.Fields(2).AsDateTime().serial()});
    });
    // These lists serve the extension pass alone and are not read without it.
    if (IfExtendImport) {
        run.read("SELECT EmpNo FROM TDB054", [&](TDataSet& r) { run.personal.insert(r.Fields(0).AsString().trimmed()); });
        run.read("SELECT NationNo, NationName FROM TAX011", [&](TDataSet& r) { run.nations.insert(r.Fields(1).AsString(), r.Fields(0).AsString().trimmed()); });
        run.read("SELECT KnowledgeNo, KnowledgeName FROM TAX014", [&](TDataSet& r) { run.degrees.insert(r.Fields(1).AsString(), r.Fields(0).AsString().trimmed()); });
        run.read("SELECT AdminAreaNo, AdminAreaName FROM TAD004", [&](TDataSet& r) { run.areas.insert(r.Fields(1).AsString(), r.Fields(0).AsString().trimmed()); });
    }
    if (IfImportMessage) {
        run.read("SELECT DISTINCT MessageClsNo, MessageClsName FROM TAX019", [&](TDataSet& r) {
            run.kinds.emplace_back(r.Fields(0).AsString().trimmed(), r.Fields(1).AsString().trimmed());
        });
        run.read("SELECT ManNo, MessageClsNo FROM TAX017", [&](TDataSet& r) {
            run.contacts.insert(r.Fields(0).AsString().trimmed() + u'\t' + r.Fields(1).AsString().trimmed());
        });
    }
    const int rows = sheet.RecordCount();
    // The whole sheet is counted first because the first of two equal job numbers has to be
    // refused too, and at that row the second has not been met yet.
    for (sheet.First(); !sheet.Eof(); sheet.Next()) {
        ++run.sheetJobs[cell(sheet, "工号")];
        ++run.sheetNames[cell(sheet, "姓名")];
        ++run.sheetCodes[cell(sheet, "简称")];
    }
    ProgressBar1->setValue(0);
    // One step per row and pass: 200 rows with both options make 600. At least 1, since a
    // QProgressBar with a range of 0 to 0 shows a busy bar instead of progress.
    ProgressBar1->setMaximum(std::max(1, rows * (1 + int(IfExtendImport) + int(IfImportMessage))));

    // Why the row is not imported; empty when it is. The job numbers of the sheet and the account set decide
    // before any row is written, so the rows to import are known at the start.
    const auto refusal = [&](int n) -> QString {
        const QString name = cell(sheet, "姓名"), company = cell(sheet, "公司"), dept = cell(sheet, "部门"), job = cell(sheet, "工号");
        bool complete = !name.isEmpty() && !company.isEmpty() && !dept.isEmpty() && !job.isEmpty();
        // A blank number gives -1 and fails, while 0 earlier years pass; blank dates give 0 and
        // fail.
        if (IfExtendImport)
            complete = complete && dateOf(sheet, "入职时间") > 0 && numberOf(sheet, "原有工龄", -1) >= 0 && dateOf(sheet, "工龄核算时间") > 0;
        if (!complete)
            return QStringLiteral("第%1行导入失败，").arg(n) +
                   (IfExtendImport ? QStringLiteral("姓名、公司、部门、工号、入职时间、原有工龄或者工龄核算时间为空！")
                                   : QStringLiteral("姓名、公司、部门、工号为空!"));
        // Every row of a job number repeated in the sheet fails, not only the later ones.
        if (run.sheetJobs.value(job) > 1 || run.jobs.contains(job)) return QStringLiteral("第%1行导入失败，工号%2重复").arg(n).arg(job);
        return {};
    };
    QString failures;
    int imported = 0;
    // The object number handed over by the host goes first, then the one found for the employee
    // table, and 0 when there is none.
    const int object = ImportObjectNo > 0 ? ImportObjectNo : std::max(DataModule()->GetObjectNoOfBillKind(QStringLiteral("TAF074")), 0);
    try {
        TOperationScope tx(conn, TOperation::OfObject(object, 201));
        // The employees' numbers in one draw: a draw per row would ask the server row by row.
        int toImport = 0;
        {
            int n = 0;
            // Counts the rows to import with the same test the writing loop uses. The answers
            // cannot change in between: job numbers added on the way could only refuse a row
            // repeating one, and such rows are refused from the start. So the loop takes exactly
            // as many numbers as are drawn here.
            for (sheet.First(); !sheet.Eof(); sheet.Next()) toImport += refusal(++n).isEmpty();
        }
        std::vector<Variant> numbers = toImport > 0 ? run.empNumbers.DrawSequence(toImport) : std::vector<Variant>();
        size_t nextNumber = 0;
        int n = 0;
        for (sheet.First(); !sheet.Eof(); sheet.Next()) {
            ++n;
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            if (const QString refused = refusal(n); !refused.isEmpty()) {
                failures += refused + CRLF;
                continue;
            }
            QString name = cell(sheet, "姓名"), code = cell(sheet, "简称");
            const QString company = cell(sheet, "公司"), job = cell(sheet, "工号");
            // Two rows named 张三 with the job numbers 17 and 18 become 张三17 and 张三18, the first one
            // included, because the count covers the whole sheet. A name already in the employee
            // table has the same effect.
            if (run.sheetNames.value(name) > 1 || run.names.contains(name)) name += job;
            // A blank short name becomes the job number itself; a repeated one gets it appended,
            // so ZS with 17 turns into ZS17.
            if (code.isEmpty())
                code = job;
            else if (run.sheetCodes.value(code) > 1 || run.codes.contains(code))
                code += job;
            const QString empNo = numbers.at(nextNumber++).toStringOr(QString()).trimmed();
            run.exec(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, EmpCode, GH) VALUES (:Emp, :Name, :Code, :GH)"),
                     {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Name"), Variant(name)},
                      {QStringLiteral("Code"), Variant(code)}, {QStringLiteral("GH"), Variant(job)}});
            // The final forms are remembered, not those of the sheet, so a later row that happens
            // to be named 张三17 is recognised as repeated.
            run.names.insert(name);
            run.codes.insert(code);
            run.jobs.insert(job, empNo);

            QString comNo = run.companies.value(company);
            // An unknown company is added once and remembered, so further rows naming it share its
            // number. Its number also serves as the short name when the sheet gives none.
            if (comNo.isEmpty()) {
                comNo = Run::next(run.comNumbers);
                const QString comCode = cell(sheet, "公司简称");
                run.exec(QStringLiteral("INSERT INTO TAF022 (ComNo, ComNm, ComCode) VALUES (:No, :Name, :Code)"),
                         {{QStringLiteral("No"), Variant(comNo)}, {QStringLiteral("Name"), Variant(company)},
                          {QStringLiteral("Code"), Variant(comCode.isEmpty() ? comNo : comCode)}});
                run.companies.insert(company, comNo);
            }
            const QString deptNo = deptNoByName(run, raw(sheet, "部门"), sheet);
            // A fixed early date, as the basic columns hold no entry date. The extension pass
            // later puts the real one into the department record; the company record keeps this
            // date.
            const Variant since(DateTime::fromDate(1900, 1, 1));
            run.exec(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1dt) VALUES (:Emp, :Com, :Since)"),
                     {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Com"), Variant(comNo)}, {QStringLiteral("Since"), since}});
            run.exec(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, Start1dt) VALUES (:Emp, :Dept, :Since)"),
                     {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Dept"), Variant(deptNo)}, {QStringLiteral("Since"), since}});
            // The ID the database gives the new row is not read back. The 0 tells setStart to find
            // the record by the employee instead, which is enough while he has a single one.
            run.links[empNo].push_back({0, since.toDateTime().serial()});
            ++imported;
        }
        // These passes come after the basic one because they find employees through run.jobs. That
        // list holds the existing employees as well, so a row refused above for a job number
        // already in the table still updates that employee's extended and contact data.
        if (IfExtendImport) importExtendInfo(run, sheet);
        if (IfImportMessage) importMessageInfo(run, sheet);
        tx.commit();
    } catch (const std::exception& e) {
        // The commit was not reached, so the report carries just the reason and no counts of
        // imported rows.
        AddReportLine(QStringLiteral("导入失败：") + CRLF + QString::fromUtf8(e.what()));
        return;
    }
    ClearReport();
    QString report = QStringLiteral("共有%1条记录，成功导入%2条记录，有%3条记录无法导入").arg(rows).arg(imported).arg(rows - imported) + CRLF +
                     CRLF + failures;
    if (!run.notes.isEmpty()) report += CRLF + run.notes + CRLF;
    AddReportLine(report);
}

// Returns the number of a department, adding it when its name is unknown. A new one is placed at
// the top level, its paths holding only itself: number D7 with the name 仓库 gives "/D7/" and
// "/仓库/". It joins the list at once, so the next row with this name finds it.
QString TTAF074ImportForm::deptNoByName(Run& run, const QString& name, TDataSet& sheet)
{
    if (const auto found = run.departments.constFind(name); found != run.departments.constEnd()) return *found;
    const QString deptNo = Run::next(run.deptNumbers);
    const QString code = cell(sheet, "部门简称");
    run.exec(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptNm, DeptCode, NoPath, NamePath) VALUES (:No, :Name, :Code, :Path, :Names)"),
             {{QStringLiteral("No"), Variant(deptNo)}, {QStringLiteral("Name"), Variant(name)},
              {QStringLiteral("Code"), Variant(code.isEmpty() ? deptNo : code)}, {QStringLiteral("Path"), Variant(u'/' + deptNo + u'/')},
              {QStringLiteral("Names"), Variant(u'/' + name + u'/')}});
    run.departments.insert(name, deptNo);
    return deptNo;
}

void TTAF074ImportForm::importExtendInfo(Run& run, TDataSet& sheet)
{
    // A department change can be imported only when all four columns are there; otherwise the
    // entry date is handled alone.
    const bool deptChange = column(sheet, "入职时间") && column(sheet, "变动日期") && column(sheet, "调出部门") && column(sheet, "部门");
    if (deptChange && !isDateColumn(column(sheet, "变动日期"))) {
        MessageBox(this, QStringLiteral("变动日期必须为日期类型！"), QString(), MB_OK);
        // Leaves this pass only: no exception is thrown, so the employees already written go on to
        // the commit.
        return;
    }
    std::vector<const char*> present;
    for (const char* t : ExtensionTitles)
        if (column(sheet, t)) present.push_back(t);
    if (present.empty()) {
        // The bar's maximum includes this pass, so a skipped one still has to advance it by all
        // its rows.
        ProgressBar1->setValue(ProgressBar1->value() + sheet.RecordCount());
        return;
    }
    // A name of a code table: its number, the row added when missing.
    const auto codeOf = [&](QHash<QString, QString>& known, TBillNumber& numbers, const QString& value, const char* insert) {
        if (value.isEmpty()) return QString();
        if (const auto found = known.constFind(value); found != known.constEnd()) return *found;
        const QString no = Run::next(numbers);
        const QString text = QString::fromLatin1(insert);
        bills::SqlArgs args{{QStringLiteral("No"), Variant(no)}, {QStringLiteral("Name"), Variant(value)}};
        // Area rows are kept as a tree and need both paths; the statement itself tells whether the
        // two extra parameters are wanted.
        if (text.contains(QStringLiteral(":Path")))
            args.insert(args.end(), {{QStringLiteral("Path"), Variant(u'/' + no + u'/')}, {QStringLiteral("Names"), Variant(u'/' + value + u'/')}});
        run.exec(text, args);
        known.insert(value, no);
        return no;
    };
    for (sheet.First(); !sheet.Eof(); sheet.Next()) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        bool any = false;
        // A row with all extension cells blank is skipped before anything is added to the code
        // tables or written for the employee.
        for (const char* t : present) any = any || !cell(sheet, t).isEmpty();
        if (!any) continue;
        const QString empNo = run.jobs.value(cell(sheet, "工号"));
        if (empNo.isEmpty()) continue;
        QStringList sets;
        std::vector<std::pair<QString, Variant>> values;
        // Gathers one column for TDB054. Its name becomes the parameter's name too, so a column
        // must not be put twice for the same row.
        const auto put = [&](const char* col, const Variant& v) {
            sets << QString::fromLatin1(col);
            values.emplace_back(QString::fromLatin1(col), v);
        };
        const QString nation = codeOf(run.nations, run.nationNumbers, cell(sheet, "民族"),
                                      "INSERT INTO TAX011 (NationNo, NationName) VALUES (:No, :Name)");
        const QString degree = codeOf(run.degrees, run.degreeNumbers, cell(sheet, "学历"),
                                      "INSERT INTO TAX014 (KnowledgeNo, KnowledgeName) VALUES (:No, :Name)");
        // The ideographic space U+3000 is often used to stretch short names. Trimming would leave
        // one inside the name, and the area would then be added a second time under another
        // spelling.
        const QString area = codeOf(run.areas, run.areaNumbers, cell(sheet, "籍贯").remove(QChar(0x3000)),
                                    "INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, NoPath, NamePath) VALUES (:No, :Name, :Path, :Names)");
        // The identity card number belongs to the employee row and not to the personal data, so it
        // is written by a statement of its own, and a blank cell leaves the stored one.
        if (const QString card = cell(sheet, "身份证号"); !card.isEmpty())
            run.exec(QStringLiteral("UPDATE TAF074 SET IDCardNo = :Card WHERE EmpNo = :Emp"),
                     {{QStringLiteral("Card"), Variant(card)}, {QStringLiteral("Emp"), Variant(empNo)}});
        if (!degree.isEmpty()) put("KnowledgeNo", Variant(degree));
        if (!nation.isEmpty()) put("NationNo", Variant(nation));
        if (!area.isEmpty()) put("NativePlace", Variant(area));
        const struct {
            const char* title;
            const char* col;
        } texts[] = {{"性别", "Sex"}, {"血型", "Blood"}, {"身份证地址", "IDcardAddress"}, {"婚姻状况", "MarriageStatus"}, {"代号", "CM"}};
        // Here the presence of the column decides, not its content: a blank cell is written too
        // and empties the stored value.
        for (const auto& t : texts)
            if (column(sheet, t.title)) put(t.col, Variant(cell(sheet, t.title)));
        // Rounded to whole units with halves going to the even number, so 172.5 becomes 172 and
        // 173.5 becomes 174. A blank or zero cell leaves the stored value as it is.
        for (const auto& [t, col] : {std::pair{"身高", "Stature"}, {"体重", "Weight"}})
            if (const int v = whole(numberOf(sheet, t, 0)); column(sheet, t) && v != 0) put(col, Variant(v));
        // Any text containing 城市 counts as 城市; everything else, a blank cell included, is stored
        // as 农村.
        if (column(sheet, "户口类型"))
            put("CensusType", Variant(cell(sheet, "户口类型").contains(QStringLiteral("城市")) ? QStringLiteral("城市") : QStringLiteral("农村")));
        for (const auto& [t, col] : {std::pair{"出生日期", "BirthDt"}, {"开始工作日期", "StartWorkDt"}, {"工龄核算时间", "WorkYearCalcTime"}})
            if (const double d = dateOf(sheet, t); column(sheet, t) && d != 0) put(col, day(d));
        // Whole years are stored: 1.5 becomes 2 and 0.5 becomes 0. A blank cell gives -1 and is
        // not stored.
        if (const double years = numberOf(sheet, "原有工龄", -1); column(sheet, "原有工龄") && years >= 0) put("WorkYear", Variant(whole(years)));
        entryAndDeptChange(run, sheet, empNo, deptChange, sets, values);
        if (column(sheet, "备注")) put("Memo", Variant(cell(sheet, "备注")));
        if (sets.isEmpty()) continue;
        bills::SqlArgs args;
        for (const auto& [col, v] : values) args.push_back({col, v});
        // Added under the name :Emp, which both statements below use: as the key of the update and
        // as the first value of the insert.
        args.push_back({QStringLiteral("Emp"), Variant(empNo)});
        if (run.personal.contains(empNo)) {
            QStringList assignments;
            for (const QString& s : sets) assignments << s + QStringLiteral(" = :") + s;
            run.exec(QStringLiteral("UPDATE TDB054 SET %1 WHERE EmpNo = :Emp").arg(assignments.join(QStringLiteral(", "))), args);
        } else {
            // With Sex and Blood gathered this reads INSERT INTO TDB054 (EmpNo, Sex, Blood) VALUES
            // (:Emp, :Sex, :Blood); the ":%2" supplies the first colon and the join the others.
            run.exec(QStringLiteral("INSERT INTO TDB054 (EmpNo, %1) VALUES (:Emp, :%2)").arg(sets.join(QStringLiteral(", ")), sets.join(QStringLiteral(", :"))),
                     args);
            run.personal.insert(empNo);
        }
    }
}

// Puts the entry date into the employee's first department record and, when the row also describes
// a move, splits that record in two. The entry date for the personal data is passed back through
// sets and values, so the caller has to build its statement afterwards.
void TTAF074ImportForm::entryAndDeptChange(Run& run, TDataSet& sheet, const QString& empNo, bool deptChangePossible, QStringList& sets,
                                           std::vector<std::pair<QString, Variant>>& values)
{
    std::vector<Run::Link>& links = run.links[empNo];
    const double entry = dateOf(sheet, "入职时间");
    const auto accession = [&] {
        sets << QStringLiteral("AccessionTime");
        values.emplace_back(QStringLiteral("AccessionTime"), day(entry));
    };
    // The record of a row: by its ID, or (added by this import, the employee's only one) by the employee.
    const auto setStart = [&](const Run::Link& link, const QString& extra, bills::SqlArgs args) {
        args.push_back({QStringLiteral("Start"), day(entry)});
        args.push_back({QStringLiteral("Key"), link.id ? Variant(qlonglong(link.id)) : Variant(empNo)});
        // Searching by the employee would hit all his records, so it is used only for a record
        // added in this import, while it is still his only one.
        run.exec(QStringLiteral("UPDATE TAF183 SET Start1dt = :Start%1 WHERE %2 = :Key").arg(extra, link.id ? QStringLiteral("ID") : QStringLiteral("EmpNo")),
                 args);
    };
    const double change = dateOf(sheet, "变动日期");
    const QString from = raw(sheet, "调出部门"), to = raw(sheet, "部门");
    // With entry 2009-11-12, change 2011-03-01, from A and to B, the existing record becomes A
    // from 2009-11-12, stopped on 2011-03-01, and a new one in use starts with B on that day. If
    // the change is not later than the entry, or both places are the same, only the entry date is
    // handled further down.
    if (deptChangePossible && entry > 0 && entry < change && !from.isEmpty() && !to.isEmpty() && from != to) {
        // A move can be derived only from a single record; an employee with several already has a
        // history, which is left untouched along with his entry date.
        if (links.size() != 1) return;
        accession();
        setStart(links.front(), QStringLiteral(", StopUseDt = :Stop, DeptNo = :Dept, StopUseState = 0"),
                 {{QStringLiteral("Stop"), day(change)}, {QStringLiteral("Dept"), Variant(deptNoByName(run, from, sheet))}});
        run.exec(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, Start1dt, StopUseState) VALUES (:Emp, :Dept, :Start, 1)"),
                 {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Dept"), Variant(deptNoByName(run, to, sheet))},
                  {QStringLiteral("Start"), day(change)}});
        // The list follows the database, so another row for the same employee finds two records
        // and does not split the first again.
        links.front().start = entry;
        links.push_back({-1, change}); // a second record: no longer found by the employee alone
        return;
    }
    if (!column(sheet, "入职时间") || entry == 0) return;
    const QString note = QStringLiteral("工号:") + raw(sheet, "工号") + QStringLiteral(",入职时间导入不成功!") + CRLF;
    if (links.empty()) {
        run.notes += note;
        return;
    }
    // The first record must not begin after the second. With a second record from 2011-03-01 an
    // entry on 2012-01-01 is noted in the report and nothing is changed, while the same day is
    // still accepted.
    if (links.size() >= 2 && entry > links[1].start) {
        run.notes += note;
        return;
    }
    accession();
    setStart(links.front(), QString(), {});
    // Kept in step with the update just made, as above.
    links.front().start = entry;
}

void TTAF074ImportForm::importMessageInfo(Run& run, TDataSet& sheet)
{
    std::vector<std::pair<QString, QString>> used; // MessageClsNo, column title
    // A contact kind takes part when the sheet has a column titled with its name, so new kinds can
    // be imported without a change here.
    for (const auto& [no, name] : run.kinds)
        if (sheet.FindField(name)) used.emplace_back(no, name);
    if (used.empty()) {
        ProgressBar1->setValue(ProgressBar1->value() + sheet.RecordCount());
        return;
    }
    for (sheet.First(); !sheet.Eof(); sheet.Next()) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        const QString empNo = run.jobs.value(cell(sheet, "工号"));
        if (empNo.isEmpty()) continue;
        for (const auto& [kind, name] : used) {
            TField& f = sheet.FieldByName(name);
            const QString value = f.IsNull() ? QString() : f.AsString().trimmed();
            // A blank cell leaves a stored contact as it is; this pass deletes none.
            if (value.isEmpty()) continue;
            const QString key = empNo + u'\t' + kind;
            // Employee and kind together decide between update and insert. The tab between them
            // keeps the two numbers apart, as 1 with 23 and 12 with 3 would otherwise give the
            // same key.
            if (run.contacts.contains(key)) {
                run.exec(QStringLiteral("UPDATE TAX017 SET MessageReg = :Reg WHERE ManNo = :Emp AND MessageClsNo = :Kind"),
                         {{QStringLiteral("Reg"), Variant(value)}, {QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Kind"), Variant(kind)}});
                continue;
            }
            run.exec(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (:ID, :Emp, :Kind, :Reg)"),
                     {{QStringLiteral("ID"), Variant(Run::next(run.contactNumbers).toInt())}, {QStringLiteral("Emp"), Variant(empNo)},
                      {QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("Reg"), Variant(value)}});
            // Remembered so that a further row for the same employee and kind updates this contact
            // instead of adding another.
            run.contacts.insert(key);
        }
    }
}

} // namespace orvia::modules::organisation
