/*
 * Groups a form's visible controls into conditions by position alone: a caption takes the controls
 * from its own left to the next caption, and from its own top to the next row. SetContainer and
 * Rebuild fill m_groups through ScanContainer, which calls itself for inner boxes and panels. The
 * other methods hide, disable, clear, reorder or describe groups by index, and an index holds only
 * until the list is rebuilt, reordered or given layout cells. The widgets stay the form's own,
 * except the placeholder labels from InsertLayoutCells, which this class deletes.
 */
#include "framework/forms/reports/TControlGroup.h"

#include "framework/controls/TDatePickerBetween.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <set>

namespace orvia {

namespace {

// The captions of placeholder groups. A real condition must not bear one of them, because
// removePlaceholders deletes the controls of such a group.
const QString Blank = QStringLiteral("空格");
const QString LineBreak = QStringLiteral("换行");
const QString AllText = QStringLiteral("<全  部>");
// Marks for the lower and upper end of a range. GetGroupValueText puts them in while collecting
// and replaces them with words at the end.
const QString FromMark = QStringLiteral("〖");
const QString ToMark = QStringLiteral("〗");

bool isRadioGroup(const QWidget* w) { return qobject_cast<const TRadioGroup*>(w) != nullptr; }
// A radio group is itself a condition's control, not a container to scan.
bool isGroupBox(const QWidget* w) { return qobject_cast<const QGroupBox*>(w) && !isRadioGroup(w); }
// A plain container the designer put controls on.
bool isPanel(const QWidget* w)
{
    // The exact class name is compared because a cast to QWidget would accept every control.
    const char* name = w->metaObject()->className();
    return qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0;
}
bool isCheckBox(const QWidget* w) { return qobject_cast<const QCheckBox*>(w) != nullptr; }
bool isLabel(const QWidget* w) { return qobject_cast<const QLabel*>(w) != nullptr; }
bool shown(const QWidget* w) { return !w->isHidden(); }
int tagOf(const QWidget* w) { return w->property("Tag").toInt(); }

QList<QWidget*> childControls(const QWidget* container)
{
    return container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void sortByKey(TConditionControls& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

struct Caption {
    QString key;
    QWidget* control;
    QString text;
    int position; // the key's number: the top, or the top + 10 of a date-kind chooser
};

// A title of at least 8 bytes, such as four Chinese characters, is the caption. Otherwise the
// chosen item serves, provided every item contains 日期, and dateKind reports this. No chosen item,
// or one item without 日期, gives no caption.
QString radioText(const TRadioGroup* radio, bool* dateKind = nullptr)
{
    if (dateKind)
        *dateKind = false;
    const QString caption = radio->title();
    if (!caption.trimmed().isEmpty() && DoubleByteLength(caption) >= 8)
        return caption;
    const QStringList items = radio->Items();
    if (radio->ItemIndex() < 0 || items.isEmpty())
        return {};
    for (const QString& item : items)
        if (!item.contains(QStringLiteral("日期")))
            return {};
    if (dateKind)
        *dateKind = true;
    return items.value(radio->ItemIndex());
}

// The caption a control gives its condition; empty for none.
QString captionText(const QWidget* w, bool& dateKind)
{
    dateKind = false;
    // A check box with "含挂起" names a condition at any size. Another needs a text of at least 8
    // bytes, a width of at least 20 and no positive Tag; otherwise it is only a value of the
    // caption beside it.
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        const QString text = box->text();
        if (text.contains(QStringLiteral("含挂起")))
            return text;
        return DoubleByteLength(text) >= 8 && tagOf(w) <= 0 && w->width() >= 20 ? text : QString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* radio = qobject_cast<const TRadioGroup*>(w))
        return radioText(radio, &dateKind);
    return {};
}

// Connecting words such as "到" and "天" stand between or after values, so they must not open a
// condition of their own.
bool ignoredCaption(const QString& text)
{
    static const QStringList ignored{QStringLiteral("到"),  QStringLiteral("到:"), QStringLiteral("到："),
                                     QStringLiteral("至"),  QStringLiteral("至:"), QStringLiteral("至："),
                                     QStringLiteral("天"),  QStringLiteral("天:"), QStringLiteral("之后")};
    const QString t = text.trimmed();
    return t.isEmpty() || ignored.contains(t);
}

// Each run of entries whose tops differ from the run's first by at most 9, ordered by left.
template <class List, class WidgetOf> void sortRunsByLeft(List& list, WidgetOf widgetOf)
{
    // The list has to be sorted by top already. Distance is measured from the run's first entry:
    // with tops 10, 18 and 24 the first two form a run and 24 starts another, though it is only 6
    // below 18.
    size_t start = 0;
    while (start < list.size()) {
        size_t end = start + 1;
        while (end < list.size() && std::abs(widgetOf(list[end])->y() - widgetOf(list[start])->y()) <= 9)
            ++end;
        std::stable_sort(list.begin() + long(start), list.begin() + long(end),
                         [&widgetOf](const auto& a, const auto& b) { return widgetOf(a)->x() < widgetOf(b)->x(); });
        start = end;
    }
}

void sortRowsByLeft(std::vector<Caption>& list)
{
    sortRunsByLeft(list, [](const Caption& c) { return c.control; });
}

void sortCaptions(std::vector<Caption>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const Caption& a, const Caption& b) { return a.key < b.key; });
}

// A label glued to the right of another caption, or a check box next to it,
// belongs to that caption's condition.
void dropFollowerCaptions(std::vector<Caption>& captions)
{
    sortCaptions(captions);
    sortRowsByLeft(captions);
    std::set<const QWidget*> followers;
    for (size_t p = 0; p < captions.size(); ++p) {
        const QWidget* P = captions[p].control;
        // The edge moves on with each follower, so a chain stays together. A caption ending at 70
        // takes a check box at 85 (gap 15) that ends at 135, and then a label at 140 (gap 5). A
        // label at 150 would keep its own condition, its gap being 15.
        int edge = P->x() + P->width();
        for (size_t q = p + 1; q < captions.size(); ++q) {
            const QWidget* Q = captions[q].control;
            const int gap = std::abs(Q->x() - edge);
            if (gap >= 20 || std::abs(P->y() - Q->y()) > 9)
                continue;
            if (isCheckBox(Q) || (isLabel(Q) && gap <= 9)) {
                followers.insert(Q);
                edge = Q->x() + Q->width();
            }
        }
    }
    captions.erase(std::remove_if(captions.begin(), captions.end(),
                                  [&followers](const Caption& c) { return followers.count(c.control) > 0; }),
                   captions.end());
}

// The program's pickers in their own format (none for "no date"); others as "yyyy-MM-dd".
QString dateText(const QDateTimeEdit* picker)
{
    if (qobject_cast<const TDateEdit*>(picker)) {
        // The minimum date together with a special text is how the picker shows "no date".
        if (picker->date() == picker->minimumDate() && !picker->specialValueText().isEmpty())
            return {};
        return picker->date().toString(picker->displayFormat());
    }
    return picker->date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Entries that are no number or lie outside the groups are dropped, so callers can index with the
// result directly. "1,x,9" with five groups gives only 1.
std::vector<int> integerIndexes(const QString& list, int count)
{
    std::vector<int> out;
    for (const QString& entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = entry.trimmed().toInt(&ok);
        if (ok && i >= 0 && i < count)
            out.push_back(i);
    }
    return out;
}

// Whole entries are compared, so "1,12" lists 1 and 12 but not 2.
bool listed(const QString& list, int index)
{
    const QStringList entries = list.split(QLatin1Char(','));
    return entries.contains(QString::number(index));
}

// The caption a condition shows: a date-kind chooser names its chosen date.
QString conditionCaption(const TControlGroup::Group& group)
{
    // The choice is read now, not at scan time, so the caption follows the operator when another
    // date is picked. Group.Caption keeps the text found by the scan.
    QWidget* first = group.Controls.empty() ? nullptr : group.Controls.front().second;
    if (const auto* radio = qobject_cast<const TRadioGroup*>(first); radio && radio->title().trimmed().isEmpty()) {
        bool dateKind = false;
        QString text = radioText(radio, &dateKind);
        if (dateKind) {
            for (const QChar colon : {QChar(u':'), QChar(0xFF1A)})
                if (const int at = int(text.indexOf(colon)); at >= 0)
                    text.remove(at, 1);
            return text;
        }
    }
    return group.Caption;
}

} // namespace

// Counts 1 for ASCII and 2 for other characters, a surrogate pair counting 2 in all. "含税A" is 5.
int DoubleByteLength(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.unicode() < 0x80 ? 1 : (c.isLowSurrogate() ? 0 : 2);
    return n;
}

// Zero padding makes text order equal number order: 9 and 42 become "0000000009" and "0000000042".
// Negative positions become 0.
QString PadPosition(int n) { return QString::number(std::max(n, 0)).rightJustified(10, QLatin1Char('0')); }

// A control at 2000 or -2000 in a parent 800 wide counts as moved out of sight, although it is not
// hidden.
bool IsBeyondParent(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    return parent && std::abs(control->x()) > parent->width();
}

bool HasVisibleChild(const QWidget* container)
{
    for (const QWidget* child : childControls(container))
        if (shown(child))
            return true;
    return false;
}

void SortRowsByLeft(TConditionControls& controls)
{
    sortRunsByLeft(controls, [](const std::pair<QString, QWidget*>& entry) { return entry.second; });
}

// The placeholder labels are children of the form, so this object has to go while the form still
// has them.
TControlGroup::~TControlGroup() { removePlaceholders(); }

void TControlGroup::SetContainer(QWidget* container)
{
    // The same container is not scanned again; after its controls change, call Rebuild.
    if (container == m_container)
        return;
    m_container = container;
    Rebuild();
}

void TControlGroup::Rebuild()
{
    ClearAll();
    if (m_container)
        ScanContainer(m_container);
}

void TControlGroup::ScanContainer(QWidget* container)
{
    const QList<QWidget*> children = childControls(container);
    std::vector<Caption> captions;
    TConditionControls subContainers;
    for (QWidget* w : children) {
        if (!shown(w))
            continue;
        if (isGroupBox(w) || isPanel(w)) {
            // A panel right beside a caption belongs to that caption's values and is not scanned
            // by itself. Only captions already met in child order are considered.
            const bool afterCaption = isPanel(w) && std::any_of(captions.begin(), captions.end(), [w](const Caption& c) {
                                          return std::abs(c.control->y() - w->y()) < 10 &&
                                                 std::abs(c.control->x() + c.control->width() - w->x()) < 10;
                                      });
            if (!afterCaption)
                subContainers.emplace_back(PadPosition(w->x()), w);
            continue;
        }
        bool dateKind = false;
        const QString text = captionText(w, dateKind);
        if (ignoredCaption(text))
            continue;
        // A date-kind chooser is placed 10 lower than its top for sorting and row building. The
        // key joins place and text, so the same text at the same top is taken once.
        const int position = dateKind ? w->y() + 10 : w->y();
        const QString key = PadPosition(position) + u'@' + text;
        if (std::none_of(captions.begin(), captions.end(), [&key](const Caption& c) { return c.key == key; }))
            captions.push_back({key, w, text, std::max(position, 0)});
    }
    // Followers go first, before rows and cells are cut, or a trailing label would end its
    // caption's cell too early.
    dropFollowerCaptions(captions);
    sortCaptions(captions);
    // Of the "含挂起" captions only the leftmost is one.
    const QWidget* leftmostSuspended = nullptr;
    for (const Caption& c : captions)
        if (c.text.contains(QStringLiteral("含挂起")) && (!leftmostSuspended || c.control->x() < leftmostSuspended->x()))
            leftmostSuspended = c.control;
    captions.erase(std::remove_if(captions.begin(), captions.end(),
                                  [leftmostSuspended](const Caption& c) {
                                      return c.text.contains(QStringLiteral("含挂起")) && c.control != leftmostSuspended;
                                  }),
                   captions.end());
    sortCaptions(captions);

    // Rows of captions, each cut into cells.
    std::vector<std::vector<Caption>> rows;
    int rowStart = 0;
    // A caption more than 10 below the row's start opens a new row. Tops 20, 28 and 35 make two
    // rows: 20 with 28, then 35.
    for (const Caption& c : captions) {
        if (rows.empty()) {
            rowStart = std::max(0, c.control->y());
            rows.emplace_back();
        } else if (c.position - rowStart > 10) {
            rowStart = c.position;
            rows.emplace_back();
        }
        rows.back().push_back(c);
    }
    // The lefts of the containers scanned at the end. A panel at such a left is kept out of the
    // cells below.
    std::set<QString> queued;
    for (const auto& entry : subContainers)
        queued.insert(entry.first);
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<Caption> cells = rows[r];
        // The row reaches to 10 above the next row's first caption; the last row reaches to 700.
        // In the same way the last cell of a row reaches to 2000 on the right.
        const int bottom = r + 1 < rows.size() ? rows[r + 1].front().control->y() - 10 : 700;
        std::stable_sort(cells.begin(), cells.end(), [](const Caption& a, const Caption& b) { return a.control->x() < b.control->x(); });
        for (size_t k = 0; k < cells.size(); ++k) {
            QWidget* K = cells[k].control;
            QString text = cells[k].text;
            text.remove(QLatin1Char(':')).remove(QChar(0xFF1A));
            TConditionControls controls{{PadPosition(K->x()), K}};
            // A caption with 结算人 also takes controls that start up to 12 to its left.
            const int left = cells[k].text.contains(QStringLiteral("结算人")) ? K->x() - 12 : K->x();
            const int right = k + 1 < cells.size() ? cells[k + 1].control->x() : 2000;
            const int top = K->y();
            for (QWidget* X : children) {
                if (X == K || !shown(X) || IsBeyondParent(X) || isGroupBox(X))
                    continue;
                // A control is judged by a point 11 below its top, so a field slightly higher than
                // its caption still belongs to it. With the caption at 20 and the next row at 60,
                // bottom is 50 and tops from 9 to 39 join. A check box may lie 4 lower, up to 43.
                const int t = X->y() + 11;
                const bool inColumn = left <= X->x() && X->x() < right;
                bool joins = false;
                if (isPanel(X))
                    joins = queued.count(PadPosition(X->x())) == 0 && inColumn && top < t && t < bottom;
                else
                    joins = (inColumn && top <= t && t <= bottom) || (isCheckBox(X) && inColumn && bottom < t && t <= bottom + 4) ||
                            (isRadioGroup(K) && left - 4 <= X->x() && X->x() < left && top < t && t < bottom);
                if (joins)
                    controls.emplace_back(PadPosition(X->x()), X);
            }
            // While neighbours in the collected order differ by at most 18 in top, the cell is one
            // row and its order is by left.
            bool oneRow = true;
            for (size_t i = 1; i < controls.size() && oneRow; ++i)
                oneRow = std::abs(controls[i].second->y() - controls[i - 1].second->y()) <= 18;
            if (oneRow) {
                sortByKey(controls);
            } else {
                // A cell of several rows is ordered by top and then by left within each row. The
                // key "0" sorts before any padded number, which puts the caption first.
                for (auto& entry : controls)
                    entry.first = entry.second == K ? QStringLiteral("0") : PadPosition(entry.second->y());
                sortByKey(controls);
                SortRowsByLeft(controls);
            }
            m_groups.push_back({text, std::move(controls)});
        }
    }
    // A titled box without captions is one condition named by its title. The box itself comes
    // first, so whether it is hidden or enabled decides how GetConditionText treats the condition.
    if (captions.empty()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(container); box && isGroupBox(box) && !box->title().trimmed().isEmpty()) {
            TConditionControls controls{{PadPosition(0), container}};
            for (QWidget* child : children)
                controls.emplace_back(PadPosition(child->y()), child);
            m_groups.push_back({box->title().trimmed(), std::move(controls)});
        }
    }
    // Inner containers follow the container's own conditions, from left to right, so group indexes
    // run in that order.
    sortByKey(subContainers);
    for (const auto& entry : subContainers)
        ScanContainer(entry.second);
}

