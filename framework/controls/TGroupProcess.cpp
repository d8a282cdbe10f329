/*
 * Groups the columns of a grid under common titles and keeps each group's columns side by side.
 * The constructor picks the groups for a form class and grid name from a built-in table, and
 * SetGroupText() or SetGroup() can change them. ApplyToDataSet() then writes each group's caption
 * in front of its fields' labels and has ArrangeColumns() gather the columns. After that the
 * grid's OnColumnMoved hook leads to ColumnMoved(), which carries a whole group along with a
 * dragged column and gathers the columns again. These steps work on m_groups; groups marked as
 * fixed are set aside in m_fixedGroups.
 */
#include "framework/controls/TGroupProcess.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QStringList>

namespace orvia {

namespace {

struct GroupDef {
    const char* caption;
    const char* fields;
    // Any value but 0 makes the constructor move the group to m_fixedGroups.
    int fixed;
};

// The groups hold for every pairing of a listed form with a listed grid, so one entry can serve
// several forms.
struct GridGroups {
    std::vector<const char*> forms;
    std::vector<const char*> grids;
    std::vector<GroupDef> groups;
};

const std::vector<GridGroups>& registered()
{
    // Form and grid names must be written exactly as they are passed in, since listed() minds
    // case; field names are matched without regard to case by ContainsField(). The order of the
    // groups is the order in which they are applied.
    static const std::vector<GridGroups> table = {
        {{"TReportTBC003_9Form", "TReportTBC003_10Form"}, {"ReportList"},
         {{"费用", "SumFY,BXOutCome,PublicOutCome,OutMovSum,PersonCostSum,LYCostSum,JTCostSum", 0},
          {"毛利", "SumLR,SaleInCome,XSHSSum,SaleOutCome,StockBackInCome,ServInCome,InMovSum,StockBackClose,CZCostSum,"
                   "KCTZCostDiff,SplitSum", 0},
          {"合计", "SumLR,SumFY,InComeSum", 1}}},
        {{"TTAS030_01Form"}, {"DBGridEh3"},
         {{"单据号", "NowBNPTypeName,UserIdntNo", 0},
          {"审核启用", "IfNeedCheck,IfNeedAudit,IfNeedAudit2,IfNeedAudit3,NORtZeroSn", 0}}},
        {{"TFinanceStock_ReportFormExtend"}, {"ReportList"},
         {{"进货", "JHSum,JHPrice,JHNum", 0},
          {"销货", "XHSum,XHPrice,XHNum,XSPrice,XHUnTxSum,GrossPro,GrossProRate", 0},
          {"结存", "QieCunSum,QieCunPrice,QieCunNum,AverageDate", 0},
          {"期初", "QiChuSum,QiChuPrice,QiChuNum", 0}}},
        {{"TReportCountStockForm_Ex"}, {"ReportList"},
         {{"财务", "QieCunSum,QieCunPrice,QieCunNum", 0},
          {"借入", "LenInNum,LenInSum", 0},
          {"外借", "ExteriorLenOutNum,ExteriorLenOutSum", 0},
          {"内借", "EntrailsLenOutNum,EntrailsLenOutSum", 0},
          {"关联借出", "LinkLenOutNum,LinkLenOutSum", 0},
          {"仓库", "DepotQieCunNum,DepotQieCunSum", 0}}},
        {{"TReportTCC003Form", "TReportTCC025Form"}, {"ReportList"},
         {{"期初余额", "BeginLendSum,BeginLoadSum", 0},
          {"本期发生额", "LendSum,LoadSum", 0},
          {"期末余额", "EndLendSum,EndLoadSum", 0},
          {"本年累计额", "YearLendSum,YearLoadSum", 0}}},
        {{"TTCC001_BalanceReportForm", "TTCC001_BMReportForm"}, {"ReportList"},
         {{"期初余额", "BeginLendSum,BeginLoadSum", 0},
          {"本期发生额", "LendSum,LoadSum", 0},
          {"期末余额", "EndLendSum,EndLoadSum", 0}}},
        {{"TTAF068Form"}, {"gridResult"},
         {{"品类信息", "BrdClsName,PrdCatenaName,PlanMarkNm", 0},
          {"价格信息", "ConsultCost,MinSalePrc", 0},
          {"其它信息", "MinStock,TiptopStock,StockCyc,CheckMarkNm,ListNoManageMarkNm", 0},
          {"外观属性", "PrdWeight,PrdLength,PrdWidth,PrdHeight", 0},
          {"生产属性", "FinishedProductMarkNm,AssistMaterialMarkNm,HomemadeMarkNm,OutsourcingMarkNm,"
                       "PrdCompleteCheckMarkNm,PartsMarkNm,MaterialMarkNm,ConsignMachiningMarkNm", 0}}},
        {{"TTAF074Form"}, {"gridResult"},
         {{"员工信息", "EmpCode,GH,ComNm,DeptNm,PostName,IDCardNo,StopUseState", 0},
          {"辅助信息", "DB_EMPEXCOLSex,DB_EMPEXCOLNationName,DB_EMPEXCOLAdminAreaName,DB_EMPEXCOLBirthDt,"
                       "DB_EMPEXCOLAccessionTime,DB_EMPEXCOLMemo,DB_ARCHCOLLeveledName,DB_ARCHCOLPostName,DB_ARCHCOLDutyName", 0}}},
        {{"TTAF071ExForm"}, {"gridResult"},
         {{"联系部门", "CustDeptName,TELNo", 0}, {"联系人", "Name,MobileNo,OfficeTELNo,ElectMailBox", 0}}},
        {{"TTAF071Form"}, {"gridResult"},
         {{"地址", "ExteriorUnitAddress,Mailno", 0},
          {"部门", "CustDeptName,TELNo", 0},
          {"联系人", "Name,CustManDuty,OfficeTELNo,MobileNo", 0}}},
        {{"TTAF068SetPriceDlg"}, {"gridResult"},
         {{"价格信息", "ConsultCost,SaleAPrc,SaleBPrc,SaleCPrc,SaleDPrc,SaleEPrc,MinSalePrc", 0}}},
        {{"TTBC025_1Form"}, {"JHDBGridEh", "XHDBGridEh"},
         {{"采购信息", "PrdNm,ListNo,InCAUnitNm,InOperationDt,InBlKindName,InBlNo,InDepotNm", 0},
          {"销售信息", "OutOperationDt,OutCAUnitNm,TxPrice,UnTxPrice,TxSaleCost,UnTxSaleCost,GrossPro,OutBlKindName,"
                       "OutBlNo,OutDepotNm", 0}}},
        {{"TTLA029ReoprtForm"}, {"ReportList"},
         {{"年休假", "AlreadyLeaveDayNum,CanLeaveDayNum,NotLeaveDayNum", 0}}},
        {{"TTBB029Form"}, {"GridTBB030"}, {{"价格信息", "Prc1,Prc2,Prc3,Prc4,Prc5,Prc6,Prc7,Prc8,Prc9,Prc10", 0}}},
        {{"TTBC003_11ReportForm"}, {"ReportList"},
         {{"进货类", "JHSum,DRSum,TZSum,ZZSum,CFSum,CPRKSum", 0},
          {"销货类", "XHSum,DCSum,LYSum,TJSum,BZZSum,BCFSum,LLSum", 0},
          {"其它", "GPSum,ZTSum", 0}}},
        {{"TReportTCB001_3Form"}, {"ReportList"}, {{"收款金额", "SquareSum,NBGLSum,WBSum", 0}}},
        {{"TReportTCB002_3Form"}, {"ReportList"}, {{"付款金额", "SquareSum,NBGLSum,WBSum", 0}}},
        {{"TReportTCB001_TCB002Form"}, {"ReportList"},
         {{"收款金额", "NBGathSum,WBGathSum,SquareSum", 0}, {"付款金额", "NBPaySum,WBPaySum,SquareSum1", 0}}},
        {{"TTCB001ReportFormEx"}, {"ReportList"},
         {{"收款金额", "GathSum,GathSumIn,GathSumOut", 0}, {"付款金额", "PaySum,PaySumIn,PaySumOut", 0}}},
        {{"TTBC017_02ReportFormEx"}, {"ReportList"},
         {{"财务", "QieCunSum,QieCunPrice,QieCunNum", 0},
          {"借入", "LenInNum,LenInPrice,LenInSum", 0},
          {"外借", "ExteriorLenOutNum,ExteriorLenOutPrice,ExteriorLenOutSum", 0},
          {"内借", "EntrailsLenOutNum,EntrailsLenOutPrice,EntrailsLenOutSum", 0},
          {"关联借出", "LinkLenOutNum,LinkLenOutPrice,LinkLenOutSum", 0},
          {"仓库", "DepotQieCunNum,DepotQieCunPrice,DepotQieCunSum", 0}}},
        {{"TStockDiffReportForm"}, {"ReportList"}, {{"差异", "UnCheckNum,UnAuditNum,DiffSum", 0}}},
        {{"TTBB018ReportFrom"}, {"ReportList"},
         {{"数量", "JHNum,QCCHNum,XHNum,QMCHNum", 0},
          {"调价损益产生", "TJCSSumYi,JHCSSumYi,QTZRSumYi", 0},
          {"调价损益转出", "XSZCSumYi,QTZCSumYi", 0}}},
        {{"TTBC017_01ReportFormEx"}, {"ReportList"},
         {{"采购订单", ",StateNo1,StateNo2,StateNo3,StateNoTotal", 0},
          {"销售订单", "TBB002UnREANum,TBB002REANum,TBB002Num", 0}}},
        {{"TTCA002_01ReportForm"}, {"ReportList"}, {{"付款", "BXPaySum,JZPaySum,PaySum1", 0}}},
        {{"TTAC064Form"}, {"GridDetailSubject", "GridDetailCA"},
         {{"外币", "ExteriorMoneyBalance,EndExchangeRate,BookMoneyBalance", 0}}},
        {{"TTCD003_2Form"}, {"gridResult"}, {{"在册", "Num,Price", 0}, {"领用", "GetNum,UnReTurnNum", 0}}},
    };
    return table;
}

bool listed(const std::vector<const char*>& names, const QString& name)
{
    for (const char* n : names)
        if (name == QString::fromUtf8(n)) return true;
    return false;
}

// A delimited text: parts end at the delimiter or at a blank outside double
// quotes; a quoted part may hold either, "" stands for one quote.
QStringList splitDelimited(const QString& text, QChar delimiter)
{
    QStringList parts;
    QString part;
    // "any" records that the current part has begun, even if it is still empty, as after an
    // opening quote.
    bool quoted = false, any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) { part += c; ++i; }
                else quoted = false;
            } else part += c;
        } else if (c == QLatin1Char('"') && part.isEmpty()) {
            // A quote opens a quoted part only while the part is empty; later in an unquoted part
            // it is an ordinary character.
            quoted = any = true;
        } else if (c == delimiter || c == QLatin1Char(' ')) {
            parts << part;
            part.clear();
            any = false;
        } else {
            part += c;
            any = true;
        }
    }
    // Text after the last delimiter counts as a part even when empty: "a;" gives "a" and an empty
    // part, while an empty text gives no parts at all.
    if (any || !part.isEmpty() || !parts.isEmpty()) parts << part;
    return parts;
}

} // namespace

