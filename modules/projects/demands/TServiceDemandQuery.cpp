/*
 * Builds the SQL condition for the service-demand list from a panel of search controls, and
 * narrows the rows already loaded through a bar of quick filters. The panel's constructor creates
 * the controls and ties together those that depend on each other, and FillTrees reads the three
 * trees later. Condition keeps no state: it reads the controls anew at each call and appends one
 * term after another. The quick filters send no query of their own; they answer the list's
 * OnFilterRecord, and Reset has to run after the loaded rows change, so that the lookups offer
 * what those rows hold.
 */
#include "modules/projects/demands/TServiceDemandQuery.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/projects/common/QueryPanelParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSet>

namespace orvia::modules::projects {

namespace {

// The records that are (or, negated, are not) among the numbers the rows name. The list's query
// may wrap its view, so the rows are read by number, not by a correlated column.
void addHasRow(TSqlCondition& c, bool has, const QString& numbers)
{
    // The subquery is pasted in as text, so callers pass fixed SQL and no typed values. It must
    // also leave out NULL numbers: a single NULL inside NOT IN makes the test unknown for each
    // record that isn't matched, and the list would come back empty.
    c.sql(QString::fromLatin1(has ? " AND ProjNo IN (" : " AND ProjNo NOT IN (") + numbers + u')');
}

} // namespace

// The rows appear on the panel in the order of these calls. The handlers capture this object while
// their connections belong to the panel, so it has to live as long as the panel can send signals.
TServiceDemandQuery::TServiceDemandQuery(TvqRootForm& form, QWidget& panel, TADOConnection* connection) : m_form(form)
{
    auto* rows = new QFormLayout(&panel);
    ProjNo = purchasing::AddTextRow(*rows, QStringLiteral("服务需求号:"), QStringLiteral("QProjNo"));
    NoCustomer = new QCheckBox(&panel);
    NoCustomer->setObjectName(QStringLiteral("QNoCustomer"));
    rows->addRow(QStringLiteral("无客户:"), NoCustomer);
    Customer = purchasing::AddLookupRow(*rows, QStringLiteral("客户:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071"));
    CustomerName = purchasing::AddTextRow(*rows, QStringLiteral("客户名称:"), QStringLiteral("QExteriorUnitNm"));
    // Without a customer there is neither a customer to choose nor a name to match.
    QObject::connect(NoCustomer, &QCheckBox::toggled, &panel, [this](bool none) {
        // Unticking brings nothing back. Condition skips both controls while the box is ticked, so
        // clearing them keeps the panel in step with what is asked.
        if (!none) return;
        Customer->SetValue(QString());
        CustomerName->clear();
    });
    CustomerClasses = AddClassTreeRow(*rows, QStringLiteral("客户分类:"), QStringLiteral("QCustClsNo"),
                              QStringLiteral("SELECT CustClsNo AS ID, CustClsName AS Name, ParentClsNo AS PID, ClsNoPath AS NoPath, ListSn "
                                             "FROM TAD011 ORDER BY ClsNoPath"));
    Departments = purchasing::AddDepartmentTreeRow(*rows, QStringLiteral("提交部门:"), QStringLiteral("QPutInDeptNo"));
    Submitter = purchasing::AddLookupRow(*rows, QStringLiteral("提交人:"), QStringLiteral("QPutInManNo"), QStringLiteral("TAF074_2_QUERY"));
    purchasing::OfferTickedDepartmentsStaff(*Submitter, form, *Departments);

    // The index in these arrays is also the radio's group id, the index into Days and the index
    // into dayFields in Condition. A range that is moved or added must change in all of them
    // together.
    const char* const dayCaptions[] = {"提交日期:", "开始日期:", "结束日期:", "登记日期:"};
    const char* const dayNames[] = {"QPutInDt", "QStartDt", "QEndDt", "QRegTime"};
    auto* dayGroup = new QButtonGroup(&panel);
    for (int i = 0; i < 4; ++i) {
        DayChoice[i] = new QRadioButton(QString::fromUtf8(dayCaptions[i]), &panel);
        DayChoice[i]->setObjectName(QStringLiteral("RadioDay%1").arg(i));
        dayGroup->addButton(DayChoice[i], i);
        const QString name = QString::fromLatin1(dayNames[i]);
        Days[i] = purchasing::AddDayRangeRow(*rows, DayChoice[i], name + QStringLiteral("From"), name + QStringLiteral("To"), connection);
    }
    // idClicked comes from a click and not from setChecked, so ChooseDays can check the radio
    // itself without being called again.
    QObject::connect(dayGroup, &QButtonGroup::idClicked, &panel, [this](int i) { ChooseDays(i); });
    // Checking by code sends no click, so the other three ranges are cleared and disabled by hand
    // below.
    DayChoice[0]->setChecked(true);
    for (int i = 1; i < 4; ++i) {
        Days[i].from->clearDate();
        Days[i].to->clearDate();
        Days[i].from->setEnabled(false);
        Days[i].to->setEnabled(false);
    }

    Descr = purchasing::AddTextRow(*rows, QStringLiteral("服务描述:"), QStringLiteral("QProjDescr"));
    // Selects the same five column names as the customer classes do. ListSn is a constant 0 here,
    // which leaves the order to NoPath.
    EquipmentClasses = AddClassTreeRow(*rows, QStringLiteral("设备类型:"), QStringLiteral("QEquipmentNo"),
                               QStringLiteral("SELECT ClsNo AS ID, ClsName AS Name, ParentClsNo AS PID, NoPath, 0 AS ListSn FROM TAF067 "
                                              "WHERE StopUseState = 1 AND ServiceEquipmentMark = 1 ORDER BY NoPath"));
    Equipment = purchasing::AddLookupRow(*rows, QStringLiteral("设备名称:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    // The products offered are those of the equipment classes chosen, all without a choice.
    EquipmentClasses->OnClickBoxNode = [this](int) {
        QStringList terms;
        // The class is matched between slashes, so it takes itself and what lies below it but no
        // number that merely contains it: 12 gives LIKE '%/12/%', which finds /1/12/5/ and not
        // /1/125/.
        for (const QString& cls : EquipmentClasses->GetValues().split(u',', Qt::SkipEmptyParts))
            terms << QStringLiteral("NoPath LIKE %1").arg(sql::quotedLiteral(QStringLiteral("%/") + cls.trimmed() + QStringLiteral("/%")));
        Equipment->setFilter(terms.join(QStringLiteral(" OR ")));
        Equipment->setFiltered(!terms.isEmpty());
    };
    SysNo = purchasing::AddTextRow(*rows, QStringLiteral("系统号:"), QStringLiteral("QEquipmentSysNo"));
    ListNo = purchasing::AddTextRow(*rows, QStringLiteral("序列号:"), QStringLiteral("QEquipmentListNo"));
    TakeOnMan = purchasing::AddLookupRow(*rows, QStringLiteral("承担人:"), QStringLiteral("QTakeOnManNo"), QStringLiteral("TAF074"));
    RegMan = purchasing::AddLookupRow(*rows, QStringLiteral("登记人:"), QStringLiteral("QRegManNo"), QStringLiteral("TAF074"));
    addChoice(*rows, Closed, QStringLiteral("结案状态:"), "未结案", "已结案");
    addChoice(*rows, Visited, QStringLiteral("回访状态:"), "未回访", "已回访");
    addChoice(*rows, Finished, QStringLiteral("完工状态:"), "未完成", "已完成");

    auto* dispatch = new QWidget(&panel);
    auto* line = new QHBoxLayout(dispatch);
    line->setContentsMargins(0, 0, 0, 0);
    const auto box = [&](const char* caption, const char* name) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), dispatch);
        b->setObjectName(QString::fromLatin1(name));
        // With all four boxes ticked, as they start, Condition adds no term about dispatching.
        b->setChecked(true);
        line->addWidget(b);
        return b;
    };
    Undispatched = box("未派工", "QUndispatched");
    Dispatched = box("已派工", "QDispatched");
    Unplanned = box("未计划", "QUnplanned");
    Planned = box("已计划", "QPlanned");
    rows->addRow(QStringLiteral("派工状态:"), dispatch);
    // The plan boxes go with "已派工".
    QObject::connect(Dispatched, &QCheckBox::toggled, dispatch, [this](bool on) {
        // Ticking "已派工" again ticks both plan boxes, even if one of them had been unticked before.
        for (QCheckBox* b : {Unplanned, Planned}) {
            b->setChecked(on);
            b->setEnabled(on);
        }
    });