// Null outside the range. The pointer leads into m_groups and must not be kept across calls that
// change the list.
const TConditionControls* TControlGroup::GetGroup(int index) const
{
    return index >= 0 && index < GetGroupCount() ? &m_groups[size_t(index)].Controls : nullptr;
}

QString TControlGroup::GetCaption(int index) const
{
    // The renamed text is for display. ReorderByList and InsertLayoutCells compare with the stored
    // caption.
    return index >= 0 && index < GetGroupCount() ? ReplaceIndividuationNames(m_groups[size_t(index)].Caption) : QString();
}

bool TControlGroup::IsPlaceholder(const QString& caption) { return caption == Blank || caption == LineBreak; }

// Mode 3 gives the values of the group at index; the other modes ignore index and go through the
// visible conditions. Mode 0 gives a line for each, mode 2 only for disabled ones, and mode 1
// gives the captions of enabled ones. The separator comes before each entry, so a result that is
// not empty begins with a line break or, as in ",部门,日期", with a comma.
QString TControlGroup::GetConditionText(int mode, int index) const
{
    QString text;
    if (mode == 3) {
        if (const TConditionControls* group = GetGroup(index))
            text = GetGroupValueText(*group).trimmed();
        return text;
    }
    for (const Group& g : m_groups) {
        if (IsPlaceholder(g.Caption) || g.Controls.empty() || g.Controls.front().second->isHidden())
            continue;
        const QWidget* first = g.Controls.front().second;
        const QString caption = conditionCaption(g).trimmed();
        const QString value = GetGroupValueText(g.Controls).trimmed();
        if (mode == 0 || (mode == 2 && !first->isEnabled()))
            text += QStringLiteral("\r\n") + caption + QStringLiteral(": ") + value;
        else if (mode == 1 && first->isEnabled())
            text += QLatin1Char(',') + caption;
    }
    return text;
}

