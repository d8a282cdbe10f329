/*
 * Gives module code free functions over the data module, so that callers need not reach into it
 * themselves. Most calls pass straight on to the login, permissions, code tables, configuration or
 * date routines. Those that need the data module go through module(), and the permission calls
 * through rights(), which also needs a login; both raise an error instead of returning null.
 * Little is decided here beyond how a missing or odd setting is read, how procedure parameters are
 * filled, and when the second connection is renewed.
 */
#include "framework/data/datamodules/DataInterface.h"

#include "framework/common/DatasetRoutines.h"
#include "framework/common/DateRoutines.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/common/CurrencyRules.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <memory>

namespace orvia {

namespace {

TvqDM& module()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) throw Exception(QStringLiteral("没有数据连接。"));
    return *dm;
}

// The data module is checked first, so a missing connection and a missing login give different
// messages.
TPermission& rights()
{
    TvqDM& dm = module();
    if (!dm.Permission) throw Exception(QStringLiteral("尚未登录。"));
    return *dm.Permission;
}

// Only the part before the first space is parsed, so "2024-05-01 08:30" counts as "2024-05-01".
// Text the parser refuses gives a default DateTime instead of an error.
DateTime dateOf(const QString& text)
{
    try {
        return ParseDateTimeText(text.section(u' ', 0, 0), 0);
    } catch (const std::exception&) {
        return DateTime();
    }
}

} // namespace

DateTime GetLocalNow() { return GetLocalDateTime(); }
DateTime GetServerNow() { return GetServerDateTime(); }

int GetLoginID() { return module().LoginInfo.LoginID; }
QString GetLoginHandlerNo() { return module().LoginInfo.HandlerNo; }
QString GetLoginHandlerNm() { return module().LoginInfo.HandlerNm; }
bool IsSuperHandlerNo(const QString& handlerNo) { return IsSuperHandler(nullptr, handlerNo); }

// An empty text is the answer both when GetOperateList returns false and when it yields no
// operations.
QString GetPermittedHandles(int objectNo)
{
    TADODataSet operations;
    if (!rights().GetOperateList(objectNo, operations)) return {};
    return firstColumnText(operations);
}

QString GetPopeDeptList(int objectNo, int handleNo) { return rights().GetDeptListText(objectNo, handleNo); }
QString GetPopeEmpList(int objectNo, int handleNo) { return rights().GetEmptListText(objectNo, handleNo); }

// The two ends are read separately, so one may be a default DateTime while the other holds a date;
// callers must check each.
void GetPopeDateRange(int objectNo, int handleNo, DateTime& start, DateTime& end)
{
    TPermission& p = rights();
    start = dateOf(p.GetStartTimeList(objectNo, handleNo));
    end = dateOf(p.GetEndTimeList(objectNo, handleNo));
}

// Callers share this connection, so work begun on it by one is seen by the others using it. A
// transaction on DBConn does not cover it.
TADOConnection& GetSecondConnection()
{
    // One for the run; a data module over another account set (a new login) gets its own.
    static std::unique_ptr<TADOConnection> second;
    const QString& wanted = module().DBConn.ConnectionString();
    // The connection string serves as the identity of the account set. When it changes, the old
    // object is closed and destroyed, so a reference from an earlier call must not be kept across
    // a new login.
    if (!second || second->ConnectionString() != wanted) {
        if (second && second->Connected()) second->Close();
        second = std::make_unique<TADOConnection>(QStringLiteral("SecondConn"));
        second->SetConnectionString(wanted);
    }
    // Also reopens the connection if it was closed since the last call.
    if (!second->Connected()) second->Open();
    return *second;
}

QString ReadSysCfgText(const QString& cfgNo) { return GetSysCfgText(cfgNo); }
bool WriteSysCfgText(const QString& cfgNo, const QString& text, const QString& remark, int updated)
{
    return SaveSysCfgText(cfgNo, text, remark, updated);
}
// On only for exactly "1", so a key without a text reads as off.
bool IsFundUseCDOn() { return GetSysCfgText(QStringLiteral("ZJ_Use_CD")) == u"1"; }
// The test is the reverse of the one above: whatever is not "0" counts as on, an empty value
// included.
bool IsFactoryConstraintOn(TADOConnection* connection)
{
    return GetSysSwitchDef(QString::fromUtf8("出厂约束配置"), connection) != u"0";
}
bool IsApplyPopeOn() { return GetSysSwitchDef(QStringLiteral("ApplyPope")) != u"0"; }

