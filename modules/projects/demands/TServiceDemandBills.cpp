/*
 * Gives the service demand form one action per linked bill kind and opens the bills that carry the
 * listed record's number. The constructor builds the actions from the table in Kinds, and each
 * action calls Open with its own kind code. ShowKindsInUse and RefreshActions set just visibility
 * and enabling, so Open tests the data module and the list again before it reads the number.
 */
#include "modules/projects/demands/TServiceDemandBills.h"

#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "modules/projects/demands/TServiceDemandPages.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/figures/TProjDataFrame.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::projects {


const std::vector<TServiceDemandBills::Kind>& TServiceDemandBills::Kinds()
{
    static const std::vector<Kind> kinds = {{"ActionNJ", "内借", "TBC009_3"},   {"ActionNJHR", "内借还入", "TBC009_4"},
                                            {"ActionLY", "领用", "TBC028"},     {"ActionXS", "销售", "TBC003"},
                                            {"ActionFWSR", "服务收入", "TBC003_4"}, {"ActionBX", "报销", "TCA004"}};
    return kinds;
}

TServiceDemandBills::TServiceDemandBills(TTDF005Form& form) : m_form(form)
{
    for (const Kind& k : Kinds()) {
        TAction* a = form.ActionList()->addAction(QString::fromLatin1(k.action), QString::fromUtf8(k.caption));
        const QString kind = QString::fromLatin1(k.kind);
        a->OnExecute = [this, kind](TAction*) { Open(kind); };
        Actions.push_back(a);
    }
}

void TServiceDemandBills::ShowKindsInUse()
{
    TvqDM* dm = m_form.DataModule();
    // Actions and Kinds run in parallel: the constructor adds one action per table entry, so index
    // i means the same kind in both. Without a data module every action is hidden.
    for (std::size_t i = 0; i < Actions.size(); ++i)
        Actions[i]->setVisible(dm && IsBlKindInUse(QString::fromLatin1(Kinds()[i].kind), QString(), &dm->DBConn));
}

void TServiceDemandBills::RefreshActions()
{
    const bool rows = m_form.datasetResult.Active() && !m_form.datasetResult.IsEmpty();
    for (TAction* a : Actions) a->setEnabled(rows);
}

QString TServiceDemandBills::BillNumbers(TADOConnection& connection, const QString& kind, const QString& projNo)
{
    return TProjDataFrame::GetBillNumbers(connection, kind, projNo);
}

void TServiceDemandBills::Open(const QString& kind)
{
    TvqDM* dm = m_form.DataModule();
    if (!dm || !m_form.datasetResult.Active() || m_form.datasetResult.IsEmpty()) return;
    const QString projNo = m_form.datasetResult.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
    m_form.Pages().ShowPage(TServicePage::Works);
    m_form.Pages().Load(true);
    // The right, the number query and the list window share one try, so a std::exception from any
    // of them is shown on the form and does not escape from the action.
    try {
        if (!TProjDataFrame::CanOpenKind(*dm, kind, &m_form)) return;
        const QString numbers = BillNumbers(dm->DBConn, kind, projNo);
        if (RunBillList) RunBillList(kind, numbers, projNo);
        else OpenBillListView(kind, numbers, Variant(projNo));
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
}

} // namespace orvia::modules::projects