    addChoice(*rows, Kind, QStringLiteral("服务类型:"), "服务需求单", "安装调试单");
    addChoice(*rows, Filed, QStringLiteral("安装调试单回否:"), "归档", "未归档");
    addChoice(*rows, Worked, QStringLiteral("工作登记状态:"), "已登记", "未登记");
    // Service demands are not filed.
    QObject::connect(Choices[Kind][1], &QRadioButton::toggled, &panel, [this](bool demands) {
        for (QRadioButton* r : Choices[Filed]) r->setEnabled(!demands);
        // A filing choice left standing could contradict the kind: "未归档" adds ProjTypeNo = 'D',
        // which no service demand ('B') meets. Going back to another kind enables the radios but
        // leaves them at "全部".
        if (demands) Choices[Filed][0]->setChecked(true);
    });
}

// The object names come from the enum's values, QChoice0 to QChoice5, so reordering Choice renames
// the controls.
void TServiceDemandQuery::addChoice(QFormLayout& rows, Choice choice, const QString& caption, const char* first, const char* second)
{
    Choices[choice] = AddChoiceRow(rows, caption, QStringLiteral("QChoice%1").arg(int(choice)), first, second);
}

// Condition reads the result as 0 for no restriction, 1 for the first caption and 2 for the
// second; for "结案状态" 2 asks for 'END'.
int TServiceDemandQuery::chosen(Choice choice) const { return ChosenOf(Choices[choice]); }

