/*
 * Builds a bar of quick filter controls on a panel, one group per listed field, and filters the
 * grid's dataset by them. User changes mark a group dirty, and finishing the entry calls Refilter,
 * which copies the controls into m_filter, prepares it and switches Filtered off and on so that
 * the OnFilterRecord hook judges the rows anew. RefreshFilter, run after each open, first refills
 * the value lists. m_filtering keeps both from being entered again while the dataset is being
 * scanned or filtered. Entries survive a rebuild of the bar through m_saved, keyed by field name.
 */
#include "framework/forms/query/TFilterBuilder.h"

#include "framework/data/query/TFilterFieldStore.h"
#include "framework/dialogs/TDialogFilterDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/TickComboBox.h"

#include <algorithm>
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSet>

namespace orvia {

namespace {

const QString AllText = QStringLiteral("<全  部>");
constexpr int RowHeight = 24;

// The values as the filter reads them: 'a','b'.
QString quotedList(const QStringList& values)
{
    QStringList quoted;
    for (const QString& v : values) quoted << u'\'' + v + u'\'';
    return quoted.join(u',');
}

DateTime dateOf(const TDateEdit* e)
{
    // A missing edit and an empty one give the same default DateTime, so readControls can call
    // this for groups of every kind.
    return !e || e->isEmpty() ? DateTime() : DateTime::fromQDate(e->date());
}

} // namespace

// One field's row: its caption and controls, in the order they are placed.
struct TFilterBuilder::Group {
    QString field;
    TQuickFilter::Kind kind = TQuickFilter::Kind::None;
    QLabel* caption = nullptr;
    // layout places these from left to right and the destructor deletes them, so a control left
    // out here would stay on the panel after a rebuild.
    std::vector<QWidget*> controls; // caption first
    TEdit* edit1 = nullptr;
    TEdit* edit2 = nullptr;
    TTickComboBox* combo = nullptr;
    TRadioGroup* radio = nullptr;
    TDateEdit* date1 = nullptr;
    TDateEdit* date2 = nullptr;
    // Set by a change and cleared just before filtering, so leaving an unchanged control does not
    // filter again.
    bool dirty = false;

    ~Group()
    {
        // The panel is the Qt parent, but the group deletes its controls itself, which empties the
        // bar as soon as m_groups is cleared. The groups therefore have to go before the panel
        // does.
        for (QWidget* w : controls) delete w;
    }
};

TFilterBuilder::TFilterBuilder(const QString& operatorKey, TADOConnection* connection, TDBGrid* grid,
                               const QString& formName, QObject* parent)
    : QObject(parent), m_operatorKey(operatorKey), m_connection(connection), m_grid(grid), m_formName(formName)
{
    // Only hooks the dataset and loads the field list; the controls wait for BuildOnPanel, which
    // brings the panel.
    bindDataSet();
    LoadFilterFields();
}

TFilterBuilder::~TFilterBuilder()
{
    // The handlers capture this, so they are cut before the members they use are destroyed.
    m_filterHook.disconnect();
    m_beforeOpen.disconnect();
    m_afterOpen.disconnect();
    if (m_panel) m_panel->removeEventFilter(this);
}

void TFilterBuilder::bindDataSet()
{
    // Without a grid or dataset nothing is hooked, and buildGroups and Refilter stop at their own
    // tests.
    m_dataSet = m_grid ? m_grid->DataSet() : nullptr;
    if (!m_dataSet) return;
    // The dataset filters its rows while it opens, before AfterOpen; the fields
    // of the last open are gone by then.
    m_beforeOpen = m_dataSet->BeforeOpen.connect([this](TDataSet&) { m_filter.Forget(); });
    m_afterOpen = m_dataSet->AfterOpen.connect([this](TDataSet&) { RefreshFilter(); });
    // A row another handler of the dataset refused stays out.
    m_filterHook = m_dataSet->OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        if (!accept) return;
        // PreFilter is asked before the bar, and a row it turns down never reaches m_filter.
        if (PreFilter) PreFilter(ds, accept);
        if (accept) accept = m_filter.Accepts();
    });
}

int TFilterBuilder::GetColumnCount(const QWidget* panel)
{
    const int n = panel ? panel->width() / 320 : 0;
    // One column per full 320 pixels, but at least two: a width of 1000 gives 3, while 500 gives 1
    // and is raised to 2. A null panel also gives 2.
    return n > 1 ? n : 2;
}

