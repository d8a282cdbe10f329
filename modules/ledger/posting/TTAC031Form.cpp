#include "modules/ledger/posting/TTAC031Form.h"

#include "framework/data/checks/PostingChecks.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "modules/ledger/posting/TTAC031Rule.h"
#include "modules/ledger/posting/TTAC031SetModeDg.h"
#include "modules/ledger/posting/TTAC031_BatchCopyDg.h"
#include "modules/ledger/posting/TemplateSubItems.h"
#include "domain/posting/BillFamilies.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::ledger {

namespace {

const QString Kind = QStringLiteral("TAC031");
const QStringList ModeKeys{QStringLiteral("TBC001"), QStringLiteral("TBC003"), QStringLiteral("TBC003_4"), QStringLiteral("ZJCZ"),
                           QStringLiteral("TBC028")};

} // namespace

TBillFormDescriptor TTAC031Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.SequenceKey = Kind;
    d.SequenceKind = 2;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("TemplateNo");
    d.Master = {QStringLiteral("TAC031"), QStringLiteral("SELECT * FROM TAC031"), QStringLiteral("TemplateNo,BlKindNo,BlField,FieldType"),
                QStringLiteral("TemplateNo")};
    d.Detail = {QStringLiteral("TAC032"), QStringLiteral("SELECT * FROM TAC032"),
                QStringLiteral("TemplateNo,RowMark,RowNo,JDOrientation,AcctSubjectNo,SumOrigin,UniteMark,Brief"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VAC031"), QStringLiteral("SELECT * FROM VAC031"), {}, QStringLiteral("TemplateNo")};
    d.MasterEdits = {{QStringLiteral("BlKindNo"), QStringLiteral("单据种类")},
                     {QStringLiteral("BlField"), QStringLiteral("明细项目")},
                     {QStringLiteral("FieldType"), QStringLiteral("明细来源")}};
    d.Lookups = {{QStringLiteral("BlKindNo"), QStringLiteral("TAS030")}, {QStringLiteral("AcctSubjectNo"), QStringLiteral("TAF134_2")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("序号")},
                       {QStringLiteral("RowMark"), 50, TCellEditorKind::Number, false, false, QStringLiteral("分录号")},
                       {QStringLiteral("JDOrientation"), 60, TCellEditorKind::Number, false, false, QStringLiteral("借贷方向")},
                       {QStringLiteral("AcctSubjectNo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("会计科目")},
                       {QStringLiteral("SumOrigin"), 100, TCellEditorKind::Text, false, false, QStringLiteral("金额来源")},
                       {QStringLiteral("UniteMark"), 50, TCellEditorKind::Auto, false, false, QStringLiteral("合并标识")},
                       {QStringLiteral("Brief"), 240, TCellEditorKind::Text, false, false, QStringLiteral("摘要")}};
    d.Rule = RuleOf<TTAC031Rule>();
    return d;
}

TTAC031Form::TTAC031Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC031Form"));
    setWindowTitle(QStringLiteral("凭证模板设置"));
    ActionList()->addAction(QStringLiteral("ActBatchCopy"), QStringLiteral("批量复制"))->OnExecute = [this](TAction*) { BatchCopyRows(); };
    ActionList()->addAction(QStringLiteral("ActSetMode"), QStringLiteral("模式设置"))->OnExecute = [this](TAction*) {
        const QString kind = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() : QString();
        const domain::posting::BillFamily* family = domain::posting::familyOf(kind);
        ChooseMode(family && !family->modeKey.isEmpty() ? family->modeKey : QStringLiteral("TBC003"));
    };
}

TTAC031Form::~TTAC031Form() = default;

void TTAC031Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    for (const auto& [field, label] : {std::pair{"RowMark", "分录号"}, {"JDOrientation", "借贷方向"}, {"AcctSubjectNo", "会计科目"},
                                        {"SumOrigin", "金额来源"}, {"UniteMark", "合并标识"}, {"Brief", "摘要"}})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
}

QString TTAC031Form::PostingMode(const QString& key) const
{
    TvqDM* dm = DataModule();
    const QString mode = checks::GetBillCZType(key, dm ? &dm->DBConn : nullptr).trimmed();
    return mode == u"1" ? mode : QStringLiteral("0");
}

bool TTAC031Form::ChooseMode(const QString& key)
{
    TTAC031SetModeDg dialog;
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    dialog.LoadModes();
    dialog.ShowKind(key);
    const int answer = runModeDialog ? runModeDialog(dialog) : dialog.ShowModal();
    if (answer != mrOk) return false;
    QStringList parts;
    for (const QString& k : ModeKeys) parts << k + u'=' + dialog.GetMode(k);
    SaveSysCfgText(Kind, parts.join(u','), QString(), 0);
    return true;
}

QString TTAC031Form::BatchCopy(const QString& kind, int fieldType, const QList<int>& rowIds, const QStringList& targets)
{
    TvqDM* dm = DataModule();
    if (!dm) return QStringLiteral("没有数据模块。");
    if (targets.isEmpty()) return QStringLiteral("请选择需要设置的明细项目。");
    QStringList ids;
    for (int id : rowIds) ids << QString::number(id);
    return TTAC031_BatchCopyDg::Copy(*dm, kind, ids, {{fieldType, targets}});
}

bool TTAC031Form::BatchCopyRows()
{
    TvqDM* dm = DataModule();
    if (!dm || !datasetMaster.Active() || datasetMaster.IsEmpty() || GetFormState() != FormStates::Browse) return false;
    const QString kind = datasetMaster.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString field = datasetMaster.FieldByName(QStringLiteral("BlField")).AsString().trimmed();
    const int fieldType = datasetMaster.FieldByName(QStringLiteral("FieldType")).AsInteger();
    const domain::posting::BillFamily* family = domain::posting::familyOf(kind);
    const TemplateSubItemTree tree =
        TemplateSubItems(kind, family && !family->modeKey.isEmpty() ? PostingMode(family->modeKey) : QStringLiteral("0"), fieldType == 3);
    if (field.isEmpty() || tree.sql.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择一个明细项目的出账模板，再批量复制。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QList<int> ids;
    TDataSet rows;
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next()) ids << rows.FieldByName(QStringLiteral("ID")).AsInteger();
    TTAC031_BatchCopyDg dialog;
    dialog.setDataModule(dm);
    dialog.Initialize();
    dialog.SetSource(ids, kind, fieldType, field);
    dialog.SetTree(tree.sql, tree.label);
    if (runBatchCopyDialog) runBatchCopyDialog(dialog);
    else dialog.ShowModal();
    return dialog.Saved();
}

} // namespace orvia::modules::ledger
