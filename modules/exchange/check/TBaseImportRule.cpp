/*
 * Prepares a rule that can save one new base record of a given kind. The BaseKinds table supplies
 * the table, key, name and column list; the constructor opens that table without rows and
 * registers it as the master dataset. The caller then fills a row in Master(), saves the rule and
 * reads the new number from the KeyField() column. Table and column names in the SQL come from the
 * BaseKinds entry, not from the caller's text.
 */
#include "modules/exchange/check/TBaseImportRule.h"

#include "framework/data/bills/TBillNumber.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::exchange {

namespace {

// `kind` is both the code asked for and the table's name. `numberKey` and `numbering` are passed
// on to TBillNumber, and `fields` is a comma-separated list of the columns to save.
struct BaseKind {
    const char* kind;
    const char* numberKey;
    uint8_t numbering;
    const char* key;
    const char* name;
    const char* fields;
};

// Long column lists are split over adjacent literals, which the compiler joins as they are; each
// part but the last must end with a comma or two names run together.
const BaseKind BaseKinds[] = {
    {"TAF022", "TAF022", 2, "ComNo", "ComNm",
     "ComNo,ComNm,ComCode,ChsCode,StopUseState,AutoVerifyMark,StartAccountDt,CostCalcMeansNo,AutoVoucherMark,Taxrate,"
     "MoneyStartAccountDt,CAStartAccountDt,TotalStartAccountDt,PayoutStartAccountDt,BookMoneyNo"},
    {"TAF066", "TAF066", 2, "DeptNo", "DeptNm", "DeptNo,DeptNm,DeptCode,UP,NoPath,NamePath,StopUseState,ListSn"},
    {"TAF074", "TAF074", 2, "EmpNo", "EmpNm", "EmpNo,EmpNm,EmpCode,GH,StopUseState,AutoVerifyMark,SelfDescr,IDCardNo"},
    {"TAF071", "TAF071", 2, "CAUnitNo", "CAUnitNm",
     "CAUnitNo,CAUnitNm,CAUnitCode,ChsCode,Start1Dt,CAUnitTypeNo,StopUseDt,StopUseState,AutoVerifyMark,AccountDt,ManageManNo,"
     "TaxNo,Memo,ExteriorUnitNetAddress,ExteriorUnitAreaNo"},
    {"TDF005", "TDF005_6", 0, "ProjNo", "ProjName",
     "ProjNo,ProjName,ProjTypeNo,ProjDescr,RegManNo,RegTime,StartDt,EndDt,EndManNo,BlProcStateNo,BlActStateNo,FinishState,Memo,"
     "WithinProjNo,NoPath,ParentProjNo"},
    {"TCB016", "TCB016", 2, "TypeNo", "TypeName", "TypeNo,TypeName,TypeCode,NoPath,NamePath,ParentNo,ListNo"},
    {"TAF068", "TAF068", 2, "PrdWithinNo", "PrdNm",
     "PrdWithinNo,PrdNm,PrdCode,MainMeasUnitNo,AssistMeasUnitNo,Taxrate,RecManNo,BrdClsNo,PrdCatenaNo,StopUseState,FactNo,MinStock,"
     "StockCyc,FinishedProductMark,PartsMark,MaterialMark,AssistMaterialMark,OutsourcingMark,HomemadeMark,ConsignMachiningMark,"
     "ListNoManageMark,ConsultCost,CheckMark,PrdCompleteCheckMark,TiptopStock,PrdWeight,PrdLength,PrdWidth,PrdHeight,MinSalePrc,"
     "ListNoGroup,PrdSpec,PrdClsNo"},
    {"TAF062", "TAF062", 2, "DepotNo", "DepotName",
     "DepotNo,DepotName,DepotCode,AscrpComNo,StopUseState,InDepotCheckMark,DummyDepotMark,MinusStockMark,AscrpZoneNo"},
};

// The comparison ignores case. The result points into the static table, so it stays valid; null
// means the kind cannot be created.
const BaseKind* find(const QString& kind)
{
    for (const BaseKind& k : BaseKinds)
        if (kind.compare(QLatin1String(k.kind), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

const BaseKind& required(const QString& kind)
{
    const BaseKind* k = find(kind);
    if (!k) throw EDatabaseError(QStringLiteral("“%1”不能从外部数据创建。").arg(kind));
    return *k;
}

} // namespace

bool TBaseImportRule::Supports(const QString& kind) { return find(kind) != nullptr; }

// The base class is initialised first, so an unknown kind throws here before any dataset is
// opened. The entry is looked up again in the body because no local exists yet at this point.
TBaseImportRule::TBaseImportRule(TADOConnection& connection, const QString& kind)
    : TRule(&connection, std::make_unique<TBillNumber>(&connection, QString::fromLatin1(required(kind).numberKey), required(kind).numbering))
{
    const BaseKind& k = required(kind);
    const QString table = QString::fromLatin1(k.kind);
    SetBlKindNo(table);
    m_key = QString::fromLatin1(k.key);
    m_name = QString::fromLatin1(k.name);
    m_master.SetLockType(ltBatchOptimistic);
    m_master.SetConnection(&connection);
    // The condition is never true: the dataset gets the table's columns but no rows, ready for an
    // append.
    m_master.SetCommandText(QStringLiteral("select * from %1 where 1=2").arg(table));
    m_master.Open();
    // The columns of the list this account set's table has.
    QStringList fields;
    // Needs the open dataset, because a column is kept only if the table has it. A listed column
    // that is missing is dropped instead of making the save fail.
    for (const QString& f : QString::fromLatin1(k.fields).split(u','))
        if (m_master.FindField(f.trimmed())) fields << f.trimmed();
    TDatasetInfo m;
    m.DataSet = &m_master;
    m.Kind = DatasetKind::Master;
    m.TableName = table;
    // The record's key is also its number, so the number drawn for it goes into the key column.
    m.KeyField = m.NumberField = m_key;
    m.FieldList = fields.join(u',');
    m.SelectSQL = QStringLiteral("select * from %1").arg(table);
    AddDataSet(table, m);
}

} // namespace orvia::modules::exchange
