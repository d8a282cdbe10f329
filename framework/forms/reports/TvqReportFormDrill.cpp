// From a report's cells to what lies behind them: a detail row's bill, the
// rows behind a value of a formatted page, a group opened or closed from its
// level columns, and one of the bills a row references.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/controls/TGridStyle.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/reports/TRecordNodeTree.h"
#include "framework/forms/reports/TReportReViewDialog.h"
#include "framework/controls/TGroupProcess.h"
#include "framework/data/bills/BillSql.h"
#include "framework/registry/TTraceReportData.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/reports/ActiveReport.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include "framework/forms/reports/TVQReportShowBlNoFm.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

// The function-local static is one chooser shared by all forms, returned by reference so that a
// caller can assign it. OpenLinkedBill uses it in place of its own dialog once a row has more than
// one bill. It takes and returns a flat list of kind, number and column triples; returning fewer
// than three entries opens nothing.
std::function<QStringList(QWidget*, const QStringList&)>& TvqReportFormExtend::BillChooser()
{
    static std::function<QStringList(QWidget*, const QStringList&)> chooser;
    return chooser;
}

// Takes a zero-based grid row. Pages of kind 0 lead to bills and pages of kind 1 to the rows
// behind a value; other kinds ignore the click.
void TvqReportFormExtend::ReportListCellClick(int row, const QString& fieldName)
{
    if (PlainView || row < 0 || !GridConnect.Active() || row >= GridConnect.RecordCount())
        return;
    const TPageRecord* page = Pages ? Pages->GetActivePage() : nullptr;
    if (!page)
        return;
    // Record numbers start at 1, so grid row 0 is record 1. The drill methods read the current
    // record, so this has to come before they are called.
    GridConnect.SetRecNo(row + 1);
    if (page->Kind == 0)
        DrillDownCell(fieldName);
    else if (page->Kind == 1)
        ReviewGroupRows(row, fieldName);
}

// Acts on detail rows alone. A result without the RcdFlg field gives no way to tell the level, so
// nothing opens.
void TvqReportFormExtend::DrillDownCell(const QString& fieldName)
{
    const TField* flag = GridConnect.FindField(QStringLiteral("RcdFlg"));
    if (!flag || flag->Value().toIntOr(0) != TRecordNode::DetailLevel || fieldName.isEmpty())
        return;
    // The serial view comes first; the source bill is opened when that view declines the click.
    if (OpenSerialsInStock(fieldName))
        return;
    OpenSourceBill(fieldName);
}

// Returns true when the view was opened, which ends the click. Each false hands the cell back to
// DrillDownCell for its source bill.
bool TvqReportFormExtend::OpenSerialsInStock(const QString& fieldName)
{
    using SerialsInStock = void(QWidget*, const QString& depot, const QString& product);
    // The view is looked up by name in a registry, not linked in, so the pointer may be null and
    // is tested below before any query runs.
    const auto* view = TVQMethodRegist::GetMethod<SerialsInStock>(u"TDepotListNoStockFrm");
    const TField* depot = GridConnect.FindField(QStringLiteral("DepotNo"));
    const TField* product = GridConnect.FindField(QStringLiteral("PrdWithinNo"));
    if (!view || !depot || !product || !DataModule() || !SerialStockColumns.contains(fieldName, Qt::CaseInsensitive))
        return false;
    const QString depotNo = depot->AsString().trimmed(), productNo = product->AsString().trimmed();
    if (depotNo.isEmpty() || productNo.isEmpty())
        return false;
    // This queries the database on each click that gets this far, so the checks that need no query
    // stand before it. A product with no row, or with a mark other than 1, has no serials to show.
    auto managed = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ListNoManageMark FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                   {{QStringLiteral("Prd"), productNo}});
    if (managed->IsEmpty() || managed->Fields(0).AsInteger() != 1)
        return false;
    (*view)(this, depotNo, productNo);
    return true;
}

