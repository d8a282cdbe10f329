/*
 * Lets the user split a report's conditions into available and chosen ones, then writes the result
 * to the control group. m_available holds group numbers and m_chosen holds ordered entries, marker
 * cells included; the commands change these vectors and call refill, which redraws both widgets,
 * so a widget row is also a vector index. The values themselves live in the report's controls and
 * are read again on each refill. Load has to run before Apply, which compares with what Load
 * recorded about the values.
 */
#include "framework/forms/reportlayout/TConditionStepPage.h"

#include "framework/forms/reportlayout/TConditionValueWindow.h"
#include "framework/forms/reports/TControlGroup.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Blank and NewLine are button captions and also the Caption of the marker entries. Order returns
// them among the condition captions, and Load has to recognise them there as placeholders.
const QString Blank = QStringLiteral("空格");
const QString NewLine = QStringLiteral("换行");
const QString FixedMark = QStringLiteral("固定值");
const QString DefaultMark = QStringLiteral("默认值");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    return b;
}

} // namespace

TConditionStepPage::TConditionStepPage(TControlGroup& group, bool queryKind, QWidget* parent) : QWidget(parent), m_group(group), m_query(queryKind)
{
    setObjectName(QStringLiteral("SetConditionPanel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("备选"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("已选"), this), 0, 2);
    BtnSetValue = button(this, "BitBtn13", QStringLiteral("设置值"), QStringLiteral("设置查询条件的值"));
    grid->addWidget(BtnSetValue, 0, 3, Qt::AlignRight);
    SrcList = new QListWidget(this);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    grid->addWidget(SrcList, 1, 0);
    auto* moves = new QVBoxLayout;
    BtnRight = button(this, "SpeedButton4", QStringLiteral(">"), QStringLiteral("右移"));
    BtnAllRight = button(this, "SpeedButton1", QStringLiteral(">>"), QStringLiteral("全部右移"));
    BtnLeft = button(this, "SpeedButton2", QStringLiteral("<"), QStringLiteral("左移"));
    BtnAllLeft = button(this, "SpeedButton3", QStringLiteral("<<"), QStringLiteral("全部左移"));
    BtnUp = button(this, "UpSpeedBtn", QStringLiteral("上移"));
    BtnDown = button(this, "DownSpeedBtn2", QStringLiteral("下移"));
    BtnBlank = button(this, "BitBtn2", Blank, QStringLiteral("插入一个空格"));
    BtnNewLine = button(this, "BitBtn4", NewLine, QStringLiteral("从下一个字段开始换行"));
    BtnDeleteMark = button(this, "BitBtn5", QStringLiteral("删除"), QStringLiteral("删除空格"));
    for (QPushButton* b : {BtnRight, BtnAllRight, BtnLeft, BtnAllLeft, BtnUp, BtnDown, BtnBlank, BtnNewLine, BtnDeleteMark})
        moves->addWidget(b);
    moves->addStretch(1);
    grid->addLayout(moves, 1, 1);
    ResultGrid = new QTableWidget(0, 3, this);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->setHorizontalHeaderLabels({QStringLiteral("已选条件"), QStringLiteral("条件值"), QStringLiteral("默认/固定")});
    ResultGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ResultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultGrid->horizontalHeader()->setStretchLastSection(true);
    ResultGrid->verticalHeader()->hide();
    grid->addWidget(ResultGrid, 1, 2, 1, 2);
    CfgQueryConBtn = button(this, "CfgQueryConBtn", QStringLiteral("配置"), QStringLiteral("配置报表查询条件"));
    // Hidden at first, because ConfigureConditions can only be assigned after construction.
    CfgQueryConBtn->setVisible(false);
    grid->addWidget(CfgQueryConBtn, 2, 0, Qt::AlignLeft);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);
    // Markers belong to the query conditions' layout only.
    BtnBlank->setVisible(m_query);
    BtnNewLine->setVisible(m_query);
    BtnDeleteMark->setVisible(m_query);

    connect(BtnRight, &QPushButton::clicked, this, &TConditionStepPage::MoveRight);
    connect(BtnAllRight, &QPushButton::clicked, this, &TConditionStepPage::MoveAllRight);
    connect(BtnLeft, &QPushButton::clicked, this, &TConditionStepPage::MoveLeft);
    connect(BtnAllLeft, &QPushButton::clicked, this, &TConditionStepPage::MoveAllLeft);
    connect(BtnUp, &QPushButton::clicked, this, &TConditionStepPage::MoveUp);
    connect(BtnDown, &QPushButton::clicked, this, &TConditionStepPage::MoveDown);
    connect(BtnBlank, &QPushButton::clicked, this, [this] { InsertMarker(Blank); });
    connect(BtnNewLine, &QPushButton::clicked, this, [this] { InsertMarker(NewLine); });
    connect(BtnDeleteMark, &QPushButton::clicked, this, &TConditionStepPage::DeleteMarker);
    connect(BtnSetValue, &QPushButton::clicked, this, &TConditionStepPage::SetValue);
    connect(CfgQueryConBtn, &QPushButton::clicked, this, &TConditionStepPage::configure);
    // A double click needs no row argument: its first click has already made the item current, and
    // the move commands work on the current row.
    connect(SrcList, &QListWidget::itemDoubleClicked, this, &TConditionStepPage::MoveRight);
    connect(ResultGrid, &QTableWidget::cellDoubleClicked, this, &TConditionStepPage::MoveLeft);
    // Both selection signals lead to updateActions, so the buttons follow the current row. refill
    // blocks these signals and makes the call itself.
    connect(SrcList, &QListWidget::currentRowChanged, this, &TConditionStepPage::updateActions);
    connect(ResultGrid, &QTableWidget::currentCellChanged, this, &TConditionStepPage::updateActions);
}

TConditionStepPage::~TConditionStepPage() = default;

// Trimmed, so a value of nothing but spaces counts as no value, both in the grid and in
// m_valuedAtLoad.
QString TConditionStepPage::valueText(int group) const
{
    return m_group.GetConditionText(3, group).trimmed();
}

// Looks through the group's date pickers for a stored kind; if several have one, the last wins.
// SetValue stores the same kind for each picker of a group, so they normally agree. Without a
// DateKind callback, or without a stored entry, the result is 0, a plain range.
int TConditionStepPage::dateKindOf(int group) const
{
    const TConditionControls* controls = m_group.GetGroup(group);
    int kind = 0;
    if (controls && DateKind)
        for (const auto& entry : *controls)
            if (qobject_cast<QDateTimeEdit*>(entry.second))
                if (const auto* stored = DateKind(entry.second->objectName()))
                    kind = stored->first;
    return kind;
}

void TConditionStepPage::Load(bool fromReport, const QStringList& order)
{
    m_available.clear();
    m_chosen.clear();
    // One flag per group, indexed by group number. The max keeps a negative count from turning
    // into a huge size_t.
    m_valuedAtLoad.assign(size_t(std::max(0, m_group.GetGroupCount())), false);
    std::vector<TConditionEntry> shown;
    for (int g = 0; g < m_group.GetGroupCount(); ++g) {
        const QString caption = m_group.GetCaption(g);
        const TConditionControls* controls = m_group.GetGroup(g);
        // Groups without controls have to be skipped here, since the first control is dereferenced
        // below.
        if (TControlGroup::IsPlaceholder(caption) || !controls || controls->empty())
            continue;
        // Recorded before the offered check, so that Apply also knows about groups that are not
        // offered now but may be after a Reoffer.
        m_valuedAtLoad[size_t(g)] = !valueText(g).isEmpty();
        if (!offered(g))
            continue;
        QWidget* first = controls->front().second;
        // isHidden tells whether the control itself was hidden. isVisible would also be false when
        // merely a parent is not on screen, and would make shown conditions look unchosen.
        if (fromReport && !first->isHidden())
            shown.push_back(TConditionEntry{caption, g, !first->isEnabled(), {}});
        else
            m_available.push_back(g);
    }
    // The stored order (with its cells) first, then what it does not name in the report's order.
    for (const QString& caption : order) {
        if (TControlGroup::IsPlaceholder(caption)) {
            // A marker is taken only after a condition has been chosen, so the list cannot begin
            // with one. Outside query conditions markers are dropped altogether.
            if (m_query && !m_chosen.empty())
                m_chosen.push_back(TConditionEntry{caption, -1, false, {}});
            continue;
        }
        // A match is removed from shown, so a caption named twice in the order cannot choose the
        // same group twice. A caption the report does not show is passed over.
        const auto at = std::find_if(shown.begin(), shown.end(), [&caption](const TConditionEntry& e) { return e.Caption == caption; });
        if (at != shown.end()) {
            m_chosen.push_back(*at);
            shown.erase(at);
        }
    }
    // For example, with A, B and C shown and the order C, marker, A, the result is C, marker, A,
    // B.
    m_chosen.insert(m_chosen.end(), shown.begin(), shown.end());
    refill(0);
}

// The saved lists may be older than the present choice of offered conditions, so they are
// reconciled before they are drawn.
void TConditionStepPage::SetState(const TState& state)
{
    m_available = state.Available;
    m_chosen = state.Chosen;
    reconcile();
    refill(0);
}

// Only stores the names. The lists change with the next Load or SetState, whereas Reoffer changes
// them at once.
void TConditionStepPage::SetOffered(const QStringList& firstControlNames)
{
    m_offered = firstControlNames;
}

// An empty name list lets every group pass, even one without controls, so callers test for
// controls themselves. With names given, a group is judged by its first control alone.
bool TConditionStepPage::offered(int group) const
{
    if (m_offered.isEmpty())
        return true;
    const TConditionControls* controls = m_group.GetGroup(group);
    return controls && !controls->empty() && m_offered.contains(controls->front().second->objectName());
}

// Brings both lists into line with m_offered while keeping the order of what is chosen. Afterwards
// each offered condition that has controls is in one of the two lists, and m_available is sorted.
void TConditionStepPage::reconcile()
{
    // Markers have no group to look up, so they pass this filter and are dealt with next. If A
    // goes from A, marker, B, the marker has become the first entry and goes as well, leaving B.
    std::erase_if(m_chosen, [this](const TConditionEntry& e) { return !e.IsMarker() && !offered(e.Group); });
    // A cell no longer after a condition goes with it.
    while (!m_chosen.empty() && m_chosen.front().IsMarker())
        m_chosen.erase(m_chosen.begin());
    std::erase_if(m_available, [this](int g) { return !offered(g); });
    for (int g = 0; g < m_group.GetGroupCount(); ++g) {
        const TConditionControls* controls = m_group.GetGroup(g);
        if (TControlGroup::IsPlaceholder(m_group.GetCaption(g)) || !controls || controls->empty() || !offered(g))
            continue;
        // Both lists are searched, because adding a chosen group here would put it in the two
        // lists at once.
        const bool known = std::find(m_available.begin(), m_available.end(), g) != m_available.end()
            || std::any_of(m_chosen.begin(), m_chosen.end(), [g](const TConditionEntry& e) { return e.Group == g; });
        if (!known)
            m_available.push_back(g);
    }
    // MoveLeft finds its insertion point by binary search, which needs ascending group numbers.
    std::sort(m_available.begin(), m_available.end());
}

void TConditionStepPage::Reoffer(const QStringList& firstControlNames)
{
    m_offered = firstControlNames;
    reconcile();
    refill(CurrentRow());
}

void TConditionStepPage::configure()
{
    if (!m_query || !ConfigureConditions)
        return;
    // No value means the choice was cancelled and nothing changes. An empty list is a real answer
    // and offers all conditions.
    if (const std::optional<QStringList> choice = ConfigureConditions())
        Reoffer(*choice);
}

QStringList TConditionStepPage::Available() const
{
    QStringList out;
    for (int g : m_available)
        out << m_group.GetCaption(g);
    return out;
}

QStringList TConditionStepPage::Order() const
{
    QStringList out;
    for (const TConditionEntry& e : m_chosen)
        out << e.Caption;
    return out;
}

int TConditionStepPage::CurrentRow() const
{
    return ResultGrid->currentRow();
}

// Rows outside the grid are ignored and the current row stays. The signals are not blocked here,
// so the buttons are updated through currentCellChanged.
void TConditionStepPage::SetCurrentRow(int row)
{
    if (row >= 0 && row < ResultGrid->rowCount())
        ResultGrid->setCurrentCell(row, 0);
}

// Rebuilds both widgets from the vectors and makes currentRow current in the grid, limited to the
// rows that exist. Each change to m_available or m_chosen has to be followed by this call, or rows
// and vector indexes drift apart.
void TConditionStepPage::refill(int currentRow)
{
    // Clearing and filling move the current row, and without the blockers updateActions would run
    // on half-filled widgets.
    const QSignalBlocker blockList(SrcList);
    const QSignalBlocker blockGrid(ResultGrid);
    // Read before clear, which loses the current row.
    const int srcRow = SrcList->currentRow();
    SrcList->clear();
    for (int g : m_available)
        SrcList->addItem(m_group.GetCaption(g));
    SrcList->setCurrentRow(std::clamp(srcRow, 0, SrcList->count() - 1));
    ResultGrid->setRowCount(int(m_chosen.size()));
    for (int r = 0; r < int(m_chosen.size()); ++r) {
        // A reference, so the text worked out here is also what Chosen hands out.
        TConditionEntry& e = m_chosen[size_t(r)];
        if (!e.IsMarker()) {
            const int kind = m_query ? dateKindOf(e.Group) : 0;
            // A period shows its name instead of the dates in the pickers: kind 3 takes index 2,
            // 本月. Kind 0 and filter conditions show the text of the controls.
            e.Value = kind >= 1 && kind <= 5 ? QStringList{"本日", "本周", "本月", "本季", "本年"}.at(kind - 1) : valueText(e.Group);
            if (e.Value.isEmpty() && e.ValueSet)
                e.Value = QStringLiteral("全部"); // a condition given no value stands for all of it
        }
        // Fixed takes precedence. A condition without a value gets no mark, but one that reads 全部
        // counts as having a value, which is why the mark comes after the value.
        const QString mark = e.Fixed ? FixedMark : !e.IsMarker() && !e.Value.isEmpty() ? DefaultMark : QString();
        ResultGrid->setItem(r, 0, new QTableWidgetItem(e.Caption));
        ResultGrid->setItem(r, 1, new QTableWidgetItem(e.IsMarker() ? QString() : e.Value));
        ResultGrid->setItem(r, 2, new QTableWidgetItem(mark));
    }
    // Removing the last of three rows calls refill(2), and the limit then puts the current row on
    // 1, the new last one.
    if (!m_chosen.empty())
        ResultGrid->setCurrentCell(std::clamp(currentRow, 0, int(m_chosen.size()) - 1), 0);
    ResultGrid->resizeColumnsToContents();
    updateActions();
}

void TConditionStepPage::updateActions()
{
    const int row = ResultGrid->currentRow();
    const bool onRow = row >= 0 && row < int(m_chosen.size());
    const bool onMarker = onRow && m_chosen[size_t(row)].IsMarker();
    // Moving needs only a non-empty list, not a current row, as MoveRight and MoveLeft fall back
    // to row 0.
    BtnRight->setEnabled(!m_available.empty());
    BtnAllRight->setEnabled(!m_available.empty());
    BtnLeft->setEnabled(!m_chosen.empty());
    BtnAllLeft->setEnabled(!m_chosen.empty());
    BtnUp->setEnabled(onRow && row > 0);
    BtnDown->setEnabled(onRow && row < int(m_chosen.size()) - 1);
    BtnSetValue->setEnabled(onRow && !onMarker);
    BtnBlank->setEnabled(!m_chosen.empty());
    BtnNewLine->setEnabled(!m_chosen.empty());
    BtnDeleteMark->setEnabled(onMarker);
    BtnDeleteMark->setToolTip(onMarker && m_chosen[size_t(row)].Caption == Blank ? QStringLiteral("删除空格") : QStringLiteral("删除换行"));
}

void TConditionStepPage::MoveRight()
{
    if (m_available.empty())
        return;
    // Without a current row, -1 becomes 0 and the first available condition is moved.
    const int index = std::clamp(SrcList->currentRow(), 0, int(m_available.size()) - 1);
    const int g = m_available[size_t(index)];
    m_available.erase(m_available.begin() + index);
    // The entry starts unfixed and with ValueSet false, even if the same condition was fixed
    // before it was moved left. A value still in its controls shows up again through refill.
    m_chosen.push_back(TConditionEntry{m_group.GetCaption(g), g, false, {}});
    refill(int(m_chosen.size()) - 1);
    // Staying at the same index lets repeated clicks move one condition after another.
    SrcList->setCurrentRow(std::min(index, SrcList->count() - 1));
    SrcList->setFocus();
}

void TConditionStepPage::MoveAllRight()
{
    // Appended behind the entries already chosen, whose order and marks stay as they are.
    for (int g : m_available)
        m_chosen.push_back(TConditionEntry{m_group.GetCaption(g), g, false, {}});
    m_available.clear();
    refill(0);
}

void TConditionStepPage::MoveLeft()
{
    if (m_chosen.empty())
        return;
    const int row = std::clamp(ResultGrid->currentRow(), 0, int(m_chosen.size()) - 1);
    // A copy, because the erase below would leave a reference pointing at another entry.
    const TConditionEntry e = m_chosen[size_t(row)];
    m_chosen.erase(m_chosen.begin() + row);
    // A marker simply disappears. A condition of group 3 goes into 0, 2, 5 between 2 and 5, so the
    // list stays sorted.
    if (!e.IsMarker()) {
        // Back among the available conditions in the report's order.
        m_available.insert(std::upper_bound(m_available.begin(), m_available.end(), e.Group), e.Group);
    }
    refill(row);
    ResultGrid->setFocus();
}

void TConditionStepPage::MoveAllLeft()
{
    for (const TConditionEntry& e : m_chosen)
        if (!e.IsMarker())
            m_available.push_back(e.Group);
    // The groups were appended in grid order, so the ascending order has to be restored.
    std::sort(m_available.begin(), m_available.end());
    m_chosen.clear();
    refill(0);
    SrcList->setCurrentRow(0);
}

void TConditionStepPage::MoveUp()
{
    const int row = ResultGrid->currentRow();
    if (row <= 0 || row >= int(m_chosen.size()))
        return;
    std::swap(m_chosen[size_t(row)], m_chosen[size_t(row - 1)]);
    // The current row follows the moved entry, so repeated clicks carry it further up.
    refill(row - 1);
}

void TConditionStepPage::MoveDown()
{
    const int row = ResultGrid->currentRow();
    if (row < 0 || row + 1 >= int(m_chosen.size()))
        return;
    std::swap(m_chosen[size_t(row)], m_chosen[size_t(row + 1)]);
    refill(row + 1);
}

void TConditionStepPage::InsertMarker(const QString& marker)
{
    if (!m_query || m_chosen.empty())
        return;
    const int row = std::clamp(ResultGrid->currentRow(), 0, int(m_chosen.size()) - 1);
    // Goes in below the current row, which stays current: A, B with A current becomes A, marker, B
    // with A still current.
    m_chosen.insert(m_chosen.begin() + row + 1, TConditionEntry{marker, -1, false, {}});
    refill(row);
}

void TConditionStepPage::DeleteMarker()
{
    const int row = ResultGrid->currentRow();
    if (row < 0 || row >= int(m_chosen.size()) || !m_chosen[size_t(row)].IsMarker())
        return;
    m_chosen.erase(m_chosen.begin() + row);
    refill(row);
}

bool TConditionStepPage::SetValue()
{
    const int row = ResultGrid->currentRow();
    if (row < 0 || row >= int(m_chosen.size()) || m_chosen[size_t(row)].IsMarker())
        return false;
    // This reference is held while the value window runs, so nothing may add to or remove from
    // m_chosen until the method ends.
    TConditionEntry& e = m_chosen[size_t(row)];
    const TConditionControls* controls = m_group.GetGroup(e.Group);
    if (!controls)
        return false;
    TConditionValueWindow window(this);
    window.Borrow(e.Caption, *controls, e.Fixed, m_query ? dateKindOf(e.Group) : 0);
    // The result is not looked at: the window edits the report's own controls, so the values are
    // already in place when it closes.
    if (RunValueWindow)
        RunValueWindow(window);
    else
        window.ShowModal();
    const int kind = window.DateKind();
    e.Fixed = window.Fixed();
    // The controls belong to the report, so they go back before the window, a local object, is
    // destroyed.
    window.GiveBack();
    if (window.DatePickerCount() > 0 && SetDateKind) {
        // The first picker gets order 1, the second and any later one 2. Kind 0 is stored as well,
        // so returning to a range replaces an earlier period.
        int order = 0;
        for (const auto& entry : *controls)
            if (qobject_cast<QDateTimeEdit*>(entry.second))
                SetDateKind(entry.second->objectName(), kind, std::min(++order, 2));
    }
    // From now on an empty value reads 全部 instead of staying blank.
    e.ValueSet = true;
    refill(row);
    return true;
}

// Sorts the groups into comma-separated number lists for the control group. With groups 0 to 3 and
// 2, marker, 0 chosen, shown is "2,0" and hidden is "1,3"; if only 1 of those was empty at load,
// cleared is "1". m_valuedAtLoad is indexed by group, so Load must have run for the same set of
// groups.
void TConditionStepPage::Apply()
{
    QStringList shown, hidden, fixed, cleared;
    std::vector<bool> chosen(size_t(std::max(0, m_group.GetGroupCount())), false);
    for (const TConditionEntry& e : m_chosen)
        if (!e.IsMarker() && e.Group < int(chosen.size())) {
            chosen[size_t(e.Group)] = true;
            shown << QString::number(e.Group);
            // The enabled state carries the fixed mark: Load reads a disabled first control back
            // as fixed. Controls of conditions that are not chosen keep their state.
            if (const TConditionControls* controls = m_group.GetGroup(e.Group))
                for (const auto& entry : *controls)
                    entry.second->setEnabled(!e.Fixed);
        }
    for (int g = 0; g < int(chosen.size()); ++g) {
        if (chosen[size_t(g)] || TControlGroup::IsPlaceholder(m_group.GetCaption(g)))
            continue;
        hidden << QString::number(g);
        // A condition that came with a value keeps it while hidden; one that was empty at load
        // must not keep a value given on this page and then dropped.
        if (!m_valuedAtLoad[size_t(g)])
            cleared << QString::number(g);
    }
    m_group.ShowGroups(shown.join(QLatin1Char(',')));
    m_group.HideGroups(hidden.join(QLatin1Char(',')));
    m_group.ClearGroups(cleared.join(QLatin1Char(',')));
}

} // namespace orvia
