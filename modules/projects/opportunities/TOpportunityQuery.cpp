/*
 * Builds the opportunity search panel in code and turns what the user set there into one SQL
 * condition. The constructor creates the controls, connects their clicks to the Choose methods and
 * SetAttention, and ends by putting the panel into its opening state. Choosing a state also resets
 * the choices of winner, effect and day range that do not go with it, so the controls themselves
 * hold the whole query. Condition reads them afresh on each call and appends one term after
 * another to a single text. The two trees get their rows from FillTrees, a separate step after
 * construction.
 */
#include "modules/projects/opportunities/TOpportunityQuery.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/projects/common/QueryPanelParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::projects {

namespace {

// The opportunities among (or not among) the numbers a sub-select gives.
void addAmong(TSqlCondition& c, bool among, const QString& numbers)
{
    // The bracket opened here is left for the caller to close, so that further terms can be added
    // inside the sub-select first.
    c.sql(QString::fromLatin1(among ? " AND ProjNo IN (" : " AND ProjNo NOT IN (") + numbers);
}

// The row must be the field widget of a form layout on its parent; with another kind of layout
// nothing happens. Going through the layout hides the row's label together with the field.
void showRow(QWidget* row, bool shown)
{
    if (auto* rows = qobject_cast<QFormLayout*>(row->parentWidget()->layout())) rows->setRowVisible(row, shown);
}

// Disabling leaves the checked button as it is. ChooseState therefore sets a group back to "全部"
// before it disables it, or a greyed answer would go on narrowing the list.
void setChoiceEnabled(const std::array<QRadioButton*, 3>& choice, bool on)
{
    for (QRadioButton* r : choice) r->setEnabled(on);
}

} // namespace

