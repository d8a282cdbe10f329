/*
 * Ties the registered conditions of an object to the controls of a query panel, arranges them in
 * two columns and turns their values into an SQL condition. The constructor loads conditions,
 * templates and layout; the form then names the controls with BindCondition and calls
 * TakeSnapshot, the state from which ShowTemplate and Preview start again. ShowTemplate takes the
 * columns from a saved template or from the layout and passes them to LayoutColumns. The condition
 * groups are the shared state: their visibility, column, row and values are what the layout, the
 * query condition and the saved document are made from.
 */
#include "framework/forms/query/TQueryTemplate.h"

#include "framework/controls/TDatePickerBetween.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/query/FieldCondWhere.h"
#include "framework/data/query/QueryTemplateXml.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

namespace orvia {

namespace {

// Row n starts at n * 28 + 8, so row 2 stands at 64.
constexpr int RowHeight = 28;
constexpr int FirstRow = 8;

// Padding with zeros makes text order equal to number order: 2 sorts before 10, which plain text
// would reverse.
QString key13(int n) { return QString::number(n).rightJustified(13, u'0'); }

} // namespace

TQueryTemplate::TQueryTemplate(TADOConnection& connection, const QString& objectNo, const QString& handlerNo, QWidget* panel)
    : m_connection(connection), m_objectNo(objectNo), m_panel(panel), m_store(connection, objectNo, handlerNo)
{
    Reload();
    LoadLayout();
}

// The guarded pointers are null when the panel has already deleted its buttons, and deleting null
// does nothing.
TQueryTemplate::~TQueryTemplate()
{
    // The period buttons stand on the panel, which may outlive the model.
    for (const QPointer<QToolButton>& b : m_rangeButtons) delete b.data();
}

// Replaces all groups, so pointers to earlier groups become invalid and the bindings made on them
// are lost; BindCondition and TakeSnapshot have to follow again.
void TQueryTemplate::Reload()
{
    m_conditions = TRegisteredConditions(m_connection, m_objectNo).Load();
    LoadTemplateList();
    m_groups.clear();
    for (const RegisteredCondition& c : m_conditions) m_groups.push_back(std::make_unique<TCondGroupItem>(m_panel, c));
}

void TQueryTemplate::LoadTemplateList() { m_templates = m_store.OperatorTemplates(); }
void TQueryTemplate::LoadLayout() { m_layout = m_store.Layout(); }

// The result points into the template list and is valid until LoadTemplateList runs again, which
// saving and deleting also do.
const QueryTemplateRow* TQueryTemplate::FindTemplate(const QString& templateNo) const
{
    for (const QueryTemplateRow& r : m_templates)
        if (r.TemplateNo == templateNo) return &r;
    return nullptr;
}

TCondGroupItem* TQueryTemplate::GroupOfNo(const QString& condNo) const
{
    for (const auto& g : m_groups)
        if (g->CondNo() == condNo) return g.get();
    return nullptr;
}

TCondGroupItem* TQueryTemplate::GroupOfName(const QString& condName) const
{
    for (const auto& g : m_groups)
        if (g->CondName() == condName) return g.get();
    return nullptr;
}

QString TQueryTemplate::CondNoOfName(const QString& condName) const
{
    const TCondGroupItem* g = GroupOfName(condName);
    return g ? g->CondNo() : QStringLiteral("-1");
}

// Binds the first condition whose field matches, whatever the letter case. A field that is not
// registered for the object is passed over silently, so a form can name more controls than the
// object uses.
void TQueryTemplate::BindCondition(const QString& condField, const QString& value1Name, const QString& otherNames,
                                   const QString& value2Name)
{
    for (const auto& g : m_groups)
        if (g->Condition.CondField.compare(condField, Qt::CaseInsensitive) == 0) {
            g->BindControls(QString(otherNames + u',' + value1Name + u',' + value2Name).split(u','));
            g->SetValueControls(value1Name, value2Name);
            return;
        }
}

// Records the designed place, state and values of the bound controls. Call it after the last
// BindCondition, since groups without controls are dropped at the end and can't be bound
// afterwards.
void TQueryTemplate::TakeSnapshot()
{
    NarrowDesign = true;
    m_snapshot.clear();
    for (const auto& g : m_groups) {
        if (g->Controls().empty()) continue;
        if (g->LeadLeft > 300) NarrowDesign = false;
        for (const auto& c : g->Controls()) {
            // Values are kept for the two value controls alone; labels and other controls get back
            // just their place and state.
            QString value;
            if (c == g->ValueControl1()) value = TCondGroupItem::ValueText(g->GetValue1());
            else if (c == g->ValueControl2()) value = TCondGroupItem::ValueText(g->GetValue2());
            m_snapshot.push_back({c, c->pos(), !c->isHidden(), c->isEnabled(), value});
        }
    }
    // From here on a condition the form has no controls for takes no part in layout, query or
    // saved document.
    std::erase_if(m_groups, [](const auto& g) { return g->Controls().empty(); });
}

// Puts the controls back where TakeSnapshot found them. Values come in a second pass, after all
// controls have their state again, and can be left out so that what the operator entered survives.
void TQueryTemplate::RestoreSnapshot(bool withValues)
{
    for (const Placed& p : m_snapshot) {
        if (!p.control) continue;
        p.control->setEnabled(p.enabled);
        p.control->move(p.pos);
        p.control->setVisible(p.visible);
    }
    if (!withValues) return;
    for (const auto& g : m_groups)
        for (const Placed& p : m_snapshot) {
            // A control that was hidden in the design keeps its present value.
            if (!p.control || !p.visible) continue;
            if (p.control == g->ValueControl1()) g->SetValue1(p.value);
            if (p.control == g->ValueControl2()) g->SetValue2(p.value);
        }
}

// Fills the two columns of a saved template, by condition number or by name, and sets the groups
// to its state. Mind the order of the parameters: right comes before left. All groups are hidden
// first, so for a number that is not positive both lists end up empty and nothing is visible.
void TQueryTemplate::LoadTemplateState(bool byCondNo, const QString& templateNo, QStringList& right, QStringList& left,
                                       QString* name, QString* description)
{
    right.clear();
    left.clear();
    for (const auto& g : m_groups) {
        g->SetVisible(false);
        g->SelectType = 0;
    }
    if (templateNo.toInt() <= 0) return;
    if (const QueryTemplateRow* row = FindTemplate(templateNo)) {
        if (name) *name = row->Name;
        if (description) *description = row->Description;
        // Has to come before the lists are built, as it sets the column and row of each group that
        // are read below.
        ApplyCondListXml(row->Document);
    }
    std::vector<std::pair<QString, QString>> l, r;
    for (const auto& g : m_groups) {
        const QString id = byCondNo ? g->CondNo() : g->CondName();
        if (g->SelectType == 1) l.emplace_back(key13(g->RowNum), id);
        if (g->SelectType == 2) r.emplace_back(key13(g->RowNum), id);
    }
    // Only the row decides, and the sort is stable, so conditions saved with the same row keep the
    // order of the groups.
    std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& e : l) left << e.second;
    for (const auto& e : r) right << e.second;
}

