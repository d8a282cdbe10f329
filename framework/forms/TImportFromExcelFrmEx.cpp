#include "framework/forms/TImportFromExcelFrmEx.h"

#include "framework/forms/sheet/ExcelJobs.h"
#include "platform/core/CommaText.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TExportMomoDlg.h"
#include "framework/forms/import/TDialogFilterColumnImport.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A dataset of text columns named by the titles, holding the rows.
void fillTextRows(TDataSet& ds, const QStringList& titles, const std::vector<QStringList>& rows)
{
    ds.Close();
    ds.FieldDefs().Clear();
    if (titles.isEmpty()) return; // an object without import definitions
    for (const QString& t : titles) ds.FieldDefs().Add(t, ftString, int(t.size()) + 255);
    ds.CreateDataSet();
    for (const QStringList& row : rows) {
        std::vector<Variant> values;
        for (qsizetype i = 0; i < titles.size(); ++i) values.emplace_back(row.value(i));
        ds.AppendRecord(values);
    }
    if (ds.Active()) ds.First();
}

} // namespace

TImportFromExcelFrmEx::TImportFromExcelFrmEx(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ImportFromExcelFrmEx"));
    resize(820, 520);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    TitlePan = new QLabel(ClientArea());
    TitlePan->setObjectName(QStringLiteral("TitlePan"));
    TitlePan->setMinimumHeight(33);
    TitlePan->setAlignment(Qt::AlignCenter);
    TitlePan->hide();
    layout->addWidget(TitlePan);
    CommInfoPanel = new QFrame(ClientArea());
    CommInfoPanel->setObjectName(QStringLiteral("CommInfoPanel"));
    m_pickerGrid = new QGridLayout(CommInfoPanel);
    m_pickerGrid->setContentsMargins(5, 4, 5, 4);
    CommInfoPanel->hide();
    layout->addWidget(CommInfoPanel);
    m_pages = new QStackedWidget(ClientArea());
    ImportGrid = new TDBGrid(m_pages);
    ImportGrid->setObjectName(QStringLiteral("ImportGrid"));
    ImportGrid->SetDataSet(&m_template);
    GridResult = new TDBGrid(m_pages);
    GridResult->setObjectName(QStringLiteral("GridResult"));
    GridResult->SetReadOnly(true);
    GridResult->SetDataSet(&m_sheetRows);
    m_pages->addWidget(ImportGrid);
    m_pages->addWidget(GridResult);
    layout->addWidget(m_pages, 1);

    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    actGetFromExcel = AddActionButton(*Actions, QStringLiteral("actGetFromExcel"), QStringLiteral("选择导入数据"),
                                      QStringLiteral("选择导入数据"), [this] { actGetFromExcelExecute(); });
    ActColVisible = AddActionButton(*Actions, QStringLiteral("ActColVisible"), QStringLiteral("选择导入字段"),
                                    QStringLiteral("选择导入字段"), [this] { ActColVisibleExecute(); });
    ActViewMemo = AddActionButton(*Actions, QStringLiteral("ActViewMemo"), QStringLiteral("导入格式说明"), QStringLiteral("导入格式说明"),
                                  [this] { ActViewMemoExecute(); });
    ActExport = AddActionButton(*Actions, QStringLiteral("ActExport"), QStringLiteral("导出数据格式"), QStringLiteral("导出数据格式"),
                                [this] { ActExportExecute(); });
    ActImport = AddActionButton(*Actions, QStringLiteral("ActImport"), QStringLiteral("保存"), QStringLiteral("保存"),
                                [this] { ActImportExecute(); });
    // The export button's menu offers both formats.
    ActStandExport = Actions->addAction(QStringLiteral("ActStandExport"), QStringLiteral("导出标准格式"));
    ActStandExport->OnExecute = [this](TAction*) {
        try {
            ActStandExportExecute();
        } catch (const Exception& e) {
            messageBox(this, e.message(), captionError(), MB_OK | MB_ICONERROR);
        }
    };
    if (auto* exportButton = panButton()->findChild<QPushButton*>(QStringLiteral("btnExport"))) {
        exportButton->setContextMenuPolicy(Qt::ActionsContextMenu);
        exportButton->addAction(ActStandExport);
        exportButton->addAction(ActExport);
    }
    ExportToExcelApp = [](const QStringList& titles, const QString& defaultName, const QString& filter) {
        // The template of every import window: its headings in one sheet named as the file.
        return orvia::ExportToExcelApp(toCommaText(titles), defaultName, {}, {}, defaultName, filter);
    };
    btnCancel()->setText(QStringLiteral("退出"));
}

