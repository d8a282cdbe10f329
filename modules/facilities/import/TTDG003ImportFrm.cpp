/*
 * Takes facility rows from an Excel sheet and sends them to the FacilityImport procedure in a
 * single call. The target node has to be set first: it fixes the kind, the class and whether use
 * numbers apply, and from that follow the titles which the sheet check, the type check and the row
 * reading all share. A sheet is first judged by its title row, read from the workbook itself; the
 * import then works on the loaded data set. The rows travel as one tab- and newline-separated
 * text, and the procedure's result rows become the report.
 */
#include "modules/facilities/import/TTDG003ImportFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/TQuietDataSet.h"
#include "modules/facilities/registration/TTDG008Rule.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString JobTitle = QStringLiteral("工号");
const QString FacilityTitle = QStringLiteral("设施名称");
const QString PlaceTitle = QStringLiteral("使用号名称");

// A column that was typed as a number fails this test, since a number no longer holds the leading
// zeros of a 工号 such as 001.
bool isText(const TField& f) { return f.DataType() == ftString || f.DataType() == ftWideString || f.DataType() == ftMemo || f.DataType() == ftFixedChar; }

} // namespace

TTDG003ImportFrm::TTDG003ImportFrm(QWidget* parent) : TImportFromExcelFrm(parent)
{
    setObjectName(QStringLiteral("TTDG003ImportFrm"));
    setWindowTitle(QStringLiteral("设施管理台面  导入窗"));
    m_targetPath = new QLineEdit;
    m_targetPath->setObjectName(QStringLiteral("EstablishmentClsNo"));
    m_targetPath->setReadOnly(true);
    // Index 0 puts the path row above everything the base form has already laid out in the column
    // that holds the sheet grid.
    if (auto* column = qobject_cast<QBoxLayout*>(SheetGrid->parentWidget()->layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("设施种类：")));
        row->addWidget(m_targetPath, 1);
        column->insertLayout(0, row);
    }
}

// Accepts both sorts of tree node: a class number fills m_class and m_kind, while a node such as
// "Kind07" leaves m_class empty and fills m_kind only. The flag and the path are reset before the
// early return, so a node without a kind keeps nothing of the target set before it.
void TTDG003ImportFrm::SetImportTarget(const QString& node)
{
    const QString n = node.trimmed();
    m_class = n.startsWith(QStringLiteral("Kind")) ? QString() : n;
    m_kind = DataModule() ? TTDG008Rule::KindOfNode(DataModule()->DBConn, n) : QString();
    m_withNumbers = false;
    m_targetPath->clear();
    if (!DataModule() || m_kind.isEmpty()) return;
    // The path is for display only; when the view has no row for the node the box stays blank and
    // the import still has its kind and class.
    if (auto path = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NamePath FROM VDG001_all WHERE No = :Node"), {{field("Node"), Variant(n)}});
        !path->IsEmpty())
        m_targetPath->setText(path->Fields(0).AsString().trimmed());
    auto kind = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IfStartUsedNo FROM TDG001 WHERE EstablishmentKindNo = :Kind"),
                                {{field("Kind"), Variant(m_kind)}});
    // A kind without a value has no use numbers.
    m_withNumbers = !kind->IsEmpty() && !kind->Fields(0).IsNull() && kind->Fields(0).AsBoolean();
}

// The order matters as well as the names: ImportSheet writes the cells of each row in this order,
// and that text is what the procedure receives.
QStringList TTDG003ImportFrm::neededTitles() const
{
    return m_withNumbers ? QStringList{JobTitle, FacilityTitle, PlaceTitle} : QStringList{JobTitle, FacilityTitle};
}

// Accepts a sheet whose first row holds all the needed titles, in whatever order and with further
// columns such as 姓名 between them. An error while reading is shown and counts as a refusal.
bool TTDG003ImportFrm::IsSheetImportable(const QString& sheet)
{
    try {
        // Only the title row is read here: the sheet's rows are read once, when its tab is chosen.
        QStringList titles;
        if (const std::unique_ptr<TWorkbook> book = TempWorkbooks().isEmpty() ? nullptr : TWorkbook::Open(TempWorkbooks().last()))
            if (const int index = book->SheetIndex(sheet); index >= 0)
                book->ReadSheet(index, [&](int, const std::vector<SheetCell>& cells) {
                    for (const SheetCell& c : cells) titles << c.toString().trimmed();
                    return false;
                });
        // Also settles the cases where nothing was read: without a workbook, or with a sheet name
        // it does not have, the list is empty and at least two titles are needed.
        if (titles.size() < neededTitles().size()) return false;
        for (const QString& t : neededTitles())
            if (!titles.contains(t)) return false;
        return true;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK);
        return false;
    }
}

