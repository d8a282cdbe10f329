/*
 * Keeps the rows of TAF133 in a list with a record dialog, under a rule that checks each save and
 * delete. Describe names the table, the key and the fields once for both the form and the rule,
 * and the rule works on the form's own master and result datasets. A check that fails throws
 * before the base step of the save runs.
 */
#include "modules/ledger/settings/TTAF133Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>

namespace orvia::modules::ledger {

namespace {

// A type needs its name; one type at most is the posting's (the database keeps it so too).
class TTAF133Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("VoucherTypeNo"); }

protected:
    void BeforeSave() override
    {
        TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // A delete skips these checks, so a row without a name does not stop its own removal.
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(m, QStringLiteral("VoucherTypeName"));
            if (m.FieldByName(QStringLiteral("OutAccountMark")).AsInteger() == 1) {
                // The row's own number is left out, so saving the marked type again does not clash
                // with itself: with 2 marked, saving 2 finds nothing, while marking 3 finds 2 and
                // is refused with the name of 2.
                auto other = bills::openRows(*Connection(),
                                             QStringLiteral("SELECT VoucherTypeName FROM TAF133 WHERE OutAccountMark = 1 AND VoucherTypeNo <> :No"),
                                             {{QStringLiteral("No"), m.FieldByName(QStringLiteral("VoucherTypeNo")).AsString().trimmed()}});
                if (!other->IsEmpty())
                    throw EDatabaseError(QStringLiteral("凭证类型“%1”已是自动出账凭证类型，只能有一个！").arg(other->Fields(0).AsString().trimmed()));
            }
        }
        TDescribedRule::BeforeSave();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // The procedure is shared between tables (the subject types call it too), so the kind
        // tells it which table the key belongs to.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF133"))},
                              {QStringLiteral("@Key"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("VoucherTypeNo")).Value()}});
    }
};

} // namespace

TBillFormDescriptor TTAF133Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF133");
    d.KeyField = d.BillNoField = QStringLiteral("VoucherTypeNo");
    d.Master = {QStringLiteral("TAF133"), QStringLiteral("SELECT * FROM TAF133"),
                QStringLiteral("VoucherTypeNo,VoucherTypeName,VoucherTypeCode,OutAccountMark,ListSn"), QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("TAF133"), QStringLiteral("SELECT * FROM TAF133"), {}, QStringLiteral("ListSn")};
    return d;
}

TTAF133Form::TTAF133Form(QWidget* parent)
    : LedgerCodeTableForm(Describe(),
                          {{QStringLiteral("VoucherTypeNo"), QStringLiteral("凭证类型编码")}, {QStringLiteral("VoucherTypeName"), QStringLiteral("凭证类型名称")},
                           {QStringLiteral("VoucherTypeCode"), QStringLiteral("凭证字号")}, {QStringLiteral("OutAccountMark"), QStringLiteral("自动出账标识")},
                           {QStringLiteral("ListSn"), QStringLiteral("显示序号")}},
                          parent)
{
    setObjectName(QStringLiteral("TAF133Form"));
    setWindowTitle(QStringLiteral("凭证类型"));
    // Shown but not typed: the search for another marked type and the check before a delete both
    // go by this number.
    MasterEdit(QStringLiteral("VoucherTypeNo"), QStringLiteral("凭证类型编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("VoucherTypeName"), QStringLiteral("凭证类型名称"));
    MasterEdit(QStringLiteral("VoucherTypeCode"), QStringLiteral("凭证字号"));
    MasterEdit(QStringLiteral("ListSn"), QStringLiteral("显示序号"));
    auto* box = new TDBCheckBox(QStringLiteral("自动出账标识"), panSingleTable());
    box->setObjectName(QStringLiteral("chkOutAccountMark"));
    box->setDataSource(DataSourceMaster());
    box->setDataField(QStringLiteral("OutAccountMark"));
    // The cast is unchecked and relies on the panel's layout being a QFormLayout. The row's label
    // stays empty because the box carries its own caption.
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QString(), box);
}

std::unique_ptr<TRule> TTAF133Form::CreateRule()
{
    TvqDM* dm = DataModule();
    // Without a data module there is no connection to build the rule on, so the form stops here
    // instead of working without its checks.
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF133Rule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAF133Form::InitNewRecord()
{
    LedgerCodeTableForm::InitNewRecord();
    // A new type starts unmarked; BeforeSave looks for another marked type only when the value is
    // 1.
    datasetMaster.FieldByName(QStringLiteral("OutAccountMark")).SetValue(Variant(0));
}

} // namespace orvia::modules::ledger