void TControlGroup::HideGroupControls(const QStringList& indexes)
{
    for (int i = 0; i < GetGroupCount(); ++i)
        if (indexes.contains(QString::number(i)))
            for (const auto& entry : m_groups[size_t(i)].Controls)
                entry.second->hide();
}

void TControlGroup::HideGroups(const QString& indexList)
{
    // Hiding comes first, because compacting looks for boxes with no visible child left.
    HideGroupControls(indexList.split(QLatin1Char(',')));
    if (m_container)
        CompactGroupBoxes(m_container);
}

void TControlGroup::ShowGroups(const QString& indexList)
{
    if (indexList.isEmpty())
        return;
    // Only the groups' controls are shown; the moves made by CompactGroupBoxes are not undone.
    for (int i = 0; i < GetGroupCount(); ++i)
        if (listed(indexList, i))
            for (const auto& entry : m_groups[size_t(i)].Controls)
                entry.second->show();
}

void TControlGroup::DisableGroups(const QString& indexList)
{
    for (const int i : integerIndexes(indexList, GetGroupCount()))
        for (const auto& entry : m_groups[size_t(i)].Controls) {
            if (auto* tree = qobject_cast<TvqLookUpTreeView*>(entry.second))
                tree->ShowNullText = false;
            entry.second->setEnabled(false);
        }
}