// The layout is a flat list of condition number and column. From 12, L, 7, R the left column gets
// 12 and the right one 7; the position in the list serves as the sort key. Conditions not in the
// layout are hidden.
void TQueryTemplate::SplitByLayout(QStringList& left, QStringList& right) const
{
    std::vector<std::pair<QString, QString>> l, r;
    for (const auto& g : m_groups) {
        const qsizetype at = m_layout.indexOf(g->CondNo());
        if (at < 0) {
            g->SetVisible(false);
            g->SelectType = 0;
            continue;
        }
        g->SetVisible(true);
        // Anything other than L, also a missing column at the end of the list, means the right
        // column.
        const bool isLeft = at + 1 < m_layout.size() && m_layout.at(at + 1) == u"L";
        g->SelectType = isLeft ? 1 : 2;
        (isLeft ? l : r).emplace_back(key13(int(at)), g->CondNo());
    }
    std::sort(l.begin(), l.end());
    std::sort(r.begin(), r.end());
    left.clear();
    right.clear();
    for (const auto& e : l) left << e.second;
    for (const auto& e : r) right << e.second;
}

// Places the listed groups in two columns, widens the form to fit and returns the y position below
// the longer column. Entries are condition numbers or names as byCondNo says; entries that match
// no group take no space.
int TQueryTemplate::LayoutColumns(bool byCondNo, const QStringList& left, const QStringList& right)
{
    auto group = [&](const QString& entry) { return byCondNo ? GroupOfNo(entry) : GroupOfName(entry); };
    // Groups are hidden first and column() shows the listed ones again. For -1 this step is left
    // out, so dates and radio groups are not touched.
    if (CurrentTemplateNo != u"-1") {
        const auto listed = [&](const TCondGroupItem& g) {
            const QString id = byCondNo ? g.CondNo() : g.CondName();
            return left.contains(id) || right.contains(id);
        };
        for (const auto& g : m_groups) {
            if (!g->Visible()) continue;
            g->SetVisible(false);
            // A date left out of the template says nothing.
            if (!listed(*g)) clearDates(*g);
            runRadioGroups(*g);
        }
    }
    // The widest lead of the column, so that all value controls can line up to the right of it. A
    // group with a single control has no lead in front of its value and is not measured.
    auto labelWidth = [&](const QStringList& entries) {
        int w = 0;
        for (const QString& e : entries)
            if (const TCondGroupItem* g = group(e); g && g->Controls().size() > 1) {
                const QWidget* lead = g->Lead();
                w = std::max(w, qobject_cast<const TRadioGroup*>(lead) ? TCondGroupItem::ColumnWidth(lead) - 12 : g->LeadWidth);
            }
        return w;
    };
    auto column = [&](const QStringList& entries, int x, int& row) {
        int y = FirstRow;
        for (const QString& e : entries) {
            // An empty entry is a blank row: after row 3 the next group starts at row 4, y 120.
            if (e.isEmpty()) {
                ++row;
                y = row * RowHeight + FirstRow;
                continue;
            }
            TCondGroupItem* g = group(e);
            if (!g) continue;
            g->SetVisible(true);
            // The lead stands left of the value column: a radio group by one item column, 5 down; any
            // other lead by its width, 20 down. A lone control stands in the value column.
            const QWidget* lead = g->Lead();
            const bool radio = qobject_cast<const TRadioGroup*>(lead) != nullptr;
            const QPoint at = radio ? QPoint(x - TCondGroupItem::ColumnWidth(lead), y + 5) : QPoint(x - g->LeadWidth, y + 20);
            g->MoveTo(g->Controls().size() > 1 ? at : QPoint(x, at.y()));
            // A group may take several rows: one of 2 rows at y 8 puts the next at 2 * 28 + 8 =
            // 64.
            row += g->Rows;
            y = row * RowHeight + FirstRow;
        }
        return y;
    };
    int leftRows = 0, rightRows = 0;
    // With leads up to 60 wide the values start at 85, which leaves the widest lead 25 from the
    // panel's edge.
    const int x1 = labelWidth(left) + 25;
    const int nextY = column(left, x1, leftRows);
    int t = 0;
    for (const QString& e : left)
        if (const TCondGroupItem* g = group(e)) t = std::max(t, g->RightEdge());
    const int w2 = labelWidth(right);
    // The right column starts at half the panel, or further right if the left column needs the
    // room. With a panel of 800, a left edge of 350 and leads of 80 it is the larger of 400 and
    // 350 + 80 + 20, so 450. Without a left column it moves to the left side.
    const int x2 = left.isEmpty() ? w2 + 20 : std::max(int(qRound(m_panel->width() / 2.0)), t + w2 + 20);
    column(right, x2, rightRows);
    int rightEdge = 0;
    for (const QString& e : right)
        if (const TCondGroupItem* g = group(e)) rightEdge = std::max(rightEdge, g->RightEdge());
    FitFormWidth(rightEdge + 8);
    return std::max(nextY, rightRows * RowHeight + FirstRow);
}

