/*
 * Picks the source of a formula: a function, a whole report, or the items of a report ticked as
 * added or subtracted. SetFetchKind turns the tab into a kind, shows the matching list and loads
 * it from the database; kind 2 shows the items when ItemMode is set and the reports otherwise. The
 * vectors m_functions, m_reports and m_items run parallel to the rows of their widgets, so a row
 * number is enough to find the entry. Accept checks the choice, after which GetResultKey and
 * GetResultText hand it to the caller.
 */
#include "framework/forms/formula/TSetFetchDataForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A function's name and description wrapped in rows of 32: centred when they fit, else from 2 pixels below the top.
class TWrappedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int RowHeight = 32;
    // Where the text of that height starts in a row of the given one.
    static int TextTop(int rowTop, int rowHeight, int textHeight)
    {
        // In a row of 32, a text 16 high starts 8 pixels down; one 48 high starts 2 pixels down
        // and loses its end, not its beginning.
        return textHeight > rowHeight ? rowTop + 2 : rowTop + (rowHeight - textHeight) / 2;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style draws background, selection and focus from a copy whose text has been emptied;
        // the text is then drawn separately, since its position is worked out here.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const QRect area = option.rect.adjusted(2, 0, -2, 0);
        const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        // The height of 10000 is only room to measure in: the width forces the wrapping, and the
        // result is the height the wrapped text needs.
        const int height = option.fontMetrics.boundingRect(area.x(), 0, area.width(), 10000, flags, text).height();
        const QRect textRect(area.x(), TextTop(area.y(), area.height(), height), area.width(), area.bottom() - TextTop(area.y(), area.height(), height));
        painter->save();
        // Text higher than the row would otherwise run over the rows below.
        painter->setClipRect(option.rect);
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->drawText(textRect, flags, text);
        painter->restore();
    }
};

