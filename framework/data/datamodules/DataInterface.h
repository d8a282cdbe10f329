#pragma once
// The small routines through which module forms and rules reach the data module,
// its connections, the logged-in operator and his rights, instead of touching
// those objects themselves. Most bind the main connection or the operator and hand
// the call on; database errors reach the caller.

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QString>

class QObject;

namespace orvia {

class Exception;
class IGridColumnFitter;
class TADOConnection;
class TADODataSet;
class TADOStoredProc;
class TCustomADODataSet;
class TDataSet;

// The workstation's own date and time, for what is no business date.
DateTime GetLocalNow();
// The database server's date and time (the clock of record).
DateTime GetServerNow();

// The logged-in operator: LoginID (1 is the super user), employee number and name.
int GetLoginID();
QString GetLoginHandlerNo();
QString GetLoginHandlerNm();
// Whether the operator (employee number) is a super operator.
bool IsSuperHandlerNo(const QString& handlerNo);

// The operations the operator may use on the object, their handle numbers joined
// with "," (empty when none).
QString GetPermittedHandles(int objectNo);
// The departments and employees the operator may use for the object and operation.
QString GetPopeDeptList(int objectNo, int handleNo);
QString GetPopeEmpList(int objectNo, int handleNo);
// The first and last date the operator may use for the object and operation; 0
// for an empty or malformed one (no restriction).
void GetPopeDateRange(int objectNo, int handleNo, DateTime& start, DateTime& end);

// A second connection to the account set, made on first use from DBConn's
// connection string (anew when DBConn moved to another account set) and opened
// again whenever it is found closed.
TADOConnection& GetSecondConnection();

// Configuration texts and switches as the modules ask them.
QString ReadSysCfgText(const QString& cfgNo);
bool WriteSysCfgText(const QString& cfgNo, const QString& text, const QString& remark, int updated);
// "ZJ_Use_CD" is exactly "1".
bool IsFundUseCDOn();
// The switch "出厂约束配置" is not "0" (a missing switch reads "0").
bool IsFactoryConstraintOn(TADOConnection* connection = nullptr);
inline bool IsFactoryConstraintSet() { return IsFactoryConstraintOn(); }
// The switch "ApplyPope" is not "0".
bool IsApplyPopeOn();
// Whether the account set has the receivables-and-payables pool (table TCC010).
bool HasCurrentAccountTable(TADOConnection* connection = nullptr);
// Whether several currencies are in use (function 1).
bool IsMultiCurrencyInUse();

// The next value of a numbering key ("GetIncNumber" and its kinds) as text.
QString GetNextKeyNumber(const QString& key, uint8_t kind);
// The code table of a dispatch code through the data module's dispatcher.
TCustomADODataSet* GetCodeTableDataSet(const QString& code, bool shared = true, bool isSql = false);
// Sends all pending batch updates of the dataset.
void UpdateBatchAllRecords(TDataSet& dataSet);
inline void UpdateBatchAll(TDataSet& dataSet) { UpdateBatchAllRecords(dataSet); }
// Shows only the rows whose field holds one of the listed values.
void FilterByValueList(const QString& values, TDataSet& dataSet, const QString& fieldName);

// The captions of the dataset's fields from the data dictionary of the table
// (TAS002) or view (TAS005), in the installation's own terms; a field the
// dictionary does not name keeps its caption. On DBConn unless a connection is given.
void SetTableFieldLabels(TDataSet& dataSet, const QString& tableName, TADOConnection* connection = nullptr);
inline void SetFieldLabels(TDataSet& dataSet, const QString& tableName) { SetTableFieldLabels(dataSet, tableName); }

// The text of a phrase from the data module's phrases.
QString GetCachedPhrase(const Variant& phraseNo);
// The operations the operator may use on the object, into the dataset.
bool OpenOperateList(int objectNo, TDataSet& dataSet);
// The operations switched off for the program's products on the objects (a
// plain comma list), opened on DBConn into the dataset.
void OpenDisabledHandles(const QString& objectList, TADODataSet& dataSet);

// The data module's column fitters: added, the last registration removed, and
// the fitters of a grid refitted newest first (a field list that is not empty
// becomes theirs first).
void RegisterGridFit(IGridColumnFitter* fitter);
void UnregisterGridFit(IGridColumnFitter* fitter);
void RefitGridColumns(const QObject* grid, const QString& fieldList = QString());

// Opens the procedure on DBConn: a procedure of one parameter gets the second
// value, any other the first and the second, in the order of its parameters.
void OpenProcDataSet(const QString& procedureName, const Variant& first, const Variant& second,
                     TADOStoredProc& dataSet);

// Date routines as the modules ask them.
DateTime CalcRelativeDate(uint8_t kind, uint8_t timeMode, DateTime date);
DateTime TextToDateTime(const QString& text, uint8_t mode);
QString FormatDateTimeText(DateTime value);
QString FormatDateText(DateTime value);
QString PadNumberText(int64_t number, int width);

// The program's product numbers as an SQL list of quoted texts.
QString ReadProductNoList();
// QString(const QString& name): the program registers how a value of its
// version block is read under this name (TVQMethodRegist).
inline constexpr char16_t VersionValueRoutineName[] = u"GetVersionValue";
// A value of the program's version block ("FileVersion", "ProductName" ...);
// empty when there is no such value or the program registered no reader.
QString ReadVersionValue(const QString& name);
// The text of the first configuration key ending in "菜单名称".
QString ReadMenuNameCfg();
// The message a user reads for a failed database command.
QString TranslateDBErrorText(const Exception& error);
// Raises naming the first of the listed fields that is empty.
void CheckFieldsFilled(TDataSet& dataSet, const QString& fieldList);
// The rate from one currency into another on a day.
double ReadExchangeRate(const QString& from, const QString& to, DateTime date);

// Fixed answers the callers rely on.
inline bool IsTotalAccountOn() { return false; }
inline int GridRowLineHeight() { return 16; }
inline bool IsHostedFormMode() { return false; }

} // namespace orvia