void TControlGroup::ClearGroups(const QString& indexList)
{
    for (const int i : integerIndexes(indexList, GetGroupCount()))
        ClearGroupValues(m_groups[size_t(i)].Controls);
}

void TControlGroup::ReorderByList(const QStringList& captions)
{
    auto positionOf = [this](const QString& caption) {
        for (int i = 0; i < GetGroupCount(); ++i)
            if (m_groups[size_t(i)].Caption == caption)
                return i;
        return -1;
    };
    // Each listed caption moves up to the first place held by itself or a later listed one. Groups
    // A, X, B, C with the list C, A, B become C, A, X, B. Unlisted groups keep their order and
    // unknown captions are passed over.
    for (int i = 0; i < captions.size(); ++i) {
        if (IsPlaceholder(captions[i]))
            continue;
        const int b = positionOf(captions[i]);
        if (b < 0)
            continue;
        int c = b;
        for (int j = i + 1; j < captions.size(); ++j)
            if (const int p = positionOf(captions[j]); p >= 0)
                c = std::min(c, p);
        if (c < b) {
            Group moved = std::move(m_groups[size_t(b)]);
            // c lies before b, so erasing first does not shift the place to insert at.
            m_groups.erase(m_groups.begin() + b);
            m_groups.insert(m_groups.begin() + c, std::move(moved));
        }
    }
}

