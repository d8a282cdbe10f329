/*
 * Takes unit prices from a workbook sheet into one assessment type. IsSheetImportable decides by
 * the column titles whether a sheet is offered, and ImportSheet copies the sheet's rows into plain
 * text triples before handing them all to IncomeStandards in one call. What comes back is turned
 * into the report, and Imported() then tells the caller whether that last run saved anything.
 * Titles() is shared by the check and the reading, so its order of department, employee, price
 * must match the fields of PriceRow.
 */
#include "modules/payroll/performance/TTCE016ImportForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/performance/IncomeStandards.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace orvia::modules::payroll {

namespace {

// A column the sheet lacks and a null cell both read as an empty string, so a gap in a row does
// not stop the reading.
QString cell(TDataSet& sheet, const QString& name)
{
    TField* f = sheet.FindField(name);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

TTCE016ImportForm::TTCE016ImportForm(int objectNo, QString assessTypeNo, QWidget* parent)
    : TImportFromExcelFrm(parent), m_objectNo(objectNo), m_type(std::move(assessTypeNo))
{
    setObjectName(QStringLiteral("TCE016ImportForm"));
    setWindowTitle(QStringLiteral("员工单价导入"));
}

const QStringList& TTCE016ImportForm::Titles()
{
    static const QStringList titles{QStringLiteral("部门"), QStringLiteral("员工"), QStringLiteral("单价")};
    return titles;
}

bool TTCE016ImportForm::IsSheetImportable(const QString& sheet)
{
    try {
        const QStringList titles = SheetTitles(sheet);
        // Order and extra columns do not matter, as cells are later read by title: a sheet with
        // 单价, 备注, 员工, 部门 passes, one without 部门 does not.
        return titles.size() >= Titles().size() && std::all_of(Titles().begin(), Titles().end(), [&](const QString& t) { return titles.contains(t); });
    } catch (const std::exception& e) {
        // The sheet stays offered: the user sees it and what went wrong.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return true;
    }
}

void TTCE016ImportForm::ImportSheet(TDataSet& sheet)
{
    ClearReport();
    // Reset before any work, so that a run ending in the catch below leaves Imported() false even
    // after an earlier good run.
    m_imported = false;
    std::vector<IncomeStandards::PriceRow> rows;
    for (sheet.First(); !sheet.Eof(); sheet.Next())
        rows.push_back({cell(sheet, Titles()[0]), cell(sheet, Titles()[1]), cell(sheet, Titles()[2])});
    IncomeStandards::PriceImport done;
    try {
        IncomeStandards standards(DataModule()->DBConn, m_objectNo, m_type);
        done = standards.ImportUnitPrices(rows);
    } catch (const std::exception& e) {
        AddReportLine(QStringLiteral("导入失败：\r\n") + QString::fromUtf8(e.what()));
        return;
    }
    m_imported = done.Imported > 0;
    const auto lines = [](const QStringList& list) {
        QString text;
        for (const QString& line : list) text += line + QStringLiteral("\r\n");
        return text;
    };
    // With 10 rows read and 8 imported, the last number is 10 - 8 = 2; the lines after it name the
    // rows left out.
    AddReportLine(QStringLiteral("共有%1条记录，成功导入%2条记录，有%3条记录无法导入\r\n\r\n").arg(done.Rows).arg(done.Imported).arg(done.Rows - done.Imported));
    AddReportLine(lines(done.EmptyEmployees) + lines(done.BadPrices) + QStringLiteral("\r\n") + lines(done.NotFound));
}

void TTCE016ImportForm::GetFormatHint(QStringList& lines)
{
    lines << QStringLiteral("导入文件格式说明：") << QStringLiteral("1、Excel表的数据将被导入到主界面指定的考核类型和分类中。")
          << QStringLiteral("2、导入文件必须为Excel文件，每列的第一行为标题头。") << QStringLiteral("3、标题头名称为：部门、员工、单价")
          << QStringLiteral("4、员工不能为空。") << QString() << QStringLiteral("如以下例子所示：") << QStringLiteral("部门\t员工\t单价")
          << QStringLiteral("销售部\t张伟\t10") << QStringLiteral("销售部\t王芳\t15");
}

} // namespace orvia::modules::payroll
