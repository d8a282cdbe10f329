/*
 * Edits one dynamic report: its items are read from the database into m_items, shown through an
 * in-memory dataset in a grid, and written back by one stored procedure. m_items is what a save
 * reads; adding or removing rows changes it and then calls fill() to rebuild the dataset, while
 * name and formula edits update both in place. Open cell edits have to be posted before rows are
 * moved, rebuilt or saved. A save, an abandoned edit, an import and an accepted sub-dialog end in
 * LoadReport, which drops local state and reads the report again.
 */
#include "modules/reports/dynamic/editor/TDefineSetPojDlgFRm.h"

#include "modules/reports/dynamic/ColumnGroups.h"
#include "modules/reports/dynamic/ReportItemExchange.h"
#include "modules/reports/dynamic/ShortTexts.h"
#include "modules/reports/dynamic/TDefReportAttDlgFm.h"
#include "modules/reports/dynamic/TDefineReportheadFm.h"

#include "framework/controls/lookup/LookupKeys.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportSetExpressionsInfo.h"
#include "framework/forms/formula/TExpressionsSetDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvia::modules::dynamic {

namespace {

const QString TipCaption = QStringLiteral("提示");
const QString ErrorCaption = QStringLiteral("错误");

// The platform's own exceptions carry their message directly; for others the text of what() is
// read as UTF-8. Callers catch std::exception, so both kinds end up in the same message box.
QString refusalOf(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

const QString RowNoField = QStringLiteral("RowNo");
const QString NameField = QStringLiteral("ReportProjName");
const QString PlainNameField = QStringLiteral("ReportProjName1");
const QString FormulaField = QStringLiteral("ExpressionsName");
// Only a prefix: fill() appends the position of the header leaf, so DefField0 belongs to the first
// path, and later reads the position back from the name.
const QString LeafField = QStringLiteral("DefField");

} // namespace

// Widgets are built before the actions, and both before SetEditMode(false), which touches the
// grid, the name box and two of the actions. The replaceable callables for dialogs and file choice
// are set last.
TDefineSetPojDlgFRm::TDefineSetPojDlgFRm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("DefineSetPojDlgFRm"));
    setWindowTitle(QStringLiteral("报表编辑窗"));
    SetModalSize({780, 560});
    auto* area = new QVBoxLayout(ClientArea());

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("报表名称:"), ClientArea()));
    edtReportName = new QLineEdit(ClientArea());
    edtReportName->setObjectName(QStringLiteral("edtReportName"));
    top->addWidget(edtReportName, 1);
    btnOperate = new QToolButton(ClientArea());
    btnOperate->setObjectName(QStringLiteral("btnOperate"));
    btnOperate->setText(QStringLiteral("操作"));
    // The button has no click handler; its menu opens from eventFilter when the mouse enters it.
    btnOperate->installEventFilter(this);
    top->addWidget(btnOperate);
    area->addLayout(top);

    // The lists are chosen through the combos' dialog; the combos themselves stay out of sight.
    for (auto** combo : {&cmbSeeMen, &cmbEditMen}) {
        *combo = new TvqLookUpComboBox2(ClientArea());
        (*combo)->setDispatchCode(QStringLiteral("TAF074_All"));
        (*combo)->setDisplayNullText(QStringLiteral("  <全  部>"));
        (*combo)->hide();
    }
    cmbSeeMen->setObjectName(QStringLiteral("cmbSeeMen"));
    cmbEditMen->setObjectName(QStringLiteral("cmbEditMen"));

    DataSetItems.SetName(QStringLiteral("DataSetItems"));
    gridItems = new TDBGrid(ClientArea());
    gridItems->setObjectName(QStringLiteral("gridItems"));
    gridItems->AutoSortMarking = false; // the rows keep their report order
    gridItems->SetDataSet(&DataSetItems);
    // Without tracking, Qt reports mouse moves only while a button is held, and the formula hint
    // would not appear on hovering.
    gridItems->setMouseTracking(true);
    // Two filters are needed because mouse moves arrive at the viewport while key presses arrive
    // at the grid itself.
    gridItems->viewport()->installEventFilter(this);
    gridItems->installEventFilter(this);
    gridItems->OnColumnMoved = [this](int, int) { columnMoved(); };
    area->addWidget(gridItems, 1);
    connect(gridItems, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const TColumn* column = gridItems->gridModel()->column(index.column());
        if (column && column->FieldName().compare(FormulaField, Qt::CaseInsensitive) == 0) SetExpressions();
    });
    // The current row's name cell shows the plain name while editing is on.
    m_scrolled = DataSetItems.AfterScroll.connect([this](TDataSet& ds) {
        // fill() moves the cursor while it appends rows, and those moves must not count as a
        // change of the current row. Otherwise the new row number decides which name cell is shown
        // without its indent, so the viewport is repainted.
        if (m_filling || !ds.Active() || ds.IsEmpty()) return;
        m_currentRowNo = ds.FieldByName(RowNoField).AsInteger();
        gridItems->viewport()->update();
    });

    auto* bottom = new QVBoxLayout;
    // Each pass creates a label and stores it through the member's address. The event filter gives
    // the label its hover hint and its double click.
    for (auto [label, name, caption] : {std::tuple{&lblSeeMen, "lblSeeMen", "【查看人】："}, std::tuple{&lblEditMen, "lblEditMen", "【维护人】："}}) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        *label = new QLabel(ClientArea());
        (*label)->setObjectName(QString::fromLatin1(name));
        (*label)->installEventFilter(this);
        line->addWidget(*label, 1);
        bottom->addLayout(line);
    }
    area->addLayout(bottom);

    // The hint of a formula under the mouse.
    HintEdit = new QTextEdit(this);
    HintEdit->setObjectName(QStringLiteral("HintEdit"));
    HintEdit->setReadOnly(true);
    HintEdit->setFrameShape(QFrame::Box);
    // showHint() sizes the box to its wrapped text, so no scroll bar is wanted.
    HintEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HintEdit->setStyleSheet(QStringLiteral("background: #FFFFE1;"));
    HintEdit->hide();
    // Restarted whenever the mouse enters another cell, so the hint comes up only after 300 ms
    // without such a change.
    HintTimer = new QTimer(this);
    HintTimer->setObjectName(QStringLiteral("HintTimer"));
    HintTimer->setSingleShot(true);
    HintTimer->setInterval(300);
    connect(HintTimer, &QTimer::timeout, this, [this] { showHint(); });
    LabelHintTimer = new QTimer(this);
    LabelHintTimer->setObjectName(QStringLiteral("LabelHintTimer"));
    LabelHintTimer->setSingleShot(true);
    LabelHintTimer->setInterval(1000);
    connect(LabelHintTimer, &QTimer::timeout, this, [this] {
        // Leaving the label clears m_hintLabel, so a null pointer here means there is nothing left
        // to explain.
        if (m_hintLabel) showLabelHint(*m_hintLabel);
    });

    m_actions = std::make_unique<TActionList>(this, QStringLiteral("ActionList1"));
    // Creates an action, stores it in the given member and wraps a function without arguments as
    // its OnExecute, since none of these handlers needs the action that was triggered.
    const auto action = [this](TAction** slot, const char* name, const char* caption, std::function<void()> work) {
        *slot = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        (*slot)->OnExecute = [work = std::move(work)](TAction*) { work(); };
    };
    action(&ActAppen, "ActAppen", "插入项目", [this] { InsertItem(); });
    action(&ActDelete, "ActDelete", "删除项目", [this] { DeleteItem(); });
    action(&ActSetExpressions, "ActSetExpressions", "设置公式", [this] { SetExpressions(); });
    action(&ActionOK, "ActionOK", "保存", [this] { SaveReport(); });
    action(&ActionCancel, "ActionCancel", "关闭", [this] { setModalResult(mrCancel); });
    action(&ActSetSeeMen, "ActSetSeeMen", "设置查看人", [this] { SetMen(0); });
    action(&ActSetEidtMan, "ActSetEidtMan", "设置维护人", [this] { SetMen(1); });
    action(&ActEditReport, "ActEditReport", "编辑", [this] { EditReport(); });
    action(&actExport, "actExport", "导出报表项目", [this] { ExportItems(); });
    action(&actImport, "actImport", "导入报表项目", [this] { ImportItems(); });
    action(&Actsort, "Actsort", "报表属性设置", [this] { SetAttributes(); });
    action(&ActSetTableHead, "ActSetTableHead", "设置自定义字段", [this] { SetTableHead(); });
    // Before the first LoadReport there are no rows and the three actions are disabled. Afterwards
    // at least one row exists, because loading and deleting both put a blank row into an empty
    // list.
    for (TAction* a : {ActAppen, ActDelete, ActSetExpressions})
        a->OnUpdate = [this](TAction* self) { self->setEnabled(!m_items.Rows.empty()); };

    pmOperate = new QMenu(this);
    pmOperate->setObjectName(QStringLiteral("pmOperate"));
    for (TAction* a : {actExport, actImport, Actsort, ActSetTableHead}) pmOperate->addAction(a);
    gridItems->setContextMenuPolicy(Qt::NoContextMenu);
    // Actions added to the widget form its context menu, but only once SetEditMode(true) switches
    // the policy to ActionsContextMenu.
    for (TAction* a : {ActAppen, ActDelete, ActSetExpressions}) gridItems->addAction(a);

    // The button panel, right to left as AddButton adds them.
    for (TAction* a : {ActionCancel, ActSetEidtMan, ActSetSeeMen, ActionOK, ActEditReport}) {
        // For ActionCancel this gives btnActionCancel, the name FormShow searches for; changing
        // the prefix here would lose the initial focus there.
        QPushButton* button = AddButton(u"btn" + a->objectName(), a->text());
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        // A QPushButton does not follow a QAction by itself. Mirroring the change signal is what
        // carries the new caption of ActEditReport and the enabled state of ActionOK to their
        // buttons.
        connect(a, &QAction::changed, button, [button, a] {
            button->setText(a->text());
            button->setEnabled(a->isEnabled());
        });
    }
    // The ActionCancel button added above takes the place of the one the base dialog brings along.
    btnCancel()->hide();

    // Derives the state from m_editMode, so a later UpdateActions agrees with what SetEditMode set
    // directly.
    ActionOK->OnUpdate = [this](TAction* self) { self->setEnabled(m_editMode); };
    SetEditMode(false);
    m_header = new TDefineReportheadFm(this);
    m_header->setWindowFlags(Qt::Window); // a window of its own, out of sight until it is shown
    // The formula dialog is created on first use, owned by this window and reused afterwards. A
    // result of nullopt means that the formula stays as it is, whereas an empty text is a result
    // and clears it.
    EditFormula = [this](const QString& itemNo, const QString& stored) -> std::optional<QString> {
        if (!m_formulaDialog) {
            m_formulaDialog = new TExpressionsSetDialog(this);
            m_formulaDialog->setDataModule(DataModule());
        }
        m_formulaDialog->SetFormula(itemNo, stored);
        if (m_formulaDialog->ShowModal() != mrOk) return std::nullopt;
        return m_formulaDialog->GetStoredText();
    };
    ChooseMen = [this](int which, const QStringList& current) -> std::optional<QStringList> {
        TvqLookUpComboBox2& combo = which == 0 ? *cmbSeeMen : *cmbEditMen;
        // The hidden combo is seeded with the current list so that its dialog opens with the
        // present choice.
        combo.SetValues(current.join(u','));
        combo.ShowMultiSelectDialog();
        const QString value = combo.Value();
        // Several chosen people are signalled by a marker value and their codes read from
        // ChosenKeys; one person is the value itself, and an empty value means everyone, kept as
        // an empty list.
        const QStringList chosen = value == TvqLookUpComboBox2::MultiChoiceKey ? combo.ChosenKeys()
                                   : value.isEmpty()                           ? QStringList()
                                                                               : QStringList{value};
        // An unchanged choice is reported like a cancelled one, which spares SetMen a call to the
        // server.
        if (chosen == current) return std::nullopt;
        return chosen;
    };
    RunDialog = [](TvqDialog& dialog) { return dialog.ShowModal(); };
    // Qt returns an empty name when the user cancels, and the callers treat that as a silent stop.
    ChooseFile = [this](bool save) {
        const QString filter = QStringLiteral("Excel 工作簿 (*.xlsx *.xls)");
        return save ? QFileDialog::getSaveFileName(this, QStringLiteral("导出报表项目"), QString(), filter)
                    : QFileDialog::getOpenFileName(this, QStringLiteral("导入报表项目"), QString(), filter);
    };
}