void TControlGroup::removePlaceholders()
{
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        if (IsPlaceholder(it->Caption)) {
            for (const auto& entry : it->Controls)
                delete entry.second;
            it = m_groups.erase(it);
        } else {
            ++it;
        }
    }
}

void TControlGroup::InsertLayoutCells(QWidget* form, const QStringList& layoutList, bool threeColumns)
{
    // Cells from an earlier call go first, so repeated calls do not pile them up.
    removePlaceholders();
    auto placeholder = [form](const QString& caption) {
        auto* cell = new QLabel(form);
        // The label takes no room but is shown, because a group whose first control is hidden is
        // not counted as a cell further down.
        cell->setFixedSize(0, 0);
        cell->show();
        return Group{caption, {{cell->objectName(), cell}}};
    };
    // A line break fills the current row of three cells (a whole empty row at its start).
    auto breaks = [threeColumns](int cells) {
        if (!threeColumns)
            return 1;
        // With 3 cells placed r is 1 and a whole row of 3 is added; with 4 it is 2 and two cells
        // fill up to 6; with 5 it is 0 and one is enough.
        const int r = (cells + 1) % 3;
        return r == 1 ? 3 : r == 2 ? 2 : 1;
    };
    QStringList pending;
    int cells = 0;
    for (const QString& entry : layoutList) {
        int position = -1;
        for (int i = 0; i < GetGroupCount() && position < 0; ++i)
            if (!IsPlaceholder(m_groups[size_t(i)].Caption) && m_groups[size_t(i)].Caption == entry)
                position = i;
        // Blanks and breaks wait until the next condition is found, since they are inserted in
        // front of it. An entry that is neither of these nor a known caption waits too, but yields
        // no cell.
        if (position < 0) {
            pending << entry;
            continue;
        }
        for (const QString& cell : pending) {
            // Counted before the cells of this entry are added; a second break after it sees the
            // new total and adds a full row.
            const int count = cell == Blank ? 1 : cell == LineBreak ? breaks(cells) : 0;
            for (int k = 0; k < count; ++k) {
                m_groups.insert(m_groups.begin() + position++, placeholder(cell));
                ++cells;
            }
        }
        pending.clear();
        ++cells; // the condition itself, also when hidden
    }
    for (const QString& cell : pending) {
        // Trailing entries go behind all groups, including those the layout does not name. The
        // cells are therefore counted afresh from the visible groups, once for each entry.
        int shownCells = 0;
        for (const Group& g : m_groups)
            shownCells += !g.Controls.empty() && !g.Controls.front().second->isHidden() ? 1 : 0;
        const int count = cell == Blank ? 1 : cell == LineBreak ? breaks(shownCells) : 0;
        for (int k = 0; k < count; ++k)
            m_groups.push_back(placeholder(cell));
    }
}