// The panel must come without a layout, since showRow later finds the rows through the one
// installed here. The click handlers capture this object, so it must stay at the same address for
// as long as the panel can send signals.
TOpportunityQuery::TOpportunityQuery(QWidget& panel, TADOConnection* connection)
{
    auto* rows = new QFormLayout(&panel);
    ProjNo = purchasing::AddTextRow(*rows, QStringLiteral("商机号:"), QStringLiteral("QProjNo"));

    auto* states = new QWidget(&panel);
    states->setObjectName(QStringLiteral("RgBlState"));
    auto* line = new QHBoxLayout(states);
    line->setContentsMargins(0, 0, 0, 0);
    auto* stateGroup = new QButtonGroup(states);
    // The index serves as place in StateChoice, as button id and as State value, so the captions
    // must keep the order of the enum: a click on "已结案" gives id 1, which is Closed.
    int i = 0;
    for (const char* text : {"未结案", "已结案", "全部"}) {
        StateChoice[size_t(i)] = new QRadioButton(QString::fromUtf8(text), states);
        stateGroup->addButton(StateChoice[size_t(i)], i);
        line->addWidget(StateChoice[size_t(i++)]);
    }
    rows->addRow(QStringLiteral("商机状态:"), states);
    Effect = AddChoiceRow(*rows, QStringLiteral("生效状态:"), QStringLiteral("RgEffect"), "已生效", "未生效");
    // The buttons' common parent is kept because ChooseState shows and hides the row through it.
    m_effectRow = Effect[0]->parentWidget();
    Winner = AddChoiceRow(*rows, QStringLiteral("成交者:"), QStringLiteral("RgWinner"), "本公司", "竞争者");
    m_winnerRow = Winner[0]->parentWidget();
    // Both lookups live in the winner row, so they disappear with it when the state is not asked
    // for its winner. ChooseWinner shows at most one of them.
    Company = new TvqLookUpComboBox2(m_winnerRow);
    Company->setObjectName(QStringLiteral("QWinCompany"));
    Company->setDispatchCode(QStringLiteral("TAF022"));
    Rival = new TvqLookUpComboBox2(m_winnerRow);
    Rival->setObjectName(QStringLiteral("QWinRival"));
    Rival->setDispatchCode(QStringLiteral("TAF071_TDF007"));
    m_winnerRow->layout()->addWidget(Company);
    m_winnerRow->layout()->addWidget(Rival);
    // idClicked reports clicks by the user and not setChecked, so ChooseState can check its own
    // button without being called again.
    QObject::connect(stateGroup, &QButtonGroup::idClicked, &panel, [this](int id) { ChooseState(State(id)); });
    for (int w = 0; w < 3; ++w)
        QObject::connect(Winner[size_t(w)], &QRadioButton::clicked, &panel, [this, w] { ChooseWinner(w); });

    auto* dayGroup = new QButtonGroup(&panel);
    const char* const dayCaptions[] = {"提出日期:", "预成日期:"};
    const char* const dayNames[] = {"QPutInDt", "QExpecCompDt"};
    for (int d = 0; d < 2; ++d) {
        // The radio button stands where the row's label would be, which lets ChooseState change
        // the caption of the second range later.
        DayKind[size_t(d)] = new QRadioButton(QString::fromUtf8(dayCaptions[d]), &panel);
        DayKind[size_t(d)]->setObjectName(QStringLiteral("RadioDay%1").arg(d));
        dayGroup->addButton(DayKind[size_t(d)], d);
        const QString name = QString::fromLatin1(dayNames[d]);
        Days[size_t(d)] = purchasing::AddDayRangeRow(*rows, DayKind[size_t(d)], name + QStringLiteral("From"), name + QStringLiteral("To"), connection);
        // Opportunities are followed over months: the list opens on all of them.
        Days[size_t(d)].from->clearDate();
        Days[size_t(d)].to->clearDate();
    }
    QObject::connect(dayGroup, &QButtonGroup::idClicked, &panel, [this](int d) { ChooseDays(d); });

    Departments = purchasing::AddDepartmentTreeRow(*rows, QStringLiteral("提出部门:"), QStringLiteral("QPutInDeptNo"));
    Submitter = purchasing::AddLookupRow(*rows, QStringLiteral("提出人:"), QStringLiteral("QPutInManNo"), QStringLiteral("TAF074"));
    CustomerClasses = AddClassTreeRow(*rows, QStringLiteral("客户分类:"), QStringLiteral("QCustClsNo"),
                                      QStringLiteral("SELECT CustClsNo AS ID, CustClsName AS Name, ParentClsNo AS PID, ClsNoPath AS NoPath, ListSn "
                                                     "FROM TAD011 ORDER BY ClsNoPath"));
    CustomerKinds = purchasing::AddLookupRow(*rows, QStringLiteral("目标客户:"), QStringLiteral("QDCustKindNo"), QStringLiteral("TAF072"));
    Customer = purchasing::AddLookupRow(*rows, QStringLiteral("客户:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071_2"));
    CustomerName = purchasing::AddTextRow(*rows, QStringLiteral("客户名称:"), QStringLiteral("QCAUnitNm"));
    ProjRate = purchasing::AddLookupRow(*rows, QStringLiteral("项目进度:"), QStringLiteral("QProjRateNo"), QStringLiteral("TAF034"));
    SaleRate = purchasing::AddLookupRow(*rows, QStringLiteral("销售进度:"), QStringLiteral("QSaleRateNo"), QStringLiteral("TAF035"));
    HoldRate = purchasing::AddLookupRow(*rows, QStringLiteral("成交把握度:"), QStringLiteral("QHoldRateNo"), QStringLiteral("TAF036"));
    DirectUser = purchasing::AddLookupRow(*rows, QStringLiteral("直接用户:"), QStringLiteral("QDirectUserNo"), QStringLiteral("TAF071_2"));
    ProductClasses = purchasing::AddLookupRow(*rows, QStringLiteral("商品类别:"), QStringLiteral("QEquipmentNo"), QStringLiteral("TAF067_TBB012"));
    // Only the last-level classes of opportunities are asked for.
    ProductClasses->setFilter(QStringLiteral("BChanceClsMark = 1 AND LastClsMark = 1"));
    ProductClasses->setFiltered(true);
    Competitors = AddChoiceRow(*rows, QStringLiteral("竞争者:"), QStringLiteral("RgCompetitor"), "有竞争者", "无竞争者");
    Descr = purchasing::AddTextRow(*rows, QStringLiteral("商机描述:"), QStringLiteral("QProjDescr"));

    Attention = new QCheckBox(QStringLiteral("关注商机(在\"日期范围\"对用户关注的状态和信息进行查询)"), &panel);
    Attention->setObjectName(QStringLiteral("CbAttention"));
    rows->addRow(Attention);
    // The attention controls share one container so that SetAttention can enable them in one step.
    // The check box itself stays outside, or it could not be ticked again once the container is
    // disabled.
    m_attentionRows = new QWidget(&panel);
    m_attentionRows->setObjectName(QStringLiteral("panAttention"));
    auto* attention = new QFormLayout(m_attentionRows);
    attention->setContentsMargins(0, 0, 0, 0);
    AttentionDays = purchasing::AddDayRangeRow(*attention, QStringLiteral("日期范围:"), QStringLiteral("QAttentionFrom"), QStringLiteral("QAttentionTo"),
                                               connection);
    auto* marked = new QWidget(m_attentionRows);
    auto* markedLine = new QHBoxLayout(marked);
    markedLine->setContentsMargins(0, 0, 0, 0);
    auto* markedGroup = new QButtonGroup(marked);
    i = 0;
    for (const char* text : {"关注", "未关注"}) {
        AttentionState[size_t(i)] = new QRadioButton(QString::fromUtf8(text), marked);
        markedGroup->addButton(AttentionState[size_t(i)], i);
        markedLine->addWidget(AttentionState[size_t(i++)]);
    }
    // The group is exclusive, so with one button checked from the start there is an answer
    // whenever addAttention asks.
    AttentionState[0]->setChecked(true);
    attention->addRow(QStringLiteral("关注状态:"), marked);
    auto* kinds = new QWidget(m_attentionRows);
    auto* kindLine = new QHBoxLayout(kinds);
    kindLine->setContentsMargins(0, 0, 0, 0);
    // These boxes are in no group, so several can be ticked. Their order must match the kinds
    // table in addAttention, which is read by the same index.
    i = 0;
    for (const char* text : {"需求", "商机进度", "商机报告", "工作登记", "任务"}) {
        AttentionKinds[size_t(i)] = new QCheckBox(QString::fromUtf8(text), kinds);
        AttentionKinds[size_t(i)]->setObjectName(QStringLiteral("CbAttention%1").arg(i));
        kindLine->addWidget(AttentionKinds[size_t(i++)]);
    }
    attention->addRow(QStringLiteral("关注信息:"), kinds);
    rows->addRow(m_attentionRows);
    QObject::connect(Attention, &QCheckBox::toggled, &panel, [this](bool on) { SetAttention(on); });

    // Every opportunity is listed at first, the attention query off.
    ChooseState(Any);
    // The box is already off and sends no signal, so this direct call is what disables the rows
    // below it.
    SetAttention(false);
}