// The dataset is a member and is destroyed before the child widgets, which go with the base class.
// The grid therefore lets go of it first, and the filters are removed so that late widget events
// do not reach an object already partly destroyed.
TDefineSetPojDlgFRm::~TDefineSetPojDlgFRm()
{
    gridItems->SetDataSet(nullptr);
    gridItems->viewport()->removeEventFilter(this);
    gridItems->removeEventFilter(this);
    btnOperate->removeEventFilter(this);
    lblSeeMen->removeEventFilter(this);
    lblEditMen->removeEventFilter(this);
}

void TDefineSetPojDlgFRm::FormShow()
{
    TvqDialog::FormShow();
    ApplyDialogSize();
    // The button is looked up by name because the constructor keeps no pointer to it.
    if (QPushButton* close = panButton()->findChild<QPushButton*>(QStringLiteral("btnActionCancel"))) close->setFocus();
}

QString TDefineSetPojDlgFRm::ShortFormulaText(const QString& display) { return ShortenedByGbkBytes(display, 70, 68, QStringLiteral("...")); }

// Turns a stored formula into the text people read. Without a data module, or when the conversion
// fails or yields only blanks, the stored text itself is returned, so a formula is not mistaken
// for an empty cell.
QString TDefineSetPojDlgFRm::displayOf(const QString& stored)
{
    if (stored.trimmed().isEmpty()) return {};
    // Built for the first formula that needs it and kept, so filling the grid does not create one
    // for each row.
    if (!m_info && DataModule()) m_info = std::make_unique<formula::TReportSetExpressionsInfo>(DataModule()->DBConn);
    if (!m_info) return stored;
    try {
        // A formula the catalogue cannot read (a function it does not know) is shown as stored, never as nothing.
        const QString shown = m_info->StoredToDisplay(stored, true);
        return shown.trimmed().isEmpty() ? stored : shown;
    } catch (const std::exception&) {
        return stored;
    }
}

