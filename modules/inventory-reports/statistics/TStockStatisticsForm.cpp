/*
 * Supplies the building blocks that stock reports put together: conditions, group items, query
 * text and checks before a run. The Add...Conditions methods create choosers and store them in
 * members, and the Add...Terms methods later read those members back into a condition. Filters for
 * depots, places and operation types are worked out when a list drops down, so they follow what is
 * chosen at that moment. A report has to create its choosers before it calls the methods that read
 * them, and qCom before the depot if a change of company is to clear the depot.
 */
#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/TTimeControl.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace orvia::modules::inventory_reports {

namespace {

// The operation whose rights limit what a report shows.
constexpr int ReportRightsHandle = 301;

} // namespace

const QString TStockStatisticsForm::ProductClassSql =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath,ListSn from TAF067 Order by NoPath");

const QString TStockStatisticsForm::StockBillKinds =
    QStringLiteral("TBC001,TBC001_2,TBC001_3,TBC001_4,TBC003,TBC003_2,TBC003_3,TBC003_5,TBC005,TBC005_2,TBC005_3,TBC005_4,TBC007,TBC009,"
                   "TBC009_2,TBC009_3,TBC009_4,TBC009_5,TBC009_6,TBC011,TBC028,TBC028_1,TEC001,TEC001_1,TEC005,TEC005_1,TBC034,TBC036");

// The choice goes back to its first entry whether or not it is shown, so a hidden choice reads as
// the first one.
void TStockStatisticsForm::ShowDateKindWhereVerified(TRadioGroup* dateKind)
{
    TvqDM* dm = DataModule();
    const bool verificationDays = IsFunctionInUse(QStringLiteral("125"), dm ? &dm->DBConn : nullptr);
    dateKind->setVisible(verificationDays);
    if (QWidget* label = ConditionRows()->labelForField(dateKind)) label->setVisible(verificationDays);
    dateKind->setItemIndex(0);
}

void TStockStatisticsForm::AddCompanyDepot(const char* caption)
{
    qDepot = AddChooser("qDepot", caption, "TAF062_All");
    // The connection is made once, here, so a qCom created after this call would not clear the
    // depot. Clearing matters because the old depot may belong to another company.
    if (qCom) connect(qCom, &TvqLookUpComboBox2::VQOnChange, this, [this] { qDepot->SetValue(QString()); });
    qDepot->OnDropDown = [this] { FilterDepots(); };
}

void TStockStatisticsForm::AddDepotConditions()
{
    AddCompanyDepot("仓 库:");
    qDepos = AddChooser("qDepos", "库位:", "TAF063_All");
    DummyDepotMark = new QCheckBox(TabSheet1);
    DummyDepotMark->setObjectName(QStringLiteral("DummyDepotMark"));
    DummyDepotMark->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("包含虚拟库:"), DummyDepotMark);
    if (qCom) connect(qCom, &TvqLookUpComboBox2::VQOnChange, this, [this] { qDepos->SetValue(QString()); });
    // A storage place belongs to a depot and a depot to a company, so a change of either empties
    // the place.
    connect(qDepot, &TvqLookUpComboBox2::VQOnChange, this, [this] { qDepos->SetValue(QString()); });
    // Reacts to clicked, which Qt does not emit for setChecked; ticking the box from code
    // therefore keeps the chosen depot.
    connect(DummyDepotMark, &QCheckBox::clicked, this, [this] {
        qDepot->SetValue(QString());
        FilterDepots();
    });
    qDepos->OnDropDown = [this] { FilterPlaces(); };
}

// For reports on a single bill kind the filter never changes, so it is set once; AddBillKinds
// instead works it out at each drop-down.
void TStockStatisticsForm::AddOperationTypes(const char* billKind)
{
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = %1").arg(sql::quotedLiteral(QString::fromLatin1(billKind))));
    qOperationTypeNo->setFiltered(true);
}