// Each tree needs its connection before it is filled. The constructor does not do this, so the
// caller must, or the panel shows trees without rows.
void TOpportunityQuery::FillTrees(TADOConnection* connection)
{
    for (TSigleNaviTreeView* tree : {Departments, CustomerClasses}) {
        tree->SetConnection(connection);
        tree->FillTree();
    }
}

// Open shows and enables the effect row and hides the winner row; Closed does the reverse; Any
// shows both but disables them. An answer that no longer applies goes back to "全部" first, so
// Condition does not pick it up.
void TOpportunityQuery::ChooseState(State state)
{
    StateChoice[size_t(state)]->setChecked(true);
    if (state != Open) Effect[0]->setChecked(true);
    if (state != Closed) ChooseWinner(0);
    setChoiceEnabled(Effect, state == Open);
    setChoiceEnabled(Winner, state == Closed);
    // Asking for every opportunity needs neither answer; the day kind is the submission.
    showRow(m_effectRow, state != Closed);
    showRow(m_winnerRow, state != Open);
    // The caption must agree with the column Condition chooses for the second range: EndDt while
    // closed ones are asked for, otherwise ExpecCompDt.
    DayKind[1]->setText(state == Closed ? QStringLiteral("成交日期:") : QStringLiteral("预成日期:"));
    for (QRadioButton* kind : DayKind) kind->setEnabled(state != Any);
    // Going from Open to Closed keeps the second range and its dates, which then apply to the
    // closing day. Any forces kind 0 and so clears the second range. On the first call neither
    // button is checked, which also gives 0.
    ChooseDays(state == Any || !DayKind[1]->isChecked() ? 0 : 1);
}