TImportFromExcelFrmEx::~TImportFromExcelFrmEx() = default;

void TImportFromExcelFrmEx::SetAppendMode(bool on)
{
    m_appendMode = on;
    ActColVisible->setVisible(on);
    // Its button goes with it; the buttons after it close up.
    if (auto* button = panButton()->findChild<QPushButton*>(QStringLiteral("btnColVisible"))) button->setVisible(on);
}

// The page that holds the grid: the grid itself, or the panel that a shown form wraps it in, which
// takes the grid's place among the pages.
QWidget* TImportFromExcelFrmEx::pageOf(QWidget* grid) const
{
    for (QWidget* w = grid; w; w = w->parentWidget())
        if (w->parentWidget() == m_pages) return w;
    return grid;
}

bool TImportFromExcelFrmEx::SheetShown() const { return m_pages->currentWidget() == pageOf(GridResult); }

void TImportFromExcelFrmEx::showGrid(bool sheet)
{
    QWidget* grid = sheet ? GridResult : ImportGrid;
    m_pages->setCurrentWidget(pageOf(grid));
    // The pages hid the grid that was not shown before its panel took its place.
    grid->show();
}

QComboBox* TImportFromExcelFrmEx::Picker(const QString& title) const
{
    for (const auto& [t, box] : m_pickers)
        if (t == title) return box;
    return nullptr;
}

void TImportFromExcelFrmEx::ShowHandOver()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_import = std::make_unique<TDefinitionImport>(dm->DBConn);
    try {
        m_import->Load(ObjectNo);
        for (const TImportTableDef& t : m_import->Tables)
            if (t.Table.compare(MasterTable, Qt::CaseInsensitive) == 0) m_import->MainTableName = t.Table;
        m_import->SetColumnCaptions(m_captions);
        m_import->BuildTemplate();
        m_loaded = true;
    } catch (const Exception& e) {
        TitlePan->setText(e.message());
        TitlePan->show();
        ActImport->setEnabled(false);
        return;
    }
    buildTemplateGrid();
    buildPickers();
    m_columnDialog = new TDialogFilterColumnImport(this);
    // A window of its own, shown only when the columns are chosen.
    m_columnDialog->setWindowFlags(Qt::Dialog);
    m_columnDialog->QWidget::hide();
    m_columnDialog->setCaption(QStringLiteral("字段选择窗"));
    m_columnDialog->SetChoiceStorage(dm->DBConn, QString::number(dm->LoginInfo.LoginID), QStringLiteral("ImportGrid%1").arg(ObjectNo));
    QStringList candidates, chosen;
    m_columnDialog->LoadStoredChoice(candidates, chosen);
    applyColumnChoice(candidates, chosen);
    showGrid(false);
}

void TImportFromExcelFrmEx::buildTemplateGrid()
{
    fillTextRows(m_template, m_import->TemplateFields, {});
    ImportGrid->Columns().RebuildFromFields(m_template);
    for (int i = 0; i < ImportGrid->Columns().Count(); ++i) ImportGrid->Columns()[i].SetWidth(110);
}

void TImportFromExcelFrmEx::buildPickers()
{
    m_pickers.clear();
    int n = 0;
    for (const TImportColumnDef& c : m_import->Columns) {
        if (!c.Common || !m_import->TemplateFields.contains(c.ExcelColName)) continue;
        auto* label = new QLabel(c.ExcelColName + u':', CommInfoPanel);
        label->setObjectName(c.Field + QStringLiteral("Label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QComboBox(CommInfoPanel);
        box->setObjectName(c.Field);
        box->setEditable(true);
        // A typed text finds its row; it never becomes a row of the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setFixedSize(170, 23);
        const TImportTableDef* own = nullptr;
        for (const TImportTableDef& t : m_import->Tables)
            if (t.Table.compare(c.Table, Qt::CaseInsensitive) == 0) own = &t;
        if (own && own->TableType == 2 && !own->NoField.isEmpty() && !own->NameField.isEmpty() && !own->ParentNoField.isEmpty()) {
            fillTreePicker(*box, *own);
        } else if (!c.RelTable.isEmpty()) {
            // The names were checked against the schema when the definitions were read.
            auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(c.RelField, c.RelTable));
            for (rows->First(); !rows->Eof(); rows->Next()) box->addItem(rows->Fields(0).AsString());
        }
        box->setCurrentIndex(-1);
        label->setMinimumWidth(75);
        m_pickerGrid->addWidget(label, n / 3, (n % 3) * 2);
        m_pickerGrid->addWidget(box, n / 3, (n % 3) * 2 + 1);
        m_pickers.push_back({c.ExcelColName, box});
        ++n;
    }
    // Three pickers a line from the left, each as wide as designed.
    m_pickerGrid->setColumnStretch(6, 1);
    CommInfoPanel->setVisible(n > 0);
}

void TImportFromExcelFrmEx::fillTreePicker(QComboBox& box, const TImportTableDef& table)
{
    // The names were checked against the schema when the definitions were read.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %2")
                                                          .arg(table.NoField, table.NameField, table.ParentNoField, table.Table));
    struct Node {
        QString name, parent;
    };
    std::vector<std::pair<QString, Node>> nodes;
    QHash<QString, size_t> at;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        at.insert(rows->Fields(0).AsString().trimmed(), nodes.size());
        nodes.push_back({rows->Fields(0).AsString().trimmed(), {rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed()}});
    }
    auto* model = new QStandardItemModel(&box);
    QHash<QString, QStandardItem*> items;
    std::function<QStandardItem*(const QString&, int)> itemOf = [&](const QString& no, int depth) -> QStandardItem* {
        if (auto it = items.find(no); it != items.end()) return *it;
        const Node& n = nodes[at.value(no)].second;
        auto* item = new QStandardItem(n.name);
        items.insert(no, item);
        QStandardItem* up = n.parent.isEmpty() || !at.contains(n.parent) || depth > 64 ? nullptr : itemOf(n.parent, depth + 1);
        item->setData(up ? up->data(PathRole).toString() + u'/' + n.name : n.name, PathRole);
        (up ? up : model->invisibleRootItem())->appendRow(item);
        return item;
    };
    for (const auto& [no, n] : nodes) itemOf(no, 0);
    // Only a row without rows below it can be chosen.
    for (QStandardItem* item : std::as_const(items))
        if (item->hasChildren()) item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    auto* view = new QTreeView(&box);
    view->setHeaderHidden(true);
    box.setModel(model);
    box.setView(view);
    view->expandAll();
    box.setCurrentIndex(-1);
    // A row below the top is chosen in the tree itself: the box shows its
    // name and keeps its path until the text is typed over.
    connect(view, &QAbstractItemView::pressed, &box, [&box](const QModelIndex& index) {
        if (!(index.flags() & Qt::ItemIsSelectable)) return;
        box.setProperty("chosenPath", index.data(PathRole));
        box.setEditText(index.data(Qt::DisplayRole).toString());
        box.hidePopup();
    });
}

void TImportFromExcelFrmEx::applyColumnChoice(const QStringList& candidates, const QStringList& chosen)
{
    const QStringList defaults = Extra.split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < ImportGrid->Columns().Count(); ++i) {
        TColumn& column = ImportGrid->Columns()[i];
        const QString field = column.FieldName();
        bool shown = true;
        if (!candidates.isEmpty() || !chosen.isEmpty()) {
            if (m_import->CommonColumns.contains(field)) shown = false;
            else if (!chosen.isEmpty()) shown = chosen.contains(field);
        } else if (!defaults.isEmpty()) {
            shown = defaults.contains(field);
        }
        // A required column is always there to fill.
        column.SetVisible(shown || m_import->RequiredColumns.contains(field));
    }
}

void TImportFromExcelFrmEx::actGetFromExcelExecute()
{
    const QString file = ChooseFile ? ChooseFile() : orvia::ChooseFile({false, {}, QStringLiteral("*.xls *.xlsx")});
    if (file.isEmpty()) return;
    ReadWorkbook(file);
}

void TImportFromExcelFrmEx::ReadWorkbook(const QString& fileName)
{
    try {
        WaitBoxScope wait(QStringLiteral("正在读取数据，请稍等......"));
        auto book = TWorkbook::Open(fileName);
        const auto cells = book->ReadAll(0); // the first sheet: no choice of sheet
        TImportSheet sheet;
        if (!cells.empty())
            for (size_t c = 0; c < cells[0].size(); ++c) {
                QString title = cells[0][c].toString().trimmed();
                if (title.isEmpty() || sheet.Titles.contains(title)) title = QStringLiteral("F%1").arg(c + 1);
                sheet.Titles << title;
            }
        for (size_t r = 1; r < cells.size(); ++r) {
            QStringList row;
            for (qsizetype c = 0; c < sheet.Titles.size(); ++c)
                row << (size_t(c) < cells[r].size() ? cells[r][size_t(c)].toString() : QString());
            sheet.Rows.push_back(row);
        }
        TDefinitionImport::DeleteBlankRows(sheet);
        m_sheet = std::move(sheet);
        fillTextRows(m_sheetRows, m_sheet.Titles, m_sheet.Rows);
        GridResult->Columns().RebuildFromFields(m_sheetRows);
        showGrid(true);
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("打开文件 %1 出错！").arg(fileName) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                   captionError(), MB_OK | MB_ICONERROR);
    }
}

