# Statements the system runs, one per entry: a '#:' line names the feature or the code that runs it,
# the text follows. Values the code pastes in at run time are filled with samples
# ('X1', '1001', 1) or left as parameters (?).

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
SELECT CfgNo,CfgValue = CASE WHEN ( TAS114.OutStartState=1 And ISNULL(IfUserCfg,0)=1 ) THEN ISNULL(convert(varchar(10),TAS114.StopUseState),ISNULL(TAS114.CfgValue,0))  ELSE ISNULL(TAS114.CfgValue,0) END FROM TAS114  WHERE TAS114.CfgNo IN ('IFSTARTAudit','IFSTARTExamine','IFSTARTATTACH','IFSTARTCLOSE')

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
update tas033 Set  IFNeedCheck='0',IFNeedAudit='0',IFNeedAudit2='0',IfNeedAudit3='0'

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
update TAS030 Set  ExamineFlowIfStart='0'

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
update TAS030 Set  AttachIfStart='0'

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
update tas033 Set  IfNeedClose='0'

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
select getdate() as DT

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
select LoginId,HandlerNo,HandlerTypeNo From TAQ005 where HandlerNo = ?

#: switches of check, audit, approval and attachments (TAS114, TAS033, TAS030)
SELECT CfgNo,CfgText FROM TAS007  WHERE CfgNo = 'X1菜单' or CfgNo = 'X1菜单名称'

#: renamed terms in captions (TAS186)
Select IndividuationName,PrepareName From TAS186

#: objects stopped per product (TAS178)
select * from TAS178 where PrdNo = ?

#: phrase texts (TAS001)
select * from TAS001

#: phrase texts (TAS001)
insert TAS001 (PhraseNo,PhraseName) values(?,?)

#: framework/data/ado TDBReader: rows read into keyed arrays
SELECT * FROM VBB001

#: framework/data/ado TDBReader: rows read into keyed arrays
SELECT * FROM (SELECT * FROM VBB001 ) AS VI WHERE 1=2

#: framework/data/datamodules TDM: dictionary, employee and account lookups
select tablename,Upper(FieldName) as FieldName,Upper(FieldDisplayName) as FieldDisplayName,ISNULL(DefaultWidth,0)AS DefaultWidth from TAS002

#: framework/data/datamodules TDM: dictionary, employee and account lookups
select ViewName as TableName, Upper(FieldName) as FieldName,Upper(FieldChsName) as FieldDisplayName,ISNULL(DefaultWidth,0)AS DefaultWidth from TAS005

#: framework/data/datamodules TDM: dictionary, employee and account lookups
select FrmID,FrmTItle from tas142 WHERE 1=2

#: framework/data/datamodules TDM: dictionary, employee and account lookups
select ID,FrmID,FrmTItle from tas142

#: framework/data/datamodules TDM: dictionary, employee and account lookups
SELECT TAS030.ObjectNo,TAS030.BlKindNo,BlKindName,ObjectTypeNo = 1,convert(bit,isnull(ExamineFlowIfStart,0)) ExamineFlowIfStart FROM tas030 where ObjectNo is not null UNION ALL SELECT TAS051.ObjectNo,TAS051.ReportKindNo AS BlKindNo,ReportKindName AS BlKindName, ObjectTypeNo = 2, convert(bit,0) AS ExamineFlowIfStart FROM tas051 where ObjectNo is not null UNION ALL SELECT TAS050.ObjectNo,TAS050.BasedDataKindNo AS BlKindNo,BasedDataKindName AS BlKindName,ObjectTypeNo = 3,convert(bit,0) AS ExamineFlowIfStart FROM tas050 where ObjectNo is not null

#: framework/data/datamodules TDM: dictionary, employee and account lookups
select ID,UserName,FrmName,GRIDName,FieldName,FieldOrder,ListIf,colwidth from TAF001

#: framework/data/datamodules TDM: dictionary, employee and account lookups
select ID,HandlerNo UserName,FormsMark FrmName,TableMark GRIDName,IndividuationText,IndividuationType from TAS068

#: framework/data/datamodules TDM: dictionary, employee and account lookups
Select * from vas030_01 where ObjectNo=? and PrdNo = ?

#: framework/data/datamodules TDM: dictionary, employee and account lookups
select ID,FrmID,FrmTItle from tas142 WHERE FrmID='X1'

#: framework/dialogs ViewbackForm: bills related to a voucher or a registration
Select Distinct BlKindNo From TCC007 Where VoucherID = ?

#: framework/dialogs ViewbackForm: bills related to a voucher or a registration
SELECT RelevancyType,TAS030.BlKindName,TAS101.*  FROM TAS100 INNER JOIN TAS101 ON  TAS100.RegMessageNo = TAS101.RegMessageNo  LEFT JOIN TAS030 ON  TAS100.BlKindNo = TAS030.BlKindNo  WHERE TAS100.BlKindNo=?

#: framework/pictures: employee photos and their thumbnails
SELECT EmpPhoto FROM TAF074 WHERE EmpNo = 'X1'

#: framework/pictures: employee photos and their thumbnails
SELECT ID,EmpPhoto,EmpPhotoBreviaryPicture FROM TAF074 WHERE EmpNo = 'X1'

#: framework/data/servicelinks TDbLock: blocked processes and their locks
#! reads the server's own process and lock lists (master.dbo.SysProcesses, SysLockInfo), which neither backend has
SELECT SPID,Blocked AS Blk,RTRIM(Loginame) AS LoginNm,RTRIM(HostName) AS HostName, DB_NAME(DBID) AS DBName,RTRIM(Program_Name) AS Program_Name,RTRIM(Cmd) AS Cmd,RTRIM(Status) AS Status FROM Master.DBO.SysProcesses WHERE SPID >= 50 AND (Blocked <> 0 OR SPID IN(SELECT Blocked FROM Master.DBO.SysProcesses WHERE Blocked <> 0)) ORDER BY Blocked

#: framework/data/servicelinks TDbLock: blocked processes and their locks
#! reads the server's own process and lock lists (master.dbo.SysProcesses, SysLockInfo), which neither backend has
SELECT Req_SPID AS SPID,DB_NAME(Rsc_DBID) AS DBName, OBJECT_NAME(Rsc_Objid) AS ObjectNm FROM Master.DBO.SysLockInfo WHERE (NOT OBJECT_NAME(Rsc_Objid) IS NULL) GROUP BY Req_SPID,Rsc_Objid,Rsc_DBID

#: framework/data/datamodules TvqDM: lists read at start-up and after the login
select * from VAF183 where stopusestate=1

#: framework/data/datamodules TvqDM: lists read at start-up and after the login
SELECT * FROM VAF301 WHERE 1=2

#: framework/data/datamodules TvqDM: lists read at start-up and after the login
Select * from TAF089 where ManageEmpNo = ?

#: framework/data/datamodules TvqDM: lists read at start-up and after the login
SELECT TAC009.AccountNo,TAC009.AccountCode,TAC009.AccountName,TAC009.AccountTypeNo,TAC009.ComNo, TAC009.OpenAccountBank, TAC009.Accounts,TAC009.BankCashMark  ,TAC010.EmpNo, TAC010.ContlMark FROM TAC009 INNER JOIN TAC010 ON TAC009.AccountNo = TAC010.AccountNo where TAC010.ContlMark = 1 and TAC010.EmpNo = ?order by TAC009.AccountCode,TAC009.AccountName