// Resizes the window around the panel so that the panel gets about the given width; the height
// stays. With 508 wanted, a form of 620 and a panel of 600, 528 is needed and the form becomes
// 543. It does not go below 400 or below MinFormWidth, where -1 means no such limit.
void TQueryTemplate::FitFormWidth(int extra)
{
    if (!m_panel) return;
    QWidget* form = m_panel->window();
    // A panel that is its own window has no surrounding form to fit.
    if (!form || form == m_panel) return;
    const int needed = extra + form->width() - m_panel->width();
    form->resize(std::max({MinFormWidth == -1 ? 0 : MinFormWidth, needed <= 400 ? needed : needed + 15, 400}), form->height());
}

// Gives a period button to each group whose two value controls are both date edits. Each call adds
// new links to those already there, so it belongs after the binding and not in a repeated refresh.
void TQueryTemplate::LinkDateRanges(const QDateTime& today)
{
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) {
        auto* from = qobject_cast<TDateEdit*>((*it)->ValueControl1());
        auto* to = qobject_cast<TDateEdit*>((*it)->ValueControl2());
        if (!from || !to) continue;
        m_dateRanges.push_back(std::make_unique<TDatePickerBetween>(nullptr, from, to, today));
        // Remembered separately because the destructor has to remove these buttons from a panel
        // that lives on.
        m_rangeButtons.emplace_back(m_dateRanges.back()->RangeButton());
    }
}