// The added commas make only whole names match: in "JHSum,JHNum" the name Sum is not found. Case
// matters here, unlike in ContainsField().
bool TRegiItem::Contains(const QString& fieldName) const
{
    const QString list = QLatin1Char(',') + Fields + QLatin1Char(',');
    return list.contains(QLatin1Char(',') + fieldName + QLatin1Char(','));
}

bool TRegiItem::ContainsField(const QString& fieldName) const
{
    const QString list = QLatin1Char(',') + Fields + QLatin1Char(',');
    return list.contains(QLatin1Char(',') + fieldName + QLatin1Char(','), Qt::CaseInsensitive);
}

// Appends to the list without clearing it and goes through the whole table, so several entries for
// the same form and grid would add up. An unknown form or grid adds nothing.
void TRegisterGroupField::RegisterGroupFields(const QString& formClass, const QString& gridName, TRegiItems& list)
{
    for (const GridGroups& entry : registered()) {
        if (!listed(entry.forms, formClass) || !listed(entry.grids, gridName)) continue;
        for (const GroupDef& g : entry.groups)
            list.push_back(std::make_unique<TRegiItem>(
                TRegiItem{QString::fromUtf8(g.caption), QString::fromUtf8(g.fields), g.fixed}));
    }
}

TGroupProcess::TGroupProcess(const QString& formClass, TDBGrid* grid) : m_grid(grid)
{
    TRegisterGroupField::RegisterGroupFields(formClass, grid->objectName(), m_groups);
    // Walking from the end lists the fixed groups in reverse order.
    for (int i = int(m_groups.size()) - 1; i >= 0; --i) {
        if (m_groups[size_t(i)]->Fixed == 0) continue;
        m_fixedGroups.push_back(std::move(m_groups[size_t(i)]));
        // Erasing at i shifts only entries already visited, which is why the loop can go on
        // downwards. For TReportTBC003_9Form this leaves 费用 and 毛利 in m_groups and sets 合计 aside.
        m_groups.erase(m_groups.begin() + i);
    }
    // The grid's titles always show their "a|b" levels, so nothing to switch on.
    m_previousColumnMoved = grid->OnColumnMoved;
    // The hook holds a plain pointer to this object, so the destructor has to take it out again.
    grid->OnColumnMoved = [this](int from, int to) { ColumnMoved(from, to); };
}

