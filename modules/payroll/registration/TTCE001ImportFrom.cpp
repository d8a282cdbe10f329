/*
 * Turns the rows of an Excel sheet into one income registration bill and reports what became of
 * them. FormCreate fills the combos above the sheet; a change of kind, department or date makes
 * proposeName write a new bill name. IsSheetImportable judges a sheet by its column titles.
 * ImportSheet then works in a fixed order: check the head, read the lookup tables into memory,
 * accept or refuse the rows one by one, and type the accepted ones into a TTCE001Form that is
 * never seen. A bad row costs only itself, while a bad head or a failed save stops the whole
 * import.
 */
#include "modules/payroll/registration/TTCE001ImportFrom.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHash>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The titles are Chinese literals, so their bytes have to be read as UTF-8; fromLatin1, which is
// enough for the ASCII field names further down, would give text that matches no column.
QString title(const char* t) { return QString::fromUtf8(t); }

// The cell as trimmed text; empty for a missing column or an empty cell.
QString cell(TDataSet& sheet, const char* name)
{
    // FindField gives null for a title the sheet does not have, so callers see an optional column
    // that is absent and a cell that is empty as the same thing.
    TField* f = sheet.FindField(title(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A date cell: a date column's value, or a text "yyyy-MM-dd"; invalid when empty or not a date.
QDate dateCell(TDataSet& sheet, const char* name)
{
    TField* f = sheet.FindField(title(name));
    if (!f || f->IsNull()) return {};
    if (f->DataType() == ftDateTime || f->DataType() == ftDate || f->DataType() == ftTimeStamp) return f->AsDateTime().date();
    // Ten characters are the length of yyyy-MM-dd, so a time behind the date is dropped:
    // "2027-03-01 08:30:00" is read as 2027-03-01. Text that does not fit gives an invalid QDate,
    // not an exception.
    return QDate::fromString(f->AsString().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

// The query must give the code first and the name second: the name is shown and the code kept as
// the item's data. The blank entry put in front carries empty data, which is how headRefusal and
// proposeName recognise that nothing has been chosen.
void fill(QComboBox& combo, TADOConnection& connection, const QString& sql)
{
    combo.clear();
    combo.addItem(QString(), QString());
    auto rows = bills::openRows(connection, sql);
    for (rows->First(); !rows->Eof(); rows->Next()) combo.addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

// What a row takes from its employee: the number that is saved, and the department and company
// that stand in when the sheet names none.
struct Employee {
    QString no, dept, company;
};

// One row to save, with its sheet ordinal.
struct Accepted {
    // Counted from 1 over the data rows, refused ones included, so a number in the report or the
    // bill leads back to the same row of the sheet.
    int ordinal;
    QString employee, dept, company;
    Currency amount;
    // The first day of the month, or an invalid date when the sheet gives none; GrantDt is then
    // not set at all.
    QDate grantMonth;
};

} // namespace

TTCE001ImportFrom::TTCE001ImportFrom(QWidget* parent) : TImportFromExcelFrm(parent)
{
    setObjectName(QStringLiteral("TCE001ImportFrom"));
    setCaption(QStringLiteral("员工收入导入"));
    auto* head = new QFormLayout;
    IncomeKindNo = new QComboBox(ClientArea());
    IncomeKindNo->setObjectName(QStringLiteral("IncomeKindNo"));
    IncomeName = new QLineEdit(ClientArea());
    IncomeName->setObjectName(QStringLiteral("IncomeName"));
    // The limit also holds for the name proposeName writes, since setText cuts a longer text to
    // the maximum length.
    IncomeName->setMaxLength(50);
    OperationDt = new QDateEdit(ClientArea());
    OperationDt->setObjectName(QStringLiteral("OperationDt"));
    OperationDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    OperationDeptNo = new QComboBox(ClientArea());
    OperationDeptNo->setObjectName(QStringLiteral("OperationDeptNo"));
    OperationEmpNo = new QComboBox(ClientArea());
    OperationEmpNo->setObjectName(QStringLiteral("OperationEmpNo"));
    MinusMark = new QCheckBox(ClientArea());
    MinusMark->setObjectName(QStringLiteral("MinusMark"));
    head->addRow(QStringLiteral("收入种类:"), IncomeKindNo);
    head->addRow(QStringLiteral("收入名称:"), IncomeName);
    head->addRow(QStringLiteral("业务日期:"), OperationDt);
    head->addRow(QStringLiteral("业务部门:"), OperationDeptNo);
    head->addRow(QStringLiteral("业务员:"), OperationEmpNo);
    head->addRow(QStringLiteral("是否冲减:"), MinusMark);
    // The cast is unchecked and relies on the base form having given the client area a
    // QVBoxLayout. Index 0 puts the head above whatever the base has placed there.
    static_cast<QVBoxLayout*>(ClientArea()->layout())->insertLayout(0, head);
    // Connected only after all the head's widgets exist, because proposeName reads both combos and
    // the date and writes IncomeName. Each signal rewrites the name in full, so a name typed by
    // hand lasts until the kind, the department or the date changes again.
    for (QComboBox* combo : {IncomeKindNo, OperationDeptNo})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { proposeName(); });
    connect(OperationDt, &QDateEdit::dateChanged, this, [this] { proposeName(); });
}

// Without a data module the combos stay empty, and headRefusal then turns down an import at its
// first test, the income kind.
void TTCE001ImportFrom::FormCreate()
{
    TImportFromExcelFrm::FormCreate();
    TvqDM* dm = DataModule();
    if (!dm) return;
    fill(*IncomeKindNo, dm->DBConn, QStringLiteral("SELECT IncomeKindNo, IncomeKindName FROM TAC051 WHERE StopUseState = 1 ORDER BY Sn"));
    fill(*OperationDeptNo, dm->DBConn, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
    fill(*OperationEmpNo, dm->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpCode"));
    // The date comes from the database server, so the proposed month does not depend on the clock
    // of the workstation. Setting it also fires dateChanged, which brings the month into the
    // proposed name.
    OperationDt->setDate(GetServerDateTime(&dm->DBConn).date());
    Choose(*OperationEmpNo, dm->LoginInfo.HandlerNo.trimmed());
}

// findData gives -1 for an unknown code, which max turns into 0, the blank entry. An operator
// missing from the list is therefore left to be chosen by hand, and headRefusal asks for one.
void TTCE001ImportFrom::Choose(QComboBox& combo, const QString& code) { combo.setCurrentIndex(std::max(combo.findData(code), 0)); }

// The department's name, the kind's name and the month, as a name to start from.
void TTCE001ImportFrom::proposeName()
{
    // The data is tested, not the text, so the blank entry adds nothing. With department 销售一部,
    // kind 奖金 and 2027-03-15 the name becomes 销售一部奖金202703; with both combos blank it is just
    // 202703.
    const QString dept = OperationDeptNo->currentData().toString().isEmpty() ? QString() : OperationDeptNo->currentText();
    const QString kind = IncomeKindNo->currentData().toString().isEmpty() ? QString() : IncomeKindNo->currentText();
    IncomeName->setText(dept + kind + OperationDt->date().toString(QStringLiteral("yyyyMM")));
}

// Both titles must be present exactly as written; the other columns are optional and are looked up
// during the import. A sheet whose titles cannot be read is reported and counts as not importable,
// so the exception goes no further.
bool TTCE001ImportFrom::IsSheetImportable(const QString& sheet)
{
    try {
        const QStringList titles = SheetTitles(sheet);
        return titles.size() >= 2 && titles.contains(title("工号")) && titles.contains(title("金额"));
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError());
        return false;
    }
}

// Gives the first thing missing, in the order of the tests, or an empty text when the head is
// complete. ImportSheet takes an empty answer as leave to go on.
QString TTCE001ImportFrom::headRefusal() const
{
    if (IncomeKindNo->currentData().toString().isEmpty()) return QStringLiteral("请先设置收入种类！");
    if (!OperationDt->date().isValid()) return QStringLiteral("请先设置业务日期！");
    if (IncomeName->text().trimmed().isEmpty()) return QStringLiteral("请先设置收入名称！");
    if (OperationDeptNo->currentData().toString().isEmpty()) return QStringLiteral("请先设置业务部门！");
    if (OperationEmpNo->currentData().toString().isEmpty()) return QStringLiteral("请先设置业务员！");
    return {};
}

void TTCE001ImportFrom::ImportSheet(TDataSet& sheet)
{
    TvqDM* dm = DataModule();
    TADOConnection& conn = dm->DBConn;
    if (const QString refusal = headRefusal(); !refusal.isEmpty()) {
        messageBox(this, refusal, captionHint());
        return;
    }
    // Asked before any row is read, so a name already in use costs no work on the sheet.
    // ImportSheet also finds the saved bill by this name at the end, which works only while the
    // name belongs to one bill.
    if (!bills::openRows(conn, QStringLiteral("SELECT TOP 1 ID FROM TCE001 WHERE IncomeName = :Name"),
                         {{QStringLiteral("Name"), Variant(IncomeName->text().trimmed())}})
             ->IsEmpty()) {
        messageBox(this, QStringLiteral("收入名称不能重复！"), captionHint());
        return;
    }
    const QDate business = OperationDt->date();
    const std::optional<QDate> closed = LastPayClosingMonth(conn);
    // The first open day is a month after the closing month. If the last closing is given as
    // 2027-02-01, a business date of 2027-02-28 is refused and 2027-03-01 is taken. With no
    // closing month there is no limit.
    if (closed && business < closed->addMonths(1)) {
        ShowMessage(QStringLiteral("当前最后结账日期为[%1]不能导入结账日期以前的记录!").arg(closed->toString(QStringLiteral("yyyy-MM"))));
        return;
    }

    // The three tables are read once into hashes, so a row of the sheet costs lookups in memory
    // and no queries. Keys are trimmed as cell trims the sheet's text, without which the two would
    // not meet.
    QHash<QString, Employee> employees; // by job number
    for (auto rows = bills::openRows(conn, QStringLiteral("SELECT EmpNo, GH, DeptNo, ComNo FROM VAF074")); !rows->Eof(); rows->Next())
        employees.insert(rows->Fields(1).AsString().trimmed(),
                         {rows->Fields(0).AsString().trimmed(), rows->Fields(2).AsString().trimmed(), rows->Fields(3).AsString().trimmed()});
    QHash<QString, QString> companies; // by name
    for (auto rows = bills::openRows(conn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022")); !rows->Eof(); rows->Next())
        companies.insert(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    QHash<QString, std::pair<QString, bool>> depts; // by name: number, has sub-departments
    for (auto rows = bills::openRows(conn, QStringLiteral("SELECT DeptNo, DeptNm, CASE WHEN EXISTS (SELECT 1 FROM TAF066 C WHERE C.UP = TAF066.DeptNo) "
                                                          "THEN 1 ELSE 0 END AS HaveChild FROM TAF066"));
         !rows->Eof(); rows->Next())
        depts.insert(rows->Fields(1).AsString().trimmed(), {rows->Fields(0).AsString().trimmed(), rows->Fields(2).AsInteger() != 0});

    // The month is tested only if the sheet has the column; once it is there, a row with an empty
    // cell is refused.
    const bool hasMonth = sheet.FindField(title("归属月份")) != nullptr;
    QList<Accepted> accepted;
    QStringList lines;
    int ordinal = 0;
    // Every row ends in exactly one way, with one refusal line or one entry in accepted. The
    // counts of the report rest on this, so a new test has to call refuse once and then continue.
    for (sheet.First(); !sheet.Eof(); sheet.Next()) {
        ++ordinal;
        // Puts the ordinal in front of a reason that begins with 行, so row 5 reads 第5行导入失败 and
        // then the cause.
        const auto refuse = [&](const QString& why) { lines << QStringLiteral("第%1%2").arg(ordinal).arg(why); };
        if (hasMonth) {
            const QDate month = dateCell(sheet, "归属月份");
            if (!month.isValid()) { refuse(QStringLiteral("行导入失败，归属月份为空!")); continue; }
            if (month != business) { refuse(QStringLiteral("行导入失败，归属月份不正确!")); continue; }
        }
        const QString gh = cell(sheet, "工号");
        if (gh.isEmpty()) { refuse(QStringLiteral("行导入失败，工号为空!")); continue; }
        const auto employee = employees.constFind(gh);
        if (employee == employees.constEnd()) { refuse(QStringLiteral("行导入失败，工号'%1'对应的员工不存在!").arg(gh)); continue; }
        // parse gives no value for text it cannot read as an amount, which keeps a wrong format
        // apart from the tests for a negative amount and for 0 that follow.
        const std::optional<Currency> amount = Currency::parse(cell(sheet, "金额"));
        if (!amount) { refuse(QStringLiteral("行导入失败，金额格式不正确!")); continue; }
        if (*amount < Currency()) { refuse(QStringLiteral("行导入失败，金额不能小于零!")); continue; }
        // A row of nothing registers nothing: the bill's rule takes no row of 0.
        if (*amount == Currency()) { refuse(QStringLiteral("行导入失败，金额为0!")); continue; }
        // A department named in the sheet goes before the employee's own. A name that is unknown
        // or has departments below it refuses the row instead of falling back; the fallback is for
        // an empty cell only. The company further down follows the same pattern.
        QString dept = employee->dept;
        if (const QString name = cell(sheet, "部门"); !name.isEmpty()) {
            const auto found = depts.constFind(name);
            if (found == depts.constEnd()) { refuse(QStringLiteral("行导入失败，部门不存在！")); continue; }
            if (found->second) { refuse(QStringLiteral("行导入失败，部门不是末级部门！")); continue; }
            dept = found->first;
        } else if (dept.isEmpty()) { refuse(QStringLiteral("行导入失败，没有找到员工所在的部门！")); continue; }
        QString company = employee->company;
        if (const QString name = cell(sheet, "发放公司"); !name.isEmpty()) {
            const auto found = companies.constFind(name);
            if (found == companies.constEnd()) { refuse(QStringLiteral("行导入失败，发放公司不存在！")); continue; }
            company = *found;
        } else if (company.isEmpty()) { refuse(QStringLiteral("行导入失败，没有找到员工所在的公司！")); continue; }
        // Only accepted rows are compared, so the first good row of an employee wins: if row 2 was
        // refused for its amount, row 7 of the same employee can still be taken.
        if (std::any_of(accepted.begin(), accepted.end(), [&](const Accepted& a) { return a.employee == employee->no; })) {
            refuse(QStringLiteral("行导入失败，员工重复!"));
            continue;
        }
        const QDate grant = dateCell(sheet, "发放日期");
        // The same limit as for the business date, but here it refuses only the row. Without a
        // valid grant date the test is passed over.
        if (grant.isValid() && closed && grant < closed->addMonths(1)) { refuse(QStringLiteral("行导入失败，发放日期在结账月份以内!")); continue; }
        accepted.push_back({ordinal, employee->no, dept, company, *amount, grant.isValid() ? QDate(grant.year(), grant.month(), 1) : QDate()});
    }

    // The accepted rows saved as the registration window saves a bill.
    QString failure;
    // With no accepted row no form is opened and no empty bill attempted; the report then shows 0
    // imported and the reasons.
    if (!accepted.isEmpty()) {
        TTCE001Form bill;
        // Set before show, so the form goes through its normal showing and set-up without
        // appearing on the screen.
        bill.setAttribute(Qt::WA_DontShowOnScreen);
        bill.setDataModule(dm);
        bill.Initialize();
        bill.show();
        // Keeps the text of a failed save for the report. The lambda holds failure by reference,
        // which is sound because failure is declared outside this block and outlives the form.
        bill.OnSaveError = [&](const QString& text) { failure = text; };
        // A dataset at rest is put into edit first; one already being appended or edited is
        // written to as it is, so the new row stays the current one.
        const auto type = [](TDataSet& rows, const char* name, const Variant& value) {
            if (rows.State() == dsBrowse) rows.Edit();
            rows.FieldByName(QString::fromLatin1(name)).SetValue(value);
        };
        if (!bill.Action(QStringLiteral("actAppend"))->Execute()) failure = QStringLiteral("不能新增收入登记单。");
        else {
            type(bill.datasetMaster, "IncomeName", Variant(IncomeName->text().trimmed()));
            type(bill.datasetMaster, "IncomeKindNo", Variant(IncomeKindNo->currentData().toString()));
            // The bill stands for a month, so the day is set to the first: 2027-03-15 is saved as
            // 2027-03-01.
            type(bill.datasetMaster, "OperationDt", Variant(DateTime::fromQDate(QDate(business.year(), business.month(), 1))));
            type(bill.datasetMaster, "OperationDeptNo", Variant(OperationDeptNo->currentData().toString()));
            type(bill.datasetMaster, "OperationEmpNo", Variant(OperationEmpNo->currentData().toString()));
            type(bill.datasetMaster, "MinusMark", Variant(MinusMark->isChecked()));
            for (const Accepted& a : accepted) {
                bill.datasetDetail.Append();
                // The sheet's ordinal is kept, gaps included: with row 2 refused, rows 1 and 3 are
                // saved as 1 and 3. numberRows in TTCE001Rule leaves a RowNo or RowMark above 0
                // alone.
                type(bill.datasetDetail, "RowNo", Variant(a.ordinal));
                type(bill.datasetDetail, "RowMark", Variant(a.ordinal));
                type(bill.datasetDetail, "IncomeManNo", Variant(a.employee));
                type(bill.datasetDetail, "IncomeDeptNo", Variant(a.dept));
                type(bill.datasetDetail, "GrantComNo", Variant(a.company));
                type(bill.datasetDetail, "IncomeSum", Variant(a.amount));
                if (a.grantMonth.isValid()) type(bill.datasetDetail, "GrantDt", Variant(DateTime::fromQDate(a.grantMonth)));
                bill.datasetDetail.Post();
            }
            bill.Action(QStringLiteral("actPost"))->Execute();
            // Being back in Browse with no error text is what counts as saved. If the form is
            // still in another state and gave no text, a general message is used so the failure is
            // not passed over.
            if (bill.GetFormState() == FormStates::Browse && failure.isEmpty()) {
                // The number given at the save, found by the bill's unique name.
                auto saved = bills::openRows(conn, QStringLiteral("SELECT BlNo FROM TCE001 WHERE IncomeName = :Name"),
                                             {{QStringLiteral("Name"), Variant(IncomeName->text().trimmed())}});
                if (!saved->IsEmpty()) SavedBlNo = saved->Fields(0).AsString().trimmed();
            } else if (failure.isEmpty()) failure = QStringLiteral("收入登记单没有保存。");
        }
    }
    ClearReport();
    // A bill is saved whole or not at all, so after a failure the report gives only its cause and
    // no row counts.
    if (!failure.isEmpty()) {
        AddReportLine(QStringLiteral("导入失败：") + CRLF + failure);
        return;
    }
    // What was not imported is worked out by subtraction: 10 rows with 8 accepted leave 2, the
    // number of refusal lines listed below.
    const int imported = int(accepted.size());
    QString report = QStringLiteral("共有%1条记录，成功导入%2条记录，有%3条记录无法导入。").arg(ordinal).arg(imported).arg(ordinal - imported) + CRLF + CRLF;
    for (const QString& line : lines) report += line + CRLF;
    AddReportLine(report);
}

void TTCE001ImportFrom::GetFormatHint(QStringList& lines)
{
    // Each point is followed by an empty line, and the cells of the example are parted by tabs so
    // that they stand in columns as in a sheet.
    lines << QString() << QStringLiteral("导入文件格式说明：");
    for (const char* point : {"1、 导入文件必须为Excel文件，文件至少包含两列，每列的第一行为标题头。",
                              "2、 标题头名称分别为：工号、金额、业务日期（可选列）,发放日期（可选列）、发放公司（可选列）、姓名（可选列）、部门（可选列）。",
                              "3、 业务日期、发放日期必须是日期格式(年-月-日)。",
                              "4、 如果文件中存在业务日期字段，则业务日期默认值取第一条记录的业务日期，否则需手动填写。",
                              "5、 如果文件中存在部门字段，则业务部门默认值取第一条记录的部门，否则需手动填写。",
                              "6、 如果部门为空，则收入部门默认为员工所在的部门。部门不是末级部门的记录将不会被导入",
                              "7、 如果发放公司为空，则发放公司默认为员工所在的公司。",
                              "8、 表格归属月份为空或表格归属月份值不等于归属月份控件值的记录将不会被导入。",
                              "9、 发放日期在结账月份以内的记录将不会被导入 。",
                              "10、工号为空或工号无对应员工的记录将不会被导入。",
                              "11、发放公司错误的记录将不会被导入。"})
        lines << QString::fromUtf8(point) << QString();
    lines << QStringLiteral("如以下例子所示：") << QStringLiteral("工号\t金额\t业务日期\t发放日期\t姓名\t部门\t发放公司")
          << QStringLiteral("G0003\t3000\t2027-03-01\t2027-03-01\t张伟\t销售一部\t总公司") << QStringLiteral("G0004\t2800\t2027-03-01\t2027-03-01\t王芳\t销售一部\t总公司")
          << QStringLiteral("...");
}

} // namespace orvia::modules::payroll
