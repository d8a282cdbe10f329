/*
 * Hands out twelve fixed texts, each a flat run of comma-separated names in which a first name
 * such as TBA004 is followed by its second, such as ComNo. The functions share no state and may be
 * called in any order; each builds its own text on its first call and gives back a reference to
 * that same text afterwards. Nothing is parsed or checked here, so the strict alternation of first
 * and second names is kept by the literals alone. Within one list no first name occurs twice,
 * while across lists the same first name often returns with a different second name.
 */
#include "framework/forms/rights/ComLeashPairLists.h"

namespace orvia {

// Read the result two names at a time: the text starts TBA004, ComNo, TBA005, ComNo, which gives
// the pairs TBA004 with ComNo and TBA005 with ComNo. One name dropped or added shifts every later
// pair, so that second names are read as first names from there on.
const QString& EntryComPairs()
{
    // The pieces are joined by the compiler with nothing between them, so each piece but the last
    // must end in its own comma. Without the one after the first line's last ComNo, the text would
    // run on as ComNoTBC003 and lose a name. The last piece has no comma, so a split at commas
    // yields no empty name at the end; a pair appended there needs a comma put before it.
    static const QString pairs = QStringLiteral(
        "TBA004,ComNo,TBA005,ComNo,TBA009,ComNo,TBB001,ComNo,TBB003,ComNo,TBB006,ComNo,TBC001,ComNo,"
        "TBC003,ComNo,TBC005,ComNo,TBC007,ComNo,TBC009,ComNo,TBC011,ComNo,TBC013,ComNo,TBC015,ComNo,"
        "TBC028,ComNo,TBC003_2,ComNo,TBC003_3,ComNo,TBC003_4,ComNo,TBC001_2,ComNo,TBC005_2,ComNo,"
        "TBC009_2,ComNo,TBC009_3,ComNo,TBC009_4,ComNo,TBA001,ComNo,TBA003,ComNo,TCB001_2,ComNo,"
        "TCB001_1,ComNo,TBC003_5,ComNo,TCA002,ComNo,TCB007_1,ComNo,TCB007_2,ComNo,TCB007_3,ComNo,"
        "TCB007_4,ComNo,TCC001,ComNo,TCC001_3,ComNo,TEC001_1,ComNo,TEC001,ComNo,TEC010,ComNo,TEC008,ComNo,"
        "TBA015,ComNo,TEC005_1,ComNo,TBC028_1,ComNo,TBC009_6,ComNo,TBA013,ComNo,TCD003,ComNo,TEC005,ComNo,"
        "TBC034,ComNo,TBC036,ComNo,TCD007,ComNo,TCD007_2,ComNo,TCD010,ComNo,TCD012,ComNo,TCD014,ComNo,"
        "TCD016,ComNo,TCC007_1,ComNo,TCC007_2,ComNo,TCC007_3,ComNo,TCC007_4,ComNo,TCC007_5,ComNo,"
        "TCC007_6,ComNo,TCC007_7,ComNo,TCC010,ComNo,TCB013,ComNo,TCB007_5,ComNo,TBB018,ComNo,"
        "TCE006_1,ComNo,TBC041,ComNo,TBA022,ComNo,TBC046,ComNo,TBC046_SK,ComNo,TBC046_FK,ComNo,"
        "TBC046_1,ComNo,TBC046_2,ComNo,TBC046_3,ComNo,TCB020,ComNo,TCC026,ComNo,TCC030,ComNo,TAC069,ComNo,"
        "TCD003_1,ComNo,TBA006,vqLookUpComboBox22,TBB005,vqDBLookUpComboBox21,TBB007,vqLookUpComboBox22,"
        "TCC009,vqDBLookUpComboBox22,TBB015,QComNo,TCA004,vqDBLookUpComboBox22,TCB005,QComNo,"
        "TCB005_1,QComNo,TEB001,ComCmB,TBA010,ComNoCmB,TBC009_5,LendComNo,TBA010_1,ComNoCmB,"
        "TCB002,SquareManNo_GS,TCE004,OperationComNo,TZB004,AComNo,TBA018,FComNo,TCB011,Com,"
        "TCB017,PayComNo,TAF217,OperationComNo,TCB002_2,vqDBLookUpComboBox23,TCB002_1,vqDBLookUpComboBox23");
    // The reference stays good after the return because the text is static; a plain local would be
    // gone by then. A caller that copies it shares the characters until one side is changed.
    return pairs;
}

// Has the same layout as the company list but its own set of first names: TCB002_4 is found here
// and not in EntryComPairs, while TBA004 is there and not here. A first name added to one list
// therefore does not appear in the others by itself.
const QString& EntryDeptPairs()
{
    // Pairs with the plain DeptNo come first and the differing second names follow from TBA010 on.
    // Related first names can differ in the second: TDF005 has PutInDeptNo, TDF005_1 has
    // PutDeptCom and TDF005_2 has PutInDeptNoCom, so a second name can't be worked out from the
    // part before the underscore.
    static const QString pairs = QStringLiteral(
        "TBA001,DeptNo,TBC001_2,DeptNo,TBC001,DeptNo,TBC003,DeptNo,TBB001,DeptNo,TBC013,DeptNo,"
        "TBC015,DeptNo,TBC003_2,DeptNo,TBC003_3,DeptNo,TBC003_4,DeptNo,TBC003_5,DeptNo,TEC001,DeptNo,"
        "TEC001_1,DeptNo,TEC005_1,DeptNo,TEC008,DeptNo,TEC010,DeptNo,TBC005,DeptNo,TBC005_2,DeptNo,"
        "TBC007,DeptNo,TBC009,DeptNo,TBC009_2,DeptNo,TBC009_3,DeptNo,TBC009_4,DeptNo,TBC009_5,DeptNo,"
        "TBC009_6,DeptNo,TBC028_1,DeptNo,TBC028,DeptNo,TBA015,DeptNo,TCA002,DeptNo,TBC034,DeptNo,"
        "TBC036,DeptNo,TCE001,DeptNo,TCD007,DeptNo,TCD007_2,DeptNo,TCC010,DeptNo,TAC034,DeptNo,"
        "TBC011,DeptNo,TBC041,DeptNo,TCA027,DeptNo,TCB020,DeptNo,TBA010,DeptCmB,TBA010_1,DeptCmB,"
        "TBA013,PlanDeptNo,TEB001,DeptCmB,TEB003,ProduceDeptNo,TEC005,InStDeptNo,"
        "TCA004,vqDBLookUpComboBox21,TAX042,QDeptNoLU,TDF005_1,PutDeptCom,TDF005,PutInDeptNo,"
        "TDF006,PerformDeptNo,TDF005_2,PutInDeptNoCom,TZB004,ADeptNo,TBB003,ReceiveDeptNo,TBB015,PALDeptNo,"
        "TBB017,MovOutDeptNo,TCB002_4,vqDBLookUpComboBox24,TBB018,PALDeptNo,TAC052,OperationDeptNo,"
        "TBA022,AscrpDeptNo,TBC046,OperationDeptNo,TBC046_SK,OperationDeptNo,TBC046_FK,OperationDeptNo,"
        "TBC046_1,OperationDeptNo,TBC046_2,OperationDeptNo,TBC046_3,OperationDeptNo");
    return pairs;
}

// The second name has to be taken from the list and not built from a pattern: TBC009_2 and
// TBC009_4 have EmpNo, but TBC009_3 between them has CAUnitNo.
const QString& EntryEmpPairs()
{
    // First names must be compared whole. TBC003 is also the beginning of TBC003_2 to TBC003_5, so
    // a bare text search for it can stop at the wrong pair if the order of the list changes.
    static const QString pairs = QStringLiteral(
        "TBA001,EmpNo,TBC001_2,EmpNo,TBC001,EmpNo,TBC003,EmpNo,TBB001,EmpNo,TBC013,EmpNo,TBC015,EmpNo,"
        "TBC003_2,EmpNo,TBC003_3,EmpNo,TBC003_4,EmpNo,TBC003_5,EmpNo,TEC005_1,EmpNo,TEC010,EmpNo,"
        "TBC005,EmpNo,TBC005_2,EmpNo,TBC007,EmpNo,TBC009,EmpNo,TBC009_2,EmpNo,TBC009_4,EmpNo,"
        "TBC009_5,EmpNo,TBC009_6,EmpNo,TBC028_1,EmpNo,TBC011,EmpNo,TBC028,EmpNo,TBA015,EmpNo,TCE001,EmpNo,"
        "TCD007,EmpNo,TCD007_2,EmpNo,TAC034,EmpNo,TBC041,EmpNo,TCA027,EmpNo,TCB020,EmpNo,"
        "TBA010,OpreationEmpNoCmB,TBA010_1,OpreationEmpNoCmB,TBA013,PlanManNo,TEC001,ReceiveManNo,"
        "TEC001_1,ReceiveManNo,TEC005,InStManNo,TEC008,OperationEmpNo,TBC009_3,CAUnitNo,"
        "TCA002,BudgetWorkoutManNo,TCA004,vqDBLookUpComboBox24,TAX042,vqDBLookUpComboBox22,"
        "TBC034,OperationEmpNo,TBC036,OperationEmpNo,TDF005_1,PutManCom,TDF005,PutInManNo,"
        "TDF003,vqDBLookUpComboBox22,TDF006,PerformManNo,TDF005_2,PutInManNoCom,TCC010,OperationEmpNo,"
        "TZB004,AOperationManNo,TBB017,MovOutEmpNo,TBB018,PALEmpNo,TBB015,PALEmpNo,TAC052,OperationEmpNo,"
        "TCE006_1,PayManNo,TBA022,AscrpEmpNo,TBC046,OperationEmpNo,TBC046_1,OperationEmpNo,"
        "TBC046_2,OperationEmpNo,TBC046_3,OperationEmpNo,TBC046_SK,OperationEmpNo,TBC046_FK,OperationEmpNo");
    return pairs;
}

// TBC003_2 and TBC003_4 are listed, but TBC003_3 and TBC003_5 are not, though the three Entry
// lists above have all four. A lookup has to allow for a first name that has no pair here.
const QString& EntryOperTypePairs()
{
    static const QString pairs = QStringLiteral(
        "TBA010_1,OperationTypeNo,TBA013,OperationTypeNo,TBA001,OperationTypeNo,TBC001_2,OperationTypeNo,"
        "TBC001,OperationTypeNo,TBC003,OperationTypeNo,TBB001,OperationTypeNo,TBC015,OperationTypeNo,"
        "TBC013,OperationTypeNo,TBC003_2,OperationTypeNo,TBC003_4,OperationTypeNo,TEC001,OperationTypeNo,"
        "TEC001_1,OperationTypeNo,TEC010,OperationTypeNo,TBC005,OperationTypeNo,TBC005_2,OperationTypeNo,"
        "TBC007,OperationTypeNo,TBC009,OperationTypeNo,TBC009_2,OperationTypeNo,TBC009_3,OperationTypeNo,"
        "TBC009_4,OperationTypeNo,TBC009_5,OperationTypeNo,TBC009_6,OperationTypeNo,"
        "TBC028_1,OperationTypeNo,TBC028,OperationTypeNo,TBA015,OperationTypeNo,TBC034,OperationTypeNo,"
        "TBC036,OperationTypeNo,TBB018,OperationTypeNo,TBB015,OperationTypeNo,TBC041,OperationTypeNo,"
        "TBA022,OperationTypeNo,TBA010,OperationTypeNoCmB,TEB001,OrderTypeCmB,"
        "TEB003,ArrangeProOperationTypeNo");
    return pairs;
}

// A leading Q does not tell this list from EntryComPairs. TCB005 has ComNo here and QComNo there,
// the reverse of TBA001, which has QComNo here and ComNo there.
const QString& QueryComPairs()
{
    // Second names must be compared whole too: QComNo is the beginning of QComNo1, which stands
    // with TCB007_1 to TCB007_5, and the end of FQComNo, which stands with TEC001. First names do
    // not all follow one form either, as CostingOnMonth, TCFY and TCZJ show.
    static const QString pairs = QStringLiteral(
        "TBA004,QComNo,TBA005,QComNo,TBA009,QComNo,TBB001,QComNo,TBB003,QComNo,TBB005,QComNo,TBB006,QComNo,"
        "TBB007,QComNo,TBC001,QComNo,TBC003,QComNo,TBC005,QComNo,TBC007,QComNo,TBC009,QComNo,TBC011,QComNo,"
        "TBC013,QComNo,TBC015,QComNo,TBC028,QComNo,TCC009,QComNo,TBC003_2,QComNo,TBC003_4,QComNo,"
        "TBC001_2,QComNo,TBC005_2,QComNo,TBC009_2,QComNo,TBC009_3,QComNo,TBC009_4,QComNo,TBA001,QComNo,"
        "TBA003,QComNo,TCB001_2,QComNo,TCB001_1,QComNo,TCB002_1,QComNo,TCB002_2,QComNo,TCC001_1,QComNo,"
        "TCC002,QComNo,TEB004,QComNo,TCC001,QComNo,TCC001_3,QComNo,TCFY,QComNo,TCZJ,QComNo,TCC004_1,QComNo,"
        "TCA002,QComNo,TCA004,QComNo,TCC012_2,QComNo,TBC028_1,QComNo,TEB003,QComNo,TEC005_1,QComNo,"
        "TBA018,QComNo,TCC010_5,QComNo,TCD003,QComNo,TCD007,QComNo,TCD007_2,QComNo,TCC007_1,QComNo,"
        "TCC007_2,QComNo,TCC007_3,QComNo,TCC007_4,QComNo,TCC007_5,QComNo,TCC007_6,QComNo,TCC007_7,QComNo,"
        "TCD010,QComNo,TCD012,QComNo,TCD014,QComNo,TCD016,QComNo,TCC010,QComNo,TAC034,QComNo,TZB004,QComNo,"
        "TCB011,QComNo,TCB002_4,QComNo,TCE006_1,QComNo,TBC041,QComNo,TBA022,QComNo,TBC046,QComNo,"
        "TBC046_SK,QComNo,TBC046_FK,QComNo,TBC046_1,QComNo,TBC046_2,QComNo,TBC046_3,QComNo,TBF001,QComNo,"
        "TCC030,QComNo,TAC069,QComNo,TBA024,QComNo,TCD003_1,QComNo,TBC013_1,QComNo,TBC003_3,QOComNo,"
        "CostingOnMonth,vqLookUpComboBox21,TBB015,qComNo,TBC003_5,QOComNo,TCB007_1,QComNo1,"
        "TCB007_2,QComNo1,TCB007_3,QComNo1,TCB007_4,QComNo1,TCB005,ComNo,TCB005_1,ComNo,TCC010_4,ComNo,"
        "TEC001_1,FQComNo,TEC001,FQComNo,TEC010,FQComNo,TEB001,QComNoCmb,TBA010,QComCmB,TEC008,FQComNo,"
        "TBA010_1,QComCmB,TBA013,FQComNo,TEC005,FQComNo,TBC009_5,QLendComNo,TBC009_6,QComNo1,"
        "TBC034,FQComNo,TBC036,FQComNo,TCE004,FQComNo,TCB013,QCom,TCC004_3,vqDBLookUpComboBox22,"
        "TBC026,qCom,TCB017,QPayComNo,TCB007_5,QComNo1,TBB018,qComNo,TBC001_3,QXComNo,"
        "TCC010_1,vqLookUpComboBox22,TCC026,qCom");
    return pairs;
}

// TBB001 has Qcbbdpt while TBC013 and TBC015 have cbbdpt, so the shorter name is contained in the
// longer one and a search by part would confuse them.
const QString& QueryDeptPairs()
{
    static const QString pairs = QStringLiteral(
        "TBC003,QDeptNo,TEC005_1,QDeptNo,TBC005,QDeptNo,TBC005_2,QDeptNo,TBC007,QDeptNo,TBC009,QDeptNo,"
        "TBC009_3,QDeptNo,TBC009_4,QDeptNo,TBC009_5,QDeptNo,TBC009_6,QDeptNo,TBC028_1,QDeptNo,"
        "TBC028,QDeptNo,TBA015,QDeptNo,TCA002,QDeptNo,TCA004,QDeptNo,TEB003,QDeptNo,TCC010,QDeptNo,"
        "TCD007,QDeptNo,TCD007_2,QDeptNo,TAC034,QDeptNo,TZB004,QDeptNo,TCE001,QDeptNo,TEB004,QDeptNo,"
        "TCB002_4,QDeptNo,TBC026,QDeptNo,TCA027,QDeptNo,TBF001,QDeptNo,TCC007_6,QDeptNo,TBA010,QDeptNoLU,"
        "TBA010_1,QDeptNoLU,TBA013,QDeptNoLU,TBA001,QDeptNoLU,TBC001_2,QDeptNoLU,TBC001,QDeptNoLU,"
        "TBB001,Qcbbdpt,TBC013,cbbdpt,TBC015,cbbdpt,TEB001,QDeptLU,TBC003_2,cbbdpt,TBC003_3,cbbdpt,"
        "TBC003_4,cbbdpt,TBC003_5,cbbdpt,TEC001,FQDeptNo,TEC001_1,FQDeptNo,TEC005,FQInStDeptNo,"
        "TEC008,FQDeptNo,TEC010,FQDeptNo,TBC009_2,cbbdpt,TBC034,FQDeptNo,TBC036,FQDeptNo,"
        "TDF005_2,DutyDeptNo,TDF005_1,QDeptNoLU,TDF005,QPutInDeptNo,TAD007,FDeptNo,"
        "TBB003,vqLookUpComboBox23,TBC011,cbbdpt,TBB015,qDeptNo,TBB017,vqLookUpComboBox21,"
        "TBB018,qPALDeptNo,TBC001_3,QDeptNoLU,TAC052,QDept,TBC041,QDeptNoLU,TBC046,QOperationDeptNo,"
        "TBC046_1,QOperationDeptNo,TBC046_2,QOperationDeptNo,TBC046_3,QOperationDeptNo,TCB020,QDeptNoLU,"
        "TBC046_SK,QOperationDeptNo,TBC046_FK,QOperationDeptNo,TBC013_1,cbbdpt");
    return pairs;
}

// Numbered names such as vqLookUpComboBox22 mean something only together with their first name.
// TBB017 has that one here, and TBC003_2 has the same one in QueryOperTypePairs.
const QString& QueryEmpPairs()
{
    static const QString pairs = QStringLiteral(
        "TBC001_2,QEmpNo,TBC001,QEmpNo,TBC003,QEmpNo,TEC005_1,QEmpNo,TBC005_2,QEmpNo,TBC007,QEmpNo,"
        "TBC009_5,QEmpNo,TBC009_6,QEmpNo,TBC028,QEmpNo,TBA015,QEmpNo,TCA004,QEmpNo,TCE001,QEmpNo,"
        "TCD007,QEmpNo,TCD007_2,QEmpNo,TAC034,QEmpNo,TZB004,QEmpNo,TBC001_3,QEmpNo,TBC026,QEmpNo,"
        "TCA027,QEmpNo,TCB020,QEmpNo,TBF001,QEmpNo,TBA010,QOperationEmpNoLU,TBA010_1,QOperationEmpNoLU,"
        "TBA013,FQPlanManNo,TBA001,vqLookUpComboBox23,TBB001,Qcbbemp,TBC013,cbbemp,TBC015,cbbemp,"
        "TBC003_2,cbbemp,TBC003_3,cbbemp,TBC003_4,cbbemp,TBC003_5,cbbemp,TEC001,FQReceiveManNo,"
        "TEC001_1,FQReceiveManNo,TEC005,FQInStManNo,TEC008,FQPcManNo,TEC010,QOperEmpNo,"
        "TBC005,vqLookUpComboBox23,TBC009,cbbemp,TBC009_2,cbbemp,TBC009_3,cbbemp,TBC009_4,cbbemp,"
        "TBC028_1,cbbemp,TCA002,QBudgetWorkoutManNo,TAX042,EmpCombox,TBC034,FQOperationEmpNo,"
        "TBC036,FQOperationEmpNo,TBC011,cbbemp,TDF005_2,DutyManNo,TDF005_1,QPutManNo,TDF005,QPutInManNo,"
        "TCE004,FQRecManNo,TCC010,QOperationEmpNo,TEB004,FQProduceManNo,TBB017,vqLookUpComboBox22,"
        "TBB015,qEmpNo,TCE006_1,QPayEmpNo,TCB002_4,QRecMan,TBB018,qPALEmpNo,TAC052,QOperationEmpNo,"
        "TBC046,QOperationEmpNo,TBC046_1,QOperationEmpNo,TBC046_2,QOperationEmpNo,TBC046_3,QOperationEmpNo,"
        "TDG007,QRegMan,TDG008,QRegMan,TBC046_SK,QOperationEmpNo,TBC046_FK,QOperationEmpNo,TBC013_1,cbbemp");
    return pairs;
}

// As in EntryOperTypePairs, TBC003_3 and TBC003_5 have no pair. The two neighbours that do have
// one differ: TBC003_2 goes with vqLookUpComboBox22 and TBC003_4 with vqLookUpComboBox21.
const QString& QueryOperTypePairs()
{
    static const QString pairs = QStringLiteral(
        "TBA001,QOperationTypeNo,TBC001_2,QOperationTypeNo,TBC001,QOperationTypeNo,TBC003,QOperationTypeNo,"
        "TBB001,QOperationTypeNo,TBC015,QOperationTypeNo,TBC013,QOperationTypeNo,TBC005,QOperationTypeNo,"
        "TBC005_2,QOperationTypeNo,TBC007,QOperationTypeNo,TBC009,QOperationTypeNo,"
        "TBC009_2,QOperationTypeNo,TBC009_3,QOperationTypeNo,TBC009_4,QOperationTypeNo,"
        "TBC009_5,QOperationTypeNo,TBC009_6,QOperationTypeNo,TBC028_1,QOperationTypeNo,"
        "TBC028,QOperationTypeNo,TBA015,QOperationTypeNo,TBC041,QOperationTypeNo,TBA022,QOperationTypeNo,"
        "TBA010,QOperationTypeNoLU,TBA010_1,FQOperationTypeNo,TBA013,FQOperationTypeNo,TEB001,QOrderTypeLU,"
        "TBC003_2,vqLookUpComboBox22,TBC003_4,vqLookUpComboBox21,TEB003,QArrangeProOperationTypeNo,"
        "TEC001,FQOperationTypeNo,TEC001_1,FQOperationTypeNo,TEC010,FQOperationTypeNo,"
        "TBC034,FQOperationTypeNo,TBC036,FQOperationTypeNo,TBB018,qOperationTypeNo,TBB015,qOperationTypeNo");
    return pairs;
}

// Not a copy of QueryComPairs under another name: TBA001 has FQComNo here and QComNo there, while
// TEC001 has QComNo here and FQComNo there. Swapping the two lists would give a wrong name in both
// cases.
const QString& HandleZeroComPairs()
{
    // Near-equal second names stand side by side: TCB001_2 has FComNo and TCB001_1 has FComNo1.
    static const QString pairs = QStringLiteral(
        "TBA001,FQComNo,TBB001,FQComNo,TEC005_1,FQComNo,TBC003_4,FQComNo,TBC007,FQComNo,TBC003_2,FQComNo,"
        "TBC028,FQComNo,TBC009,FQComNo,TBC009_2,FQComNo,TBC009_3,FQComNo,TBC009_4,FQComNo,TBC005,FQComNo,"
        "TBC005_2,FQComNo,TCA002,FQComNo,TBC001,FQComNo,TBC001_2,FQComNo,TBC003,FQComNo,TBC028_1,FQComNo,"
        "TCA004,FQComNo,TBC013,FQComNo,TBC015,FQComNo,TCD003_3,FQComNo,TCB001_2,FComNo,TCB001_1,FComNo1,"
        "TCB002_1,ComNo,TCB002_2,ComNo,TCB007_1,QComNo,TCB007_2,QComNo,TCB007_3,QComNo,TCB007_4,QComNo,"
        "TBA006,QComNo,TBB007,QComNo,TCC012,QComNo,TCC012_Stock,QComNo,TBB006,QComNo,TCC001,FComNo,"
        "TCC001_3,FComNo,TEC001_1,QComNo,TEC001,QComNo,TEB003,ComNo,TEC010,QComNo,TEB001,QComNo,"
        "TBA010,QComNo,TEC008,QComNo,TAF063,FComNo,TBA015,QComNo,TBC003_3,FQOComNo,TBC003_5,FQOComNo,"
        "TBA010_1,QComNo,TBA013,QComNo,TCB011,ComNo,TCC001_1,QComNo,TCC002,QComNo,ZJRJZ,Com,"
        "TBA004_1,FComNo,TCC004_1,ComNoList,TCB013,FCom,TCB017,PayComNo1,TCB002_4,ComNo,TCB020,QComNo");
    return pairs;
}

// Each first name here is also in QueryOperTypePairs, with a different second name. TBA010, for
// example, has EQOperationTypeNoLU here and QOperationTypeNoLU there.
const QString& HandleZeroOperTypePairs()
{
    static const QString pairs = QStringLiteral(
        "TBA001,FQOperationTypeNo,TBC001_2,FQOperationTypeNo,TBC001,FQOperationTypeNo,"
        "TBC003,FQOperationTypeNo,TBB001,FQOperationTypeNo,TBC003_2,FQOperationTypeNo,"
        "TBC003_4,FQOperationTypeNo,TBA010,EQOperationTypeNoLU,TBA010_1,QOperationTypeNo,"
        "TBA013,QOperationTypeNo,TEB001,OrderTypeLU");
    return pairs;
}

// A list of one pair keeps the layout of the long ones, so the same reading by twos works: a split
// gives TCA004 and ComNo.
const QString& SpecialComPairs()
{
    // EntryComPairs also has TCA004, but with vqDBLookUpComboBox22, so this pair adds a second
    // name for it and does not repeat one.
    static const QString pairs = QStringLiteral("TCA004,ComNo");
    return pairs;
}

// The counterpart for DeptNo: TCA004 has vqDBLookUpComboBox21 in EntryDeptPairs and DeptNo here.
const QString& SpecialDeptPairs()
{
    static const QString pairs = QStringLiteral("TCA004,DeptNo");
    return pairs;
}

} // namespace orvia