void TQueryTemplate::LinkDateRanges()
{
    LinkDateRanges(GetServerDateTime(&m_connection).toQDateTime(Qt::UTC));
}

bool TQueryTemplate::holdsDate(const TCondGroupItem& g)
{
    return std::any_of(g.Controls().begin(), g.Controls().end(),
                       [](const auto& c) { return qobject_cast<TDateEdit*>(c.data()) != nullptr; });
}

void TQueryTemplate::runRadioGroups(const TCondGroupItem& g)
{
    // A radio group with nothing chosen tells the form so, as a change would:
    // what the form sets by the choice (dates shown or not) follows it.
    for (const auto& c : g.Controls())
        if (auto* radio = qobject_cast<TRadioGroup*>(c.data()); radio && radio->Value().trimmed().isEmpty())
            Q_EMIT radio->itemIndexChanged(radio->ItemIndex());
}

void TQueryTemplate::clearDates(const TCondGroupItem& g)
{
    for (const auto& c : g.Controls())
        if (auto* date = qobject_cast<TDateEdit*>(c.data())) date->clearDate();
}

// Shows the panel for a saved template (positive number) or for the operator's layout, and returns
// the height the conditions need. 0 means that there is no layout and the groups stand at their
// designed places, so there is no computed height.
int TQueryTemplate::ShowTemplate(const QString& templateNo)
{
    // A white cover hides the re-layout from the user until it is done.
    std::unique_ptr<QWidget> cover;
    if (m_panel) {
        cover = std::make_unique<QWidget>(m_panel);
        cover->setObjectName(QStringLiteral("CoverPanel"));
        cover->setAutoFillBackground(true);
        QPalette white = cover->palette();
        white.setColor(QPalette::Window, Qt::white);
        cover->setPalette(white);
        cover->setGeometry(m_panel->rect());
        cover->show();
        cover->raise();
    }
    // Set before the layout, because LayoutColumns and later BuildFieldConds decide by this
    // number.
    CurrentTemplateNo = templateNo;
    // Starts from the design each time; otherwise values, places and disabled controls of the
    // template shown before would remain.
    RestoreSnapshot(true);
    QStringList left, right;
    if (templateNo.toInt() > 0) {
        LoadTemplateState(true, templateNo, right, left);
    } else {
        if (m_layout.isEmpty()) {
            for (const auto& g : m_groups) g->SetVisible(true);
            if (MinFormWidth != -1) FitFormWidth(0);
            return 0;
        }
        SplitByLayout(left, right);
    }
    const int height = LayoutColumns(true, left, right);
    // For -1 the fixed conditions are not locked and hidden dates are not cleared.
    if (templateNo == u"-1") return height;
    for (const auto& g : m_groups) {
        // A group that is not enabled holds a fixed value: its controls are locked, its labels
        // keep their normal look.
        if (!g->Enable)
            for (const auto& c : g->Controls())
                if (!qobject_cast<QLabel*>(c)) c->setEnabled(false);
        // A date may be hidden although its group is shown, for example by the form's reaction to
        // a radio group. It is cleared so that an unseen date does not narrow the query.
        for (const auto& c : g->Controls())
            if (auto* date = qobject_cast<TDateEdit*>(c.data()); date && date->isHidden()) date->clearDate();
    }
    return height;
}

