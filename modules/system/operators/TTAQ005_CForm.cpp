/*
 * Lets the user switch an operator's top-level systems on or off in an in-memory dataset; nothing
 * is written to the database here. LoadOperator fills the rows from three queries, and a click in
 * the grid goes through toggle to SetStarted. The caller then reads the result with ChosenSystems
 * and ShownSystems. All of them work on the one cursor of datasetTAQ005Ex, so each call may change
 * the current row.
 */
#include "modules/system/operators/TTAQ005_CForm.h"

#include "modules/system/rights/FormQueries.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace orvia::modules::system {

TTAQ005_CForm::TTAQ005_CForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ005_CForm"));
    setCaption(QStringLiteral("操作者系统操作启用"));
    resize(420, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("操作者:"), this));
    HandlerNm = new QLabel(this);
    HandlerNm->setObjectName(QStringLiteral("HandlerNm"));
    top->addWidget(HandlerNm, 1);
    layout->addLayout(top);
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    layout->addWidget(gridResult, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn2"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });

    for (auto [name, type, size] : {std::tuple{"LoginID", ftInteger, 0}, {"sysno", ftString, 20}, {"sysname", ftString, 100},
                                    {"nopath", ftString, 200}, {"StartState", ftBoolean, 0}, {"StartMark", ftBoolean, 0},
                                    {"StartMark2", ftBoolean, 0}})
        datasetTAQ005Ex.FieldDefs().Add(QString::fromLatin1(name), type, size);
    // The order counts: the fields are defined, the dataset is created from them and then
    // attached, so that the loop below finds its columns.
    datasetTAQ005Ex.CreateDataSet();
    gridResult->SetDataSet(&datasetTAQ005Ex);
    for (int i = 0; i < gridResult->Columns().Count(); ++i) {
        TColumn& c = gridResult->Columns()[i];
        const QString f = c.FieldName();
        // The cells take no typing. The two marks change through toggle instead, which keeps them
        // opposite.
        c.SetReadOnly(true);
        c.SetVisible(f == u"sysname" || f == u"StartMark" || f == u"StartMark2");
        if (f == u"sysname") {
            c.SetTitle(QStringLiteral("系统名称"));
            c.SetWidth(220);
        } else if (f == u"StartMark") {
            c.SetTitle(QStringLiteral(" 启用"));
        } else if (f == u"StartMark2") {
            c.SetTitle(QStringLiteral(" 停用"));
        }
    }
    gridResult->OnCellClick = [this](TColumn& column) {
        if (column.FieldName() == u"StartMark" || column.FieldName() == u"StartMark2") toggle(column.FieldName());
    };
    Initialize();
}