// Reads the names in one query and then walks the codes, so the result keeps the order of the list
// and not that of the database. A code without a record stands for itself: for 7 and 3 with only 3
// found, the result is 7 and then the name of 3.
QStringList TDefineSetPojDlgFRm::employeeNames(const QStringList& codes) const
{
    if (codes.isEmpty() || !DataModule()) return {};
    QMap<QString, QString> names;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE ") + keyInCondition(QStringLiteral("EmpNo"), codes));
    // Codes are trimmed before they become map keys; a padded EmpNo would miss its entry in the
    // loop below.
    for (rows->First(); !rows->Eof(); rows->Next()) names.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
    QStringList out;
    for (const QString& code : codes) out << names.value(code, code);
    return out;
}

void TDefineSetPojDlgFRm::refreshLabels()
{
    for (int which : {0, 1}) {
        QLabel* label = which == 0 ? lblSeeMen : lblEditMen;
        const QStringList names = employeeNames(m_lists[which]);
        // An empty list means no restriction and is shown as everyone.
        const QString full = names.isEmpty() ? TvqLookUpComboBox2::AllText : names.join(u',');
        label->setText(ShortenedByGbkBytes(full, 89, 88, QStringLiteral("..")));
        // The full text is kept as the tool tip even though Qt's own tip is suppressed in
        // eventFilter, because showLabelHint reads it from there.
        label->setToolTip(full);
    }
}

