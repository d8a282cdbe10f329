/*
 * Enters and queries the opening amounts of settlement parties in a single-table form. The
 * constructor builds the input and query panels by hand, DataSetOpened labels each dataset and
 * ties the party lookup to the party type, and InitNewRecord starts a row as an external unit.
 * Editing and deleting first pass refuseVerified, which looks at the row selected in the list; the
 * rule made by CreateRule checks again when the row is saved. GetQueryCondition turns the query
 * panel into the list's SQL condition.
 */
#include "modules/purchasing/invoices/TTBA005Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/common/TSettlementPartyLookups.h"
#include "modules/purchasing/invoices/TTBA005InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA005");

const FieldCaption Captions[] = {
    {"StartNo", "期初编号"}, {"ComNo", "公司"}, {"ComNm", "公司"}, {"SquareManTypeNo", "结算人类型"}, {"SquareManTypeName", "结算人类型"},
    {"CAUnitNo", "结算人"},  {"CAUnitNm", "结算人"}, {"BlNo", "单据号"}, {"Sum", "金额"}, {"InvVerifyNo", "发票核销号"},
    {"ReceiveSum", "已收票金额"}, {"UnReceiveSum", "未收票金额"}, {"InvTypeName", "发票类型"}};

} // namespace

// StartNo serves as both key and bill number, because BlNo here is an ordinary field holding the
// number of the older bill. InvVerifyNo is absent from the master's field list, and the input
// panel shows it disabled.
TBillFormDescriptor TTBA005Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = d.BillNoField = QStringLiteral("StartNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBA005"), QStringLiteral("StartNo,ComNo,SquareManTypeNo,CAUnitNo,BlNo,Sum"),
                QStringLiteral("StartNo")};
    d.Result = {QStringLiteral("VBA005"), QStringLiteral("SELECT * FROM VBA005"), {}, QStringLiteral("CAUnitNm")};
    d.MoneyFields = {QStringLiteral("Sum")};
    return d;
}

TTBA005Form::TTBA005Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA005Form"));
    // A phrase that comes back as its own number means there is no text for it, so the literal
    // title is used.
    setWindowTitle(GetPhrase(5151) == QLatin1String("5151") ? QStringLiteral("采购发票期初录入") : GetPhrase(5151));
    // The cast is unchecked: the panel's layout must be a QFormLayout, or addRow below works on
    // the wrong type.
    auto* rows = static_cast<QFormLayout*>(panSingleTable()->layout());
    MasterEdit(QStringLiteral("StartNo"), QStringLiteral("期初编号:"))->setEnabled(false);
    MasterLookup(QStringLiteral("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司:"));
    m_type = new TDBRadioGroup(QString(), panSingleTable());
    m_type->setObjectName(QStringLiteral("SquareManTypeNo"));
    // Items and values are matched by position: the first button stores WLDW, the second GS. These
    // codes are also the ones the party filters compare with.
    m_type->setItems({QStringLiteral("外部单位"), QStringLiteral("公司")});
    m_type->setValues({QStringLiteral("WLDW"), QStringLiteral("GS")});
    m_type->setColumns(2);
    m_type->setDataSource(DataSourceMaster());
    m_type->setDataField(QStringLiteral("SquareManTypeNo"));
    rows->addRow(QStringLiteral("结算人类型:"), m_type);
    // Has to exist before datasetMaster is opened, since DataSetOpened uses m_party without
    // testing it.
    m_party = new TSettlementPartyLookups(*this, QStringLiteral("结算人:"), QStringLiteral("VAF120_WLDW"), QStringLiteral("SquareManNo_WLDW"),
                                          QStringLiteral("VAF120_GS"), QStringLiteral("SquareManNo_GS"), false);
    MasterEdit(QStringLiteral("BlNo"), QStringLiteral("单据号:"));
    MasterEdit(QStringLiteral("Sum"), QStringLiteral("金额:"));
    MasterEdit(QStringLiteral("InvVerifyNo"), QStringLiteral("发票核销号:"))->setEnabled(false);

    auto* host = new QWidget(panCondition());
    host->setObjectName(QStringLiteral("panConditionEdits"));
    auto* conditions = new QFormLayout(host);
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    m_qStartNo = AddTextRow(*conditions, QStringLiteral("期初编号:"), QStringLiteral("edtStartNo"));
    m_qVerifyNo = AddTextRow(*conditions, QStringLiteral("发票核销号:"), QStringLiteral("edtInvVerifyNo"));
    m_qCom = AddLookupRow(*conditions, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qPartyType = AddLookupRow(*conditions, QStringLiteral("结算人类型:"), QStringLiteral("vqLookUpComboBox22"), QStringLiteral("TAS021"));
    m_qPartyType->setFilter(QStringLiteral("Code = 'WLDW' or Code = 'GS'"));
    m_qPartyType->setFiltered(true);
    m_qParty = AddLookupRow(*conditions, QStringLiteral("结算人:"), QStringLiteral("vqLookUpComboBox23"), QStringLiteral("VAF120"));
    // With no type chosen, parties of both types are offered. The CAUnitTypeNo condition is bound
    // to WLDW, so it never removes a GS row.
    const auto offerParties = [this] {
        const QStringList types = ChosenLookupKeys(m_qPartyType);
        const QString type = types.size() == 1 ? types.first() : QString();
        if (types.isEmpty())
            m_qParty->setFilter(QStringLiteral("(CAUnitTypeNo <> 1 and SquareManTypeNo = 'WLDW') or SquareManTypeNo = 'GS'"));
        else if (type == QLatin1String("WLDW")) m_qParty->setFilter(QStringLiteral("CAUnitTypeNo <> 1 and SquareManTypeNo = 'WLDW'"));
        else if (type == QLatin1String("GS")) m_qParty->setFilter(QStringLiteral("SquareManTypeNo = 'GS'"));
        m_qParty->setFiltered(true);
    };
    // Run once by hand, so that the party list is already filtered before the type is first
    // changed.
    offerParties();
    connect(m_qPartyType, &TvqLookUpComboBox2::VQOnChange, this, [this, offerParties] {
        // The chosen party may belong to the former type, so it is dropped before the list is
        // filtered anew.
        m_qParty->SetValue(QString());
        offerParties();
    });
    m_qBlNo = AddTextRow(*conditions, QStringLiteral("单据号:"), QStringLiteral("edtBlNo"));
    m_qSum = AddTextRow(*conditions, QStringLiteral("金额:"), QStringLiteral("edtSum"));
    m_qSum->setPlaceholderText(QStringLiteral("请输入数字"));
    LinkVerificationColumn(ResultGrid(), datasetResult);
    // Only whole numbers can be typed, in step with GetQueryCondition, which reads this text with
    // toInt.
    m_qSum->setValidator(new QIntValidator(m_qSum));
}