// Collects one condition per visible group that allows one, in the order of the groups, with the
// values as they stand in the controls.
TFieldConds TQueryTemplate::BuildFieldConds() const
{
    TFieldConds out;
    const bool stored = CurrentTemplateNo.toInt() > 0;
    auto value = [&](QWidget* control, Variant v) {
        // Without a saved template a disabled control counts as having no value. In a saved
        // template disabled controls hold the fixed values, which have to count.
        if (!stored && control && !control->isEnabled()) return Variant::null();
        // Saved text holds a mark in place of commas; the query needs the real ones.
        if (v.isText() && v.toString().contains(QueryTemplateXml::CommaMark()))
            v = Variant(v.toString().replace(QueryTemplateXml::CommaMark(), QStringLiteral(",")));
        return v;
    };
    for (const auto& g : m_groups) {
        if (!g->Visible() || !g->AllowsCondition()) continue;
        TFieldCond c;
        c.FieldName = g->Condition.CondField;
        c.Exclusive = g->Condition.OnlyAttribute;
        c.Tables = g->Condition.AscrpDataTable;
        c.Kind = g->Condition.CondBuildType;
        c.Parameter = g->Condition.EspecialParame;
        c.Value1 = value(g->ValueControl1(), g->GetValue1());
        c.Value2 = value(g->ValueControl2(), g->GetValue2());
        // The operator's own marker stands for whoever runs the query.
        for (Variant* v : {&c.Value1, &c.Value2})
            if (v->isText() && v->toString().contains(TvqLookUpComboBox2::CurrentUserKey))
                *v = Variant(v->toString().replace(TvqLookUpComboBox2::CurrentUserKey, GetLoginHandlerNo()));
        out.push_back(std::move(c));
    }
    return out;
}

TSqlCondition TQueryTemplate::BuildCondition(const QString& listTable, const QString& keyField) const
{
    const TFieldConds conds = BuildFieldConds();
    if (conds.empty()) return TSqlCondition(QStringLiteral("QryV"));
    TSqlCondition where = BuildFieldCondWhere(listTable, keyField, conds);
    // The form's own condition is its program text, never typed input.
    if (!ExtraCondition.trimmed().isEmpty()) where.sql(QStringLiteral(" and ") + ExtraCondition);
    return where;
}

// Compares the values saved in a template with the IDs the operator's lookup controls allow, and
// returns the message to show or an empty text. It works on its own list of states, so the panel
// and the groups keep their values.
QString TQueryTemplate::CheckConstraints(const QString& templateNo) const
{
    const QueryTemplateRow* row = FindTemplate(templateNo);
    if (!row) return {};
    std::vector<TemplateCondState> states;
    for (const auto& g : m_groups) {
        TemplateCondState s;
        s.CondNo = g->CondNo();
        s.Visible = false;
        states.push_back(s);
    }
    QueryTemplateXml::Apply(states, row->Document);
    QStringList lines;
    for (const TemplateCondState& s : states) {
        TCondGroupItem* g = GroupOfNo(s.CondNo);
        if (!s.Visible || !g || s.Value1.isEmpty()) continue;
        // The allowed IDs and the code table of the value control: a lookup combo of either kind or a lookup tree.
        QString limit;
        TDataSet* codes = nullptr;
        QWidget* control = g->ValueControl1();
        if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(control)) {
            limit = lookup->LimitIDs();
            codes = lookup->GetLookupDataSet();
        } else if (auto* db = qobject_cast<TvqDBLookUpComboBox2*>(control)) {
            limit = db->LimitIDs();
            codes = db->GetLookupDataSet();
        } else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(control)) {
            limit = tree->LimitIDs();
            codes = tree->DataSet();
        } else {
            continue;
        }
        // An allowance of '1','2' becomes the list 1, 2. An empty one means no restriction, so the
        // condition is passed over.
        const QStringList allowed = limit.remove(u'\'').split(u',', Qt::SkipEmptyParts);
        if (allowed.isEmpty()) continue;
        QStringList names;
        for (const QString& id : QString(s.Value1).replace(QueryTemplateXml::CommaMark(), QStringLiteral(",")).remove(u'\'').split(u',', Qt::SkipEmptyParts)) {
            if (allowed.contains(id.trimmed())) continue;
            // A value its code table no longer holds names nothing.
            if (!codes || !codes->FindField(QStringLiteral("ID")) || !codes->FindField(QStringLiteral("Name"))) continue;
            // A filter on the code table could hide the very row that holds the name, so it is
            // lifted before the search.
            codes->SetFiltered(false);
            for (codes->First(); !codes->Eof(); codes->Next())
                if (codes->FieldByName(QStringLiteral("ID")).AsString().trimmed() == id.trimmed()) {
                    names << u'\'' + codes->FieldByName(QStringLiteral("Name")).AsString() + u'\'';
                    break;
                }
        }
        // IDs that are not allowed but have no name in the code table produce no line.
        if (names.isEmpty()) continue;
        // Two names give a line with both, joined by 、 and followed by 等; a single name goes
        // without 等.
        lines << QStringLiteral("  没有") + names.join(QStringLiteral("、")) + (names.size() > 1 ? QStringLiteral("等") : QString())
                     + g->CondName() + QStringLiteral("约束。");
    }
    if (lines.isEmpty()) return {};
    return QStringLiteral("你的查询约束不符合定义查询的约束，无法进行该查询。\n\n") + lines.join(u'\n');
}