// Replaces the whole state of the window, so unsaved rows, choices and pending deletions are lost.
// An empty number prepares a new report: nothing is read and the grid starts with one blank row.
void TDefineSetPojDlgFRm::LoadReport(const QString& reportNo, const QString& reportName)
{
    m_reportNo = reportNo.trimmed();
    m_callerName = reportName;
    m_loaded = false;
    // A fresh object also resets HighestListSn and PendingDeletions; deletions left over from
    // before would otherwise go out with the next save.
    m_items = TDefinitionItems();
    setWindowTitle(reportName.isEmpty() ? QStringLiteral("报表新增窗") : reportName + QStringLiteral("--编辑窗"));
    if (LabelCaption()) LabelCaption()->setText(windowTitle());
    m_lists[0].clear();
    m_lists[1].clear();
    m_fieldNameList.clear();
    edtReportName->clear();
    m_leafPaths.clear();
    if (TvqDM* dm = DataModule(); dm && !m_reportNo.isEmpty()) {
        auto report = bills::openRows(dm->DBConn,
                                      QStringLiteral("SELECT ReportName, ExamineManList, MaintenanceManList, FieldNameList FROM TAF220 WHERE ReportNo = :R"),
                                      {{QStringLiteral("R"), Variant(m_reportNo)}});
        // If the report has no record, name and lists stay empty, but header and items are still
        // read by number.
        if (!report->IsEmpty()) {
            edtReportName->setText(report->Fields(0).AsString().trimmed());
            // Both lists are stored as quoted keys; SaveReport and SetMen turn them back with
            // quotedKeyList.
            m_lists[0] = QuotedListValues(report->Fields(1).AsString());
            m_lists[1] = QuotedListValues(report->Fields(2).AsString());
            m_fieldNameList = report->Fields(3).AsString().trimmed();
        }
        m_header->setDataModule(dm);
        // The header must be loaded before its leaf paths are asked for. Without a field name list
        // m_leafPaths stays empty, which tells fill() to show the formula column.
        m_header->LoadHeader(m_reportNo, m_fieldNameList);
        if (!m_fieldNameList.isEmpty()) m_leafPaths = m_header->LeafPaths();
        // The left join keeps items that have no formula, and the order by ListSn becomes the grid
        // order.
        auto items = bills::openRows(dm->DBConn,
                                     QStringLiteral("SELECT I.ReportProjNo, I.ListSn, I.TextMark, I.FoldRowMark, I.NOPrintMark, I.Level, I.ProjEnterQuan, "
                                                    "I.ReportProjName, F.Expressions FROM TAF221 I LEFT JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo "
                                                    "WHERE I.ReportNo = :R ORDER BY I.ListSn"),
                                     {{QStringLiteral("R"), Variant(m_reportNo)}});
        for (items->First(); !items->Eof(); items->Next()) {
            const auto field = [&](const char* name) -> TField& { return items->FieldByName(QString::fromLatin1(name)); };
            TDefinitionItem item;
            // Counted from the position and not taken from ListSn, so gaps there do no harm:
            // stored numbers 2, 5, 9 give rows 1, 2, 3. Other methods index Rows with RowNo - 1.
            item.RowNo = int(m_items.Rows.size()) + 1;
            item.ReportProjNo = field("ReportProjNo").AsString().trimmed();
            item.ListSn = field("ListSn").AsInteger();
            item.TextMark = field("TextMark").AsInteger() != 0;
            item.FoldRowMark = field("FoldRowMark").AsInteger() != 0;
            item.NOPrintMark = field("NOPrintMark").AsInteger() != 0;
            // A missing level counts as 1, whereas a stored 0 is kept.
            item.Level = field("Level").IsNull() ? 1 : field("Level").AsInteger();
            item.Indent = field("ProjEnterQuan").AsInteger();
            item.Name = field("ReportProjName").AsString().trimmed();
            item.Expressions = field("Expressions").AsString().trimmed();
            // Append numbers from this maximum: after a stored 9 the next new row gets 10.
            m_items.HighestListSn = std::max(m_items.HighestListSn, item.ListSn);
            m_items.Rows.push_back(std::move(item));
        }
    }
    refreshLabels();
    m_loaded = true;
    // Gives the user a row to type into. If it stays blank, the save drops it again.
    if (m_items.Rows.empty()) m_items.Append();
    fill();
    // fill() tries to keep the former position, but a freshly loaded report starts at the top.
    SetCurrentRow(0);
    gridItems->setFocus();
}

// Rebuilds the dataset and the grid columns from m_items. Anything still open in a cell is lost
// here, which is why callers that change rows run postEdits first. While m_filling is set, cursor
// moves are ignored.
void TDefineSetPojDlgFRm::fill()
{
    m_filling = true;
    // CurrentRow() gives -1 for a closed or empty dataset; that becomes the first row.
    const int current = std::max(0, CurrentRow());
    // The handlers are connected to fields of the present definition, so they are released before
    // the fields are redefined and connected again further down.
    m_texts.clear();
    m_edits.clear();
    DataSetItems.Close();
    TFieldDefs& defs = DataSetItems.FieldDefs();
    defs.Clear();
    defs.Add(RowNoField, ftInteger);
    defs.Add(QStringLiteral("ListSn"), ftInteger);
    defs.Add(QStringLiteral("ReportProjNo"), ftString, 20);
    defs.Add(NameField, ftString, 200);
    defs.Add(QStringLiteral("Level"), ftInteger);
    defs.Add(QStringLiteral("ProjEnterQuan"), ftInteger);
    for (const char* mark : {"TextMark", "FoldRowMark", "NOPrintMark"}) defs.Add(QString::fromLatin1(mark), ftBoolean);
    defs.Add(QStringLiteral("Expressions"), ftString, 4000);
    defs.Add(FormulaField, ftString, 200);
    defs.Add(PlainNameField, ftString, 200);
    // One column for each header leaf. They receive no values here and only show the layout of the
    // report.
    for (int f = 0; f < int(m_leafPaths.size()); ++f) defs.Add(LeafField + QString::number(f), ftInteger);
    DataSetItems.CreateDataSet();
    const auto field = [this](const QString& name) -> TField& { return DataSetItems.FieldByName(name); };
    for (const TDefinitionItem& item : m_items.Rows) {
        DataSetItems.Append();
        field(RowNoField).SetValue(Variant(item.RowNo));
        field(QStringLiteral("ListSn")).SetValue(Variant(item.ListSn));
        field(QStringLiteral("ReportProjNo")).SetValue(Variant(item.ReportProjNo));
        // With an indent of 2 the name "Cash" is stored here behind four blanks; PlainNameField
        // below takes it without them.
        field(NameField).SetValue(Variant(item.Indented()));
        field(QStringLiteral("Level")).SetValue(Variant(item.Level));
        field(QStringLiteral("ProjEnterQuan")).SetValue(Variant(item.Indent));
        field(QStringLiteral("TextMark")).SetValue(Variant(item.TextMark));
        field(QStringLiteral("FoldRowMark")).SetValue(Variant(item.FoldRowMark));
        field(QStringLiteral("NOPrintMark")).SetValue(Variant(item.NOPrintMark));
        field(QStringLiteral("Expressions")).SetValue(Variant(item.Expressions));
        // The stored formula and its shortened readable form sit in separate fields, so shortening
        // does not touch what is saved.
        field(FormulaField).SetValue(Variant(ShortFormulaText(displayOf(item.Expressions))));
        field(PlainNameField).SetValue(Variant(item.Name));
        DataSetItems.Post();
    }
    // The dictionary's captions of the items' view, then the editor's own columns.
    SetDisplayLabels(DataSetItems, QStringLiteral("VAF221"));
    // These captions have to follow SetDisplayLabels, which could otherwise replace them.
    field(RowNoField).SetDisplayLabel(QStringLiteral("行号"));
    field(NameField).SetDisplayLabel(QStringLiteral("项目名称"));
    field(FormulaField).SetDisplayLabel(QStringLiteral("项目公式"));
    for (int f = 0; f < DataSetItems.FieldCount(); ++f) {
        TField& each = DataSetItems.Fields(f);
        const bool leaf = each.FieldName().startsWith(LeafField);
        // The digits after the prefix are the index: DefField12 takes the path at 12. An index out
        // of range would give an empty path.
        if (leaf) each.SetDisplayLabel(m_leafPaths.value(each.FieldName().mid(LeafField.size()).toInt()));
        // With header fields the value columns stand where the formula stood.
        each.SetVisible(leaf || each.FieldName() == RowNoField || each.FieldName() == NameField
                        || (each.FieldName() == FormulaField && m_leafPaths.isEmpty()));
    }
    // The grid shows the indented name, the current row's cell the plain one while editing is on; a typed name is
    // kept plain and shown indented.
    m_texts.push_back(field(NameField).OnGetText.connect([this](TField&, QString& text, bool display) {
        const int rowNo = DataSetItems.FieldByName(RowNoField).AsInteger();
        const int indent = DataSetItems.FieldByName(QStringLiteral("ProjEnterQuan")).AsInteger();
        text = DataSetItems.FieldByName(PlainNameField).AsString();
        // The indent is left out when the plain text is asked for, and on the current row in edit
        // mode, so the user edits the name without its leading blanks.
        if (display && !(m_editMode && rowNo == m_currentRowNo)) text = QString(indent * 2, u' ') + text;
    }));
    m_edits.push_back(field(NameField).OnSetText.connect([this](TField& name, const QString& typed) {
        const int rowNo = DataSetItems.FieldByName(RowNoField).AsInteger();
        // A row number outside 1..n has no item behind it, and the typed text is dropped.
        if (rowNo < 1 || rowNo > int(m_items.Rows.size())) return;
        TDefinitionItem& item = m_items.Rows[size_t(rowNo - 1)];
        // The item is changed first because Indented() below builds on the new name. Updating only
        // the fields would show the text but not save it.
        item.Name = typed.trimmed();
        DataSetItems.FieldByName(PlainNameField).SetValue(Variant(item.Name));
        name.SetValue(Variant(item.Indented()));
    }));
    // Columns are derived from the fields, so captions and visibility must be settled before this
    // call.
    buildColumns();
    m_filling = false;
    // The flag is cleared first so that this move counts as a real change of row. If the rows
    // became fewer, the last one is taken: position 4 with 4 rows left becomes 3.
    if (!m_items.Rows.empty()) SetCurrentRow(std::min(current, int(m_items.Rows.size()) - 1));
    m_actions->UpdateActions();
}