TGroupProcess::~TGroupProcess()
{
    // Puts back what was there at construction. Several objects hooked to one grid must therefore
    // go in the reverse order of their creation.
    if (m_grid) m_grid->OnColumnMoved = m_previousColumnMoved;
}

void TGroupProcess::SetGroupText(const QString& text)
{
    m_groupText = text;
    m_groups.clear();
    // "进货-JHSum,JHNum;销货-XHSum" gives two groups. A blank ends an entry just as a semicolon does,
    // so an unquoted field list must not contain one.
    for (const QString& entry : splitDelimited(text, QLatin1Char(';'))) {
        const QStringList parts = splitDelimited(entry, QLatin1Char('-'));
        // An entry that does not split into exactly caption and fields is skipped, such as the
        // empty one after a trailing semicolon.
        if (parts.size() == 2) m_groups.push_back(std::make_unique<TRegiItem>(TRegiItem{parts[0], parts[1], 0}));
    }
}

void TGroupProcess::SetGroup(const QString& caption, const QString& fields)
{
    // A group of the same caption is replaced, and the new one goes to the end of the list. Empty
    // fields just remove the group.
    std::erase_if(m_groups, [&](const std::unique_ptr<TRegiItem>& g) { return g->Caption == caption; });
    if (!fields.isEmpty()) m_groups.push_back(std::make_unique<TRegiItem>(TRegiItem{caption, fields, 0}));
}

