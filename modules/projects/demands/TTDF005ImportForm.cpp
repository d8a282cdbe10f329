/*
 * Lets the user tick lines of confirmed stock-out bills and hands them to an installation bill.
 * The constructor gives the base dialog its SQL, field lists and link fields. GetWhereParams then
 * turns the typed conditions into the filter on the bills and rewrites the SQL of the lines to
 * match. DoImportMaster gathers the ticked lines and passes them to OnImport, which the opener has
 * to set, since an unset callback ends the import just as a refusal does.
 */
#include "modules/projects/demands/TTDF005ImportForm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/import/ImportRows.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::projects {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// The lines of products that have a class.
constexpr const char* ClassedLines = "FROM TBC016 L INNER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                     "INNER JOIN TAF067 K ON K.ClsNo = P.PrdClsNo WHERE L.BlKindNo = 'TBC015'";

// Trimmed, so a condition holding just spaces counts as not entered.
QString text(const QLineEdit* edit) { return edit->text().trimmed(); }

} // namespace

TTDF005ImportForm::TTDF005ImportForm(QWidget* parent) : TvqImportMoreDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TDF005ImportForm"));
    setWindowTitle(QStringLiteral("安装调试单_导入窗"));
    PopupCaption = QStringLiteral("查询出库单");
    Customer = AddLookupRow(*Conditions.right, QStringLiteral("客户:"), QStringLiteral("QCAUnitNo"), QStringLiteral("TAF071_2"));
    ContractNo = AddTextRow(*Conditions.left, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    SerialNo = AddTextRow(*Conditions.right, QStringLiteral("序列号:"), QStringLiteral("QListNo"));
    // ClassedLines starts at FROM and already ends in a WHERE, so whatever follows it has to go on
    // with AND. Here it sits inside EXISTS and hides a bill none of whose products has a class. A
    // null and an empty AffirmManNo both leave a bill out.
    MasterSQL = QStringLiteral("SELECT B.BlKindNo, B.BlNo, B.OperationDt, B.ComNo, B.ComNm, B.DeptNo, B.EmpNo, B.EmpNm, B.CAUnitNo, B.CAUnitNm, "
                               "B.SquareManTypeName, B.ContactMan, B.CustContactMan, B.ContractNo, B.OperationTypeNo FROM VBC015 B "
                               "WHERE B.BlKindNo = 'TBC015' AND COALESCE(B.AffirmManNo, '') <> '' "
                               "AND EXISTS (SELECT 1 %1 AND L.BlNo = B.BlNo)")
                    .arg(QString::fromLatin1(ClassedLines));
    MasterFields = QStringLiteral("BlNo,OperationDt,ComNm,EmpNm,CAUnitNm,SquareManTypeName,ContactMan,ContractNo");
    // The bill's own import copies the head; these are shown only.
    DetailSQL = QStringLiteral("SELECT L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, K.ClsNo, K.ClsName, L.Num %1")
                    .arg(QString::fromLatin1(ClassedLines));
    DetailFields = QStringLiteral("RowNo,PrdNm,ClsName,Num");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    ShiftToBlNoField = QStringLiteral("BlNo");
    // The ticks are held to one CAUnitNo because the installation bill takes a single customer,
    // that of the first bill.
    SameMarkField = QStringLiteral("CAUnitNo");
    SameMarkRefusal = QStringLiteral("只能钩选同一客户的出库单");
    MasterLabelTable = QStringLiteral("VBC015");
    DetailLabelTable = QStringLiteral("VBC016");
    ResultPageControl->setTabText(0, QStringLiteral("出库单列表"));
}

void TTDF005ImportForm::SetTarget(TDataSet& master, TDataSet& rows, TRule& rule)
{
    // Addresses are kept, not copies, so both datasets and the rule have to live as long as the
    // dialog uses them.
    TargetMaster = &master;
    TargetDetail = &rows;
    SetRule(&rule);
}

void TTDF005ImportForm::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    // The data module may be absent; a null connection is then passed on instead of being taken
    // from it.
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC015'"));
}

void TTDF005ImportForm::RegisterQueryControls() { Conditions.RegisterWith(*this); }

TSqlCondition TTDF005ImportForm::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("AzC"));
    // A condition that is true for each row lets the later terms all begin with AND.
    c.sql(QStringLiteral("1=1"));
    // The lines of a bill are those carrying the serial number typed, when one is.
    const QString serial = text(SerialNo);
    // The detail SQL is plain text without parameters, so the pattern goes in as a quoted literal.
    // The doubled backslash is one backslash in SQL, the escape sign for wildcards in the pattern.
    const QString carrying = serial.isEmpty() ? QString()
                                              : QStringLiteral(" AND L.RowMark IN (SELECT S.RowMark FROM TBC025 S WHERE S.BlKindNo = 'TBC015' "
                                                               "AND S.BlNo = L.BlNo AND S.ListNo LIKE %1 ESCAPE '\\')")
                                                    .arg(sql::quotedLiteral(LikeContainsPattern(serial)));
    // Done before the early return below, so a serial number cleared since the last query also
    // leaves the lines. Both values go into one arg call, which replaces the markers in a single
    // pass; with two chained calls a "%2" inside the first text would be replaced as well.
    ChangeDetailSQL(QStringLiteral("SELECT L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, K.ClsNo, K.ClsName, L.Num %1%2")
                        .arg(QString::fromLatin1(ClassedLines), carrying));
    // A bill number alone finds its bill.
    if (!text(Conditions.number).isEmpty()) {
        // Dates, customer, contract and serial number do not narrow the bills here, and reversed
        // dates do not stop this search. A serial number typed as well still narrows the lines
        // shown.
        AddContainsTerm(c, QStringLiteral("BlNo"), text(Conditions.number));
        return c;
    }
    if (Conditions.DaysReversed()) throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), Customer);
    AddContainsTerm(c, QStringLiteral("ContractNo"), text(ContractNo));
    if (!serial.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT S.BlNo FROM TBC025 S WHERE S.BlKindNo = 'TBC015' AND S.ListNo LIKE "))
            .value(LikeContainsPattern(serial))
            .sql(QStringLiteral(" ESCAPE '\\')"));
    return c;
}

void TTDF005ImportForm::DoImportMaster()
{
    // Ticks can be spread over several bills while the line list follows one of them, so the
    // filter is lifted while they are gathered. The inner block ends that before OnImport runs.
    std::vector<std::pair<QString, int>> lines;
    {
        import::FilterLifted lifted(ImportDetailEx);
        import::forEachRow(ImportDetailEx, [&] {
            if (!ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean()) return;
            lines.emplace_back(ImportDetailEx.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
                               ImportDetailEx.FieldByName(QStringLiteral("RowMark")).AsInteger());
        });
    }
    // The bill said why it refused them; the dialog stays open.
    if (!OnImport || !OnImport(lines)) throw EAbort(QString());
}

void TTDF005ImportForm::SetImportDisplayLabels(TDataSet& dataSet, const QString& table)
{
    TvqImportMoreDialog::SetImportDisplayLabels(dataSet, table);
    // The same labels serve the bills and the lines. FindField gives null for a column the dataset
    // lacks, and that label is passed over. The labels are Chinese and need fromUtf8, the field
    // names are plain Latin.
    for (const auto& [field, label] : {std::pair{"ClsName", "商品类别"}, {"PrdNm", "商品名称"}, {"ContactMan", "联系人"}})
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

} // namespace orvia::modules::projects