// Recreates the grid columns inside one update bracket, then sets widths and groups the header
// columns by their titles.
void TDefineSetPojDlgFRm::buildColumns()
{
    TDBGridColumns& columns = gridItems->Columns();
    columns.BeginUpdate();
    columns.RebuildFromFields(DataSetItems);
    for (int c = 0; c < columns.Count(); ++c) {
        TColumn& column = columns[c];
        const QString name = column.FieldName();
        // Only names are typed into the grid; formulas are changed through SetExpressions.
        column.SetReadOnly(name != NameField);
        if (name == RowNoField) {
            column.SetWidth(48);
            column.SetAlignment(Qt::AlignCenter);
        } else if (name == NameField) {
            column.SetWidth(260);
        } else if (name == FormulaField) {
            column.SetWidth(420);
        } else {
            column.SetWidth(96);
        }
    }
    RegroupColumnsByTitle(columns, 2);
    columns.EndUpdate();
}

void TDefineSetPojDlgFRm::columnMoved()
{
    // The row number and the name keep the first two places; the header columns stay grouped by their paths.
    TDBGridColumns& columns = gridItems->Columns();
    // The row number is put back first, and each index is read afresh. If the name was dragged to
    // the front, moving the number to 0 pushes the name to 1, and the second pass has nothing to
    // do.
    for (const auto& [fieldName, place] : {std::pair{RowNoField, 0}, std::pair{NameField, 1}}) {
        TColumn* column = columns.FindColumnByField(fieldName);
        if (column && column->Index() != place) columns.Move(column->Index(), place);
    }
    RegroupColumnsByTitle(columns, 2);
}

// Brings typed text into the dataset and thereby into m_items. The open editor has to be committed
// first, since that may be what puts the dataset into edit state; Post then finishes the record
// and is skipped when nothing is being edited.
void TDefineSetPojDlgFRm::postEdits()
{
    gridItems->commitOpenEditor();
    if (DataSetItems.Active() && (DataSetItems.State() == dsEdit || DataSetItems.State() == dsInsert)) DataSetItems.Post();
}

// Reads a cell by its zero-based row without moving the cursor, and gives an empty text for a row
// that does not exist.
QString TDefineSetPojDlgFRm::CellText(int row, const QString& fieldName)
{
    if (!DataSetItems.Active() || row < 0 || row >= DataSetItems.RecordCount()) return {};
    return DataSetItems.DisplayTextAt(row, DataSetItems.FieldByName(fieldName).Index());
}

// Sets a name through the grid's model as if it had been typed, instead of writing to m_items
// directly. Row and column are first translated into the model's own positions.
void TDefineSetPojDlgFRm::EditName(int row, const QString& text)
{
    TColumn* column = gridItems->Columns().FindColumnByField(NameField);
    const int c = gridItems->gridModel()->modelColumnOf(column);
    gridItems->model()->setData(gridItems->model()->index(gridItems->gridModel()->modelRow(row), c), text, Qt::EditRole);
    postEdits();
}

// RecNo counts from 1 and the result from 0, so it can index m_items.Rows; -1 means there is no
// current row.
int TDefineSetPojDlgFRm::CurrentRow() const
{
    return DataSetItems.Active() && !DataSetItems.IsEmpty() ? DataSetItems.RecNo() - 1 : -1;
}

void TDefineSetPojDlgFRm::SetCurrentRow(int row)
{
    if (!DataSetItems.Active() || row < 0 || row >= DataSetItems.RecordCount()) return;
    // Open text belongs to the row being left and has to be posted before the cursor moves.
    postEdits();
    DataSetItems.SetRecNo(row + 1);
    // Set here as well as in the scroll handler, so the plain name cell does not depend on the
    // move raising an event.
    m_currentRowNo = DataSetItems.FieldByName(RowNoField).AsInteger();
    gridItems->syncToCursor();
    if (TColumn* name = gridItems->Columns().FindColumnByField(NameField)) gridItems->SetSelectedColumn(name);
    gridItems->viewport()->update();
}

