#include "modules/purchasing/requisitions/TRequisitionBillForm.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace orvia::modules::purchasing {

namespace {

const char* const PlanStates[] = {"全部", "未计划", "已计划"};
const char* const ExamineStates[] = {"全部", "已审批", "未审批"};

template <size_t N>
QComboBox* stateChoice(QFormLayout& rows, const QString& caption, const QString& name, const char* const (&items)[N], QLabel** label = nullptr)
{
    auto* choice = new QComboBox(rows.parentWidget());
    choice->setObjectName(name);
    for (const char* item : items) choice->addItem(QString::fromUtf8(item));
    auto* shown = new QLabel(caption, rows.parentWidget());
    rows.addRow(shown, choice);
    if (label) *label = shown;
    return choice;
}

} // namespace

TRequisitionBillForm::TRequisitionBillForm(const TBillFormDescriptor& descriptor, TakenTexts taken, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent), m_kind(descriptor.BillKind), m_taken(std::move(taken))
{
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComCmB"), QStringLiteral("TAF022"));
    m_qBlNo = AddTextRow(*query, QStringLiteral("请购单号:"), QStringLiteral("QBlNoEdit"));
    const auto dayPair = [&](QRadioButton*& radio, const char* name, const QString& caption, const QString& fromName,
                             const QString& toName) {
        radio = new QRadioButton(caption, panQuery());
        radio->setObjectName(QString::fromLatin1(name));
        return AddDayRangeRow(*query, radio, fromName, toName, connection);
    };
    const TDayRangeEdits asked =
        dayPair(m_byRequest, "RadioButton1", QStringLiteral("请购日期:"), QStringLiteral("QOperationDtSP"), QStringLiteral("QOperationDtCP"));
    m_qFrom = asked.from;
    m_qTo = asked.to;
    const TDayRangeEdits made =
        dayPair(m_byMaking, "RadioButton2", QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"));
    m_qMadeFrom = made.from;
    m_qMadeTo = made.to;
    connect(m_byRequest, &QRadioButton::clicked, this, [this] { chooseDayPair(true); });
    connect(m_byMaking, &QRadioButton::clicked, this, [this] { chooseDayPair(false); });
    m_byRequest->setChecked(true);
    chooseDayPair(true);

    m_qDept = new TSigleNaviTreeView(panQuery());
    m_qDept->setObjectName(QStringLiteral("QDeptNoLU"));
    m_qDept->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_qDept->SetMutilCheck(true);
    m_qDept->SetSQL(QStringLiteral("SELECT DeptNo AS ID, DeptNm AS Name, UP AS PID, NoPath, ListSn FROM TAF066 ORDER BY NoPath"));
    m_qDept->setMinimumHeight(90);
    query->addRow(QStringLiteral("请购部门:"), m_qDept);
    m_qEmp = AddLookupRow(*query, QStringLiteral("请购人:"), QStringLiteral("QOperationEmpNoLU"), QStringLiteral("TAF074_2_QUERY"));
    m_qType = AddLookupRow(*query, QStringLiteral("单据业务类型:"), QStringLiteral("QOperationTypeNoLU"), QStringLiteral("TAF080_All"));
    // Only the business types of the kind.
    m_qType->setFilter(QStringLiteral("BlKindNo = '%1'").arg(m_kind));
    m_qType->setFiltered(true);
    m_qPlanState = stateChoice(*query, QStringLiteral("计划状态:"), QStringLiteral("QPlanStateCmB"), PlanStates);
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qMaker = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNoLU"), QStringLiteral("TAF074"));
    m_qProduct = AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdwithinNo"), QStringLiteral("TAF068"));
    m_qExamineState = stateChoice(*query, QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), ExamineStates, &m_qExamineLabel);

    // The list's own narrowing, above it.
    auto* filters = new QFrame(this);
    filters->setObjectName(QStringLiteral("panListStates"));
    auto* filterRows = new QFormLayout(filters);
    m_planState = stateChoice(*filterRows, QStringLiteral("计划状态:"), QStringLiteral("PlanStateCmB"), PlanStates);
    m_examineState = stateChoice(*filterRows, QStringLiteral("审批状态:"), QStringLiteral("QSPRGroup"), ExamineStates, &m_examineLabel);
    if (auto* box = ResultGrid() && ResultGrid()->parentWidget() ? qobject_cast<QBoxLayout*>(ResultGrid()->parentWidget()->layout()) : nullptr)
        box->insertWidget(0, filters);
    // The requester is one of the staff of the requesting department; asked for, of the ticked ones.
    OfferDepartmentStaff(MasterControl(QStringLiteral("OperationEmpNo")), *this, datasetMaster, QStringLiteral("DeptNo"));
    OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDept);
    for (QComboBox* choice : {m_planState, m_examineState, m_qPlanState})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] { RefreshFilterState(); });
}

TRequisitionBillForm::~TRequisitionBillForm()
{
    m_listFilter = {};
    m_deptChange = {};
}

void TRequisitionBillForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    // Another department: the requester chosen was of the former one.
    m_deptChange = ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("OperationEmpNo"));
}

void TRequisitionBillForm::chooseDayPair(bool byRequest)
{
    for (auto [from, to, on] : {std::tuple{m_qFrom, m_qTo, byRequest}, {m_qMadeFrom, m_qMadeTo, !byRequest}}) {
        if (!on) {
            from->clearDate();
            to->clearDate();
        }
        from->setEnabled(on);
        to->setEnabled(on);
    }
}

void TRequisitionBillForm::FormShow()
{
    // After the framework's quick filter, whose rule takes every row it does not refuse.
    m_listFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        const auto passes = [&row](const QComboBox* choice, const char* field) {
            const TField* f = row.FindField(QString::fromLatin1(field));
            return choice->currentIndex() <= 0 || (f && !f->IsNull() && f->AsInteger() == choice->currentIndex() - 1);
        };
        accept = accept && passes(m_planState, "PlanStateNo") && passes(m_examineState, "ExamineStateNo");
    });
    if (DataModule()) {
        // The approval states mean something only where the kind is checked or audited; hidden, the list keeps its choice.
        const BillKindMarks marks = ReadBillKindMarks(m_kind, &DataModule()->DBConn);
        const bool examined = marks.check || marks.audit;
        for (QWidget* w : {static_cast<QWidget*>(m_examineState), static_cast<QWidget*>(m_examineLabel),
                           static_cast<QWidget*>(m_qExamineState), static_cast<QWidget*>(m_qExamineLabel)})
            w->setVisible(examined);
        m_qDept->SetConnection(&DataModule()->DBConn);
        m_qDept->FillTree();
    }
    TvqQueryInputForm::FormShow();
}

bool TRequisitionBillForm::refused(const QString& takenText, const QString& usedText)
{
    if (!DataModule() || !datasetMaster.Active() || datasetMaster.IsEmpty()) return false;
    const QString no = datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString();
    // Read as stored: a plan made from it since the list was read counts too.
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT COUNT(*) FROM TBA010 M WHERE M.BlKindNo = :Kind AND M.BlNo = :BlNo AND "
                                              "(COALESCE(M.ShiftOutBlNo, '') <> '' OR EXISTS (SELECT 1 FROM TBA019 L WHERE "
                                              "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo))"),
                               {{QStringLiteral("Kind"), m_kind}, {QStringLiteral("BlNo"), no}});
    if (row->Fields(0).AsInteger() != 0) {
        MessageBox(this, takenText, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (usedText.isEmpty()) return false;
    QString state;
    if (!checks::CheckBillReferenced(m_kind, no, state, &DataModule()->DBConn)) return false;
    MessageBox(this, usedText + QStringLiteral("目前状态：\r\n    【") + state + QStringLiteral("】"), QStringLiteral("提示"),
               MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TRequisitionBillForm::FormEditBefore()
{
    if (refused(m_taken.edit, {})) return false;
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    return !refused(m_taken.edit, QStringLiteral("此单据已被使用，不能修改。\r\n"));
}

bool TRequisitionBillForm::FormDeleteBefore()
{
    if (refused(m_taken.remove, {})) return false;
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    return !refused(m_taken.remove, QStringLiteral("此单据已被使用，不能删除。\r"));
}

QString TRequisitionBillForm::GetDefaultQueryCondition() const
{
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = '%1'").arg(m_kind);
}

TSqlCondition TRequisitionBillForm::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QString number = m_qBlNo->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind);
    }
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    AddDayRangeTerm(c, QStringLiteral("RecDt"), m_qMadeFrom, m_qMadeTo);
    if (!m_qDept->GetValues().isEmpty()) {
        const TSqlCondition departments = m_qDept->GetCondition(QStringLiteral("DeptNo"), QStringLiteral("DeptNo"), QStringLiteral("NoPath"),
                                                                 QStringLiteral("TAF066"));
        c.sql(QStringLiteral(" AND "));
        c.statement(departments.Text(), departments.Params());
    }
    AddChoiceTerm(c, QStringLiteral("OperationEmpNo"), m_qEmp);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    if (const QString memo = m_qMemo->text().trimmed(); !memo.isEmpty()) {
        // The memo of the bill or of one of its lines.
        c.sql(QStringLiteral(" AND ("));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral(" OR BlNo IN (SELECT BlNo FROM TBA011 WHERE BlKindNo = ")).value(m_kind).sql(QStringLiteral(" AND "));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral("))"));
    }
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    if (const QStringList products = ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM ") + ProductLinesTable() + QStringLiteral(" WHERE BlKindNo = "))
            .value(m_kind)
            .sql(QStringLiteral(" AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    if (const int plan = m_qPlanState->currentIndex(); plan > 0) c.sql(QStringLiteral(" AND PlanStateNo = ")).value(Variant(plan - 1));
    if (const int examined = m_qExamineState->currentIndex(); examined > 0)
        c.sql(QStringLiteral(" AND ExamineStateNo = ")).value(Variant(examined - 1));
    // The list above takes the panel's states, without narrowing again.
    {
        const QSignalBlocker quietPlan(m_planState), quietExamine(m_examineState);
        m_planState->setCurrentIndex(m_qPlanState->currentIndex());
        m_examineState->setCurrentIndex(m_qExamineState->currentIndex());
    }
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind);
}

} // namespace orvia::modules::purchasing
