// The tables of an account set and of the system database, one block per table,
// named by module code. Read by SchemaText.cpp's parser; see Schema.h for the form.
//
// Types: identity, int, bigint, smallint, bit, money, decimal(p,s), float, datetime,
// text(n), memo (unbounded text), binary. Flags: key, not null, default <value>.
// "index a, b" and "unique a, b" lines add indexes. An identity column is always the
// row key; key columns beside it form a unique index. Views come last, each with its
// columns and, after "as", its select in the system's own SQL.

#include "database/schema/SchemaText.h"

namespace orvia::schema {

// The result points to a string literal, so it lives as long as the program and must not be freed.
// Each view stands below the views it selects from: VAS030_03 reads VAS030_01, VAW021 reads
// VAW021_01 and Examine_InfoView reads VAW025. Keep to that when adding one, so that the text can
// be worked through from top to bottom. The columns declared for a view match its select in number
// and order, and in a UNION ALL each branch must keep that order too, because the branches are
// joined by position and not by name.
const char* accountSetSchemaText()
{
    // All up to the closing delimiter is data for the parser, so a C++ comment placed inside would
    // become part of the schema. The outer joins in the views keep rows whose partner is absent
    // and can also multiply them: in VAW021 a step with three approvers gives three rows, and one
    // with none gives a single row with a null WaitExamineManNo. Likewise an object in two systems
    // appears twice in VAS030_01. In VAW025 the result '0' reads as agreed and '1' as not agreed,
    // while anything else, null included, reads as cancelled.
    return R"(
table TAF001  grid column layouts per operator and form
  ID                  identity
  UserName            text(20)
  FrmName             text(100)
  GRIDName            text(100)
  FieldName           text(50)
  FieldOrder          int
  ListIf              bit default 1
  colwidth            int
  index UserName, FrmName

table TAS068  individual settings per operator (row heights are type 15)
  ID                  identity
  HandlerNo           text(20)
  FormsMark           text(100)
  TableMark           text(100)
  IndividuationText   memo
  IndividuationType   int
  index HandlerNo, IndividuationType

table TAS142  form titles
  ID                  identity
  FrmID               text(100)
  FrmTItle            text(100)
  index FrmID

table TAS002  data dictionary of tables
  ID                  identity
  TableName           text(50)
  FieldName           text(50)
  FieldDisplayName    text(100)
  DefaultWidth        int
  index TableName, FieldName

table TAS005  data dictionary of views
  ID                  identity
  ViewName            text(50)
  FieldName           text(50)
  FieldChsName        text(100)
  DefaultWidth        int
  index ViewName, FieldName

table TAS001  phrases
  PhraseNo            int key
  PhraseName          memo

table TAS007  configuration texts
  CfgNo               text(100) key
  CfgText             memo

table TAS114  system switches
  CfgNo               text(50) key
  CfgValue            text(100)
  StopUseState        bit default 0
  OutStartState       bit default 0
  IfUserCfg           bit default 0
  CfgType             int
  Exp                 text(40)

table TAS115  function states
  FunctionNo          text(20) key
  FunctionName        text(100)
  StopUseState        bit default 0
  UserIfStart         bit default 0
  ObjectNo            int
  IfUserCfg           bit
  AdmissCfgFunctionMark bit
  OutStartState       bit default 0

table TAS186  individuation names of terms
  ID                  identity
  PrepareName         text(100)
  IndividuationName   text(100)

table TAF201  systems of the products
  SysNo               text(20) key
  SysCode             text(20)
  SysName             text(100)
  ParentSysNo         text(20)
  NoPath              text(200)
  ListSn              int
  PrdNo               text(20)
  StopUseState        bit default 1
  IfDisplayInMenu     bit default 1
  ID                  int
  IfUnStopUse         bit
  index PrdNo

table TAS067  objects by system
  ID                  identity
  ObjectNo            int
  SysNo               text(20)
  sn                  int
  index ObjectNo
  index SysNo

table TAS064  objects with forms
  ID                  identity
  FormNo              int
  index FormNo

table TAS053  operations of objects
  ID                  identity
  ObjectNo            int
  HandleNo            text(20)
  HandleName          text(40)
  ButtonMark          bit
  SysNo               text(20)
  IfPopeContl         bit
  HandleType          text(40)
  RelevancyHandleNo   text(40)
  index ObjectNo

table TAS030  bill kinds
  BlKindNo            text(30) key
  BlKindCode          text(30)
  BlKindName          text(100)
  ObjectNo            int
  ExamineFlowIfStart  bit default 0
  ExamineFlowIfInure  bit default 0
  AttachIfStart       bit default 0
  AuditMark           bit default 0
  IfNeedOperationType bit default 0
  StopUseState        bit default 1
  IfDisplayInMenu     bit default 1
  ApplicationType     int
  FieldRegMessage     text(40)
  SysObjectMark       bit
  SysObjectCode       text(40)
  SysObjectName       text(40)
  CatalogNo           text(40)
  CatalogCode         text(40)
  CatalogName         text(40)
  IfNeedCustomProc    bit
  IfNeedIdntNo        bit
  ID                  int
  TableName           text(40)
  UserIdntNo          text(20)
  NowBNPType          int
  index ObjectNo

table TAS050  base-data kinds
  BasedDataKindNo     text(30) key
  BasedDataKindName   text(100)
  ObjectNo            int
  SysObjectMark       bit
  SysObjectCode       text(40)
  SysObjectName       text(40)
  CatalogNo           text(40)
  CatalogCode         text(40)
  CatalogName         text(40)

table TAS051  report kinds
  ReportKindNo        text(30) key
  ReportKindName      text(100)
  ObjectNo            int
  SysObjectMark       bit
  SysObjectCode       text(40)
  SysObjectName       text(40)
  CatalogNo           text(40)
  CatalogCode         text(40)
  CatalogName         text(40)

table TAS003  main table of each bill kind
  BlKindNo            text(30) key
  TableName           text(50)

table TAS025  collection and payment kinds
  GathPayKindNo       text(20) key
  GathPayKindName     text(50)
  CAMark              bit default 0
  ListSn              int

table TAS032  process states
  BlProcStateNo       text(10) key
  BlProcStateName     text(50)

table TAS033  check and audit levels per bill kind
  BlKindNo            text(30) key
  IFNeedCheck         bit default 0
  IfNeedAudit         bit default 0
  IfNeedAudit2        bit default 0
  IfNeedAudit3        bit default 0
  IfNeedClose         bit default 0

table TAS034  check and audit operation log
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  BlProcStateNo       text(10)
  AffirmManNo         text(20)
  AffirmTime          datetime
  AffirmNotion        memo
  index BlKindNo, BlNo

table TAS100  bill relation registrations
  RegMessageNo        text(20) key
  BlKindNo            text(30)
  RelevancyType       text(20)
  index BlKindNo

table TAS101  bill relations of a registration
  ID                  identity
  RegMessageNo        text(20)
  BlKindNo            text(30)
  TableName           text(50)
  ViewName            text(50)
  ListField           memo
  BlKindFieldName     text(50)
  BlNoFieldName       text(50)
  SQLSentence         memo
  index RegMessageNo

table TAS097  bill detail edition heads
  ID                  identity
  ImprintNo           text(30)
  BlKindNo            text(30)
  BlNo                text(30)
  ParticularTableMark text(30)
  EditionSn           int
  EditionExp          text(200)
  PutInManNo          text(20)
  PutInTime           datetime
  AuditState          int default 0
  AuditManNo          text(20)
  AuditTime           datetime
  unique ImprintNo
  index BlKindNo, BlNo, ParticularTableMark

table TAS098  bill detail edition rows
  ID                  identity
  ImprintNo           text(30)
  RowNo               int
  FieldName           text(50)
  FieldValue          text(500)
  index ImprintNo

table TAF342  bills being saved
  BlKindNo            text(30) not null
  BlNo                text(30) not null
  index BlKindNo, BlNo

table TAF313  importance marks of records
  DataType            int
  ObjectKindNo        text(30)
  RegNo               text(50)
  RelevancyManNo      text(20)
  PutInManNo          text(20)
  ImportDegreeNo      text(20)
  index DataType, ObjectKindNo, RelevancyManNo

table TAF314  importance degrees
  ImportDegreeNo      text(20) key
  ImportDegreeCode    text(20)
  ImportDegreeName    text(50)
  StopUseState        bit default 1

table TAF066  departments
  DeptNo              text(20) key
  DeptCode            text(20)
  DeptNm              text(100)
  UP                  text(20)
  NoPath              text(200)
  ListSn              int
  StopUseState        bit default 1

table TAF074  employees
  ID                  identity
  EmpNo               text(20) key
  EmpCode             text(20)
  EmpNm               text(50)
  GH                  text(20)
  StopUseState        bit default 1
  EmpPhoto            binary
  EmpPhotoBreviaryPicture binary

table TAF183  employee assignments to companies, departments and posts
  ID                  identity
  EmpNo               text(20)
  ComNo               text(20)
  DeptNo              text(20)
  PostNo              text(20)
  ChangeDt            datetime
  StopUseState        bit default 1
  index EmpNo
  index DeptNo

table TAF182  companies of employees
  ID                  identity
  ComNo               text(20)
  EmpNo               text(20)
  Start1State         bit default 1
  index EmpNo

table TAF089  depots managed by employees
  ID                  identity
  DepotNo             text(20)
  ManageEmpNo         text(20)
  index ManageEmpNo

table TAC009  cash and bank accounts
  AccountNo           text(20) key
  AccountCode         text(30)
  AccountName         text(100)
  AccountTypeNo       text(20)
  ComNo               text(20)
  OpenAccountBank     text(100)
  Accounts            text(50)
  BankCashMark        int
  StopUseState        bit default 1
  MinusBalanceMark    bit
  MoneyKindNo         text(40)

table TAC010  keepers of cash and bank accounts
  ID                  identity
  AccountNo           text(20)
  EmpNo               text(20)
  ContlMark           bit default 0
  index AccountNo
  index EmpNo

table TAQ005  operators
  LoginID             int key
  HandlerNo           text(20)
  HandlerTypeNo       int default 0
  PopeSysAggre        text(40)
  index HandlerNo

table TAQ003  handles (operations) and the handles that cancel them
  HandleNo            text(20) key
  HandleName          text(50)
  HandleType          int
  RelevancyHandleNo   text(20)

table TAQ001  operations allowed to operators per object
  ID                  identity
  LoginID             int
  ObjectNo            int
  HandleNo            text(20)
  index LoginID, ObjectNo

table TAQ011  data-range conditions of operators
  ID                  identity
  LoginID             int
  ObjectNo            int
  BlLeashFieldNo      text(20)
  LogicCollateNo      text(20)
  CondAreaValue       memo
  index LoginID, ObjectNo

table TAQ010  restriction rows of operators per object
  ID                  identity
  LoginID             int
  ObjectNo            int
  LeashMonth          int
  StartDt             datetime
  EndDt               datetime
  CompanyList         memo
  DeptList            memo
  EmployeeList        memo
  OperationType       memo
  Money               bit default 1
  Num                 bit default 1
  Cost                bit default 1
  MoneyLimit          money
  index LoginID, ObjectNo

table TAQ005_Verifier  password verifiers of operators (salted key derivation, never handed out)
  LoginID             int key
  Verifier            text(200)
  ChangedAt           datetime

table NumberCounter  counters of the numbering procedures
  CounterKey          text(100) key
  Value               bigint not null default 0

table TAS060  operation log
  ID                  identity
  LoginInstanceId     text(40)
  LoginID             int
  BlKindNo            text(30)
  BlNo                text(30)
  Operation           text(100)
  OperTime            datetime
  Note                memo
  index BlKindNo, BlNo

table TAS060_Ended  login instances told to end at their next log entry
  LoginInstanceId     text(40) key
  EndedAt             datetime

table TAS178  objects stopped per product
  ID                  identity
  PrdNo               text(20)
  ObjectNo            int
  index PrdNo

table TBC039  quantities taken from source rows
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  ShiftToNum          decimal(18,4)
  index BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBlNo

table TAC043  asset number series
  ID                  int key
  BankrollNo          text(30)
  BankrollNoPrefix    text(30)
  BankrollNoStartSn   int default 1
  BankrollNoNowSn     int default 1
  BankrollNoSnDigit   int default 1
  StopUseState        bit default 1
  ChangeManNo         text(20)
  ChangeTime          datetime
  index BankrollNo

table TCD005  asset numbers of asset entry rows
  BankrollID          text(50) key
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  Sn                  int
  BankrollNo          text(60)
  Memo                text(200)
  index BlKindNo, BlNo

table TCD006  rows that belong to an asset
  ID                  identity
  BankrollID          text(50)
  index BankrollID

table TCC010  receivables and payables pool
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  CANo                text(30)
  PayBN               text(40)
  EnterTime           datetime
  ChangeTime          datetime
  index BlKindNo, BlNo

table TCC007  voucher lines
  ID                  identity
  VoucherID           text(30)
  BlKindNo            text(30)
  BlNo                text(30)
  index VoucherID

table TAW021  approval steps of bills
  ID                  identity
  ListNo              int
  OriginTypeNo        int
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  Sn                  int
  PerformFormerStateNo text(10)
  PerformAfterStateNo text(10)
  DealWithExamineMark bit default 0
  AlreadyExamineMark  bit default 0
  ChangeMark          bit default 0
  ExamineManNo        text(20)
  ExamineTime         datetime
  CancelExamManNo     text(20)
  unique ListNo
  index BlKindNo, BlNo

table TAW022  approvers of approval steps
  ID                  identity
  ListNo              int
  ExamineManNo        text(20)
  index ListNo

table TAS089  application registrations per bill kind
  ID                  identity
  BlKindNo            text(30)
  ApplicationType     int
  FieldRegMessage     text(500)
  index BlKindNo, ApplicationType

table TAW023  procedures per bill kind
  ID                  identity
  BlKindNo            text(30)
  FunctionType        text(10)
  StorageProcName     text(100)
  index BlKindNo, FunctionType

table TAW025  approval log
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  BlProcStateNo       text(10)
  AffirmManNo         text(20)
  AffirmTime          datetime
  AffirmNotion        memo
  ExamineResult       text(10)
  ExamineOrientation  text(10)
  index BlKindNo, BlNo

table TAW031  approval layers per bill kind
  ID                  identity
  BlKindNo            text(30)
  LayNo               int
  ListSn              int
  StopUseState        bit default 1
  index BlKindNo

table TAW032  change types of approval
  ID                  identity
  BlKindNo            text(30)
  ExamineChangeTypeNo text(20)
  ExamineChangeTypeName text(100)
  ExamineChangePrimalSQL memo
  ExamineChangeFieldList memo
  chsviewname         text(50)
  index BlKindNo

table TAW033  changes registered during approval
  ExamineChangeRegNo  int key
  BlKindNo            text(30)
  BlNo                text(30)
  ExamineChangeTypeNo text(20)
  ChangeManNo         text(20)
  ChangeDt            datetime
  ExamineListNo       int
  index BlKindNo, BlNo

table TAW034  changed values of a registration
  ID                  identity
  ExamineChangeRegNo  int
  ChangeFieldName     text(50)
  PrimalValue         memo
  NewValue            memo
  index ExamineChangeRegNo

table TAW035  who may register changes
  ID                  identity
  BlkindNo            text(30)
  ExamineManNo        text(20)
  index BlkindNo

table TAW011  older approval engine switch per bill kind
  BlKindNo            text(30) key
  IfStartExamineFlow  bit default 0

table TAW011_Order  approval order of the older engine per bill kind: approvers by layer
  ID                  identity
  BlKindNo            text(30)
  ExamineManNo        text(20)
  ExamineLayNo        int
  index BlKindNo

table TAW003  approvers put in place for a bill by the older engine
  ID                  identity
  BlTypeNo            text(30)
  BlNo                text(30)
  ExamineManNo        text(20)
  ExamineLayNo        int
  index BlTypeNo, BlNo

table TAW004  answers of approvers of the older engine
  ID                  identity
  BlTypeNo            text(30)
  BlNo                text(30)
  ExamineManNo        text(20)
  ExamineResultNo     text(10)
  ExamineTime         datetime
  ExamineLayNo        int
  index BlTypeNo, BlNo

table TAW005  result texts of the older engine's answers
  ExamineResultNo     text(10) key
  ExamineResultExp    text(50)

table StockBillKind  what the bills of a kind book on real-time stock
  BlKindNo            text(30) key
  MasterTable         text(50)
  DetailTable         text(50)
  Direction           int default 1

table StockSetting  stock settings per depot
  DepotNo             text(30) key
  AllowNegativeStock  bit default 0

table StockLedger  what each bill booked on real-time stock
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  Num                 decimal(18,4)
  index BlKindNo, BlNo

table StockBalance  real-time stock per depot and product
  ID                  identity
  DepotNo             text(30)
  PrdWithinNo         text(30)
  Num                 decimal(18,4) default 0
  unique DepotNo, PrdWithinNo

view VAS030_01  objects: bill kinds, report kinds and base-data kinds with their systems
  ObjectNo            int
  ObjectName          text(100)
  BlKindNo            text(30)
  ObjectTypeNo        int
  SysNo               text(20)
  ListSn              int
  PrdNo               text(20)
  NoPath              text(200)
  StopUseState        bit
  TAF201StopUseState  bit
  as
    SELECT O.ObjectNo, O.ObjectName, O.BlKindNo, O.ObjectTypeNo, TAS067.SysNo, TAS067.sn AS ListSn,
           TAF201.PrdNo, TAF201.NoPath, O.StopUseState, TAF201.StopUseState AS TAF201StopUseState
    FROM (SELECT ObjectNo, BlKindName AS ObjectName, BlKindNo, 1 AS ObjectTypeNo, StopUseState FROM TAS030 WHERE ObjectNo IS NOT NULL
          UNION ALL SELECT ObjectNo, ReportKindName, ReportKindNo, 2, 1 FROM TAS051 WHERE ObjectNo IS NOT NULL
          UNION ALL SELECT ObjectNo, BasedDataKindName, BasedDataKindNo, 3, 1 FROM TAS050 WHERE ObjectNo IS NOT NULL) AS O
    LEFT OUTER JOIN TAS067 ON TAS067.ObjectNo = O.ObjectNo
    LEFT OUTER JOIN TAF201 ON TAF201.SysNo = TAS067.SysNo

view VAS030_03  object states: one row per object and system it belongs to, with both states
  ObjectNo            int
  ObjectName          text(100)
  BlKindNo            text(30)
  ObjectTypeNo        int
  SysNo               text(20)
  PrdNo               text(20)
  StopUseState        bit
  TAF201StopUseState  bit
  as
    SELECT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo, SysNo, PrdNo, StopUseState, TAF201StopUseState
    FROM VAS030_01

view VAW021_01  approval steps with their handle names
  ID                  int
  ListNo              int
  OriginTypeNo        int
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  HandleName          text(50)
  Sn                  int
  PerformFormerStateNo text(10)
  PerformAfterStateNo text(10)
  DealWithExamineMark bit
  AlreadyExamineMark  bit
  ChangeMark          bit
  ExamineManNo        text(20)
  ExamineManNm        text(50)
  ExamineTime         datetime
  as
    SELECT TAW021.ID, TAW021.ListNo, TAW021.OriginTypeNo, TAW021.BlKindNo, TAW021.BlNo, TAW021.HandleNo,
           TAQ003.HandleName, TAW021.Sn, TAW021.PerformFormerStateNo, TAW021.PerformAfterStateNo,
           TAW021.DealWithExamineMark, TAW021.AlreadyExamineMark, TAW021.ChangeMark, TAW021.ExamineManNo,
           TAF074.EmpNm AS ExamineManNm, TAW021.ExamineTime
    FROM TAW021 LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAW021.HandleNo
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAW021.ExamineManNo

view VAW025  approval log with the names of kind, handle, operator and result
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  HandleNo            text(20)
  HandleName          text(50)
  BlProcStateNo       text(10)
  AffirmManNo         text(20)
  AffirmManNm         text(50)
  AffirmTime          datetime
  AffirmNotion        memo
  ExamineResult       text(10)
  ExamineResultNm     text(20)
  as
    SELECT TAW025.ID, TAW025.BlKindNo, TAS030.BlKindName, TAW025.BlNo, TAW025.HandleNo, TAQ003.HandleName,
           TAW025.BlProcStateNo, TAW025.AffirmManNo, TAF074.EmpNm AS AffirmManNm, TAW025.AffirmTime,
           TAW025.AffirmNotion, TAW025.ExamineResult,
           CASE WHEN TAW025.ExamineResult = '0' THEN '同意' WHEN TAW025.ExamineResult = '1' THEN '不同意' ELSE '取消' END
             AS ExamineResultNm
    FROM TAW025 LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAW025.AffirmManNo
    LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAW025.HandleNo
    LEFT OUTER JOIN TAS030 ON TAS030.BlKindNo = TAW025.BlKindNo

view EmpView  employees by number and name
  ID                  int
  EmpNo               text(20)
  EmpCode             text(20)
  EmpNm               text(50)
  StopUseState        bit
  as
    SELECT ID, EmpNo, EmpCode, EmpNm, StopUseState FROM TAF074

view Examine_InfoView  approval history of bills: approval actions (item type 1) and check and audit operations (2)
  BlKindNo            text(30)
  BlNo                text(30)
  sn                  int
  AffirmTime          datetime
  ItemType            int
  AffirmManNm         text(50)
  ExamineResultNm     text(20)
  AffirmNotion        memo
  HandleName          text(50)
  as
    SELECT BlKindNo, BlNo, 0 AS sn, AffirmTime, 1 AS ItemType, AffirmManNm, ExamineResultNm, AffirmNotion, HandleName
    FROM VAW025
    UNION ALL
    SELECT TAS034.BlKindNo, TAS034.BlNo, 0, TAS034.AffirmTime, 2, TAF074.EmpNm, NULL, TAS034.AffirmNotion, TAQ003.HandleName
    FROM TAS034 LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAS034.AffirmManNo
    LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAS034.HandleNo

view VAW021  approval steps with their handle names, one row per approver of the step
  ID                  int
  ListNo              int
  OriginTypeNo        int
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  HandleName          text(50)
  Sn                  int
  PerformFormerStateNo text(10)
  PerformAfterStateNo text(10)
  DealWithExamineMark bit
  AlreadyExamineMark  bit
  ChangeMark          bit
  ExamineManNo        text(20)
  ExamineManNm        text(50)
  ExamineTime         datetime
  WaitExamineManNo    text(20)
  as
    SELECT V.ID, V.ListNo, V.OriginTypeNo, V.BlKindNo, V.BlNo, V.HandleNo, V.HandleName, V.Sn,
           V.PerformFormerStateNo, V.PerformAfterStateNo, V.DealWithExamineMark, V.AlreadyExamineMark,
           V.ChangeMark, V.ExamineManNo, V.ExamineManNm, V.ExamineTime, TAW022.ExamineManNo AS WaitExamineManNo
    FROM VAW021_01 AS V LEFT OUTER JOIN TAW022 ON TAW022.ListNo = V.ListNo

view VAF183  employee assignments with the names of employee and department
  ID                  int
  EmpNo               text(20)
  EmpNm               text(50)
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)
  PostNo              text(20)
  ChangeDt            datetime
  StopUseState        bit
  as
    SELECT TAF183.ID, TAF183.EmpNo, TAF074.EmpNm, TAF183.ComNo, TAF183.DeptNo, TAF066.DeptNm, TAF183.PostNo,
           TAF183.ChangeDt, TAF183.StopUseState
    FROM TAF183
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAF183.EmpNo
    LEFT OUTER JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo
)";
}

// Kept apart from the account set's text because it describes another database: a table added to
// one does not appear in the other, and neither text refers to a table of the other. The form is
// the same, and so is the lifetime of the returned literal.
const char* systemSchemaText()
{
    // MenuSuiteNo is itself the row key, as there is no identity column, so two products cannot
    // use the same suite number. The index on GroupingNo is not unique, which lets several suites
    // share a group, and nothing in the table limits a group to one suite with UserDefaultMark
    // set. A row inserted without that mark gets 0.
    return R"(
table TAS081  menu suites of the products
  MenuSuiteNo         text(20) key
  MenuSuiteName       text(100)
  GroupingNo          text(20)
  MenuType            int
  PrdNo               text(20)
  SQLScript           memo
  UserDefaultMark     bit default 0
  Descr               memo
  index GroupingNo
)";
}

} // namespace orvia::schema