// The handler held here uses the form, so it is dropped before the form's members and the base
// class's datasets go.
TTBA005Form::~TTBA005Form() { m_links.clear(); }

// The rule gets the addresses of the form's own datasets, so it must not outlive the form. Without
// a data module there is no connection to give it, and creation fails with an error instead of a
// null rule.
std::unique_ptr<TRule> TTBA005Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTBA005InputRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTBA005Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    // A dataset need not carry all three amounts; those it lacks are passed over.
    for (const char* money : {"Sum", "ReceiveSum", "UnReceiveSum"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (&dataSet != &datasetMaster) return;
    // The master can be opened again, and without this each opening would add one more handler for
    // the same change.
    m_links.clear();
    m_links.push_back(
        datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).OnChange.connect([this](TField&) { m_party->TypeChanged(); }));
    // Opening a row is not a change of its type field, so the lookup for the current type is shown
    // explicitly.
    m_party->ShowForType();
}

void TTBA005Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Set after the base class has filled the record, so this default is the one that stands.
    datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
}

// Returns true when the row is taken and the user has been told, so callers stop on true. It reads
// the current row of the list, not the master: a row with group 57 is refused, while a null or
// blank group, or an empty list, lets the caller go on.
bool TTBA005Form::refuseVerified(const QString& refusal)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField& group = datasetResult.FieldByName(QStringLiteral("InvVerifyNo"));
    if (group.IsNull() || group.AsString().trimmed().isEmpty()) return false;
    MessageBox(this, refusal, captionHint(), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TTBA005Form::FormEditBefore()
{
    // Tested before the base class runs, so that a refused row never reaches edit state. The list
    // may be older than the table, which is why the rule queues a check of its own.
    if (refuseVerified(QStringLiteral("当前记录不能被编辑！"))) return false;
    return TvqBaseCustomizeTableForm::FormEditBefore();
}

bool TTBA005Form::FormDeleteBefore()
{
    if (refuseVerified(QStringLiteral("此单据不能被删除!"))) return false;
    return TvqBaseCustomizeTableForm::FormDeleteBefore();
}

TSqlCondition TTBA005Form::GetQueryCondition() const
{
    TSqlCondition c;
    // A condition that is always true, so that each later term can begin with AND whichever fields
    // are filled.
    c.sql(QStringLiteral("1=1"));
    // An opening number alone decides.
    if (const QString start = m_qStartNo->text().trimmed(); !start.isEmpty()) return c.sql(QStringLiteral(" AND StartNo = ")).value(start);
    // The number is cast to text because the term searches for a part of it.
    AddContainsTerm(c, QStringLiteral("CAST(InvVerifyNo AS VARCHAR(20))"), m_qVerifyNo->text());
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddChoiceTerm(c, QStringLiteral("SquareManTypeNo"), m_qPartyType);
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qParty);
    AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
    bool whole = false;
    // An empty text, or a lone minus sign that the validator lets stand, does not convert, and the
    // amount is then left out of the condition. A text of 1500 gives Sum = 1500.
    const int sum = m_qSum->text().trimmed().toInt(&whole);
    if (whole) c.sql(QStringLiteral(" AND Sum = ")).value(Variant(Currency::fromInt(sum)));
    return c;
}

} // namespace orvia::modules::purchasing