void TTDG003ImportFrm::GetFormatHint(QStringList& lines)
{
    // ImportSheet itself drops no rows. Those with an empty 工号 or 设施名称 go to the procedure like
    // the others, so a change to these rules for the user concerns the procedure too.
    lines << QStringLiteral("导入文件格式说明：") << QString() << QStringLiteral("☆ 导入文件必须为Excel文件，每列的第一行为标题头。") << QString()
          << QStringLiteral("☆ 默认为当前设施种类导入使用信息。") << QString()
          << QStringLiteral("☆ 如果当前设施种类启用设施使用号，则文件至少包含三列， 标题头名称分别为：工号、姓名（可选列）、设施名称、使用号名称。") << QString()
          << QStringLiteral("☆ 设施名称或者使用号名称为空的记录将不会被导入。") << QString()
          << QStringLiteral("☆ 工号为空，设施名称和使用号名称都不为空时，向系统增加相应的设施及其使用号。") << QString()
          << QStringLiteral("☆ 如果当前设施种类不启用设施使用号，则文件至少包含两列， 标题头名称分别为：工号、姓名（可选列）、设施名称。") << QString()
          << QStringLiteral("☆ 设施名称为空的记录将不会被导入。") << QString() << QStringLiteral("☆ 工号为空，设施名称不为空时，向系统增加相应的设施。")
          << QString() << QStringLiteral("☆ 工号无对应员工的记录将不会增加使用记录。") << QString() << QStringLiteral("☆ 开始使用时间默认为服务器时间。")
          << QString() << QStringLiteral("如以下例子所示：") << QStringLiteral("工号    姓名    设施名称    使用号名称")
          << QStringLiteral("001     张三    鞋柜_001    鞋柜_001_01") << QStringLiteral("002     李四    鞋柜_001    鞋柜_001_02") << QStringLiteral("...");
}

void TTDG003ImportFrm::ImportSheet(TDataSet& sheet)
{
    if (!DataModule()) return;
    const auto refuse = [this](const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    // Every title is looked for before the first type is tested, so the FieldByName calls further
    // down ask only for columns known to exist.
    for (const QString& t : neededTitles())
        if (!sheet.FindField(t)) return refuse(QStringLiteral("导入文件格式不对！%1字段不存在！").arg(t));
    for (const QString& t : neededTitles())
        if (!isText(sheet.FieldByName(t)))
            return refuse(m_withNumbers ? QStringLiteral("导入文件格式不对！工号、设施名称和使用号名称字段类型必须为文本型！")
                                        : QStringLiteral("导入文件格式不对！工号、设施名称字段类型必须为文本型！"));
    // A sheet with titles but no rows ends here without a message, and the report keeps its text.
    if (sheet.IsEmpty()) return;
    // The rows as the sheet holds them, in its order.
    std::vector<TField*> columns;
    for (const QString& t : neededTitles()) columns.push_back(&sheet.FieldByName(t));
    QStringList rows;
    rows.reserve(sheet.RecordCount());
    // Read through with the sheet's grid quiet, back on its first row after.
    {
        const TQuietDataSet quiet(sheet, false);
        for (sheet.First(); !sheet.Eof(); sheet.Next()) {
            QStringList cells;
            // Tab and newline separate the cells and rows of the text sent, so they are taken out
            // of the cell values; left in, one cell would be read as two. An empty cell still
            // keeps its place: a row without 工号 starts with a tab, followed by the facility name.
            for (TField* f : columns) cells << f->AsString().trimmed().remove(u'\t').remove(u'\n');
            rows << cells.join(u'\t');
        }
        sheet.First();
    }
    try {
        TADOStoredProc run;
        run.SetConnection(&DataModule()->DBConn);
        run.SetProcedureName(QStringLiteral("FacilityImport;1"));
        run.Parameters().ParamByName(QStringLiteral("@KindNo")).SetValue(Variant(m_kind));
        // Empty when the target is a kind itself and not one of its classes.
        run.Parameters().ParamByName(QStringLiteral("@ClsNo")).SetValue(Variant(m_class));
        run.Parameters().ParamByName(QStringLiteral("@Rows")).SetValue(Variant(rows.join(u'\n')));
        // The server's clock gives the start time, so a workstation with a wrong clock does not
        // affect it. The one value serves all rows of the run.
        run.Parameters().ParamByName(QStringLiteral("@StartDt")).SetValue(Variant(GetServerDateTime(&DataModule()->DBConn)));
        // Opened as a query because the procedure answers with rows, each carrying an Imported
        // value and a Report text.
        run.Open();
        int imported = 0, total = 0;
        QStringList lines;
        for (run.First(); !run.Eof(); run.Next()) {
            ++total;
            // total counts the rows of the answer, not those of the sheet. Five rows whose
            // Imported values are 1, 1, 0, 1, 0 report 5 in all, 3 imported and 2 not; the
            // subtraction relies on each value being 0 or 1.
            imported += run.FieldByName(field("Imported")).AsInteger();
            lines << run.FieldByName(field("Report")).AsString();
        }
        // Cleared only after the whole answer has been read, so a failed run shows its message and
        // leaves the earlier report standing.
        ClearReport();
        // The report goes in at once: line by line, a sheet of many rows would take its time in the report's text.
        QString report = QStringLiteral("共有%1条记录，成功导入%2条记录，有%3条记录无法导入。\r\n\r\n").arg(total).arg(imported).arg(total - imported);
        for (const QString& line : lines) report += line + QStringLiteral("\r\n");
        AddReportLine(report);
    } catch (const std::exception& e) {
        refuse(QStringLiteral("导入数据失败!") + QString::fromUtf8(e.what()));
    }
}

} // namespace orvia::modules::facilities