// Switches between viewing, with whole rows selected and a read-only grid, and editing, with
// single cells and the context menu. It changes no data itself; abandoning changes is left to
// EditReport.
void TDefineSetPojDlgFRm::SetEditMode(bool on)
{
    postEdits();
    m_editMode = on;
    gridItems->SetReadOnly(!on);
    gridItems->SetRowSelect(!on);
    gridItems->setContextMenuPolicy(on ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    ActEditReport->setText(on ? QStringLiteral("取消") : QStringLiteral("编辑"));
    edtReportName->setEnabled(on);
    ActionOK->setEnabled(on);
    // The current name cell changes between its indented and plain form with the mode.
    gridItems->viewport()->update();
    if (on) edtReportName->setFocus();
}

// One action both starts and abandons editing, matching the caption SetEditMode gives it.
void TDefineSetPojDlgFRm::EditReport()
{
    if (!m_editMode) {
        SetEditMode(true);
        return;
    }
    if (!m_reportNo.isEmpty()) {
        // Reading the saved report again is what undoes the edits, so this comes before edit mode
        // is left.
        LoadReport(m_reportNo, m_callerName);
        SetEditMode(false);
        return;
    }
    // A new report has no saved state to return to; giving it up closes the window, after a
    // question.
    if (messageBox(this, QStringLiteral("你确定取消新增吗？"), QStringLiteral("消息"), MB_YESNO | MB_ICONQUESTION) == IDYES) setModalResult(mrCancel);
}

void TDefineSetPojDlgFRm::appendRow()
{
    // fill() closes the dataset, so the text of an open cell must reach m_items before that.
    postEdits();
    m_items.Append();
    fill();
    SetCurrentRow(int(m_items.Rows.size()) - 1);
}

void TDefineSetPojDlgFRm::InsertItem()
{
    postEdits();
    // The new row takes the place of the current one: with index 2 current, the position is 3, and
    // index 2 is current again afterwards. Without a current row it goes to the top.
    const int at = std::max(0, CurrentRow()) + 1;
    m_items.Insert(at);
    fill();
    SetCurrentRow(at - 1);
}

void TDefineSetPojDlgFRm::DeleteItem()
{
    postEdits();
    // Taken before fill() rebuilds the dataset. Afterwards the cursor stays at the same place, now
    // the following row, or goes to the new last row; Delete leaves at least a blank one.
    const int row = CurrentRow();
    if (row < 0) return;
    m_items.Delete(row + 1);
    fill();
    SetCurrentRow(std::min(row, int(m_items.Rows.size()) - 1));
}

void TDefineSetPojDlgFRm::SetExpressions()
{
    postEdits();
    int row = CurrentRow();
    if (row < 0) {
        if (m_items.Rows.empty()) {
            messageBox(this, QStringLiteral("没有可设置的报表项目！"), TipCaption, MB_OK | MB_ICONINFORMATION);
            return;
        }
        row = 0;
        SetCurrentRow(0);
    }
    // The dataset is filled in the order of Rows, so the grid position is also the index. The
    // reference is held while the dialog is open, so Rows must not grow or shrink meanwhile.
    TDefinitionItem& item = m_items.Rows[size_t(row)];
    // A row marked as text is only a label and takes no formula.
    if (item.TextMark) {
        messageBox(this, QStringLiteral("标签项不能设置数据来源！"), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::optional<QString> stored;
    {
        WaitCursor wait;
        stored = EditFormula ? EditFormula(item.ReportProjNo, item.Expressions) : std::nullopt;
    }
    if (!stored) return;
    // The row keeps the formula and shows its shortened display text; only a save writes it.
    item.Expressions = stored->trimmed();
    // Only two fields of this record change, so it is edited in place, without the full rebuild
    // that fill() would do.
    DataSetItems.Edit();
    DataSetItems.FieldByName(QStringLiteral("Expressions")).SetValue(Variant(item.Expressions));
    DataSetItems.FieldByName(FormulaField).SetValue(Variant(ShortFormulaText(displayOf(item.Expressions))));
    DataSetItems.Post();
}

// Gives the whole formula, which the grid shows shortened. An empty one yields a prompt to
// double-click, but only in edit mode.
QString TDefineSetPojDlgFRm::FormulaHint(int row) const
{
    if (row < 0 || row >= int(m_items.Rows.size())) return {};
    const QString& stored = m_items.Rows[size_t(row)].Expressions;
    // The cast is needed because displayOf may create the cached catalogue on its first use.
    if (!stored.isEmpty()) return const_cast<TDefineSetPojDlgFRm*>(this)->displayOf(stored);
    return m_editMode ? QStringLiteral("双击进行项目公式设置") : QString();
}

void TDefineSetPojDlgFRm::showHint()
{
    // The cell is kept as a point with the column in x and the row in y. The mouse may have left
    // the cells or the current row may have changed since the timer started, so both are checked
    // now; only the current row gets a hint.
    const int row = m_hintCell.y();
    const TColumn* column = gridItems->gridModel()->column(m_hintCell.x());
    if (!column || column->FieldName() != FormulaField || row != CurrentRow()) return;
    const QString text = FormulaHint(row);
    if (text.isEmpty()) return;
    HintEdit->setPlainText(text);
    const QFontMetrics metrics(HintEdit->font());
    const int width = 300;
    // The wrapped height divided by the line height gives the lines: 45 pixels at 15 each make 3.
    // With a character height of 16 the box below becomes 3 * 20 + 7 = 67 pixels high.
    const int lines = std::max(1, int(metrics.boundingRect(QRect(0, 0, width - 8, 10000), Qt::TextWordWrap, text).height() / metrics.height()));
    HintEdit->resize(width, lines * (metrics.boundingRect(QStringLiteral("高")).height() + 4) + 7);
    // The box is a child of the window and not of the grid, so the mouse point goes from the
    // viewport through screen coordinates to the window.
    QPoint at = mapFromGlobal(gridItems->viewport()->mapToGlobal(m_hintMouse)) + QPoint(17, 20);
    // Keeps 6 pixels free at the right: in a window 780 wide, the 300 wide box starts at 474 at
    // most.
    if (at.x() + HintEdit->width() > this->width() - 6) at.setX(this->width() - 6 - HintEdit->width());
    HintEdit->move(at);
    HintEdit->raise();
    HintEdit->show();
}

// The strip directly under a label, as high as the label and ending 6 pixels before the window's
// right edge. For a label at x 90 in a window 780 wide that is 684 pixels; the width does not go
// below 0.
QRect TDefineSetPojDlgFRm::LabelHintArea(const QLabel& label) const
{
    const QPoint below = label.mapTo(this, QPoint(0, label.height()));
    return {below, QSize(std::max(0, width() - 6 - below.x()), label.height())};
}

void TDefineSetPojDlgFRm::showLabelHint(QLabel& label)
{
    const QString text = label.toolTip();
    if (text.isEmpty()) return;
    const QRect area = LabelHintArea(label);
    QString shown = text.toHtmlEscaped();
    // A long list wraps within the room left of the form's right edge.
    if (QFontMetrics(QToolTip::font()).horizontalAdvance(text) > area.width() - 8)
        shown = QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>").arg(area.width() - 8).arg(shown);
    // The tip is placed a little right of and below the point it is given: that offset is taken back.
    QToolTip::showText(mapToGlobal(area.topLeft()) - QPoint(2, 16), shown, &label, {}, LabelHintShowMs);
}

// True means the operation may go on: the report has a number and is not being edited. Otherwise
// the user is told why; editingMessage is used for a saved report in edit mode, if the caller gave
// one.
bool TDefineSetPojDlgFRm::needsSavedReport(const QString& message, const QString& editingMessage)
{
    if (!m_reportNo.isEmpty() && !m_editMode) return true;
    messageBox(this, m_reportNo.isEmpty() || editingMessage.isEmpty() ? message : editingMessage, TipCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

// Checks, saves and reloads, returning true only after the server accepted the report. The name is
// checked by its text first, then against the database, then the items; the first refusal is shown
// and ends the save.
bool TDefineSetPojDlgFRm::SaveReport()
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    // A cell still being typed into gives its text up first.
    postEdits();
    const QString name = edtReportName->text().trimmed();
    std::optional<QString> refused = TDefinitionItems::CheckReportName(name);
    if (!refused) {
        // A statement template or another report of that name.
        auto same = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT 1 FROM TAC061 WHERE TemplateName = :N UNION ALL "
                                                   "SELECT 1 FROM TAF220 WHERE ReportName = :N2 AND ReportNo <> :R"),
                                    {{QStringLiteral("N"), Variant(name)}, {QStringLiteral("N2"), Variant(name)}, {QStringLiteral("R"), Variant(m_reportNo)}});
        if (!same->IsEmpty()) refused = QStringLiteral("此报表名称已存在，请重新输入。");
    }
    if (!refused) refused = m_items.CheckItems();
    if (refused) {
        messageBox(this, *refused, ErrorCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    // Unnamed rows are dropped from a copy, so after a failed call the grid and m_items still
    // match, blank rows included.
    TDefinitionItems saved = m_items;
    // Must run before the call is built, because it adds the numbers of dropped saved items to
    // PendingDeletions and closes the numbering.
    saved.DropUnnamed();
    QString made;
    try {
        WaitCursor wait;
        // Name, both lists, all rows and the deletions travel in one call, which leaves no
        // half-saved state between several statements on this side.
        auto call = bills::callProcedure(dm->DBConn, QStringLiteral("DynamicReportSave;1"),
                                         {{QStringLiteral("@ReportNo"), Variant(m_reportNo)},
                                          {QStringLiteral("@ReportName"), Variant(name)},
                                          {QStringLiteral("@ExamineManList"), Variant(quotedKeyList(m_lists[0]))},
                                          {QStringLiteral("@MaintenanceManList"), Variant(quotedKeyList(m_lists[1]))},
                                          {QStringLiteral("@Items"), Variant(saved.SaveLines())},
                                          {QStringLiteral("@Deleted"), Variant(saved.PendingDeletions)}});
        made = call->Parameters().ParamByName(QStringLiteral("@NewReportNo")).Value.toStringOr(QString());
    } catch (const std::exception& e) {
        // The server saves all of it or nothing: the rows stay for another try.
        messageBox(this, refusalOf(e), ErrorCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    // The number returned by the server matters only for a new report; from here on the window
    // edits a saved one.
    if (m_reportNo.isEmpty()) m_reportNo = made.trimmed();
    messageBox(this, QStringLiteral("保存成功！"), TipCaption, MB_OK | MB_ICONINFORMATION);
    // Reading back brings the numbers the server gave to new items and starts with no pending
    // deletions.
    LoadReport(m_reportNo, m_callerName);
    SetEditMode(false);
    return true;
}

// For a saved report the choice is written at once and does not wait for SaveReport. m_lists
// changes only after that call succeeded, so labels and later saves keep the old list when it is
// refused.
void TDefineSetPojDlgFRm::SetMen(int which)
{
    std::optional<QStringList> picked;
    {
        WaitCursor wait;
        if (ChooseMen) picked = ChooseMen(which, m_lists[which]);
    }
    // Covers a cancelled dialog, an unchanged choice and a missing ChooseMen alike.
    if (!picked) return;
    const QStringList chosen = *picked;
    if (!m_reportNo.isEmpty()) {
        try {
            bills::callProcedure(DataModule()->DBConn, QStringLiteral("DynamicReportLists;1"),
                                 {{QStringLiteral("@ReportNo"), Variant(m_reportNo)},
                                  {QStringLiteral("@Which"), Variant(which)},
                                  {QStringLiteral("@List"), Variant(quotedKeyList(chosen))}});
        } catch (const std::exception& e) {
            messageBox(this, refusalOf(e), TipCaption, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    // A new report keeps the choice for its first save.
    m_lists[which] = chosen;
    refreshLabels();
}

// Passes a copy of the items to the attributes dialog, which is created once and reused. After OK
// the report is read again instead of copying the changes back.
void TDefineSetPojDlgFRm::SetAttributes()
{
    if (!needsSavedReport(QStringLiteral("请先保存报表后，再进行属性设置！"))) return;
    if (!m_attributes) {
        m_attributes = new TDefReportAttDlgFm(this);
        m_attributes->setDataModule(DataModule());
    }
    std::vector<TReportItemAttributes::Row> rows;
    for (const TDefinitionItem& item : m_items.Rows) {
        // An item without a number, such as the blank row of an empty report, is unknown to the
        // server and left out.
        if (item.ReportProjNo.isEmpty()) continue;
        TReportItemAttributes::Row row;
        row.ReportProjNo = item.ReportProjNo;
        row.Name = item.Name;
        row.Level = item.Level;
        row.Indent = item.Indent;
        row.TextMark = item.TextMark;
        row.FoldRowMark = item.FoldRowMark;
        // The meaning is reversed here: NOPrintMark set gives Printed false.
        row.Printed = !item.NOPrintMark;
        row.HasExpression = !item.Expressions.isEmpty();
        // The position in the grid is passed on, not the stored ListSn, which may have gaps.
        row.ListSn = item.RowNo;
        rows.push_back(row);
    }
    m_attributes->LoadItems(m_reportNo, std::move(rows));
    if (RunDialog(*m_attributes) == mrOk) LoadReport(m_reportNo, m_callerName);
}

// Uses the header window that LoadReport has already filled. The reload after OK is needed because
// the header's leaves decide which columns the grid has.
void TDefineSetPojDlgFRm::SetTableHead()
{
    if (!needsSavedReport(QStringLiteral("请先保存报表后，再进行设置！"))) return;
    if (RunDialog(*m_header) == mrOk) LoadReport(m_reportNo, m_callerName);
}

void TDefineSetPojDlgFRm::ExportItems()
{
    if (!needsSavedReport(QStringLiteral("请先保存报表后，再进行导出操作！"))) return;
    const QString file = ChooseFile ? ChooseFile(true) : QString();
    if (file.isEmpty()) return;
    std::vector<TExchangedItem> items;
    // Only name, level and indent are exported; formulas and marks stay behind.
    for (const TDefinitionItem& item : m_items.Rows) items.push_back({item.Name, item.Level, item.Indent});
    try {
        ExportReportItems(file, std::move(items));
    } catch (const std::exception& e) {
        messageBox(this, refusalOf(e), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    messageBox(this, QStringLiteral("导出成功！"), TipCaption, MB_OK | MB_ICONINFORMATION);
}

void TDefineSetPojDlgFRm::ImportItems()
{
    // The import is given the connection and the report number and not m_items, and the reload
    // afterwards would discard open edits. Edit mode therefore gets a message of its own.
    if (!needsSavedReport(QStringLiteral("请先保存报表后，再进行导入操作！"), QStringLiteral("请先保存或取消编辑后，再进行导入操作！"))) return;
    const QString file = ChooseFile ? ChooseFile(false) : QString();
    if (file.isEmpty()) return;
    try {
        WaitCursor wait;
        ImportReportItems(DataModule()->DBConn, m_reportNo, file);
    } catch (const std::exception& e) {
        messageBox(this, refusalOf(e), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Reloaded before the message, so the grid behind it already shows the imported items.
    LoadReport(m_reportNo, m_callerName);
    messageBox(this, QStringLiteral("导入成功！"), TipCaption, MB_OK | MB_ICONINFORMATION);
}

// Handles hover, double click and keys for the watched widgets. Returning true ends an event here;
// the others go on to the base dialog.
bool TDefineSetPojDlgFRm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnOperate && event->type() == QEvent::Enter) {
        // The operations open below their button as the mouse comes over it.
        m_actions->UpdateActions();
        pmOperate->popup(btnOperate->mapToGlobal(QPoint(0, btnOperate->height())));
    } else if ((watched == lblSeeMen || watched == lblEditMen) && event->type() == QEvent::ToolTip) {
        return true; // the label's own hint below (LabelHintTimer)
    } else if ((watched == lblSeeMen || watched == lblEditMen) && event->type() == QEvent::Enter) {
        m_hintLabel = static_cast<QLabel*>(watched);
        LabelHintTimer->start();
    } else if ((watched == lblSeeMen || watched == lblEditMen) && event->type() == QEvent::Leave) {
        LabelHintTimer->stop();
        m_hintLabel = nullptr;
    } else if ((watched == lblSeeMen || watched == lblEditMen) && event->type() == QEvent::MouseButtonDblClick) {
        TAction* a = watched == lblSeeMen ? ActSetSeeMen : ActSetEidtMan;
        // A disabled action is not run, but the double click is consumed either way.
        if (a->isEnabled()) a->trigger();
        return true;
    } else if (watched == gridItems->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = gridItems->indexAt(at);
        const QPoint cell(index.column(), index.row());
        // Moves within one cell do not restart the timer. m_hintMouse is therefore the point where
        // the mouse entered the cell, and the box is placed from there.
        if (cell != m_hintCell) {
            HintEdit->hide();
            m_hintCell = cell;
            m_hintMouse = at;
            HintTimer->start();
        }
    } else if (watched == gridItems && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool last = CurrentRow() == int(m_items.Rows.size()) - 1;
        // Down on the last row adds a row in edit mode; elsewhere the key is left to the grid.
        if (key->key() == Qt::Key_Down && last && m_editMode) {
            appendRow();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!last) SetCurrentRow(CurrentRow() + 1);
            else if (m_editMode) appendRow();
            // Enter goes to the next row, or adds one after the last in edit mode. It is consumed
            // even when nothing happens, so it does not travel on to the grid or the dialog.
            return true;
        }
    }
    return TvqDialog::eventFilter(watched, event);
}

} // namespace orvia::modules::dynamic