void TvqReportFormExtend::ReviewGroupRows(int row, const QString& fieldName)
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    auto* report = node ? dynamic_cast<TActiveReport*>(node->ReportData()) : nullptr;
    // The grid row counts from the node's first displayed row: with FirstRow 40, a click on row 3
    // means visible record 43. A null result means the row has no record behind it.
    TRecordNode* item = report ? node->VisibleAt(node->FirstRow + row) : nullptr;
    if (!item || !GridConnect.FindField(fieldName))
        return;
    WaitCursor wait;
    // The row set belongs to this method and lives until ShowReviewForm returns. Null, inactive
    // and empty sets all end quietly, without an empty window.
    std::unique_ptr<TDataSet> rows = report->OpenCellSource(*item, fieldName);
    if (rows && rows->Active() && !rows->IsEmpty())
        ShowReviewForm(*rows);
}

// Shows the rows in a window that is built on the first call and kept. Later calls replace just
// the data, the title and the columns, so a new review overwrites the one before it.
void TvqReportFormExtend::ShowReviewForm(TDataSet& rows)
{
    ReViewDataSet.Close();
    ReViewDataSet.Clone(rows);
    SetupDataSetFields(ReViewDataSet);
    if (!m_reviewWindow) {
        m_reviewWindow = std::make_unique<TForm>(this);
        m_reviewWindow->setObjectName(QStringLiteral("ReviewForm"));
        m_reviewWindow->resize(700, 420);
        auto* grid = new TDBGrid(m_reviewWindow.get());
        grid->setObjectName(QStringLiteral("ReViewGrid"));
        grid->SetReadOnly(true);
        (new QVBoxLayout(m_reviewWindow.get()))->addWidget(grid);
        // The source is bound to the member data set, not to the rows passed in, so the binding
        // made here stays good for later reviews.
        m_reviewSource.setDataSet(&ReViewDataSet);
        grid->SetDataSource(&m_reviewSource);
        // Connected inside the one-time block; connecting on each call would run the handler
        // several times for one double click.
        connect(grid, &QAbstractItemView::doubleClicked, this, [this] { ReviewGridDblClick(); });
    }
    m_reviewWindow->setWindowTitle(Caption() + QStringLiteral("回溯查询窗"));
    auto* grid = m_reviewWindow->findChild<TDBGrid*>(QStringLiteral("ReViewGrid"));
    // Each report value can bring different fields, so the columns of the previous review can't be
    // kept.
    grid->Columns().RebuildFromFields(ReViewDataSet);
    if (RunReviewWindow)
        RunReviewWindow(*m_reviewWindow);
    else
        m_reviewWindow->ShowModal();
}

// Null until the first review has been shown. The form keeps ownership of the window.
TForm* TvqReportFormExtend::ReviewWindow() const { return m_reviewWindow.get(); }

// Level columns open or close the tree on any page. Other columns lead to bills or group rows, and
// not in a plain view or on a formatted page.
void TvqReportFormExtend::ReportListDblClick(int row, const QString& fieldName)
{
    if (fieldName.isEmpty() || row < 0 || !GridConnect.Active() || row >= GridConnect.RecordCount())
        return;
    GridConnect.SetRecNo(row + 1);
    const bool levelColumn =
        fieldName.compare(QLatin1String("totalsum"), Qt::CaseInsensitive) == 0 ||
        (Pages && FieldListEntries(Pages->GroupFieldList).contains(fieldName, Qt::CaseInsensitive));
    if (levelColumn) {
        ToggleTreeRow(row);
        return;
    }
    if (PlainView || FormattedPageActive())
        return;
    // The row's level says whether it is a group's; a detail row opens a bill.
    const TRecordNode* node = GetCurrentNode();
    const TField* flag = GridConnect.FindField(QStringLiteral("RcdFlg"));
    // The flag field decides when the result has one, and a flag that can't be read as a number
    // counts as a detail row. The tree node is asked only when the field is missing.
    const bool groupRow = flag ? flag->Value().toIntOr(TRecordNode::DetailLevel) < TRecordNode::DetailLevel : node && node->IsGroup();
    if (groupRow)
        ShowGroupDetailRows(fieldName);
    else
        OpenCurrentRow(fieldName);
}