void TStockStatisticsForm::AddBillKinds(const QStringList& kinds)
{
    qBlKindNo = AddChooser("qBlKindNo", "单据种类:", "TAS030");
    QStringList ids;
    for (const QString& kind : kinds) ids << QStringLiteral("(id = %1)").arg(sql::quotedLiteral(kind));
    qBlKindNo->setFilter(ids.join(QStringLiteral(" or ")));
    qBlKindNo->setFiltered(true);
    // A chooser already made by AddOperationTypes is kept, but the handler below replaces its
    // filter when the list drops down.
    if (!qOperationTypeNo) qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    connect(qBlKindNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { qOperationTypeNo->SetValue(QString()); });
    // kinds is captured by value because the handler runs long after this call has returned. With
    // no bill kind chosen, the operation types of all the given kinds are offered; with TBC001
    // chosen, the filter is (BlkindNo = 'TBC001').
    qOperationTypeNo->OnDropDown = [this, kinds] {
        QStringList any;
        const QStringList chosen = Keys(*qBlKindNo);
        for (const QString& kind : chosen.isEmpty() ? kinds : chosen) any << QStringLiteral("(BlkindNo = %1)").arg(sql::quotedLiteral(kind));
        qOperationTypeNo->setFilter(any.join(QStringLiteral(" or ")));
        qOperationTypeNo->setFiltered(true);
    };
}

void TStockStatisticsForm::AddProductConditions()
{
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClassSql, "Nopath");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
}

void TStockStatisticsForm::FilterDepots()
{
    QStringList any;
    // Without the box, or with it ticked, virtual depots are included. A depot whose mark is NULL
    // counts as real.
    const bool real = DummyDepotMark && !DummyDepotMark->isChecked();
    const QString realOnly = QStringLiteral("(DummyDepotMark = 0 OR DummyDepotMark IS NULL)");
    // The test for real depots is repeated inside each company's brackets. For companies 01 and 02
    // the filter reads (AscrpComNo = '01' AND (...)) or (AscrpComNo = '02' AND (...)), so it holds
    // for both; with no company it stands alone.
    for (const QString& company : qCom ? Keys(*qCom) : QStringList())
        any << QStringLiteral("(AscrpComNo = %1%2)").arg(sql::quotedLiteral(company), real ? QStringLiteral(" AND ") + realOnly : QString());
    QString filter = any.join(QStringLiteral(" or "));
    if (filter.isEmpty() && real) filter = realOnly;
    qDepot->setFilter(filter);
    qDepot->setFiltered(!filter.isEmpty());
}

void TStockStatisticsForm::FilterPlaces()
{
    // Has to come first: the loop below may read the rows of the depot chooser, which should
    // already be narrowed to the present company and virtual depot choice.
    FilterDepots();
    QStringList depots = Keys(*qDepot);
    // No depot chosen: the places of every depot the depot chooser offers.
    if (depots.isEmpty())
        if (TDataSet* rows = qDepot->GetLookupDataSet(); rows && rows->Active())
            for (rows->First(); !rows->Eof(); rows->Next())
                if (const QString id = rows->FieldByName(QStringLiteral("ID")).AsString().trimmed(); id != AllRowsKey) depots << id;
    QStringList quoted;
    for (const QString& d : depots) quoted << sql::quotedLiteral(d);
    // With no depot chosen and none listed, the filter is switched off and places are not limited
    // by depot.
    const QString filter = quoted.isEmpty() ? QString() : QStringLiteral("AscrpDepotNo IN (%1)").arg(quoted.join(u','));
    qDepos->setFilter(filter);
    qDepos->setFiltered(!filter.isEmpty());
}

void TStockStatisticsForm::AddDepotTerms(ReportTerms& terms)
{
    AddKeysTerm(terms, *qDepot, "DepotNo");
    AddKeysTerm(terms, *qDepos, "DepositaryNo");
    // The unticked box adds its own list of real depots besides the depots chosen. It is read from
    // the table at this point, so it does not depend on whether the depot list was ever dropped
    // down.
    if (DummyDepotMark && !DummyDepotMark->isChecked())
        if (TvqDM* dm = DataModule()) {
            TADOQuery rows;
            rows.SetConnection(&dm->DBConn);
            rows.SetSQL(QStringLiteral("SELECT DepotNo FROM TAF062 WHERE DummyDepotMark = 0 OR DummyDepotMark IS NULL"));
            rows.Open();
            QStringList real;
            for (rows.First(); !rows.Eof(); rows.Next()) real << rows.Fields(0).AsString().trimmed();
            terms.Add({ReportTerm::In, QStringLiteral("DepotNo"), real});
        }
}