bool HasCurrentAccountTable(TADOConnection* connection)
{
    // Asked of the account set itself: a table it lacks is refused by name.
    try {
        // The condition 1=2 lets no row through, so an empty table still gives true; only the
        // query's acceptance matters.
        bills::openRows(RoutineConnection(connection), QStringLiteral("SELECT 1 FROM TCC010 WHERE 1=2"));
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

bool IsMultiCurrencyInUse() { return module().FunctionInUse(1); }

// The number comes back through value; when that holds nothing the result is empty, which callers
// should check before using it as a key.
QString GetNextKeyNumber(const QString& key, uint8_t kind)
{
    TBillNumber numbers(&module().DBConn, key, kind);
    Variant value;
    numbers.GetSaveBillNo(1, value);
    return value.toStringOr(QString());
}

TCustomADODataSet* GetCodeTableDataSet(const QString& code, bool shared, bool isSql)
{
    return module().CodeTableDispatch.GetCodeDataSet(code, shared, isSql);
}

// arAll sends the whole batch of pending changes, not the current record alone.
void UpdateBatchAllRecords(TDataSet& dataSet) { dataSet.UpdateBatch(arAll); }

void FilterByValueList(const QString& values, TDataSet& dataSet, const QString& fieldName)
{
    FilterToKeyList(values, dataSet, fieldName);
}

// The name may be a table's or a view's, since both dictionaries are searched together. The
// dataset must already have its fields, because labels are set on existing ones only.
void SetTableFieldLabels(TDataSet& dataSet, const QString& tableName, TADOConnection* connection)
{
    auto labels = bills::openRows(
        RoutineConnection(connection),
        QStringLiteral("SELECT FieldName, FieldDisplayName FROM (SELECT TableName, FieldName, FieldDisplayName FROM "
                       "TAS002 UNION ALL SELECT ViewName, FieldName, FieldChsName FROM TAS005) TEMP1 "
                       "WHERE TableName = :Name"),
        {{QStringLiteral("Name"), tableName.trimmed()}});
    for (labels->First(); !labels->Eof(); labels->Next()) {
        TField* field = dataSet.FindField(labels->Fields(0).AsString().trimmed());
        // Dictionary entries without a matching field are skipped. If a name occurs twice, the
        // label read last stays.
        if (field) field->SetDisplayLabel(ReplaceIndividuationNames(labels->Fields(1).AsString()));
    }
}

// No connection is passed, so the phrase comes from the data module and the call fails without
// one.
QString GetCachedPhrase(const Variant& phraseNo) { return GetPhraseText(phraseNo); }
bool OpenOperateList(int objectNo, TDataSet& dataSet) { return rights().GetOperateList(objectNo, dataSet); }

void RegisterGridFit(IGridColumnFitter* fitter) { module().RegisterAutoFit(fitter); }
void UnregisterGridFit(IGridColumnFitter* fitter) { module().UnregisterAutoFit(fitter); }
void RefitGridColumns(const QObject* grid, const QString& fieldList) { module().RefitGrid(grid, fieldList); }

void OpenProcDataSet(const QString& procedureName, const Variant& first, const Variant& second,
                     TADOStoredProc& dataSet)
{
    // The dataset is closed before its connection and procedure change, and the old parameters are
    // dropped before Refresh fetches those of the new procedure.
    dataSet.Close();
    dataSet.SetConnection(&module().DBConn);
    dataSet.SetProcedureName(procedureName);
    TParameters& params = dataSet.Parameters();
    params.Clear();
    params.Refresh();
    // The procedure's own parameters, the return value left aside.
    std::vector<TParameter*> inputs;
    // Output parameters are kept as well; only the return value is left out, as it would otherwise
    // take the first place and shift the arguments.
    for (int i = 0; i < params.Count(); ++i)
        if (params.Items(i).Direction != pdReturnValue) inputs.push_back(&params.Items(i));
    // A procedure with one parameter receives the second argument, not the first. Called with 5
    // and 7, it gets 7; one with three parameters gets 5 and 7, and its third is left as Refresh
    // set it. Without parameters both arguments are ignored.
    if (inputs.size() < 2) {
        if (!inputs.empty()) inputs[0]->SetValue(second);
    } else {
        inputs[0]->SetValue(first);
        inputs[1]->SetValue(second);
    }
    dataSet.Open();
}

void OpenDisabledHandles(const QString& objectList, TADODataSet& dataSet)
{
    // Closed first, since the connection is about to be replaced under it.
    dataSet.Close();
    dataSet.SetConnection(&module().DBConn);
    OpenProductDisabledHandles(dataSet, objectList);
}

DateTime CalcRelativeDate(uint8_t kind, uint8_t timeMode, DateTime date) { return GetRelativeDate(kind, timeMode, date); }
DateTime TextToDateTime(const QString& text, uint8_t mode) { return ParseDateTimeText(text, mode); }
QString FormatDateTimeText(DateTime value) { return DateTimeToText(value); }
QString FormatDateText(DateTime value) { return DateToText(value); }
QString PadNumberText(int64_t number, int width) { return PadIntText(number, width); }

QString ReadProductNoList() { return module().ProductNoList; }
QString ReadVersionValue(const QString& name)
{
    // The routine is looked up by name at each call, so this code does not depend on the module
    // that registers it; until it is registered the result is empty.
    const auto* read = TVQMethodRegist::GetMethod<QString(const QString&)>(QString::fromUtf16(VersionValueRoutineName));
    return read ? (*read)(name) : QString();
}

QString ReadMenuNameCfg() { return GetMenuNameCfg(); }
// DBConn is passed along for the translation, so this needs the data module even when the error
// arose on another connection.
QString TranslateDBErrorText(const Exception& error) { return checks::TranslateDBError(error, &module().DBConn); }
void CheckFieldsFilled(TDataSet& dataSet, const QString& fieldList) { checks::CheckRequiredFields(dataSet, fieldList); }
double ReadExchangeRate(const QString& from, const QString& to, DateTime date) { return GetExchangeRate(from, to, date); }

} // namespace orvia