// Rebuilds the rows for one operator. A login id without a row gives an empty name and shows each
// offered system as stopped.
void TTAQ005_CForm::LoadOperator(int loginId)
{
    TvqDM* dm = DataModule();
    TADODataSet who, systems, used;
    OpenCondition(who, dm,
         TSqlCondition(QStringLiteral("W"))
             .sql(QStringLiteral("SELECT TAQ005.HandleStart1SysAggre, TAF074.EmpNm FROM TAQ005 LEFT OUTER JOIN TAF074 ON "
                                 "TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID = "))
             .value(loginId));
    HandlerNm->setText(who.IsEmpty() ? QString() : FieldText(who, "EmpNm"));
    QSet<QString> enabled;
    // The field holds a comma list: "01, 03" becomes the set {01, 03}. Without the trim, " 03"
    // would not match the SysNo looked up below.
    if (!who.IsEmpty())
        for (const QString& s : FieldText(who, "HandleStart1SysAggre").split(u',', Qt::SkipEmptyParts)) enabled.insert(s.trimmed());
    TSqlCondition q(QStringLiteral("S"));
    q.sql(QStringLiteral("SELECT SysNo, SysName, NoPath FROM TAF201 WHERE (ParentSysNo IS NULL OR ParentSysNo = '')"));
    // With no products the filter is left out altogether, since an IN with an empty list is not
    // valid SQL.
    if (const QStringList p = ProductValues(dm ? dm->ProductNoList : QString()); !p.isEmpty())
        q.sql(QStringLiteral(" AND PrdNo IN ")).valueList(p);
    q.sql(QStringLiteral(" ORDER BY ListSn, SysNo"));
    OpenCondition(systems, dm, q);
    // The top-level systems under which an object in use is filed.
    OpenCondition(used, dm,
         TSqlCondition(QStringLiteral("U")).sql(
             QStringLiteral("SELECT DISTINCT NoPath FROM VAS030_01 WHERE StopUseState = 1 AND NoPath IS NOT NULL")));
    // Just the first part of a path counts: "/01/0103" and "01/0107" both give "01", as the empty
    // part before a leading slash is skipped.
    QSet<QString> withObjects;
    for (used.First(); !used.Eof(); used.Next())
        if (const QStringList parts = FieldText(used, "NoPath").split(u'/', Qt::SkipEmptyParts); !parts.isEmpty())
            withObjects.insert(parts.first());
    datasetTAQ005Ex.DisableControls();
    datasetTAQ005Ex.EmptyDataSet();
    for (systems.First(); !systems.Eof(); systems.Next()) {
        const QString sysNo = FieldText(systems, "SysNo");
        // A system without an object in use gets no row, so it is missing from ShownSystems too,
        // even if the operator has it enabled.
        if (!withObjects.contains(sysNo)) continue;
        const bool on = enabled.contains(sysNo);
        // The values follow the order of the field definitions. StartState and StartMark start out
        // equal; StartState then keeps the loaded value, because SetStarted changes just the two
        // marks.
        datasetTAQ005Ex.AppendRecord({loginId, sysNo, FieldText(systems, "SysName"), FieldText(systems, "NoPath"), on, on, !on});
    }
    datasetTAQ005Ex.First();
    datasetTAQ005Ex.EnableControls();
}

void TTAQ005_CForm::SetStarted(const QString& sysNo, bool started)
{
    // Locate also makes the found row current, and the edit below relies on that. An unknown sysNo
    // changes nothing.
    if (!datasetTAQ005Ex.Locate(QStringLiteral("sysno"), sysNo)) return;
    datasetTAQ005Ex.Edit();
    datasetTAQ005Ex.FieldByName(QStringLiteral("StartMark")).SetAsBoolean(started);
    datasetTAQ005Ex.FieldByName(QStringLiteral("StartMark2")).SetAsBoolean(!started);
    datasetTAQ005Ex.Post();
}

void TTAQ005_CForm::toggle(const QString& column)
{
    // An empty grid has no current row to switch.
    if (datasetTAQ005Ex.IsEmpty()) return;
    // A click on either column switches the system; the two always disagree.
    const bool started = datasetTAQ005Ex.FieldByName(QStringLiteral("StartMark")).AsBoolean();
    (void)column;
    // Works on the dataset's current row. A started system has StartMark true and StartMark2
    // false; after the click they are false and true.
    SetStarted(FieldText(datasetTAQ005Ex, "sysno"), !started);
}

// Walks the dataset itself and ends on the first row, so the row the user had selected is no
// longer current afterwards.
QStringList TTAQ005_CForm::ChosenSystems()
{
    QStringList out;
    for (datasetTAQ005Ex.First(); !datasetTAQ005Ex.Eof(); datasetTAQ005Ex.Next())
        if (datasetTAQ005Ex.FieldByName(QStringLiteral("StartMark")).AsBoolean()) out << FieldText(datasetTAQ005Ex, "sysno");
    datasetTAQ005Ex.First();
    return out;
}

// The same walk without the test. What is here but not in ChosenSystems was offered and is
// stopped, which a caller can thus tell from a system that was not offered.
QStringList TTAQ005_CForm::ShownSystems()
{
    QStringList out;
    for (datasetTAQ005Ex.First(); !datasetTAQ005Ex.Eof(); datasetTAQ005Ex.Next()) out << FieldText(datasetTAQ005Ex, "sysno");
    datasetTAQ005Ex.First();
    return out;
}

} // namespace orvia::modules::system