void TStockStatisticsForm::AddProductTerms(ReportTerms& terms)
{
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    AddKeysTerm(terms, *qBrand, "PrdBrdNo");
    AddKeysTerm(terms, *qCatena, "PrdCatenaNo");
    // The test asks whether TreeKeys returned a list, not whether the list has entries; an empty
    // list still becomes a term.
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
}

// Reads the company, employee, depot, department, product, bill kind and operation type choosers
// without testing them, so the report must have created them all.
void TStockStatisticsForm::AddPartyLineTerms(ReportTerms& terms, TvqLookUpComboBox2& parties, const QStringList& kinds)
{
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, parties, "CAUnitNo");
    AddProductTerms(terms);
    AddDepartmentTerm(terms, *ReportDeptNo);
    // The bill kind term is added in every case: with nothing chosen it names all of the report's
    // kinds, which keeps other kinds out of the lines.
    const QStringList chosen = Keys(*qBlKindNo);
    terms.Add({ReportTerm::In, QStringLiteral("BlKindNo"), chosen.isEmpty() ? kinds : chosen});
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
}

QString TStockStatisticsForm::LendingLinesCondition(TvqLookUpComboBox2& parties, TvqLookUpTreeView& customerClasses, const QStringList& kinds)
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddPartyLineTerms(terms, parties, kinds);
    // isEnabledTo ignores the state of the window itself, so the classes still count while the
    // whole window is disabled. They are left out when the tree, or a parent below the window, is
    // disabled.
    if (customerClasses.isEnabledTo(window())) AddCustomerClassTerm(terms, customerClasses);
    return terms.Text();
}

bool TStockStatisticsForm::BrandsInUse()
{
    TvqDM* dm = DataModule();
    return IsFunctionInUse(QStringLiteral("50"), dm ? &dm->DBConn : nullptr);
}

void TStockStatisticsForm::AddProductItems(TSelectItems& items, int classLevels, bool fixedProduct, const char* brandCode)
{
    // While brands are not in use, three items are missing: brand, brand class and product series.
    // Code should not rely on the position of an item in the list.
    const bool brands = BrandsInUse();
    if (brands) AddPlainItem(items, brandCode, "PrdBrdNm", u"商品品牌");
    AddProductClassItem(items, classLevels);
    if (brands) {
        AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
        AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"商品系列");
    }
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品", fixedProduct).Fixed = fixedProduct;
    // Remembered for MapGroupFields, which puts the product name last while this is set.
    m_productLast = fixedProduct;
}

void TStockStatisticsForm::AddProductClassItem(TSelectItems& items, int classLevels)
{
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"商品类别");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = classLevels;
    // Asks for one period more than the depth found in the class paths: a depth of 3 gives 4.
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
}

// moreColumns is placed directly after brd.* and so must begin with a comma; moreJoins follows the
// last join condition and must begin with a blank. Left joins keep lines that have no matching
// department or product class. The level counts should be those given to the group items.
QString TStockStatisticsForm::LinesWithLevels(TSelectItems& items, const char* view, int deptLevels, int classLevels,
                                              const QString& moreColumns, const QString& moreJoins)
{
    const QString v = QString::fromLatin1(view);
    // All five texts are filled in by one arg call, which does not scan inserted text again;
    // chained calls could mistake a percent sign and digit in a nested query for a placeholder.
    return QStringLiteral("select %1.*, CAST(%1.PrdBrdNo AS VARCHAR(50)) AS BrdNo, %1.BlNo AS BlNoName, Dept.*, brd.*%4 from %1 "
                          "left join (%2) as Dept on Dept.DeptNo_2=%1.DeptNo left join (%3) as brd on brd.PrdWithinNo_2=%1.PrdWithinNo%5")
        .arg(v, BuildDeptLevelSql(items, deptLevels, 2), BuildProductClassSql(items, classLevels), moreColumns, moreJoins);
}

