/*
 * Builds SQL text for reports grouped by the levels of a class tree, and for the states in which
 * bills count. For the trees, a Shape holds the fixed texts of one query and one shared routine
 * fills them from the ticked items of a group, adding a code and a name column for each ticked
 * level; subjects have a two-layer query of their own. The field lists and the column lookup
 * rebuild the same names, field plus level number, so these must change together. The bill part
 * reads one table of kinds and states and turns it into filters. Nothing here runs a query.
 */
#include "framework/reports/levels/ClassLevelSql.h"

#include <optional>

#include "framework/controls/TSelectItems.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QStringList>
#include <QTreeWidgetItem>
#include <algorithm>
#include <optional>

namespace orvia {

namespace {

// The parent of a top-level item is null in Qt, so such an item has depth 0 and its children 1.
int depthOf(const QTreeWidgetItem& node)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = node.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// Levels an item offers and has ticked: OffIndex to Depth, flag 0 for OffIndex.
std::vector<int> checkedLevels(const TSelectItem& item)
{
    // A Depth of -1 marks an item without levels. It gives an empty list here, so callers that
    // want its plain field must test Depth themselves, as fieldList does.
    std::vector<int> levels;
    if (item.Depth == -1)
        return levels;
    // The flags count from 0 while the levels count from OffIndex. With OffIndex 1 and Depth 3,
    // flags 0, 1 and 2 stand for levels 1, 2 and 3; ticking the first and last gives 1 and 3. An
    // OffIndex above Depth gives none.
    for (int j = item.OffIndex; j <= item.Depth; ++j)
        if (item.GetPeriodChecked(j - item.OffIndex))
            levels.push_back(j);
    return levels;
}

// Joins the column names with commas, in item order and then level order. An item with fields F
// and N and levels 1 and 2 ticked gives F1,N1,F2,N2, or N1,N2 without the codes.
QString fieldList(const TSelectItems& items, bool withCodes)
{
    QStringList out;
    for (const TSelectItem* item : items.SelectedItems()) {
        if (!item->Selected())
            continue;
        // An item without levels is one plain column, so no number is added to its fields.
        if (item->Depth == -1) {
            if (withCodes)
                out << item->FieldName;
            out << item->NameField;
            continue;
        }
        for (int j : checkedLevels(*item)) {
            if (withCodes)
                out << item->FieldName + QString::number(j);
            out << item->NameField + QString::number(j);
        }
    }
    return out.join(QLatin1Char(','));
}

// One builder's texts; %1.. are filled as each line says.
struct Shape {
    QString header;          // %1: the suffix (twice)
    QString codeLine;        // %1 TagName, %2 position, %3 CodeField, %4 level
    QString nameLine;        // %1 TagName, %2 position, %3 NameField, %4 level
    // Goes out as it stands, without arg, so a place holder in it would stay in the SQL.
    QString from;
    QString subquery;        // %1 TagName; %ROOT the root value as a literal
    QString on;              // %1 TagName
    // Text after the last join; left empty, it adds no line.
    QString closing;
};

// Declared before the builders' shared routine because each statement is joined with it, one
// clause a line.
const QString CrLf = QStringLiteral("\r\n");

// Makes a template that is filled later. The place holders themselves are passed as arguments, and
// the six must go in one arg call: that call does not read inserted text again, while chained
// calls would replace the %1 just put in. GetSubPathEx with NoPath gives
// ",dbo.GetSubPathEx(%1.NoPath, %2) as %3%4".
QString pathLine(const QString& function, const QString& column)
{
    return QStringLiteral(",dbo.%1(%2.%3, %4) as %5%6").arg(function, QStringLiteral("%1"), column, QStringLiteral("%2"),
                                                            QStringLiteral("%3"), QStringLiteral("%4"));
}

// Columns and joins are gathered in one pass but kept apart, since all columns must stand before
// the FROM text and all joins after it. With no fitting item the result is just the header, FROM
// and closing texts.
QString build(const TSelectItems& items, int groupIndex, const Shape& shape, int suffix = 0)
{
    // Some headers have a fixed suffix. Calling arg on a text without a place holder makes Qt
    // print a warning, hence the test.
    QStringList lines{shape.header.contains(QLatin1String("%1")) ? shape.header.arg(suffix) : shape.header};
    QStringList joins;
    for (int k = 0; k < items.Count(); ++k) {
        const TSelectItem& item = items.Item(k);
        // Items without levels have no path to cut, and items of another group belong to another
        // statement.
        if (item.Depth == -1 || item.GroupIndex != groupIndex)
            continue;
        for (int i : checkedLevels(item)) {
            // Level i is read from path position i + 1, but the column keeps the number i. For
            // TagName T, FieldName F and level 2 the line is ",dbo.GetSubPathEx(T.NoPath, 3) as
            // F2". The order of the arg calls matters, because each one fills the lowest number
            // left.
            lines << shape.codeLine.arg(item.TagName).arg(i + 1).arg(item.FieldName).arg(i);
            lines << shape.nameLine.arg(item.TagName).arg(i + 1).arg(item.NameField).arg(i);
        }
        // The join stands outside the level loop, so an item is joined once however many levels
        // are ticked, even none. TagName is the alias, so two items of a group need different
        // ones.
        joins << QStringLiteral("LEFT JOIN");
        // The root value goes in last, so that nothing in it is read as a place holder.
        QString sub = shape.subquery.arg(item.TagName);
        // A root of 12 becomes the pattern /12/%, which matches /12/ itself and all below it but
        // not /123/. Shapes without %ROOT are left unchanged, and the root value then has no
        // effect.
        sub.replace(QLatin1String("%ROOT"), sql::quotedLiteral(QLatin1Char('/') + item.RootValue + QStringLiteral("/%")));
        joins << sub;
        joins << shape.on.arg(item.TagName);
    }
    // The FROM text must come before the joins, whose ON conditions refer to its table or alias.
    lines << shape.from;
    lines << joins;
    if (!shape.closing.isEmpty())
        lines << shape.closing;
    return lines.join(CrLf) + CrLf;
}

// Sets only the two column templates. Both column names must be offered by the subquery that
// withText adds, because the templates read them through the item's alias.
Shape pathShape(const QString& function, const QString& noPath, const QString& namePath)
{
    Shape s;
    s.codeLine = pathLine(function, noPath);
    s.nameLine = pathLine(function, namePath);
    return s;
}

// Takes the shape by value and returns it, so a pathShape can be completed in one expression. The
// place holders in the texts stay open until build fills them.
Shape withText(Shape s, QString header, QString from, QString subquery, QString on, QString closing = {})
{
    s.header = std::move(header);
    s.from = std::move(from);
    s.subquery = std::move(subquery);
    s.on = std::move(on);
    s.closing = std::move(closing);
    return s;
}

// The two path functions of the database; each builder picks the one its columns are cut with.
const QString Ex = QStringLiteral("GetSubPathEx");
const QString Ex2 = QStringLiteral("GetSubPathEx_2");

// Two subject tables read as one list. UNION ALL matches columns by place, so both halves must
// keep the same order.
const QString ChargeSubjects = QStringLiteral(
    "( SELECT chargesubjectno AS ID,chargesubjectname AS NAME,parentno as pid,Nopath,NamePath FROM tac001 UNION ALL "
    "SELECT CommonApportSubjectNo AS ID,CommonApportSubjectName AS NAME,parentno as pid,Nopath,NamePath FROM TAC022 )");

// Puts three tables into one tree. A kind numbered 3 gets the path /F3/, and a TAC008 type with
// the path /5/ becomes /F3/5/, one step below it; TCB029 goes below F4 in the same way. Slashes
// are taken out of kind names because each would count as another step. Number and name prefixes
// must add the same number of steps, since one position is used to read both paths.
const QString GathPayKinds = QStringLiteral(
    "  ( SELECT 'F'+GathPayKindNo AS GathPayTypeNo,GathPayKindName AS GathPayTypeName,   GathPayKindCode AS "
    "GathPayTypeCode,'/F'+GathPayKindNo+'/' AS NoPath,'/'+REPLACE(GathPayKindName,'/','')+'/' AS NamePath,CAMark,0 AS "
    "ListSn FROM TAS025   UNION ALL   SELECT GathPayTypeNo,GathPayTypeName,GathPayTypeCode,  '/F3'+NoPath,'/其它应收应付'"
    "+NamePath AS NamePath,1 AS CAMark,ListSn FROM TAC008   UNION ALL   SELECT GathPayTypeNo,GathPayTypeName,"
    "GathPayTypeCode,  '/F4'+NoPath,'/非往来收付'+NamePath AS NamePath,1 AS CAMark,ListSn FROM TCB029 )  ");

// Used twice in the subject query, as the row source and as the source of the paths.
const QString Subjects =
    QStringLiteral("( SELECT subjectno AS ID,subjectname AS NAME,parentsubjectno as pid,Nopath,NamePath FROM taf134 )");

} // namespace

// Depth is counted from the top of the tree, not from the node passed in: a leaf returns its own
// depth, and a top-level node with grandchildren returns 2. Each call walks up to the root again.
int GetTreeNodeMaxLevel(const QTreeWidgetItem& node)
{
    int level = depthOf(node);
    for (int i = 0; i < node.childCount(); ++i)
        level = std::max(level, GetTreeNodeMaxLevel(*node.child(i)));
    return level;
}

QString GetLevelFieldList(const TSelectItems& items) { return fieldList(items, true); }
QString GetGroupFieldList(const TSelectItems& items) { return fieldList(items, false); }

// Compares whole names, case included, and only name columns, so a code column is not found. With
// NameField N and level 2 ticked, N2 matches. The loops do not stop at a hit, so the last match
// wins.
LevelFieldMatch FindLevelField(const QString& columnName, const TSelectItems& items)
{
    LevelFieldMatch match;
    for (int k = 0; k < items.Count(); ++k) {
        const TSelectItem& item = items.Item(k);
        if (!item.Selected())
            continue;
        for (int j : checkedLevels(item))
            if (item.NameField + QString::number(j) == columnName)
                match = {true, k, j};
    }
    return match;
}

// The root condition stands inside the joined subquery, not in an outer WHERE, so units without a
// class below the root stay in the result. DISTINCT merges only rows equal in every column: a unit
// joined to two classes keeps two rows when their ticked levels differ.
QString BuildCustomerClassSql(const TSelectItems& items, int groupIndex)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("ClsNoPath"), QStringLiteral("ClsNamePath")),
                          QStringLiteral("select distinct CAUnitNo as CAUnitNo_2,CAUnitNm as CAUnitNm_2"),
                          QStringLiteral("from TAF071"),
                          QStringLiteral("(SELECT CustNo,CustClsNo,CustClsName,ClsNoPath,ClsNamePath FROM VAD010_2 WHERE "
                                         "ClsNoPath LIKE %ROOT) as %1"),
                          QStringLiteral("ON TAF071.CAUnitNo=%1.CustNo")));
}