void TFilterBuilder::LoadFilterFields()
{
    if (!m_connection || !m_grid) return;
    // Operator, form and the grid's object name together address the stored list, here and in
    // SaveFilterFields, so renaming the grid object leads to a different list.
    m_fieldList = TFilterFieldStore(*m_connection, m_operatorKey, m_formName, m_grid->objectName()).Read().toUpper();
}

void TFilterBuilder::SaveFilterFields()
{
    if (!m_connection || !m_grid) return;
    TFilterFieldStore(*m_connection, m_operatorKey, m_formName, m_grid->objectName()).Write(m_fieldList);
}

void TFilterBuilder::BuildOnPanel(QWidget* panel, int fixedColumns)
{
    // When the bar changes panels, resizes of the former one must no longer lay it out.
    if (m_panel) m_panel->removeEventFilter(this);
    m_panel = panel;
    m_fixed = fixedColumns;
    panel->setVisible(true);
    // With no fixed columns the bar has the panel to itself, so the designed children are hidden
    // and parked outside it. The height of 1 holds until layout knows the rows.
    if (fixedColumns == 0) {
        panel->setFixedHeight(1);
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            w->hide();
            w->move(-1000, -1000);
        }
    }
    m_columns = fixedColumns > 0 ? fixedColumns : GetColumnCount(panel);
    SetFields(m_fieldList);
    // The flag and the event filter come last, so a resize delivered during the build does not
    // start a second layout.
    m_built = true;
    panel->installEventFilter(this);
}

