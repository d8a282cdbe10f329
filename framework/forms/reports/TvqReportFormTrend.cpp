// "图表": a formatted page charts its marked items over the period columns;
// a group page charts the groups below the current group row. The form
// checks what can be charted, collects it and hands it to the chart windows,
// which it makes once and shows again while neither the report nor the marks changed.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TvqTrendDialog.h"
#include "framework/reports/ReportData.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <functional>

namespace orvia {

namespace {

void informUser(QWidget* form, const QString& text) { ShowMsgBox(form, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0); }

// Restores the rows' position and controls, also when the walk fails.
class TRowsWalk {
public:
    // The bookmark is taken before the controls are disabled. The object holds only a reference,
    // so the rows must outlive it.
    explicit TRowsWalk(TDataSet& rows) : m_rows(rows), m_at(rows.GetBookmark()) { m_rows.DisableControls(); }
    ~TRowsWalk()
    {
        // The row is restored while the controls are still disabled, so bound controls do not
        // follow the jump. If the bookmark is no longer valid, the position stays where the walk
        // ended, but the controls are enabled all the same.
        if (m_rows.BookmarkValid(m_at))
            m_rows.GotoBookmark(m_at);
        m_rows.EnableControls();
    }
    TRowsWalk(const TRowsWalk&) = delete;
    TRowsWalk& operator=(const TRowsWalk&) = delete;

private:
    TDataSet& m_rows;
    TBookmark m_at;
};

} // namespace

// Yields one chart line for the row, named after its report item and running over all period
// fields. The caller turns each returned line into one row of the chart matrix.
QList<TvqReportFormExtend::TTrendLine> TvqReportFormExtend::GetTrendLines(const TDataSet& row, const QStringList& periods)
{
    return {{row.FieldByName(QStringLiteral("ReportItemName")).AsString().trimmed(), periods}};
}

// The comparison ignores case and the first match wins. The result points into the grid's own
// columns, so it should not be kept across a change of the columns; it is null when no column
// shows the field.
const TColumn* TvqReportFormExtend::FindGridColumn(const QString& fieldName) const
{
    TDBGridColumns& columns = ReportList->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return &columns[i];
    return nullptr;
}

// Searches depth first, a node before its children. A node on the wanted level that has no
// children is passed over, so the result always has something below it to chart.
TRecordNode* TvqReportFormExtend::FindGroupOfLevel(TRecordNode* node, int level)
{
    if (!node)
        return nullptr;
    if (node->GetLevel() == level && node->HasChildren())
        return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (TRecordNode* found = FindGroupOfLevel(node->Child(i), level))
            return found;
    return nullptr;
}

// Collects the visible statistic columns in the order of the grid, not that of StatFields, and
// with the grid's spelling of the names. The break keeps a column from being listed twice.
void TvqReportFormExtend::BuildShownStatColumns()
{
    ShownStatColumns.clear();
    TDBGridColumns& columns = ReportList->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        if (!columns[i].Visible())
            continue;
        const QString field = columns[i].FieldName();
        for (const QString& stat : StatFields)
            if (stat.compare(field, Qt::CaseInsensitive) == 0) {
                ShownStatColumns << field;
                break;
            }
    }
}

// A formatted page needs at least one record and any other page at least one group field. While
// the form is busy or has no active page the action is off.
bool TvqReportFormExtend::CheckDirectionEnabled() const
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    if (!node || Busy)
        return false;
    if (FormattedPageActive())
        return GridConnect.Active() && GridConnect.RecordCount() > 0;
    return !FieldListEntries(GroupFieldList).empty();
}