// The LIKE on b.NoPath also drops subquery rows whose outer join found no class, since null
// matches no pattern. The LEFT JOIN added by build still keeps those charges in the final result.
QString BuildServiceChargeClassSql(const TSelectItems& items, int groupIndex)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("NoPath"), QStringLiteral("NamePath")),
                          QStringLiteral("select distinct TAF070.ServiceChargeNo as ServiceChargeNo_2,ServiceChargeName as "
                                         "ServiceChargeName_2"),
                          QStringLiteral("from TAF070"),
                          QStringLiteral("(SELECT ServiceChargeNo,b.ServiceChargeClsNo,ServiceChargeClsName,NoPath,NamePath "
                                         "FROM TAF228 as a LEFT OUTER JOIN TAF077 as b ON a.ServiceChargeClsNo = "
                                         "b.ServiceChargeClsNo WHERE b.NoPath LIKE %ROOT) as %1"),
                          QStringLiteral("ON TAF070.ServiceChargeNo = %1.ServiceChargeNo")));
}

// Same source table as the customer classes, but matched on the supplier number and with other
// path columns.
QString BuildSupplierClassSql(const TSelectItems& items, int groupIndex)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("NoPath"), QStringLiteral("NamePath")),
                          QStringLiteral("select distinct CAUnitNo as CAUnitNo_2,CAUnitNm as CAUnitNm_2"),
                          QStringLiteral("from TAF071"),
                          QStringLiteral("(SELECT SplNo,SplClsNo,SplClsName,NoPath,NamePath FROM VAF040_2 WHERE NoPath "
                                         "LIKE %ROOT) as %1"),
                          QStringLiteral("ON TAF071.CAUnitNo=%1.SplNo")));
}

