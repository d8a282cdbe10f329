/*
 * Appends the item names of a sheet to the report in ReportNo, which the caller must set before
 * the import runs. IsSheetImportable checks the titles, and ImportSheet hands the names to
 * AppendReportItems and adds the outcome to the report lines.
 */
#include "modules/reports/budget/import/TTAF221ImportForm.h"

#include "modules/reports/budget/import/ReportStructureImport.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "platform/db/Field.h"

namespace orvia::modules::budget {

TTAF221ImportForm::TTAF221ImportForm(QWidget* parent) : TImportFromExcelFrm(parent)
{
    setObjectName(QStringLiteral("TAF221ImportForm"));
    setWindowTitle(QStringLiteral("报表项目导入窗"));
}

bool TTAF221ImportForm::IsSheetImportable(const QString& sheet)
{
    try {
        const QStringList titles = SheetTitles(sheet);
        // Both titles must be present, in any order and among any others.
        return titles.size() >= 2 && titles.contains(QStringLiteral("项目编码")) && titles.contains(QStringLiteral("项目名称"));
    } catch (const std::exception& e) {
        ShowMsgBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR, 0);
        return false;
    }
}

void TTAF221ImportForm::ImportSheet(TDataSet& sheet)
{
    try {
        QStringList names;
        // Only the names are read; the codes in the sheet are not used, as new ones are drawn for
        // the items.
        TField& name = sheet.FieldByName(QStringLiteral("项目名称"));
        for (sheet.First(); !sheet.Eof(); sheet.Next()) names << name.AsString().trimmed();
        if (!AppendReportItems(DataModule()->DBConn, ReportNo, names)) {
            AddReportLine(QStringLiteral("报表项目名称重复，无法导入数据!"));
            return;
        }
        AddReportLine(QStringLiteral("导入数据成功!"));
    } catch (const std::exception&) {
        // The exception ends here as a general line, without its own text.
        AddReportLine(QStringLiteral("导入数据出错，请检查数据格式!"));
    }
}

void TTAF221ImportForm::GetFormatHint(QStringList& lines)
{
    TImportFromExcelFrm::GetFormatHint(lines);
    lines << QStringLiteral("导入文件格式说明：") << QStringLiteral("1、导入文件为Excel文件，文件包含两列，第一行为标题头。")
          << QStringLiteral("2、标题头名称分别为：项目编码、项目名称。") << QStringLiteral("如以下例子所示：") << QString()
          << QStringLiteral("项目编码  项目名称  ");
    // Gives the sample rows 1 A to 5 E.
    for (int i = 1; i <= 5; ++i) lines << QStringLiteral("%1         %2").arg(i).arg(QChar(u'A' + i - 1));
    lines << QStringLiteral("...");
}

} // namespace orvia::modules::budget
