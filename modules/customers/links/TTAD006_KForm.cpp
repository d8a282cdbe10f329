/*
 * Runs a dialog with two lists that assigns units to one employee. The employee, class tree,
 * target kind and name filter are turned into SQL conditions, which ReloadLists uses to fill the
 * candidate and chosen lists. Moves made in edit mode gather in AddedKeys and RemovedKeys, and OK
 * passes both to TTAD006Rule::AssignUnits. UnitKind has to be set before the form is shown,
 * because FormShow picks the tree and captions from it. The employee is locked while editing, so
 * the gathered keys belong to one person.
 */
#include "modules/customers/links/TTAD006_KForm.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/TCAUnitTrees.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// The lists keep keys as string literals; the save binds them as values.
QStringList plainKeys(const QStringList& quoted)
{
    // The condition builders quote their values themselves, but AssignUnits binds parameters; a
    // key still in its quotes would match no CustNo.
    QStringList out;
    for (const QString& k : quoted) out << sql::literalText(k);
    return out;
}

} // namespace

TTAD006_KForm::TTAD006_KForm(QWidget* parent) : TSimpleRelatFrom(parent)
{
    setObjectName(QStringLiteral("TAD006_KForm"));
    setWindowTitle(QStringLiteral("客户分配"));
    ActEdit->setText(QStringLiteral("分配"));
    auto* top = new QHBoxLayout(RelatTopPanel);
    top->addWidget(new QLabel(QStringLiteral("关联人:"), RelatTopPanel));
    FEmpNo = new TvqLookUpComboBox2(RelatTopPanel);
    FEmpNo->setObjectName(QStringLiteral("FEmpNo"));
    FEmpNo->setDispatchCode(QStringLiteral("TAF074"));
    top->addWidget(FEmpNo);
    top->addStretch();

    // The candidates' narrowers sit above their list.
    QWidget* left = findChild<QWidget*>(QStringLiteral("MainLeftPanel"));
    auto* leftLayout = qobject_cast<QVBoxLayout*>(left->layout());
    auto* filters = new QWidget(left);
    auto* line = new QHBoxLayout(filters);
    line->setContentsMargins(2, 2, 2, 2);
    line->addWidget(new QLabel(QStringLiteral("名称:"), filters));
    FQNm = new QLineEdit(filters);
    FQNm->setObjectName(QStringLiteral("FQNm"));
    line->addWidget(FQNm);
    IfCheck = new QCheckBox(QStringLiteral("叠加:"), filters);
    IfCheck->setObjectName(QStringLiteral("IfCheck"));
    line->addWidget(IfCheck);
    PanelDCustKind = new QWidget(filters);
    PanelDCustKind->setObjectName(QStringLiteral("PanelDCustKind"));
    auto* kind = new QHBoxLayout(PanelDCustKind);
    kind->setContentsMargins(0, 0, 0, 0);
    kind->addWidget(new QLabel(QStringLiteral("目标客户:"), PanelDCustKind));
    FDCustKindNo = new TvqLookUpComboBox2(PanelDCustKind);
    FDCustKindNo->setObjectName(QStringLiteral("FDCustKindNo"));
    FDCustKindNo->setDispatchCode(QStringLiteral("TAF072"));
    kind->addWidget(FDCustKindNo);
    line->addWidget(PanelDCustKind);
    // Indexes 0, 1 and 2 put the filter line, the caption and the trees above whatever the left
    // panel's layout already holds, in that order.
    leftLayout->insertWidget(0, filters);
    auto* caption = new QLabel(QStringLiteral("客户/供应商分类"), left);
    caption->setObjectName(QStringLiteral("Panel6"));
    Panel6 = caption;
    leftLayout->insertWidget(1, caption);
    CAUnitTrees1 = new TCAUnitTrees(left);
    CAUnitTrees1->setObjectName(QStringLiteral("CAUnitTrees1"));
    leftLayout->insertWidget(2, CAUnitTrees1);

    connect(FQNm, &QLineEdit::textChanged, this, [this] { FilterCandidates(true); });
    connect(IfCheck, &QCheckBox::clicked, this, [this] { FilterCandidates(true); });
    connect(FEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { FEmpNoChange(); });
    connect(FDCustKindNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { RefreshCandidates(); });
    for (TNavigateTreeView* tree : {static_cast<TNavigateTreeView*>(CAUnitTrees1->CustAreaTree),
                                    static_cast<TNavigateTreeView*>(CAUnitTrees1->SplAreaTree)})
        tree->OnClickBoxNode = [this](int) {
            // While refillTrees rebuilds the trees, box events must not reload the candidates,
            // since that would query against half-filled trees.
            if (!m_filling) RefreshCandidates();
        };
    const auto movable = [this](TAction* action, TADODataSet& from) {
        // The action keeps a reference to its source list and tests it on each update. Moving
        // needs edit mode, a chosen employee and at least one row to take: adding looks at the
        // candidates, removing at the chosen units.
        action->OnUpdate = [this, &from](TAction* a) {
            a->setEnabled(Mode == 1 && !employee().isEmpty() && from.Active() && !from.IsEmpty());
        };
    };
    movable(ActAdd, AllDataSet);
    movable(ActAddAll, AllDataSet);
    movable(ActDel, SelDataSet);
    movable(ActDelAll, SelDataSet);
}

