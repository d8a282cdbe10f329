/*
 * Shows the phrase dictionary for picking and upkeep: the three filter fields drive a reload of
 * the entries, the grid mirrors the loaded list, and the buttons act on the entry under the
 * current grid row. Additions, changes and deletions go to the database first and the list is then
 * read again, so a grid row number is also the index into m_rows. A caller starts with SetPhrase
 * and later reads SelectedPhraseNo, which both the confirm and the add action set. The export
 * reads the table by itself and takes no notice of the filters.
 */
#include "modules/help/editing/TVQHelpPhraseFm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "modules/help/editing/THelpPhraseImportFrm.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::help {

namespace {

// "新增窗" / "编辑窗": one entry's name, system and text.
class TPhraseEditWindow : public TvqDialog {
public:
    // The fields start with the entry's values, but its number is not kept here, so the caller
    // must hold on to it.
    TPhraseEditWindow(QWidget* parent, const QString& caption, const THelpPhrase& entry) : TvqDialog(parent)
    {
        setObjectName(QStringLiteral("PhraseEditWindow"));
        setCaption(caption);
        SetModalSize({340, 435});
        auto* form = new QFormLayout(ClientArea());
        FPhraseName = new QLineEdit(entry.name, ClientArea());
        FPhraseName->setObjectName(QStringLiteral("FPhraseName"));
        SysName = new QLineEdit(entry.sysName, ClientArea());
        SysName->setObjectName(QStringLiteral("SysName"));
        FPhraseText = new QPlainTextEdit(entry.text, ClientArea());
        FPhraseText->setObjectName(QStringLiteral("FPhraseText"));
        form->addRow(QStringLiteral("字典名称"), FPhraseName);
        form->addRow(QStringLiteral("系统名称"), SysName);
        form->addRow(QStringLiteral("字典内容"), FPhraseText);
        btnCancel()->setText(QStringLiteral("取消"));
        QPushButton* ok = AddButton(QStringLiteral("BitBtnOK"), QStringLiteral("确定"));
        connect(ok, &QPushButton::clicked, this, [this] {
            // The check runs on what is typed now. A refusal returns before the modal result is
            // set, so the window stays open with the input intact.
            const QString refusal = HelpPhraseRefusal(Entry());
            if (!refusal.isEmpty()) {
                MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
                return;
            }
            setModalResult(mrOk);
        });
        FPhraseText->setFocus();
    }
    // The first member, the number, is left empty because the window never had it. The braces
    // follow the member order of THelpPhrase (number, name, text, system), which differs from the
    // order of the fields on the form.
    THelpPhrase Entry() const { return {QString(), FPhraseName->text(), FPhraseText->toPlainText(), SysName->text()}; }

    QLineEdit* FPhraseName;
    QLineEdit* SysName;
    QPlainTextEdit* FPhraseText;
};

} // namespace

