/*
 * Rewrites the month cells of a report as growth or shares, and lays out and formats its columns.
 * Analyze first refills the shown rows from the copy, then one of the apply methods replaces the
 * amounts by ratios; FormatCell multiplies these by 100 for display. The public option fields
 * steer both Analyze and SetupColumns, so after a change of option both need to run again. Rows
 * are matched between the datasets by their ID text, not by position.
 */
#include "framework/data/formula/ReportAnsy.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <map>

namespace orvia {

namespace {

const QString Beginning = QStringLiteral("BEGINNING");

bool isBcd(TFieldType type) { return type == ftBCD || type == ftFMTBcd; }

Currency absolute(Currency value) { return value < Currency() ? -value : value; }

// The rows of a dataset by their "ID" text, read in one pass.
QHash<QString, TBookmark> rowsById(TDataSet& data)
{
    QHash<QString, TBookmark> rows;
    TField* id = data.FindField(QStringLiteral("ID"));
    if (!id)
        return rows;
    for (data.First(); !data.Eof(); data.Next()) {
        const QString key = id->AsString();
        if (!rows.contains(key))
            rows.insert(key, data.GetBookmark());
    }
    return rows;
}

bool goTo(TDataSet& data, const QHash<QString, TBookmark>& rows, const QString& id)
{
    const auto at = rows.find(id);
    if (at == rows.end())
        return false;
    data.GotoBookmark(*at);
    return true;
}

// Edits the row of each item in the shown rows, with the copy on the same item's row.
void editItems(TDataSet& shown, TDataSet& copy, const QStringList& ids, const std::function<void()>& edit)
{
    // Both maps are made before the loop because building them moves the cursors. An ID missing
    // from either dataset is skipped. While edit runs, both cursors stand on the same item, so it
    // can read the copy and write the shown row.
    const QHash<QString, TBookmark> copyRows = rowsById(copy);
    const QHash<QString, TBookmark> shownRows = rowsById(shown);
    for (const QString& id : ids) {
        if (!goTo(shown, shownRows, id) || !goTo(copy, copyRows, id))
            continue;
        shown.Edit();
        edit();
        shown.Post();
    }
}

Currency valueOf(TDataSet& data, const QString& name)
{
    // A missing field and a null cell both count as zero.
    TField* field = data.FindField(name);
    return field && !field->IsNull() ? field->AsCurrency() : Currency();
}

} // namespace

QStringList TReportAnsy::PeriodList(const TDataSet& data)
{
    QStringList periods;
    for (int i = 0; i < data.FieldCount(); ++i) {
        const TField& field = data.Fields(i);
        bool integer = false;
        field.FieldName().toLongLong(&integer);
        // A month column is known by its whole-number name and its type together, so other BCD
        // columns stay out.
        if (integer && isBcd(field.DataType()))
            periods << field.FieldName();
    }
    std::sort(periods.begin(), periods.end());
    // Added whether or not the dataset has such a field, so the users of the list look each field
    // up before touching it. As entry 0 it also serves applyPeriodGrowth as the amount before the
    // first month.
    periods.prepend(Beginning);
    return periods;
}

int TReportAnsy::MonthOf(const QString& entry)
{
    if (entry.compare(Beginning, Qt::CaseInsensitive) == 0)
        return 0;
    // 200803 gives 3.
    return entry.mid(4, 2).toInt();
}

bool TReportAnsy::MonthAdmitted(int periodKind, int month)
{
    switch (periodKind) {
    // 0 is divisible by 3 as well, so the second test keeps BEGINNING out.
    case Quarterly: return month % 3 == 0 && month > 0;
    case Yearly: return month == 12;
    default: return month > 0;
    }
}

void TReportAnsy::Analyze(TClientDataSet& shown, TDataSet& copy, const QStringList& itemIds)
{
    // Without this refill a second run would compute ratios of ratios.
    shown.SetData(*copy.GetRecordset());
    const QStringList periods = PeriodList(shown);
    // A structure run with no base chosen matches no branch and leaves the plain amounts, as
    // Amount does.
    if (AnalysisKind == Structure && !BaseNodeNo.isEmpty())
        applyStructure(shown, copy, itemIds, periods);
    else if (AnalysisKind == Growth && CompareKind == PreviousPeriod)
        applyPeriodGrowth(shown, copy, itemIds, periods);
    else if (AnalysisKind == Growth && CompareKind == SameMonth)
        applyYearGrowth(shown, copy, itemIds, periods);
    // The passes above leave the cursor on the row they touched last.
    shown.First();
}

void TReportAnsy::applyStructure(TDataSet& shown, TDataSet& copy, const QStringList& ids, const QStringList& periods)
{
    const QHash<QString, TBookmark> copyRows = rowsById(copy);
    if (!goTo(copy, copyRows, BaseNodeNo))
        return;
    // The base amounts are read once from the copy, since the base item's own shown row may be
    // rewritten to shares during the loop.
    std::vector<std::pair<QString, Currency>> bases;
    for (const QString& period : periods)
        if (shown.FindField(period) && copy.FindField(period))
            bases.emplace_back(period, valueOf(copy, period));
    const QHash<QString, TBookmark> shownRows = rowsById(shown);
    for (const QString& id : ids) {
        if (!goTo(shown, shownRows, id))
            continue;
        shown.Edit();
        for (const auto& [period, base] : bases) {
            TField& cell = shown.FieldByName(period);
            // A base too close to zero gives no usable share, so the cell is emptied and
            // FormatCell shows nothing.
            if (absolute(base) < Currency::fromScaled(1000))
                cell.Clear();
            else
                cell.SetAsFloat(valueOf(shown, period).toDouble() / base.toDouble());
        }
        shown.Post();
    }
}

void TReportAnsy::applyPeriodGrowth(TDataSet& shown, TDataSet& copy, const QStringList& ids, const QStringList& periods)
{
    // Counts list entries, not calendar months, so the month columns must follow one another
    // without a gap. With a list from January on, quarterly compares June at 6 with March at 3,
    // and March with BEGINNING at 0.
    const int step = PeriodKind == Quarterly ? 3 : PeriodKind == Yearly ? 12 : 1;
    // The fields of each list entry, looked up once for the run.
    std::vector<TField*> cells, sources;
    // Both vectors run parallel to periods, with null for a field that is not there, so index b
    // means the same entry in all three.
    for (const QString& period : periods) {
        cells.push_back(shown.FindField(period));
        sources.push_back(copy.FindField(period));
    }
    const auto amount = [](const TField* f) { return f->IsNull() ? Currency() : f->AsCurrency(); };
    editItems(shown, copy, ids, [&] {
        // Starts at 1, so BEGINNING keeps its amount.
        for (int b = 1; b < periods.size(); ++b) {
            TField* cell = cells[size_t(b)];
            if (!cell)
                continue;
            const int month = MonthOf(periods[b]);
            if (b - step >= 0 && month > 0 && MonthAdmitted(PeriodKind, month) && sources[size_t(b - step)] && sources[size_t(b)]) {
                const Currency prev = amount(sources[size_t(b - step)]);
                const Currency cur = amount(sources[size_t(b)]);
                if (absolute(prev) < Currency::fromScaled(100))
                    cell->Clear();
                else
                    cell->SetAsCurrency((cur - prev) / absolute(prev));
            } else {
                // Months outside the period kind, and those with no entry a step before, are
                // emptied so that no plain amount is shown as a percentage.
                cell->Clear();
            }
        }
    });
}

void TReportAnsy::applyYearGrowth(TDataSet& shown, TDataSet& copy, const QStringList& ids, QStringList periods)
{
    if (!periods.isEmpty() && periods.first() == Beginning)
        periods.removeFirst();
    // Groups the same month of all years: 200801 and 200901 both go under 1. Sorted, each entry is
    // compared with the one before it, whichever year that is.
    std::map<int, QStringList> byMonth;
    for (const QString& period : periods)
        byMonth[MonthOf(period)] << period;
    for (auto& [month, entries] : byMonth)
        entries.sort();
    editItems(shown, copy, ids, [&] {
        for (int month = 1; month <= 12; ++month) {
            const QStringList& entries = byMonth[month];
            if (entries.isEmpty())
                continue;
            // The earliest year has nothing to be compared with.
            if (TField* earliest = shown.FindField(entries.first()))
                earliest->Clear();
            for (int i = 1; i < entries.size(); ++i) {
                if (!copy.FindField(entries[i - 1]) || !copy.FindField(entries[i]) || !shown.FindField(entries[i]))
                    continue;
                // Read from the copy, because the shown cell of the earlier year already holds its
                // own growth by now. 100 followed by 150 gives 0.5.
                const Currency earlier = valueOf(copy, entries[i - 1]);
                TField& later = shown.FieldByName(entries[i]);
                if (absolute(earlier) < Currency::fromScaled(100))
                    later.SetAsInteger(0);
                else
                    later.SetAsCurrency((valueOf(copy, entries[i]) - earlier) / absolute(earlier));
            }
        }
    });
}

void TReportAnsy::SetupColumns(TDataSet& grid)
{
    const QStringList periods = PeriodList(grid);
    // Moving one field after another to the end leaves the period columns behind all others, in
    // the order visited.
    const auto toEnd = [&](TField& field) { field.SetIndex(grid.FieldCount() - 1); };
    if (CompareKind == SameMonth) {
        // Puts the years of a month side by side: 200801, 200901, 200802, 200902.
        for (int month = 1; month <= 12; ++month) {
            QStringList entries;
            for (const QString& period : periods)
                if (MonthOf(period) == month && grid.FindField(period))
                    entries << period;
            entries.sort();
            for (int i = 0; i < entries.size(); ++i) {
                TField& field = grid.FieldByName(entries[i]);
                if (i == 0)
                    field.SetVisible(AnalysisKind != Growth && entries.size() > 1);
                else
                    field.SetVisible(true);
                toEnd(field);
            }
        }
    } else {
        for (const QString& period : periods)
            if (TField* field = grid.FindField(period)) {
                field->SetVisible(true);
                toEnd(*field);
            }
    }
    // Dropped before new ones are made, so the list holds one connection for each period column
    // found.
    m_formatters.clear();
    for (const QString& period : periods) {
        TField* field = grid.FindField(period);
        if (!field)
            continue;
        const int month = MonthOf(period);
        // Comes after the loops above, which make columns visible without regard to the period
        // kind.
        if (month > 0 && !MonthAdmitted(PeriodKind, month))
            field->SetVisible(false);
        // The handler captures this object, which must therefore stay in place while connected. It
        // reads the options whenever a text is asked for, so a changed AnalysisKind alters the
        // format even before Analyze has rewritten the cells.
        m_formatters.push_back(field->OnGetText.connect([this](TField& f, QString& text, bool) { text = FormatCell(f); }));
    }
    if (TField* beginning = grid.FindField(QStringLiteral("Beginning")))
        beginning->SetVisible(true);
}

bool TReportAnsy::percentages(const TField& field) const
{
    // Mirrors the test in Analyze: without a base node the cells still hold amounts and must not
    // get a percent sign.
    const bool analysed = AnalysisKind == Growth || (AnalysisKind == Structure && !BaseNodeNo.isEmpty());
    return analysed && field.FieldName() != QLatin1String("ending") && field.FieldName() != QLatin1String("Beginning");
}

QString TReportAnsy::FormatCell(const TField& field) const
{
    if (field.IsNull())
        return QString();
    if (percentages(field))
        return TField::FormatValue(Variant(field.AsFloat() * 100), ftFloat, QStringLiteral("##,##0.00")) + u'%';
    return TField::FormatValue(field.Value(), ftFloat, QStringLiteral("##,##0.00"));
}

} // namespace orvia