bool TStockStatisticsForm::CutOffAllowed()
{
    if (DateTimePickerTo->isEmpty()) {
        MessageBox(this, QStringLiteral("截止日期不能为空，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Every company reported needs its opening date, on or before the cut-off day.
    TvqDM* dm = DataModule();
    if (!dm) return true;
    QStringList quoted;
    // With no keys from the company chooser the WHERE is dropped, and every company in TAF022 has
    // to pass.
    for (const QString& company : Keys(*qCom)) quoted << sql::quotedLiteral(company);
    TADOQuery rows;
    rows.SetConnection(&dm->DBConn);
    rows.SetSQL(QStringLiteral("SELECT ComNm,StartAccountDt FROM TAF022") +
                (quoted.isEmpty() ? QString() : QStringLiteral(" WHERE ComNo in (%1)").arg(quoted.join(u','))));
    rows.Open();
    QStringList unopened, later;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString name = rows.Fields(0).AsString().trimmed();
        // An opening date equal to the cut-off day passes. With a cut-off of 2024-03-31, a company
        // opened on 2024-03-31 is accepted and one opened on 2024-04-01 is listed as too late.
        if (rows.Fields(1).IsNull()) unopened << name;
        else if (const QDate opened = rows.Fields(1).AsDateTime().date(); opened > DateTimePickerTo->date())
            later << name + u'(' + opened.toString(QStringLiteral("yyyy-MM-dd")) + u')' + u'\n';
    }
    QString refusal;
    // Missing opening dates are reported first; companies that open too late are named once no
    // date is missing.
    if (!unopened.isEmpty()) refusal = unopened.join(QStringLiteral("、")) + QStringLiteral(" 的开账日期为空，请录入开账日期后再制表。");
    else if (!later.isEmpty()) refusal = later.join(QString()) + QStringLiteral(" 的开账日期大于起止日期。");
    if (!refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// between is called during this call, so rows it adds stand between the cut-off date and the
// brand. It can already use qCom, qDepot and DateTimePickerTo, but not the brand or product
// choosers.
void TStockStatisticsForm::AddCutOffConditions(const std::function<void()>& between)
{
    qCom = AddChooser("qComNo", "公司:", "TAF022_All", Rights::Companies);
    AddCompanyDepot("仓库:");
    AddCutOffDate("截止日期:");
    DateTimePickerTo->setDate(BusinessClock::currentDate());
    between();
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClassSql, "Nopath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
}

void TStockStatisticsForm::SetCutOffParams(TParameters& params, bool emptyRun, int classLevels)
{
    // Several keys travel as one comma-separated text, such as 01,02. An empty run replaces the
    // choices but still sends the cut-off date and the class query, so the parameters are all set
    // either way.
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@UpperDate", DateTimePickerTo->value());
    set("@ComNo", emptyRun ? QStringLiteral("/") : Keys(*qCom).join(u','));
    set("@DepotNo", emptyRun ? QString() : Keys(*qDepot).join(u','));
    set("@PrdWithinNo", emptyRun ? QString() : Keys(*qPrd).join(u','));
    set("@SQLWhere", emptyRun ? NothingText() : ConditionText());
    set("@FprdclsSQL", BuildProductClassSql(GroupItems, classLevels));
}

void TStockStatisticsForm::AddStateBoxes(purchasing::TPaymentStateBoxes& boxes, const char* caption, const std::array<const char*, 4>& names,
                                         const std::array<const char*, 4>& captions)
{
    auto* row = new QHBoxLayout;
    // This order ties the boxes to the names and captions: entry 0 is All, then State3, State2 and
    // State1. Callers must pass both arrays in that order.
    QCheckBox** made[] = {&boxes.All, &boxes.State3, &boxes.State2, &boxes.State1};
    for (size_t i = 0; i < 4; ++i) *made[i] = AddBox(*row, names[i], captions[i]);
    boxes.All->setChecked(true);
    ConditionRows()->addRow(QString::fromUtf8(caption), row);
    // The handlers hold boxes by reference, so it must live as long as they can be called; a local
    // variable of the caller would not do.
    for (QCheckBox* box : {boxes.State1, boxes.State2, boxes.State3, boxes.All})
        connect(box, &QCheckBox::clicked, this, [&boxes, box] { boxes.Clicked(box); });
}

void TStockStatisticsForm::AddUnfinishedChoice(QCheckBox*& byVerification, QCheckBox*& inOrder, const char* tip, const char* partyKind)
{
    // The routine that works out what is left open of the current accounts: (owner, companies, party kind).
    using UnfinishedSumsMethod = void(QWidget*, const QStringList&, const QString&);
    const QString routine = QStringLiteral("ShowCAUnfinishedSums");
    auto* row = new QHBoxLayout;
    byVerification = AddBox(*row, "CheckVerifySum", "按核销关系");
    inOrder = AddBox(*row, "CheckApport", "按先后顺序");
    byVerification->setChecked(true);
    auto* sum = new QPushButton(QStringLiteral("计算"), TabSheet1);
    sum->setObjectName(QStringLiteral("ActSumUnfinished"));
    sum->setToolTip(QString::fromUtf8(tip));
    // The button is shown if the routine is registered when the form is built. The click looks it
    // up again and does nothing if it is no longer there.
    sum->setVisible(TVQMethodRegist::GetMethod<UnfinishedSumsMethod>(routine) != nullptr);
    connect(sum, &QPushButton::clicked, this, [this, routine, kind = QString::fromLatin1(partyKind)] {
        if (const auto* method = TVQMethodRegist::GetMethod<UnfinishedSumsMethod>(routine)) (*method)(this, Keys(*qCom), kind);
    });
    row->addWidget(sum);
    ConditionRows()->addRow(QStringLiteral("未结金额取数方式:"), row);
    // The parameter is a reference to a member pointer; copying the pointer gives the handler a
    // value that stays valid after this call.
    QCheckBox* other = inOrder;
    // Exactly one of the two boxes stays ticked: clicking the ticked one clears it and ticks the
    // other. setChecked emits no clicked, so the two handlers do not set each other off.
    connect(byVerification, &QCheckBox::clicked, this, [other](bool on) { other->setChecked(!on); });
    connect(inOrder, &QCheckBox::clicked, this, [first = byVerification](bool on) { first->setChecked(!on); });
}

void TStockStatisticsForm::CalcTotalsOfOpenRows(const TAggregateList& aggregates, TReportRecordNode& node, const QCheckBox& hide,
                                                const char* openField)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    // The order matters: nodes hidden by an earlier pass are shown again, then the rows are
    // filtered on openField against 0 if the box is ticked, and the totals are worked out last, on
    // the filtered tree.
    ShowAllNodes(root);
    if (hide.isChecked()) FilterRowsByField(*node.ResultSet, QString::fromLatin1(openField), Variant(0.0), root, 1, false);
    CalcNodeTotalsFromProc(*node.ResultSet, root, aggregates);
}

void TStockStatisticsForm::ApplyDataLimits()
{
    purchasing::TPurchaseReportForm::ApplyDataLimits();
    // A cut-off report has no start date picker, so the guard is attached to the end date alone,
    // with a null start.
    if (!DateTimePickerFrom && DateTimePickerTo && DateGuard) DateGuard->AttachDatePickers(nullptr, DateTimePickerTo, ObjectNo, ReportRightsHandle);
}

// Moves the product name to the end when the product is the fixed last group: PrdNm,DepotName
// becomes DepotName,PrdNm, and an empty list becomes PrdNm. Other reports keep their list as it
// is.
void TStockStatisticsForm::MapGroupFields(const QString& list, QString& mapped)
{
    mapped = list;
    if (!m_productLast) return;
    QStringList fields = list.split(u',', Qt::SkipEmptyParts);
    fields.removeIf([](const QString& f) { return f.compare(u"PrdNm", Qt::CaseInsensitive) == 0; });
    fields << QStringLiteral("PrdNm");
    mapped = fields.join(u',');
}

// Works on the mapped list, so it sees the same order of groups as the report. DepotName,PrdNm
// lets the code in, while PrdNm,DepotName without a fixed product does not; for other columns
// include is left as the caller set it.
void TStockStatisticsForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A product's code belongs to a group of one product.
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) == 0) {
        QString groups;
        MapGroupFields(GetGroupFieldList(GroupItems), groups);
        include = groups.section(u',', -1).compare(u"PrdNm", Qt::CaseInsensitive) == 0;
    }
}

} // namespace orvia::modules::inventory_reports