bool TFilterBuilder::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a list of values filters when its ticks changed.
    if (event->type() == QEvent::FocusOut)
        for (const auto& g : m_groups)
            if (g->combo == watched && g->dirty) {
                // Cleared before filtering because closing the list and leaving it can both follow
                // one change; whichever comes second finds nothing to do.
                g->dirty = false;
                Refilter();
            }
    if (watched == m_panel && event->type() == QEvent::Resize && m_built) {
        const int n = m_fixed > 0 ? m_fixed : GetColumnCount(m_panel);
        // layout sets the panel's height and so causes another resize; acting only on a new column
        // count keeps that from going round in circles.
        if (n != m_columns) {
            m_columns = n;
            layout();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TFilterBuilder::SetFields(const QString& fieldList)
{
    m_fieldList = fieldList;
    buildGroups();
    // Runs after buildGroups has restored the entries, so the new bar filters at once by what was
    // entered before.
    RefreshFilter();
}

void TFilterBuilder::buildGroups()
{
    // Has to come before the clear, as the current entries live only in the controls.
    saveValues();
    m_groups.clear();
    if (!m_panel || !m_dataSet) return;
    for (const QString& listed : m_fieldList.split(u',', Qt::SkipEmptyParts)) {
        const QString name = listed.trimmed();
        TField* f = m_dataSet->FindField(name);
        // A name the dataset does not have is skipped but stays in m_fieldList, so a later rebuild
        // can still find it.
        if (!f) continue;
        auto g = std::make_unique<Group>();
        // Takes the dataset's own spelling, since the loaded list is in upper case; m_saved is
        // searched by this name.
        g->field = f->FieldName();
        g->kind = TQuickFilter::KindOf(f->DataType(), f->Size(), f->FieldName());
        const QString stem = QStringLiteral("F") + name.trimmed();
        g->caption = new QLabel(f->DisplayLabel() + u':', m_panel);
        g->caption->setObjectName(stem + QStringLiteral("Label1"));
        g->caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->controls.push_back(g->caption);
        auto makeEdit = [&](const QString& suffix, int width) {
            auto* e = new TEdit(m_panel);
            e->setObjectName(stem + suffix);
            e->setFixedWidth(width);
            g->controls.push_back(e);
            return e;
        };
        auto makeTo = [&] {
            auto* to = new QLabel(QStringLiteral("至"), m_panel);
            to->setObjectName(stem + QStringLiteral("TLabel2"));
            to->setAlignment(Qt::AlignCenter);
            to->setFixedWidth(20);
            g->controls.push_back(to);
        };
        auto makeDate = [&](const QString& suffix) {
            auto* d = new TDateEdit(m_panel);
            d->setObjectName(stem + suffix);
            d->setFixedWidth(100);
            d->clearDate();
            g->controls.push_back(d);
            return d;
        };
        // The lambdas keep this plain pointer. It stays good while m_groups grows because each
        // group has its own heap block, and the controls that send the signals are deleted with
        // the group.
        Group* raw = g.get();
        auto markDirty = [raw] { raw->dirty = true; };
        auto refilterIfDirty = [this, raw] {
            if (!raw->dirty) return;
            raw->dirty = false;
            Refilter();
        };
        switch (g->kind) {
        case TQuickFilter::Kind::Text:
            g->edit1 = makeEdit(QStringLiteral("TwwDBEdit1"), 220);
            // textEdited is sent for typing but not for setText, so restoring a value does not
            // mark the group.
            connect(g->edit1, &QLineEdit::textEdited, this, markDirty);
            connect(g->edit1, &QLineEdit::editingFinished, this, refilterIfDirty);
            break;
        case TQuickFilter::Kind::List:
            // Several values at once; ticking marks the row, closing the list or leaving it filters.
            g->combo = new TTickComboBox(m_panel);
            g->combo->setObjectName(stem + QStringLiteral("TvqLookUpComboBox21"));
            g->combo->setFixedWidth(220);
            g->combo->SetNullText(AllText);
            g->controls.push_back(g->combo);
            connect(g->combo, &TTickComboBox::TickedChanged, this, markDirty);
            connect(g->combo, &TTickComboBox::ClosedUp, this, refilterIfDirty);
            g->combo->installEventFilter(this);
            break;
        case TQuickFilter::Kind::Number: {
            g->edit1 = makeEdit(QStringLiteral("TwwDBEdit1"), 100);
            makeTo();
            g->edit2 = makeEdit(QStringLiteral("TwwDBEdit2"), 100);
            // Digits, a sign at the start and one decimal point.
            const QRegularExpression number(QStringLiteral("[+-]?[0-9]*\\.?[0-9]*"));
            for (TEdit* e : {g->edit1, g->edit2}) {
                e->setValidator(new QRegularExpressionValidator(number, e));
                connect(e, &QLineEdit::textEdited, this, markDirty);
                connect(e, &QLineEdit::editingFinished, this, refilterIfDirty);
            }
            break;
        }
        case TQuickFilter::Kind::Boolean:
            g->radio = new TRadioGroup(QString(), m_panel);
            g->radio->setObjectName(stem + QStringLiteral("TwwRadioGroup1"));
            g->radio->setItems({QStringLiteral("全部"), QStringLiteral("假"), QStringLiteral("真")});
            g->radio->setValues({QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1")});
            // Chosen before the signal is connected, so building the row does not start a filter
            // run.
            g->radio->setItemIndex(0);
            g->radio->setFixedSize(220, 23);
            g->radio->setFlat(true);
            g->controls.push_back(g->radio);
            connect(g->radio, &TRadioGroup::itemIndexChanged, this, [this, raw] {
                // A radio choice is complete with one click, so it filters at once instead of
                // waiting for the focus to leave.
                raw->dirty = false;
                Refilter();
            });
            break;
        case TQuickFilter::Kind::Date:
            g->date1 = makeDate(QStringLiteral("DateTimePicker1"));
            makeTo();
            g->date2 = makeDate(QStringLiteral("DateTimePicker2"));
            for (TDateEdit* d : {g->date1, g->date2}) {
                connect(d, &QDateEdit::dateChanged, this, markDirty);
                connect(d, &QDateEdit::editingFinished, this, refilterIfDirty);
            }
            break;
        case TQuickFilter::Kind::None: break;
        }
        for (QWidget* w : g->controls) w->show();
        m_groups.push_back(std::move(g));
    }
    layout();
    restoreValues();
}

void TFilterBuilder::layout()
{
    if (!m_panel) return;
    const int n = std::max(1, m_columns);
    // With fixed columns every caption gets 110 pixels; otherwise each column is as wide as its
    // longest caption plus 4.
    std::vector<int> labelWidth(size_t(n), 110);
    if (m_fixed == 0) {
        std::fill(labelWidth.begin(), labelWidth.end(), 0);
        const QFontMetrics fm(m_panel->font());
        for (size_t i = 0; i < m_groups.size(); ++i) {
            int& w = labelWidth[i % size_t(n)];
            w = std::max(w, fm.horizontalAdvance(m_groups[i]->caption->text()) + 4);
        }
    }
    int placed = m_fixed > 0 ? m_fixed : 0;
    int column = m_fixed > 0 ? m_fixed % n : 0;
    int x = m_fixed > 0 ? column * 330 : 20;
    // The first group adds RowHeight before it is placed. Without fixed columns that gives -22 +
    // 24 = 2; with three it starts from (3 + 1) / 3 * 24 - 22 = 2 and lands at 26, one row further
    // down, clear of the row above.
    int y = m_fixed > 0 ? ((m_fixed + 1) / n) * RowHeight - 22 : -22;
    bool any = false;
    for (const auto& g : m_groups) {
        if (g->controls.size() <= 1) continue;
        if (column == 0) {
            x = 20;
            y += RowHeight;
        }
        g->caption->setFixedWidth(labelWidth[size_t(column)]);
        int left = x;
        for (QWidget* w : g->controls) {
            const int h = w->height();
            // Centres low controls in a row 23 pixels high: one of 17 moves down by 3, one of 23
            // or more stays at the row's top.
            w->move(left, y + std::max(0, (23 - h) / 2));
            left += w->width();
        }
        // The controls of a group add up to 220 pixels, for a pair 100 + 20 + 100, so 240 leaves a
        // gap of 20. With fixed columns 110 + 220 makes the step of 330.
        x += m_fixed > 0 ? 330 : labelWidth[size_t(column)] + 240;
        column = (column + 1) % n;
        ++placed;
        any = true;
    }
    // y is the top of the last row, so a single row at 2 gives a height of 27. With no group
    // placed the panel shrinks to one pixel.
    m_panel->setFixedHeight(any ? y + 25 : 1);
}

void TFilterBuilder::fillLists()
{
    // A closed dataset has no values to offer; its AfterOpen event leads back here through
    // RefreshFilter.
    if (!m_dataSet || !m_dataSet->Active()) return;
    std::vector<Group*> lists;
    for (const auto& g : m_groups)
        if (g->combo) lists.push_back(g.get());
    if (lists.empty()) return;
    // The values of the whole result, whatever the bar filters now.
    std::vector<QStringList> values(lists.size());
    std::vector<QSet<QString>> seen(lists.size());
    std::vector<bool> empty(lists.size(), false);
    {
        // Until this is reset, RefreshFilter and Refilter return at once, so events raised by the
        // scan cannot start another one.
        m_filtering = true;
        // Keeps attached controls such as the grid from following the scan row by row;
        // EnableControls below has to match it.
        m_dataSet->DisableControls();
        const bool filtered = m_dataSet->Filtered();
        m_dataSet->SetFiltered(false);
        for (m_dataSet->First(); !m_dataSet->Eof(); m_dataSet->Next())
            for (size_t i = 0; i < lists.size(); ++i) {
                TField& f = m_dataSet->FieldByName(lists[i]->field);
                const QString v = TQuickFilter::IsStateNameField(f.FieldName()) ? f.DisplayText() : f.AsString();
                if (v.isEmpty()) empty[i] = true;
                else if (!seen[i].contains(v)) {
                    seen[i].insert(v);
                    values[i] << v;
                }
            }
        m_dataSet->SetFiltered(filtered);
        m_dataSet->EnableControls();
        m_filtering = false;
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        TTickComboBox* c = lists[i]->combo;
        // Read before SetItems replaces the entries and handed back with them, so a refill keeps
        // what the user ticked.
        const QStringList chosen = c->TickedValues();
        values[i].sort();
        // Added after the sort, so the entry for empty values stands last.
        if (empty[i]) values[i] << TQuickFilter::NullEntry();
        std::vector<std::pair<QString, QString>> items;
        for (const QString& v : std::as_const(values[i])) items.emplace_back(v, v);
        // Otherwise refilling the list could send TickedChanged and mark the group dirty as if the
        // user had ticked something.
        const QSignalBlocker quiet(c);
        c->SetItems(items, QSet<QString>(chosen.begin(), chosen.end()));
    }
}

void TFilterBuilder::readControls()
{
    std::vector<TQuickFilter::Group> groups;
    for (const auto& g : m_groups) {
        TQuickFilter::Group q;
        q.FieldName = g->field;
        q.kind = g->kind;
        // The first edit holds the search text of a Text field but the lower bound of a Number
        // field. The second is made only for numbers and is the upper bound.
        if (g->edit1) (g->kind == TQuickFilter::Kind::Text ? q.Text : q.Low) = g->edit1->text();
        if (g->edit2) q.High = g->edit2->text();
        if (g->combo) q.Values = quotedList(g->combo->TickedValues());
        if (g->radio) q.BoolValue = g->radio->Value();
        q.From = dateOf(g->date1);
        q.To = dateOf(g->date2);
        groups.push_back(std::move(q));
    }
    m_filter.SetGroups(std::move(groups));
}

void TFilterBuilder::RefreshFilter()
{
    if (m_filtering) return;
    // The lists come first because Refilter reads their ticks.
    fillLists();
    Refilter();
}

void TFilterBuilder::Refilter()
{
    if (!m_dataSet || m_filtering) return;
    // The hook asks m_filter about the rows, so the new groups must be read and prepared before
    // Filtered is switched on.
    readControls();
    m_filtering = true;
    if (m_dataSet->Active()) m_filter.Prepare(*m_dataSet);
    m_dataSet->DisableControls();
    // Switched off first so that switching on is a real change even if the filter was already on,
    // and the rows are judged by the new groups.
    m_dataSet->SetFiltered(false);
    m_dataSet->SetFiltered(true);
    m_dataSet->EnableControls();
    m_filtering = false;
    // Called after the guard is lifted and the controls are enabled, so a handler sees the
    // filtered rows and can use the builder again.
    if (OnFiltered) OnFiltered();
}

void TFilterBuilder::saveValues()
{
    for (const auto& g : m_groups) {
        // Two strings serve every kind: a takes the text, lower number, ticked list, radio index
        // or start date, b the upper number or end date. An empty date leaves its string empty.
        QString a, b;
        if (g->edit1) a = g->edit1->text();
        if (g->edit2) b = g->edit2->text();
        if (g->combo) a = quotedList(g->combo->TickedValues());
        if (g->radio) a = QString::number(g->radio->ItemIndex());
        if (g->date1 && !g->date1->isEmpty()) a = g->date1->date().toString(Qt::ISODate);
        if (g->date2 && !g->date2->isEmpty()) b = g->date2->date().toString(Qt::ISODate);
        auto at = std::find_if(m_saved.begin(), m_saved.end(), [&](const auto& s) { return s.first == g->field; });
        // Entries of fields that have left the bar are not removed, so a field taken out and later
        // put back gets its last entry again.
        if (at == m_saved.end()) m_saved.push_back({g->field, {a, b}});
        else at->second = {a, b};
    }
}

void TFilterBuilder::restoreValues()
{
    for (const auto& g : m_groups) {
        auto at = std::find_if(m_saved.begin(), m_saved.end(), [&](const auto& s) { return s.first == g->field; });
        if (at == m_saved.end()) continue;
        const auto& [a, b] = at->second;
        if (g->edit1) g->edit1->setText(a);
        if (g->edit2) g->edit2->setText(b);
        if (g->combo) {
            // One value as it is; a list loses its quotes and splits at its commas.
            QStringList values;
            if (!a.isEmpty()) values = a.contains(u',') ? QString(a).remove(u'\'').split(u',') : QStringList{QString(a).remove(u'\'')};
            std::vector<std::pair<QString, QString>> items = g->combo->Items();
            // A new combo has no items yet, because buildGroups restores before fillLists runs.
            // Saved values are therefore added as items of their own so that they can be ticked.
            for (const QString& v : std::as_const(values))
                if (std::none_of(items.begin(), items.end(), [&v](const auto& item) { return item.first == v; }))
                    items.emplace_back(v, v);
            const QSignalBlocker quiet(g->combo);
            g->combo->SetItems(items, QSet<QString>(values.begin(), values.end()));
        }
        if (g->radio) g->radio->setItemIndex(a.toInt());
        if (g->date1 && !a.isEmpty()) g->date1->setDate(QDate::fromString(a, Qt::ISODate));
        if (g->date2 && !b.isEmpty()) g->date2->setDate(QDate::fromString(b, Qt::ISODate));
        // setDate sends dateChanged just as the user's input does, so the mark it leaves is
        // removed. The RefreshFilter that follows in SetFields applies the restored entries.
        g->dirty = false;
    }
}

bool TFilterBuilder::ShowFilterSetDialog()
{
    if (!m_grid) return false;
    TDialogFilterDataSet dialog;
    dialog.LoadFromGridEh(*m_grid, m_fieldList);
    saveValues();
    // Cancelling leaves the field list, the bar and the stored choice as they were.
    if (dialog.ShowModal() != mrOk) return false;
    SetFields(dialog.GetChosenFields());
    // Must follow SetFields, which puts the chosen list into m_fieldList, the value stored here.
    SaveFilterFields();
    return true;
}

} // namespace orvia