// The joined part is the class table itself under the item's alias, without %ROOT, so the item's
// root value does not narrow this query. Each product is matched through its own PrdClsNo.
QString BuildProductClassSql(const TSelectItems& items, int groupIndex)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("NoPath"), QStringLiteral("NamePath")),
                          QStringLiteral("select a.PrdWithinNo as PrdWithinNo_2,a.PrdNm as PrdNm_2"),
                          QStringLiteral("from TAF068 as a "), QStringLiteral(" TAF067 as %1"),
                          QStringLiteral(" ON a.PrdClsNo = %1.ClsNo")));
}

namespace {

// The header uses %1 for the suffix, the other texts use it for the item's alias; build fills them
// separately. A suffix of 2 gives DeptNo_2 and DeptNm_2, which lets a caller tell apart several
// such results.
Shape deptShape(const QString& function)
{
    return withText(pathShape(function, QStringLiteral("DeptNoPath"), QStringLiteral("DeptNamePath")),
                    QStringLiteral("select b.DeptNo as DeptNo_%1,b.DeptNm as DeptNm_%1"), QStringLiteral("from TAF066 as b"),
                    QStringLiteral("(SELECT a.DeptNo,a.NoPath as DeptNoPath,a.NamePath as DeptNamePath FROM TAF066 as a) "
                                   "as %1"),
                    QStringLiteral("ON b.DeptNo=%1.DeptNo "));
}

} // namespace