// Nothing is read from the database here. The grid stays empty until SetPhrase or Refilter runs,
// which leaves the caller time to set the data module that connection() looks for.
TVQHelpPhraseFm::TVQHelpPhraseFm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQHelpPhraseFm"));
    setCaption(QStringLiteral("字典信息"));
    resize(720, 480);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* tools = new QHBoxLayout;
    BitBtn1New = new QPushButton(QStringLiteral("新增"), ClientArea());
    BitBtnEdit = new QPushButton(QStringLiteral("修改"), ClientArea());
    BitBtnDelete = new QPushButton(QStringLiteral("删除"), ClientArea());
    ImportBtn = new QPushButton(QStringLiteral("导入"), ClientArea());
    ExportBtn = new QPushButton(QStringLiteral("导出"), ClientArea());
    for (QPushButton* b : {BitBtn1New, BitBtnEdit, BitBtnDelete, ImportBtn, ExportBtn}) tools->addWidget(b);
    tools->addStretch();
    layout->addLayout(tools);
    auto* filters = new QHBoxLayout;
    // Builds one labelled filter field; each change of its text reloads the list. The inner
    // handler captures only this, since the locals of the constructor are gone by the time it
    // fires.
    const auto filter = [&](const char* name, const char* caption) {
        filters->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        auto* edit = new QLineEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        filters->addWidget(edit, 1);
        connect(edit, &QLineEdit::textChanged, this, [this] { Refilter(); });
        return edit;
    };
    QPhraseName = filter("QPhraseName", "字典名称:");
    QSysName = filter("QSysName", "系统名称:");
    QPhraseText = filter("QPhraseText", "字典内容:");
    layout->addLayout(filters);
    gridResult = new QTableWidget(0, 3, ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->setHorizontalHeaderLabels({QStringLiteral("系统名称"), QStringLiteral("字典名称"), QStringLiteral("字典内容")});
    gridResult->horizontalHeader()->setStretchLastSection(true);
    gridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridResult->verticalHeader()->hide();
    layout->addWidget(gridResult, 1);
    btnCancel()->setText(QStringLiteral("取消"));
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    connect(BitBtn1New, &QPushButton::clicked, this, [this] { ActNew(); });
    connect(BitBtnEdit, &QPushButton::clicked, this, [this] { ActEdit(); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this] { ActDelete(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { ActOk(); });
    connect(ImportBtn, &QPushButton::clicked, this, [this] {
        THelpPhraseImportFrm import(this);
        import.setDataModule(DataModule());
        import.ShowModal();
        // The result of the import window is not looked at, so the list is read again after a
        // cancelled import too.
        Refilter();
    });
    connect(ExportBtn, &QPushButton::clicked, this, [this] { ActExport(); });
    connect(gridResult, &QTableWidget::cellDoubleClicked, this, [this] { ActOk(); });
    // Edit, delete and confirm depend on the current row, so their enabled state follows each move
    // of the cursor.
    connect(gridResult, &QTableWidget::currentCellChanged, this, [this] { updateActions(); });
}

// The window's own data module comes first and the shared instance is the fallback. The child
// windows are handed DataModule() as it is, null included.
TADOConnection& TVQHelpPhraseFm::connection() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm->DBConn;
}

// Finds the linked entry by its trimmed number, filters by its name and puts the cursor on it. If
// number 12 is named A, the filter becomes A and the cursor goes to 12 among the entries listed;
// without a number, or when 12 is gone, defaultName is the filter and the cursor stays on the
// first row. The system and text filters keep their contents and still narrow the list.
void TVQHelpPhraseFm::SetPhrase(const QString& phraseNo, const QString& defaultName)
{
    m_phraseNo = phraseNo.trimmed();
    m_defaultName = defaultName;
    const THelpPhrase found = m_phraseNo.isEmpty() ? THelpPhrase{} : FindHelpPhrase(connection(), m_phraseNo);
    // Setting the text would trigger a reload through textChanged, but only if the text differs.
    // With the signal blocked, the Refilter call below loads exactly once in both cases.
    const QSignalBlocker quiet(QPhraseName);
    QPhraseName->setText(found.phraseNo.isEmpty() ? defaultName : found.name);
    Refilter();
    if (!found.phraseNo.isEmpty()) locate(found.phraseNo);
}

// Replaces m_rows as a whole, so a pointer obtained from current() must not be used after this
// call.
void TVQHelpPhraseFm::Refilter()
{
    m_rows = LoadHelpPhrases(connection(), QSysName->text(), QPhraseName->text(), QPhraseText->text());
    gridResult->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        gridResult->setItem(i, 0, new QTableWidgetItem(m_rows[i].sysName));
        gridResult->setItem(i, 1, new QTableWidgetItem(m_rows[i].name));
        gridResult->setItem(i, 2, new QTableWidgetItem(m_rows[i].text));
    }
    if (!m_rows.isEmpty()) gridResult->setCurrentCell(0, 1);
    // Needed besides the cell signal: with no rows, or with the cursor already on the first name
    // cell, no change of cell need be reported.
    updateActions();
}

// Points into m_rows and is null when the grid has no current row (-1). It holds only until the
// next Refilter.
const THelpPhrase* TVQHelpPhraseFm::current() const
{
    const int row = gridResult->currentRow();
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

// When the number is not among the loaded rows, for instance because the filters exclude it, the
// cursor stays where Refilter put it.
void TVQHelpPhraseFm::locate(const QString& phraseNo)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].phraseNo == phraseNo) gridResult->setCurrentCell(i, 1);
}

