#include "modules/projects/demands/TServiceDemandBills.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "modules/projects/demands/TServiceDemandPages.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::projects {

namespace {

// Where each kind's bills name the demand, and the kinds of bills gathered under it.
struct Source {
    const char* kind;
    const char* table;
    const char* number;
    const char* link;
    QStringList kinds;
};
const Source& sourceOf(const QString& kind)
{
    static const std::vector<Source> sources = {
        {"TBC009_3", "TBC009", "BlNo", "Batch", {QStringLiteral("TBC009_3")}},
        {"TBC009_4", "TBC009", "BlNo", "Batch", {QStringLiteral("TBC009_4")}},
        {"TBC028", "TBC028", "BlNo", "ProjNo", {QStringLiteral("TBC028"), QStringLiteral("TBC028_1")}},
        {"TBC003", "TBC003", "BlNo", "Batch", {QStringLiteral("TBC003"), QStringLiteral("TBC003_2")}},
        {"TBC003_4", "TBC003", "BlNo", "Batch", {QStringLiteral("TBC003_4")}},
        {"TCA004", "TCA004", "ChargeExpenseNo", "ProjNo", {}},
    };
    for (const Source& s : sources)
        if (kind == QLatin1String(s.kind)) return s;
    throw std::invalid_argument("unknown related bill kind");
}

} // namespace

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
    const Source& s = sourceOf(kind);
    QString text = QStringLiteral("SELECT DISTINCT %1 AS No FROM %2 WHERE %3 = :Proj").arg(QLatin1String(s.number), QLatin1String(s.table), QLatin1String(s.link));
    bills::SqlArgs args{{QStringLiteral("Proj"), Variant(projNo.trimmed())}};
    if (!s.kinds.isEmpty()) {
        QStringList marks;
        for (const QString& k : s.kinds) {
            marks << QStringLiteral(":K%1").arg(marks.size());
            args.emplace_back(marks.last().mid(1), Variant(k));
        }
        text += QStringLiteral(" AND BlKindNo IN (%1)").arg(marks.join(u','));
    }
    QStringList numbers;
    auto rows = bills::openRows(connection, text + QStringLiteral(" ORDER BY 1"), args);
    for (rows->First(); !rows->Eof(); rows->Next())
        if (const QString no = rows->FieldByName(QStringLiteral("No")).AsString().trimmed(); !no.isEmpty()) numbers << no;
    return numbers.join(u',');
}

void TServiceDemandBills::Open(const QString& kind)
{
    TvqDM* dm = m_form.DataModule();
    if (!dm || !m_form.datasetResult.Active() || m_form.datasetResult.IsEmpty()) return;
    const QString projNo = m_form.datasetResult.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
    m_form.Pages().ShowPage(TServicePage::Works);
    m_form.Pages().Load(true);
    try {
        const int objectNo = dm->GetObjectNoOfBillKind(kind);
        if (dm->LoginInfo.LoginID != 1 && (objectNo <= 0 || !ObjectOpenAllowed(*dm, objectNo, kind))) {
            m_form.ShowMessage(m_form.GetPhrase(1017));
            return;
        }
        const QString numbers = BillNumbers(dm->DBConn, kind, projNo);
        if (RunBillList) RunBillList(kind, numbers, projNo);
        else OpenBillListView(kind, numbers, Variant(projNo));
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
}

} // namespace orvia::modules::projects