void TServiceDemandQuery::FillTrees(TADOConnection* connection)
{
    for (TSigleNaviTreeView* tree : {CustomerClasses, Departments, EquipmentClasses}) {
        tree->SetConnection(connection);
        tree->FillTree();
    }
}

// Clearing the other ranges matters as much as disabling them: Condition reads all four without
// looking at the radios, so a day left in a disabled range would still narrow the list. The chosen
// range keeps the days it has.
void TServiceDemandQuery::ChooseDays(int index)
{
    DayChoice[index]->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        const bool on = i == index;
        if (!on) {
            Days[i].from->clearDate();
            Days[i].to->clearDate();
        }
        Days[i].from->setEnabled(on);
        Days[i].to->setEnabled(on);
    }
}

void TServiceDemandQuery::SubmittedBetween(const QDate& from, const QDate& to)
{
    // Comes first because it enables the range and clears the others; range 0 keeps its old days
    // there, so both ends are overwritten next.
    ChooseDays(0);
    Days[0].from->setDate(from);
    Days[0].to->setDate(to);
}

// Starts from 1=1 so that each later term can begin with AND and be left out on its own. The terms
// are independent of each other and all of them have to hold.
TSqlCondition TServiceDemandQuery::Condition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // A number typed is the whole question.
    if (!ProjNo->text().trimmed().isEmpty()) {
        // Returning here also skips the limit to the kinds 'B' and 'D' at the end.
        purchasing::AddContainsTerm(c, QStringLiteral("ProjNo"), ProjNo->text());
        return c;
    }
    if (NoCustomer->isChecked()) {
        // NULL and an empty string both count as having no customer.
        c.sql(QStringLiteral(" AND (ExteriorUnitNo IS NULL OR ExteriorUnitNo = '')"));
    } else {
        purchasing::AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), Customer);
        purchasing::AddContainsTerm(c, QStringLiteral("ExteriorUnitNm"), CustomerName->text());
    }
    purchasing::AddChoiceTerm(c, QStringLiteral("PutInManNo"), Submitter);
    AddTickedDepartmentsTerm(c, QStringLiteral("PutInDeptNo"), *Departments);
    const char* const dayFields[] = {"PutInDt", "StartDt", "EndDt", "RegTime"};
    for (int i = 0; i < 4; ++i) purchasing::AddDayRangeTerm(c, QString::fromLatin1(dayFields[i]), Days[i].from, Days[i].to);
    purchasing::AddChoiceTerm(c, QStringLiteral("RegManNo"), RegMan);
    // A record in a state other than 'REA' or 'END' is found only under "全部".
    if (const int closed = chosen(Closed)) c.sql(QString::fromLatin1(closed == 1 ? " AND BlProcStateNo = 'REA'" : " AND BlProcStateNo = 'END'"));
    purchasing::AddContainsTerm(c, QStringLiteral("ProjDescr"), Descr->text());

    // Ends in an open AND, so each use must add a test and the closing parenthesis. Each control
    // gets a subquery of its own: with a product and a serial number given, two different
    // equipment rows of one record may satisfy them.
    const QString equipmentOf = QStringLiteral("SELECT E.ProjNo FROM VAD020 E WHERE E.ProjNo IS NOT NULL AND ");
    if (!EquipmentClasses->GetValues().isEmpty()) {
        const TSqlCondition ticked =
            EquipmentClasses->GetCondition(QStringLiteral("E.EquipmentNo"), QStringLiteral("ClsNo"), QStringLiteral("NoPath"), QStringLiteral("TAF067"));
        c.sql(QStringLiteral(" AND ProjNo IN (") + equipmentOf);
        // The tree's condition goes in together with its parameters, so that text and values stay
        // paired.
        c.statement(ticked.Text(), ticked.Params());
        c.sql(QStringLiteral(")"));
    }
    if (const QStringList products = purchasing::ChosenLookupKeys(Equipment); !products.isEmpty())
        c.sql(QStringLiteral(" AND ProjNo IN (") + equipmentOf + QStringLiteral("E.PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    for (const auto& [edit, column] : {std::pair{ListNo, "E.EquipmentListNo"}, {SysNo, "E.EquipmentSysNo"}}) {
        if (edit->text().trimmed().isEmpty()) continue;
        c.sql(QStringLiteral(" AND ProjNo IN (") + equipmentOf);
        // The fragment before it already ends in AND, so this term must not bring one, unlike the
        // terms added straight to the main condition.
        purchasing::AddLikeTerm(c, QString::fromLatin1(column), edit->text());
        c.sql(QStringLiteral(")"));
    }
    // The comparison follows the order of the captions: "已回访" is the second choice here, while
    // "已登记" is the first one for the work records below.
    if (const int visited = chosen(Visited))
        addHasRow(c, visited == 2, QStringLiteral("SELECT V.ServiceDemandNo FROM TBD004 V WHERE V.ServiceDemandNo IS NOT NULL"));

    // Keeps its WHERE clause at the end so that a further AND can be appended.
    const QString tasks = QStringLiteral("SELECT T.ProjNo FROM TDF003 T WHERE T.ProjNo IS NOT NULL");
    const QString open = tasks + QStringLiteral(" AND T.TaskState IN ('1', '2', '3')");
    // A record without tasks counts as unfinished. Otherwise one open task is enough: states 4 and
    // 2 make it unfinished, 4 and 4 finished.
    if (const int finished = chosen(Finished)) {
        if (finished == 1) {
            c.sql(QStringLiteral(" AND (ProjNo NOT IN (") + tasks + QStringLiteral(") OR ProjNo IN (") + open + QStringLiteral("))"));
        } else {
            addHasRow(c, true, tasks);
            addHasRow(c, false, open);
        }
    }
    // Dispatched or not, and of the dispatched what is planned.
    const QString unplanned = tasks + QStringLiteral(" AND T.TaskState IN ('1', '2')"), planned = tasks + QStringLiteral(" AND T.TaskState IN ('3', '4')");
    // With neither "未派工" nor "已派工" ticked no term is added, the same as with both. Plans are
    // tested per task, so a record with tasks in states 2 and 3 is found as unplanned and as
    // planned.
    const bool notYet = Undispatched->isChecked(), given = Dispatched->isChecked();
    const bool onlyUnplanned = Unplanned->isChecked() && !Planned->isChecked(), onlyPlanned = Planned->isChecked() && !Unplanned->isChecked();
    if (notYet && given) {
        // Records without tasks stay in the list; the plan boxes narrow the dispatched ones only.
        if (onlyUnplanned) c.sql(QStringLiteral(" AND (ProjNo NOT IN (") + tasks + QStringLiteral(") OR ProjNo IN (") + unplanned + QStringLiteral("))"));
        else if (!Unplanned->isChecked()) c.sql(QStringLiteral(" AND (ProjNo NOT IN (") + tasks + QStringLiteral(") OR ProjNo IN (") + planned + QStringLiteral("))"));
    } else if (notYet) {
        addHasRow(c, false, tasks);
    } else if (given) {
        addHasRow(c, true, tasks);
        if (onlyUnplanned) addHasRow(c, true, unplanned);
        if (onlyPlanned) addHasRow(c, true, planned);
    }
    if (const QStringList takers = purchasing::ChosenLookupKeys(TakeOnMan); !takers.isEmpty())
        c.sql(QStringLiteral(" AND ProjNo IN (") + tasks + QStringLiteral(" AND T.TakeOnManNo IN ")).valueList(takers).sql(QStringLiteral(")"));
    AddTickedCustomerClassesTerm(c, QStringLiteral("ExteriorUnitNo"), *CustomerClasses);
    // Even without a choice the list is held to the two kinds this form handles, 'B' for service
    // demands and 'D' for installation bills.
    if (const int kind = chosen(Kind)) c.sql(QString::fromLatin1(kind == 1 ? " AND ProjTypeNo = 'B'" : " AND ProjTypeNo = 'D'"));
    else c.sql(QStringLiteral(" AND ProjTypeNo IN ('B', 'D')"));
    // Service demands have no filing time either, so "未归档" must also ask for kind 'D' or it would
    // list them all.
    if (const int filed = chosen(Filed))
        c.sql(QString::fromLatin1(filed == 1 ? " AND PigeOnHoleTime IS NOT NULL" : " AND PigeOnHoleTime IS NULL AND ProjTypeNo = 'D'"));
    if (const int worked = chosen(Worked))
        addHasRow(c, worked == 1, QStringLiteral("SELECT W.ProjNo FROM TDF006 W WHERE W.ProjNo IS NOT NULL"));
    return c;
}

