/*
 * Puts a list of bills above the detail rows of the bill under the cursor, in place of the base
 * form's head and input grid. QueryExecute has the rule fill datasetResult; the scroll event then
 * makes the rule fill dataSetResultDetail, which the lower grid shows through m_srcDetail.
 * FormCreate has to describe and connect the detail set before a scroll can load it. The optional
 * row choice hangs on a calculated check field that is created ahead of the base's own FormCreate
 * and is wrapped by TGridSelect at the first query.
 */
#include "framework/forms/queryinput/TvqBaseInputFormEx.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/ResultDetailDescription.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia {

namespace {

QFrame* bar(QWidget* parent, const char* name, int height, QRgb colour)
{
    // The window colour of the palette is painted only because the frame fills its own background;
    // without that flag the parent would show through and the strip would have no colour.
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFixedHeight(height);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, QColor(colour));
    f->setPalette(p);
    return f;
}

} // namespace

TvqBaseInputFormEx::TvqBaseInputFormEx(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqBaseInputForm(descriptor, parent)
{
    dataSetResultDetail.SetName(QStringLiteral("dataSetResultDetail"));
    dataSetResultDetail.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&dataSetResultDetail);
    m_srcDetail = new TDataSource(this);
    m_srcDetail->setDataSet(&dataSetResultDetail);

    // The list and the details take the place of the bill's input panel.
    auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
    if (QWidget* head = findChild<QWidget*>(QStringLiteral("panMaster"))) head->hide();
    if (DetailGrid()) DetailGrid()->hide();
    auto* top = new QWidget(split);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_panel1 = bar(top, "Panel1", 112, 0xEFEFEF);
    column->addWidget(m_panel1);
    QFrame* panel5 = bar(top, "Panel5", 24, 0xD2D2D2);
    auto* row = new QHBoxLayout(panel5);
    row->setContentsMargins(4, 0, 4, 0);
    auto* masterTitle = new QLabel(QStringLiteral("某单据记录"), panel5);
    masterTitle->setObjectName(QStringLiteral("LabelMasterTitle"));
    row->addWidget(masterTitle);
    row->addStretch(1);
    m_selectAll = new QPushButton(QStringLiteral("全部选择"), panel5);
    m_selectAll->setObjectName(QStringLiteral("SpeedButton1"));
    m_selectNone = new QPushButton(QStringLiteral("全部弃选"), panel5);
    m_selectNone->setObjectName(QStringLiteral("SpeedButton2"));
    row->addWidget(m_selectAll);
    row->addWidget(m_selectNone);
    column->addWidget(panel5);
    // The result grid is created by the base and only moves here, so heirs and the base go on
    // using the same object through ResultGrid(). It takes the stretch of the column, while the
    // two bars above it keep their fixed heights.
    ResultGrid()->setParent(top);
    ResultGrid()->SetRowSelect(true);
    column->addWidget(ResultGrid(), 1);
    split->insertWidget(0, top);
    auto* bottom = new QWidget(split);
    auto* lower = new QVBoxLayout(bottom);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    QFrame* panel4 = bar(bottom, "Panel4", 16, 0xD2D2D2);
    auto* detailTitle = new QLabel(QStringLiteral("某单据明细记录"), panel4);
    detailTitle->setObjectName(QStringLiteral("LabelDetailTitle"));
    (new QHBoxLayout(panel4))->addWidget(detailTitle);
    panel4->layout()->setContentsMargins(4, 0, 4, 0);
    lower->addWidget(panel4);
    m_gridDetail = new TDBGrid(bottom);
    m_gridDetail->setObjectName(QStringLiteral("gridResultDetail"));
    m_gridDetail->SetDataSource(m_srcDetail);
    m_gridDetail->SetReadOnly(true);
    lower->addWidget(m_gridDetail, 1);
    split->addWidget(bottom);

    Action(QStringLiteral("actEdit"))->setText(QStringLiteral("编辑"));
    Action(QStringLiteral("actEdit"))->setTag(0);
    for (const char* name : {"actPost", "actCancel"}) Action(QString::fromLatin1(name))->setVisible(false);
    ActionList()->addAction(QStringLiteral("actReCheck"), QStringLiteral("复核"), 8);
    ActionList()->addAction(QStringLiteral("actCancelReCheck"), QStringLiteral("取消复核"), 9);
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { QueryExecute(); };
    // The choice does not exist until the first query has run, and stays absent for heirs without
    // a check field; the two buttons then do nothing.
    connect(m_selectAll, &QPushButton::clicked, this, [this] {
        if (m_choice) m_choice->SelectAll();
    });
    connect(m_selectNone, &QPushButton::clicked, this, [this] {
        if (m_choice) m_choice->UnselectAll();
    });
    // The details follow the bill under the cursor.
    datasetResult.AfterScroll.add([this](TDataSet&) {
        if (GetRule()) GetRule()->QueryResultDetail();
    });
}