// Describes the values of a condition for display. With the prefix, a chosen item 制单日期: and an
// editable group give 制单日期&@, the values, then @&默认值; a group that is not enabled ends in @&固定值.
// Empty values stay without any addition.
QString TQueryTemplate::DescribeCondition(const QString& condName, bool withPrefix) const
{
    const TCondGroupItem* g = GroupOfName(condName);
    if (!g) return {};
    QString text = g->DescribeValues();
    if (withPrefix && !text.trimmed().isEmpty()) {
        // A group whose radio groups choose among dates names the chosen date.
        const TRadioGroup* last = nullptr;
        // One item without 日期 in its text, in whichever radio group of the condition, turns the
        // date name off.
        bool allDates = true;
        for (const auto& c : g->Controls())
            if (const auto* radio = qobject_cast<const TRadioGroup*>(c.data())) {
                last = radio;
                for (const QString& item : radio->Items())
                    if (!item.contains(QStringLiteral("日期"))) allDates = false;
            }
        // The index is checked because a radio group may have nothing chosen.
        if (last && allDates && last->ItemIndex() >= 0 && last->ItemIndex() < last->Items().size())
            text = QString(last->Items().at(last->ItemIndex())).remove(u':').remove(u'：') + QStringLiteral("&@") + text;
    }
    if (withPrefix && !text.trimmed().isEmpty())
        text += g->Enable ? QStringLiteral("@&默认值") : QStringLiteral("@&固定值");
    return text;
}

// Lays out the columns by condition name, without touching the entered values through the
// snapshot.
int TQueryTemplate::Preview(const QStringList& leftNames, const QStringList& rightNames)
{
    RestoreSnapshot(false);
    return LayoutColumns(false, leftNames, rightNames);
}

// Conditions with type 3 and the same group number are edited as one unit. A blank number gives an
// empty result rather than joining all ungrouped conditions.
std::vector<TCondGroupItem*> TQueryTemplate::GroupMembers(const QString& groupNo) const
{
    std::vector<TCondGroupItem*> out;
    if (groupNo.trimmed().isEmpty()) return out;
    for (const auto& g : m_groups)
        if (g->Condition.GroupNo == groupNo && g->Condition.GroupType == 3) out.push_back(g.get());
    return out;
}

// A condition outside such a unit is edited alone, so the result is empty only for an unknown
// name.
std::vector<TCondGroupItem*> TQueryTemplate::editMembers(const QString& condName) const
{
    TCondGroupItem* g = GroupOfName(condName);
    if (!g) return {};
    std::vector<TCondGroupItem*> members = GroupMembers(g->Condition.GroupNo);
    if (members.empty()) members.push_back(g);
    return members;
}

