#include "modules/sales/settlement/TTAF305Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

const QString Kind = QStringLiteral("TAF305");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAF305Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("SquareKindNo"); }

protected:
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) {
            TDataSet& kind = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            checks::CheckRequiredFields(kind, QStringLiteral("SquareKindName,SquareKindCode"));
            // Stored as typed without the outer blanks, so the unique indexes compare what the check compares.
            for (const char* name : {"SquareKindName", "SquareKindCode"}) {
                TField& f = kind.FieldByName(field(name));
                if (const QString trimmed = f.AsString().trimmed(); trimmed != f.AsString()) {
                    if (kind.State() == dsBrowse) kind.Edit();
                    f.SetValue(Variant(trimmed));
                }
            }
            refuseTaken(kind, "SquareKindName", QStringLiteral("名称不能重复。"));
            refuseTaken(kind, "SquareKindCode", QStringLiteral("简称不能重复。"));
        }
        TDescribedRule::BeforeSave();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // Profit transfers booked under the kind keep naming it.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(Kind)},
                              {QStringLiteral("@Key"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("SquareKindNo")).Value()}});
    }

private:
    void refuseTaken(TDataSet& kind, const char* column, const QString& refusal)
    {
        const TField& id = kind.FieldByName(field("ID"));
        auto others = bills::openRows(*Connection(),
                                      QStringLiteral("SELECT COUNT(*) FROM TAF305 WHERE LTRIM(RTRIM(%1)) = :Value AND ID <> :ID")
                                          .arg(QLatin1String(column)),
                                      {{QStringLiteral("Value"), Variant(kind.FieldByName(field(column)).AsString().trimmed())},
                                       {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}});
        if (others->Fields(0).AsInteger() > 0) throw EDatabaseError(refusal);
    }
};

} // namespace

TBillFormDescriptor TTAF305Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("SquareKindNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAF305"), QStringLiteral("SquareKindNo,SquareKindName,SquareKindCode,StopUseState,ListSn"),
                field("ID")};
    d.Result = {QStringLiteral("VAF305"), QStringLiteral("SELECT * FROM VAF305"), {}, field("ID")};
    return d;
}

TTAF305Form::TTAF305Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF305Form"));
    setWindowTitle(QStringLiteral("内部核算结算种类编码设置"));
    MasterEdit(field("SquareKindNo"), QStringLiteral("内部结算科目编码:"))->setEnabled(false);
    MasterEdit(field("SquareKindName"), QStringLiteral("内部结算科目名称:"));
    MasterEdit(field("SquareKindCode"), QStringLiteral("内部结算科目助记码:"));
    TConditionRows query = QueryPanelRows();
    QSKName = query.Edit("QSKName", "内部结算科目名称:");
    QSKCode = query.Edit("QSKCode", "内部结算科目助记码:");
    if (TAction* columns = Action(QStringLiteral("actViewCol"))) columns->setVisible(false);
}

std::unique_ptr<TRule> TTAF305Form::CreateRule()
{
    return std::make_unique<TTAF305Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAF305Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTAF305Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTAF305Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    for (auto [edit, column] : {std::pair{QSKName, "SquareKindName"}, {QSKCode, "SquareKindCode"}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

bool TTAF305Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return true;
    auto used = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TBB017 WHERE SquareKindNo = :No"),
                                {{QStringLiteral("No"), Variant(datasetResult.FieldByName(field("SquareKindNo")).AsString().trimmed())}});
    if (used->Fields(0).AsInteger() == 0) return true;
    MessageBox(GetMessageParent(), GetPhrase(8143), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::sales