// The destructor is defaulted here and not in the header, because the header only declares
// TGridSelect and unique_ptr needs the full type to delete it.
TvqBaseInputFormEx::~TvqBaseInputFormEx() = default;

void TvqBaseInputFormEx::FormCreate()
{
    // The check field is added only when the list has no field of that name, so an heir may also
    // bring its own. It is calculated and therefore not part of what the list's statement returns.
    if (const QString check = GetMasterExtra(); !check.isEmpty() && !datasetResult.FindField(check))
        datasetResult.CreateField(check, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    TvqBaseInputForm::FormCreate();
    // The rule is asked for after the base has run its creation. Without a rule the details get
    // neither a description nor a connection.
    TRule* rule = GetRule();
    if (!rule) return;
    // The lines under the list read as the bill's own, the columns their statement makes up included.
    const TDataSetDecl& lines = Descriptor().Detail;
    // A descriptor without a statement for its lines falls back to the whole table: a table named
    // Lines gives SELECT * FROM Lines.
    AddResultDetailDescription(*rule, Descriptor(), dataSetResultDetail,
                               lines.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + lines.TableName : lines.SelectSQL);
    dataSetResultDetail.SetConnection(&DataModule()->DBConn);
}

// Loads the list through the rule and then brings the ticks, the form state and the actions in
// line with the new rows, in that order. An exception from any of these steps ends in
// ShowOperateError, and the steps after it are skipped.
void TvqBaseInputFormEx::QueryExecute()
{
    TRule* rule = GetRule();
    if (!rule || !DataModule()) return;
    try {
        datasetResult.SetConnection(&DataModule()->DBConn);
        // The start condition under the operator's data rights.
        rule->Query(GetStartCondition(), false, true);
        // Built once, after the first query that succeeded, and kept for later ones; RefreshChecks
        // below then runs after each query, since the rows have changed under the ticks.
        if (!m_choice && !GetMasterExtra().isEmpty()) {
            m_choice = std::make_unique<TGridSelect>(ResultGrid(), GetMasterExtra(), GetKeyFieldName(), GetDetailExtra());
            m_choice->Checkable = true;
        }
        if (m_choice) m_choice->RefreshChecks();
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
        RefreshActionStates();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

void TvqBaseInputFormEx::SetPope()
{
    // The base sets the rights first; the entries tagged as hidden are taken away afterwards,
    // because the base's pass could show them again.
    TvqBaseInputForm::SetPope();
    for (TAction* a : NewMenuActionList()->actions())
        if (a->Tag() == TagHidden) a->setVisible(false);
    // The append button stands for the whole menu of new bills, so it shows as long as one entry
    // is left visible and goes when none is.
    bool anyNew = false;
    for (TAction* a : NewMenuActionList()->actions()) anyNew = anyNew || a->isVisible();
    Action(QStringLiteral("actAppendButton"))->setVisible(anyNew);
}

} // namespace orvia