QString BuildDeptLevelSql(const TSelectItems& items, int groupIndex, int suffix)
{
    return build(items, groupIndex, deptShape(Ex), suffix);
}

// Differs from BuildDeptLevelSql only in the path function.
QString BuildDeptLevelSql2(const TSelectItems& items, int groupIndex, int suffix)
{
    return build(items, groupIndex, deptShape(Ex2), suffix);
}

// The subquery is filled in two steps. The first puts in the table text and leaves a fresh %1 for
// the alias, which works because both arguments go in one arg call. The suffix 2 is fixed in the
// header.
QString BuildChargeSubjectLevelSql(const TSelectItems& items, int groupIndex)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex2, QStringLiteral("NoPath"), QStringLiteral("NamePath")),
                          QStringLiteral("select b.ID as ID_2,b.NAME as NAME_2"),
                          QStringLiteral("from %1 AS  b").arg(ChargeSubjects),
                          QStringLiteral("(SELECT ID,Name,Nopath,Namepath from %1 AS  a) as %2").arg(ChargeSubjects, QStringLiteral("%1")),
                          QStringLiteral("ON b.ID=%1.ID "), QStringLiteral("WHERE 1=1")));
}

// The united table is added by concatenation, so only the %1 of the alias is open when build fills
// the subquery. Any percent sign followed by a digit added to GathPayKinds would be taken for a
// place holder there.
QString BuildGathPayTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("TAC008NoPath"), QStringLiteral("TAC008NamePath")),
                          QStringLiteral("select b.GathPayTypeNo as GathPayTypeNo_%1,b.GathPayTypeName as GathPayTypeName_%1"),
                          QStringLiteral("from ") + GathPayKinds + QStringLiteral(" as b"),
                          QStringLiteral("(SELECT a.GathPayTypeNo,a.NoPath as TAC008NoPath,a.NamePath as TAC008NamePath FROM ")
                              + GathPayKinds + QStringLiteral(" as a) as %1"),
                          QStringLiteral("ON b.GathPayTypeNo=%1.GathPayTypeNo ")),
                 suffix);
}