void TControlGroup::AddGroup(const QString& caption, TConditionControls controls)
{
    // A group has a caption and at least one control, which code reading its first control relies
    // on.
    if (caption.isEmpty() || controls.empty())
        return;
    m_groups.push_back({caption, std::move(controls)});
}

void TControlGroup::ClearAll()
{
    // The labels have to be deleted while the groups still point to them; clearing alone would
    // leave them on the form.
    removePlaceholders();
    m_groups.clear();
}

void TControlGroup::CompactGroupBoxes(QWidget* container)
{
    std::vector<QWidget*> boxes;
    for (QWidget* child : childControls(container))
        if (isGroupBox(child) && shown(child))
            boxes.push_back(child);
    std::stable_sort(boxes.begin(), boxes.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    // An emptied box is hidden and the boxes to its right close the gap. With boxes at 0, 200 and
    // 420 and the first empty, the others move to 0 and 220. The last box is never hidden, as
    // nothing follows it.
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (HasVisibleChild(boxes[i]) || i + 1 >= boxes.size())
            continue;
        const int gap = boxes[i + 1]->x() - boxes[i]->x();
        boxes[i]->hide();
        for (size_t j = i + 1; j < boxes.size(); ++j)
            boxes[j]->move(boxes[j]->x() - gap, boxes[j]->y());
    }
}

// Compares exact class names among the controls before index. GetGroupValueText uses it to tell
// the lower end of a range from the upper.
bool IsFirstOfClass(const TConditionControls& group, const QWidget* control, int index)
{
    const char* name = control->metaObject()->className();
    for (int i = 0; i < index && i < int(group.size()); ++i)
        if (qstrcmp(group[size_t(i)].second->metaObject()->className(), name) == 0)
            return false;
    return true;
}