// Condition adds both ranges, so the one not chosen is emptied here to keep it from narrowing the
// list too. Choosing the same kind again keeps its dates.
void TOpportunityQuery::ChooseDays(int kind)
{
    DayKind[size_t(kind)]->setChecked(true);
    for (int d = 0; d < 2; ++d) {
        const bool on = d == kind;
        if (!on) {
            Days[size_t(d)].from->clearDate();
            Days[size_t(d)].to->clearDate();
        }
        Days[size_t(d)].from->setEnabled(on);
        Days[size_t(d)].to->setEnabled(on);
    }
}

// With 0 both lookups are hidden. A lookup that is hidden also loses its value, so going from
// "本公司" to "竞争者" and back starts with no company chosen.
void TOpportunityQuery::ChooseWinner(int winner)
{
    Winner[size_t(winner)]->setChecked(true);
    for (auto [combo, shown] : {std::pair{Company, winner == 1}, {Rival, winner == 2}}) {
        if (!shown) combo->SetValue(QString());
        combo->setVisible(shown);
        combo->setEnabled(shown);
    }
}

void TOpportunityQuery::SetAttention(bool on)
{
    // When called from code this may fire toggled and enter the method once more; the nested call
    // finds the value already set, so it ends there. Switching off keeps the dates and ticks for
    // the next time.
    Attention->setChecked(on);
    m_attentionRows->setEnabled(on);
}

TSqlCondition TOpportunityQuery::Condition() const
{
    TSqlCondition c;
    // This term has no leading AND and must stay first, as the ones written after it begin with "
    // AND".
    c.sql(QStringLiteral("ProjTypeNo = 'A'"));
    purchasing::AddContainsTerm(c, QStringLiteral("ProjNo"), ProjNo->text());
    purchasing::AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), Customer);
    purchasing::AddContainsTerm(c, QStringLiteral("CAUnitNm"), CustomerName->text());
    AddTickedCustomerClassesTerm(c, QStringLiteral("ExteriorUnitNo"), *CustomerClasses);
    AddTickedDepartmentsTerm(c, QStringLiteral("PutInDeptNo"), *Departments);
    purchasing::AddChoiceTerm(c, QStringLiteral("PutInManNo"), Submitter);
    const bool closed = StateChoice[Closed]->isChecked();
    purchasing::AddDayRangeTerm(c, QStringLiteral("PutInDt"), Days[0].from, Days[0].to);
    purchasing::AddDayRangeTerm(c, closed ? QStringLiteral("EndDt") : QStringLiteral("ExpecCompDt"), Days[1].from, Days[1].to);
    // In force means any state but STA. With Open and "已生效" the row must be neither STA nor END.
    if (const int effect = ChosenOf(Effect)) c.sql(QString::fromLatin1(effect == 1 ? " AND BlProcStateNo <> 'STA'" : " AND BlProcStateNo = 'STA'"));
    if (StateChoice[Open]->isChecked()) c.sql(QStringLiteral(" AND BlProcStateNo <> 'END'"));
    if (closed) c.sql(QStringLiteral(" AND BlProcStateNo = 'END'"));
    // Who won: the suppliers of the product rows, an own company or a competing unit, the ones chosen if any.
    if (const int winner = ChosenOf(Winner)) {
        // One matching product row is enough, so an opportunity with a GS row and a WLDW row is
        // found under either winner.
        const QStringList chosen = purchasing::ChosenLookupKeys(winner == 1 ? Company : Rival);
        addAmong(c, true, QString::fromLatin1(winner == 1 ? "SELECT W.SaleProjNo FROM TBB012 W WHERE W.SplTypeNo = 'GS'"
                                                          : "SELECT W.SaleProjNo FROM TBB012 W WHERE W.SplTypeNo = 'WLDW'"));
        // Added before the bracket closes, so the supplier and its type are tested on the same
        // product row.
        if (!chosen.isEmpty()) c.sql(QStringLiteral(" AND W.SplNo IN ")).valueList(chosen);
        c.sql(QStringLiteral(")"));
    }
    // Without a chosen class the whole term is left out, which means no restriction.
    if (const QStringList classes = purchasing::ChosenLookupKeys(ProductClasses); !classes.isEmpty()) {
        addAmong(c, true, QStringLiteral("SELECT P.SaleProjNo FROM TBB012 P WHERE P.EquipmentNo IN "));
        c.valueList(classes).sql(QStringLiteral(")"));
    }
    purchasing::AddChoiceTerm(c, QStringLiteral("ProjRateNo"), ProjRate);
    purchasing::AddChoiceTerm(c, QStringLiteral("SaleRateNo"), SaleRate);
    purchasing::AddChoiceTerm(c, QStringLiteral("HoldRateNo"), HoldRate);
    // 1 gives IN and 2 gives NOT IN. The sub-select drops null numbers because a single null would
    // make NOT IN match no row at all. Its text already carries the closing bracket.
    if (const int rivals = ChosenOf(Competitors))
        addAmong(c, rivals == 1, QStringLiteral("SELECT R.SaleProjNo FROM TDF007 R WHERE R.SaleProjNo IS NOT NULL)"));
    if (Attention->isChecked()) addAttention(c);
    purchasing::AddChoiceTerm(c, QStringLiteral("DirectUserNo"), DirectUser);
    if (const QStringList kinds = purchasing::ChosenLookupKeys(CustomerKinds); !kinds.isEmpty())
        c.sql(QStringLiteral(" AND ExteriorUnitNo IN (SELECT K.CAUnitNo FROM TAF073 K WHERE K.DCustKindNo IN ")).valueList(kinds).sql(QStringLiteral(")"));
    purchasing::AddContainsTerm(c, QStringLiteral("ProjDescr"), Descr->text());
    return c;
}