void TvqReportFormExtend::ToggleTreeRow(int row)
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    TRecordNode* at = node ? node->VisibleAt(node->FirstRow + row) : nullptr;
    if (!at)
        return;
    // A group opens or closes in its own level column; a detail row closes its group.
    const TRecordNode* group = at->IsGroup() ? at : at->Parent();
    if (!group)
        return;
    // Levels count from 1 here while the click position counts from 0, so a group of level 2 is
    // clicked at position 1.
    node->ClickTree(row, group->GetLevel() - 1);
    frmRecordNode1->update();
}

void TvqReportFormExtend::OpenCurrentRow(const QString& selectedField) { OpenLinkedBill(GridConnect, selectedField); }

// Looks for bills in the report grid's columns, but reads the values from the given rows, which
// may be the group detail's instead of the grid's own. Columns absent from those rows are skipped.
void TvqReportFormExtend::OpenLinkedBill(TDataSet& rows, const QString& selectedField)
{
    if (!rows.Active() || rows.IsEmpty())
        return;
    TTraceReportData trace;
    QStringList bills; // kind, number, column of each bill in turn
    for (int i = 0; i < ReportList->Columns().Count(); ++i) {
        const QString column = ReportList->Columns()[i].FieldName();
        // The trace data names, for this form and column, the column that holds the bill's kind;
        // an empty name means the column refers to no bill.
        const QString kindColumn = trace.GetTraceColumn(FormClassName(), column);
        const TField* kind = kindColumn.isEmpty() ? nullptr : rows.FindField(kindColumn);
        const TField* number = kind ? rows.FindField(column) : nullptr;
        // The number is looked up only once the kind is found, so a number that isn't null
        // guarantees a kind that isn't null.
        if (!number || kind->AsString().trimmed().isEmpty() || number->AsString().trimmed().isEmpty())
            continue;
        // A click on that cell has opened its bill already.
        if (column.compare(selectedField, Qt::CaseInsensitive) == 0)
            return;
        // Three entries per bill: one bill gives a size of 3, two give 6, hence the tests for more
        // than 3 below. Nothing removes duplicates, so a bill named in two columns is offered
        // twice.
        bills << kind->AsString().trimmed() << number->AsString().trimmed() << column;
    }
    if (bills.size() > 3 && BillChooser()) {
        bills = BillChooser()(this, bills);
    } else if (bills.size() > 3) {
        // More than one bill behind the row: the user picks one.
        auto* chooser = findChild<TVQReportShowBlNoFm*>(QString(), Qt::FindDirectChildrenOnly);
        // The dialog is a direct child of the form, so it is found again and reused by the next
        // choice.
        if (!chooser) {
            chooser = new TVQReportShowBlNoFm(this);
            chooser->setDataModule(DataModule());
        }
        chooser->SetBills(bills);
        // Cancelling empties the list, which the size check below treats like a row without bills.
        bills = chooser->Execute() == mrOk ? chooser->SelectedBill : QStringList();
    }
    if (bills.size() < 3)
        return;
    // A handler set here replaces the form's own opening and gets the kind and number, without the
    // column.
    if (OnOpenBill)
        return OnOpenBill(bills[0], bills[1]);
    OpenBill(bills[0], bills[1], bills[2]);
}

} // namespace orvia