// The filter handler is added to the list once, here, and takes effect only while the list is
// switched to filtered. It refers to this object, which must therefore outlast any filtering of
// the list.
TServiceDemandFilters::TServiceDemandFilters(TDataSet& list, QWidget* parent) : m_list(list)
{
    Bar = new QWidget(parent);
    Bar->setObjectName(QStringLiteral("panQuickFilter"));
    Bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(Bar);
    line->setContentsMargins(4, 2, 28, 2);
    const auto lookup = [&](const char* caption, const char* name, const char* code) {
        line->addWidget(new QLabel(QString::fromUtf8(caption), Bar));
        auto* combo = new TvqLookUpComboBox2(Bar);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(QString::fromLatin1(code));
        line->addWidget(combo);
        QObject::connect(combo, &TvqLookUpComboBox2::VQOnChange, Bar, [this] { Apply(); });
        return combo;
    };
    Submitter = lookup("服务提交人:", "FPutInManNo", "TAF074");
    line->addWidget(new QLabel(QStringLiteral("结案状态："), Bar));
    auto* group = new QButtonGroup(Bar);
    int i = 0;
    for (const char* text : {"全部", "未结案", "已结案"}) {
        // The index doubles as the button's place: accepts takes 1 as open and 2 as closed.
        Closed[i] = new QRadioButton(QString::fromUtf8(text), Bar);
        group->addButton(Closed[i], i);
        line->addWidget(Closed[i++]);
    }
    Closed[0]->setChecked(true);
    QObject::connect(group, &QButtonGroup::idClicked, Bar, [this](int) { Apply(); });
    Customer = lookup("客户:", "FExteriorUnitNo", "TAF071");
    line->addStretch(1);
    m_list.OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = accepts(row); });
}