QString TTAD006_KForm::employee() const { return FEmpNo->Value().trimmed(); }

void TTAD006_KForm::FormCreate()
{
    m_rememberedEmp.clear();
    m_firstShow = true;
    TSimpleRelatFrom::FormCreate();
    // The trees are filled here, before FormShow loads the lists, because GetRelationWhere asks
    // the active tree for its checked values.
    refillTrees();
}

void TTAD006_KForm::refillTrees()
{
    if (!DataModule()) return;
    CAUnitTrees1->SetConnection(&DataModule()->DBConn);
    CAUnitTrees1->CustAreaTree->SetSQL(QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath,ListSn"));
    CAUnitTrees1->SplAreaTree->SetSQL(QStringLiteral("SELECT * FROM VAF040_1 ORDER BY NoPath,ListSn"));
    // Both refreshes have to stay between these two assignments, or the box handler would react to
    // them.
    m_filling = true;
    CAUnitTrees1->CustAreaTree->RefreshTree();
    CAUnitTrees1->SplAreaTree->RefreshTree();
    m_filling = false;
}

void TTAD006_KForm::FormShow()
{
    TSimpleRelatFrom::FormShow();
    const bool suppliers = UnitKind == u"2";
    // With any other UnitKind the tree, caption and kind panel stay as they were built.
    if (suppliers || UnitKind == u"1") {
        CAUnitTrees1->ActiveTree = suppliers ? static_cast<TNavigateTreeView*>(CAUnitTrees1->SplAreaTree)
                                             : static_cast<TNavigateTreeView*>(CAUnitTrees1->CustAreaTree);
        PanelDCustKind->setVisible(!suppliers);
        static_cast<QLabel*>(Panel6)->setText(suppliers ? QStringLiteral("供应商分类") : QStringLiteral("客户分类"));
    }
    CAUnitTrees1->ShowActiveTree();
    // Lists are loaded on the first showing only; a later showing keeps their contents. Edit mode
    // and the saved mark are reset each time, so the modal result speaks for the current showing
    // alone.
    if (m_firstShow) ReloadLists();
    SetEditMode(0);
    m_firstShow = false;
    m_saved = false;
}

QString TTAD006_KForm::GetSourceSQL()
{
    return QStringLiteral("SELECT CAUnitNo, CAUnitNm, CAUnitCode, CAUnitTypeNo FROM TAF071 WHERE StopUseState = 1");
}

QString TTAD006_KForm::GetRelationWhere()
{
    QString c = QStringLiteral("1=1");
    const bool customers = UnitKind == u"1", suppliers = UnitKind == u"2";
    // The tree adds a condition only when something is checked; with no checks, all classes pass.
    if ((customers || suppliers) && CAUnitTrees1->ActiveTree && CAUnitTrees1->HasCheckedValues())
        c += QStringLiteral(" and ") + CAUnitTrees1->GetUnitCondition().LiteralText();
    if (customers) {
        // The parentheses keep the type test applied to the whole condition before it, even if the
        // tree's part contains an "or". For customers with nothing checked and kind K1 the result
        // is: (1=1) and CAUnitTypeNo <> 2 and CAUnitNo in (select ... DCustKindNo='K1'). Excluding
        // the opposite type, instead of asking for the own one, lets a unit of a third type appear
        // under both kinds.
        c = QStringLiteral("(") + c + QStringLiteral(") and CAUnitTypeNo <> 2");
        if (const QString kind = FDCustKindNo->Value().trimmed(); !kind.isEmpty())
            c += QStringLiteral(" and CAUnitNo in (select CAUnitNo from TAF073 WHERE DCustKindNo=%1)").arg(sql::quotedLiteral(kind));
    } else if (suppliers) {
        c = QStringLiteral("(") + c + QStringLiteral(") and CAUnitTypeNo <> 1");
    }
    // Building the condition also records whom it was built for; FEmpNoChange compares against
    // this to skip a needless reload.
    m_rememberedEmp = employee();
    return c;
}

QString TTAD006_KForm::GetSelectedWhere()
{
    const QString relation = GetRelationWhere();
    // Without an employee this returns the plain relation, which would match every unit in range;
    // ReloadLists therefore passes 1=2 in that case.
    if (employee().isEmpty()) return relation;
    return relation + QStringLiteral(" and CAUnitNo in (select CustNo from TAD006 WHERE EmpNo=%1)").arg(sql::quotedLiteral(employee()));
}

QString TTAD006_KForm::GetCandidateWhere()
{
    const QString relation = GetRelationWhere();
    if (employee().isEmpty()) return relation;
    // The test for null is essential: in SQL a single null CustNo in the subquery makes "not in"
    // true for no unit, and the candidate list would come out empty.
    return relation + QStringLiteral(" and CAUnitNo not in (select CustNo from TAD006 WHERE EmpNo=%1 AND CustNo IS NOT NULL)")
                          .arg(sql::quotedLiteral(employee()));
}

QString TTAD006_KForm::GetCandidateFilter()
{
    const QString text = FQNm->text().trimmed();
    QString filter;
    if (!text.isEmpty()) {
        // The pattern is quoted as a literal, so a quote typed by the user stays part of the text.
        // Typing ab searches code and name for '%ab%'.
        const QString pattern = sql::quotedLiteral(u'%' + text + u'%');
        filter = QStringLiteral("(CAUnitCode like %1 or CAUnitNm like %1)").arg(pattern);
    }
    // "叠加": each filter narrows the one before.
    const QString before = AllDataSet.Filtered() ? AllDataSet.Filter() : QString();
    // With stacking on, the filter already active on the list is kept and the new one joined by
    // "and". If the list is filtered for a and the text becomes ab, both conditions apply; if the
    // text is cleared, the earlier filter stays.
    if (IfCheck->isChecked() && !before.trimmed().isEmpty()) return filter.isEmpty() ? before : before + QStringLiteral(" and ") + filter;
    return filter;
}

void TTAD006_KForm::ReloadLists()
{
    // Candidates are loaded even without an employee, while the chosen list is then forced empty
    // by 1=2.
    LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetCandidateWhere());
    LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields,
                     employee().isEmpty() ? QStringLiteral("1=2") : GetSelectedWhere());
    ShowRecordCount(AllDataSet);
    ShowRecordCount(SelDataSet);
}

