/*
 * Lets the user find sales deliveries with service equipment and take their lines into a ledger
 * registration. The constructor sets the condition fields, the master and detail queries and the
 * field pairs that the base dialog works from; SetTarget names the datasets to fill.
 * GetWhereParams turns the typed conditions into the filter on the master query. During an import
 * DoImportMaster empties m_links, the base calls CanImportRow for the rows, and Links then holds
 * the delivery lines taken, to be read before the next import.
 */
#include "modules/projects/ledger/TTBD007_XHImportForm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/import/ImportRows.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::projects {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// The end customer of a delivery: the direct customer of its order, else its own customer.
constexpr const char* EndCustomerOf = "COALESCE(NULLIF(O.DirectCustNo, ''), B.CAUnitNo)";

// The lines of service equipment (their product's class says so) ...
constexpr const char* ServiceLines = "FROM TBC004 L INNER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                     "LEFT OUTER JOIN TAF075 BC ON BC.BrdClsNo = P.BrdClsNo "
                                     "INNER JOIN TAF067 K ON K.ClsNo = COALESCE(BC.ClsNo, P.PrdClsNo) AND K.ServiceEquipmentMark = 1";
// ... of deliveries that no registration holds yet.
constexpr const char* NotLinked = "L.BlKindNo = 'TBC003' AND NOT EXISTS (SELECT 1 FROM TAD041 T WHERE T.SellBN = L.BlNo "
                                  "AND T.SellBillRowMark = L.RowMark)";

// Trimmed, so a field holding only blanks counts as not typed.
QString text(const QLineEdit* edit) { return edit->text().trimmed(); }

} // namespace

