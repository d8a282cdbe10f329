/*
 * Lets rows of several source bills be imported together. Opening the source list copies it to
 * ImportMasterEx, where the marks live; a mark change updates m_marked, the rows of the marked
 * bills are read in one query and ticked, and the rows the user had unticked are unticked again.
 * ImportMaster itself is moved only to follow the bill at hand. Three flags keep the events apart:
 * m_copying and m_bulk silence the scroll handler, and m_tracking tells the user's ticks from
 * those set by code.
 */
#include "framework/forms/import/TvqImportMoreDialog.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QTabWidget>

namespace orvia {

namespace {

const QString MarkField = QStringLiteral("MasterMark");

// Sets a flag for the life of the object and gives back what it was.
struct Flag {
    Flag(bool& flag, bool value) : m_flag(flag), m_was(flag) { m_flag = value; }
    ~Flag() { m_flag = m_was; }
    bool& m_flag;
    bool m_was;
};

} // namespace

TvqImportMoreDialog::TvqImportMoreDialog(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("vqImportMoreDialog"));
    ImportMasterEx.SetName(QStringLiteral("ImportMasterEx"));
    DataSource->setDataSet(&ImportMasterEx);
    GridPageControl->setTabText(0, QStringLiteral("已勾选单据明细记录"));
    DBGridEh1->AutoSortMarking = false;
    DBGridEh1->OnTitleClick = [this](TColumn& column) {
        // The mark column's title marks or unmarks all bills instead of sorting. Other titles
        // sort, after which the rows need new numbers.
        if (column.FieldName().compare(MarkField, Qt::CaseInsensitive) == 0) {
            MarkTitleClick();
            return;
        }
        DBGridEh1->TitleClick(column, false);
        import::RenumberRows(ImportMasterEx);
    };
    DBGridEh1->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(MarkField, Qt::CaseInsensitive) == 0) ToggleCurrentMark();
    };
    RenumberAfterDetailSort();
    m_moreLinks.push_back(ImportMaster.AfterOpen.connect([this](TDataSet&) { Reported([this] { sourceListOpened(); }); }));
    m_moreLinks.push_back(ImportMasterEx.AfterScroll.connect([this](TDataSet&) {
        // Edits and walks made by the code also scroll the copy; without this test they could each
        // start a query for detail rows.
        if (m_copying || m_bulk) return;
        Reported([this] {
            locateSourceMaster(ImportMasterEx);
            // While nothing is marked, the lower grid follows the cursor and shows the current
            // bill's rows. Once a bill is marked, scrolling leaves the rows alone.
            if (m_marked.empty() && !ImportMasterEx.IsEmpty()) LoadMarkedDetails();
        });
    }));
}

void TvqImportMoreDialog::PrepareImport()
{
    m_unchecked.clear();
    m_linkList = import::splitList(LinkFields);
    TvqImportDialog::PrepareImport();
}

void TvqImportMoreDialog::Query()
{
    TvqImportDialog::Query();
    DBGridEh1->SetFrozenCols(1);
}

void TvqImportMoreDialog::FormShow()
{
    TvqImportDialog::FormShow();
    DBGridEh1->SetFrozenCols(1);
    DBGridEh2->SetFrozenCols(2);
    // Sorts by the bill number only when no sort is set, so an order chosen earlier survives the
    // next show.
    if (ImportMasterEx.Active() && ImportMasterEx.Sort().isEmpty() && ImportMasterEx.FindField(BlNoField))
        ImportMasterEx.SetSort(BlNoField);
}

std::vector<Variant> TvqImportMoreDialog::linkValues(TDataSet& from) const
{
    std::vector<Variant> values;
    // The values come in the order of m_linkList, which is also the order of linkKey(), so the two
    // can be passed to Locate together.
    for (const QString& f : m_linkList) values.push_back(from.FieldByName(f).Value());
    return values;
}

void TvqImportMoreDialog::sourceListOpened()
{
    // A new list: its marks and the rows unticked under the last one are forgotten.
    m_marked.clear();
    m_unchecked.clear();
    {
        // Filling the copy moves its cursor, and m_marked is empty at this point, so the scroll
        // handler would load details during the copying.
        Flag copying(m_copying, true);
        QuietMaster quiet(m_quietMaster);
        import::copyRows(ImportMaster, ImportMasterEx, MarkField);
    }
    SetImportDisplayLabels(ImportMasterEx, GetMasterLabelTable());
    ShowOnlyFields(ImportMasterEx, MasterFields + u',' + MarkField);
    FormatAmounts(ImportMasterEx);
    ImportMasterEx.FieldByName(MarkField).SetDisplayLabel(QStringLiteral("勾选"));
    m_markAll = true;
    if (ImportMasterEx.IsEmpty()) {
        // Reads with a condition that matches nothing, so rows of the previous list don't stay in
        // the lower grid.
        ReadList(ImportDetail, m_detailReader, import::noRows());
        return;
    }
    ImportMasterEx.First();
    // Toggles the first bill through the same path as a click, so its rows are loaded and ticked
    // at once.
    ToggleCurrentMark();
}

