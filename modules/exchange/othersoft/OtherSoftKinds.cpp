#include "modules/exchange/othersoft/OtherSoftKinds.h"

namespace orvia::modules::exchange::othersoft {

namespace {

QStringList list(const char* text) { return QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts); }

BaseKind base(const char* view, const char* table, const char* number, const char* names, const char* written, const char* required,
              const char* key)
{
    return {QString::fromLatin1(view), QString::fromLatin1(table), QString::fromLatin1(number), list(names), list(written),
            list(required), QString::fromLatin1(key)};
}

BillKind bill(const char* view, const char* kind, const char* master, const char* detail, const char* masterNames,
              const char* masterColumns, const char* detailNames, const char* detailColumns)
{
    const QString k = QString::fromLatin1(kind);
    // "TBC001_Import", "TBC001_2Import": the kind's own name with Import, after a "_" when it has none.
    return {QString::fromLatin1(view), k, k + (k.contains(u'_') ? QStringLiteral("Import") : QStringLiteral("_Import")), QString::fromLatin1(master), QString::fromLatin1(detail),
            list(masterNames), list(masterColumns), list(detailNames), list(detailColumns)};
}

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

} // namespace

const QList<BaseKind>& KnownBaseViews()
{
    static const QList<BaseKind> kinds{
        base("VAF022_Import", "TAF022", "ComNo", "ComNm", "ComNm,ComCode,ChsCode,StopUseState", "ComNm,ComCode,ChsCode,StopUseState",
             "ComNm"),
        base("VAF066_Import", "TAF066", "DeptNo", "DeptNm", "DeptNm,DeptCode,StopUseState,NoPath,NamePath",
             "DeptNm,DeptCode,StopUseState,NoPath,NamePath,UpDeptNm", "DeptNm"),
        base("VAF074_Import", "TAF074", "EmpNo", "EmpNm,DeptNm,ComNm", "EmpNm,EmpCode,StopUseState,ComNm,DeptNm",
             "EmpNm,EmpCode,StopUseState,DeptNm,ComNm", "EmpNm"),
        base("VAF071_Import", "TAF071", "CAUnitNo", "CAUnitNm", "CAUnitNm,CAUnitCode,CAUnitTypeNo,StopUseState,Start1Dt",
             "CAUnitNm,CAUnitCode,CAUnitTypeNo,StopUseState", "CAUnitNm"),
        base("VAF062_Import", "TAF062", "DepotNo", "DepotName,AscrpComName", "DepotName,AscrpComNo,MinusStockMark,DepotCode,StopUseState",
             "DepotName,AscrpComName,DepotCode,MinusStockMark,StopUseState", "DepotName"),
        base("VAF184_Import", "TAF184", "MeasUnitNo", "MeasUnitName", "MeasUnitName,MeasUnitCode,NoPath,NamePath",
             "MeasUnitName,MeasUnitCode,NoPath,NamePath", "MeasUnitName"),
        base("VAF070_Import", "TAF070", "ServiceChargeNo", "ServiceChargeName,MeasUnitName",
             "ServiceChargeName,ServiceChargeCode,MainMeasUnitNo,StopUseState", "ServiceChargeName,ServiceChargeCode,MeasUnitName,StopUseState",
             "ServiceChargeName"),
        base("VAF068_Import", "TAF068", "PrdWithinNo", "PrdNm,MainMeasUnitName", "PrdNm,MainMeasUnitNo,PrdCode,StopUseState",
             "PrdNm,MainMeasUnitName,PrdCode,StopUseState", "PrdNm"),
        // Offered by the other program, but nothing here writes them.
        base("VAF135_Import", "", "", "", "", "SubjectTypeName,SubjectTypeCode", "SubjectTypeName"),
        base("VAF134_Import", "", "", "", "",
             "SubjectNo,SubjectName,SubjectCode,JDOrientation,ParentSubjectNm,SubjectTypeName,CACalcMark,CalcProjMark,ExteriorMoneyName,"
             "StartState",
             "SubjectNo"),
        base("VCC024_Import", "", "", "", "", "CalcProjName,CalcProjCode,ParentProjName", "CalcProjName"),
        base("VAF133_Import", "", "", "", "", "VoucherTypeName,VoucherTypeCode", "VoucherTypeName"),
        base("VAC062_Import", "", "", "", "", "MoneyKindCode,MoneyKindName,MoneyKindOpr", "MoneyKindName"),
    };
    return kinds;
}