#: framework/data/datamodules CodeTableRows.inc: TAS030
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name,AuditMark from TAS030 where (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002')) order by BlKindNo,BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_2
select BlKindNo as ID,BlKindNo as Code,BlKindName as Name from TAS030 where (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002')) order by Code,Name

#: framework/data/datamodules CodeTableRows.inc: TAS030_7
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 Where IfNeedOperationType = 1 AND ((convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002'))) order by BlKindNo,BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_8
SELECT ObjectNo AS ID, ObjectName AS Name,BlKindNo AS Code FROM VAS030_01 WHERE ObjectNo IN (SELECT FormNo FROM TAS064) AND (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002'))

#: framework/data/datamodules CodeTableRows.inc: TAS030_30
select BlKindNo as ID,BlKindNo as Code,BlKindName as Name from TAS030 where BlKindNo in('TCB001_2','TCB001_1','TCB002_2','TCB002_1','TCA004','TCB007_1','TCB007_2','TCB007_3','TCB007_4') AND (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002')) order by Code,Name

#: framework/data/datamodules CodeTableRows.inc: TAS030_1
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in (select distinct BlKindNo from TCC010) AND (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002')) order by BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_3
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in ('TBC003','TBC003_2','TBC003_3','TBC003_4','TBC003_5','TCB001_2','TCB002_2','TCB001_1','TCB002_1') AND (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002')) order by BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_4
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in ('TBC001','TBC001_2','TBC001_3','TBC001_4','TCB001_2','TCB002_2','TCB001_1','TCB002_1','TBA004') AND (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002')) order by BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_5
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in ('TCA004','TCB002_2','TCB002_1') AND (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002')) order by BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_TAF080
select tas030.BlKindNo as id,tas030.BlKindCode as Code,tas030.BlKindName as Name from tas030 left outer join taf080 on tas030.BlKindNo = taf080.BlKindNo where (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002'))

#: framework/data/datamodules CodeTableRows.inc: TAS030_TAS050
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from VAS030_06 where (convert(varchar(20),VAS030_06.ObjectNo) not in ('1001','1002')) order by BlKindNo,BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_TBA010
select BlKindNo AS ID, ObjectName AS Name,BlKindNo AS Code from VAS030_01  where BlKindNo='TBA010' or BlKindNo='TBA010_1' AND ((convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002')))

#: framework/data/datamodules CodeTableRows.inc: TAS030_Ex
SELECT DISTINCT BlKindNo as ID,BlKindCode as Code,BlKindName as Name,TAS030_TEMP.StopUseState,TAS030_TEMP.IfDisplayInMenu FROM  (SELECT * FROM TAS030 WHERE ExamineFlowIfStart =1  and BlKindNo in (select BlKindNo from tas089 where ApplicationType=3 and IsNULL(FieldRegMessage,'') <> '')  ) AS TAS030_TEMP  LEFT OUTER JOIN TAS067 ON TAS067.ObjectNo = TAS030_TEMP.ObjectNo  LEFT OUTER JOIN TAF201 ON TAS067.SysNo = TAF201.SysNo  WHERE TAF201.SysNo is not null and (convert(varchar(20),TAS030_TEMP.ObjectNo) not in ('1001','1002'))  UNION  SELECT '-1' AS ID ,'  ' AS Code,'<全  部>' AS Name, convert(bit,1) as StopUseState,convert(bit,1) as IfDisplayInMenu  ORDER by Code,Name

#: framework/data/datamodules CodeTableRows.inc: TAS030_DY
SELECT BlKindNo as ID,BlKindCode as Code,BlKindName as Name,NoPath,TAS030_TEMP.StopUseState,TAS030_TEMP.IfDisplayInMenu FROM  (SELECT * FROM TAS030 WHERE BlKindNo IN (SELECT BlKindNo FROM TAS033)) AS TAS030_TEMP  LEFT OUTER JOIN TAS067 ON TAS067.ObjectNo = TAS030_TEMP.ObjectNo  LEFT OUTER JOIN TAF201 ON TAS067.SysNo = TAF201.SysNo  WHERE PrdNo = '01' AND (convert(varchar(20),TAS030_TEMP.ObjectNo) not in ('1001','1002'))  ORDER by BlKindName

#: framework/data/datamodules CodeTableRows.inc: TAS030_6
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name,taf201.listsn from TAS030  left outer join TAS067 on TAS030.ObjectNo = TAS067.ObjectNo left outer join taf201  ON TAF201.SysNo = TAS067.SysNo  where BlKindNo in  ('TCB007_1','TCB007_2','TCB007_3','TCB007_4','TCB001_2','TCB002_2','TCB001_1','TCB002_1')  and TAF201.PrdNo = '01' AND (convert(varchar(20),TAS030.ObjectNo) not in ('1001','1002'))  order by taf201.listsn,TAS067.sn

#: framework/data/datamodules CodeTableRows.inc: TAF201
Select -1 AS id,'ALL' AS Code,'全部系统' AS name,'' as parentno,'' as nopath,'' as sysname,null as ListSn,'' AS PrdNo  union all select SysNo as id,SysCode as code,SysName as name,ParentSysNo as ParentNo,Nopath,(case when (SysCode is null) or (SysCode='') then SysName else SysCode+' ' +SysName end) as DisPlayTreeList,ListSn,PrdNo from taf201 where TAF201.PrdNo = '01' order by ListSn,id

#: framework/data/datamodules CodeTableRows.inc: TAF201_1
SELECT CONVERT(Varchar(50),VAS030_01.ObjectNo) AS ID,'' AS Code,VAS030_01.ObjectName AS Name,VAS030_01.BlKindNo, VAS030_01.SysNo AS Parent,VAS030_01.ListSn FROM VAS030_01 LEFT JOIN TAS067 ON TAS067.ObjectNo = VAS030_01.ObjectNo LEFT OUTER JOIN TAF201 ON TAS067.SysNo = TAF201.SysNo WHERE VAS030_01.ObjectNo In (SELECT CONVERT(INT,FormNo) FROM TAS064) and TAF201.PrdNo = '01' AND (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002'))

#: framework/data/datamodules CodeTableRows.inc: TAF201_2
SELECT Distinct CONVERT(Varchar(50),VAS030_01.ObjectNo) AS ID,'' AS Code,VAS030_01.ObjectName AS Name,VAS030_01.BlKindNo FROM VAS030_01 WHERE VAS030_01.PrdNo = '01' AND (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002'))

#: framework/data/datamodules CodeTableRows.inc: TAF201_3
SELECT Distinct CONVERT(Varchar(50),VAS030_01.ObjectNo) AS ID,'' AS Code,VAS030_01.ObjectName AS Name,VAS030_01.BlKindNo FROM VAS030_01 LEFT OUTER JOIN TAS053 ON TAS053.ObjectNo = VAS030_01.ObjectNo WHERE VAS030_01.PrdNo = '01' AND TAS053.HandleNo IS NOT NULL AND VAS030_01.ObjectNo <> '1524' AND (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002'))

#: framework/data/datamodules CodeTableRows.inc: VAS030_01
Select VAS030_01.BlKindNo as ID,TAS030.BlKindCode as Code,VAS030_01.ObjectName as Name,PrdNo,NoPath  From VAS030_01 left outer join TAS030 ON TAS030.BlKindNo = VAS030_01.BlKindNo WHERE VAS030_01.BlKindNo IS NOT NULL AND VAS030_01.SysNo IS NOT NULL AND VAS030_01.SysNo NOT IN (Select DISTINCT TAF201.SySNo from (Select * from TAF201 where TAF201.StopUseState = 0 OR TAF201.IfDisplayInMenu = 0 )TT left outer join TAF201 on TAF201.NoPath like '%/'+TT.sysno+'/%') and VAS030_01.StopUseState = 1 AND (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002')) ORDER BY VAS030_01.ObjectTypeNo,VAS030_01.BlKindNo,VAS030_01.ObjectName

#: framework/data/datamodules CodeTableRows.inc: VAS030_01_1
Select convert(varchar,VAS030_01.ObjectNo) as ID,TAS030.BlKindCode as Code, VAS030_01.ObjectName as Name From VAS030_01 left outer join TAS030 ON TAS030.BlKindNo = VAS030_01.BlKindNo  where (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002')) ORDER BY VAS030_01.ObjectTypeNo,VAS030_01.BlKindNo,VAS030_01.ObjectName

#: framework/data/datamodules CodeTableRows.inc: VAS030_01_2
Select distinct convert(varchar,VAS030_01.ObjectNo) as ID,VAS030_01.BlKindNo as Code, VAS030_01.ObjectName as Name, ObjectTypeNo From VAS030_01  where (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002')) and EXISTS(select ObjectNo from TAS053 where objectno = VAS030_01.ObjectNo) and VAS030_01.ObjectNo <> '1524' ORDER BY ObjectTypeNo,ID

#: framework/data/datamodules CodeTableRows.inc: VAS030_01_3
Select distinct convert(varchar,VAS030_01.ObjectNo) as ID,VAS030_01.BlKindNo as Code, VAS030_01.ObjectName as Name, ObjectTypeNo From VAS030_01  where (convert(varchar(20),VAS030_01.ObjectNo) not in ('1001','1002')) and VAS030_01.ObjectTypeNo <> '3'ORDER BY ObjectTypeNo,ID

#: framework/data/datamodules CodeTableRows.inc: FuKAccountAffirm
SELECT DISTINCT TAC009.AccountNo as ID,TAC009.AccountName as name ,'' as Code, TAC009.OpenAccountBank, TAC009.Accounts,  TAC009.BankCashMark,TAC009.ComNo,TAC010.ContlMark,TAC009.StopUseState FROM TAC009  LEFT OUTER JOIN TAC010 ON TAC009.AccountNo = TAC010.AccountNo where EmpNo='X1' or 0=-1 order by Code,Name

#: framework/data/datamodules CodeTableRows.inc: TAF081
SELECT TDF005.ListNo,ProjNo AS ID,IsNull(WithinProjNo,ProjNo) as Code,IsNull(ProjName,ISNULL(WithinProjNo,ProjNo)) AS Name,TDF005.ProjTypeNo,dbo.TAX060.ProjTypeName AS ProjTypeName, FinishState,ProjDescr,ExteriorUnitNo,dbo.TAF071.CAUnitNm AS ExteriorUnitNm,StopUseState=CONVERT(BIT,CASE WHEN FinishState=1 THEN 0 ELSE 1 END), WithinProjNo,NoPath,IsNull(ParentProjNo,'') ParentProjNo, StartDt,EndDt,  IfMinorDetails=(CASE WHEN ISNULL(TDF005_Parent.ProjNoSelf,'')='' THEN 1 ELSE 0 END) FROM dbo.TDF005 LEFT OUTER JOIN dbo.TAF071 ON dbo.TDF005.ExteriorUnitNo = dbo.TAF071.CAUnitNo LEFT OUTER JOIN dbo.TAX060 ON dbo.TDF005.ProjTypeNo = dbo.TAX060.ProjTypeNo LEFT JOIN (SELECT DISTINCT ParentProjNo AS ProjNoSelf FROM TDF005 WHERE ISNULL(ParentProjNo,'')<>'') AS TDF005_Parent ON TDF005.ProjNo=TDF005_Parent.ProjNoSelf

#: framework/data/datamodules CodeTableRows.inc: TAC001
select ChargeSubjectNo as ID,ChargeSubjectCode as Code, ChargeSubjectName as Name,ParentNo,NoPath,PayoutType, (case when (ChargeSubjectCode is null) or (ChargeSubjectCode='') then ChargeSubjectName else ChargeSubjectCode+' ' +ChargeSubjectName end) as DisPlayTreeList from TAC001 where StopUseState = 1 and PayoutType in ('1001','1002') order by code,name

#: framework/data/datamodules CodeTableRows.inc: TAC001_2
select ChargeSubjectNo as ID,ChargeSubjectCode as Code,ChargeSubjectName as Name,ParentNo,NoPath from TAC001 as Tmp where (select Count(*) from TAC001 where Tmp.ChargeSubjectNo=ParentNo) =0 and StopUseState = 1 and PayoutType in ('1001','1002') order by code,name

#: framework/data/datamodules CodeTableRows.inc: TAC001_7
select ChargeSubjectNo as ID,ChargeSubjectCode as Code, ChargeSubjectName as Name,StopUseState,ParentNo,( '/' + PayoutType + NoPath) AS NoPath,PayoutType,(case when (ChargeSubjectCode is null) or (ChargeSubjectCode='') then ChargeSubjectName else ChargeSubjectCode+' ' +ChargeSubjectName end) as DisPlayTreeList from TAC001 where not exists(select  *From TAC001 as temp1 where temp1.ParentNo= TAC001.ChargeSubjectNo) and PayoutType in ('1001','1002') order by code,name

#: framework/data/datamodules CodeTableRows.inc: TAC001Tree
select ChargeSubjectNo as ID,ChargeSubjectCode as Code,ChargeSubjectName as Name,ParentNo,NoPath,PayoutType,(case when (ChargeSubjectCode is null) or (ChargeSubjectCode='') then ChargeSubjectName else ChargeSubjectCode+' ' +ChargeSubjectName end) as DisPlayTreeList,Last = CASE WHEN EXISTS(SELECT TOP 1 ID FROM TAC001 AS T WHERE T.ParentNo=TAC001.ChargeSubjectNo)THEN 0 ELSE 1 END  from TAC001 where StopUseState=1 order by code,name

#: framework/data/datamodules CodeTableRows.inc: TAC001Tree_1
SELECT ID,Code,Name, ParentNo,NoPath,PayoutType, Last,(CASE WHEN ISNULL(DisPlayMark,'') <> '' THEN (DisPlayTreeList + '(' + RTRIM(DisPlayMark) + ')') ELSE DisPlayTreeList END) AS DisPlayTreeList FROM (select ChargeSubjectNo as ID,ChargeSubjectCode as Code,ChargeSubjectName as Name,ParentNo,NoPath,PayoutType,TxMark,EquipmentMark,(case when (ChargeSubjectCode is null) or (ChargeSubjectCode='') then ChargeSubjectName else ChargeSubjectCode+' ' +ChargeSubjectName end) as DisPlayTreeList,Last = CASE WHEN EXISTS(SELECT TOP 1 ID FROM TAC001 AS T WHERE T.ParentNo=TAC001.ChargeSubjectNo)THEN 0 ELSE 1 END, (CASE WHEN BudgetContlMark = 1 THEN '预算 ' ELSE '' END +  CASE WHEN TxMark = 1 THEN '含税 ' ELSE '' END +  CASE WHEN EquipmentMark = 1 THEN '设备' ELSE '' END) AS DisPlayMark from TAC001 where StopUseState = 1 AND PayoutType in ('1001','1002')) AS TAC001 order by code,name

#: framework/data/datamodules CodeTableRows.inc: TAC001_8
SELECT ID,Code,(CASE WHEN ISNULL(DisPlayMark,'') <> '' THEN (Name + '(' + RTRIM(DisPlayMark) + ')') ELSE Name END) AS Name, ParentNo,NoPath,PayoutType,CASE WHEN -1 = -1 THEN TxMark ELSE convert(bit,0) END AS TxMark ,CASE WHEN -1 = -1 THEN EquipmentMark ELSE convert(bit,0) END AS EquipmentMark,DisPlayTreeList,CASE WHEN -1 = -1 THEN TravelMark ELSE convert(bit,0) END AS TravelMark FROM (select ChargeSubjectNo as ID,ChargeSubjectCode as Code, ChargeSubjectName as Name,ParentNo,NoPath,PayoutType,TxMark,EquipmentMark,(case when (ChargeSubjectCode is null) or (ChargeSubjectCode='') then ChargeSubjectName else ChargeSubjectCode+' ' +ChargeSubjectName end) as DisPlayTreeList, (CASE WHEN (BudgetContlMark = 1) AND (-1 = -1) THEN '预算 ' ELSE '' END +  CASE WHEN (SectionRationMark = 1) AND (-1 = -1) THEN '定额 ' ELSE '' END +  CASE WHEN (TxMark = 1) AND (-1 = -1) THEN '含税 ' ELSE '' END +  CASE WHEN (EquipmentMark = 1) AND (-1 = -1) THEN '设备' ELSE '' END) AS DisPlayMark,TravelMark from TAC001 where StopUseState = 1 and PayoutType in ('1001','1002')) AS TAC001 order by code,name

#: framework/data/datamodules CodeTableRows.inc: TAF022
select ComNo as ID,ComCode as Code,ComNm as Name, ComNo,StopUseState,BankrollStartAccountDt from TAF022   order by ComCode,ComNm

#: framework/data/datamodules CodeTableRows.inc: TAF022_INAll
select '-1' as ID,'' as Code,'<全  部>' as Name, '-1' AS ComNo,convert(bit,1) as StopUseState, null as BankrollStartAccountDt UNION ALL select ComNo as ID,ComCode as Code,ComNm as Name, ComNo,StopUseState,BankrollStartAccountDt from TAF022 order by Code,Name

#: framework/data/datamodules CodeTableRows.inc: TAF062
select DepotNo as ID,DepotCode as Code,DepotName as Name,AscrpComNo,StopUseState,InDepotCheckMark,ISNULL(DummyDepotMark,0) AS DummyDepotMark from TAF062 where DepotNo <> 0000  order by DepotCode,DepotName

#: framework/data/datamodules CodeTableRows.inc: TAF066
select DeptNo as ID,DeptCode as Code,DeptNm as Name,UP as ParentNo,NoPath,ListSn,(case when (DeptCode is null) or (DeptCode='') then DeptNm else DeptCode+' ' +DeptNm end) as DisPlayTreeList, StopUseState,IfLeafNode=CASE WHEN DeptNo IN (SELECT DISTINCT ISNULL(UP,'') AS UP FROM TAF066) THEN '0' ELSE '1' END from TAF066 where DeptNo <> 0000 order by code,name

#: framework/data/datamodules CodeTableRows.inc: TAF068
SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo, Taxrate,BrdNo,TAF067.NoPath AS NoPath,ISNULL(convert(varchar(50),ISNULL(TAF075.ClsNo,TAF068.PrdClsNo)),'-999') ClsNo, ISNULL(FinishedProductMark,0) FinishedProductMark,EquipmentNo,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo, TAF068.CheckMark,TAF068.PrdCompleteCheckMark,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM  TAF068  LEFT OUTER JOIN  TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo  LEFT OUTER JOIN  TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo)      ORDER BY PrdCode,PrdNm

#: framework/data/datamodules CodeTableRows.inc: TAF071
select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo from TAF071

#: framework/data/datamodules CodeTableRows.inc: TAF074
SELECT DISTINCT TAF074.EmpNo AS ID,TAF074.EmpCode AS Code,TAF074.EmpNm AS Name,'YG' AS SquareManTypeNo,TAF074.StopUseState,TAF074.GH,T1.DeptNo,ISNULL(T1.NoPath,'') AS NoPath FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo left outer join TAQ005 on TAF074.EmpNo = TAQ005.HandlerNo WHERE (TAQ005.LoginID <> 1 or TAQ005.LoginID is null) ORDER BY EmpCode,EmpNm

#: framework/data/datamodules CodeTableRows.inc: VAF120
select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,SquareManNo,StopUseState from VAF120

#: framework/data/datamodules CodeTableRows.inc: TOP014_ALL
select ClsNo as ID,ClsCode as Code,ClsName as Name,  ParentClsNo as ParentNo,NoPath,ListSn,  (case when (ClsCode is null) or (ClsCode='') then ClsName else    ClsCode+' ' +ClsName end) as DisPlayTreeList,  Last = CASE WHEN EXISTS(SELECT TOP 1 ID FROM TOP014 AS T WHERE T.ParentClsNo=TOP014.ClsNo)THEN 0 ELSE 1 END   from TOP014 order by Nopath,Clsname

#: framework/data/datamodules CodeTableRows.inc: TAC009_ALL
SELECT AccountNo as ID ,AccountCode as Code , AccountName as Name ,BankCashMark,ComNo,StopUseState  FROM TAC009  UNION SELECT '-1' AS ID ,'  ' AS Code,'<全  部>' AS Name,NULL AS BankCashMark,'-1' AS ComNo,'1' AS StopUseState order by Code,Name

#: framework/data/datamodules CodeTableRows.inc: TAS025_1
SELECT GathPayKindNo AS ID,GathPayKindName AS Name,CASE WHEN GathPayKindNo=1 THEN '1' WHEN  GathPayKindNo=2 THEN '2' WHEN  GathPayKindNo=3 THEN '3' ELSE '4' END AS Code FROM TAS025 WHERE GathPayKindNo = 1 OR GathPayKindNo = 2 OR GathPayKindNo = 3 OR GathPayKindNo = 4 ORDER BY ListSn

#: framework/data/datamodules CodeTableRows.inc: TAS030_ALL
select  'O_' + Convert(varchar(40),ObjectNo) AS ID,Convert(varchar(40),ObjectNo) AS Code,BlKindName AS Name from TAS030 WHERE Convert(varchar(40),ObjectNo) <> ''union all  select  'O_' + Convert(varchar(40),ObjectNo) AS ID,Convert(varchar(40),ObjectNo) AS Code,ReportKindName AS Name from TAS051 union all  select  'O_' + Convert(varchar(40),ObjectNo) AS ID,Convert(varchar(40),ObjectNo) AS Code,BasedDataKindName AS Name from TAS050 union all select 'L_' + Convert(varchar(40),CatalogNo) AS ID,CatalogCode AS Code,CatalogName AS Name FROM TAF226 union all select 'N_' + Convert(varchar(60),SysObjectMark) AS ID,SysObjectCode AS Code,SysObjectName AS Name FROM TAS066

#: framework/data/datamodules CodeTableRows.inc: SysObjects
SELECT name AS ID,'' AS Code,name AS Name,xtype FROM dbo.sysobjects

#: framework/data/datamodules CodeTableRows.inc: TableName
Select name AS ID, name as name, name AS Code from sysobjects where status >0 and (xtype = 'U' or xtype = 'V') order by name

#: framework/data/datamodules CodeTableRows.inc: FieldName
SELECT t1.NAME AS ID, t1.NAME AS Name, t1.NAME AS Code, t3.name AS ViewName FROM syscolumns t1 INNER JOIN sysobjects t3 ON t1.id = t3.id where t3.status >0 and (t3.xtype = 'U' or t3.xtype = 'V') order by T3.Name,T1.name

#: framework/data/datamodules CodeTableRows.inc
#! the text is broken as written: no FROM, and GROUP BY before WHERE
select EmpNo,ComNo,DeptNo,PostNo,max(ChangeDt) group by EmpNo,ComNo,DeptNo,PostNo where StopUseState=1 order by Code,Name

#: framework/data/datamodules CodeTableRows.inc
select PrdClsNo as ID, PrdClsNo as Code, PrdClsName as Name from TOP079 where PrdClsNo not in (select ParentClsNo from TOP079 where ParentClsNo is not null) and FactNo ='X1' order by ListSn

#: framework/data/bills ShiftLinks: quantities taken from source rows (TBC039)
Select * From TBC039 Where BlNo = ?

#: framework/data/bills ShiftLinks: quantities taken from source rows (TBC039)
Select ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,sum(ShiftToNum) ShiftToNum From TBC039 Where ShiftToBlKindNo = ? and ShiftToBlNo = ? and not (BlKindNo = ? and BlNo = ?) group by ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark

#: framework/data/bills ShiftLinks: quantities taken from source rows (TBC039)
Select * from TBC006 where ShiftToBN in (?)

#: framework/data/bills ShiftLinks: quantities taken from source rows (TBC039)
Select * from TBC039 where BlKindNo = ?

#: framework/data/bills ShiftLinks: quantities taken from source rows (TBC039)
SELECT * FROM TBC014 where BlKindNo='TBC013' AND BlNo IN ('1001','1002')

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
SELECT MAX(EditionSn) MaxEditionSn FROM TAS097 WHERE  BlKindNo='X1' AND BlNo='X1' AND ParticularTableMark='X1'

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
DELETE FROM TAS098 WHERE ImprintNo= (SELECT ImprintNo FROM TAS097 WHERE BlKindNo='X1' AND BlNo='X1'  AND ParticularTableMark='X1' AND EditionSn=1)   DELETE FROM TAS097 WHERE BlKindNo='X1' AND BlNo='X1'  AND ParticularTableMark='X1' AND EditionSn=1

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
SELECT EditionSn,EditionExp,PutInManNo,TAF074.EmpNm,PutInTime,AuditState,AuditManNo,TAF074_1.EmpNm AS AuditManNm,AuditTime FROM TAS097  LEFT OUTER JOIN TAF074 ON TAS097.PutInManNo=TAF074.EmpNo  LEFT OUTER JOIN TAF074 TAF074_1 ON TAS097.AuditManNo=TAF074_1.EmpNo WHERE  BlKindNo='X1' AND BlNo='X1' AND ParticularTableMark='X1'

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
SELECT TAS098.RowNo,TAS098.FieldName,TAS098.FieldValue FROM TAS098 LEFT OUTER JOIN  TAS097 ON TAS098.ImprintNo=TAS097.ImprintNo WHERE TAS097.BlKindNo='X1' AND  TAS097.BlNo='X1' AND TAS097.ParticularTableMark='X1' AND TAS097.EditionSn=1

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
UPDATE TAS097 SET AuditState=?,AuditManNo=?,AuditTime=? WHERE BlKindNo='X1' AND BlNo='X1'  AND ParticularTableMark='X1' AND EditionSn=1

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
INSERT INTO TAF342 (BlKindNo, BlNo) VALUES ('X1', 'X1')

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
DELETE TAF342 WHERE BlKindNo='X1' AND BlNo='X1'

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
SELECT * FROM TAF342

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
select PhraseName from TAS001 where PhraseNo = 1

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
SELECT * FROM TAS097 WHERE 1=2

#: framework/data/bills BillEditions: editions of bill details (TAS097, TAS098)
SELECT * FROM TAS098 WHERE 1=2

#: framework/data/bills VQSourceBill: the source bills of a bill
select * from vbb001 where Blkindno=:Blkindno and Blno=:blno

#: framework/data/bills TBillPool: importance marks (TAF313)
UPDATE TAF313 SET ImportDegreeNo = 'X1' WHERE DataType = 1 AND ObjectKindNo = 'X1' AND RegNo = 'X1' AND RelevancyManNo = 'X1';

#: framework/data/bills TBillPool: importance marks (TAF313)
DELETE FROM TAF313 WHERE DataType = 1 AND ObjectKindNo = 'X1' AND RegNo IN ('1001','1002') AND RelevancyManNo = 'X1'

#: framework/data/bills TBillPool: importance marks (TAF313)
SELECT RegNo FROM TAF313 WHERE DataType = ?

#: database/procedures AssetNumbers: numbers of asset entry rows (TAC043, TCD005)
select * from TAC043 WHERE BankrollNo=?

#: database/procedures AssetNumbers: numbers of asset entry rows (TAC043, TCD005)
Insert into TCD005 (BankrollID,BlKindNo,BlNo,RowMark,Sn,BankrollNo,Memo) VALUES (?,?,?,?,?,?,?)

#: database/procedures AssetNumbers: numbers of asset entry rows (TAC043, TCD005)
Update TAC043 SET BankrollNoNowSn= ?

#: database/procedures AssetNumbers: numbers of asset entry rows (TAC043, TCD005)
SELECT * FROM TCD005 WHERE BlKindNo=?

#: database/procedures AssetNumbers: numbers of asset entry rows (TAC043, TCD005)
Delete TCD005 where BlKindNo=?

#: database/procedures AssetNumbers: numbers of asset entry rows (TAC043, TCD005)
Delete TCD006 WHERE BankrollID NOT IN (SELECT BankrollID FROM TCD005)

#: framework/data/bills BillSql: main table and state of a bill kind
SELECT TableName FROM TAS003 WHERE BlKindNo='X1'

#: framework/data/bills BillSql: main table and state of a bill kind
select  CAMark from  TAS025 where GathPayKindNo= 'X1'

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
select top 1 * from TAW023 where blkindno=?

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
SELECT * FROM TAW031 WHERE blkindno=? and StopUseState = 1

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
SELECT IFNeedCheck,IfNeedAudit,IfNeedAudit2,IfNeedAudit3 FROM TAS033 WHERE BlKindNo=?

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
SELECT * FROM TAW021 WHERE BlKindNo='X1' AND BlNo='X1'

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
SELECT * FROM TAW022 WHERE ListNo in (SELECT ListNo FROM TAW021 WHERE BlKindNo='X1' AND BlNo='X1')

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = ?

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
select * from TAS030 where BlKindNo='X1' and ExamineFlowIfStart=1

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
select ListNo,HandleNo,Sn,PerformFormerStateNo,ExamineManNo=dbo.FAW022(ListNo),OriginTypeNo from taw021  where BlKindNo=? and BlNo=? and  DealWithExamineMark=1 and AlreadyExamineMark=0

#: approval engine: steps put in place when a bill is saved (TAW021, TAW023)
select top 1 ExamineManNo,HandleNo, Sn,PerformAfterStateNo,CancelExamManNo=dbo.FAW022(ListNo),OriginTypeNo from taw021 where BlKindNo=? and BlNo=? and  DealWithExamineMark=1 and AlreadyExamineMark=1 Order by Sn desc

#: approval engine: approving and cancelling a step (TAW021, TAW022)
select * from taw022  where ListNo = '1' and examinemanno = 'X1'

#: approval engine: approving and cancelling a step (TAW021, TAW022)
select top 1 * from taw021 where BlKindNo = 'X1' and BlNo = 'X1'  and DealWithExamineMark = 0 and AlreadyExamineMark = 0 order by Sn

#: approval engine: approving and cancelling a step (TAW021, TAW022)
select top 1 * from taw021 where BlKindNo = 'X1' and BlNo = 'X1'  and DealWithExamineMark = 1 and AlreadyExamineMark = 1 order by Sn DESC

#: approval engine: approving and cancelling a step (TAW021, TAW022)
select top 1 * from taw021 where  DealWithExamineMark=0 and  AlreadyExamineMark=0 and BlKindNo=? and BlNo=? order by ListNo

#: approval engine: approving and cancelling a step (TAW021, TAW022)
select top 1 * from taw021 where  DealWithExamineMark=1 and  AlreadyExamineMark=1 and BlKindNo=? and BlNo=? order by ListNo desc

#: approval engine: approving and cancelling a step (TAW021, TAW022)
SELECT * FROM VAW021_01 WHERE  DealWithExamineMark=1 AND AlreadyExamineMark=0 AND OriginTypeNo <> -1  AND BlKindNo='X1' AND BlNo='X1'

#: approval engine: approving and cancelling a step (TAW021, TAW022)
select TAW021.BlKindNo,TAW021.BlNo,TAS030.BlKindName,TAW021.PerformformerStateNo as BlProcStateNo,BlProcStateName,TAW021.handleno from TAW021 left outer join TAS032 on TAW021.PerformFormerStateNo = TAS032.BlProcStateNo left outer join TAS030 on TAW021.BlKindNo = TAS030.BlKindNo where DealWithExamineMark =1 and AlreadyExamineMark = 0 and TAW021.BlKindNo in (?)

#: approval engine: approving and cancelling a step (TAW021, TAW022)
select * from Examine_InfoView where BlKindNo = 'X1' and BlNo = 'X1' order by sn,AffirmTime

#: approver layers of the earlier engine: switch, approvers and answers (TAW011, TAW003, TAW004)
IF EXISTS(SELECT id FROM sysobjects WHERE Name= 'TAW011' AND Xtype='U') SELECT IfStartExamineFlow FROM TAW011 WHERE BlKindNo='X1' ELSE SELECT * FROM (SELECT NULL AS IfStartExamineFlow) AS TEMP1 WHERE 1=2

#: approver layers of the earlier engine: switch, approvers and answers (TAW011, TAW003, TAW004)
SELECT IfStartExamineFlow FROM TAW011 where BlKindNo='X1'

#: approver layers of the earlier engine: switch, approvers and answers (TAW011, TAW003, TAW004)
select id from TAW004 where BlTypeNo='X1' and BlNo='X1' and ExamineTime is not null

#: approver layers of the earlier engine: switch, approvers and answers (TAW011, TAW003, TAW004)
Delete FROM TAW003 WHERE BlTypeNo='X1' and BlNo='X1' Delete FROM TAW004 WHERE BlTypeNo='X1' and BlNo='X1'

#: check and audit flags of a bill kind (TAS033)
SELECT IfNeedCheck,IfNeedAudit,IfNeedAudit2,IfNeedAudit3,IfNeedClose  FROM TAS033 WHERE BlKindNo = 'X1'

#: check and audit flags of a bill kind (TAS033)
SELECT TOP 1 HandleNo FROM TAS034 WHERE BlKindNo =? AND BlNo=? ORDER BY AffirmTime DESC,ID DESC

#: check and audit flags of a bill kind (TAS033)
INSERT TAS034 (BlKindNo,BlNo,HandleNo,BlProcStateNo,AffirmManNo,AffirmTime,AffirmNotion) VALUES('X1','X1','X1','X1','X1','2024-01-31 10:00:00','X1')

#: approval lists: procedures of a kind and bill states (TAW023)
SELECT StorageProcName FROM TAW023 WHERE FunctionType = '3' AND BlKindNo = ?

#: approval lists: procedures of a kind and bill states (TAW023)
SELECT TableName FROM TAS003 WHERE BlKindNo = ?

#: approval engine: change types and changes registered (TAW032, TAW033)
select ExamineChangeTypeName,ExamineChangeTypeNo from taw032 where blkindno=?

#: approval engine: change types and changes registered (TAW032, TAW033)
select * from taw035 where BlkindNo=? AND ExamineManNo =?

#: approval engine: change types and changes registered (TAW032, TAW033)
select * from taw023 where blkindno=? and FunctionType= 4

#: approval engine: change types and changes registered (TAW032, TAW033)
select ExamineChangeRegNo,ChangeFieldName,PrimalValue,NewValue from taw034 where 1=2

#: approval engine: change types and changes registered (TAW032, TAW033)
select * from tas005

#: approval engine: change types and changes registered (TAW032, TAW033)
select * from taw023 where blkindno=? and FunctionType= 5

#: approval engine: change types and changes registered (TAW032, TAW033)
select * from taw033 where ExamineListNo=?

#: approval engine: change types and changes registered (TAW032, TAW033)
delete from taw034 where ExamineChangeRegNo=1 delete from taw033 where ExamineChangeRegNo=1

#: approval engine: change types and changes registered (TAW032, TAW033)
update taw021 set ChangeMark=?   where blkindno=? and blno=?  and ListNo in (select ExamineListNo from  taw033 where ExamineChangeRegNo =?)

#: objects stopped per product (TAS178)
UPDATE tas115 SET UserIfStart=0 WHERE FunctionNo='X1'

#: objects stopped per product (TAS178)
select * from TAS087 where ObjectNo = ? order by HandleName

#: objects open to a product and an operator (TAS083, TAS084)
select TAS083.ID from TAS083 left outer join TAS084  ON TAS083.SysNo = TAS084.SysNo where PrdNo = '01' and ObjectNo NOT IN ('1001','1002')

#: objects open to a product and an operator (TAS083, TAS084)
IF EXISTS(SELECT * FROM TAS085 WHERE ObjectNo = 1 AND HandleNo = '207') DELETE FROM TAS085 WHERE ObjectNo = 1 AND HandleNo = '207'

#: objects open to a product and an operator (TAS083, TAS084)
IF NOT EXISTS(SELECT * FROM TAS085 WHERE ObjectNo = 1 AND HandleNo = '207') INSERT INTO TAS085(ObjectNo,HandleNo)VALUES( 1,'207')

#: bill kinds in the menus with their own procedures (TAS030)
Select * from tas030 WHERE TAS030.IfNeedCustomProc = 1 and (dbo.tas030.IfDisplayInMenu = 1)  AND (dbo.tas030.StopUseState = 1) And BlKindNo='X1'

#: bill kinds in the menus with their own procedures (TAS030)
Select * from tas030 WHERE TAS030.IfNeedIdntNo = 1 and (dbo.tas030.IfDisplayInMenu = 1)  AND (dbo.tas030.StopUseState = 1) And BlKindNo='X1'

#: bill kinds in the menus with their own procedures (TAS030)
Select * from tas030 WHERE (dbo.tas030.IfDisplayInMenu = 1)  AND (dbo.tas030.StopUseState = 1) And BlKindNo='X1'

#: bill kinds in the menus with their own procedures (TAS030)
SELECT BlKindNo FROM TAS089 WHERE ApplicationType = 3 and BlKindNo='X1'

#: bill kinds in the menus with their own procedures (TAS030)
SELECT TAS110.CfgNo,TAS109.CfgName FROM TAS110 LEFT OUTER JOIN  TAS109 ON TAS110.CfgNo = TAS109.CfgNo WHERE TAS110.BlKindNo = ? AND IfStartUserCfg = 1

#: flow charts of the systems and the approval set-up (TAS094)
select FlowNo from TAS094 Left Join TAF201 on TAS094.SysName=TAF201.SysName WHERE SysNo='X1'

#: flow charts of the systems and the approval set-up (TAS094)
select * from  tas096 where FlowNo='X1'

#: flow charts of the systems and the approval set-up (TAS094)
select TAS096.FlowNo ,FlowName,2 as FlowType,NoPath,VAS030_01.SysNo from TAS096  INNER Join VAS030_01 On Convert(VARCHAR(10),TAS096.ObjectNo)=VAS030_01.ObjectNo  INNER JOIN TAS171 ON CONVERT(VARCHAR(20),TAS096.ObjectNo) = TAS171.SysNo  WHERE NoType = 2 AND IfMainFlow=1  AND TAS171.PrdNo='X1' and TAS096.ObjectNo='1'

#: flow charts of the systems and the approval set-up (TAS094)
SELECT tas171.flowNo,tas094.FlowName FROM TAS171 LEFT OUTER JOIN TAS094 ON TAS171.flowno=tas094.flowNo WHERE TAS171.ifMainFlow = 1 and IsNull(NoType,1)=1 and sysno ='X1' and PrdNo = 'X1' ORDER BY TAS171.listsn

#: flow charts of the systems and the approval set-up (TAS094)
select tas030.ID from tas030 inner join TAW026 on tas030.objectNo= TAW026.objectNo  where ExamineFlowIfStart=1 and BlKindNo='X1'

#: flow charts of the systems and the approval set-up (TAS094)
select DISTINCT TAF074.EmpNo as ID,EmpCode as Code,EmpNm as Name, TAF074.StopUseState,T1.NoPath from TAF074 LEFT OUTER JOIN  (SELECT TAF183.EmpNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066  ON TAF066.DeptNo=TAF183.DeptNo WHERE TAF183.StopUseState = 1 AND  TAF066.StopUseState = 1) T1 ON T1.EmpNo=TAF074.EmpNo left outer join TAQ005  on TAF074.EmpNo = TAQ005.HandlerNo WHERE  (TAQ005.LoginID <> '1' and  TAQ005.LoginID is not null)  order by EmpCode,EmpNm

#: flow charts of the systems and the approval set-up (TAS094)
SELECT FieldRegMessage FROM TAS089 WHERE BlKindNo='X1' AND ApplicationType=2

#: menu names, help and login texts (TAS007)
SELECT CfgText FROM TAS007  WHERE CfgNo like '%菜单名称'

#: menu names, help and login texts (TAS007)
SELECT CfgText FROM TAS007  WHERE CfgNo = 'X1菜单'

#: menu names, help and login texts (TAS007)
select ObjectNo,ObjectName from VAS030_04 where ObjectNo = '1'

#: menu names, help and login texts (TAS007)
select SysNo,SysName from TAF201 WHERE StopUseState=0 and PrdNo='01'

#: menu names, help and login texts (TAS007)
select * from tas183 where FormsNo= 'X1'

#: menu names, help and login texts (TAS007)
select ID from TAF201 where IfDisplayInMenu=1  and PrdNo = '01' AND EXISTS(SELECT  TOP 1 ID  FROM TAF201 AS T  WHERE T.NoPath LIKE '%/'+TAF201.SysNo+'/%' AND ISNULL(T.IfUnStopUse,0) <>1 AND T.IfDisplayInMenu=1  AND T.SysNo NOT IN (SELECT ParentSysNo FROM TAF201 WHERE ParentSysNo IS NOT NULL)  AND PrdNo = '01')

#: menu names, help and login texts (TAS007)
select * from TAS115 where objectno in ('1001','1002') and ISNULL(IfUserCfg,0)=1 and ISNULL(AdmissCfgFunctionMark,1)>0 and ISNULL(OutStartState,0)=1

#: switch values and configuration texts read at start-up (TAS114, TAS007)
SELECT CfgNo, CfgValue = CASE WHEN ( TAS114.OutStartState=1 And ISNULL(IfUserCfg,0)=1 ) THEN ISNULL(convert(varchar(10),TAS114.StopUseState),ISNULL(TAS114.CfgValue,0)) ELSE ISNULL(TAS114.CfgValue,0) END,[Exp] FROM TAS114

#: switch values and configuration texts read at start-up (TAS114, TAS007)
Update TAS114 Set StopUseState='1' Where CfgNO='X1'

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VBC003 where Blkindno=:Blkindno and BLNo=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VBC013 where ShiftToBlkindno=:Blkindno and ShiftToBN=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select DISTINCT VBC009.* from VBC009 LEFT OUTER JOIN TBC039 ON TBC039.BlNo = VBC009.BlNo where TBC039.ShiftToBlkindno=:Blkindno and TBC039.ShiftToBlNo=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select DISTINCT VBC009.* from VBC009 LEFT OUTER JOIN TBC039 ON TBC039.ShiftToBlNo = VBC009.BlNo where TBC039.Blkindno =:Blkindno and TBC039.BlNo=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select DISTINCT vba001.* from vba001 right outer join tba017 on tba017.StockBN = vba001.blno where vba001.ShiftToBlkindno=:Blkindno and tba017.PlanBN=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VBA006_RtnSum where CancelRtnStateNo=1 and BlKindNo=:Blkindno and BLNo=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select DISTINCT SellBN AS BlNo from TBC018 where (1=1 or BlnBN =:Blkindno) and BlnBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select DISTINCT ReturnInBN AS BlNo from TBC018 where (1=1 or BlnBN =:Blkindno) and BlnBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from vcc010 where ''!=:blkindno and PayBN=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VCB002 where UniteSplitBlNo=:blno and UniteSplitMark='F'

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select *  from VCB002 where UniteSplitBlNo=:blno and UniteSplitMark='T'

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select *  from VCB002 where PayBN=:blno and UniteSplitMark='F'

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VCB002 where PayBN=:blno and UniteSplitMark='T'

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VBA010 where ShiftOutBlkindno =:Blkindno and ShiftOutBlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VBA001 where ShiftOutBlkindno =:Blkindno and ShiftOutBlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select VBC013.* from VBC013 left outer join TBC005 on  VBC013.ShiftToBlkindno = TBC005.BlkindNo and VBC013.shifttobn = TBC005.BlNo where TBC005.ShiftToBlkindno =:Blkindno and TBC005.ShiftToBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select VBC015.* from VBC015 left outer join TBC005 on  VBC015.ShiftToBlkindno = TBC005.BlkindNo and VBC015.shifttobn = TBC005.BlNo  where TBC005.ShiftToBlkindno =:Blkindno and TBC005.ShiftToBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select DISTINCT ShiftOutBlNo AS BlNo from TBA019 where (1=1 or BlNo =:Blkindno) and BlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VEC005 where Blkindno = 'TEC005_1' and ShiftToBlKindNo =:BlKindNo and ShiftToBlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select  * from VBC034 where Blkindno=:Blkindno and AssembleBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select  * from VBC036 where Blkindno=:Blkindno and SplitBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select AdjustBlNo AS BlNo from TCB005 where OriginBlTypeNo=:blkindno and OriginBlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select ChargeExpenseNo AS BlNo from VCA004 where ''!=:Blkindno and BudgetBlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select BlNo AS BlNo from VCA010 where ''!=:Blkindno and ShiftToBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select PayBN AS BlNo from VCB002 where ''!=:Blkindno and BudgetBlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select BlNo AS BlNo from VCA002 where ''!=:Blkindno and ParentBudgetNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select RelevancyExpenseBN as blno from tbc027 where Blkindno=:Blkindno and blno=:blno and RelevancyExpenseBN is not null and RelevancyExpenseBN in (select ChargeExpenseNo from tca004)

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select DISTINCT VSCIMaster.* from VSCIMaster where ShiftToBlKindNo=:Blkindno and ShiftToBN=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select distinct vbc003.* from vbc003 left outer join tbc027 on tbc027.BlKindNo = vbc003.BlKindNo and tbc027.BlNo=vbc003.BlNo where vbc003.BlKindNo=:BlKindNo and tbc027.RelevancyExpenseBN =:BlNo

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select BlNo from  VCA002  where ''!=:BlKindNo and ContractBN =:BlNo

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select TCB002.PayBN AS BlNo from TCB002 LEFT OUTER JOIN TBC046 ON  TCB002.ContractNo=TBC046.ContractNo where ''!=:TCB002BlKindNo and TBC046.BlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select PayBN AS BlNo from TCB002 where OriginBlKindNo=:Blkindno AND OriginBlNo=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select BudgetBlNo AS BlNo from VCB020 where  BlNo=:BlNo AND BudgetBlNo IS NOT NULL

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select BlNo from VCB020 where BudgetBlNo=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
SELECT TBA004.* FROM TBA004 LEFT OUTER JOIN TBC046 ON TBA004.InvVerifyNo=TBC046.InvVerifyNo  WHERE (TBC046.BlKindNo ='TBC046_1' OR TBC046.BlKindNo ='TBC046_2') AND TBC046.InvVerifyNo  IS NOT NULL and TBC046.BlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
SELECT TBB004.InvNo AS BlNo FROM TBB004 LEFT OUTER JOIN TBC046 ON TBB004.InvVerifyNo=TBC046.InvVerifyNo  WHERE TBC046.BlKindNo ='TBC046_3' AND TBC046.InvVerifyNo  IS NOT NULL and TBC046.BlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select TCB001.GathBN AS BlNo from TCB001 where ''!=:BlkindNo and ContractBN =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select OriginBlNo AS BlNo from TCB002 where OriginBlkindNo ='TCB020' AND PayBN=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VCB020 where ContractBN=:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select * from VBC046_4 WHERE Blkindno =:Blkindno and BlNo =:blno

#: bills that refer to a bill, checked before it changes (VBC003 and the like)
select PayBN AS BlNo from VCB002 WHERE ';'+OriginBlNo like '%;' + :blno + '(%'

#: check and audit history of a bill (TAS034)
SELECT EmpNm,AffirmTime,TAS034.HandleNo,TAS034.BlProcStateNo,BlProcStateName FROM TAS034 LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAS034.AffirmManNo LEFT OUTER JOIN TAS032 ON TAS032.BlProcStateNo = TAS034.BlProcStateNo WHERE BlKindNo = 'X1' AND BlNo = 'X1' ORDER BY AffirmTime

#: check and audit history of a bill (TAS034)
SELECT ExamineManNm EmpNm,ExamineTime AffirmTime,HandleNo, PerformAfterStateNo BlProcStateNo,BlProcStateName FROM VAW021_01  LEFT OUTER JOIN TAS032 ON PerformAfterStateNo=BlProcStateNo WHERE BlKindNo = 'X1' AND BlNo = 'X1' ORDER BY ExamineTime

#: check and audit history of a bill (TAS034)
SELECT EmpNm,AffirmTime,TAW025.BlProcStateNo,BlProcStateName FROM TAW025  LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAW025.AffirmManNo LEFT OUTER JOIN  TAS032 ON TAS032.BlProcStateNo = TAW025.BlProcStateNo WHERE  BlKindNo = 'X1' AND BlNo = 'X1' ORDER BY AffirmTime

#: stock on hand and cost of bill rows (TBC017)
select * from TBC017

#: balances of cash and bank accounts (TAC009)
select isnull(MinusBalanceMark,0) as MinusBalanceMark from  tac009 where AccountNo= 'X1'

#: operations of a form and their buttons (TAS053)
select TAS053.HandleNo,Temp2.RelevancyHandleNo,Temp2.HandleType,Temp2.ButtonMark from TAS053  left outer join(  SELECT ID, HandleNo, HandleName, ButtonMark, SysNo AS ObjectType, IfPopeContl, HandleType,RelevancyHandleNo FROM dbo.TAQ003 Where IfPopeContl = 1  UNION  SELECT ID, HandleNo, HandleName, ButtonMark, SysNo AS ObjectType, IfPopeContl, HandleType,RelevancyHandleNo FROM dbo.TAQ003 Where RelevancyHandleNo in (  select HandleNo from taq003 where HandleType=2 and  IfPopeContl = 1)  )Temp2 ON TAS053.HandleNo = Temp2.HandleNo where TAS053.ObjectNo=?  order by TAS053.HandleNo

#: checks before accounts, assets and bills are deleted (TCB002 and others)
Select top 1 SquareManAccountNo From TCB002 Where SquareManAccountNo = ?

#: checks before accounts, assets and bills are deleted (TCB002 and others)
select * from TAC009 where StopUseState = 0 AND AccountNo = 'X1'

#: checks before accounts, assets and bills are deleted (TCB002 and others)
SELECT * FROM TCC004 WHERE OperationCheckoutState = 1 and ComNo is NULL order by YearFen desc,MonthFen desc

#: checks before accounts, assets and bills are deleted (TCB002 and others)
Select Top 1 * from tcc004 where MoneyCheckoutState= 1 and ComNo = ? order by yearfen DESC,monthfen DESC

#: checks before accounts, assets and bills are deleted (TCB002 and others)
select max(YearFen * 12 + MonthFen - 1) as MonthFen from tcc004 where comno = 'X1' and BankrollCheckoutState = 1

#: checks before accounts, assets and bills are deleted (TCB002 and others)
SELECT BlKindNo,TableName FROM TAS030

#: checks before accounts, assets and bills are deleted (TCB002 and others)
select BlNo,BlKindNo,PayBN from TCC010 where BlNo In (?)

#: checks before accounts, assets and bills are deleted (TCB002 and others)
select * from TCD015 where BankrollSysNo in (?)

#: checks before accounts, assets and bills are deleted (TCB002 and others)
SELECT SUM(Num) AS Num FROM ( SELECT DepositaryNo,PrdWithinNo,Num FROM TBC014 UNION ALL SELECT DepositaryNo,PrdWithinNo,-Num FROM TBC016 UNION ALL SELECT MoveOutDepositaryNo,PrdWithInNo,-Num FROM TBA016 UNION ALL SELECT MoveInDepositaryNo,PrdWithInNo,Num FROM TBA016 ) AS TEMP1 Where Num <> 0 and DepositaryNo = ? GROUP BY DepositaryNo,PrdWithinNo

#: checks before accounts, assets and bills are deleted (TCB002 and others)
SELECT BlNo,Balance FROM VCA002_04 WHERE BlNo = ?

#: checks before accounts, assets and bills are deleted (TCB002 and others)
SELECT ISNULL(SUM(ApplyPaySum),0) AS SQSum FROM TCB020 WHERE BlNo <> ? AND BudgetBlNo = ? AND BlNo NOT IN (SELECT OriginBlNo FROM TCB002 WHERE OriginBlKindNo='TCB020')

#: currency of accounts and exchange rates (TAC009)
SELECT AccountNo,MoneyKindNo FROM TAC009 WHERE AccountNo=? OR AccountNo=?

#: currency of accounts and exchange rates (TAC009)
select top 1 ExchangeRate from tac063 where MoneyKindNo='X1'   and exchangeRateDt<='2024-01-31 23:59:59' order by exchangeRateDt desc

#: currency of accounts and exchange rates (TAC009)
select DISTINCT MoneyKindNo from TAC009 where ISNULL(MoneyKindNo,'')<>''

#: product classes removed, and layers of bills of material (TAF068)
UPDATE TAF068 SET BrdClsNo = '' WHERE PrdWithinNo IN (?)

#: product classes removed, and layers of bills of material (TAF068)
UPDATE TAF068 SET PrdCatenaNo = NULL WHERE PrdWithinNo IN (?)

#: product classes removed, and layers of bills of material (TAF068)
DELETE FROM TAF065 WHERE BrdClsNo IN (?)

#: product classes removed, and layers of bills of material (TAF068)
DELETE FROM TAF075 WHERE ClsNo IN (?)

#: product classes removed, and layers of bills of material (TAF068)
DELETE FROM TAF075 WHERE BrdNo IN (?)

#: product classes removed, and layers of bills of material (TAF068)
DELETE FROM TAF075 WHERE BrdClsNo IN (?)

#: product classes removed, and layers of bills of material (TAF068)
SELECT BOMLayerNum,InclusiveprdNo,FinishedProductMark,PartsMark FROM TEA012  INNER JOIN TEA011 ON TEA011.BOMNo = TEA012.BOMNo  LEFT OUTER JOIN TAF068 ON TAF068.PrdWithinNo = TEA012.InclusiveprdNo  WHERE TEA011.PrdWithinNo = 1

#: product classes removed, and layers of bills of material (TAF068)
SELECT distinct PrdWithinNo as ParentPrd FROM dbo.TBC030 WHERE ((BlKindNo = 'TEC005') OR (BlKindNo = 'TBC034' and PrdWithinNo in (select PrdWithinNo from tbc034 where BlNo=tbc030.BlNo)))

#: product classes removed, and layers of bills of material (TAF068)
select tec005_1.PrdWithinNo as ParentPrd,tec007_1.PrdWithinNo from (select * from tbc030 where tbc030.BlKindNo='TEC007') TEC007_1  left outer join (select * from tbc030 where BlKindNo='tec005') tec005_1  on tec005_1.ArrangeProBN=TEC007_1.ArrangeProBN union select  TBC034.PrdWithinNo as ParentPrd,TBC035.InclusivePrdNo as PrdWithinNo from tbc034 left outer join TBC035 on TBC034.AssembleBN=TBC035.AssembleBN where TBC034.AssembleBN in (select BlNo from tbc030 where tbc030.BlKindNo=TBC034.BlKindNo)

#: product classes removed, and layers of bills of material (TAF068)
Update TBC030 SET PrdBOMLayerNum = 0 where (BlKindNo='TEC007' or BlKindNo = 'TBC034') and PrdWithinNo not in (SELECT distinct PrdWithinNo  FROM dbo.TBC030 WHERE ((BlKindNo = 'TEC005') OR (BlKindNo = 'TBC034' and PrdWithinNo in (select PrdWithinNo from tbc034 where BlNo=tbc030.BlNo))))         UPDATE TBC030 SET PrdBOMLayerNum = CASE WHEN ISNULL((SELECT DISTINCT Prdwithinno FROM TBC030 T  WHERE T.BlKindNo = 'TEC007' AND TBC030.ArrangeProBN = T.ArrangeProBN AND TBC030.Prdwithinno = T.Prdwithinno),'') <> '' THEN (SELECT DISTINCT PrdBOMLayerNum FROM TBC030 T30 WHERE T30.BlKindNo = 'TEC007' AND  TBC030.ArrangeProBN = T30.ArrangeProBN AND TBC030.Prdwithinno = T30.Prdwithinno)  ELSE TBC030.PrdBOMLayerNum END WHERE TBC030.BlKindNo IN ('TEC001','TEC001_1')

#: print permission marks of bills (TAF198)
if exists (Select * From TAF198 Where BlKindNo = 'X1' and BlNo = 'X1') Update TAF198 Set AdmissMark = 0 where BlKindNo = 'X1' and BlNo = 'X1' else Insert Into TAF198(BlKindNo,BlNo,AdmissMark) Values('X1','X1',0)

#: print permission marks of bills (TAF198)
Insert Into TAF198(BlKindNo,BlNo,AdmissMark) Values(?,?,0)

#: print permission marks of bills (TAF198)
Select AdmissMark From TAF198 Where BlKindNo = ? and BlNo = ?

#: print permission marks of bills (TAF198)
Select BlNo,AdmissMark From TAF198 Where BlKindNo = ? and BlNo IN (?)

#: changes of names and numbers logged (TAS061)
INSERT INTO TAS061 (NoType,[No],PrimaryName,HandlerNo,HandleTime) VALUES (?,?,?,?,GETDATE())

#: dataset helpers: rows of a bill view (VAF208)
select * from VAF208 where BlNo = ? and  BlKindNo = ?

#: small lookups: systems of the products (TAF201)
SELECT SysNo From TAF201 WHERE PrdNo IN ('1001','1002')

#: small lookups: systems of the products (TAF201)
Select MessageReg From VAX017_MobileNo where ManNo = ?

#: small lookups: systems of the products (TAF201)
select StartState from tas082 where CfgProjNo=?

#: small lookups: systems of the products (TAF201)
SELECT TEMP2.ReportProjNo,ReportName,ReportProjName FROM (SELECT ReportNo,ReportName FROM TAF220 UNION SELECT TemplateNo,TemplateName FROM TAC061) AS TEMP1 INNER JOIN (SELECT ReportNo,ReportProjNo,ReportProjName FROM TAF221 UNION SELECT TemplateNo,ReportProjNo,ReportProjName FROM TAC028) AS TEMP2 ON TEMP1.ReportNo = TEMP2.ReportNo INNER JOIN TAF222 ON TEMP2.ReportProjNo = TAF222.ReportProjNo WHERE    Expressions LIKE '%X1+%' OR Expressions LIKE '%X1-%' OR Expressions LIKE '%X1*%' OR Expressions LIKE '%X1/%' OR Expressions LIKE '%X1)%' OR Expressions LIKE '%X1 %' OR Expressions LIKE '%X1'

#: small lookups: systems of the products (TAF201)
DELETE FROM TAF222 WHERE ReportProjNo IN(?)

#: field captions from the data dictionary (TAS002, TAS005)
SELECT FieldName, FieldDisplayName FROM (SELECT TableName,FieldName, FieldDisplayName FROM TAS002  UNION ALL  SELECT ViewName,FieldName, FieldChsName FROM TAS005) AS TEMP1 WHERE TableName = 'X1'

#: objects of bill kinds still in use (VAS030_01)
select vas030_01.ObjectNo from vas030_01 left join taf201 on vas030_01.sysno=taf201.sysno  where blkindno in(?) and vas030_01.StopUseState=1 and taf201.StopUseState=1 and vas030_01.PrdNo= ?

#: objects of bill kinds still in use (VAS030_01)
select * from TAS053 Left Outer join VAQ003_1  ON TAS053.HandleNo = VAQ003_1.HandleNo where VAQ003_1.HandleNo is not null  and TAS053.ObjectNo= ?

#: objects of bill kinds still in use (VAS030_01)
select HandleNo from tas085 where ObjectNo= ?

#: objects of bill kinds still in use (VAS030_01)
SELECT * FROM VAS030_01 WHERE Objectno='1' AND  SySno IN (SELECT TAF201.SySno FROM TAF201,(SELECT SysNo FROM TAF201 WHERE  (SELECT ','+PopeSysAggre+',' FROM TAQ005 WHERE loginID='1') like '%,'+SysNo+',%') TAF201_1  WHERE TAF201.NoPath like '%/'+TAF201_1.SysNo+'/%')

#: objects of bill kinds still in use (VAS030_01)
select PopeSysAggre from taq005  where LoginID=?

#: objects of bill kinds still in use (VAS030_01)
select * from vas030_01 where ObjectNo =? and (?)

#: approval lists: steps waiting and steps done (TAW021)
SELECT HandleNo FROM TAW021 WHERE DealWithExamineMark=1 AND AlreadyExamineMark=0  AND BlKindNo = 'X1' AND BlNo = 'X1'

#: approval lists: steps waiting and steps done (TAW021)
SELECT DISTINCT BlNo FROM TAW021

#: approval lists: steps waiting and steps done (TAW021)
SELECT DISTINCT BlNo FROM TAW025

#: approval lists: steps waiting and steps done (TAW021)
SELECT Top 1 * FROM TAS089 WHERE AppLicationType=1  AND BlkindNo=?

#: approval lists: steps waiting and steps done (TAW021)
SELECT * FROM TAS089 WHERE AppLicationType=1  AND BlkindNo=?

#: approval lists: steps waiting and steps done (TAW021)
SELECT * FROM TAS030 WHERE IfNeedCustomProc = 1 AND BlKindNo = ?

#: approval lists: steps waiting and steps done (TAW021)
Select EmpNo,EmpNm from taf074

#: saved column schemes of grids (TAS068)
select IndividuationText from tas068 where HandlerNo=? and  FormsMark=? and IndividuationType ='19' and TableMark=?

#: budgets against spending (TCA003)
SELECT TCA003.BlNo,TCA003.BudgetSubjectNo,TAC001.ChargeSubjectCode AS BudgetSubjectCode,TAC001.ChargeSubjectName AS BudgetSubjectName,TCA003.BudgetSum,TCA003.AdjSum AS OverBudgetSum FROM TCA003 LEFT OUTER JOIN TAC001 ON TCA003.BudgetSubjectNo = TAC001.ChargeSubjectNo WHERE TCA003.BlNo = 'X1'

#: budgets against spending (TCA003)
SELECT t1.*,TAC001.ChargeSubjectCode AS BudgetSubjectCode,TAC001.ChargeSubjectName AS BudgetSubjectName FROM (SELECT TCA011.ShiftToBN AS BlNo,TCA011.PayOutChargeSubjectNo AS BudgetSubjectNo,SUM(ISNULL(AdjSum,0)) AS AdjSum FROM TCA011 LEFT OUTER JOIN TCA010 ON TCA011.BlNo = TCA010.BlNo WHERE TCA010.BlProcStateNo = 'REA' Group BY TCA011.ShiftToBN,TCA011.PayOutChargeSubjectNo) t1 LEFT OUTER JOIN TAC001 ON t1.BudgetSubjectNo = TAC001.ChargeSubjectNo WHERE t1.BlNo = 'X1'

#: budgets against spending (TCA003)
SELECT TCA003.*,TCA002.ParentBudgetNo,TCA002.BlActStateNo FROM TCA003 LEFT OUTER JOIN TCA002 ON TCA003.BlNo = TCA002.BlNo WHERE TCA002.ParentBudgetNo = ?

#: budgets against spending (TCA003)
SELECT t1.*,TCA002_1.BlActStateNo FROM ( SELECT TCA011.ShiftToBN AS BlNo,TCA011.PayOutChargeSubjectNo AS BudgetSubjectNo,ISNULL(SUM(TCA011.AdjSum),0) AS AdjSum FROM TCA011 LEFT OUTER JOIN TCA010 ON TCA011.BlNo = TCA010.BlNo LEFT OUTER JOIN TCA002 ON TCA011.ShiftToBN = TCA002.BlNo WHERE TCA010.BlProcStateNo = 'REA' AND TCA002.ParentBudgetNo = ? Group BY TCA011.ShiftToBN,TCA011.PayOutChargeSubjectNo) t1 LEFT OUTER JOIN TCA002 TCA002_1 ON t1.BlNo = TCA002_1.BlNo

#: budgets against spending (TCA003)
SELECT TCA004_1.BudgetBlNo,TCA003_1.BudgetSubjectNo AS BudgetBlSubjectNo,SUM(TCA004_1.ExpenseSum) AS ExpenseSum FROM( SELECT TCA004.BudgetBlNo,TCA004.BudgetSubjectNo,TCA004.ExpenseSum       FROM TCA004 LEFT OUTER JOIN TCA002 ON TCA004.BudgetBlNo = TCA002.BlNo       WHERE TCA004.BudgetBlNo IS NOT NULL AND TCA004.BudgetBlNo <> '' AND TCA004.BlProcStateNo IN ('REA','INS','STA')             AND TCA002.ParentBudgetNo = ?) TCA004_1 LEFT OUTER JOIN TAC001 ON TCA004_1.BudgetSubjectNo = TAC001.ChargeSubjectNo LEFT OUTER JOIN (SELECT BlNo,BudgetSubjectNo FROM TCA003 UNION SELECT ShiftToBN AS BlNo,PayoutChargeSubjectNo AS BudgetSubjectNo FROM TCA011) TCA003_1 ON TCA003_1.BlNo = TCA004_1.BudgetBlNo AND TAC001.Nopath LIKE '%/'+TCA003_1.BudgetSubjectNo+'/%' GROUP BY TCA004_1.BudgetBlNo,TCA003_1.BudgetSubjectNo

#: budgets against spending (TCA003)
SELECT VAC002.BudgetSubjectNo,TAC001.ChargeSubjectCode AS BudgetSubjectCode,VAC002.BudgetSubjectName FROM VAC002 LEFT JOIN TAC001 ON VAC002.BudgetSubjectNo = TAC001.ChargeSubjectNo WHERE VAC002.BudgetKindNo = (SELECT BudgetKindNo FROM TCA002 WHERE BlNo = ?)

#: budgets against spending (TCA003)
SELECT ParentBudgetNo FROM TCA002 WHERE BlNo = ?

#: budgets against spending (TCA003)
SELECT TOP 1 ID FROM TCA002 WHERE ParentBudgetNo = ?

#: stock confirmation, last cost and default contacts (TBC015)
select blno from tbc015 where shifttobn=?

#: stock confirmation, last cost and default contacts (TBC015)
UPDATE TBC015 SET BlProcStateNo='END',AffirmManNo=?,AffirmTime=GetDate() WHERE BlNo IN (SELECT OutBlNo FROM VBC013_07 WHERE InBlNo IN ( SELECT BlNo FROM TBC013 WHERE ShiftToBN=? and BlProcStateNo = 'REA' and (OperationTypeNo <> '') and BlNo not in (Select DISTINCT BlNo From TBC014 Where (DepositaryNo = '' or DepositaryNo is null) and ShiftToBn=?))) AND ShiftToBlKindNo IN ('TBC034','TBC036','TBC001_4','TBC003_3','TBC009_5','TBC005_4')

#: stock confirmation, last cost and default contacts (TBC015)
Update TBC013 SET BlProcStateNo='END',AffirmManNo=?,AffirmTime=GetDate() where blno=?

#: stock confirmation, last cost and default contacts (TBC015)
UPDATE TBC015 SET BlProcStateNo='REA',AffirmManNo=null,AffirmTime=null WHERE ShiftToBn in (?)  and BlNo in(?) AND BlProcStateNo='END'

#: stock confirmation, last cost and default contacts (TBC015)
UPDATE TBC015 SET BlProcStateNo='REA',AffirmManNo=NULL,AffirmTime=NULL  WHERE BlNo IN (SELECT OutBlNo FROM VBC013_07 WHERE InBlNo IN  (SELECT BlNo FROM TBC013 WHERE BlNo in(?) AND BlProcStateNo='END')) AND ShiftToBlKindNo IN  ('TBC034','TBC036','TBC001_4','TBC003_3','TBC009_5','TBC005_4')

#: stock confirmation, last cost and default contacts (TBC015)
UPDATE TBC013 SET BlProcStateNo='REA',AffirmManNo=null,AffirmTime=null  WHERE ShiftToBn in (?) AND BlProcStateNo='END' and BlNo  in (?)

#: stock confirmation, last cost and default contacts (TBC015)
SELECT CostPrice=( sum(CostSum)/sum(Num)) FROM ( SELECT * FROM ( SELECT top 1 CostSum,Num  FROM TBC031  WHERE TBC031.ComNo=? ) as temp0 ) as temp1

#: stock confirmation, last cost and default contacts (TBC015)
SELECT IfInurePrint FROM TAF200 WHERE BlStyle = ? AND SuiteName = ?

#: stock confirmation, last cost and default contacts (TBC015)
UPDATE TBD030 SET IfReceiveInvAddress=0 WHERE ExteriorUnitNo='X1' AND ExteriorUnitAddressNo<>'X1'

#: stock confirmation, last cost and default contacts (TBC015)
UPDATE TAD003 SET IfReceiveInvDept=0 WHERE CustNo='X1' AND CustDeptNo<>'X1'

#: bill forms: settings of the kind when a form opens (TAS030)
select * from tas030 where BlKindNo = ?

#: bill forms: empty shapes of the queries
select BlNO = '' where 1=2

#: vouchers of bills (TCC007)
Select VoucherID,BlKindNo,BlNo From TCC007

#: vouchers of bills (TCC007)
select count(*) as mans from taw004 where BlTypeNo='X1' and BlNo='X1'

#: detail tabs an operator may see (TAQ016)
SELECT SepPagesNo,HandleNo FROM TAQ016 WHERE LoginID = ? AND ObjectNo= ?

#: lookups of the detail rows' rule (VBB004_1)
Select * FROM VBB004_1

#: sort choices of result grids (TLA022)
SELECT ConverseClassShiftID AS ID,ShiftName AS Name FROM TLA022 ORDER BY ListSn

#: code-table forms: report templates and filters (TAF344)
SELECT TAF225.ReportTemplateNo,ReportTemplateName,ReportTemplateExp FROM TAF344 LEFT OUTER JOIN TAF225 ON TAF344.ReportTemplateNo=TAF225.ReportTemplateNo LEFT JOIN TAQ005 ON TAF225.ReportHandlerNo=TAQ005.HandlerNo WHERE ObjectKind='2'  AND UserNo=?  AND TAF225.ReportObjectNo=? ORDER BY ListSn

#: code-table forms: report templates and filters (TAF344)
SELECT TOP 1 * FROM TAS071 WHERE ObjectNo=?

#: code-table forms: settings of the input dialog (TAS144)
SELECT * FROM TAS144

#: detail rows imported from source bills (VBF002)
SELECT * FROM VBF002 WHERE ShiftState=0

#: framework/data/bills TBillPool: importance marks (TAF313)
IF NOT EXISTS(SELECT * FROM TAF313 WHERE DataType = 1 AND ObjectKindNo = 'X1' AND RegNo = 'X1' AND RelevancyManNo = 'X1' AND PutInManNo = 'X1') INSERT TAF313 VALUES (1,'X1','X1','X1','X1',1) ELSE UPDATE TAF313 SET ImportDegreeNo = 1 WHERE DataType = 1 AND ObjectKindNo = 'X1' AND RegNo = 'X1' AND RelevancyManNo = 'X1' AND PutInManNo = 'X1';

#: product classes removed, and layers of bills of material (TAF068)
SELECT * FROM (SELECT PrdWithinNo,TAF068.PrdCatenaNo,TAF068.BrdClsNo,TAF075.BrdNo,TAF075.ClsNo,TAF075_1.BrdClsNo as CatenaBrdClsNo,TAF075_1.BrdNo AS CatenaBrdNo,TAF075_1.ClsNo AS CatenaClsNo FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF068.BrdClsNo = TAF075.BrdClsNo LEFT OUTER JOIN TAF065 ON TAF065.PrdCatenaNo = TAF068.PrdCatenaNo LEFT OUTER JOIN TAF075 TAF075_1 ON TAF075_1.BrdClsNo = TAF065.BrdClsNo) AS TT WHERE BrdNo = ?

#: product classes removed, and layers of bills of material (TAF068)
SELECT * FROM (SELECT PrdCatenaNo,TAF065.BrdClsNo,TAF075.BrdNo,TAF075.ClsNo FROM TAF065 LEFT OUTER JOIN TAF075 ON TAF065.BrdClsNo = TAF075.BrdClsNo) AS TEMP WHERE ClsNo = ?

#: product classes removed, and layers of bills of material (TAF068)
SELECT BrdClsNo,BrdNo,ClsNo FROM TAF075 WHERE ClsNo = ?

#: closed months of the accounts
SELECT TOP 1 * FROM (       SELECT *,YearMonth=CONVERT(VARCHar(4),YearFen)+CASE WHEN MonthFen<10 THEN '0'+CONVERT(VARCHAR,MonthFen) ELSE CONVERT(VARCHAR,MonthFen) END   FROM TCC004 ) TCC004 WHERE ComNo = 'X1' and BankrollCheckoutState = 1 ORDER BY YearMonth DESC

#: bill numbers of the rows chosen in a list
SELECT BlNo AS BlNo FROM (SELECT TOP 100 PERCENT BlNo FROM TBC015 ORDER BY BlNo) TableBlNo

#: code-table forms: empty copy of the query (TAF071)
select * from (select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState,ExteriorUnitAreaNo from TAF071 ) as tmp where 1=2

#: tree code tables: children of a record (VAF120)
 select id from (select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,CAUnitTypeNo,ExteriorUnitAreaNo,SquareManNo,StopUseState from VAF120) as TEST where SquareManNo = 'X1'

#: tree code tables: records under a parent (TAF066)
 select * from (select DeptNo as ID,DeptCode as Code,DeptNm as Name,UP as ParentNo,NoPath,ListSn,StopUseState from TAF066) as TEST where ParentNo = 'X1'

#: query bills: empty copy of the master query (TAF022)
select * from (select * from TAF022) as tmp where 1=2

#: checks before accounts, assets and bills are deleted (TCB002 and others)
SELECT * FROM TCB020 WHERE BlNo='X1' AND (year(ApplyDt)*12 + month(ApplyDt))<=(select max(YearFen*12 +MonthFen) FROM TCC004 where comno='01' and BankrollCheckoutState = 1)

#: category names rebuilt after a class changes (TAF075)
UPDATE TAF075 SET TAF075.BrdClsName=TAF064.PrdBrdNm+TAF067.ClsName,  TAF075.BrdClsCode=TAF064.PrdBrdCode+TAF067.ClsCd FROM TAF075         LEFT OUTER JOIN TAF064 ON TAF064.PrdBrdNo=TAF075.BrdNo               LEFT OUTER JOIN TAF067 ON TAF067.ClsNo=TAF075.ClsNo                  WHERE TAF075.StopUseState=1 AND TAF075.ClsNo=?

#: category names rebuilt after a brand changes (TAF075)
UPDATE TAF075 SET TAF075.BrdClsName=TAF064.PrdBrdNm+TAF067.ClsName,  TAF075.BrdClsCode=TAF064.PrdBrdCode+TAF067.ClsCd FROM TAF075         LEFT OUTER JOIN TAF064 ON TAF064.PrdBrdNo=TAF075.BrdNo               LEFT OUTER JOIN TAF067 ON TAF067.ClsNo=TAF075.ClsNo                  WHERE TAF075.StopUseState=1 AND TAF064.PrdBrdNo=?

#: leaf marks of the product class tree (TAF067)
UPDATE TAF067 SET LastClsMark=0 WHERE EXISTS(SELECT ClsNo FROM TAF067 TAF067_1 WHERE TAF067_1.ParentClsNo=TAF067.ClsNo)  UPDATE TAF067 SET LastClsMark=1 WHERE NOT EXISTS(SELECT ClsNo FROM TAF067 TAF067_1 WHERE TAF067_1.ParentClsNo=TAF067.ClsNo)

# Statements of the menu, rights, approval, account, current-account, document and
# help routines over the tables the account set holds.

#: shared data services
select LoginId,HandlerNo,HandlerTypeNo From TAQ005 where HandlerNo = 'X1'

#: shared data services
select * from TAS178 where PrdNo = 1

#: bill data layer
Select Distinct BlKindNo From TCC007 Where VoucherID = 'X1'

#: bill data layer
SELECT RelevancyType,TAS030.BlKindName,TAS101.*  FROM TAS100 INNER JOIN TAS101 ON  TAS100.RegMessageNo = TAS101.RegMessageNo  LEFT JOIN TAS030 ON  TAS100.BlKindNo = TAS030.BlKindNo  WHERE TAS100.BlKindNo='X1'

#: bill data layer
Select * from TAF089 where ManageEmpNo = 'X1'

#: bill data layer
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name,AuditMark from TAS030 where (convert(varchar(20),TAS030.ObjectNo) not in('X1')) order by BlKindNo,BlKindName

#: bill data layer
select BlKindNo as ID,BlKindNo as Code,BlKindName as Name from TAS030 where (convert(varchar(20),TAS030.ObjectNo) not in('X1')) order by Code,Name

#: bill data layer
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 Where IfNeedOperationType = 1 AND ((convert(varchar(20),TAS030.ObjectNo) not in('X1'))) order by BlKindNo,BlKindName

#: bill data layer
select BlKindNo as ID,BlKindNo as Code,BlKindName as Name from TAS030 where BlKindNo in('TCB001_2','TCB001_1','TCB002_2','TCB002_1','TCA004','TCB007_1','TCB007_2','TCB007_3','TCB007_4') AND (convert(varchar(20),TAS030.ObjectNo) not in('X1')) order by Code,Name

#: bill data layer
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in (select distinct BlKindNo from TCC010) AND (convert(varchar(20),TAS030.ObjectNo) not in('X1')) order by BlKindName

#: bill data layer
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in ('TBC003','TBC003_2','TBC003_3','TBC003_4','TBC003_5','TCB001_2','TCB002_2','TCB001_1','TCB002_1') AND (convert(varchar(20),TAS030.ObjectNo) not in('X1')) order by BlKindName

#: bill data layer
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in ('TBC001','TBC001_2','TBC001_3','TBC001_4','TCB001_2','TCB002_2','TCB001_1','TCB002_1','TBA004') AND (convert(varchar(20),TAS030.ObjectNo) not in('X1')) order by BlKindName

#: bill data layer
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in ('TCA004','TCB002_2','TCB002_1') AND (convert(varchar(20),TAS030.ObjectNo) not in('X1')) order by BlKindName

#: bill data layer
SELECT DISTINCT BlKindNo as ID,BlKindCode as Code,BlKindName as Name,TAS030_TEMP.StopUseState,TAS030_TEMP.IfDisplayInMenu FROM  (SELECT * FROM TAS030 WHERE ExamineFlowIfStart =1  and BlKindNo in (select BlKindNo from tas089 where ApplicationType=3 and IsNULL(FieldRegMessage,'') <> '')  ) AS TAS030_TEMP  LEFT OUTER JOIN TAS067 ON TAS067.ObjectNo = TAS030_TEMP.ObjectNo  LEFT OUTER JOIN TAF201 ON TAS067.SysNo = TAF201.SysNo  WHERE TAF201.SysNo is not null and (convert(varchar(20),TAS030_TEMP.ObjectNo) not in('X1'))  UNION  SELECT '-1' AS ID ,'  ' AS Code,'<全  部>' AS Name, convert(bit,1) as StopUseState,convert(bit,1) as IfDisplayInMenu  ORDER by Code,Name

#: bill data layer
SELECT BlKindNo as ID,BlKindCode as Code,BlKindName as Name,NoPath,TAS030_TEMP.StopUseState,TAS030_TEMP.IfDisplayInMenu FROM  (SELECT * FROM TAS030 WHERE BlKindNo IN (SELECT BlKindNo FROM TAS033)) AS TAS030_TEMP  LEFT OUTER JOIN TAS067 ON TAS067.ObjectNo = TAS030_TEMP.ObjectNo  LEFT OUTER JOIN TAF201 ON TAS067.SysNo = TAF201.SysNo  WHERE PrdNo = 'X1' AND (convert(varchar(20),TAS030_TEMP.ObjectNo) not in('X1'))  ORDER by BlKindName

#: bill data layer
select BlKindNo as ID,BlKindCode as Code,BlKindName as Name,taf201.listsn from TAS030  left outer join TAS067 on TAS030.ObjectNo = TAS067.ObjectNo left outer join taf201  ON TAF201.SysNo = TAS067.SysNo  where BlKindNo in  ('TCB007_1','TCB007_2','TCB007_3','TCB007_4','TCB001_2','TCB002_2','TCB001_1','TCB002_1')  and TAF201.PrdNo = 'X1' AND (convert(varchar(20),TAS030.ObjectNo) not in('X1'))  order by taf201.listsn,TAS067.sn

#: bill data layer
Select -1 AS id,'ALL' AS Code,'全部系统' AS name,'' as parentno,'' as nopath,'' as sysname,null as ListSn,'' AS PrdNo  union all select SysNo as id,SysCode as code,SysName as name,ParentSysNo as ParentNo,Nopath,(case when (SysCode is null) or (SysCode='') then SysName else SysCode+' ' +SysName end) as DisPlayTreeList,ListSn,PrdNo from taf201 where TAF201.PrdNo = 'X1' order by ListSn,id

#: bill data layer
SELECT DISTINCT TAC009.AccountNo as ID,TAC009.AccountName as name ,'' as Code, TAC009.OpenAccountBank, TAC009.Accounts,  TAC009.BankCashMark,TAC009.ComNo,TAC010.ContlMark,TAC009.StopUseState FROM TAC009  LEFT OUTER JOIN TAC010 ON TAC009.AccountNo = TAC010.AccountNo where EmpNo='1' or 0='1' order by Code,Name

#: bill data layer
Select * From TBC039 Where BlNo = 'X1'

#: bill data layer
Select * from TBC039 where BlKindNo = 'X1'

#: bill data layer
DELETE FROM TAS098 WHERE ImprintNo= (SELECT ImprintNo FROM TAS097 WHERE BlKindNo='1' AND BlNo='1'  AND ParticularTableMark='1' AND EditionSn='1')   DELETE FROM TAS097 WHERE BlKindNo='1' AND BlNo='1'  AND ParticularTableMark='1' AND EditionSn='1'

#: bill data layer
SELECT TAS098.RowNo,TAS098.FieldName,TAS098.FieldValue FROM TAS098 LEFT OUTER JOIN  TAS097 ON TAS098.ImprintNo=TAS097.ImprintNo WHERE TAS097.BlKindNo='1' AND  TAS097.BlNo='1' AND TAS097.ParticularTableMark='1' AND TAS097.EditionSn='1'

#: bill data layer
select PhraseName from TAS001 where PhraseNo = '1'

#: bill data layer
IF NOT EXISTS(SELECT * FROM TAF313 WHERE DataType = '1' AND ObjectKindNo = '1' AND RegNo = '1' AND RelevancyManNo = '1' AND PutInManNo = '1') INSERT TAF313 VALUES ('1','1','1','1','1','1') ELSE UPDATE TAF313 SET ImportDegreeNo = '1' WHERE DataType = '1' AND ObjectKindNo = '1' AND RegNo = '1' AND RelevancyManNo = '1' AND PutInManNo = '1';

#: bill data layer
UPDATE TAF313 SET ImportDegreeNo = '1' WHERE DataType = '1' AND ObjectKindNo = '1' AND RegNo = '1' AND RelevancyManNo = '1';

#: bill data layer
DELETE FROM TAF313 WHERE DataType = '1' AND ObjectKindNo = '1' AND RegNo IN ('1') AND RelevancyManNo = '1'

#: bill data layer
SELECT RegNo FROM TAF313 WHERE DataType = 1

#: bill data layer
select * from TAC043 WHERE BankrollNo='X1'

#: bill data layer
Update TAC043 SET BankrollNoNowSn= 1

#: bill data layer
SELECT * FROM TCD005 WHERE BlKindNo='X1'

#: bill data layer
Delete TCD005 where BlKindNo='X1'

#: bill data layer
select top 1 * from TAW023 where blkindno='X1'

#: bill data layer
SELECT * FROM TAW031 WHERE blkindno='X1'

#: bill data layer
SELECT IFNeedCheck,IfNeedAudit,IfNeedAudit2,IfNeedAudit3 FROM TAS033 WHERE BlKindNo='X1'

#: bill data layer
SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = 'X1'

#: bill data layer
select ListNo,HandleNo,Sn,PerformFormerStateNo,ExamineManNo=dbo.FAW022(ListNo),OriginTypeNo from taw021  where BlKindNo='X1'

#: bill data layer
select top 1 ExamineManNo,HandleNo, Sn,PerformAfterStateNo,CancelExamManNo=dbo.FAW022(ListNo),OriginTypeNo from taw021 where BlKindNo='X1'

#: bill data layer
select top 1 * from taw021 where  DealWithExamineMark=0 and  AlreadyExamineMark=0 and BlKindNo='X1'

#: bill data layer
select top 1 * from taw021 where  DealWithExamineMark=1 and  AlreadyExamineMark=1 and BlKindNo='X1'

#: bill data layer
select TAW021.BlKindNo,TAW021.BlNo,TAS030.BlKindName,TAW021.PerformformerStateNo as BlProcStateNo,BlProcStateName,TAW021.handleno from TAW021 left outer join TAS032 on TAW021.PerformFormerStateNo = TAS032.BlProcStateNo left outer join TAS030 on TAW021.BlKindNo = TAS030.BlKindNo where DealWithExamineMark =1 and AlreadyExamineMark = 0 and TAW021.BlKindNo in ('X1')

#: bill data layer
SELECT TOP 1 HandleNo FROM TAS034 WHERE BlKindNo ='X1'

#: bill data layer
SELECT TableName FROM TAS003 WHERE BlKindNo = 'X1'

#: bill data layer
select ExamineChangeTypeName,ExamineChangeTypeNo from taw032 where blkindno='X1'

#: bill data layer
select * from taw035 where BlkindNo='X1'

#: bill data layer
select * from taw023 where blkindno='X1'

#: bill data layer
select * from taw033 where ExamineListNo='1'

#: bill data layer
delete from taw034 where ExamineChangeRegNo='1' delete from taw033 where ExamineChangeRegNo='1'

#: bill data layer
update taw021 set ChangeMark='1'

#: shared routines
select SysNo,SysName from TAF201 WHERE StopUseState=0 and PrdNo='X1'

#: shared routines
select * from TAS115 where objectno in ('1') and ISNULL(IfUserCfg,0)=1 and ISNULL(AdmissCfgFunctionMark,1)>0 and ISNULL(OutStartState,0)=1

#: shared routines
select TAS053.HandleNo,Temp2.RelevancyHandleNo,Temp2.HandleType,Temp2.ButtonMark from TAS053  left outer join(  SELECT ID, HandleNo, HandleName, ButtonMark, SysNo AS ObjectType, IfPopeContl, HandleType,RelevancyHandleNo FROM dbo.TAQ003 Where IfPopeContl = 1  UNION  SELECT ID, HandleNo, HandleName, ButtonMark, SysNo AS ObjectType, IfPopeContl, HandleType,RelevancyHandleNo FROM dbo.TAQ003 Where RelevancyHandleNo in (  select HandleNo from taq003 where HandleType=2 and  IfPopeContl = 1)  )Temp2 ON TAS053.HandleNo = Temp2.HandleNo where TAS053.ObjectNo='1'

#: shared routines
select BlNo,BlKindNo,PayBN from TCC010 where BlNo In ('X1')

#: shared routines
SELECT AccountNo,MoneyKindNo FROM TAC009 WHERE AccountNo='X1'

#: shared routines
SELECT SysNo From TAF201 WHERE PrdNo IN ('X1')

#: shared routines
select PopeSysAggre from taq005  where LoginID='1'

#: shared routines
SELECT Top 1 * FROM TAS089 WHERE AppLicationType=1  AND BlkindNo='X1'

#: shared routines
SELECT * FROM TAS089 WHERE AppLicationType=1  AND BlkindNo='X1'

#: shared routines
SELECT * FROM TAS030 WHERE IfNeedCustomProc = 1 AND BlKindNo = 'X1'

#: shared routines
select IndividuationText from tas068 where HandlerNo='X1'

#: bill forms: settings of the kind (TAS030)
select * from tas030 where BlKindNo = 'X1'

#: shared data services
DELETE FROM TAW022 WHERE ListNo in (Select ListNo from TAW021 where  BlKindNo='X1' and BlNo='X1')

#: shared data services
Select * from tas030 where blkindno= 'X1'

#: shared data services
SELECT * FROM TAS030 WHERE IfNeedCustomProc = 1 AND BlKindNo = '...'

#: bill forms: settings of the kind (TAS030)
update TAS030 set ExamineFlowIfInure=1 where BlKindNo='X1'

#: bill forms: settings of the kind (TAS030)
SELECT TOP 1 ISNULL(ImportDegreeNo,'') AS ImportDegreeNo  FROM TAF314 ORDER BY ListSn

#: grids and show modes
SELECT HandlerNo,IndividuationType,IndividuationText,FormsMark,TableMark,IfOutDefaultValue FROM TAS068 WHERE HandlerNo = 'X1'

#: grids and show modes
select * from TAS068 where IndividuationType = 20 and FormsMark = 'X1' and (HandlerNo = 'X1' or HandlerNo = '')  and TableMark = 'X1' order by HandlerNo

#: grid columns
select * from tas068 WHERE HANDLERNO='X1'  AND INDIVIDUATIONTYPE='19' AND FORMSMARK='X1' AND TABLEMARK='X1'

#: pick dialogs
select TAF074.EmpNo as ID,TAF074.EmpCode as Code,TAF074.EmpNm as Name,TAF074.StopUseState,TAF074.GH, TAF066.NoPath,TAF066.DeptNo from TAF074 left outer join  TAF183 on TAF183.EmpNo=TAF074.EmpNo left outer join TAF066 on TAF066.DeptNo=TAF183.DeptNo  Where TAF183.StopUseState = 1 and TAF066.StopUseState = 1 AND TAF074.EmpNo <> 0 order by EmpCode,EmpNm

#: pick dialogs
select -1  as NodeNo,'全部'  as NodeName,Null as ParentNo, '/A1/' as NodePath,null as listSn union select DeptNo as NodeNo,DeptNm as NodeName,Up as ParentNo,NoPath as NodePath ,listSn from taf066 where StopUseState = 1 order by listSn

#: pick dialogs
SELECT AccountNo as ID,AccountCode as Code, AccountName as Name,ComNo,StopUseState,OpenAccountBank,Accounts FROM dbo.TAC009 where 1=2

#: pick dialogs
select DeptNo as NodeNo,DeptNm as NodeName,Up as ParentNo,NoPath as NodePath ,listSn from taf066 where StopUseState = 1

#: pick dialogs
select * from TAF066

#: pick dialogs
SELECT DeptNo AS ID,DeptCode AS Code,DeptNm AS Name,UP AS ParentNo,NoPath,StopUseState FROM TAF066  WHERE StopUseState =1 AND DeptNo <> 0000  AND DeptNo NOT IN (SELECT DISTINCT ISNULL(UP,'') FROM TAF066)

#: pick dialogs
select dbo.TAF201.SysNo as NodeNo ,SysName as NodeName , SysCode as NodeCode , ParentSysNo as ParentNo , Nopath as NodePath, dbo.TAF201.ListSn from TAF201  where PrdNo = 'X1'

#: shared data services
SELECT * FROM TAS068 WHERE HandlerNo = 'X1'

#: login and account sets
SELECT dbo.TAQ005.HandlerNo, dbo.TAF074.EmpCode, dbo.TAF074.EmpNm,dbo.TAQ005.LoginID FROM dbo.TAF074 RIGHT OUTER JOIN dbo.TAQ005 ON dbo.TAF074.EmpNo = dbo.TAQ005.HandlerNo where TAF074.StopUseState <> 0 and TAF074.StopUseState  is Not Null or TAQ005.LoginID = 1

#: login and account sets
select ipaddress from taq005 where loginid=1

#: login and account sets
Update TAQ005 set Password = ? where LoginID=?

#: login and account sets
select * from TAS081 where MenuSuiteName = 'X1'

#: login and account sets
select * from TAS081 where GroupingNo = 'X1'

#: main window, menus and products
Select * From TAS081 where 1 = 2

#: main window, menus and products
Select Top 1 PrdNo from TAF201

#: main window, menus and products
delete TAS067 where SysNo in (Select SysNo from TAF201 where PrdNo = 'X1')

#: main window, menus and products
delete TAF201 where PrdNo = 'X1'

#: main window, menus and products
delete TAS114

#: main window, menus and products
delete TAS067 where Sysno not in (Select Sysno From TAF201)

#: main window, menus and products
select '/0'+ NoPath as NoPath,'/首页'+NamePath as NamePath from TAF201 where SysNo= 'X1'

#: main window, menus and products
SELECT SysNo FROM TAF201 Where SysName='X1'

#: main window, menus and products
Select SysNo,SysName from TAF201

#: main window, menus and products
SELECT ID FROM TAF201 WHERE isnull(ParentSysNo,'0')='X1'

#: main window, menus and products
if not exists(select * from tas068 where HandlerNo='X1' and IndividuationType = '31') insert TAS068 (HandlerNo,IndividuationType,IndividuationText,FormsMark,TableMark)  values('X1',31,'X1',null,null)  else update TAS068 set IndividuationText = 'X1' where HandlerNo='X1' and IndividuationType = '31'

#: main window, menus and products
select IndividuationText from TAS068 where HandlerNo = 'X1' and IndividuationType = 28

#: main window, menus and products
IF NOT EXISTS  (select * from TAS068 where HandlerNo = 'X1' and IndividuationType = 28) INSERT INTO TAS068(HandlerNo,IndividuationType,IndividuationText,IfOutDefaultValue)  VALUES('X1','28','X1',0) ELSE UPDATE TAS068 SET IndividuationText = 'X1'  WHERE HandlerNo = 'X1' and IndividuationType=28

#: main window, menus and products
update TAS068 set IndividuationText = 'X1'

#: main window, menus and products
SELECT SysNo,SysName,NoPath,NamePath FROM TAF201 Where SysNo='X1'

#: main window, menus and products
select TAQ005.LoginID,dbo.TAQ005.HandlerNo,dbo.TAQ005.ExteriorUserID,dbo.TAQ005.Password,dbo.TAF074.EmpCode,dbo.TAF074.EmpNm from TAQ005 Left Join  TAF074 ON dbo.TAF074.EmpNo = dbo.TAQ005.HandlerNo where (TAF074.StopUseState <> 0 and TAF074.StopUseState  is Not Null or TAQ005.LoginID = 1) and dbo.TAQ005.ExteriorUserID='X1'

#: main window, menus and products
select * from TAS068 where individuationtype = 29 and Handlerno = 'X1'

#: main window, menus and products
Select * from TAS007 Where CfgNo = '企业名称'

#: main window, menus and products
SELECT TAF201.SysNo AS ID,TAF201.SysCode AS Code, TAF201.SysName AS Name,TAF201.ParentSysNo AS PID, TAF201.NoPath,TAF201.ListSn FROM TAF201 WHERE  TAF201.SysNo not in  (Select DISTINCT TAF201.SySNo from  (Select * from TAF201 where TAF201.StopUseState = 0 or TAF201.IfDisplayInMenu = 0 )TT  left outer join TAF201 on TAF201.NoPath like '%/'+TT.sysno+'/%') and TAF201.PrdNo = 1

#: main window, menus and products
Select PopeSysAggre From TAQ005 Where LoginID = 1

#: main window, menus and products
select SysNo,SysName,ParentSysNo from taf201 Where StopUseState=1

#: rights administration
SELECT HandleNo,HandleName,SysNo FROM TAQ003

#: rights administration
select ObjectNo from TAQ001 where Loginid = '1'

#: rights administration
Select * from TAQ005 where LoginID = 1

#: rights administration
select top 1 TAF074.EmpNo from TAF074 left outer join TAQ005 on TAF074.EmpNo = TAQ005.Handlerno where TAQ005.LoginID  is null or TAQ005.LoginID <> 1

#: rights administration
select top 1 LoginID from TAQ005 where LoginID <> 1

#: rights administration
Select SysNo From TAF201 Where ParentSysNo is Null or ParentSysNo = ''

#: rights administration
SELECT ObjectNo FROM TAS115 WHERE ISNULL(OutStartState,0)=1 AND ISNULL(FunctionType,'0')='1' AND ISNULL(IfUserCfg,0)=1  UNION  SELECT Convert(varchar(50),ObjectNo) FROM TAS030 where ISNULL(ObjectNo,'') <> ''

#: rights administration
SELECT DeptNo,DeptCode,DeptNm,Up,Nopath, NamePath,ListSn,StopUseState FROM TAF066

#: rights administration
Select LoginID From TAQ005 Where HandlerNo = 1

#: rights administration
select DeptNo as NodeNo,DeptNm as NodeName, ParentNo = (Case When (Up is null or Up = '') Then '-1' Else Up End),  '/-1' +  NoPath as NodePath, ListSn from taf066 where StopUseState = 1 union  select '-1'  as NodeNo,'全部'  as NodeName,Null as ParentNo, '/-1/' as NodePath, '0' as ListSn

#: rights administration
select * from TAF201 where (ParentSysNo = '' or ParentSysNo is null)  and PrdNo = 1

#: rights administration
select DISTINCT Convert(varchar,TAQ005.LoginID) as ID,TAF074.EmpCode as Code,TAF074.EmpNm as Name ,TAF066.NoPath,TAF074.StopUseState,TAF074.GH from TAQ005 LEFT OUTER JOIN  TAF074 ON TAQ005.HandlerNo=TAF074.EmpNo left outer join  TAF183 on TAF183.EmpNo=TAF074.EmpNo left outer join TAF066 on TAF066.DeptNo=TAF183.DeptNo Where TAF183.StopUseState = 1 and TAF066.StopUseState = 1  AND TAF074.StopUseState=1  order by EmpCode

#: rights administration
select TAQ005.LoginID,TAQ005.HandlerNo,TAF074.EmpNm from TAF074,TAQ005 where TAQ005.HandlerNo = TAF074.EmpNo and TAF074.StopUseState = 1 and LoginID<>1 order by TAQ005.LoginID

#: rights administration
select DISTINCT TAQ001.ObjectNo,VAS030_01.ObjectName from TAQ001,VAS030_01 where TAQ001.ObjectNo = VAS030_01.ObjectNo and TAQ001.LoginID = ?

#: rights administration
select TAQ001.HandleNo,TAQ003.HandleName from TAQ001,TAQ003 where TAQ001.HandleNo = TAQ003.HandleNo and TAQ001.LoginID = ? and TAQ001.ObjectNo = ?

#: rights administration
select PopeNo from TAQ001

#: rights administration
SELECT DISTINCT TAS053.HandleNo, TAQ003.HandleName FROM TAS053 LEFT OUTER JOIN TAQ003 ON TAS053.HandleNo = TAQ003.HandleNo WHERE (TAS053.ObjectNo=:Object2 AND TAS053.HandleNo NOT IN (SELECT handleno FROM taq001 WHERE loginid = :loginid AND objectno = :objectno AND popeno IS NOT NULL AND HandleNo IS NOT NULL))

#: rights administration
Delete from TAQ001 where LoginID= 1

#: rights administration
Insert into TAQ001 (LoginID,ObjectNo,HandleNo) select 1,ObjectNo,handleNo from TAQ001 where LoginID = 1

#: rights administration
select distinct taq005.HandlerNo as ID ,TAF074.EmpCode as Code,TAF074.EmpNm as Name,TAF074.StopUseState,TX.NoPath,TAF074.GH  from taq001 left outer join taq005 on taq001.LoginID = TAQ005.LoginID  left outer join TAF074 on TAF074.EmpNo = TAQ005.HandlerNo left outer join (   SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.DeptNm ,TAF066.NoPath FROM TAF183  LEFT OUTER JOIN TAF066  ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1  )TX ON TAF074.EmpNo=TX.EmpNo where taq005.HandlerNo<>'' and taq001.ObjectNo='1'

#: rights administration
select LoginID,EmpNm,HandlerNO from taf074 left join taq005 on taq005.HandlerNo=TAF074.EmpNo

#: approval settings and lists
SELECT '-1' AS ID , '' AS Code, ' < 全部 >' AS Name UNION ALL SELECT BlKindNo AS ID , '' AS Code, BlKindName AS Name FROM TAW011 WHERE BlKindNo IN (SELECT DISTINCT BlTypeNo FROM TAW004 WHERE ExamineManNo = 'X1')

#: approval settings and lists
SELECT '-1' AS ID , '' AS Code, ' < 全部 >' AS Name UNION ALL SELECT BlKindNo AS ID , '' AS Code, BlKindName AS Name FROM TAW011

#: approval settings and lists
SELECT TAS033.*,BlKindName,ObjectNo FROM TAS033 LEFT OUTER JOIN TAS030 ON TAS030.BlKindNo = TAS033.BlKindNo

#: system and function switches
Insert into TAS178(PrdNo,ObjectNo)Values('1','1')

#: system and function switches
UPDATE TAS030 SET ExamineFlowIfStart='1' WHERE BlKindNo = '1'

#: system and function switches
if  exists(Select BlKindNO from tas033 where BlKindNo='1')  UPdate TAS033 SET IfNeedClose='1' WHERE BlKindNo = '1'  ELSE INSERT INTO TAS033 (BlKindNo,IfNeedClose,IfNeedCheck,IfNeedAudit,IfNeedAudit2,IfNeedAudit3)values ('1','1',0,0,0,0)

#: system and function switches
UPDATE TAS030 SET AttachIfStart='1' WHERE BlKindNo = '1'

#: system and function switches
Select SysNo NodeNo, SysName NodeName, ParentSysNo ParentNo, IfUnderlingIn, ListSn, StopUseState,SysName as State From TAF201 Where  IfDisplayInMenu = 1 and ISNULL(ParentSysNo,'')=''  and PrdNo = 'X1' order by ListSn

#: system and function switches
Update TAF201 Set StopUseState='0' where PrdNo = 1

#: system and function switches
Update TAF201 Set StopUseState='1' where PrdNo = 1

#: system and function switches
SELECT FUNCTIONNAME,CONTLTYPEPROJLIST,ISNULL(STARTTYPE,'0') as STARTTYPE  FROM TAS115 WHERE TAS115.FUNCTIONNO='X1'

#: system and function switches
Update TAF201 set StopUseState = 1

#: system and function switches
Update TAS030 set ExamineFlowIfStart = 0 where BLKindNo in('X1')

#: report drill-down
select BlKindNo,BlKindName from TAS030

#: data import
select * from tas068 where HandlerNo= 1

#: data import
Select * from TAF074

#: data import
SELECT DeptNo AS No,DeptNm AS Name,DeptCode FROM TAF066

#: data import
SELECT EmpNo AS No,EmpNm AS Name,EmpCode FROM TAF074

#: employee records
select DeptNo as NodeNo,DeptNm as NodeName, ParentNo = (Case When (Up is null or Up = '') Then '-1' Else Up End),  '/-1' +  NoPath as NodePath, ListSn from taf066 where StopUseState = 1 union  select '-1'  as NodeNo,'全部部门'  as NodeName,Null as ParentNo, '/-1/' as NodePath, '0' as ListSn union  select '-2'  as NodeNo,'未分配'  as NodeName,'-1' as ParentNo, '/-1/-2/' as NodePath, '999999' as ListSn

#: employee records
Select ComNo,Start1State,Start1Dt from TAF182

#: employee records
Select DeptNo,PostNo,StopUseState,Start1Dt from TAF183

#: employee records
select * from taf182 where 1 = 2

#: employee records
select * from taf183 where 1 = 2

#: employee records
select DeptNo as NodeNo,DeptNm as NodeName, ParentNo = (Case When (Up is null or Up = '') Then '-1' Else Up End),  '/-1' +  NoPath as NodePath, ListSn from taf066 where StopUseState = 1 union  select '-1'  as NodeNo,'全部部门'  as NodeName,Null as ParentNo, '/-1/' as NodePath, '0' as ListSn

#: employee records
SELECT EmpNo,EmpNm,StopUseState FROM TAF074

#: employee records
SELECT DeptNo,DeptNm,DeptCode,NoPath,NamePath FROM TAF066

#: employee records
SELECT EmpNo,EmpNm,EmpCode,GH FROM TAF074

#: employee records
SELECT * FROM TAF183

#: employee records
select DeptNo as NodeNo,DeptNm as NodeName,Up as ParentNo,NoPath as NodePath from taf066 where StopUseState = 1 union  select '-2'  as NodeNo,'未分类'  as NodeName,Null as ParentNo, '/A2/' as NodePath from taf066

#: shared data services
Select top 1 DeptNo from TAF183 where EmpNo = 1

#: keepers of depots (TAF089)
select * from TAF089 where  DepotNo = 'X1'

#: keepers of depots (TAF089)
delete from TAF089 where DepotNo = 'X1'

#: customers and credit lines
select DeptNm from taf066 where DeptNo in ('X1')

#: customers and credit lines
select * from taf066 where deptno in ('X1')

#: customers and credit lines
select b.DeptNo as DeptNo_2,b.DeptNm as DeptNm_2  from TAF066 as b LEFT JOIN   (SELECT a.DeptNo,a.NoPath as DeptNoPath,a.NamePath as DeptNamePath FROM TAF066 as a) as Dept  ON b.DeptNo=Dept.DeptNo WHERE b.StopUseState=1

#: purchase rebates
select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath

#: price lists
SELECT TAF074.EmpNo ,EmpCode ,EmpNm ,T1.DeptNm,Nopath,TAF074.GH FROM TAF074 LEFT OUTER JOIN  (SELECT TAF183.EmpNo,TAF066.DeptNm,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066   ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON T1.EmpNo=TAF074.EmpNo where TAF074.StopUseState=1 AND TAF074.EmpNo<>(SELECT HandlerNo From TAQ005 Where LoginID=1)

#: shared data services
Select id from tcc010 where blkindno= 'X1' and blno= 'X1'

#: stock receipts
Select Blno from TBC039 where TBC039.BlNo ='X1'

#: stock receipts
SELECT EmpNo AS No,EmpNm AS Name FROM TAF074

#: stock receipts
SELECT DISTINCT ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark,ShiftToNum From TBC039 WHERE BlKindNo='TBC013' AND ShifttoBlKindNo='TBA001' AND BlNo in ('X1')

#: lend-out bills
SELECT * FROM TBC039 where BlNo='X1'

#: stock cost reports
select DeptNo from TAF066 where '1'

#: payment plans
SELECT EmpNm FROM TAF074 WHERE EmpNo IN ('X1')

#: payment plans
SELECT EmpNm FROM TAF074 WHERE 1=2

#: budgets
select * from TAS002

#: shared data services
update TCC010 set PayBN = null where PayBN =  '…'

#: cash and bank bills
select * from TAC009

#: cash and bank bills
UPDATE TCC010 SET DeptNo ='X1',OperationEmpNo='X1' WHERE BlKindNo='TCB002_1' and BlNo IN ('X1')

#: cash and bank bills
SELECT * FROM TAS030 WHERE BlKindNo='TCB001'

#: cash and bank bills
update TCC010 set PayBN = null where PayBN =  'X1'

#: cash and bank bills
update TCC010 set PayBN = 'X1'

#: cash and bank bills
Select MinusBalanceMark From TAC009 Where AccountNo = 1

#: cash and bank bills
Select BankCashMark From TAC009 Where AccountNo = 'X1'

#: cash and bank bills
select*from tcc010 where BlKindNo= 'tcb002_1' and BlNo= 'X1'

#: cash and bank bills
Update TCC010 set PayBN= null where PayBN = 'X1'

#: shared data services
SELECT AccountNo as ID,AccountNo,AccountName as name,AccountCode as Code,OpenAccountBank,Accounts,BankCashMark,ComNo,StopUseState FROM TAC009 WHERE ISNULL(TotalAccountMark,0)<>1

#: shared data services
SELECT AccountNo FROM TAC009 WHERE TotalAccountMark=1

#: cash and bank bills
select*from tcc010 where BlKindNo= 'TCB002_2' and BlNo= 'X1'

#: cash and bank bills
select Moneyverifyno from tcc010 where PayBn in ('X1')

#: cash and bank bills
SELECT DISTINCT TAF074.EmpNo,TAF074.EmpNm,TAF074.GH ,DeptNo,DeptNm FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.DeptNm FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo left outer join TAQ005 on TAF074.EmpNo = TAQ005.HandlerNo WHERE (TAQ005.LoginID <> 1 or TAQ005.LoginID is null) ORDER BY EmpNm

#: cash and bank bills
SELECT DISTINCT TAF074.EmpNo as ID ,TAF074.EmpCode as Code,TAF074.EmpNm as Name,TAF074.StopUseState,T1.NoPath,TAF074.GH FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo,TAF183.DeptNo,TAF066.DeptNm ,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON TAF183.DeptNo=TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON TAF074.EmpNo=T1.EmpNo left outer join TAQ005 on TAF074.EmpNo = TAQ005.HandlerNo WHERE (TAQ005.LoginID <> 1 or TAQ005.LoginID is null) ORDER BY EmpNm

#: company and employee accounts
select MoneyKindNo from tac009 where AccountNo='X1'

#: company and employee accounts
SELECT deptno FROM TAF066 WHERE deptno NOT IN (SELECT DISTINCT  Up From TAF066 where Up IS NOT NULL) AND NoPath like '%/X1'

#: company and employee accounts
SELECT DISTINCT TAC010.EmpNo FROM TAC010 LEFT OUTER JOIN TAF074 ON TAC010.EmpNo = TAF074.EmpNo LEFT OUTER JOIN TAC009 ON TAC010.AccountNo = TAC009.AccountNo where ComNo in ('X1')

#: company and employee accounts
IF EXISTS(SELECT * FROM TAC010 WHERE AccountNo =:AcountNo) SELECT 1 AS WW ELSE SELECT (SELECT 1 AS WW) AS TEMP1 WHERE 1=2

#: company and employee accounts
delete from TAC010 where AccountNo in ('X1')

#: company and employee accounts
SELECT Distinct TAF074.EmpNo,TAF074.EmpNm, 'X1' FROM TAF074 INNER JOIN( SELECT TAC010.AccountNo,TAC009.ComNo,TAC010.EmpNo FROM TAC009 INNER JOIN TAC010 ON TAC010.AccountNo = TAC009.AccountNo )TAC010 ON TAF074.EmpNo = TAC010.EmpNo AND StopUseState = 1

#: company and employee accounts
Select EmpNo from TAF074 Where 1 = 1

#: shared data services
SELECT AccountNo as ID ,AccountCode as Code , AccountName as Name , BankCashMark,ComNo,StopUseState  FROM TAC009  where BankCashMark<>1 order by Code,Name

#: shared data services
SELECT ComNo FROM TAC009 WHERE TotalAccountMark=1

#: bank statements and account keepers
select distinct AccountNo,ComNo from tac009 where Accounts='X1'

#: bank statements and account keepers
Select EmpNo FROM TAC010 WHERE EmpNo='X1' AND AccountNo=(Select AccountNo FROM TAC009 WHERE TotalAccountMark=1)

#: bank statements and account keepers
SELECT * FROM TAS025

#: bank statements and account keepers
select * from TAS030

#: bank statements and account keepers
select * from TAC010

#: bank statements and account keepers
select TAC009.AccountNo as NodeNo,TAC009.AccountName as NodeName,Null as ParentNo,'/'+TAC009.AccountNo+'/' as NodePath   from TAC009   union  select '-1'  as NodeNo,' 全部账户'  as NodeName,Null as ParentNo, '/-1/' as NodePath from TAC009

#: voucher entry
SELECT * FROM TCC007 WHERE 1=2

#: voucher entry
select DeptNo,DeptNM from TAF066

#: posting
Delete from TCC007 WHERE VoucherID = 'X1'

#: posting
Select * from TCC007

#: posting
Select * from TCC007 Where VoucherID = 'X1'

#: current accounts
Select CANo From TCC010 where (MoneyVerifyNo is not null and MoneyVerifyNo = 'X1')

#: current accounts
update tcc010 set MoneyVerifyNo= 'X1' where CANo in('X1')

#: current accounts
select MoneyVerifyNo ,sum([sum]*Orientation) as Bl from tcc010 where MoneyVerifyNo='X1' group by MoneyVerifyNo

#: current accounts
select top 1 * from TCC010 where (OperationEmpNo in ('X1'))

#: current accounts
select * from TCC010 where (not(AdjustBN is null) or not(MoneyVerifyNo IS NULL)) and CANo='X1'

#: current accounts
update TCC010 set AdjustBN='X1'

#: current accounts
update TCC010 set AdjustBN=null where AdjustBN='X1'

#: current accounts
select Cano,PayBN,MoneyVerifyNo,AdjustBN from TCC010 where BlKindNo ='TCB005' and BlNo='X1'

#: current accounts
UPDATE TCC010 SET DutyDeptNo = 'X1'

#: current accounts
select *  FROM TCC010 WHERE (NOT(MoneyVerifyNo IS NULL) OR  NOT(PayBN IS NULL) OR  NOT(AdjustBN IS NULL)) AND BlNo=:BlNo

#: current accounts
SELECT GathPayKindNo AS No,GathPayKindName AS Name  FROM TAS025

#: current accounts
SELECT DeptNo AS No,DeptNm AS Name FROM TAF066

#: shared data services
Select top 1 ComNo from TAF182 where EmpNo = 1

#: asset number series (TAC043)
Update TAC043 set StopUseState=0 WHERE BankrollNo='X1'

#: asset number series (TAC043)
select * from tac043 where BankrollNoPrefix='X1'

#: asset number series (TAC043)
select * from tac043 where BankrollNo<>'X1'

#: employee income
SELECT DeptNo,DeptNm,CASE WHEN EXISTS (SELECT DeptNo FROM TAF066 TAF066_1  WHERE TAF066_1.UP=TAF066.DeptNo) THEN 1 ELSE 0 END HaveChild FROM TAF066

#: employee income
select DISTINCT TAF074.EmpNo as ID,EmpCode as Code,EmpNm as Name,GH, TAF074.StopUseState,T1.NoPath from TAF074 LEFT OUTER JOIN  (SELECT TAF183.EmpNo,TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066  ON TAF066.DeptNo=TAF183.DeptNo WHERE TAF183.StopUseState = 1 AND  TAF066.StopUseState = 1) T1 ON T1.EmpNo=TAF074.EmpNo left outer join TAQ005  on TAF074.EmpNo = TAQ005.HandlerNo WHERE  (TAQ005.LoginID <> '1' or  TAQ005.LoginID is null)  order by EmpCode,EmpNm

#: employee income
select deptno as id,deptnm as name,up as pid,nopath,ListSn from taf066 order by NoPath

#: shared data services
select LoginID,HandlerTypeNo from taq005 where LoginID = 1

#: documents
select * from TAS068 where IndividuationType = '7'

#: documents
select TAF074.EmpNo,TAF074.EmpCode,TAF074.EmpNm,TAF074.StopUseState,TAF066.DeptNo,TAF066.NoPath from TAF074 left outer join TAF183 on TAF183.EmpNo=TAF074.EmpNo left outer join TAF066 on TAF066.DeptNo=TAF183.DeptNo Where TAF183.StopUseState = 1 and TAF066.StopUseState = 1

#: documents
select '-1'  as NodeNo,'全部'  as NodeName,Null as ParentNo, '/-1/'  as NodePath,null as listSn union select DeptNo as NodeNo,DeptNm as NodeName, isnull(Up,'-1') as ParentNo,NoPath as NodePath ,listSn from taf066  where StopUseState = 1 order by listSn,NodePath

#: documents
select * from Taf201 where exists (select PopesysAggre from Taq005  where Handlerno = 'X1')

#: documents
select * from TAS068 where IndividuationType = '8'

#: messages and addressees
SELECT CfgText FROM TAS007 WHERE CfgNo='发送消息权限'

#: messages and addressees
select TAF074.EmpNo as ID,TAF074.EmpCode as Code,TAF074.EmpNm as Name,TAF074.StopUseState,TAF066.NoPath from TAF074 left outer join TAF183 on TAF183.EmpNo=TAF074.EmpNo left outer join TAF066 on TAF066.DeptNo=TAF183.DeptNo Where TAF183.StopUseState = 1 and TAF066.StopUseState = 1 and TAF074.EmpNo <> 'X1'

#: messages and addressees
select DeptNo as NodeNo,DeptNm as NodeName,Up as ParentNo,NoPath as NodePath from taf066 where StopUseState = 1

#: messages and addressees
select EmpLeash from taq005 where LoginID = 1

#: messages and addressees
select DeptLeash from taq005 where LoginID = 1

#: messages and addressees
Select EmpNo from taf183 where StopUseState = 1 and DeptNo in ('X1')

#: help and learning centre
SELECT TAF201.SysNo,TAF201.SysName,TAF201.ParentSysNo,TAF201.NoPath FROM TAF201    LEFT OUTER JOIN TAF201 TAF201_1 ON TAF201.ParentSysNo=TAF201_1.SysNo   WHERE TAF201.PrdNO='X1' AND (ISNULL(TAF201_1.IfBased,0)<>1 )

#: help and learning centre
SELECT TAF201.SysNo,TAF201.SysName  FROM TAF201   LEFT OUTER JOIN TAF201 TAF201_1 ON TAF201.ParentSysNo=TAF201_1.SysNo    WHERE  TAF201.prdno = 'X1' and TAF201.ParentSysNo='X1'  AND ISNULL(TAF201_1.IfBased,0)=0 order by TAF201.listsn

#: help and learning centre
select SysNo,SysNo FunctionNo,SysName FunctionName,StopUseState,SysDescr FunctionDescr,ClsType=1 from taf201 where  isnull(ifUnStopUse,0) = 0 AND SysNo = 'X1' and PrdNo ='X1'

#: help and learning centre
SELECT SysNo AS NodeNo,SysName AS NodeName,ParentSysNo AS ParentNo,Nopath,ListSn FROM TAF201  WHERE StopUseState = 1 AND PrdNo = 'A.B.C.E' ORDER BY ListSn

#: help and learning centre
select IndividuationText from TAS068 where HandlerNo = 'X1' and IndividuationType = 27

#: help and learning centre
IF NOT EXISTS  (select * from TAS068 where HandlerNo = 'X1' and IndividuationType = 27) INSERT INTO TAS068(HandlerNo,IndividuationType,IndividuationText,IfOutDefaultValue)  VALUES('X1','27','X1',0) ELSE UPDATE TAS068 SET IndividuationText = 'X1'  WHERE HandlerNo = 'X1' and IndividuationType=27

#: report cells and their formulas by mark (TAF221, TAF230, TAF222, TAC028)
SELECT ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = ?) OR ReportProjNo IN (SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = ?) ORDER BY ID

#: calculation levels of report cells (TAF350)
INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES (?, ?, ?, ?)

#: run conditions by the levels of a code tree (TAF320, TAF066)
SELECT DISTINCT dbo.GetSubPathEx_2(A.NoPath, ?) AS Code, dbo.GetSubNamePathEx(A.NamePath, ?, ?) AS Name FROM TAF066 A WHERE EXISTS (SELECT 1 FROM TAF066 P WHERE CHARINDEX(P.NoPath, A.NoPath) > 0 AND P.DeptNo IN (?)) ORDER BY 1

#: manual figures of a report run by department (TAF231, TAF232, TAF066)
SELECT L.ReportProjNo, L.ReportColumnNo, D.DeptNo, M.YearMonth, L.Sum FROM TAF231 M INNER JOIN TAF066 B ON B.DeptNo = M.DeptNo INNER JOIN TAF066 D ON CHARINDEX('/' + D.DeptNo + '/', B.NoPath) > 0 INNER JOIN TAF232 L ON L.BlNo = M.BlNo WHERE M.ReportNo = ? AND M.YearMonth >= ? AND M.YearMonth < ? AND D.DeptNo IN (?)

#: manual figures of the month before a run (TAF231, TAF232, TAF066)
SELECT L.ReportProjNo, L.ReportColumnNo, M.ComNo, M.DeptNo, L.Sum FROM TAF231 M INNER JOIN TAF232 L ON L.BlNo = M.BlNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo WHERE M.ReportNo = ? AND M.YearMonth >= ? AND M.YearMonth < ? AND (CHARINDEX('/' + ? + '/', D.NoPath) > 0)

#: calculate and store manual report data, every month of all units at once (TAF231, TAF232)
DELETE FROM TAF232 WHERE BlNo IN (SELECT BlNo FROM TAF231 WHERE ReportNo = ? AND ComNo IN (?, ?) AND YearMonth IN (?, ?, ?))

#: calculate and store manual report data, every month of all units at once (TAF231)
DELETE FROM TAF231 WHERE ReportNo = ? AND DeptNo IN (?, ?) AND YearMonth IN (?, ?)

#: calculate and store manual report data, the bills of every month and unit in one statement (TAF231)
INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, DeptNo, YearMonth, BlProcStateNo, BlActStateNo, RecManNo, RecDt) VALUES ('TAF231', ?, ?, ?, ?, ?, 'REA', 'Active', ?, ?), ('TAF231', ?, ?, ?, ?, ?, 'REA', 'Active', ?, ?)

#: the budget figure of each item asked, one read for a run's calls (TAF232, TAF231)
SELECT L.ReportProjNo, SUM(L.Sum) FROM TAF232 L INNER JOIN TAF231 M ON M.BlNo = L.BlNo WHERE L.ReportColumnNo IN (?) AND M.ComNo IN (?, ?) AND M.YearMonth >= ? AND M.YearMonth < ? GROUP BY L.ReportProjNo

#: calculate and store manual report data, a bill's lines a few to a statement (TAF232)
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?)

#: calculate and store manual report data, the lines of every bill written as literals (TAF232)
INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1','R1','C1',1250.5),('B1','O''Brien','C1',-3),('B2','R1','C1',0)

#: calculate and store statement figures (TAC070, TAC071)
DELETE FROM TAC071 WHERE FinanceDataID IN (SELECT FinanceDataID FROM TAC070 WHERE ReportTemplateNo = ? AND ComNo = ? AND YearMonth = ?)

#: report lookups: function parameters with their value types and code tables (TAF318, TAF319, TAF320)
SELECT P.ParameEnName, P.ParameChsName, C.ParameType, C.NoTableName, T.NoField, T.NameField FROM TAF318 P LEFT OUTER JOIN TAF319 C ON C.ParameNo = P.ObjectCommonParameName LEFT OUTER JOIN TAF320 T ON T.NoTableName = C.NoTableName WHERE P.GetDataProcNo = ?

#: a dynamic report's items, each under the nearest earlier item of a lower level (TAF221)
SELECT ReportProjNo,ReportProjName,  ParentReportProjNo = (SELECT TOP 1 ReportProjNo FROM TAF221 AS TEMP1  WHERE TEMP1.ListSn < TAF221.ListSn AND TEMP1.Level < TAF221.Level  AND TEMP1.ReportNo = TAF221.ReportNo ORDER BY TEMP1.ListSn DESC),1 AS DataOrientation,  ProjEnterQuan,ListSn FROM TAF221 where ReportNo = ? ORDER BY ListSn DESC

#: a dynamic report's item formulas (TAF222, TAF221)
SELECT TAF222.ReportProjNo,TAF222.DataOriginNo,null AS DataOrigin,TAF222.Expressions FROM TAF222  LEFT OUTER JOIN TAF221 ON TAF221.ReportProjNo=TAF222.ReportProjNo where TAF221.ReportNo = ?   ORDER BY TAF222.ID DESC

#: the opening dates of a dynamic report's companies (TAF022)
SELECT ComNm,TotalStartAccountDt FROM TAF022 WHERE ComNo in (?,?)

#: the dynamic reports of the desk an employee may view or maintain (VAF220)
SELECT ReportNo, ReportName, ReportListKind, FieldNameList, ExamineManList, MaintenanceManList, RecManNo, RecManNm FROM VAF220 WHERE ISNULL(ReportListKind, '') <> '1' AND (ISNULL(MaintenanceManList, '') = '' OR ',' + REPLACE(MaintenanceManList, ' ', '') + ',' LIKE ? ESCAPE '\' OR ISNULL(ExamineManList, '') = '' OR ',' + REPLACE(ExamineManList, ' ', '') + ',' LIKE ? ESCAPE '\' OR RecManNo = ?) ORDER BY ID

#: report lookups: formula names of every report (TAF221, TAF220)
SELECT I.ReportProjNo, I.ReportProjName, R.ReportName FROM TAF221 I LEFT OUTER JOIN TAF220 R ON R.ReportNo = I.ReportNo

#: a report's cells, every row with every column (TAF221, TAF230)
SELECT I.ReportProjNo, C.ReportColumnNo FROM TAF221 I, TAF230 C WHERE I.ReportNo = ? AND C.AscrReportNo = ? ORDER BY I.ListSn, I.ID, C.ListSn, C.ID

#: user report window: the reports the operator may view (TAF220)
SELECT 0 AS ID, 'First' AS ReportNo, '首页' AS ReportName UNION ALL SELECT ID, ReportNo, ReportName FROM TAF220 WHERE ReportListKind = '1' AND (? = 1 OR ',' + REPLACE(ISNULL(ExamineManList, ''), ' ', '') + ',' LIKE ?)

#: user report window: the parameters of a report's functions (TAF318, TAF319, TAF320)
SELECT a.GetDataProcNo, a.ParameEnName, a.ParameChsName, ISNULL(b.ParameType, '') AS ParameType, ISNULL(b.NoTableName, '') AS NoTableName, ISNULL(c.NoPathField, '') AS NoPathField, a.ListSn FROM TAF318 a LEFT JOIN TAF319 b ON a.ObjectCommonParameName = b.ParameNo LEFT JOIN TAF320 c ON c.NoTableName = b.NoTableName ORDER BY a.ListSn, a.ID

#: user report window: the depth of a parameter's code tree (TAF066)
SELECT MAX(LEN(NoPath) - LEN(REPLACE(NoPath, '/', ''))) FROM TAF066

#: statement formulas: the subjects by their display names (TAF134)
SELECT SubjectNo, LTRIM(RTRIM(SubjectCode)) || LTRIM(RTRIM(SubjectName)) AS SubjectName FROM TAF134

#: statement calculator: the basic expressions and their procedures (TAF223, TAF224)
SELECT TAF223.ExpressionsNo, TAF223.RelevancySubjectList, TAF224.StorageProc FROM TAF223 LEFT OUTER JOIN TAF224 ON TAF223.GetDataProcNo = TAF224.GetDataProcNo WHERE TAF223.ExpressionsType = 0

#: statement calculator: the stored statement figures by item and month (TAC071, TAC070)
SELECT L.ReportProjNo, M.YearMonth, SUM(L.Sum) AS NewSum FROM TAC071 L INNER JOIN TAC070 M ON M.FinanceDataID = L.FinanceDataID WHERE M.ComNo IN (?) AND M.YearMonth >= ? AND M.YearMonth <= ? GROUP BY L.ReportProjNo, M.YearMonth

#: formula editors: the columns and rows of every user report (TAF230, TAF221, TAF220)
SELECT ReportColumnNo, ReportColumnNm, AscrReportNo, ReportName FROM TAF230 LEFT JOIN TAF220 ON TAF220.ReportNo = TAF230.AscrReportNo

#: budget set-up: the items, columns and own cell formulas a structure crosses (TAF221, TAF230, TAF222)
SELECT ReportProjNo, ProjExpressions FROM TAF221 WHERE ReportNo = ?

#: budget set-up: the items, columns and own cell formulas a structure crosses (TAF221, TAF230, TAF222)
SELECT ReportColumnNo, ColumnExpressions FROM TAF230 WHERE AscrReportNo = ?

#: budget set-up: the items, columns and own cell formulas a structure crosses (TAF221, TAF230, TAF222)
SELECT ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = ?)

#: budget set-up: a row or column formula and the marks of the cells it reaches (TAF221, TAF230, TAF222)
UPDATE TAF221 SET ProjExpressions = ? WHERE ReportNo = ? AND ReportProjNo = ?

#: budget set-up: a row or column formula and the marks of the cells it reaches (TAF221, TAF230, TAF222)
UPDATE TAF230 SET ColumnExpressions = ? WHERE AscrReportNo = ? AND ReportColumnNo = ?

#: budget set-up: a row or column formula and the marks of the cells it reaches (TAF221, TAF230, TAF222)
UPDATE TAF222 SET ExpressionsMark = 4 WHERE ReportProjNo = ? AND ExpressionsMark = 1

#: budget set-up: a row or column formula and the marks of the cells it reaches (TAF221, TAF230, TAF222)
UPDATE TAF222 SET ExpressionsMark = 4 WHERE ReportColumnNo = ? AND ExpressionsMark = 2 AND ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = ?)

#: budget set-up: a row or column formula and the marks of the cells it reaches (TAF221, TAF230, TAF222)
UPDATE TAF222 SET ExpressionsMark = ? WHERE ReportProjNo = ? AND ReportColumnNo = ?

#: budget set-up: a row or column formula and the marks of the cells it reaches (TAF221, TAF230, TAF222)
INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo, PayOutSubjectNos, ExpressionsMark) VALUES (?, ?, '', ?, NULL, ?)

#: budget set-up: a cell's own formula, and pasting over a row or a column (TAF222)
UPDATE TAF222 SET Expressions = ?, ExpressionsMark = ? WHERE ReportProjNo = ? AND ReportColumnNo = ?

#: budget set-up: a cell's own formula, and pasting over a row or a column (TAF222)
INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo, PayOutSubjectNos, ExpressionsMark) VALUES (?, ?, ?, ?, NULL, ?)

#: budget set-up: a cell's own formula, and pasting over a row or a column (TAF222)
DELETE FROM TAF222 WHERE ReportColumnNo = ?

#: budget set-up: the report list, the report's rows and columns for the editors, the column order (TAF220, TAF221, TAF230, TAF224)
select * from TAF220 where ReportListKind = '1'

#: budget set-up: the report list, the report's rows and columns for the editors, the column order (TAF220, TAF221, TAF230, TAF224)
SELECT ReportProjNo AS ID, ReportProjName AS NAME, ParentNo, ProjExpressions FROM TAF221 WHERE ReportNo = 'N1' ORDER BY NoPath, ListSn

#: budget set-up: the report list, the report's rows and columns for the editors, the column order (TAF220, TAF221, TAF230, TAF224)
SELECT ReportColumnNo AS ID, ReportColumnNm AS Name, ColumnExpressions FROM TAF230 WHERE AscrReportNo = 'N1' ORDER BY ListSn

#: budget set-up: the report list, the report's rows and columns for the editors, the column order (TAF220, TAF221, TAF230, TAF224)
SELECT GetDataProcNo AS ID, GetDataProcName AS NAME FROM TAF224 WHERE GetDataType = 2 AND GetDataProcNo <> 'DNP16'

#: budget set-up: the report list, the report's rows and columns for the editors, the column order (TAF220, TAF221, TAF230, TAF224)
UPDATE TAF230 SET ListSn = ? WHERE AscrReportNo = ? AND ReportColumnNo = ?

#: budget set-up tree: the items under "全部", the items of every budget report, the report's cells (TAF221, TAF220, TAF222)
SELECT * FROM (SELECT ReportNo, ReportProjNo, ReportProjName, CASE WHEN ISNULL(ParentNo, '') = '' THEN '-1' ELSE ParentNo END AS ParentNo, NoPath, ListSn, 1 AS StopUseState FROM TAF221 WHERE ReportNo = 'N1') AS T where StopUseState=1

#: budget set-up tree: the items under "全部", the items of every budget report, the report's cells (TAF221, TAF220, TAF222)
SELECT TAF221.ReportProjNo, TAF221.ReportProjName, TAF221.ReportNo, TAF220.ReportName FROM TAF221 LEFT JOIN TAF220 ON TAF221.ReportNo = TAF220.ReportNo WHERE TAF220.ReportListKind = '1' ORDER BY TAF221.ReportNo, TAF221.NoPath, TAF221.ListSn

#: budget set-up tree: the items under "全部", the items of every budget report, the report's cells (TAF221, TAF220, TAF222)
SELECT ReportProjNo, ReportColumnNo, Expressions FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = ?)

#: budget rights: the applications with their applicant and state (TCC038, VAQ)
SELECT TCC038.ID, ApplyNo, ApplyName, VAQ.EmpNm AS ApplyMan, ApplyReportList, PopeUsedManList, ApplyTime, CASE WHEN TransactState = 1 THEN '已设置' ELSE '未设置' END AS TransactState FROM TCC038 LEFT OUTER JOIN VAQ ON TCC038.ApplyMan = CONVERT(varchar(20), VAQ.LoginID) ORDER BY TCC038.ID

#: budget rights: the applications with their applicant and state (TCC038, VAQ)
SELECT ApplyName FROM TCC038 WHERE ApplyNo = ?

#: budget rights view and viewer lists: operators with their departments, the departments in use (TAQ005, TAF074, TAF183, TAF066, VAQ)
SELECT CONVERT(varchar(20), Q.LoginID), E.EmpNm, D.DeptNm, D.NamePath FROM TAQ005 Q LEFT OUTER JOIN TAF074 E ON E.EmpNo = Q.HandlerNo LEFT OUTER JOIN TAF183 P ON P.EmpNo = E.EmpNo AND P.StopUseState = 1 LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo

#: budget rights view and viewer lists: operators with their departments, the departments in use (TAQ005, TAF074, TAF183, TAF066, VAQ)
SELECT CONVERT(varchar(20), LoginID) AS ID, EmpCode, EmpNm, EmpNo, NoPath FROM VAQ

#: budget rights view and viewer lists: operators with their departments, the departments in use (TAQ005, TAF074, TAF183, TAF066, VAQ)
SELECT DeptNo, DeptNm, UP, NamePath FROM TAF066 WHERE StopUseState = 1 ORDER BY ListSn, DeptNo

#: budget rights view and viewer lists: operators with their departments, the departments in use (TAQ005, TAF074, TAF183, TAF066, VAQ)
SELECT ReportNo, ReportName, ExamineManList FROM TAF220 ORDER BY ID
#: budget formula editor: the row and item choices over a report (TAF221)
SELECT ReportProjNo AS ID, '' AS Code, ReportProjName AS Name, '/-1' + NoPath AS NoPath FROM TAF221 WHERE ReportNo = ? ORDER BY NoPath, ListSn

#: budget formula editor: the tree of a report's rows beside the choice (TAF221)
SELECT NodeNo, NodeName, ParentNo, NodePath FROM (SELECT '-1' AS NodeNo, '全部' AS NodeName, NULL AS ParentNo, '/-1/' AS NodePath, 0 AS ListSn UNION ALL SELECT ReportProjNo, ReportProjName, CASE WHEN ParentNo IS NULL OR ParentNo = '' THEN '-1' ELSE ParentNo END, '/-1' + NoPath, ListSn FROM TAF221 WHERE ReportNo = ?) T ORDER BY NodePath, ListSn

#: budget formula editor: the column choices over a report (TAF230)
SELECT ReportColumnNo AS ID, '' AS Code, ReportColumnNm AS Name, '/-1/' + ReportColumnNo + '/' AS NoPath, AscrReportNo FROM TAF230 WHERE AscrReportNo = ? ORDER BY ListSn, ReportColumnNo

#: budget formula editor: the tree of a report's columns beside the choice (TAF230)
SELECT NodeNo, NodeName, ParentNo, NodePath FROM (SELECT '-1' AS NodeNo, '报表列' AS NodeName, NULL AS ParentNo, '/-1/' AS NodePath, 0 AS ListSn UNION ALL SELECT ReportColumnNo, ReportColumnNm, '-1', '/-1/' + ReportColumnNo + '/', ListSn FROM TAF230 WHERE AscrReportNo = ?) T ORDER BY NodePath, ListSn

#: budget formula editor: a cell reference's column and report names (TAF230, TAF220)
SELECT TAF230.ReportColumnNm, TAF220.ReportName, TAF230.AscrReportNo FROM TAF230 LEFT JOIN TAF220 ON TAF220.ReportNo = TAF230.AscrReportNo WHERE TAF230.ReportColumnNo = ?

#: budget function parameters: a function's parameters with their types and code tables (TAF318, TAF319, TAF320)
SELECT a.ParameEnName, a.ParameChsName, b.NoTableName, c.NoField, c.NameField, b.ParameType, c.ParentNoField, c.NoPathField, c.StartStateField, b.DispatchCode, b.ParameLength FROM TAF318 a LEFT JOIN TAF319 b ON a.ObjectCommonParameName = b.ParameNo LEFT JOIN TAF320 c ON c.NoTableName = b.NoTableName WHERE a.GetDataProcNo = ? ORDER BY a.ListSn

#: budget function parameters: the allowed functions of a report to choose from (TAF224)
SELECT GetDataProcNo AS ID, GetDataProcNo AS Code, GetDataProcName AS Name, StorageProc FROM TAF224 WHERE GetDataProcNo IN (?, ?) ORDER BY GetDataProcNo

#: budget report formula set-up: the functions a report may still be allowed (TAF224)
SELECT GetDataProcNo AS ID, '' AS Code, GetDataProcName AS Name FROM TAF224 WHERE GetDataProcNo <> 'DNP16' AND GetDataType IS NULL AND GetDataProcNo NOT IN (?) ORDER BY GetDataProcNo

#: budget report formula set-up: the parameters of the allowed functions (TAF318)
SELECT ParameEnName AS ID, '' AS Code, MIN(ParameChsName) AS Name FROM TAF318 WHERE GetDataProcNo IN (?, ?) GROUP BY ParameEnName ORDER BY ParameEnName

#: budget report formula set-up: the allowed functions written (TAF220)
UPDATE TAF220 SET ParalExpressionsList = ? WHERE ReportNo = ?

#: budget structure import: the items appended (TAF221)
INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, NoPath, NamePath, ListSn, TextMark, FoldRowMark, NOPrintMark) VALUES (?, ?, ?, 1, ?, ?, ?, 0, 0, 0)

#: budget structure import: the columns of the header (TAF230)
INSERT INTO TAF230 (AscrReportNo, ReportColumnNo, ReportColumnNm, ListSn) VALUES (?, ?, ?, ?)

#: budget figures window: the figures of companies and months (VAF232)
SELECT ComNo, YearMonthStr, ReportProjNo, ReportColumnNo, Sum FROM VAF232 WHERE ReportNo = ? AND ComNo IN (?, ?) AND YearMonthStr IN (?, ?)

#: budget figures window: the report's entry cells (TAF222, TAF221, TAF230)
SELECT E.ReportProjNo, E.ReportColumnNo FROM TAF222 E INNER JOIN TAF221 I ON I.ReportProjNo = E.ReportProjNo INNER JOIN TAF230 C ON C.ReportColumnNo = E.ReportColumnNo AND C.AscrReportNo = I.ReportNo WHERE I.ReportNo = ? AND E.Expressions = 'DNP16' AND ISNULL(E.ExpressionsMark, 0) = 3

#: budget figures window: a column's figures deleted (TAF232, TAF231)
DELETE FROM TAF232 WHERE ReportColumnNo = ? AND BlNo IN (SELECT BlNo FROM TAF231 WHERE BlKindNo = 'TAF231' AND ReportNo = ? AND ComNo IN (?) AND YearMonth >= ? AND YearMonth <= ?)

#: budget figures window: the bills a deletion emptied (TAF231, TAF232)
DELETE FROM TAF231 WHERE BlKindNo = 'TAF231' AND ReportNo = ? AND ComNo IN (?) AND YearMonth >= ? AND YearMonth <= ? AND NOT EXISTS (SELECT 1 FROM TAF232 L WHERE L.BlNo = TAF231.BlNo)

#: budget manual figures: the report's companies (TAF233, TAF022)
SELECT C.ComNo, C.ComNm FROM TAF233 R INNER JOIN TAF022 C ON C.ComNo = R.ComNo WHERE R.ReportNo = ? ORDER BY C.ComNo

#: dynamic report definition editor: the report row (TAF220)
SELECT * FROM TAF220 WHERE ReportNo='N1'

#: dynamic report definition editor: the items with their indented names and formulas (TAF221, TAF222)
SELECT ReportNo,TAF221.ReportProjNo,ListSn,TextMark,FoldRowMark,NOPrintMark,Level,ProjEnterQuan, CONVERT(VARCHAR(120),REPLICATE('  ',ISNULL(ProjEnterQuan,0))+ReportProjName) AS ReportProjName, CONVERT(VARCHAR(120),REPLICATE('  ',ISNULL(ProjEnterQuan,0))+ReportProjName)+ CASE WHEN ISNULL(TAF222.Expressions,'')<>'' THEN '(公式)' ELSE '' END  + case WHEN (FoldRowMark=1) THEN '(分割点)' ELSE '' END     + case WHEN (TextMark=1) THEN '(标签项)' ELSE '' END      AS NameOrientation,TAF222.Expressions,ReportProjName AS ReportProjName1 FROM TAF221  LEFT JOIN TAF222 ON  TAF221.ReportProjNo = TAF222.ReportProjNo WHERE ReportNo='N1' Order BY ListSn

#: dynamic report definition editor: the items as the editor reads them (TAF221, TAF222)
SELECT I.ReportProjNo, I.ListSn, I.TextMark, I.FoldRowMark, I.NOPrintMark, I.Level, I.ProjEnterQuan, I.ReportProjName, F.Expressions FROM TAF221 I LEFT JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo WHERE I.ReportNo = ? ORDER BY I.ListSn

#: dynamic report definition editor: a name taken by a statement template or another report (TAC061, TAF220)
SELECT 1 FROM TAC061 WHERE TemplateName = ? UNION ALL SELECT 1 FROM TAF220 WHERE ReportName = ? AND ReportNo <> ?

#: dynamic report definition editor: the formulas of the removed items (TAF222)
Delete TAF222 Where ReportProjNo in('RN1','RN2')

#: dynamic report definition editor: the removed items (TAF221)
Delete TAF221 Where ReportProjNo in('RN1','RN2')

#: dynamic report definition editor: the items of the report written back (TAF221)
SELECT * FROM TAF221 where ReportNo='N1' Order BY ListSn

#: dynamic report definition editor: the formulas of the report written back (TAF222, TAF221)
Select * from TAF222 where ReportProjNo in (SELECT ReportProjNo FROM TAF221 where ReportNo='N1')

#: function form: a system function renamed (TAS063)
UPDATE TAS063 SET UserDefineName = ? WHERE FunctionNo = ?
