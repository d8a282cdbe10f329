/*
 * Takes dictionary entries from a sheet opened by the base import window. IsSheetImportable
 * recognises the three columns by their titles and remembers those titles; ImportSheet and
 * ActDownFillData look their fields up under them, so the check has to have run for the sheet at
 * hand. ImportSheet asks for the mode, copies the records into plain rows and leaves the writing
 * to ImportHelpPhrases.
 */
#include "modules/help/editing/THelpPhraseImportFrm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::help {

THelpPhraseImportFrm::THelpPhraseImportFrm(QWidget* parent) : TImportFromExcelFrm(parent)
{
    setObjectName(QStringLiteral("HelpPhraseImportFrm"));
    setCaption(QStringLiteral("帮助短语导入窗"));
    ProgressBar = new QProgressBar(ClientArea());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // With minimum and maximum both 0, Qt draws a busy bar; ImportSheet sets the real range once
    // the rows are counted.
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    // Position 0 puts the bar above what the base window has already laid out.
    if (auto* column = qobject_cast<QVBoxLayout*>(ClientArea()->layout())) column->insertWidget(0, ProgressBar);
    // Answers nullopt unless the dialog ends with mrOk, which ImportSheet takes as "do not
    // import".
    ChooseMode = [this]() -> std::optional<TPhraseImportMode> {
        TvqDialog window(this);
        window.setCaption(QStringLiteral("字典导入模式选择窗"));
        window.SetModalSize({350, 120});
        auto* layout = new QVBoxLayout(window.ClientArea());
        auto* replace = new QRadioButton(QStringLiteral("清空短语表后新增短语"), window.ClientArea());
        auto* append = new QRadioButton(QStringLiteral("短语表中追加短语记录"), window.ClientArea());
        // Appending is preselected, so replacing the dictionary takes a deliberate click.
        append->setChecked(true);
        layout->addWidget(replace);
        layout->addWidget(append);
        connect(window.AddButton(QStringLiteral("BtnNewOK"), QStringLiteral("下一步")), &QPushButton::clicked, &window,
                [&window] { window.setModalResult(mrOk); });
        if (window.ShowModal() != mrOk) return std::nullopt;
        return replace->isChecked() ? TPhraseImportMode::Replace : TPhraseImportMode::Append;
    };
}

// Besides answering, this fills m_system, m_name and m_text. An exception while the titles are
// read is shown and counts as not importable.
bool THelpPhraseImportFrm::IsSheetImportable(const QString& sheet)
{
    if (sheet.endsWith(u'_')) return false;
    try {
        const QStringList titles = SheetTitles(sheet);
        if (titles.size() < 2) return false;
        int matched = 0;
        m_system.clear();
        m_name.clear();
        m_text.clear();
        for (const QString& t : titles) {
            // The tests run in this order and the first match wins: a title holding both "系统" and
            // "字典名称" is taken as the system column. Titles that match none are skipped, so extra
            // columns do no harm.
            if (t.contains(QStringLiteral("系统"))) m_system = t;
            else if (t.contains(QStringLiteral("字典名称"))) m_name = t;
            else if (t.contains(QStringLiteral("字典内容"))) m_text = t;
            else continue;
            ++matched;
        }
        // The count alone is not enough: two "系统" titles and one "字典名称" also give 3, but leave
        // m_text empty. A fourth matching title is refused as ambiguous.
        return matched == 3 && !m_system.isEmpty() && !m_name.isEmpty() && !m_text.isEmpty();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK);
        return false;
    }
}

// The checks come before the mode question, so nobody is asked how to import a sheet that cannot
// be used.
void THelpPhraseImportFrm::ImportSheet(TDataSet& sheet)
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    const auto refuse = [this](const char* text) { MessageBox(this, QString::fromUtf8(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    if (sheet.IsEmpty()) return refuse("没有记录,不能导入!");
    TField* system = sheet.FindField(m_system);
    TField* name = sheet.FindField(m_name);
    TField* text = sheet.FindField(m_text);
    if (!system) return refuse("导入文件格式不对!系统字段不存在!");
    if (!name) return refuse("导入文件格式不对!字典名称字段不存在!");
    if (!text) return refuse("导入文件格式不对!字典内容字段不存在!");
    // Without a ChooseMode function the rows are appended, the mode that keeps the existing
    // entries.
    const std::optional<TPhraseImportMode> mode = ChooseMode ? ChooseMode() : std::optional(TPhraseImportMode::Append);
    if (!mode) return;
    QList<TPhraseSheetRow> rows;
    // The fields give the value of the sheet's current record, so the values are copied out at
    // every step before Next moves on.
    for (sheet.First(); !sheet.Eof(); sheet.Next()) rows.append({system->AsString(), name->AsString(), text->AsString()});
    try {
        ProgressBar->setRange(0, int(rows.size()));
        ProgressBar->setValue(0);
        const TPhraseImportReport report = ImportHelpPhrases(dm->DBConn, rows, *mode, [this](int row) { ProgressBar->setValue(row); });
        // The old report is cleared only after the import has succeeded; after an exception its
        // lines stay beside the error message.
        ClearReport();
        AddReportLine(report.Text());
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("导入数据失败!") + QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
    }
}

// Works in two passes over the same records: the first collects the system cells, the second
// writes the filled ones back by position. Both start at First and must meet the records in the
// same order. For "A", "", "B", "" the second pass edits records 2 and 4 and leaves the others
// alone.
void THelpPhraseImportFrm::ActDownFillData()
{
    if (!SheetData.Active() || SheetData.IsEmpty() || m_system.isEmpty()) return;
    TField* system = SheetData.FindField(m_system);
    if (!system) return;
    QStringList cells;
    for (SheetData.First(); !SheetData.Eof(); SheetData.Next()) cells << system->AsString();
    const QStringList filled = FillDown(cells);
    int i = 0;
    for (SheetData.First(); !SheetData.Eof(); SheetData.Next(), ++i) {
        if (filled[i] == cells[i]) continue;
        SheetData.Edit();
        system->SetValue(Variant(filled[i]));
        SheetData.Post();
    }
    SheetData.First();
}

// The three titles named here are the texts IsSheetImportable looks for; change them together.
void THelpPhraseImportFrm::GetFormatHint(QStringList& lines)
{
    lines << QStringLiteral("导入文件格式说明:") << QString()
          << QStringLiteral("  ☆ 导入文件必须为Excel文件,文件至少包含三列,每列的第一行为标题头。") << QString()
          << QStringLiteral("  ☆ 标题头名称必须包含\"系统\"、\"字典名称\"或\"字典内容\"。") << QString()
          << QStringLiteral("  ☆ 字典名称为空的记录将不会被导入。") << QString() << QStringLiteral("  如以下例子所示：")
          << QStringLiteral("  系统        字典名称        字典内容") << QStringLiteral("  支出预算    新增            新增一条记录")
          << QStringLiteral("  支出预算    修改            修改当前记录") << QStringLiteral("  ...");
}

} // namespace orvia::help