const BaseKind* FindKnownBaseView(const QString& view)
{
    for (const BaseKind& k : KnownBaseViews())
        if (k.view.compare(view.trimmed(), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

const BaseKind* FindBaseKind(const QString& view)
{
    const BaseKind* k = FindKnownBaseView(view);
    return k && !k->table.isEmpty() ? k : nullptr;
}

const BillKind* FindBillKind(const QString& view)
{
    static const char* const goodsMaster = "ComNm,DeptNm,EmpNm,CAUnitNm,DepotNm";
    static const char* const goodsColumns = "ComNo,DeptNo,EmpNo,CAUnitNo,OperationDt,DepotNo";
    static const char* const relatedMaster = "ComNm,DeptNm,EmpNm,CAUnitNm,OutDepotNm,InDepotNm";
    static const QList<BillKind> kinds{
        bill("VBC001_Import", "TBC001", "TBC001", "TBC002", goodsMaster, goodsColumns, "PrdNm", "PrdWithinNo,Num,TxSum,Tax"),
        bill("VBC001_2Import", "TBC001_2", "TBC001", "TBC002", goodsMaster, goodsColumns, "PrdNm", "PrdWithinNo,Num,TxSum,Tax"),
        bill("VBC003_Import", "TBC003", "TBC003", "TBC004", goodsMaster, goodsColumns, "PrdNm", "PrdWithinNo,Num,TxSum,Tax,SaleCost"),
        bill("VBC003_2Import", "TBC003_2", "TBC003", "TBC004", goodsMaster, goodsColumns, "PrdNm", "PrdWithinNo,Num,TxSum,Tax,SaleCost"),
        // The sale's goods leave the seller's depot (DepotNo from OutDepotNm); its purchase takes them into InDepotNm.
        bill("VBC003_3Import", "TBC003_3", "TBC003", "TBC004", relatedMaster, goodsColumns, "PrdNm", "PrdWithinNo,Num,UnTxSum,Tax"),
        bill("VBC003_5Import", "TBC003_5", "TBC003", "TBC004", relatedMaster, goodsColumns, "PrdNm", "PrdWithinNo,Num,UnTxSum,Tax"),
        bill("VBC003_4Import", "TBC003_4", "TBC003", "TBC027", "ComNm,DeptNm,EmpNm,SquareManTypeName,CAUnitNm",
             "ComNo,DeptNo,EmpNo,SquareManTypeNo,CAUnitNo,OperationDt", "ServiceChargeName", "ServiceChargeNo,Num,UnTxSum,Tax"),
        bill("VBC007_Import", "TBC007", "TBC007", "TBC008", "ComNm,DeptNm,EmpNm,InDepotNm,OutDepotNm",
             "ComNo,DeptNo,EmpNo,OutDepotNo,InDepotNo,OperationDt,InAffirmDt,BlProcStateNo", "PrdNm,MainMeasUnitName",
             "MovCost,Num,PrdWithinNo,MainMeasUnitNo"),
        bill("VBC028_Import", "TBC028", "TBC028", "TBC029", "ComNm,DeptNm,EmpNm,RecManNm,DepotNm,OperationTypeName",
             "ComNo,DeptNo,EmpNo,DepotNo,OperationDt,OperationTypeNo", "PrdNm", "CostSum,Num,PrdWithinNo"),
        bill("VBC028_1Import", "TBC028_1", "TBC028", "TBC029", "ComNm,DeptNm,EmpNm,RecManNm,DepotNm,OperationTypeName",
             "ComNo,DeptNo,EmpNo,DepotNo,OperationDt,OperationTypeNo", "PrdNm", "CostSum,Num,PrdWithinNo"),
    };
    for (const BillKind& k : kinds)
        if (k.view.compare(view.trimmed(), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

QString RelatedPurchaseKind(const QString& kind)
{
    if (same(kind, "TBC003_3")) return QStringLiteral("TBC001_3");
    if (same(kind, "TBC003_5")) return QStringLiteral("TBC001_4");
    return {};
}

Cache CacheOfColumn(const QString& column, const QString& kind, Cache* second)
{
    if (second) *second = Cache::None;
    const QString c = column.trimmed();
    if (same(c, "ComNm") || same(c, "AscrpComName")) return Cache::Companies;
    if (same(c, "DeptNm")) return Cache::Departments;
    if (same(c, "DepotName") || same(c, "DepotNm") || same(c, "OutDepotNm") || same(c, "InDepotNm")) return Cache::Depots;
    if (same(c, "EmpNm") || same(c, "RecManNm")) return Cache::Employees;
    if (same(c, "CAUnitNm")) {
        if (same(kind, "TBC003_3") || same(kind, "TBC003_5")) return Cache::Companies;
        if (same(kind, "TBC003_4")) {
            if (second) *second = Cache::Units;
            return Cache::Companies;
        }
        return Cache::Units;
    }
    if (same(c, "ServiceChargeName")) return Cache::ServiceCharges;
    if (same(c, "OperationTypeName")) return Cache::OperationTypes;
    if (same(c, "PrdNm")) return Cache::Products;
    if (same(c, "PrdCode")) return Cache::ProductCodes;
    if (same(c, "MainMeasUnitName") || same(c, "MeasUnitName")) return Cache::MeasUnits;
    return Cache::None;
}

QString BillSourceColumn(const QString& ownColumn)
{
    static const std::pair<const char*, const char*> pairs[] = {
        {"ComNo", "ComNm"},         {"DeptNo", "DeptNm"},         {"DepotNo", "DepotNm"},
        {"EmpNo", "EmpNm"},         {"OutDepotNo", "OutDepotNm"}, {"InDepotNo", "InDepotNm"},
        {"SquareManTypeNo", "SquareManTypeName"}, {"CAUnitNo", "CAUnitNm"}, {"PrdWithinNo", "PrdNm"},
        {"ServiceChargeNo", "ServiceChargeName"}, {"OperationTypeNo", "OperationTypeName"}, {"MainMeasUnitNo", "MainMeasUnitName"}};
    for (const auto& [own, source] : pairs)
        if (same(ownColumn, own)) return QString::fromLatin1(source);
    return ownColumn;
}

QString CleanText(const QString& value)
{
    QString out = value;
    out.replace(QChar(0x3001), u',');
    out.replace(QChar(0x27), QChar(0x2019)); // the apostrophe becomes the typographic one
    return out.trimmed();
}

} // namespace orvia::modules::exchange::othersoft
