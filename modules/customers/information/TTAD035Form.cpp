/*
 * Edits notes on external units and lists them with search conditions and sorting. The descriptor
 * gives the base form its table, view and key, and the constructor adds the edits, the conditions
 * and two handlers for the list. When the list opens, one handler fills the ClsNm column from
 * GetUnitClassTexts; on a title click the other sorts by what TitleSort returns. GetQueryCondition
 * turns the condition controls into SQL.
 */
#include "modules/customers/information/TTAD035Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TRequiredFieldsRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>

namespace orvia::modules::customers {

namespace {

// "/A/B/C/" as "A:B/C", "/A/" as ":A".
QString classPiece(const QString& path)
{
    // The first and last characters are dropped without a test, so the path must start and end
    // with a slash. "/A/B/C/" becomes "A/B/C" and is cut at its first slash; an empty path gives
    // ":". The size test keeps chopped from taking more than there is.
    const QString inner = path.trimmed().mid(1).chopped(path.trimmed().size() > 1 ? 1 : 0);
    const int slash = inner.indexOf(u'/');
    if (slash < 0) return u':' + inner;
    return inner.left(slash) + u':' + inner.mid(slash + 1);
}

} // namespace

// The constructor calls this before its base class is built, so it must not depend on the form's
// members.
TBillFormDescriptor TTAD035Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD035");
    d.KeyField = d.BillNoField = QStringLiteral("BlNo");
    d.Master = {QStringLiteral("TAD035"), QStringLiteral("SELECT * FROM TAD035"),
                QStringLiteral("BlNo,CustNo,CycNo,BasedInfoDescr,RegDt,RegManNo,DeptNo"), QStringLiteral("BlNo")};
    // The alias only provides a ClsNm column for the list; the handler added in the constructor
    // puts the class texts there.
    d.Result = {QStringLiteral("VAD035"), QStringLiteral("SELECT *, BasedInfoDescr AS ClsNm FROM VAD035"), {}, QStringLiteral("CustNo")};
    d.Lookups = {{QStringLiteral("CustNo"), QStringLiteral("TAF071")}};
    return d;
}

TTAD035Form::TTAD035Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD035Form"));
    setWindowTitle(QStringLiteral("外部单位基本信息"));
    MasterLookup(QStringLiteral("CustNo"), QStringLiteral("TAF071"), QStringLiteral("外部单位名称:"));
    MasterEdit(QStringLiteral("BasedInfoDescr"), QStringLiteral("基本信息描述:"));

    QFormLayout* conditions = AddConditionEdits(*this, {});
    QWidget* host = conditions->parentWidget();
    QCustNo = AddConditionLookup(*conditions, "vqLookUpComboBox21", "TAF071", "外部单位名称:");
    QRegManNo = AddConditionLookup(*conditions, "vqLookUpComboBox22", "TAF074", "登记人编码:");
    QDeptNo = AddConditionLookup(*conditions, "vqLookUpComboBox23", "TAF066", "部门编码:");
    QRegDtFrom = new TDateEdit(host);
    QRegDtFrom->setObjectName(QStringLiteral("wwDBDateTimePicker2"));
    QRegDtTo = new TDateEdit(host);
    QRegDtTo->setObjectName(QStringLiteral("wwDBDateTimePicker3"));
    for (TDateEdit* e : {QRegDtFrom, QRegDtTo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->clearDate();
    }
    conditions->addRow(QStringLiteral("登记日期:"), QRegDtFrom);
    conditions->addRow(QStringLiteral("到:"), QRegDtTo);

    // Each note's class summary replaces its copy of the note when the list opens.
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        TField* classes = list.FindField(QStringLiteral("ClsNm"));
        if (!classes || !DataModule()) return;
        classes->SetDisplayLabel(QStringLiteral("分类"));
        // The classes of every unit with a note, read at once.
        const QHash<QString, QString> texts =
            GetUnitClassTexts(DataModule()->DBConn, QStringLiteral("SELECT CustNo FROM TAD035 WHERE CustNo IS NOT NULL"), {});
        // A unit without classes yields an empty text here, not its note.
        FillFromColumn(list, QStringLiteral("ClsNm"), QStringLiteral("CustNo"), [&texts](const QString& unit) { return texts.value(unit); });
    });
    // A title click sorts by the marked columns left of the note.
    auto sorted = ResultGrid()->OnTitleClick;
    ResultGrid()->OnTitleClick = [this, sorted](TColumn& column) {
        if (!column.FieldName().isEmpty() && datasetResult.Active()) datasetResult.SetSort(TitleSort());
        if (sorted) sorted(column);
    };
}

std::unique_ptr<TRule> TTAD035Form::CreateRule()
{
    auto rule = std::make_unique<TRequiredFieldsRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                                      QStringLiteral("CustNo,BasedInfoDescr"));
    // The note numbers are whole numbers of the counter (a text number would not fit the column).
    if (rule->BillNumber()) rule->BillNumber()->Kind = 1;
    return rule;
}

void TTAD035Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition ends on the day of the login.
    if (QRegDtTo->isEmpty() && DataModule() && DataModule()->LoginInfo.LoginTime.date().isValid())
        QRegDtTo->setDate(DataModule()->LoginInfo.LoginTime.date());
    // The first list is asked for with "1=1", so the end date preset above does not narrow it.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAD035Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAD035"));
}