namespace orvia {

// Copies the detail rows below the current group into a data set of their own, which the caller
// owns. Returns null when the current row isn't a group or the result or grid isn't active.
std::unique_ptr<TClientDataSet> TvqReportFormExtend::BuildGroupDetailDataSet()
{
    TRecordNode* group = GetCurrentNode();
    if (!group || !group->IsGroup() || !ResultDataset.Active() || !GridConnect.Active())
        return nullptr;
    // Has to run before the walk below, which visits the nodes and bookmarks that exist by then.
    if (TReportRecordNode* page = Pages->GetActiveNode(); page && page->ReportData())
        page->ReportData()->ReadRowsBelow(*group->AsGroup());
    auto detail = std::make_unique<TClientDataSet>();
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        const TField& f = GridConnect.Fields(i);
        // Only stored fields are defined; calculated and lookup fields of the grid have no place
        // in the copy.
        if (f.FieldKind() == fkData)
            detail->FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
    }
    detail->CreateDataSet();
    QString order;
    GetColumnOrder(order);
    const QStringList shownFields = FieldListEntries(order);
    for (int i = 0; i < detail->FieldCount(); ++i) {
        TField& f = detail->Fields(i);
        const TField* shownAs = GridConnect.FindField(f.FieldName());
        f.SetDisplayLabel(shownAs ? shownAs->DisplayLabel() : f.FieldName());
        // Without an order of its own the report shows what its grid shows.
        const TColumn* column = ReportList->Columns().FindColumnByField(f.FieldName());
        const bool listed = shownFields.isEmpty() ? column && column->Visible() && column->Tag() == 0
                                                  : shownFields.contains(f.FieldName(), Qt::CaseInsensitive);
        // Hidden fields still carry their values, which OpenLinkedBill may need to find a bill's
        // kind.
        f.SetVisible(listed && f.FieldName().compare(QLatin1String("TotalSum"), Qt::CaseInsensitive) != 0);
    }
    // The rows of the group's subtree, from the result.
    std::vector<std::pair<int, int>> copies; // result column -> detail column
    // Pairs the columns once so that no names are looked up for each row. With result fields A, B,
    // C and detail fields C, A the pairs are (0,1) and (2,0); B is dropped.
    for (int i = 0; i < ResultDataset.FieldCount(); ++i)
        if (const TField* f = detail->FindField(ResultDataset.Fields(i).FieldName()))
            copies.emplace_back(i, f->Index());
    // The walk moves the cursor of the shared result, so its position is saved here and put back
    // while the data set is still quiet.
    const TBookmark at = ResultDataset.GetBookmark();
    {
        TQuietDataSet quiet(ResultDataset);
        // A std::function, because the lambda has to call itself. It goes depth first, so the
        // copied rows keep the order of the tree.
        std::function<void(TRecordNode&)> walk = [&](TRecordNode& node) {
            if (!node.IsGroup()) {
                // A node without a valid bookmark is passed over, so the copy can hold fewer rows
                // than the tree has details.
                if (!node.Bookmark || !ResultDataset.BookmarkValid(node.Bookmark))
                    return;
                ResultDataset.GotoBookmark(node.Bookmark);
                detail->Append();
                for (const auto& copy : copies)
                    detail->Fields(copy.second).SetValue(ResultDataset.Fields(copy.first).Value());
                detail->Post();
                return;
            }
            for (int i = 0; i < node.ChildCount(); ++i)
                walk(*node.Child(i));
        };
        walk(*group);
        if (at && ResultDataset.BookmarkValid(at))
            ResultDataset.GotoBookmark(at);
    }
    // Appending leaves the cursor on the last row; readers start from the first.
    detail->First();
    return detail;
}

