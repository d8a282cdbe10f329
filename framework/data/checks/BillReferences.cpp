/*
 * Finds out whether other bills were made from a given bill. Two constant tables, the relations
 * between kinds and the properties of each key, are written out as XML texts. CheckBillReferenced
 * parses them, has VQSourceBill::Load pick the entries of the bill's kind and runs each outgoing
 * statement with the kind and number. Numbers found and queries that failed both go into the
 * message, and either makes the answer true. The keys tie the two tables together, so a key has to
 * be spelled the same in both, case included.
 */
#include "framework/data/checks/BillReferences.h"

#include "framework/data/bills/VQSourceBill.h"
#include "framework/data/checks/CheckSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDomDocument>
#include <QHash>
#include <QXmlStreamWriter>

namespace orvia::checks {

namespace {

// One kind's element in the relations document. Outputs lead to bills made from this kind, inputs
// to the bills it was made from; either list may be empty.
struct Relation {
    // Becomes the element name, so it has to be a legal XML name. CheckBillReferenced looks it up
    // in upper case, so a lower case letter here would keep the kind from being found.
    const char* kind;
    // Besides being the caption it is the source of the bill's name, which kindName gets by
    // dropping the first character and one of three endings.
    const char16_t* name;
    const char* outputs; // comma lists of property keys
    const char* inputs;
    // With -1 the outputs are written first. Another value has to lie between 1 and the number of
    // inputs, or the outputs are not written at all.
    int outputAfterInput = -1; // TBC013: its one OUTPUT stands after its eighth INPUT
};

// Load drops a key that has no matching property without an error. The order of the outputs is the
// order in which their bills are queried and named in the message.
const Relation relations[] = {
    {"TBC001", u"与进货单相关联的单据", "TBC013SHIFT,TBC001_2SHIFT", "TBA001,TBC046_4"},
    {"TBC001_2", u"与进货单退回单相关联的单据", "TBC015SHIFT", "TBC001"},
    {"TBC001_3", u"与关联进货单相关联的单据", "TBC013SHIFT,TCB002_2SHIFT,TCB005", ""},
    {"TBC001_4", u"与关联进货退回单相关联的单据", "TBC015SHIFT", ""},
    {"TBA001", u"与采购订单相关联的单据", "TBC001SHIFT", "TBB001"},
    {"TBA006", u"与采购返款确定单相关联的单据", "TBC001_TBA006SHIFT", ""},
    {"TBC005", u"与借入单相关联的单据", "TBC005_2SHIFT,TBC013SHIFT", ""},
    {"TBC005_2", u"与借入还出单相关联的单据", "TBC015SHIFT", ""},
    {"TBB001", u"与销售订单相关联的单据", "TBC003SHIFT,TBC009SHIFT,TBA001SHIFT", ""},
    {"TBC003", u"与销货单相关联的单据", "TBC003_2SHIFT,TBC015SHIFT", "TBB001"},
    {"TBC003_2", u"与销货退回单相关联的单据", "TBC013SHIFT", "TBC003"},
    {"TBC003_3", u"与关联销货单相关联的单据", "TBC003_5SHIFT,TBC015SHIFT", ""},
    {"TBC003_4", u"与服务收入单相关联的单据", "TBC027", ""},
    {"TBC003_5", u"与关联销货退回单相关联的单据", "TBC013SHIFT", "TBC003_3"},
    {"TBC009", u"与外部借出单相关联的单据", "TBC003_1,TBC009_2SHIFT,TBC015SHIFT,TBC009_2_1SHIFT", "TBB001"},
    {"TBC009_2", u"与外部借出还入单相关联的单据", "TBC013SHIFT", ""},
    {"TBC009_3", u"与内部借出单相关联的单据", "TBC009_4SHIFT,TBC015SHIFT,TBC003_1,TBC009_2_1SHIFT", ""},
    {"TBC009_4", u"与内部借出还入单相关联的单据", "TBC013SHIFT", ""},
    {"TBC007", u"与调拨单相关联的单据", "TBC013SHIFT,TBC015SHIFT", ""},
    {"TBC011", u"与库存调整单相关联的单据", "TBC013SHIFT,TBC015SHIFT", ""},
    {"TBC013", u"与入库单相关联的单据", "TBC007_1",
     "TBC001,TBC001_3,TBC003_2,TBC003_5,TBC005,TBC009_2,TBC009_4,TBC007,TBC011,TBC034,TBC036,TBC028_1,TEC001_1,TEC005", 8},
    {"TBC015", u"与出库单相关联的单据", "", "TBC003,TBC009,TBC009_3,TBC001_2,TBC005_2,TBC007,TBC011"},
    {"TBC028", u"与领用单相关联的单据", "TBC015SHIFT,TBC028_1Shift", ""},
    {"TCB002_2", u"与银行付款单相关联的单据", "TCB002_2_Split,TCB002_2_Unite", "TCB002_2_Split2,TCB002_2_Unite2,TCB020_1"},
    {"TCB001_2", u"与银行收款单相关联的单据", "", ""},
    {"TCB002_1", u"与现金付款单相关联的单据", "", "TCB020_1"},
    {"TCB001_1", u"与现金收款单相关联的单据", "", ""},
    {"TEC001", u"与生产领料单相关联的单据", "TEC001_1SHIFT,TBC015SHIFT,TEC010_SHIFT", ""},
    {"TEC001_1", u"与生产退料单相关联的单据", "TEC010_SHIFT,TBC013SHIFT", ""},
    {"TEC005", u"与成品入库单相关联的单据", "TBC013SHIFT,TEC005_1SHIFT", "TEB004_02"},
    {"TEC010", u"与报损单相关联的单据", "TBC015SHIFT", ""},
    {"TBA013", u"与采购计划相关联的单据", "TBA001SHIFT,TBA001SHIFT1", "TBA010"},
    {"TBC009_5", u"与关联借出单相关联的单据", "TBC009_6,TBC013SHIFT005,TBC015SHIFT", ""},
    {"TBC028_1", u"与领用退回单相关联的单据", "TBC013SHIFT", "TBC028Shift"},
    {"TBC009_6", u"与关联借出还入单相关联的单据", "TBC013_6SHIFT,TBC015_5SHIFT", ""},
    {"TBA010", u"与请购单相关联的单据", "TBA013_2", ""},
    {"TBA010_1", u"与请购单相关联的单据", "TBA013_2", ""},
    {"TBC034", u"与组装单相关联的单据", "TBC013SHIFT,TBC015SHIFT", ""},
    {"TBC036", u"与服拆分相关联的单据", "TBC013SHIFT,TBC015SHIFT", ""},
    {"TCA004", u"与报销单相关联的单据", "TCB005", "TBC003_4"},
    {"TZB004", u"与广告订单相关的单据", "TBC003_TZB004", ""},
    {"TCD003", u"与资产登记单相关联的单据", "TCF001Shift", "TBC028Shift"},
    {"TCA002", u"与预算单相关联的单据", "TCB020Shift3,TCA004SHIFT,TCA010SHIFT,TCB002SHIFT,TCA002SHIFT", ""},
    {"TCA027", u"与支出申请单相关联的单据", "TCA004SHIFT", ""},
    {"TBC046_FK", u"与付款合同相关联的单据", "TBC046_1,TBC046_2,TBC046_TO_TCB020", ""},
    {"TBC046_1", u"与采购合同相关联的单据", "TBC001SHIFT,TBC046_1,TBC046_2,TBC046_TO_TCB020,TCA004SHIFT,TBA004SHIFT", ""},
    {"TBC046_2", u"与支出合同相关联的单据", "TBC046_1,TBC046_2,TBC046_TO_TCB020,TCA004SHIFT,TBA004SHIFT", ""},
    {"TEB003", u"与排产单关联的单据", "TEC001", ""},
    {"TBC046_3", u"与销售合同相关联的单据", "TBC003SHIFT,TCB001SHIFT,TCA004SHIFT,TBB004SHIFT", ""},
    {"TCB020", u"与付款申请单相关联的单据", "TCB020Shift1", "TCB020Shift2"},
};

// How the bills of one key are found and shown. blNoName has to name a column of the statement's
// result, since CheckBillReferenced reads the bill numbers from it. The defaults serve the entries
// built from a pattern.
struct Property {
    QString key, name, table, view, blKindName = QStringLiteral("BlKindNo"), blNoName = QStringLiteral("BLNo"), sql;
    QString display;
};

// The name of the bills of a kind, from the caption of its relations ("与进货单相关联的单据" gives 进货单).
QString kindName(const QString& kind)
{
    // Case is ignored, since keys may mix it. A kind without relations is returned as its code:
    // TBC007_1 stays TBC007_1.
    for (const Relation& r : relations)
        if (kind.compare(QLatin1String(r.kind), Qt::CaseInsensitive) == 0) {
            QString n = QString::fromUtf16(r.name);
            n.remove(0, 1);
            // The longest ending has to be tried first: 入库单相关联的单据 also ends in 关联的单据, and cutting
            // that would leave 入库单相 instead of 入库单.
            for (const char16_t* tail : {u"相关联的单据", u"关联的单据", u"相关的单据"})
                if (n.endsWith(QString::fromUtf16(tail))) return n.chopped(int(std::char_traits<char16_t>::length(tail)));
            return n;
        }
    return kind;
}

// The kind a key lists: its code before "SHIFT" ("TBC013SHIFT" lists TBC013).
QString keyKind(const QString& key)
{
    // Text after the word goes too, so TBA001SHIFT1 gives TBA001. TEC010_SHIFT first leaves
    // TEC010_, and the chop takes off the underscore. A key without the word is its own kind.
    const int at = key.indexOf(QLatin1String("shift"), 0, Qt::CaseInsensitive);
    QString k = at > 0 ? key.left(at) : key;
    if (k.endsWith(u'_')) k.chop(1);
    return k;
}

// Puts T for the first letter, the rest in upper case, and keeps at most two parts: vba001 gives
// TBA001 and VBC009_04 gives TBC009_04.
QString tableOfView(const QString& view) { return u'T' + view.mid(1).toUpper().section(u'_', 0, 1); }

// Builds the list in two passes: groups of keys that share a statement form, then single keys with
// a statement of their own. Load takes the first element with a given key, so an entry added
// earlier wins over a later one with the same key.
std::vector<Property> properties()
{
    std::vector<Property> out;
    // Takes key=view pairs and puts the view into each {V} of the format. TBC013SHIFT=VBC013 in
    // the second group gives "select * from VBC013 where ShiftToBlkindno=:Blkindno and
    // ShiftToBN=:blno", with table TBC013 and name 入库单.
    auto pattern = [&out](const char* keys, const QString& format) {
        for (const QString& item : QString::fromLatin1(keys).split(u';')) {
            const QString key = item.section(u'=', 0, 0), view = item.section(u'=', 1, 1);
            Property p;
            p.key = key;
            p.name = kindName(keyKind(key));
            p.view = view;
            p.table = tableOfView(view);
            p.sql = QString(format).replace(QLatin1String("{V}"), view);
            out.push_back(p);
        }
    };
    // Finds a bill by its own kind and number, as INPUT keys need. In this and the other forms the
    // kind has to stand before the number, because OpenQueryWithParams fills the parameters by
    // position.
    pattern("TBB001=VBB001;TBA001=vba001;TBC001=vbc001;TBC001_2=vbc001;TBC003=VBC003;TBC003_2=VBC003;"
            "TBC003_3=VBC003;TBC005=VBC005;TBC005_2=VBC005;TBC007=VBC007;TBC009=VBC009;TBC009_2=VBC009;"
            "TBC009_3=VBC009;TBC009_4=VBC009;TBC011=VBC011;TBC028Shift=VBC028;TBC028_1=VBC028_1",
            QStringLiteral("select * from {V} where Blkindno=:Blkindno and BLNo=:blno"));
    // Finds bills that name the given bill as their source. The next group does the same for views
    // that keep the source number in ShiftToBlNo instead of ShiftToBN.
    pattern("TBC001SHIFT=vbc001;TBC001_2SHIFT=vbc001;TBC003SHIFT=VBC003;TBC003_2SHIFT=VBC003;TBC003_5SHIFT=VBC003;"
            "TBC009SHIFT=VBC009;TBC009_3SHIFT=VBC009;TBC013SHIFT=VBC013;TBC013_6SHIFT=VBC013;TBC015SHIFT=VBC015",
            QStringLiteral("select * from {V} where ShiftToBlkindno=:Blkindno and ShiftToBN=:blno"));
    pattern("TBA001SHIFT=vba001;TBC007_1=VBC007;TEC001_1SHIFT=VEC001;TEB003=VEC001;TBC028_1Shift=VBC028_1;"
            "TEC010_SHIFT=VEC010",
            QStringLiteral("select * from {V} where ShiftToBlkindno=:Blkindno and ShiftToBlNo=:blno"));
    // Here the source is kept in rows of TBC039, so the view is joined to them by bill number.
    // DISTINCT keeps a bill with several such rows from coming back once per row.
    pattern("TBC005_2SHIFT=VBC005;TBC009_2SHIFT=VBC009;TBC009_4SHIFT=VBC009;TBC009_6=VBC009_04",
            QStringLiteral("select DISTINCT {V}.* from {V} LEFT OUTER JOIN TBC039 ON TBC039.BlNo = {V}.BlNo where "
                           "TBC039.ShiftToBlkindno=:Blkindno and TBC039.ShiftToBlNo=:blno"));
    // The same join the other way round: it starts from the TBC039 rows of the given bill and
    // returns the bills those rows name as their source.
    pattern("TBC005_1=VBC005;TBC009_1_1=VBC009;TBC009_3_2=VBC009;TBC009_5Shift=VBC009_03",
            QStringLiteral("select DISTINCT {V}.* from {V} LEFT OUTER JOIN TBC039 ON TBC039.ShiftToBlNo = {V}.BlNo "
                           "where TBC039.Blkindno =:Blkindno and TBC039.BlNo=:blno"));
    // Sets the shown columns for one key. The empty list of the other entries makes
    // VQDestinationBill leave the fields of the result as they are.
    for (Property& p : out)
        if (p.key == u"TBC001")
            p.display = QStringLiteral("BlNo,OperationDt,ComNm,DeptNm,EmpNm,CAUnitNm,SquareManTypeName,ContractNo,Batch,"
                                       "DepotName,ShiftToBlKindName,ShiftToBN,OperationTypeName,RecManName");
    // A key whose statement is written out in full. Its name is given here and not derived from
    // the relations, and so is the column that holds the bill number.
    struct Single {
        const char* key;
        const char16_t* name;
        const char* blNoName;
        const char* sql;
    };
    // Some statements that need only the number still name the kind in a term that is true anyway,
    // such as (1=1 or BlnBN =:Blkindno), which keeps the number in second place. TCB002_2SHIFT
    // searches a list in OriginBlNo: the ';' put in front lets the first number match like the
    // later ones, and the '(' ends the number, so B1 finds ";B1(" but not ";B12(".
    static const Single singles[] = {
        {"TBA001SHIFT1", u"采购订单", "BLNo", "select DISTINCT vba001.* from vba001 right outer join tba017 on tba017.StockBN = vba001.blno where vba001.ShiftToBlkindno=:Blkindno and tba017.PlanBN=:blno"},
        {"TBC001_TBA006SHIFT", u"采购返款确认单", "BLNo", "select * from VBA006_RtnSum where CancelRtnStateNo=1 and BlKindNo=:Blkindno and BLNo=:blno"},
        {"TBC003_1", u"销货单", "BLNo", "select DISTINCT SellBN AS BlNo from TBC018 where (1=1 or BlnBN =:Blkindno) and BlnBN =:blno"},
        {"TBC009_2_1SHIFT", u"外部借出还入单", "BLNo", "select DISTINCT ReturnInBN AS BlNo from TBC018 where (1=1 or BlnBN =:Blkindno) and BlnBN =:blno"},
        {"TCC010", u"往来", "PayBN", "select * from vcc010 where ''!=:blkindno and PayBN=:blno"},
        {"TCB002_2_Split", u"已拆分银行付款单", "PayBN", "select * from VCB002 where UniteSplitBlNo=:blno and UniteSplitMark='F'"},
        {"TCB002_2_Unite", u"被合并银行付款单", "PayBN", "select *  from VCB002 where UniteSplitBlNo=:blno and UniteSplitMark='T'"},
        {"TCB002_2_Split2", u"被拆分银行付款单", "PayBN", "select *  from VCB002 where PayBN=:blno and UniteSplitMark='F'"},
        {"TCB002_2_Unite2", u"已合并银行付款单", "PayBN", "select * from VCB002 where PayBN=:blno and UniteSplitMark='T'"},
        {"TBA010", u"请购单", "BLNo", "select * from VBA010 where ShiftOutBlkindno =:Blkindno and ShiftOutBlNo =:blno"},
        {"TBA001SHIFT", u"采购订单", "BLNo", "select * from VBA001 where ShiftOutBlkindno =:Blkindno and ShiftOutBlNo =:blno"},
        {"TBC013SHIFT005", u"入库单", "BLNo", "select VBC013.* from VBC013 left outer join TBC005 on  VBC013.ShiftToBlkindno = TBC005.BlkindNo and VBC013.shifttobn = TBC005.BlNo where TBC005.ShiftToBlkindno =:Blkindno and TBC005.ShiftToBN =:blno"},
        {"TBC015_5SHIFT", u"出库单", "BLNo", "select VBC015.* from VBC015 left outer join TBC005 on  VBC015.ShiftToBlkindno = TBC005.BlkindNo and VBC015.shifttobn = TBC005.BlNo  where TBC005.ShiftToBlkindno =:Blkindno and TBC005.ShiftToBN =:blno"},
        {"TBA013_2", u"请购单", "BLNo", "select DISTINCT ShiftOutBlNo AS BlNo from TBA019 where BlKindNo =:Blkindno and BlNo =:blno"},
        {"TEC005_1SHIFT", u"成品退库单", "BLNo", "select * from VEC005 where Blkindno = 'TEC005_1' and ShiftToBlKindNo =:BlKindNo and ShiftToBlNo =:blno"},
        // Equipment bills share the registration master under their own kind.
        {"TCF001Shift", u"设备登记单", "BlNo", "select BlNo from TCD003 where BlKindNo = 'TCD003_1' and ShiftToBlKindNo=:Blkindno and ShiftToBlNo=:blno"},
        {"TBC034", u"组装单", "AssembleBN", "select  * from VBC034 where Blkindno=:Blkindno and AssembleBN =:blno"},
        {"TBC036", u"拆分单", "SplitBN", "select  * from VBC036 where Blkindno=:Blkindno and SplitBN =:blno"},
        {"TCB005", u"调账单", "BlNo", "select AdjustBlNo AS BlNo from TCB005 where OriginBlTypeNo=:blkindno and OriginBlNo =:blno"},
        {"TCA004SHIFT", u"支出报销单", "BLNo", "select ChargeExpenseNo AS BlNo from VCA004 where ''!=:Blkindno and BudgetBlNo =:blno"},
        {"TCA010SHIFT", u"支出预算调整单", "BLNo", "select BlNo AS BlNo from VCA010 where ''!=:Blkindno and ShiftToBN =:blno"},
        {"TCB002SHIFT", u"付款单", "BlNo", "select PayBN AS BlNo from VCB002 where ''!=:Blkindno and BudgetBlNo =:blno"},
        {"TCA002SHIFT", u"支出预算分解单", "BlNo", "select BlNo AS BlNo from VCA002 where ''!=:Blkindno and ParentBudgetNo =:blno"},
        {"TBC027", u"支出报销单", "BLNo", "select RelevancyExpenseBN as blno from tbc027 where Blkindno=:Blkindno and blno=:blno and RelevancyExpenseBN is not null and RelevancyExpenseBN in (select ChargeExpenseNo from tca004)"},
        {"TBC003_TZB004", u"服务收入单", "BLNo", "select DISTINCT VSCIMaster.* from VSCIMaster where ShiftToBlKindNo=:Blkindno and ShiftToBN=:blno"},
        {"TBC003_4", u"服务收入单", "BLNO", "select distinct vbc003.* from vbc003 left outer join tbc027 on tbc027.BlKindNo = vbc003.BlKindNo and tbc027.BlNo=vbc003.BlNo where vbc003.BlKindNo=:BlKindNo and tbc027.RelevancyExpenseBN =:BlNo"},
        {"TBC046_1", u"支出预算单", "BLNO", "select BlNo from  VCA002  where ''!=:BlKindNo and ContractBN =:BlNo"},
        {"TBC046_2", u"付款单", "BlNo", "select TCB002.PayBN AS BlNo from TCB002 LEFT OUTER JOIN TBC046 ON  TCB002.ContractNo=TBC046.ContractNo where ''!=:TCB002BlKindNo and TBC046.BlNo =:blno"},
        {"TCB020Shift1", u"付款单", "BlNo", "select PayBN AS BlNo from TCB002 where OriginBlKindNo=:Blkindno AND OriginBlNo=:blno"},
        {"TCB020Shift2", u"预算单", "BlNo", "select BudgetBlNo AS BlNo from VCB020 where  BlNo=:BlNo AND BudgetBlNo IS NOT NULL"},
        {"TCB020Shift3", u"付款申请单", "BlNo", "select BlNo from VCB020 where BudgetBlNo=:blno"},
        {"TBA004SHIFT", u"采购发票", "BLNo", "SELECT TBA004.* FROM TBA004 LEFT OUTER JOIN TBC046 ON TBA004.InvVerifyNo=TBC046.InvVerifyNo  WHERE (TBC046.BlKindNo ='TBC046_1' OR TBC046.BlKindNo ='TBC046_2') AND TBC046.InvVerifyNo  IS NOT NULL and TBC046.BlNo =:blno"},
        {"TBB004SHIFT", u"销售发票", "BLNo", "SELECT TBB004.InvNo AS BlNo FROM TBB004 LEFT OUTER JOIN TBC046 ON TBB004.InvVerifyNo=TBC046.InvVerifyNo  WHERE TBC046.BlKindNo ='TBC046_3' AND TBC046.InvVerifyNo  IS NOT NULL and TBC046.BlNo =:blno"},
        {"TCB001SHIFT", u"收款单", "BlNo", "select TCB001.GathBN AS BlNo from TCB001 where ''!=:BlkindNo and ContractBN =:blno"},
        {"TCB020_1", u"付款申请", "BlNo", "select OriginBlNo AS BlNo from TCB002 where OriginBlkindNo ='TCB020' AND PayBN=:blno"},
        {"TBC046_TO_TCB020", u"付款申请单", "BlNo", "select * from VCB020 where ContractBN=:blno"},
        {"TBC046_4", u"合同登记单", "BLNo", "select * from VBC046_4 WHERE Blkindno =:Blkindno and BlNo =:blno"},
        {"TCB002_2SHIFT", u"付款单", "BLNo", "select PayBN AS BlNo from VCB002 WHERE ';'+OriginBlNo like '%;' + :blno + '(%'"},
    };
    for (const Single& s : singles) {
        Property p;
        p.key = QString::fromLatin1(s.key);
        p.name = QString::fromUtf16(s.name);
        p.blNoName = QString::fromLatin1(s.blNoName);
        p.sql = QString::fromLatin1(s.sql);
        // The table is the key's kind up to the first underscore, and the view is the same with V
        // in front: TCB002_2_Split gives TCB002 and VCB002. The statement is fixed text and does
        // not depend on either.
        p.table = keyKind(p.key).section(u'_', 0, 0).toUpper();
        p.view = u'V' + p.table.mid(1);
        // Two keys depart from the default kind column: the statement of TCB005 filters the kind
        // by OriginBlTypeNo, and TCC010 is left without one.
        if (p.key == u"TCB005") p.blKindName = QStringLiteral("OriginBlTypeNo");
        if (p.key == u"TCC010") p.blKindName.clear();
        out.push_back(p);
    }
    return out;
}

// Puts the XML declaration before what body writes and returns the whole as text. For the result
// to parse, body has to write exactly one root element.
QString document(const std::function<void(QXmlStreamWriter&)>& body)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartDocument();
    body(w);
    w.writeEndDocument();
    // The stored documents declare GB2312, as the bills' other XML texts do.
    text.replace(QLatin1String("encoding=\"UTF-8\""), QLatin1String("encoding=\"GB2312\""));
    // Covers a writer that names no encoding, where the replacement above finds nothing. The
    // declaration is only a label at this point: the text stays a QString, and nothing here
    // converts it to GB2312 bytes.
    if (!text.contains(QLatin1String("encoding=")))
        text.replace(QLatin1String("<?xml version=\"1.0\"?>"), QLatin1String("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    return text;
}

} // namespace

const QString& BillRelationDocument()
{
    // A local static, so the text is built once, on the first call, and the returned reference
    // stays valid for later callers.
    static const QString text = document([](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("BLKINDNO"));
        for (const Relation& r : relations) {
            w.writeStartElement(QString::fromLatin1(r.kind));
            w.writeAttribute(QStringLiteral("NAME"), QString::fromUtf16(r.name));
            const QStringList outs = QString::fromLatin1(r.outputs).split(u',', Qt::SkipEmptyParts);
            const QStringList ins = QString::fromLatin1(r.inputs).split(u',', Qt::SkipEmptyParts);
            // Attributes go to the element begun last, so they have to follow writeEmptyElement at
            // once. The first entry of TBC001 has VALUE TBC013SHIFT and TYPE OUTPUT. Load reads
            // these attributes and does not look at the tag name.
            auto entry = [&w](const QString& value, const char* type) {
                w.writeEmptyElement(QStringLiteral("g"));
                w.writeAttribute(QStringLiteral("VALUE"), value);
                w.writeAttribute(QStringLiteral("TYPE"), QString::fromLatin1(type));
            };
            if (r.outputAfterInput < 0) {
                for (const QString& o : outs) entry(o, "OUTPUT");
                for (const QString& i : ins) entry(i, "INPUT");
            } else {
                // For TBC013 n + 1 reaches 8 at TBC007, so its output TBC007_1 is written between
                // the inputs TBC007 and TBC011.
                for (int n = 0; n < ins.size(); ++n) {
                    entry(ins[n], "INPUT");
                    if (n + 1 == r.outputAfterInput)
                        for (const QString& o : outs) entry(o, "OUTPUT");
                }
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    });
    return text;
}

const QString& BillPropertyDocument()
{
    static const QString text = document([](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("BlkindNoProperty"));
        for (const Property& p : properties()) {
            // The key is the tag itself, which Load looks up by name, so it has to be a legal XML
            // name. The attribute names below have to match those Load asks for, letter by letter.
            // The writer escapes the special characters in the statements.
            w.writeEmptyElement(p.key);
            w.writeAttribute(QStringLiteral("Name"), p.name);
            w.writeAttribute(QStringLiteral("Table"), p.table);
            w.writeAttribute(QStringLiteral("View"), p.view);
            w.writeAttribute(QStringLiteral("DisPlayField"), p.display);
            w.writeAttribute(QStringLiteral("BlKindName"), p.blKindName);
            w.writeAttribute(QStringLiteral("BlNoName"), p.blNoName);
            w.writeAttribute(QStringLiteral("SQL"), p.sql);
        }
        w.writeEndElement();
    });
    return text;
}

// Returns true when a related bill was found or when a query failed, so a bill that could not be
// checked counts as referenced. Message is set only in that case and keeps its old content on
// false. A kind without relations has no statements to run and gives false.
bool CheckBillReferenced(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    QDomDocument rel, prop;
    if (!rel.setContent(BillRelationDocument()) || !prop.setContent(BillPropertyDocument()))
        throw EDatabaseError(QStringLiteral("单据关联文档无法读取。"));
    bills::VQSourceBill source(&rel, &prop, &conn);
    // Set before Load, which copies it into the destinations. The input kind and number stay
    // unset, and their emptiness is what the loop below knows the INPUT entries by.
    source.BlNo = BlNo.toUpper();
    source.Load(BlKindNo.toUpper());
    QStringList numbers, failures;
    for (const auto& entry : source.Destinations) {
        // INPUT entries name the bills this one was made from: never a reference.
        if (entry->Value1.isEmpty() && entry->Value2.isEmpty()) continue;
        // A data set of its own for each statement, with the try around its use, lets the
        // remaining statements run after one has failed.
        TADODataSet ds;
        try {
            bills::OpenQueryWithParams(conn, entry->SQL, entry->Value1, ds, entry->Value2);
            // Looked up once; while the loop moves through the rows the field gives the number of
            // the current one.
            TField& no = ds.FieldByName(entry->BlNoName);
            for (ds.First(); !ds.Eof(); ds.Next()) numbers << no.AsString();
        } catch (const Exception& e) {
            failures << entry->Name + QStringLiteral("：") + e.message();
        }
    }
    if (numbers.isEmpty() && failures.isEmpty()) return false;
    // Both parts can appear, each on its own line. With bills R1 and R2 found, the first reads
    // 已被其它单据引用（单据号码：R1,R2）.
    QStringList parts;
    if (!numbers.isEmpty()) parts << QStringLiteral("已被其它单据引用（单据号码：") + numbers.join(u',') + QStringLiteral("）");
    if (!failures.isEmpty())
        parts << QStringLiteral("无法确认是否已被其它单据引用（查询出错：") + failures.join(QStringLiteral("；")) +
                     QStringLiteral("）");
    Message = parts.join(QStringLiteral("\r\n"));
    return true;
}

} // namespace orvia::checks