// The path columns are renamed in the subquery, and the names given to pathShape must follow them.
QString BuildBankTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("TCB016NoPath"), QStringLiteral("TCB016NamePath")),
                          QStringLiteral("select b.TypeNo as TypeNo_%1,b.TypeName as TypeName_%1"),
                          QStringLiteral("from TCB016 as b"),
                          QStringLiteral("(SELECT a.TypeNo,a.NoPath as TCB016NoPath,a.NamePath as TCB016NamePath FROM TCB016 "
                                         "as a) as %1"),
                          QStringLiteral("ON b.TypeNo=%1.TypeNo ")),
                 suffix);
}

// Names are not cut from a name path here: each level takes the project number at its position in
// NoPath and looks up that project. The NoPath given to pathShape as the name column is only a
// filler, since nameLine is replaced below. In the new line %3 stands before %1, which is fine
// because arg goes by number and not by place.
QString BuildProjectLevelSql(const TSelectItems& items, int groupIndex, int suffix)
{
    Shape shape = withText(pathShape(Ex, QStringLiteral("NoPath"), QStringLiteral("NoPath")),
                           QStringLiteral("select b.ProjNo as ProjNo_%1,b.ProjName as ProjNm_%1"),
                           QStringLiteral("from TDF005 as b"),
                           QStringLiteral("(SELECT a.ProjNo,a.NoPath as NoPath FROM TDF005 as a) as %1"),
                           QStringLiteral("ON b.ProjNo=%1.ProjNo"));
    // The name of a level is the project's own, with its inner number in parentheses.
    shape.nameLine = QStringLiteral(",%3%4=(SELECT ProjName=case when ISNULL(withinprojNo,'')='' then   projname else "
                                    "projname+'('+withinprojNo+')' end from TDF005 where  "
                                    "TDF005.ProjNo=dbo.GetSubPathEx(%1.NoPath, %2))");
    return build(items, groupIndex, shape, suffix);
}

// A contract class has no path of its own, so one is made by adding the class as a last step to
// the path of its type. A type path of /2/ and class 7 give /2/F7/. The name path grows by one
// step too, which keeps the positions of both aligned.
QString BuildContractClassLevelSql(const TSelectItems& items, int groupIndex, int suffix)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("NoPath"), QStringLiteral("NamePath")),
                          QStringLiteral("select b.ContractClsNo as ContractClsNo_%1,b.ContractClsName as ContractClsName_%1"),
                          QStringLiteral("from TBC044 as b"),
                          QStringLiteral("(SELECT a.ContractClsNo,a.NoPath,a.NamePath  FROM  (select ContractClsNo,"
                                         "ContractClsName,Nopath=TBF004.NoPath+'F'+ContractClsNo+'/',NamePath=TBF004."
                                         "NamePath+ContractClsName+'/'  from tbc044 LEFT OUTER JOIN TBF004 ON TBC044."
                                         "ContractMostTypeNo=TBF004.ContractMostTypeNo) as a) as %1"),
                          QStringLiteral("ON b.ContractClsNo=%1.ContractClsNo ")),
                 suffix);
}