void TvqImportMoreDialog::locateSourceMaster(TDataSet& from)
{
    if (!ImportMaster.Active() || from.IsEmpty() || m_linkList.isEmpty()) return;
    QuietMaster quiet(m_quietMaster);
    ImportMaster.Locate(linkKey(), linkValues(from));
}

void TvqImportMoreDialog::ToggleCurrentMark()
{
    if (!ImportMasterEx.Active() || ImportMasterEx.IsEmpty()) return;
    TField& mark = ImportMasterEx.FieldByName(MarkField);
    {
        // Covers only the edit. The flag is given back before the details are refreshed.
        Flag copying(m_copying, true);
        ImportMasterEx.Edit();
        mark.SetValue(!mark.AsBoolean());
        ImportMasterEx.Post();
    }
    RefreshMarkedDetails();
}

void TvqImportMoreDialog::MarkTitleClick()
{
    if (!ImportMasterEx.Active()) return;
    {
        // While this is set LoadMarkedDetails returns at once, so a hundred bills cost one query
        // and not a hundred. The block must end before the load below, or nothing would be read.
        Flag bulk(m_bulk, true);
        import::forEachRow(ImportMasterEx, [&] {
            TField& mark = ImportMasterEx.FieldByName(MarkField);
            // Bills already in the wanted state are left as they are, and their entries in
            // m_marked stay.
            if (mark.AsBoolean() == m_markAll) return;
            ImportMasterEx.Edit();
            mark.SetValue(m_markAll);
            ImportMasterEx.Post();
            updateMarkedMasters();
        });
    }
    m_markAll = !m_markAll;
    LoadMarkedDetails();
    reapplyUnchecks();
}

QString TvqImportMoreDialog::MarkedSameValue()
{
    if (SameMarkField.isEmpty() || !ImportMasterEx.Active()) return {};
    TDataSet rows;
    // Walks a clone, so the current row of ImportMasterEx doesn't move.
    rows.Clone(ImportMasterEx);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(MarkField).AsBoolean()) return rows.FieldByName(SameMarkField).AsString().trimmed();
    return {};
}