// Conditions is built on panCondition, which exists by then because the base class is constructed
// first.
TTBD007_XHImportForm::TTBD007_XHImportForm(QWidget* parent) : TvqImportMoreDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBD007FromTBC003Dlg"));
    setWindowTitle(QStringLiteral("从销货单导入"));
    PopupCaption = QStringLiteral("查询销货单");
    OrderNo = AddTextRow(*Conditions.left, QStringLiteral("订单号:"), QStringLiteral("QShiftToBN"));
    ContractNo = AddTextRow(*Conditions.left, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    ProjectNo = AddTextRow(*Conditions.left, QStringLiteral("项目号:"), QStringLiteral("QBatch"));
    EndCustomer = AddLookupRow(*Conditions.right, QStringLiteral("用户:"), QStringLiteral("QFDirectCustNo"), QStringLiteral("TAF071_2"));
    SerialNo = AddTextRow(*Conditions.right, QStringLiteral("序列号:"), QStringLiteral("QListNo"));
    Conditions.operType->hide();
    // The four numbers exclude each other; a serial number leaves the bill number alone.
    const std::vector<QLineEdit*> numbers{Conditions.number, OrderNo, ContractNo, ProjectNo};
    // The textEdited signal comes from typing only, so clearing the other fields does not set off
    // their own handlers in turn. The list is captured by value because it ends with the
    // constructor.
    for (QLineEdit* typed : numbers)
        connect(typed, &QLineEdit::textEdited, this, [numbers, typed] {
            for (QLineEdit* other : numbers)
                if (other != typed) other->clear();
        });
    // Typing a bill number does not clear the serial number in return, but GetWhereParams then
    // uses the bill number alone.
    connect(SerialNo, &QLineEdit::textEdited, this, [this] {
        OrderNo->clear();
        ContractNo->clear();
        ProjectNo->clear();
    });

    const QString endCustomer = QString::fromLatin1(EndCustomerOf);
    // %1 is the end customer expression, used both as a column and to join its name, and needs the
    // aliases O and B. The EXISTS keeps a delivery only while at least one of its service lines is
    // not linked yet; one with two such lines, one of them linked, is still offered.
    MasterSQL = QStringLiteral("SELECT B.BlKindNo, B.BlNo, B.OperationDt, B.ComNo, B.ComNm, B.DeptNo, B.DeptNm, B.EmpNo, B.EmpNm, "
                               "B.CAUnitNo, B.CAUnitNm, B.ContractNo, B.Batch, B.ShiftToBN, B.OperationTypeNo, %1 AS FDirectCustNo, "
                               "U.CAUnitNm AS FDirectCustNm FROM VBC003 B "
                               "LEFT OUTER JOIN TBB001 O ON O.BlKindNo = B.ShiftToBlKindNo AND O.BlNo = B.ShiftToBN "
                               "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = %1 "
                               "WHERE B.BlKindNo = 'TBC003' AND B.BlActStateNo = 'Active' AND B.BlProcStateNo = 'REA' "
                               "AND EXISTS (SELECT 1 %2 WHERE %3 AND L.BlNo = B.BlNo)")
                    .arg(endCustomer, QString::fromLatin1(ServiceLines), QString::fromLatin1(NotLinked));
    MasterFields = QStringLiteral("BlNo,FDirectCustNm,OperationDt,ComNm,DeptNm,EmpNm,CAUnitNm,ContractNo");
    // Source and target fields pair up by position: FDirectCustNo goes to UserNo, ComNo to SplNo.
    // An entry added to one list needs its partner at the same place in the other.
    MasterSourceFields = QStringLiteral("FDirectCustNo,ComNo");
    MasterTargetFields = QStringLiteral("UserNo,SplNo");
    // %1 follows the last column directly because the ServiceLines text begins with FROM. Using
    // the same two fragments as the master query keeps the lines offered in step with the
    // deliveries listed.
    DetailSQL = QStringLiteral("SELECT L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, L.Num, "
                               "M.MeasUnitName AS MainMeasUnitname, K.ClsNo AS EquipmentNo, K.ClsName AS EquipmentNm, B.OperationDt %1 "
                               "INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                               "LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo WHERE %2")
                    .arg(QString::fromLatin1(ServiceLines), QString::fromLatin1(NotLinked));
    DetailFields = QStringLiteral("BlNo,PrdNm,Num,MainMeasUnitname,PrdCode,EquipmentNm");
    // Paired by position as well; the delivery's OperationDt becomes StockDt.
    DetailSourceFields = QStringLiteral("EquipmentNo,PrdWithinNo,Num,OperationDt");
    DetailTargetFields = QStringLiteral("EquipmentNo,PrdWithinNo,Num,StockDt");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    ShiftToBlNoField = QStringLiteral("BlNo");
    // The deliveries marked together must agree in this field, because one registration has a
    // single UserNo.
    SameMarkField = QStringLiteral("FDirectCustNo");
    SameMarkRefusal = QStringLiteral("必须选择相同的用户数据！");
    MasterLabelTable = QStringLiteral("VBC003");
    DetailLabelTable = QStringLiteral("VBC004");
    ResultPageControl->setTabText(0, QStringLiteral("销货单列表"));
}

void TTBD007_XHImportForm::SetTarget(TDataSet& registration, TDataSet& lines, TRule& rule)
{
    TargetMaster = &registration;
    TargetDetail = &lines;
    SetRule(&rule);
}

// The base sets the dialog up first; without a data module the starting dates are set with no
// connection.
void TTBD007_XHImportForm::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC003'"));
}

// The serial number is left out on purpose of this test: GetWhereParams uses it only together with
// a company and a valid range of days.
bool TTBD007_XHImportForm::numberTyped() const
{
    for (const QLineEdit* edit : {Conditions.number, OrderNo, ContractNo, ProjectNo})
        if (!text(edit).isEmpty()) return true;
    return false;
}