// Moves the controls of a condition and its group members onto another panel for editing and
// returns the size, the enabled state and the period type for the editor. The controls really
// change their parent, so RestoreGroupFromEdit has to be called with the same condition to bring
// them back.
TQueryTemplate::EditPlacement TQueryTemplate::PlaceGroupForEdit(const QString& condName, QWidget* panel)
{
    EditPlacement placed;
    // A negative origin means that nothing is out for editing; RestoreGroupFromEdit relies on it.
    m_editOrigin = QPoint(-1, -1);
    const std::vector<TCondGroupItem*> members = editMembers(condName);
    if (members.empty() || !panel) return placed;
    // The first member counts by its lead, the others by all their controls.
    int ox = INT_MAX, oy = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i == 0) {
            if (const QWidget* lead = members[0]->Lead()) {
                ox = std::min(ox, lead->x());
                oy = std::min(oy, lead->y());
            }
        } else {
            for (const auto& c : members[i]->Controls()) {
                ox = std::min(ox, c->x());
                oy = std::min(oy, c->y());
            }
        }
        for (const auto& c : members[i]->Controls()) {
            // Date edits count 10 wider than they are.
            right = std::max(right, c->x() + c->width() + (qobject_cast<TDateEdit*>(c.data()) ? 10 : 0));
            bottom = std::max(bottom, c->y() + c->height());
        }
    }
    if (ox == INT_MAX) return placed;
    m_editOrigin = QPoint(ox, oy);
    // Controls from (100, 50) to (340, 80) give a size of 260 by 100.
    placed.size = QSize(right - ox + 20, bottom - oy + 70);
    for (TCondGroupItem* m : members)
        for (const auto& c : m->Controls()) {
            // Taken before setParent, which resets the position and hides the control; that is why
            // move and show follow. The corner (100, 50) lands at (8, 8).
            const QPoint at(c->x() - ox + 8, c->y() - oy + 8);
            c->setParent(panel);
            c->move(at);
            c->setEnabled(true);
            c->show();
        }
    // One state is returned for the whole unit, and it is that of the last member.
    placed.enable = members.back()->Enable;
    for (TCondGroupItem* m : members) {
        if (holdsDate(*m)) placed.dateType = std::max(placed.dateType, m->DateType);
        runRadioGroups(*m);
        // Clicking the button that is already checked changes no choice but sends clicked again,
        // so the form's handlers adjust the controls that depend on it.
        for (const auto& c : m->Controls())
            if (auto* r = qobject_cast<QRadioButton*>(c.data()); r && r->isChecked()) r->click();
    }
    return placed;
}

// Brings the controls back from the editor and gives all members the edited state. It does nothing
// unless PlaceGroupForEdit has run before, and a second call has no effect because the origin is
// reset at the end.
void TQueryTemplate::RestoreGroupFromEdit(const QString& condName, bool enable, int dateType, const QDate& today)
{
    const std::vector<TCondGroupItem*> members = editMembers(condName);
    if (members.empty() || !m_panel || m_editOrigin.x() < 0) return;
    int cx = INT_MAX, cy = INT_MAX;
    for (TCondGroupItem* m : members)
        for (const auto& c : m->Controls()) {
            cx = std::min(cx, c->x());
            cy = std::min(cy, c->y());
        }
    // One shift for all controls keeps their arrangement: from a corner at (8, 8) back to (100,
    // 50) it is (92, 42).
    const QPoint shift = m_editOrigin - QPoint(cx, cy);
    for (TCondGroupItem* m : members) {
        for (const auto& c : m->Controls()) {
            const QPoint at = c->pos() + shift;
            c->setParent(m_panel);
            c->move(at);
            c->show();
        }
        m->Enable = enable;
        // A member with dates whose condition holds takes the period; the others none.
        if (holdsDate(*m) && m->AllowsCondition()) m->ApplyDateType(dateType, today);
        else m->DateType = 0;
    }
    m_editOrigin = QPoint(-1, -1);
}

// Writes the two name lists into the groups. A name in both lists counts as left, and one in
// neither hides its group.
void TQueryTemplate::ApplySelection(const QStringList& left, const QStringList& right)
{
    for (const auto& g : m_groups) {
        const qsizetype l = left.indexOf(g->CondName()), r = right.indexOf(g->CondName());
        g->SelectType = l >= 0 ? 1 : r >= 0 ? 2 : 0;
        // The row is the position in the list, blank entries included: in A, blank, B the row of B
        // is 2.
        g->RowNum = l >= 0 ? int(l) : r >= 0 ? int(r) : 0;
        g->SetVisible(g->SelectType != 0);
    }
}

// Also true when no group is visible at all.
bool TQueryTemplate::HasNoEditableGroup() const
{
    return std::none_of(m_groups.begin(), m_groups.end(), [](const auto& g) { return g->Visible() && g->Enable; });
}