void TOpportunityQuery::addAttention(TSqlCondition& c) const
{
    // Unlike the other day ranges, this one needs both ends. A range of a single day passes, since
    // only an end before the start is refused.
    if (AttentionDays.from->isEmpty() || AttentionDays.to->isEmpty()) throw EDatabaseError(QStringLiteral("关注日期不能为空！"));
    if (AttentionDays.to->date() < AttentionDays.from->date())
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // The child rows of each kind ticked, dated within the range (the "to" day whole).
    struct Kind {
        // Each text ends inside an open WHERE, so the day term can follow it directly. The null
        // test there also keeps NOT IN working for "未关注".
        const char* rows;
        const char* day;
    };
    // One entry for each attention check box, in the same order; a new kind needs both. The last
    // two tables name the opportunity ProjNo instead of SaleProjNo.
    static constexpr Kind kinds[] = {{"SELECT X.SaleProjNo FROM TBB012 X WHERE X.SaleProjNo IS NOT NULL", "X.RegTime"},
                                     {"SELECT X.SaleProjNo FROM TBB013 X WHERE X.SaleProjNo IS NOT NULL", "X.OperationDt"},
                                     {"SELECT X.SaleProjNo FROM TBB014 X WHERE X.SaleProjNo IS NOT NULL", "X.RegDt"},
                                     {"SELECT X.ProjNo FROM TDF006 X WHERE X.ProjNo IS NOT NULL", "X.Dt"},
                                     {"SELECT X.ProjNo FROM TDF003 X WHERE X.ProjNo IS NOT NULL", "X.OrderTime"}};
    const bool marked = AttentionState[0]->isChecked();
    // If no kind is ticked the loop adds no term, which alone would leave the list unrestricted;
    // this flag catches that case, for "关注" and "未关注" alike.
    bool any = false;
    for (size_t k = 0; k < AttentionKinds.size(); ++k) {
        if (!AttentionKinds[k]->isChecked()) continue;
        any = true;
        // The kinds are joined by AND. With progress and tasks ticked, "关注" finds opportunities
        // that have both within the range, and "未关注" those that have neither.
        addAmong(c, marked, QString::fromLatin1(kinds[k].rows));
        // The range belongs inside the sub-select: under "未关注" an opportunity whose rows all lie
        // before the range is still listed, as are those with no rows of this kind.
        purchasing::AddDayRangeTerm(c, QString::fromLatin1(kinds[k].day), AttentionDays.from, AttentionDays.to);
        c.sql(QStringLiteral(")"));
    }
    // Nothing to pay attention to finds nothing.
    if (!any) c.sql(QStringLiteral(" AND 1 = 2"));
}

} // namespace orvia::modules::projects