// A row has to pass all three tests. A lookup without a choice lets each row through, but once
// something is chosen a row lacking the field is refused. A missing state reads as empty text and
// so passes only under "全部".
bool TServiceDemandFilters::accepts(TDataSet& row) const
{
    const auto within = [&row](const TvqLookUpComboBox2* choice, const char* field) {
        const QStringList keys = purchasing::ChosenLookupKeys(choice);
        const TField* f = row.FindField(QLatin1String(field));
        return keys.isEmpty() || (f && keys.contains(f->AsString().trimmed()));
    };
    if (!within(Submitter, "PutInManNo") || !within(Customer, "ExteriorUnitNo")) return false;
    const TField* state = row.FindField(QStringLiteral("BlProcStateNo"));
    const QString now = state ? state->AsString().trimmed().toUpper() : QString();
    if (Closed[1]->isChecked()) return now == u"REA";
    if (Closed[2]->isChecked()) return now == u"END";
    return true;
}

void TServiceDemandFilters::Apply()
{
    if (m_resetting || !m_list.Active()) return;
    const bool any = !purchasing::ChosenLookupKeys(Submitter).isEmpty() || !purchasing::ChosenLookupKeys(Customer).isEmpty() ||
                     !Closed[0]->isChecked();
    // The filter goes off before it goes on, so that a list already filtered takes up the new
    // choices; with nothing chosen it stays off.
    m_list.SetFiltered(false);
    if (any) m_list.SetFiltered(true);
}