TImportSheet TImportFromExcelFrmEx::currentRows()
{
    if (SheetShown()) return m_sheet;
    TImportSheet typed;
    typed.Titles = m_import->TemplateFields;
    if (!m_template.Active()) return typed;
    if (m_template.State() != dsBrowse) m_template.Post();
    for (m_template.First(); !m_template.Eof(); m_template.Next()) {
        QStringList row;
        for (const QString& t : typed.Titles) row << m_template.FieldByName(t).AsString();
        typed.Rows.push_back(row);
    }
    return typed;
}

void TImportFromExcelFrmEx::ActImportExecute()
{
    if (!m_loaded) return;
    m_import->CommonValues.clear();
    for (const auto& [title, box] : m_pickers) {
        // A tree picker gives the chosen row's path of names ("总部/销售").
        const QString path = box->property("chosenPath").toString();
        const QString text = box->currentText().trimmed();
        const QString value = !path.isEmpty() && (path == text || path.endsWith(u'/' + text)) ? path : text;
        if (!value.isEmpty()) m_import->CommonValues.insert(title, value);
    }
    bool saved = false;
    try {
        const TImportSheet rows = currentRows();
        WaitBoxScope wait(QStringLiteral("正在保存数据，请稍等......"));
        saved = m_import->Save(rows);
    } catch (const Exception& e) {
        messageBox(this, e.message(), captionHint(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!saved) return;
    fillTextRows(m_template, m_import->TemplateFields, {});
    showGrid(false);
    Imported(Variant());
    messageBox(this, QStringLiteral("保存成功！"), captionHint(), MB_OK | MB_ICONINFORMATION);
}

void TImportFromExcelFrmEx::ActColVisibleExecute()
{
    if (!m_loaded || !m_columnDialog) return;
    QStringList offered, captions;
    for (const QString& f : m_import->TemplateFields)
        if (!m_import->CommonColumns.contains(f)) offered << f, captions << f;
    m_columnDialog->SetFixedFields(m_import->RequiredColumns.join(u','));
    m_columnDialog->SetDefaultColumns(Extra.split(u',', Qt::SkipEmptyParts));
    m_columnDialog->FillFromImportGrid(*ImportGrid, offered, nullptr, captions);
    const int answer = RunColumnDialog ? RunColumnDialog(*m_columnDialog) : m_columnDialog->ShowModal();
    if (answer == mrOk) showGrid(false);
    QStringList candidates, chosen;
    m_columnDialog->LoadStoredChoice(candidates, chosen);
    applyColumnChoice(candidates, chosen);
}

void TImportFromExcelFrmEx::ActViewMemoExecute()
{
    if (!m_loaded || m_import->Notes.size() <= 1) {
        messageBox(this, QStringLiteral("没有导入格式说明！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TExportMomoDlg notes(this);
    notes.SetNotes(m_import->Notes);
    notes.SetDialogSize(700, 450);
    notes.SetNotesTitle(importName());
    if (RunNotes) RunNotes(notes);
    else notes.ShowModal();
}

QString TImportFromExcelFrmEx::importName() const
{
    QString name = windowTitle();
    if (name.endsWith(QStringLiteral(" 导入"))) name.chop(3);
    return name;
}

void TImportFromExcelFrmEx::ActExportExecute()
{
    ExportGridWithSaveDlg(*ImportGrid, importName() + QStringLiteral("导入格式"), QStringLiteral(".xls|.xls"));
}

void TImportFromExcelFrmEx::ActStandExportExecute()
{
    if (!m_import) return;
    const QStringList titles = m_import->StandardColumns();
    if (!titles.isEmpty() && ExportToExcelApp) ExportToExcelApp(titles, importName() + QStringLiteral("导入格式"), QStringLiteral(".xls|.xls"));
}

void TImportFromExcelFrmEx::Imported(const Variant& value)
{
    if (AfterImport) AfterImport(value);
}

} // namespace orvia