// Without the editable flag the cell can be selected but not typed into.
QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The tick can be changed by the user although the cell's text cannot.
QTableWidgetItem* tick(bool on)
{
    auto* item = cell(QString());
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

// Builds the widgets and connections; no list is loaded and no kind is set here. That is left to
// SetFetchKind, and ObjectNo, ItemMode and the other inputs it reads should be set before it runs.
TSetFetchDataForm::TSetFetchDataForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetFetchDataForm"));
    setWindowTitle(QStringLiteral("系统公式取数"));
    resize(640, 420);
    auto* area = new QVBoxLayout(ClientArea());
    TabControl = new QTabBar(ClientArea());
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->addTab(QStringLiteral("系统公式取数"));
    TabControl->addTab(QStringLiteral("报表项目取数"));
    area->addWidget(TabControl);
    gridTAF224 = new QTableWidget(0, 2, ClientArea());
    gridTAF224->setObjectName(QStringLiteral("gridTAF224"));
    gridTAF224->setHorizontalHeaderLabels({QStringLiteral("公式名称"), QStringLiteral("公式说明")});
    gridTAF224->setColumnWidth(0, 173);
    gridTAF224->setColumnWidth(1, 432 - 173);
    gridTAF224->horizontalHeader()->setStretchLastSection(true);
    gridTAF224->setWordWrap(true);
    // Fixed rows keep the height that the delegate centres its text in; long descriptions are cut
    // off and do not stretch the row.
    gridTAF224->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridTAF224->verticalHeader()->setDefaultSectionSize(TWrappedCellDelegate::RowHeight);
    gridTAF224->setItemDelegate(new TWrappedCellDelegate(gridTAF224));
    gridTAF224->setSelectionBehavior(QAbstractItemView::SelectRows);
    area->addWidget(gridTAF224, 1);
    RelevancySubjectList = new QListWidget(ClientArea());
    RelevancySubjectList->setObjectName(QStringLiteral("RelevancySubjectList"));
    area->addWidget(RelevancySubjectList, 1);
    datasetTreeDSGrid = new QTableWidget(0, 3, ClientArea());
    datasetTreeDSGrid->setObjectName(QStringLiteral("datasetTreeDSGrid"));
    datasetTreeDSGrid->setHorizontalHeaderLabels({QStringLiteral("加项"), QStringLiteral("减项"), QStringLiteral("报表项目名称")});
    datasetTreeDSGrid->horizontalHeader()->setStretchLastSection(true);
    area->addWidget(datasetTreeDSGrid, 1);
    OriginMemo = new QTextEdit(ClientArea());
    OriginMemo->setObjectName(QStringLiteral("OriginMemo"));
    OriginMemo->setReadOnly(true);
    OriginMemo->setMaximumHeight(60);
    area->addWidget(OriginMemo);
    // Tabs count from 0 and kinds from 1. The connection is made after the tabs are added, because
    // adding the first one already changes the current tab and would start a load from the
    // constructor.
    connect(TabControl, &QTabBar::currentChanged, this, [this](int index) { SetFetchKind(index + 1); });
    // fillItems raises this signal for the cells it sets; without the m_filling test each would
    // call SetTick, which fills the grid again. Column 0 is the addition, column 1 the
    // subtraction, and the name in column 2 has no tick.
    connect(datasetTreeDSGrid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_filling || column > 1) return;
        SetTick(row, column == 0, datasetTreeDSGrid->item(row, column)->checkState() == Qt::Checked);
    });
    QPushButton* clear = AddButton(QStringLiteral("btnClear"), QStringLiteral("清除"));
    // Clears both marks of every item, then redraws the grid and the preview from m_items.
    connect(clear, &QPushButton::clicked, this, [this] {
        for (TItemTick& row : m_items) row.Addition = row.Subtrahend = false;
        fillItems();
    });
    QPushButton* ok = AddButton(QStringLiteral("BitBtn22"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    // A double click on a function or a report does the same as OK, including the checks in
    // Accept.
    connect(gridTAF224, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(RelevancySubjectList, &QListWidget::itemDoubleClicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Runs on each change of tab and loads the list anew, so a row picked earlier is not kept, and in
// item mode the ticks go back to InitialSelection. Without a data module only the visibility and
// the title change.
void TSetFetchDataForm::SetFetchKind(int kind)
{
    m_kind = kind;
    TvqDM* dm = DataModule();
    gridTAF224->setVisible(kind == 1);
    datasetTreeDSGrid->setVisible(ItemMode && kind == 2);
    RelevancySubjectList->setVisible(kind == 2 && !ItemMode);
    OriginMemo->setVisible(kind == 2);
    setWindowTitle(QStringLiteral("公式设置窗"));
    if (!dm) return;
    if (kind == 1) {
        // The functions the object's statements may call; an empty object offers those of every object.
        const QString filter = ObjectNo.trimmed().isEmpty() ? QStringLiteral("SELECT CalcExpressions FROM TAC030")
                                                            : QStringLiteral("SELECT CalcExpressions FROM TAC030 WHERE ReportObjectNo = :O");
        bills::SqlArgs args;
        // Pushed under the same condition that puts :O into the statement, so the two always
        // agree. An ObjectNo that is not a number is passed as 0.
        if (!ObjectNo.trimmed().isEmpty()) args.push_back({QStringLiteral("O"), Variant(ObjectNo.trimmed().toInt())});
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT GetDataProcNo, GetDataProcName, ExpressionsExp FROM TAF224 WHERE StorageProc IN (") + filter
                                        + QStringLiteral(") ORDER BY GetDataProcNo"),
                                    args);
        m_functions.clear();
        gridTAF224->setRowCount(0);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            // Added together with the grid row, so m_functions[r] belongs to row r; GetResultKey
            // and GetResultText rely on that. Sorting the grid alone would break it.
            m_functions.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
            const int r = gridTAF224->rowCount();
            gridTAF224->insertRow(r);
            gridTAF224->setItem(r, 0, cell(rows->Fields(1).AsString().trimmed()));
            gridTAF224->setItem(r, 1, cell(rows->Fields(2).AsString()));
        }
        // Makes the first function current, so OK works at once. With no functions there is no
        // current row, and Accept refuses.
        if (gridTAF224->rowCount() > 0) gridTAF224->selectRow(0);
    } else if (ItemMode) {
        LoadReportItems();
    } else {
        // Reports and templates share one list ordered by name, with a template's number and name
        // standing in the report columns. UNION ALL removes no duplicates.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM (SELECT ReportNo, ReportName FROM TAF220 UNION ALL "
                                                               "SELECT TemplateNo AS ReportNo, TemplateName AS ReportName FROM TAC061) AS TEMP1 "
                                                               "ORDER BY ReportName"));
        m_reports.clear();
        RelevancySubjectList->clear();
        for (rows->First(); !rows->Eof(); rows->Next()) {
            m_reports.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
            RelevancySubjectList->addItem(rows->Fields(1).AsString().trimmed());
        }
    }
}

// Fills m_items from the report tree, applies InitialSelection and draws the grid. Without a data
// module the items and the report name end up empty, and the grid is still redrawn to show that.
void TSetFetchDataForm::LoadReportItems()
{
    m_items.clear();
    m_itemReportName.clear();
    TvqDM* dm = DataModule();
    if (dm) {
        // The template counts only if it belongs to the current object; otherwise templateNo stays
        // empty and no item is listed.
        auto templates = bills::openRows(dm->DBConn, QStringLiteral("SELECT TemplateNo FROM TAC061 WHERE ReportObjectNo = :O AND TemplateNo = :T"),
                                         {{QStringLiteral("O"), Variant(ObjectNo.trimmed().toInt())}, {QStringLiteral("T"), Variant(ItemTemplateNo)}});
        const QString templateNo = templates->IsEmpty() ? QString() : templates->Fields(0).AsString().trimmed();
        TADOStoredProc tree;
        tree.Prepare(dm->DBConn, QStringLiteral("GetReportTreeEx;1"));
        tree.Parameters().Items(1).SetValue(Variant(QString()));
        tree.Parameters().Items(2).SetValue(Variant(templateNo));
        tree.Open();
        for (tree.First(); !tree.Eof(); tree.Next()) {
            // Taken before the rows are sorted out below, so a row that gives no item can still
            // supply the report's name. The first name that is not blank wins.
            if (m_itemReportName.isEmpty()) m_itemReportName = tree.FieldByName(QStringLiteral("ReportName")).AsString().trimmed();
            // Rows marked as text do not become items that can be ticked.
            if (templateNo.isEmpty() || tree.FieldByName(QStringLiteral("TextMark")).AsBoolean()) continue;
            // With a ParentProjNo only its direct children are taken; deeper descendants carry
            // another parent and drop out. An empty one takes all levels.
            if (!ParentProjNo.isEmpty() && tree.FieldByName(QStringLiteral("ParentReportProjNo")).AsString().trimmed() != ParentProjNo) continue;
            m_items.push_back({tree.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed(),
                               tree.FieldByName(QStringLiteral("ReportProjName")).AsString().trimmed(), true, false});
        }
    }
    // Has to follow the loading, since it works on the finished items, and come before fillItems,
    // which copies their marks into the grid.
    ApplyInitialSelection(m_items, InitialSelection);
    fillItems();
}

// Rebuilds the whole grid from m_items, which holds the real state; the grid only shows it. The
// preview is renewed last, so each change that ends here keeps grid and formula in step.
void TSetFetchDataForm::fillItems()
{
    m_filling = true;
    datasetTreeDSGrid->setRowCount(int(m_items.size()));
    for (int r = 0; r < int(m_items.size()); ++r) {
        datasetTreeDSGrid->setItem(r, 0, tick(m_items[size_t(r)].Addition));
        datasetTreeDSGrid->setItem(r, 1, tick(m_items[size_t(r)].Subtrahend));
        datasetTreeDSGrid->setItem(r, 2, cell(m_items[size_t(r)].Name));
    }
    m_filling = false;
    refreshPreview();
}

// Ticking the subtraction of a row that was added sets Subtrahend and clears Addition; unticking
// it then leaves both off, and the item is in neither group. The grid is refilled because the cell
// in the other column may have to lose its tick.
void TSetFetchDataForm::SetTick(int row, bool addition, bool on)
{
    if (row < 0 || row >= int(m_items.size())) return;
    TItemTick& item = m_items[size_t(row)];
    (addition ? item.Addition : item.Subtrahend) = on;
    if (on) (addition ? item.Subtrahend : item.Addition) = false; // a row is added or subtracted, not both
    fillItems();
}

// Uses the same report name and items that Accept builds the final formula from.
void TSetFetchDataForm::refreshPreview() { OriginMemo->setPlainText(ItemFormulaPreview(m_itemReportName, m_items)); }

QString TSetFetchDataForm::GetResultKey() const
{
    if (m_kind == 1) {
        const int r = gridTAF224->currentRow();
        // No current row gives -1 and so an empty key, which Accept takes as nothing chosen.
        return r >= 0 && r < int(m_functions.size()) ? m_functions[size_t(r)].first : QString();
    }
    const int r = RelevancySubjectList->currentRow();
    return r >= 0 && r < int(m_reports.size()) ? m_reports[size_t(r)].first : QString();
}

QString TSetFetchDataForm::GetResultText() const
{
    // Built by Accept, so it is current only after Accept has run; ticks changed later are not in
    // it.
    if (m_kind == 2 && ItemMode) return m_resultText;
    if (m_kind == 1) {
        const int r = gridTAF224->currentRow();
        return r >= 0 && r < int(m_functions.size()) ? m_functions[size_t(r)].second : QString();
    }
    // For a report the text is its number, the same as the key, and not the name shown in the
    // list.
    return GetResultKey();
}

// True lets the callers close the dialog with mrOk; false leaves it open after a message. Item
// mode has no check: the formula is built from whatever is ticked, even if nothing is.
bool TSetFetchDataForm::Accept()
{
    if (m_kind == 2 && ItemMode) {
        m_resultText = BuildItemFormula(m_itemReportName, m_items);
        return true;
    }
    if (m_kind == 1 && GetResultKey().isEmpty()) {
        messageBox(this, QStringLiteral("必须选择公式。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (m_kind == 2 && GetResultKey().isEmpty()) {
        messageBox(this, QStringLiteral("必须选择报表。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia
