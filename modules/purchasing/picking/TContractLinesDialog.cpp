/*
 * Lets the operator pick a contract with its lines and turns the choice into a new bill on an
 * input form. A TSource supplies the queries, columns and captions, so one class serves several
 * kinds of contract lines. The shared controls live in Conditions, the contract's own are added
 * beside them, and GetWhereParams() joins both into the query condition. On import CheckImport()
 * decides whether ticked lines are required and FilterChosenRows() notes whether there were some.
 * AppendFromContract() runs the dialog and reads that note through LinesChosen() to decide whether
 * lines are copied along with the head.
 */
#include "modules/purchasing/picking/TContractLinesDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::purchasing {

namespace {

// Filled by position, so the order must follow TPickQueryNames: seven object names, four captions,
// then the employee lookup's source.
const TPickQueryNames Names{"QContractNo", "QEndorseDtFrom", "QEndorseDtTo", "QComNo", "QOperationDeptNo", "QOperationEmpNo",
                            "QOperationTypeNo", "合同号:", "签订日期:", "业务部门:", "业务人员:", "TAF074"};

} // namespace

// Conditions places its controls on panCondition, which the base constructor has to provide first.
TContractLinesDialog::TContractLinesDialog(const TSource& source, QWidget* parent)
    : TvqImportDialogEx(parent), Conditions(*panCondition, Names), m_source(source)
{
    setObjectName(QString::fromLatin1(source.objectName));
    setWindowTitle(QString::fromUtf8(source.title));
    PopupCaption = QString::fromUtf8(source.popupCaption);
    QContractName = AddTextRow(*Conditions.left, QStringLiteral("合同名称:"), QStringLiteral("QContractName"));
    QContractTypeNo = AddLookupRow(*Conditions.right, QStringLiteral("合同形式:"), QStringLiteral("QContractTypeNo"), QStringLiteral("TBC045"));
    QExteriorUnitNo = AddLookupRow(*Conditions.right, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071"));
    // A contract has no business type.
    Conditions.right->setRowVisible(Conditions.operType, false);
    MasterSQL = source.masterSql;
    MasterFields = source.masterFields;
    DetailSQL = source.detailSql;
    DetailFields = source.detailFields;
    // BlNo identifies a contract and links its lines to it; the lines carry the same BlNo, so they
    // need RowMark as a key of their own.
    MasterKeyField = QStringLiteral("BlNo");
    LinkFields = QStringLiteral("BlNo");
    DetailKeyField = QStringLiteral("RowMark");
    MasterLabelTable = source.masterLabelTable;
    DetailLabelTable = source.detailLabelTable;
}

void TContractLinesDialog::FormCreate()
{
    TvqImportDialogEx::FormCreate();
    SetSourceBlKindNo(m_source.sourceKind);
    // The business type row is only hidden, not removed, so the panel can still set a filter on
    // its control.
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QString());
}

void TContractLinesDialog::CheckImport()
{
    // The base check is skipped only for a present contract whose line flag is off. With the flag
    // on, it runs and can refuse an import without ticks.
    if (ImportMaster.IsEmpty() || ImportMaster.FieldByName(m_source.lineFlag).AsBoolean()) TvqImportDialogEx::CheckImport();
}

void TContractLinesDialog::RegisterQueryControls() { Conditions.RegisterWith(*this); }

void TContractLinesDialog::RegisterQueryFields()
{
    TvqImportDialogEx::RegisterQueryFields();
    // Only department and employee are mapped here; Conditions.RegisterWith() already puts the
    // company on ComNo.
    AddQueryField(qkDept, QStringLiteral("OperationDeptNo"));
    AddQueryField(qkEmp, QStringLiteral("OperationEmpNo"));
}

QString TContractLinesDialog::ConditionRefusal() const
{
    return Conditions.DaysReversed() ? TPickQueryPanel::DaysReversedText() : QString();
}

int TContractLinesDialog::ShowConditionDialog()
{
    // The base method is named in full because a plain call would enter this override again
    // without end.
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialogEx::ShowConditionDialog(); });
}