// The defaults are set after the base has prepared the record. RegDt is the day of the login
// without a time, so a form left open past midnight still enters the login day.
void TTAD035Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    datasetMaster.FieldByName(QStringLiteral("RegManNo")).SetValue(nullIfEmpty(me));
    datasetMaster.FieldByName(QStringLiteral("RegDt")).SetValue(Variant(DateTime::fromQDate(dm->LoginInfo.LoginTime.date())));
    datasetMaster.FieldByName(QStringLiteral("CycNo")).SetValue(Variant(1));
    const Variant dept = GetEmpDeptNo(me);
    datasetMaster.FieldByName(QStringLiteral("DeptNo")).SetValue(dept.isNull() ? Variant::null() : Variant(dept.toString().trimmed()));
}

// Starting with "1=1" lets each term begin with " and ". An end day of 31 March becomes "RegDt < 1
// April", so entries made during the 31st are included. Equal days are allowed and cover that one
// day; a start after the end raises.
TSqlCondition TTAD035Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    const std::pair<TvqLookUpComboBox2*, const char*> boxes[] = {{QCustNo, "CustNo"}, {QRegManNo, "RegManNo"}, {QDeptNo, "DeptNo"}};
    for (const auto& [box, field] : boxes)
        if (const QString v = box->Value().trimmed(); !v.isEmpty()) c.sql(QStringLiteral(" and %1 = ").arg(QLatin1String(field))).value(Variant(v));
    const QDate from = QRegDtFrom->isEmpty() ? QDate() : QRegDtFrom->date(), to = QRegDtTo->isEmpty() ? QDate() : QRegDtTo->date();
    if (from.isValid() && to.isValid() && from > to) throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // The end day counts whole: the range ends before the next day.
    if (from.isValid()) c.sql(QStringLiteral(" and RegDt >= ")).value(Variant(DateTime::fromQDate(from)));
    if (to.isValid()) c.sql(QStringLiteral(" and RegDt < ")).value(Variant(DateTime::fromQDate(to.addDays(1))));
    return c;
}

// Sort keys follow the column order, not the order of the clicks: CustNo marked 1 and RegDt marked
// -1 give "CustNo ASC,RegDt DESC". Without a marked column before the note the result is empty.
QString TTAD035Form::TitleSort() const
{
    QStringList keys;
    const TDBGrid* grid = ResultGrid();
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        const TColumn& column = grid->Columns()[i];
        if (column.FieldName().compare(QStringLiteral("BasedInfoDescr"), Qt::CaseInsensitive) == 0) break;
        const int marker = grid->SortMarker(column);
        if (marker != 0) keys << column.FieldName() + (marker > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    return keys.join(u',');
}

// The parameter name itself serves as the IN list. The result is looked up by the trimmed number,
// because the keys are stored trimmed, and is empty for a unit without classes.
QString TTAD035Form::GetUnitClassText(TADOConnection& connection, const QString& unitNo)
{
    return GetUnitClassTexts(connection, QStringLiteral(":Unit"), {{QStringLiteral("Unit"), Variant(unitNo)}}).value(unitNo.trimmed());
}

// units is put into the SQL text of both reads, so it must be a sub-select or parameter names,
// with the values in args. Units of type 3 pass both filters and can get classes from both reads;
// type 1 gets only the first, type 2 only the second.
QHash<QString, QString> TTAD035Form::GetUnitClassTexts(TADOConnection& connection, const QString& units, const bills::SqlArgs& args)
{
    // One read per kind of class: (unit, path) of the customers' and of the suppliers' links.
    const QString reads[] = {
        QStringLiteral("SELECT L.CustNo, C.ClsNamePath FROM TAD010 L INNER JOIN TAD011 C ON C.CustClsNo = L.CustClsNo "
                       "INNER JOIN TAF071 U ON U.CAUnitNo = L.CustNo WHERE U.CAUnitTypeNo IN (1, 3) AND L.CustNo IN (%1)"),
        QStringLiteral("SELECT L.SplNo, C.NamePath FROM TAF041 L LEFT OUTER JOIN TAF040 C ON C.SplClsNo = L.SplClsNo "
                       "INNER JOIN TAF071 U ON U.CAUnitNo = L.SplNo WHERE U.CAUnitTypeNo IN (2, 3) AND L.SplNo IN (%1)")};
    QHash<QString, QStringList> pieces;
    for (const QString& sql : reads) {
        // Collected anew for each read so that sorting stays within one kind. Customer paths
        // "/A/B/" and "/A/" and the supplier path "/S/T/" end up as ":A;A:B;S:T". The sort runs on
        // the full paths, before classPiece rewrites them.
        QHash<QString, QStringList> paths;
        auto rows = bills::openRows(connection, sql.arg(units), args);
        for (rows->First(); !rows->Eof(); rows->Next()) paths[rows->Fields(0).AsString().trimmed()] << rows->Fields(1).AsString().trimmed();
        // Each kind's classes in path order, the customers' first.
        for (auto it = paths.begin(); it != paths.end(); ++it) {
            it.value().sort();
            for (const QString& p : it.value()) pieces[it.key()] << classPiece(p);
        }
    }
    QHash<QString, QString> out;
    for (auto it = pieces.cbegin(); it != pieces.cend(); ++it) out.insert(it.key(), it.value().join(u';'));
    return out;
}

} // namespace orvia::modules::customers