void TServiceDemandFilters::Reset()
{
    // Emptying the lookups below calls Apply through their change signals, and the flag makes
    // those calls return at once. It is put back on each way out, the early return included.
    const QScopedValueRollback<bool> quiet(m_resetting, true);
    // The walk below must see the loaded rows unfiltered, or the lookups would offer only what the
    // last filter let through.
    m_list.SetFiltered(false);
    Submitter->SetValue(QString());
    Customer->SetValue(QString());
    Closed[0]->setChecked(true);
    if (!m_list.Active()) return;
    QSet<QString> submitters, customers;
    // The walk moves the current row, so its place is kept and restored.
    const TBookmark at = m_list.GetBookmark();
    for (m_list.First(); !m_list.Eof(); m_list.Next()) {
        submitters.insert(m_list.FieldByName(QStringLiteral("PutInManNo")).AsString().trimmed());
        customers.insert(m_list.FieldByName(QStringLiteral("ExteriorUnitNo")).AsString().trimmed());
    }
    m_list.GotoBookmark(at);
    // Submitters A1 and B2 give the filter ID = 'A1' OR ID = 'B2'. Blank numbers are left out, and
    // when none remain the filter is switched off and the lookup offers everything.
    for (const auto& [combo, keys] : {std::pair{Submitter, &submitters}, {Customer, &customers}}) {
        QStringList terms;
        for (const QString& key : *keys)
            if (!key.isEmpty()) terms << QStringLiteral("ID = %1").arg(sql::quotedLiteral(key));
        combo->setFilter(terms.join(QStringLiteral(" OR ")));
        combo->setFiltered(!terms.isEmpty());
    }
}

} // namespace orvia::modules::projects