void AddContractTerms(TSqlCondition& c, const TPickQueryPanel& conditions, const TContractChoices& choices, TADOConnection* connection)
{
    AddContainsTerm(c, QStringLiteral("ContractNo"), conditions.number->text().trimmed());
    // The bill number and the class may be null and are then left out; name, type and unit are
    // read unchecked and must be given.
    if (choices.blNo) AddContainsTerm(c, QStringLiteral("BlNo"), choices.blNo->text().trimmed());
    AddContainsTerm(c, QStringLiteral("ContractName"), choices.name->text().trimmed());
    if (choices.cls) AddChoiceTerm(c, QStringLiteral("ContractClsNo"), choices.cls);
    AddChoiceTerm(c, QStringLiteral("ContractTypeNo"), choices.type);
    AddChoiceTerm(c, QStringLiteral("ComNo"), conditions.company);
    AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), choices.unit);
    // Several departments picked are matched as they stand, while a single one is widened to its
    // tree. The tree needs the connection, so without one a single department adds no term.
    if (conditions.dept->Value() == TvqLookUpComboBox2::MultiChoiceKey) AddChoiceTerm(c, QStringLiteral("OperationDeptNo"), conditions.dept);
    else if (connection) AddDeptTreeTerm(c, QStringLiteral("OperationDeptNo"), conditions.dept->Value(), *connection);
    AddChoiceTerm(c, QStringLiteral("OperationEmpNo"), conditions.emp);
    AddDayRangeTerm(c, QStringLiteral("EndorseDt"), conditions.from, conditions.to);
}

TSqlCondition TContractLinesDialog::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("HtC"));
    // The fixed condition comes first because each term added after it begins with AND.
    c.sql(m_source.openContracts);
    AddContractTerms(c, Conditions, {QContractName, nullptr, QContractTypeNo, QExteriorUnitNo, nullptr}, DataModule() ? &DataModule()->DBConn : nullptr);
    return c;
}

void TContractLinesDialog::FilterChosenRows()
{
    // Reset first, so that an import without lines does not keep the answer of an earlier one. The
    // callback answers false at the first ticked line to end the walk there; going on would
    // overwrite the flag with the next row's tick. This is read before the base method filters the
    // rows.
    m_linesChosen = false;
    import::forEachRow(ImportDetailEx, [&] {
        m_linesChosen = ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean();
        return !m_linesChosen;
    });
    TvqImportDialogEx::FilterChosenRows();
}

// An empty optional means that no bill was made; a list, even an empty one, means that the form
// now holds a new bill.
std::optional<QStringList> AppendFromContract(TvqBaseInputForm& form, TContractLinesDialog& dialog, const std::function<int(TvqDialog&)>& run,
                                              const QString& masterMap, const QString& lineMap,
                                              std::initializer_list<const char*> openFields,
                                              std::initializer_list<const char*> openColumns,
                                              std::initializer_list<const char*> emptyColumns)
{
    if (!form.DataModule()) return std::nullopt;
    // Set before Initialize(), since the dialog's own set-up reads its data module.
    dialog.setDataModule(form.DataModule());
    dialog.Initialize();
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return std::nullopt;
    WaitBoxScope wait(QStringLiteral("正在生成数据,请稍侯......"));
    const std::vector<TDataSet*>& chosen = dialog.GetResultDataSets();
    if (chosen.empty()) return std::nullopt;
    // Sources, targets and maps belong together by index: entry 0 is the contract head, and entry
    // 1, if added, its lines.
    std::vector<TDataSet*> sources{chosen[0]}, targets{&form.datasetMaster};
    QStringList maps{masterMap};
    if (dialog.LinesChosen() && chosen.size() > 1) {
        sources.push_back(chosen[1]);
        targets.push_back(&form.datasetDetail);
        maps << lineMap;
    }
    form.AppendFromDataSets(sources, targets, maps, {});
    if (form.GetFormState() != FormStates::Append) return std::nullopt;
    QStringList open;
    // Fields for which the form has no control are passed over.
    for (const char* field : openFields)
        if (QWidget* control = form.MasterControl(QString::fromLatin1(field))) open << control->objectName();
    if (TDBGrid* grid = form.DetailGrid()) {
        const auto columns = [&](std::initializer_list<const char*> fields) {
            // Grid columns are told from controls by a prefix: column Num of a grid named G
            // becomes "G.Num".
            for (const char* field : fields) open << grid->objectName() + u'.' + QString::fromLatin1(field);
        };
        columns(openColumns);
        if (form.datasetDetail.IsEmpty()) columns(emptyColumns);
    }
    return open;
}

} // namespace orvia::modules::purchasing