void TTAD006_KForm::FEmpNoChange()
{
    // Choosing the same employee again reloads nothing, but an empty choice does so each time.
    if (employee() != m_rememberedEmp || employee().isEmpty()) ReloadLists();
}

void TTAD006_KForm::ShowRecordCount(TDataSet& dataSet)
{
    TSimpleRelatFrom::ShowRecordCount(dataSet);
    if (&dataSet == &AllDataSet) AllLabel->setText(QStringLiteral("待分配记录数：%1").arg(dataSet.RecordCount()));
    else if (&dataSet == &SelDataSet) SelLabel->setText(QStringLiteral("已分配记录数：%1").arg(dataSet.RecordCount()));
}

void TTAD006_KForm::SetEditMode(uint8_t mode)
{
    TSimpleRelatFrom::SetEditMode(mode);
    // Modes above 1 are left to the base class. In mode 1 closing and changing the employee are
    // blocked, so pending moves can be neither dropped by closing nor saved to somebody else.
    if (mode > 1) return;
    ActClose->setEnabled(mode == 0);
    FEmpNo->setEnabled(mode == 0);
}

void TTAD006_KForm::ActEditExecute()
{
    if (employee().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择关联人。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TSimpleRelatFrom::ActEditExecute();
}

bool TTAD006_KForm::SaveRelation()
{
    // No difference counts as success, without a message or a call to the database.
    if (AddedKeys.isEmpty() && RemovedKeys.isEmpty()) return true;
    WaitCursor wait;
    try {
        TTAD006Rule::AssignUnits(DataModule()->DBConn, employee(), plainKeys(AddedKeys), plainKeys(RemovedKeys),
                                 DataModule()->LoginInfo.HandlerNo.trimmed());
    } catch (const std::exception& e) {
        // The platform's own exceptions carry their text in message(); others offer only what(),
        // read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, QStringLiteral("设置失败!\n") + (own ? own->message() : QString::fromUtf8(e.what())), QStringLiteral("提示！"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTAD006_KForm::ActOkExecute()
{
    // On failure the form stays in edit mode with its key lists untouched, so OK can be pressed
    // again. The keys are cleared only after the save has used them.
    if (!SaveRelation()) return;
    SetEditMode(0);
    ReloadLists();
    clearKeyLists();
    m_saved = true;
}

void TTAD006_KForm::ActCancelExecute()
{
    SetEditMode(0);
    clearKeyLists();
    // Reading both lists again from the database puts moved units back where they were.
    ReloadLists();
}

void TTAD006_KForm::ActCloseExecute()
{
    // The result is set before the inherited close runs, so a caller learns whether it has to
    // refresh its own data.
    setModalResult(m_saved ? mrOk : mrCancel);
    TSimpleRelatFrom::ActCloseExecute();
}

} // namespace orvia::modules::customers