// Rows come from VAF312_Sub and paths from VAF312_TypeSub, matched on ID. A row without a partner
// stays, with null paths.
QString BuildTypeSubLevelSql(const TSelectItems& items, int groupIndex)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex2, QStringLiteral("NoPath"), QStringLiteral("NamePath")),
                          QStringLiteral("select b.ID as ID_2,b.NAME as NAME_2"),
                          QStringLiteral("from ( SELECT ID,Name,Code,pid,Nopath,Namepath FROM VAF312_Sub) AS  b"),
                          QStringLiteral("(SELECT ID,Name,Nopath,Namepath from ( SELECT ID,Name,Code,pid,Nopath,Namepath FROM "
                                         "VAF312_TypeSub ) AS  a) as %1"),
                          QStringLiteral("ON b.ID=%1.ID "), QStringLiteral("WHERE 1=1")));
}

// No root condition and no closing text: every bankroll type is returned, joined to its own path.
QString BuildBankrollTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex, QStringLiteral("BankrollNoPath"), QStringLiteral("BankrollNamePath")),
                          QStringLiteral("select b.BankrollTypeNo as BankrollTypeNo_%1,b.BankrollTypeName as BankrollTypeName_%1"),
                          QStringLiteral("from TAC042 as b"),
                          QStringLiteral("(SELECT a.BankrollTypeNo,a.NoPath as BankrollNoPath,a.NamePath as BankrollNamePath "
                                         "FROM TAC042 as a) as %1"),
                          QStringLiteral("ON b.BankrollTypeNo=%1.BankrollTypeNo ")),
                 suffix);
}

// Uses the second path function, unlike the bankroll and bank types, with the path columns under
// their own names.
QString BuildAssessTypeLevelSql(const TSelectItems& items, int groupIndex, int suffix)
{
    return build(items, groupIndex,
                 withText(pathShape(Ex2, QStringLiteral("NoPath"), QStringLiteral("NamePath")),
                          QStringLiteral("select b.AssessTypeNo as AssessTypeNo_%1,b.AssessTypeName as AssessTypeName_%1"),
                          QStringLiteral("from TCE015 as b"),
                          QStringLiteral("(SELECT a.AssessTypeNo,a.NoPath,a.NamePath FROM TCE015 as a) as %1"),
                          QStringLiteral("ON b.AssessTypeNo=%1.AssessTypeNo ")),
                 suffix);
}

// Works in two layers because SQL cannot use a column alias in the select list that defines it.
// The inner query, TEMP1, cuts the paths into level columns as build does; the outer one reads
// those columns and joins taf134 once for each ticked level to reach the subject codes.
QString BuildSubjectLevelSql(const TSelectItems& items, int groupIndex)
{
    const QString code = pathLine(Ex2, QStringLiteral("NoPath"));
    const QString name = pathLine(Ex2, QStringLiteral("NamePath"));
    QStringList inner{QStringLiteral("(select b.ID as ID_2,b.NAME as NAME_2")};
    QStringList innerJoins;
    QStringList outerColumns;
    QStringList outerJoins;
    for (int k = 0; k < items.Count(); ++k) {
        const TSelectItem& item = items.Item(k);
        if (item.Depth == -1 || item.GroupIndex != groupIndex)
            continue;
        QStringList itemColumns, itemJoins;
        // Each ticked level adds to both layers. For item 0, level 1 and FieldName F, the inner
        // query makes F1 and the outer one selects it and joins View0_1 on TEMP1.F1.
        for (int i : checkedLevels(item)) {
            inner << code.arg(item.TagName).arg(i + 1).arg(item.FieldName).arg(i);
            inner << name.arg(item.TagName).arg(i + 1).arg(item.NameField).arg(i);
            itemColumns << QStringLiteral(",%1%2").arg(item.FieldName).arg(i);
            itemColumns << QStringLiteral(",View%1_%2.subjectCode+ ' '+ %3%2 as %3%2").arg(k).arg(i).arg(item.NameField);
            itemJoins << QStringLiteral(" LEFT JOIN");
            // The alias is built from item position and level, so it stays unique when two items
            // have the same level ticked. ISNULL turns a missing code into empty text, since
            // adding null to a text gives null by default in SQL Server.
            itemJoins << QStringLiteral("(SELECT subjectno ,ISNULL(subjectCode,'')AS subjectCode  FROM taf134 ) as View%1_%2").arg(k).arg(i);
            itemJoins << QStringLiteral(" ON TEMP1.%1%2=View%3_%2.subjectno ").arg(item.FieldName).arg(i).arg(k);
        }
        // The path join belongs to the inner query and is added even when no level of the item is
        // ticked.
        innerJoins << QStringLiteral("LEFT JOIN")
                   << QStringLiteral("(SELECT ID,Name,Nopath,Namepath from %1 AS  a) as %2").arg(Subjects, item.TagName)
                   << QStringLiteral("ON b.ID=%1.ID ").arg(item.TagName);
        // Skipping empty lists keeps blank lines out of the joined text.
        if (!itemColumns.isEmpty()) {
            outerColumns << itemColumns.join(CrLf);
            outerJoins << itemJoins.join(CrLf);
        }
    }
    // FROM can be added only now, after the loop has put all inner columns in place.
    inner << QStringLiteral("from %1 AS  b").arg(Subjects);
    inner << innerJoins;
    inner << QStringLiteral("WHERE 1=1) AS TEMP1");
    // The outer joins follow TEMP1 directly, with no line break between; the blank at the start of
    // " LEFT JOIN" is what separates them. Without ticked levels the outer query selects just ID_2
    // and NAME_2.
    return QStringLiteral("SELECT ID_2,NAME_2") + outerColumns.join(CrLf) + QStringLiteral(" FROM ") + inner.join(CrLf)
        + outerJoins.join(CrLf);
}

