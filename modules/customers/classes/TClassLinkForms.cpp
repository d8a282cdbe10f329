#include "modules/customers/classes/TClassLinkForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::customers {

namespace {
TBillFormDescriptor linkDescriptor(const char* table, const char* view, const char* member, const char* cls, const char* unitCode,
                                   const char* classCode, const char* key = "BlNo", const char* extra = ",ListSn")
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QLatin1String(table);
    d.KeyField = d.BillNoField = QLatin1String(key);
    d.Master = {QLatin1String(table), QStringLiteral("SELECT * FROM ") + QLatin1String(table),
                QStringLiteral("%1,%2,%3%4").arg(QLatin1String(key), QLatin1String(member), QLatin1String(cls), QLatin1String(extra)),
                QLatin1String(key)};
    d.Result = {QLatin1String(view), QStringLiteral("SELECT * FROM ") + QLatin1String(view), {}, QLatin1String(key)};
    d.Lookups = {{QLatin1String(member), QLatin1String(unitCode)}, {QLatin1String(cls), QLatin1String(classCode)}};
    return d;
}
} // namespace

TClassLinkRule::TClassLinkRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                               TADODataSet* list, QString memberField, QString classField)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_member(std::move(memberField)), m_class(std::move(classField)),
      m_key(descriptor.KeyField)
{
}

void TClassLinkRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete)
        checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, m_member + u',' + m_class);
    TDescribedRule::BeforeSave();
}

void TClassLinkRule::replace()
{
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    bills::callProcedure(*Connection(), QStringLiteral("ReplaceClassLink;1"),
                         {{QStringLiteral("@Kind"), Variant(BlKindNo())},
                          {QStringLiteral("@Member"), Variant(fieldText(m, m_member))},
                          {QStringLiteral("@Class"), Variant(fieldText(m, m_class))},
                          {QStringLiteral("@Key"), Variant(fieldText(m, m_key))}});
}

void TClassLinkRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    replace();
}

void TClassLinkRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    replace();
}

TBillFormDescriptor TTAD010Form::Describe() { return linkDescriptor("TAD010", "VAD010", "CustNo", "CustClsNo", "TAF071_2", "TAD011_1"); }

TTAD010Form::TTAD010Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD010Form"));
    setWindowTitle(QStringLiteral("客户分类"));
}

std::unique_ptr<TRule> TTAD010Form::CreateRule()
{
    return std::make_unique<TClassLinkRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, QStringLiteral("CustNo"),
                                            QStringLiteral("CustClsNo"));
}

TBillFormDescriptor TTAF041Form::Describe() { return linkDescriptor("TAF041", "VAF041", "SplNo", "SplClsNo", "TAF071_3", "TAF040_1"); }

TTAF041Form::TTAF041Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF041Form"));
    setWindowTitle(QStringLiteral("供应商分类"));
}

std::unique_ptr<TRule> TTAF041Form::CreateRule()
{
    return std::make_unique<TClassLinkRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, QStringLiteral("SplNo"),
                                            QStringLiteral("SplClsNo"));
}

TBillFormDescriptor TTAD002Form::Describe()
{
    return linkDescriptor("TAD002", "VAD002", "CustManNo", "ExteriorManClsNo", "TAD007", "TAD001", "ID", "");
}

TTAD002Form::TTAD002Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD002Form"));
    setWindowTitle(QStringLiteral("外部人员分类"));
    MasterLookup(QStringLiteral("CustManNo"), QStringLiteral("TAD007"), QStringLiteral("外部人员:"));
    MasterLookup(QStringLiteral("ExteriorManClsNo"), QStringLiteral("TAD001"), QStringLiteral("外部人员分类:"));
}

std::unique_ptr<TRule> TTAD002Form::CreateRule()
{
    auto rule = std::make_unique<TClassLinkRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, QStringLiteral("CustManNo"),
                                                 QStringLiteral("ExteriorManClsNo"));
    // The links are numbered by whole numbers of the counter "TAD002", as every writer of person links numbers them.
    if (rule->BillNumber()) rule->BillNumber()->Kind = 1;
    return rule;
}

} // namespace orvia::modules::customers