// Names the other conditions tied to this one by group number and type, without the condition
// itself. The type is reported even when there are no mates, and as 0 for an unknown name.
QStringList TQueryTemplate::GroupMates(const QString& condName, int* groupType) const
{
    const TCondGroupItem* g = GroupOfName(condName);
    const int type = g ? g->Condition.GroupType : 0;
    if (groupType) *groupType = type;
    QStringList out;
    // Types 0 and 1 tie nothing together.
    if (!g || type <= 1 || g->Condition.GroupNo.isEmpty()) return out;
    for (const auto& o : m_groups)
        if (o.get() != g && o->Condition.GroupNo == g->Condition.GroupNo && o->Condition.GroupType == type) out << o->CondName();
    return out;
}

// Changes the groups as well as writing them: visibility, column and row follow the two lists
// afterwards. The right list is placed last, so a name in both ends up on the right.
QString TQueryTemplate::BuildCondListXml(const QStringList& left, const QStringList& right)
{
    for (const auto& g : m_groups) {
        g->SetVisible(false);
        g->SelectType = 0;
        g->RowNum = 0;
    }
    auto place = [&](const QStringList& names, int type) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (TCondGroupItem* g = GroupOfName(names[i])) {
                g->SetVisible(true);
                g->SelectType = type;
                g->RowNum = int(i);
            }
    };
    place(left, 1);
    place(right, 2);
    std::vector<TemplateCondState> states;
    // Hidden groups are written too, with their state and values.
    for (const auto& g : m_groups)
        states.push_back({g->CondNo(), g->SelectType, g->RowNum, g->Visible(), g->Enable, g->DateType,
                          TCondGroupItem::ValueText(g->GetValue1()), TCondGroupItem::ValueText(g->GetValue2())});
    return QueryTemplateXml::Write(states);
}

// Starts from the present state of the groups, lets the document change it and writes the result
// back.
void TQueryTemplate::ApplyCondListXml(const QString& text)
{
    std::vector<TemplateCondState> states;
    for (const auto& g : m_groups)
        states.push_back({g->CondNo(), g->SelectType, g->RowNum, g->Visible(), g->Enable, g->DateType,
                          TCondGroupItem::ValueText(g->GetValue1()), TCondGroupItem::ValueText(g->GetValue2())});
    QueryTemplateXml::Apply(states, text, m_layout);
    // States and groups are matched by index, so the list must keep the length and order in which
    // it was filled.
    for (size_t i = 0; i < states.size(); ++i) {
        TCondGroupItem& g = *m_groups[i];
        const TemplateCondState& s = states[i];
        g.SelectType = s.SelectType;
        g.RowNum = s.RowNum;
        g.SetVisible(s.Visible);
        g.Enable = s.Enable;
        g.DateType = s.DateType;
        g.SetValue1(s.Value1);
        g.SetValue2(s.Value2);
    }
}

// Stores the two columns and the present values as a template. Here too, right comes before left.
// The groups take on the given columns as a side effect of writing the document.
void TQueryTemplate::SaveTemplate(const QString& templateNo, const QString& name, bool directRun, const QString& keyField,
                                  const QString& listTable, const QString& listSql, const QStringList& right,
                                  const QStringList& left, const QString& description)
{
    // Emptied first, so that it does not still show an earlier number if building or storing ends
    // in an exception.
    SavedTemplateNo.clear();
    const QString document = BuildCondListXml(left, right);
    QString serviceSql;
    if (directRun) {
        // Kept for the outside service only; the program rebuilds the condition every time.
        TSqlCondition where = BuildFieldCondWhere(listTable, keyField, BuildFieldConds());
        if (!ExtraCondition.trimmed().isEmpty()) where.sql(QStringLiteral(" and ") + ExtraCondition);
        serviceSql = QStringLiteral("SELECT * FROM (") + listSql + QStringLiteral(") AS TEMP1 WHERE ") + where.LiteralText();
    }
    SavedTemplateNo = m_store.Save(templateNo, name, description, document, directRun, serviceSql, listTable);
    // Reads the list again so that FindTemplate knows the new row; template pointers obtained
    // earlier are no longer valid.
    LoadTemplateList();
}

void TQueryTemplate::DeleteTemplate(const QString& templateNo)
{
    // A number that is not in the loaded list of the operator's templates is ignored.
    if (!FindTemplate(templateNo)) return;
    m_store.Delete(templateNo);
    LoadTemplateList();
}

} // namespace orvia