// --- bill states -----------------------------------------------------------------------

namespace {

// Entries have the form kind-state,state and each ends with a semicolon. The mode replacements in
// billStatesOf search for the exact text of the TBC013 and TBC015 entries, semicolon included, so
// a change to those two must be made there as well.
const QString BillStateTable = QStringLiteral(
    "TBA001-REA;TBC001-REA;TBC001_2-REA;TBC001_3-REA;TBC001_4-REA;TBB001-REA;TBC003-REA;TBC003_2-REA;TBC003_4-REA;"
    "TBC003_3-REA;TBC003_5-REA;TBC007-REA,END;TBC028-REA;TBC009-REA;TBC009_2-REA;TBC009_3-REA;TBC009_4-REA;TBC009_5-REA;"
    "TBC009_6-REA;TBC005-REA;TBC005_2-REA;TBC005_3-REA;TBC005_4-REA;TBC011-REA;TBC013-END;TBC015-END;TEB001-REA;"
    "TEC005-REA,END;TEC005_1-REA;TBC028_1-REA;TEC001-REA;TEC001_1-REA;TBC034-REA;TBC036-REA;TEC010-REA;TBA015-REA;"
    "TBA010-REA;TBA010_1-REA;TBA013-REA;TBB001-REA;TCA002-REA;TCA004-REA;TCA007-REA;TCA006-REA;TCB001_1-END;"
    "TCB002_1-END;TCB001_2-END;TCB002_2-END;TCB005-END;TCB007_1-END;TCB007_2-END;TCB007_3-END;TCB007_4-REA;TEB003-REA;"
    "TEB004-REA;TEC008-REA;TBB001_1-REA;TBB018-REA;TBB017-REA;TCC026-REA;TCE001-REA;TBA006-REA;TBB007-REA;");

// Trims each part and drops empty ones, so " A, ,B" gives A and B. Order and duplicates are kept.
QStringList commaEntries(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(',')))
        if (const QString t = part.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

// The states a kind counts in by the table; nullopt for a kind it does not list.
std::optional<QStringList> billStatesOf(const QString& billKind, int mode)
{
    // Works on a copy, so one mode does not affect the next call. Modes 1 and 2 change two kinds
    // only, TBC013 and TBC015: END becomes REA and END in mode 1, REA alone in mode 2. Other
    // values leave the table as it is.
    QString table = BillStateTable;
    if (mode == 1) {
        table.replace(QLatin1String("TBC013-END;"), QLatin1String("TBC013-REA,END;"));
        table.replace(QLatin1String("TBC015-END;"), QLatin1String("TBC015-REA,END;"));
    } else if (mode == 2) {
        table.replace(QLatin1String("TBC013-END;"), QLatin1String("TBC013-REA;"));
        table.replace(QLatin1String("TBC015-END;"), QLatin1String("TBC015-REA;"));
    }
    // Whole entries only: a kind that is the tail of another ("C001") finds nothing.
    const QString kind = billKind.trimmed();
    for (const QString& entry : table.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The text before the first dash is the kind and must equal the one asked for, case
        // included. TBC001 therefore does not find TBC001_2.
        const int dash = int(entry.indexOf(QLatin1Char('-')));
        if (dash < 0 || entry.left(dash) != kind)
            continue;
        // The first entry wins, so a second one for the same kind has no effect.
        return commaEntries(entry.mid(dash + 1));
    }
    // Differs from an empty list: an unlisted kind is not restricted, while a listed kind without
    // states matches no bill.
    return std::nullopt;
}

} // namespace