bool TvqImportMoreDialog::keepsSameValue()
{
    TField& mark = ImportMasterEx.FieldByName(MarkField);
    // Taking a mark away can't break the agreement, so only a newly set mark is compared.
    if (SameMarkField.isEmpty() || !mark.AsBoolean()) return true;
    const QString value = ImportMasterEx.FieldByName(SameMarkField).AsString().trimmed();
    TDataSet rows;
    rows.Clone(ImportMasterEx);
    bool same = true;
    // The clone holds the bill just marked as well, which agrees with itself. If S1 is marked and
    // the new bill has S2, the walk stops at S1 with same false.
    for (rows.First(); !rows.Eof() && same; rows.Next())
        same = !rows.FieldByName(MarkField).AsBoolean() || rows.FieldByName(SameMarkField).AsString().trimmed() == value;
    if (same) return true;
    {
        Flag copying(m_copying, true);
        ImportMasterEx.Edit();
        // The mark is cleared directly, not by toggling, which would refresh the details again.
        // m_marked needs no change, since the bill is entered there only after this check has
        // passed.
        mark.SetValue(false);
        ImportMasterEx.Post();
    }
    MessageBox(this, SameMarkRefusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TvqImportMoreDialog::RefreshMarkedDetails()
{
    if (!keepsSameValue()) return;
    // The order matters: the query is built from m_marked, and the load ticks every row it can, so
    // the remembered unticks have to come last.
    updateMarkedMasters();
    LoadMarkedDetails();
    reapplyUnchecks();
}

void TvqImportMoreDialog::updateMarkedMasters()
{
    const std::vector<Variant> bill = linkValues(ImportMasterEx);
    // Bills are compared by all their link values. The search before adding keeps each bill in the
    // list once.
    const auto at = std::find(m_marked.begin(), m_marked.end(), bill);
    if (ImportMasterEx.FieldByName(MarkField).AsBoolean()) {
        if (at == m_marked.end()) m_marked.push_back(bill);
    } else if (at != m_marked.end()) {
        m_marked.erase(at);
    }
}

void TvqImportMoreDialog::LoadMarkedDetails()
{
    if (m_bulk) return;
    // The ticks set by the load would otherwise reach TrackRowCheck as if the user had made them
    // and wipe the remembered unticks.
    Flag untracked(m_tracking, false);
    std::vector<std::vector<Variant>> bills = m_marked;
    // With no mark the current bill stands in for the list. It goes into the local copy only, so
    // it doesn't count as marked.
    if (bills.empty() && ImportMasterEx.Active() && !ImportMasterEx.IsEmpty()) bills.push_back(linkValues(ImportMasterEx));
    TSqlCondition c(QStringLiteral("ImpM"));
    if (bills.empty()) c.sql(QStringLiteral("1=2"));
    for (size_t b = 0; b < bills.size(); ++b) {
        // Each bill becomes one bracket. With link fields BlNo and Kind, bills A1 and A2 of kind 1
        // give (BlNo=A1 and Kind=1) or (BlNo=A2 and Kind=1), the values being passed through
        // value().
        c.sql(b == 0 ? QStringLiteral("(") : QStringLiteral(" or ("));
        for (qsizetype i = 0; i < m_linkList.size(); ++i)
            c.sql((i ? QStringLiteral(" and ") : QString()) + m_linkList[i] + QStringLiteral("=")).value(bills[b][size_t(i)]);
        c.sql(QStringLiteral(")"));
    }
    ReadList(ImportDetail, m_detailReader, c);
    CheckAllRows(ImportDetailEx, m_selectedCount);
}

void TvqImportMoreDialog::RebuildDetailCopy()
{
    import::RenumberRows(ImportDetail);
    TvqImportDialog::RebuildDetailCopy();
    // Connected after the base rebuild, to the check field the copy has now. Assigning m_checkLink
    // replaces the earlier connection.
    if (TField* check = ImportDetailEx.FindField(QStringLiteral("check")))
        m_checkLink = check->OnChange.connect([this](TField&) { TrackRowCheck(); });
}

void TvqImportMoreDialog::TrackRowCheck()
{
    if (!m_tracking || m_linkList.isEmpty() || ImportDetailEx.IsEmpty()) return;
    const TField* bill = ImportDetailEx.FindField(m_linkList.first());
    const TField* mark = ImportDetailEx.FindField(RowMarkField);
    // A row without a bill value or a row mark can't be found again after a reload, so its untick
    // isn't remembered.
    if (!bill || bill->AsString().isEmpty() || !mark) return;
    const std::pair<Variant, Variant> row{bill->Value(), mark->Value()};
    const auto at = std::find(m_unchecked.begin(), m_unchecked.end(), row);
    if (ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean()) {
        // Ticking a row again forgets it, so the next reload leaves it ticked.
        if (at != m_unchecked.end()) m_unchecked.erase(at);
    } else if (at == m_unchecked.end()) {
        m_unchecked.push_back(row);
    }
}

void TvqImportMoreDialog::reapplyUnchecks()
{
    if (m_bulk || m_unchecked.empty() || m_linkList.isEmpty()) return;
    // Without this, each change made here would call back into TrackRowCheck, which edits the very
    // list the loop runs over.
    Flag untracked(m_tracking, false);
    import::ControlsDisabled off(ImportDetailEx);
    import::FilterLifted lifted(ImportDetailEx);
    for (const auto& [bill, mark] : m_unchecked) {
        // A bill that is no longer marked has no rows here. Its entries are kept, so the unticks
        // return when the bill is marked again.
        if (!ImportDetailEx.Locate(m_linkList.first() + u';' + RowMarkField, std::vector<Variant>{bill, mark})) continue;
        TField& check = ImportDetailEx.FieldByName(QStringLiteral("check"));
        if (!check.AsBoolean()) continue;
        ImportDetailEx.Edit();
        check.SetValue(false);
        ImportDetailEx.Post();
        // Lowered once for each row really unticked: of 10 ticked rows with 2 remembered, 8
        // remain. Rows already unticked were skipped above and don't count twice.
        --m_selectedCount;
    }
    ImportDetailEx.First();
    ActionImport->setEnabled(m_selectedCount > 0);
}

bool TvqImportMoreDialog::IsRowImported()
{
    if (!TargetDetail || m_linkList.isEmpty()) return false;
    const TField* bill = ImportDetailEx.FindField(m_linkList.first());
    const TField* mark = ImportDetailEx.FindField(RowMarkField);
    if (!bill || !mark || !TargetDetail->FindField(ShiftToBlNoField) ||
        !TargetDetail->FindField(QStringLiteral("ShiftToBlRowMark")))
        return false;
    // A row counts as imported when the target holds both its bill number and its row mark, as the
    // mark alone may occur in several bills.
    return TargetDetail->Locate(ShiftToBlNoField + QStringLiteral(";ShiftToBlRowMark"),
                                std::vector<Variant>{bill->Value(), mark->Value()});
}

void TvqImportMoreDialog::DoImportMaster()
{
    // The master fields come from the bill of the first ticked row.
    bool found = false;
    import::forEachRow(ImportDetailEx, [&] {
        if (!ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean()) return true;
        if (ImportMaster.Active() && !m_linkList.isEmpty()) {
            QuietMaster quiet(m_quietMaster);
            // ImportMaster may stand on any bill by now, so it is moved to the bill of this row,
            // from which the base method then reads. All link fields are compared.
            found = ImportMaster.Locate(linkKey(), linkValues(ImportDetailEx));
        }
        // Ends the walk at the first ticked row even if its bill wasn't found; later rows aren't
        // tried.
        return false;
    });
    if (!found) throw Exception(QStringLiteral("找不到所选明细记录的来源单据。"));
    TvqImportDialog::DoImportMaster();
}

} // namespace orvia