// Collects the numeric totals and hands them with the group's rows to the dialog. The detail set
// is declared before the dialog and so outlives it.
void TvqReportFormExtend::ShowGroupDetailRows(const QString& selectedField)
{
    if (!GroupReviewEnabled)
        return;
    std::unique_ptr<TClientDataSet> detail = BuildGroupDetailDataSet();
    if (!detail)
        return;
    QStringList visibleTotals, allTotals;
    for (const QString& name : TotalItems.Names()) {
        const TField* f = GridConnect.FindField(name);
        // Totals over text fields, and totals the grid doesn't have, are left out of both lists.
        if (!f || f->DataType() == ftString || f->DataType() == ftWideString)
            continue;
        allTotals << f->FieldName();
        const TColumn* column = ReportList->Columns().FindColumnByField(name);
        if (column && column->Visible())
            visibleTotals << f->FieldName();
    }
    // A double click outside a visible total, such as on a name column, selects no total.
    const QString selectedTotal = visibleTotals.contains(selectedField, Qt::CaseInsensitive) ? selectedField : QString();
    TReportReViewDialog dialog;
    if (TvqDM* dm = DataModule()) {
        dialog.LayoutStore = &dm->LayoutStore();
        dialog.LayoutUser = dm->LoginInfo.HandlerNo;
    }
    // The empty column name matches no bill column, so a row in the dialog offers all its bills,
    // whereas OpenCurrentRow stops at the clicked one.
    dialog.OnRowDblClick = [this](TDataSet& rows) { OpenLinkedBill(rows, QString()); };
    if (RunGroupDetailWindow)
        dialog.Run = [this](TReportReViewDialog& d) {
            RunGroupDetailWindow(d);
            return 0;
        };
    QString order;
    GetColumnOrder(order);
    dialog.ShowDetails(FormClassName(), *detail, allTotals.join(QLatin1Char(',')), GroupProcess ? &GroupProcess->GetGroups() : nullptr,
                       selectedTotal, visibleTotals.join(QLatin1Char(',')));
}

} // namespace orvia

namespace orvia {

// Lets the user choose the grid's columns. On pages that aren't formatted, the dialog loads the
// grid between RestoreVisibleColumns and ApplyColumnVisibility, so it sees the restored columns
// and not the reduced ones.
void TvqReportFormExtend::ShowColumnSettings(TDBGrid& grid)
{
    const bool formatted = FormattedPageActive();
    if (!formatted)
        RestoreVisibleColumns();
    TDialogFilterColumn dialog(this);
    dialog.ExcludedFields = ColumnChoiceLeftOut;
    dialog.LoadFromGridEh(grid);
    dialog.SetFixedFields(FixedColumns.join(QLatin1Char(',')));
    dialog.SetUseGroup(UseColumnGroups);
    if (GroupProcess)
        dialog.SetGroups(&GroupProcess->GetGroups(), &GroupProcess->GetFixedGroups());
    // Runs before the dialog is shown, so cancelling leaves nothing to undo in the grid.
    if (!formatted)
        ApplyColumnVisibility();
    const int answer = RunColumnDialog ? RunColumnDialog(dialog) : dialog.ShowModal();
    if (answer == mrOk) {
        dialog.ApplyToGridEh(grid);
        UseColumnGroups = dialog.UseGroups();
        // The dialog may have hidden or moved the Mark column; with selectable rows it is shown
        // again and put first, before the layout is saved.
        if (TColumn* mark = grid.Columns().FindColumnByField(QStringLiteral("Mark")); mark && SelectableRows) {
            mark->SetVisible(true);
            mark->SetTitle(QStringLiteral(" "));
            grid.Columns().Move(mark->Index(), 0);
        }
        SaveGridIndividuation(&grid);
        if (!formatted) {
            // The new choice has to be remembered before visibility is applied again, or the
            // hidden columns would be taken for the user's choice.
            RememberVisibleColumns();
            ApplyColumnVisibility();
        }
        AfterGridStyleChanged();
    }
    // Runs after a cancel too.
    SendListInfo(1);
    if (ReportMade)
        ApplyTitleHeight();
}

void TvqReportFormExtend::actViewColExecute()
{
    // Goes through the style's button when there is one, so both ways in share one handler;
    // otherwise the settings open directly for the report grid.
    TGridStyle* style = GetGridStyleList().FindByGrid(ReportList);
    if (style && style->Enabled() && style->FieldsButton()) {
        style->FieldsButton()->click(); // its handler is ShowColumnSettings
        return;
    }
    ShowColumnSettings(*ReportList);
}

void TvqReportFormExtend::ApplyTitleHeight()
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    if (!node)
        return;
    // Passes on the grid's current title and row heights: a title height of 40 arrives as 41. It
    // has to be repeated whenever the title height changes.
    frmRecordNode1->SetRowGeometry(GetTitleHeight() + 1, ReportList->RowHeight());
}

} // namespace orvia