// Returns a bare condition with blanks around it, to be put after WHERE or AND. An unlisted kind
// gives an empty string, which the caller must test before adding an AND.
QString GetBillStateFilter(const QString& billKind, int mode)
{
    const std::optional<QStringList> states = billStatesOf(billKind, mode);
    if (!states)
        return QString();
    // IN() without values is not valid SQL, so an always false condition takes its place.
    if (states->isEmpty())
        return QStringLiteral(" 1=2 ");
    QStringList quoted;
    for (const QString& state : *states)
        quoted << sql::quotedLiteral(state);
    return QStringLiteral(" BlProcStateNo IN(") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

// One line a listed kind, with a tab between kind and states; TBC007 gives its name, a tab and
// REA,END. Unlisted kinds get no line.
QString BuildBillStateList(const QString& billKinds, int mode)
{
    QStringList lines;
    for (const QString& kind : commaEntries(billKinds.trimmed()))
        if (const std::optional<QStringList> states = billStatesOf(kind, mode))
            lines << kind + QLatin1Char('\t') + states->join(QLatin1Char(','));
    return lines.join(QLatin1Char('\n'));
}

// The result lets a bill through when its state fits its kind, or when its kind is not among the
// listed ones. With TBA001 and an unlisted kind given, TBA001 bills need the state REA and all
// other kinds pass.
QString BuildBillStateCondition(const QString& billKinds, int mode)
{
    const QStringList kinds = commaEntries(billKinds.trimmed());
    // A kind without a state entry restricts nothing, alone or among others.
    QStringList conditions, listed;
    for (const QString& kind : kinds)
        if (const QString c = GetBillStateFilter(kind, mode); !c.isEmpty()) {
            // Each state test is tied to its kind; otherwise a state allowed for one kind would
            // let in bills of another.
            conditions << QStringLiteral("(BlKindNo=%1 and %2)").arg(sql::quotedLiteral(kind), c);
            listed << sql::quotedLiteral(kind);
        }
    // An always true condition instead of an empty text, so the caller can add it after AND
    // without a test.
    if (listed.isEmpty())
        return QStringLiteral(" 1=1 ");
    QString states;
    // A single kind needs no BlKindNo test beside its states, because bills of other kinds pass
    // through the second half anyway.
    if (kinds.size() == 1)
        states = GetBillStateFilter(kinds[0], mode);
    else
        states = QStringLiteral("( ") + conditions.join(QStringLiteral("or ")) + QLatin1Char(')');
    // The outer parentheses keep the OR together when the caller adds more conditions with AND.
    return QLatin1Char('(') + states + QStringLiteral(" OR  Not BlKindNo in (") + listed.join(QLatin1Char(',')) + QStringLiteral("))");
}

} // namespace orvia
