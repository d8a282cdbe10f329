/*
 * Maintains the tables that link a customer, supplier or external person to a class. One
 * descriptor builder, one rule and one form do the work, and the three concrete forms only supply
 * table, view, column names and captions. The list is read from a view while saving goes to the
 * table. After a link has been appended or changed, the rule calls a server procedure that clears
 * the member's competing link, so the hooks after posting are part of a correct save.
 */
#include "modules/customers/classes/TClassLinkForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/ui/DBControls.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {
// For TAD010 the column list becomes "BlNo,CustNo,CustClsNo,ListSn". `extra` is joined on without
// a separator and so brings its own comma; TAD002 passes it empty, with the key ID, and gets
// "ID,CustManNo,ExteriorManClsNo".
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

// A delete needs neither member nor class, so only the other modes are checked. The check comes
// ahead of the base class's own preparation.
void TClassLinkRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete)
        checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, m_member + u',' + m_class);
    TDescribedRule::BeforeSave();
}

// Takes member, class and key from the master row just posted; the key tells the server which link
// is the new one, and the bill kind which sort of link it is. If a customer sits in class A and
// gets a new link to B under the same root, the link to A goes and the one with this key stays.
void TClassLinkRule::replace()
{
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    bills::callProcedure(*Connection(), QStringLiteral("ReplaceClassLink;1"),
                         {{QStringLiteral("@Kind"), Variant(BlKindNo())},
                          {QStringLiteral("@Member"), Variant(fieldText(m, m_member))},
                          {QStringLiteral("@Class"), Variant(fieldText(m, m_class))},
                          {QStringLiteral("@Key"), Variant(fieldText(m, m_key))}});
}

// The base step runs first, so the row is posted and has its key when the procedure is called.
void TClassLinkRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    replace();
}

// An edit needs the same step, since changing the member or the class can bring the link into
// conflict with another one under the same root.
void TClassLinkRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    replace();
}

TClassLinkForm::TClassLinkForm(const TBillFormDescriptor& descriptor, const Columns& columns, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_columns(columns)
{
    const QString member = QLatin1String(columns.member), cls = QLatin1String(columns.cls);
    QString memberCode, classCode;
    // The lookup codes are found by field name, so the descriptor stays their only source; a
    // column missing from its lookups would leave the code empty.
    for (const auto& lookup : descriptor.Lookups) {
        if (lookup.first == member) memberCode = lookup.second;
        if (lookup.first == cls) classCode = lookup.second;
    }
    MasterLookup(member, memberCode, QString::fromUtf8(columns.memberCaption));
    MasterLookup(cls, classCode, QString::fromUtf8(columns.classCaption));
    auto* host = new QWidget(panCondition());
    host->setObjectName(QStringLiteral("panConditionEdits"));
    auto* conditions = new QFormLayout(host);
    // A widget holds only one layout, so an existing one is reused and a new one is made only when
    // the panel has none.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    const auto combo = [&](const QString& code, const char* caption) {
        auto* box = new TvqLookUpComboBox2(host);
        box->setDispatchCode(code);
        box->setDisplayNullText(QStringLiteral("  <全  部>"));
        conditions->addRow(QString::fromUtf8(caption), box);
        return box;
    };
    // The condition may offer other choices than the edit panel: external persons are edited
    // through "TAD007" but searched through "TAD007_All". The class uses the same code in both
    // places.
    MemberCombox = combo(QLatin1String(columns.memberChoices), columns.memberCaption);
    MemberCombox->setObjectName(QStringLiteral("MemberCombox"));
    ClassCombox = combo(classCode, columns.classCaption);
    ClassCombox->setObjectName(QStringLiteral("ClassCombox"));
    // The list names the class alone: the member is the host's.
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        // Runs at each opening of the list. Columns are hidden, not removed, so the key and the
        // member can still be read from the row; the mark column keeps the visibility it has.
        for (int i = 0; i < list.FieldCount(); ++i)
            if (TField& f = list.Fields(i); f.FieldName() != ResultMarkField)
                f.SetVisible(f.FieldName().compare(QLatin1String(m_columns.className), Qt::CaseInsensitive) == 0);
    });
}

// The leading 1=1 lets each chosen box add its own AND. With only a customer chosen the text is
// "1=1 AND CustNo = " followed by the value; with both boxes empty it selects all links.
TSqlCondition TClassLinkForm::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    for (const auto& [field, box] : {std::pair{m_columns.member, MemberCombox}, {m_columns.cls, ClassCombox}})
        if (const QString chosen = box->Value().trimmed(); !chosen.isEmpty())
            c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(field))).value(Variant(chosen));
    return c;
}

// Serves all three forms, as the member and class names come from the columns given at
// construction; TTAD002Form adjusts the result further.
std::unique_ptr<TRule> TClassLinkForm::CreateRule()
{
    return std::make_unique<TClassLinkRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, QLatin1String(m_columns.member),
                                            QLatin1String(m_columns.cls));
}

void TClassLinkForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The labels are looked up under the name of the view, not of the table that is saved.
    SetDisplayLabels(dataSet, Descriptor().Result.TableName);
}

void TClassLinkForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Standing alone the form lists every link at once; embedded, its host queries it for its member.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TBillFormDescriptor TTAD010Form::Describe() { return linkDescriptor("TAD010", "VAD010", "CustNo", "CustClsNo", "TAF071_2", "TAD011_1"); }

// The form keeps these columns as bare pointers, so they must be literals or otherwise outlive it.
TTAD010Form::TTAD010Form(QWidget* parent)
    : TClassLinkForm(Describe(), {"CustNo", "CustClsNo", "客户名称:", "客户分类:", "TAF071_2", "CustClsName"}, parent)
{
    setObjectName(QStringLiteral("TAD010Form"));
    setWindowTitle(QStringLiteral("客户分类"));
}

// Differs from the customer links only in its names: the key stays BlNo and ListSn is among the
// columns, both from the defaults.
TBillFormDescriptor TTAF041Form::Describe() { return linkDescriptor("TAF041", "VAF041", "SplNo", "SplClsNo", "TAF071_3", "TAF040_1"); }

TTAF041Form::TTAF041Form(QWidget* parent)
    : TClassLinkForm(Describe(), {"SplNo", "SplClsNo", "供应商名称:", "供应商分类:", "TAF071_3", "SplClsName"}, parent)
{
    setObjectName(QStringLiteral("TAF041Form"));
    setWindowTitle(QStringLiteral("供应商分类"));
}

TBillFormDescriptor TTAD002Form::Describe()
{
    return linkDescriptor("TAD002", "VAD002", "CustManNo", "ExteriorManClsNo", "TAD007", "TAD001", "ID", "");
}

TTAD002Form::TTAD002Form(QWidget* parent)
    : TClassLinkForm(Describe(), {"CustManNo", "ExteriorManClsNo", "外部人员名称:", "外部人员分类:", "TAD007_All", "ExteriorManClsName"}, parent)
{
    setObjectName(QStringLiteral("TAD002Form"));
    setWindowTitle(QStringLiteral("外部人员分类表"));
}

// Adjusts the rule made by the base class instead of building another, so member and class are
// checked and replaced as for the other links. The number object may be absent, hence the test.
std::unique_ptr<TRule> TTAD002Form::CreateRule()
{
    auto rule = TClassLinkForm::CreateRule();
    // The links are numbered by whole numbers of the counter "TAD002", as every writer of person links numbers them.
    if (rule->BillNumber()) rule->BillNumber()->Kind = 1;
    return rule;
}

} // namespace orvia::modules::customers