QString GetGroupValueText(const TConditionControls& group)
{
    QString text;
    bool first = true;
    // If the check box is the caption itself, a tick reads 是; a box further along gives its own
    // text.
    const bool firstIsCheckBox = !group.empty() && isCheckBox(group.front().second);
    for (int i = 0; i < int(group.size()); ++i) {
        QWidget* w = group[size_t(i)].second;
        if (!shown(w))
            continue;
        QString value;
        bool range = false;
        // QDateTimeEdit is also a QAbstractSpinBox, so it has to be tested before the spin box
        // branch.
        if (const auto* picker = qobject_cast<const QDateTimeEdit*>(w)) {
            value = dateText(picker);
            range = true;
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
            value = spin->text();
            range = true;
        } else if (const auto* combo = qobject_cast<const TvqLookUpComboBox2*>(w)) {
            value = combo->text() == AllText ? QString() : combo->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            value = edit->text();
            range = qobject_cast<const TDBEdit*>(w) || qobject_cast<const TDBIntEdit*>(w) || qobject_cast<const TDBNumEdit*>(w);
        } else if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
            if (box->isChecked())
                value = firstIsCheckBox || box->text().isEmpty() ? QStringLiteral("是") : box->text();
        } else if (const auto* tree = qobject_cast<const TvqLookUpTreeView*>(w)) {
            const QString t = tree->CheckedText();
            value = t == AllText || t == TvqLookUpTreeView::NullText() ? QString() : t;
        } else if (const auto* radio = qobject_cast<const TRadioGroup*>(w)) {
            // An untitled radio group in first place already lends its chosen item to the caption,
            // so it is not repeated as a value.
            if (i > 0 || !radio->title().isEmpty()) {
                const QString chosen = radio->Items().value(radio->ItemIndex());
                value = chosen.trimmed() == u"全部" ? QString() : chosen;
            }
        } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
            QStringList items;
            for (int r = 0; r < list->count(); ++r)
                items << list->item(r)->text();
            value = items.join(QLatin1Char(','));
        }
        // More than two controls mean a caption and at least two others, so a filled range field
        // gets a mark: the first of its class the lower one, later ones the upper.
        if (range && group.size() > 2 && !value.isEmpty())
            value = (IsFirstOfClass(group, w, i) ? FromMark : ToMark) + value;
        // Each further control adds a space even when its value is empty; GetConditionText trims
        // the ends.
        text = first ? value : text + u' ' + value;
        first = false;
    }
    // For a caption and two number fields, 5 and 9 read "从 5 到 9". With only the second filled the
    // text is "小于等于 9", with only the first "大于等于 5".
    const bool both = text.contains(FromMark) && text.contains(ToMark);
    text.replace(FromMark, both ? QStringLiteral("从 ") : QStringLiteral("大于等于 "));
    text.replace(ToMark, both ? QStringLiteral("到 ") : QStringLiteral("小于等于 "));
    return text;
}

void ClearGroupValues(const TConditionControls& group)
{
    for (int i = 0; i < int(group.size()); ++i) {
        QWidget* w = group[size_t(i)].second;
        // The branch has to stay although it does nothing: without it a date picker would reach
        // the spin box branch and be cleared.
        if (qobject_cast<QDateTimeEdit*>(w)) {
            // A date picker keeps its date.
        } else if (auto* combo = qobject_cast<TvqLookUpComboBox2*>(w)) {
            combo->SetValues(QString());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->clear();
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            spin->clear();
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(false);
        } else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w)) {
            const QString t = tree->CheckedText();
            // A tree that is disabled or has no real choice is left untouched.
            if (t != AllText && t != TvqLookUpTreeView::NullText() && tree->isEnabled()) {
                tree->ClearChecks();
                tree->SetCheckedIDs(QString());
            }
        } else if (auto* radio = qobject_cast<TRadioGroup*>(w)) {
            // An untitled radio group in first place names the condition, so its choice stays. The
            // others go to 全部 if they have that item and otherwise keep their choice.
            if (i > 0 || !radio->title().isEmpty())
                if (const int all = int(radio->Items().indexOf(QStringLiteral("全部"))); all >= 0)
                    radio->setItemIndex(all);
        }
    }
}

void PairDatePickers(QWidget* form, const TControlGroup& groups)
{
    for (int g = 0; g < groups.GetGroupCount(); ++g) {
        QDateTimeEdit* pickers[2] = {nullptr, nullptr};
        int found = 0;
        for (const auto& entry : *groups.GetGroup(g)) {
            auto* picker = qobject_cast<QDateTimeEdit*>(entry.second);
            // Takes the first two pickers of the group. A named picker counts only if the form
            // finds this very picker under that name; an unnamed one always counts.
            if (picker && found < 2 && (entry.second->objectName().isEmpty() ||
                                        form->findChild<QDateTimeEdit*>(entry.second->objectName()) == picker))
                pickers[found++] = picker;
        }
        // A single date has no partner and is left alone.
        if (found < 2)
            continue;
        QDateTime base;
        try {
            base = GetServerDateTime().toQDateTime();
        } catch (const std::exception&) {
            base = BusinessClock::now().toQDateTime(); // no server to ask: the program's own date
        }
        new TDatePickerBetween(form, pickers[0], pickers[1], base);
    }
}

} // namespace orvia