void TVQHelpPhraseFm::updateActions()
{
    const bool any = current() != nullptr;
    BitBtnEdit->setEnabled(any);
    BitBtnDelete->setEnabled(any);
    BtnOK->setEnabled(any);
}

// Changes entry only on mrOk, and then just the three typed fields, so phraseNo survives and
// ActEdit can still address the same entry.
bool TVQHelpPhraseFm::editEntry(THelpPhrase& entry, const QString& caption)
{
    TPhraseEditWindow window(this, caption, entry);
    window.setDataModule(DataModule());
    if (window.ShowModal() != mrOk) return false;
    const THelpPhrase typed = window.Entry();
    entry.name = typed.name;
    entry.text = typed.text;
    entry.sysName = typed.sysName;
    return true;
}

void TVQHelpPhraseFm::ActNew()
{
    THelpPhrase entry{QString(), m_defaultName, QString(), QString()};
    // Cleared before the window opens, so a cancelled or failed addition leaves no earlier choice
    // behind for SelectedPhraseNo.
    m_selected.clear();
    if (!editEntry(entry, QStringLiteral("新增窗"))) return;
    try {
        m_selected = AddHelpPhrase(connection(), entry);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return;
    }
    Refilter();
    // The new number stays in m_selected even if the filters hide the entry, until ActOk writes
    // the number of the current row over it.
    locate(m_selected);
}

void TVQHelpPhraseFm::ActEdit()
{
    const THelpPhrase* row = current();
    if (!row) return;
    // A copy, because the reload below replaces m_rows while the number is still needed for
    // locate.
    THelpPhrase entry = *row;
    if (!editEntry(entry, QStringLiteral("编辑窗"))) return;
    try {
        ChangeHelpPhrase(connection(), entry);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    // Runs after a failed change as well, so the grid goes back to what the database holds.
    Refilter();
    locate(entry.phraseNo);
}

void TVQHelpPhraseFm::ActDelete()
{
    const THelpPhrase* row = current();
    if (!row) return;
    if (MessageBox(this, QStringLiteral("你是否确定删除") + row->name + QStringLiteral("字典?"), QStringLiteral("消息"), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    try {
        // row still points into m_rows here; the reload must come after this last use.
        DeleteHelpPhrase(connection(), row->phraseNo);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    Refilter();
}

// Without a current row the window stays open and m_selected is unchanged. A double click on a
// cell ends here as well.
void TVQHelpPhraseFm::ActOk()
{
    const THelpPhrase* row = current();
    if (!row) return;
    m_selected = row->phraseNo;
    setModalResult(mrOk);
}

bool TVQHelpPhraseFm::ActExport()
{
    TADODataSet entries;
    entries.SetConnection(&connection());
    entries.SetCommandText(QStringLiteral("SELECT PhraseName, PhraseText FROM TAF302 ORDER BY ID"));
    try {
        entries.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    // The labels are put on the fields before the grid builds its columns from them, so that the
    // sheet can show these headings instead of the table's column names.
    entries.FieldByName(QStringLiteral("PhraseName")).SetDisplayLabel(QStringLiteral("字典名称"));
    entries.FieldByName(QStringLiteral("PhraseText")).SetDisplayLabel(QStringLiteral("字典内容"));
    // The sheet is written from a grid over the entries that nobody sees.
    TDataSource source;
    source.setDataSet(&entries);
    // Declared after the data set and the source it refers to, so it is destroyed before them.
    TDBGrid grid;
    grid.SetDataSource(&source);
    grid.Columns().RebuildFromFields(entries);
    // The server's clock gives the date, so the name does not depend on the workstation: 字典
    // followed by two digits each for year, month and day.
    const QString proposed = QStringLiteral("字典") + GetServerDateTime(&connection()).toQDateTime().toString(QStringLiteral("yyMMdd"));
    // Without a callback, ExportGridToExcel takes the proposed name and its result is passed on.
    // With one, an empty file name counts as cancelled and gives false.
    if (!ChooseExportFile) return ExportGridToExcel(grid, proposed);
    const QString file = ChooseExportFile(proposed);
    if (file.isEmpty()) return false;
    WriteGridToExcel(grid, file);
    return true;
}

} // namespace orvia::help