// Does nothing unless the data set is the grid's own and active. Each call puts the captions in
// front again, so call it once for a set of fresh labels: 金额 of JHSum becomes 进货|金额. A field in
// two groups gets both captions, the later group's outermost.
void TGroupProcess::ApplyToDataSet(TDataSet* data)
{
    if (!data || data != m_grid->DataSet() || !data->Active()) return;
    for (int f = 0; f < data->FieldCount(); ++f) {
        TField& field = data->Fields(f);
        for (const auto& group : m_groups)
            if (group->ContainsField(field.FieldName()))
                field.SetDisplayLabel(group->Caption + QLatin1Char('|') + field.DisplayLabel());
    }
    ArrangeColumns();
}

void TGroupProcess::ArrangeColumns()
{
    TDBGridColumns& columns = m_grid->Columns();
    for (const auto& group : m_groups) {
        // p is the place of the last column gathered so far. With A x B y C and the group A, B, C,
        // B moves from 2 to 1 and C from 4 to 2, giving A B C x y: the group gathers at its first
        // column and keeps its order.
        int p = -1;
        for (int i = 0; i < columns.Count(); ++i) {
            const QString& name = columns[i].FieldName();
            // An empty name would match a list with two commas in a row, which a leading comma in
            // Fields produces.
            if (name.isEmpty() || !group->ContainsField(name)) continue;
            if (p < 0) p = i;
            else if (i > p) {
                // Columns are only pulled to the left, from i to a place before it, so those still
                // to be scanned keep their index.
                if (i != p + 1) columns.Move(i, p + 1);
                ++p;
            }
        }
    }
}

bool TGroupProcess::belongs(int index, const TRegiItem& group) const
{
    const TDBGridColumns& columns = m_grid->Columns();
    // An index outside the grid is simply not in the group, so ColumnMoved() can ask for both
    // neighbours at the edges.
    return index >= 0 && index < columns.Count() && group.ContainsField(columns[index].FieldName());
}

void TGroupProcess::ColumnMoved(int from, int to)
{
    TDBGridColumns& columns = m_grid->Columns();
    // The group follows only if the moved column has a Tag below 1 and no visible column to its
    // right has a Tag of 1 or more. Otherwise the final ArrangeColumns() alone settles the order.
    bool act = to >= 0 && to < columns.Count() && columns[to].Tag() < 1;
    for (int i = to + 1; act && i < columns.Count(); ++i)
        if (columns[i].Visible() && columns[i].Tag() >= 1) act = false;
    if (act) {
        for (const auto& group : m_groups) {
            // A neighbour from the same group means that the column was moved within its group,
            // and the others can stay.
            if (!belongs(to, *group) || belongs(to + 1, *group) || belongs(to - 1, *group)) continue;
            // Dragged out of its group: put it back, then take the whole group there.
            columns.Move(to, from);
            // Looked up after the move has been undone, so the range covers the group as it stood
            // before the drag.
            int first = -1, last = -1;
            for (int i = 0; i < columns.Count(); ++i)
                if (belongs(i, *group)) { if (first < 0) first = i; last = i; }
            // The number of moves is fixed beforehand, and each takes the next column from the
            // same place. With A B x y and A dragged from 0 to 2, undoing gives A B x y again,
            // then moving 0 to 2 twice gives B x A y and x A B y. To the left the last column is
            // taken each time, which also keeps the group's order.
            for (int n = 0; n < last - first + 1; ++n)
                columns.Move(from < to ? first : last, to);
        }
    }
    // The earlier handler gets the original positions, although the group may have moved by now.
    if (m_previousColumnMoved) m_previousColumnMoved(from, to);
    // Also closes a group into which another column was dropped: A x B becomes A B x.
    ArrangeColumns();
}

} // namespace orvia