int TTBD007_XHImportForm::ShowConditionDialog()
{
    // The first company the operator may see is chosen: a query names one, or a number.
    if (Conditions.company->Value().isEmpty()) Conditions.company->SelectFirstLimitID();
    const int r = Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportMoreDialog::ShowConditionDialog(); });
    // The message only tells the user why the list will be empty. The result is returned
    // unchanged, and it is GetWhereParams that makes the query find nothing.
    if (r == 2 && !numberTyped() && Conditions.company->Value().trimmed().isEmpty())
        MessageBox(this, QStringLiteral("请选择需要查询的公司！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return r;
}

void TTBD007_XHImportForm::RegisterQueryControls() { Conditions.RegisterWith(*this); }

TSqlCondition TTBD007_XHImportForm::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("XhC"));
    // A first term that is true lets the later ones start with AND.
    c.sql(QStringLiteral("1=1"));
    // A number alone finds its deliveries, whatever else is chosen: the first one typed.
    for (const auto& [edit, field] : {std::pair{Conditions.number, "BlNo"}, {OrderNo, "ShiftToBN"}, {ContractNo, "ContractNo"}, {ProjectNo, "Batch"}})
        if (!text(edit).isEmpty()) {
            // Precedence follows the list, not the time of typing: bill number, order, contract,
            // project. Company, days, end customer and serial number are ignored from here on, and
            // the bill kind is already fixed in MasterSQL.
            AddContainsTerm(c, QString::fromLatin1(field), text(edit));
            return c;
        }
    // Asked for in the condition window; a query without them finds nothing.
    if (Conditions.company->Value().trimmed().isEmpty() || Conditions.DaysReversed()) return c.sql(QStringLiteral(" AND 1=0"));
    // These terms add up, so a delivery has to meet the panel's conditions, the end customer and
    // the serial number together.
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("FDirectCustNo"), EndCustomer);
    if (const QString serial = text(SerialNo); !serial.isEmpty()) {
        // The serial number is looked up in TBC025, whose rows lead through the TBC016 lines to a
        // TBC015 bill, and that bill's ShiftToBN is the delivery. The pattern is passed as a
        // value, and the doubled backslash reaches the server as one.
        c.sql(QStringLiteral(" AND BlNo IN (SELECT H.ShiftToBN FROM TBC015 H INNER JOIN TBC016 D ON D.BlKindNo = H.BlKindNo AND D.BlNo = H.BlNo "
                             "INNER JOIN TBC025 S ON S.BlKindNo = D.BlKindNo AND S.BlNo = D.BlNo AND S.RowMark = D.RowMark "
                             "AND S.PrdWithinNo = D.PrdWithinNo WHERE H.ShiftToBlKindNo = 'TBC003' AND S.ListNo LIKE "))
            .value(LikeContainsPattern(serial))
            .sql(QStringLiteral(" ESCAPE '\\')"));
    }
    return c.sql(QStringLiteral(" AND BlKindNo = 'TBC003'"));
}

bool TTBD007_XHImportForm::CanImportRow(TDataSet& sourceRow, TDataSet& target)
{
    const QString product = sourceRow.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    m_links += u',' + sourceRow.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u',' +
               sourceRow.FieldByName(QStringLiteral("RowMark")).AsString().trimmed() + u',' + product;
    // A product the registration has already: its line takes the quantity too.
    if (!target.Locate(QStringLiteral("PrdWithinNo"), Variant(product))) return true;
    // Locate has made the matching line current. If it holds 3 and the delivery line brings 2, it
    // is posted with 5, and the false returned keeps a second line for the product from being
    // added.
    target.Edit();
    TField& num = target.FieldByName(QStringLiteral("Num"));
    import::assignLiftingReadOnly(num, Variant(num.AsFloat() + sourceRow.FieldByName(QStringLiteral("Num")).AsFloat()));
    target.Post();
    return false;
}

void TTBD007_XHImportForm::DoImportMaster()
{
    // Emptied before the base runs, so links of an earlier import do not carry over; afterwards
    // the leading comma goes, leaving whole groups of bill, mark and product.
    m_links.clear();
    TvqImportMoreDialog::DoImportMaster();
    if (m_links.startsWith(u',')) m_links.remove(0, 1);
}

void TTBD007_XHImportForm::SetImportDisplayLabels(TDataSet& dataSet, const QString& table)
{
    // The base labels come first, so these three names replace them. The method serves different
    // datasets, for example FDirectCustNm is only in the master query and EquipmentNm only in the
    // detail query, hence the check for a missing field.
    TvqImportMoreDialog::SetImportDisplayLabels(dataSet, table);
    for (const auto& [field, label] : {std::pair{"EquipmentNm", "设备名称"}, {"FDirectCustNm", "用户"}, {"MainMeasUnitname", "单位"}})
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

} // namespace orvia::modules::projects