// Serves both kinds of page. A formatted page is finished inside its own branch, which returns;
// everything after that branch deals with the current group row.
void TvqReportFormExtend::actCheckDirectionExecute()
{
    if (!ReportMade) {
        informUser(this, QStringLiteral("请制表后再查看趋势！"));
        return;
    }
    TReportRecordNode* page = Pages ? Pages->GetActiveNode() : nullptr;
    TReportData* data = page ? page->ReportData() : nullptr;
    if (!data || !data->Rows)
        return;
    const auto runModal = [this](TForm& dialog) { return RunTrendWindow ? RunTrendWindow(dialog) : dialog.ShowModal(); };

    if (FormattedPageActive()) {
        QStringList marked;
        if (RowMarks)
            RowMarks->GetSelectedList(marked);
        const QSet<QString> keys(marked.begin(), marked.end());
        QStringList periods;
        GetTrendPeriods(periods);
        if (periods.isEmpty()) {
            informUser(this, QStringLiteral("请选择适当的日期范围制表后再查看趋势！"));
            return;
        }
        if (keys.isEmpty()) {
            informUser(this, QStringLiteral("请勾选需要查看项目后再查看趋势！"));
            return;
        }
        // RowMarks can be used without a test here: if it were null, no keys would have been
        // collected and the method would have returned above.
        const QString markedText = RowMarks->GetSelectedText();
        // The filled window is shown again only if the marks are the same text as last time and
        // nothing has set ChartStale since. Otherwise the matrix is rebuilt in the same window.
        if (TrendDialog && !ChartStale && markedText == LastMarkedKeys) {
            runModal(*TrendDialog);
            ChartStale = false;
            return;
        }
        {
            WaitCursor wait;
            LastMarkedKeys = markedText;
            if (!TrendDialog) {
                TrendDialog = new TvqTrendDialog(this);
                TrendDialog->SetTitle(TrendCaptionBase + QStringLiteral("趋势分析"));
                TrendDialog->ColumnCaption = QStringLiteral("年月");
                TrendDialog->RowCaption = QStringLiteral("项目");
                TrendDialog->PanelTop->hide();
            }
            TvqTrendDialog& dialog = *TrendDialog;
            dialog.FillAxisFields();
            dialog.ClearSeries();
            ReadAllRows();
            TDataSet& rows = *data->Rows;
            std::vector<std::vector<Variant>> lines;
            {
                TRowsWalk walk(rows);
                // Children before their parent, a hidden node with its subtree left out.
                std::function<void(TRecordNode*)> visit = [&](TRecordNode* node) {
                    if (!node->Visible)
                        return;
                    for (int i = 0; i < node->ChildCount(); ++i)
                        visit(node->Child(i));
                    // The children have been visited by now, so a node without a usable bookmark
                    // loses only its own line and not those below it.
                    if (!node->Bookmark || !rows.BookmarkValid(node->Bookmark))
                        return;
                    rows.GotoBookmark(node->Bookmark);
                    if (!keys.contains(rows.FieldByName(QStringLiteral("ID")).AsString()))
                        return;
                    for (const TTrendLine& line : GetTrendLines(rows, periods)) {
                        // Entry 0 of a line is its name and the period values follow from entry 1,
                        // matching the columns of the matrix.
                        std::vector<Variant> points{Variant(line.Name)};
                        for (const QString& name : line.Fields) {
                            const TField* f = rows.FindField(name);
                            Variant v = f ? f->Value() : Variant();
                            // Empty values are replaced so that the line keeps one entry per
                            // period: a string field gives an empty text, while a numeric or
                            // missing field gives 0.
                            if (v.isEmpty())
                                v = f && f->DataType() == ftString ? Variant(QString()) : Variant(0);
                            points.push_back(v);
                        }
                        lines.push_back(std::move(points));
                    }
                };
                visit(data->GetRoot());
            }
            // One extra row holds the period captions and one extra column the line names, so 3
            // lines over 12 periods need 4 by 13 cells.
            dialog.SetMatrixSize(int(lines.size()) + 1, int(periods.size()) + 1);
            for (int j = 1; j <= periods.size(); ++j) {
                const TField* label = GridConnect.FindField(periods[j - 1]);
                dialog.Matrix[0][size_t(j)] = Variant(label ? label->DisplayLabel() : periods[j - 1]);
            }
            // Line r goes to row r + 1, below the captions. A line with more values than there are
            // periods is cut off at the last column, which keeps the writes inside the matrix.
            for (size_t r = 0; r < lines.size(); ++r)
                for (size_t j = 0; j < lines[r].size() && j <= size_t(periods.size()); ++j)
                    dialog.Matrix[r + 1][j] = lines[r][j];
            dialog.RebuildRows();
        }
        runModal(*TrendDialog);
        ChartStale = false;
        return;
    }

    TRecordNode* current = GetCurrentNode();
    if (!current || !current->IsGroup()) {
        informUser(this, QStringLiteral("当前记录不是汇总记录,不能显示图表！"));
        return;
    }
    const int level = current->GetLevel();
    // The chart shows what lies below the current group, so a group on level 2 needs another group
    // level 3.
    if (!FindGroupNodeByLevel(level + 1)) {
        informUser(this, QStringLiteral("当前节点为末级汇总节点,不能显示图表！"));
        return;
    }
    if (CheckChartLevels()) {
        informUser(this, QStringLiteral("当前节点下第一、第二级汇总属于同一字段,不能显示图表！"));
        return;
    }
    const QString prefix = GroupPathText;
    if (MergedOn) {
        // The extra "TotalSum" entry makes the count one higher than the number of group fields.
        // With three group fields, listed is 4 and the chart is refused when MergedCount is 3,
        // that is, when every group column is merged.
        const int listed = int(FieldListEntries(QStringLiteral("TotalSum,") + GetGroupFieldList(GroupItems)).size());
        if (level + 2 == MergeFirst) {
            informUser(this, QStringLiteral("当前节点下第二级汇总是合并列，不能显示图表！"));
            return;
        }
        if (listed == MergedCount + 1) {
            informUser(this, QStringLiteral("不足三级汇总列，不能显示图表！"));
            return;
        }
    }
    TRecordNode* chart = GetChartNode(current);
    if (!chart) {
        ShowMessage(QStringLiteral("无法根据当前节点显示图表！请重新制表或点击其它节点后再查看图表。"), 0);
        return;
    }
    BuildShownStatColumns();
    if (ShownStatColumns.isEmpty()) {
        ShowMessage(QStringLiteral("无显示的统计字段，不能打开图表！"), 0);
        return;
    }
    {
        WaitCursor wait;
        // Only the window is reused here. Unlike the chart of marked items, its contents are
        // loaded anew at every opening.
        if (!ReportTrendDialog) {
            ReportTrendDialog = new TvqReportTrendDialog(this);
            ReportTrendDialog->NodeTree->hide();
        }
        TvqReportTrendDialog& dialog = *ReportTrendDialog;
        dialog.SetTitle(prefix + DefaultLayoutName);
        const bool spansMerge = MergedCount >= 1 && (IsInMergedRange(chart) || (chart->HasChildren() && IsInMergedRange(chart->Child(0))));
        dialog.FShownLevel = -1;
        // A chart that starts in the merged columns, or one level above them, takes in all merged
        // levels and one more, for example 3 for a MergedCount of 2. Otherwise it covers two
        // levels. A report with a single group field overrides both with 1.
        dialog.FLevelCount = spansMerge ? MergedCount + 1 : 2;
        dialog.FIncludesTotal = spansMerge;
        dialog.FParentsFirst = !TotalsBelow;
        LevelFieldNames = FieldListEntries(GroupFieldList);
        if (LevelFieldNames.size() == 1)
            dialog.FLevelCount = 1;
        LevelCaptions = FieldListEntries(GetGroupLevelCaptions());
        // The window receives pointers to members of the form, not copies. The lists are therefore
        // members and are filled before the window loads its data.
        dialog.FAggregateNames = &TotalItems;
        dialog.FGroupFieldNames = &LevelFieldNames;
        dialog.FGroupCaptions = &LevelCaptions;
        dialog.FReportTitle = prefix;
        for (int i = 0; i < GridConnect.FieldCount(); ++i)
            if (TField* target = ResultDataset.FindField(GridConnect.Fields(i).FieldName()))
                target->SetDisplayLabel(GridConnect.Fields(i).DisplayLabel());
        dialog.FillStatFields(ShownStatColumns, data->Rows, ReportList);
        dialog.SetSource(chart);
        dialog.FillAxisFields();
        dialog.LoadTrendData();
        dialog.AfterLoad();
        // The button is hidden when the merged columns begin on the current level or on one of the
        // two below it: for level 1 that means a MergeFirst of 1, 2 or 3.
        dialog.BitBtnVisPic->setVisible(!(MergedOn && MergeFirst >= level && MergeFirst <= level + 2));
        // The boxes are enabled again because the window is kept, and an earlier opening with
        // ChartOnLastLevel may have left them disabled.
        dialog.XFieldBox->setEnabled(true);
        dialog.YFieldBox->setEnabled(true);
        dialog.StatValue2Box->setEnabled(true);
        if (ChartOnLastLevel) {
            // The values of the level below against the statistics, for the chosen group's path only.
            dialog.YFieldBox->setCurrentIndex(1);
            dialog.XFieldBox->setCurrentIndex(1);
            const auto* group = dynamic_cast<const TGroupNode*>(chart);
            const QString value = group ? TGroupNode::KeyText(group->Value) : QString();
            const QStringList paths = dialog.PathFilterItems();
            // Entry 0 is skipped. A path is split at its backslashes and the group's key must
            // equal one whole part, so "A1" does not match "A10\B". The first match wins, and
            // without one the filter stays as it was.
            for (int i = 1; i < paths.size(); ++i)
                if (!value.isEmpty() && paths[i].split(u'\\').contains(value)) {
                    dialog.StatValue2Box->setCurrentIndex(i);
                    break;
                }
            dialog.YFieldBox->setEnabled(false);
            dialog.XFieldBox->setEnabled(false);
            dialog.StatValue2Box->setEnabled(false);
        }
    }
    runModal(*ReportTrendDialog);
    ReportTrendDialog->SetDataMode(0);
    ChartStale = false;
}

} // namespace orvia
