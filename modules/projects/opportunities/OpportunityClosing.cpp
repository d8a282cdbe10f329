/*
 * Runs the dialog that closes an opportunity on a deal: it loads the opportunity's products into
 * an editable grid, works out prices and amounts as the user edits, and sends the result to the
 * data server in one call. LoadOpportunity has to come first, since it sets the number and opens
 * the rows that Confirm reads. Opening fires the AfterOpen handler wired in the constructor, which
 * arranges the fields and hooks up the calculations.
 */
#include "modules/projects/opportunities/OpportunityClosing.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {

// The columns the wizard shows: the row may still be corrected, its amount follows.
struct GuideColumn {
    const char* field;
    const char* title;
    const char* lookup; // a code table, "" for a typed value, none for a read-only one
};
// The order here is the order on screen. Num, Price and CfgDescr have an empty lookup, which is
// still a non-null pointer, so they stay editable without a lookup editor; ListSn and SUM have
// nullptr and turn read-only.
const GuideColumn GuideColumns[] = {{"ListSn", "序号", nullptr},          {"EquipmentNo", "产品类别", "TAF067_TBB012"}, {"PrdBrdNo", "品牌", "TAF064"},
                                    {"MeasUnitNo", "单位", "TAF184"},     {"Num", "数量", ""},                        {"Price", "单价", ""},
                                    {"SUM", "金额", nullptr},             {"SplTypeNo", "供应商类型", "TAS021"},      {"SplNo", "供应商", "TBB012_SplNo"},
                                    {"CfgDescr", "产品说明", ""}};

// Tabs and line breaks part the cells and rows of the text Confirm builds, so they are taken out
// of the value. Null becomes an empty cell, which keeps the later cells in their places.
QString cell(const TDataSet& rows, const char* name)
{
    const TField& f = rows.FieldByName(QLatin1String(name));
    return f.IsNull() ? QString() : f.AsString().trimmed().remove(u'\t').remove(u'\n');
}

} // namespace

TTDF005_1_EndGuideForm::TTDF005_1_EndGuideForm(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TDF005_1_EndGuideForm"));
    setWindowTitle(QStringLiteral("结案向导-确定供应商"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* body = new QVBoxLayout(ClientArea());
    auto* top = new QFormLayout;
    auto* number = new QLabel(ClientArea());
    number->setObjectName(QStringLiteral("lblProjNo"));
    m_endDate = new TDateEdit(ClientArea());
    m_endDate->setObjectName(QStringLiteral("dtpEndDt"));
    m_endDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_endDate->setDate(GetServerDateTime(&m_dm.DBConn).date());
    top->addRow(QStringLiteral("商机号:"), number);
    top->addRow(QStringLiteral("结案日期:"), m_endDate);
    body->addLayout(top);
    Rows.SetConnection(&m_dm.DBConn);
    // The rows are written by the close itself, never on their own.
    Rows.SetLockType(ltBatchOptimistic);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridProducts"));
    m_grid->SetDataSet(&Rows);
    body->addWidget(m_grid);
    connect(AddButton(QStringLiteral("btnAppend"), QStringLiteral("新增")), &QPushButton::clicked, this, [this] {
        if (Rows.Active()) Rows.Append();
    });
    connect(AddButton(QStringLiteral("btnDelete"), QStringLiteral("删除")), &QPushButton::clicked, this, [this] {
        if (Rows.Active() && !Rows.IsEmpty()) Rows.Delete();
    });
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    SetModalSize(QPoint(760, 420));
    // EndProjNo is set before the rows are opened, so the label shows the right number. The
    // position advances only for a field the view has, so a missing one leaves no gap.
    Rows.AfterOpen.add([this, number](TDataSet& rows) {
        number->setText(EndProjNo);
        for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
        int at = 0;
        for (const GuideColumn& c : GuideColumns)
            if (TField* f = rows.FindField(QLatin1String(c.field))) {
                f->SetVisible(true);
                f->SetIndex(at++);
                f->SetDisplayLabel(QString::fromUtf8(c.title));
                f->SetReadOnly(!c.lookup);
            }
        // A class brings its price; a quantity or price the amount.
        for (const char* name : {"EquipmentNo", "Num", "Price"})
            if (TField* f = rows.FindField(QLatin1String(name)))
                f->OnChange.add([this, name](TField& changed) {
                    // A new class only sets Price; the amount is left to the handler on Price. An
                    // unknown class, or one without a price, leaves the price as it was.
                    if (QLatin1String(name) == u"EquipmentNo") {
                        auto cls = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT Price FROM TAF067 WHERE ClsNo = :No"),
                                                   {{QStringLiteral("No"), Variant(changed.AsString().trimmed())}});
                        if (!cls->IsEmpty() && !cls->FieldByName(QStringLiteral("Price")).IsNull())
                            Rows.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency::fromDouble(cls->FieldByName(QStringLiteral("Price")).AsFloat())));
                        return;
                    }
                    const TField& num = Rows.FieldByName(QStringLiteral("Num"));
                    const TField& price = Rows.FieldByName(QStringLiteral("Price"));
                    // The amount is not typed, only worked out.
                    TField& sum = Rows.FieldByName(QStringLiteral("SUM"));
                    // SUM was made read-only on opening, so the lock is lifted just for this
                    // assignment.
                    sum.SetReadOnly(false);
                    // A missing quantity or price empties the amount rather than making it zero; 3
                    // pieces at 12.50 give 37.50.
                    sum.SetValue(num.IsNull() || price.IsNull() ? Variant::null() : Variant(Currency::fromDouble(num.AsFloat()) * price.AsCurrency()));
                    sum.SetReadOnly(true);
                });
    });
}

// Rows is a member and is destroyed before the base class deletes the child widgets, so the grid
// must let go of it here.
TTDF005_1_EndGuideForm::~TTDF005_1_EndGuideForm() { m_grid->SetDataSet(nullptr); }

void TTDF005_1_EndGuideForm::LoadOpportunity(const QString& projNo)
{
    EndProjNo = projNo.trimmed();
    Rows.Close();
    // The number is bound twice because the inner query finds the newest cycle on its own. An
    // opportunity without products gives a null maximum and so no rows.
    Rows.SetCommandText(QStringLiteral("SELECT * FROM VBB012 WHERE SaleProjNo = :No AND CycNo = (SELECT MAX(CycNo) FROM TBB012 WHERE SaleProjNo = :Same) "
                                       "ORDER BY ListSn, ID"));
    Rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(EndProjNo));
    Rows.Parameters().ParamByName(QStringLiteral("Same")).SetValue(Variant(EndProjNo));
    Rows.Open();
    // 1 stands when there are no rows or the cycle is null, zero or negative; a stored 3 gives 3.
    EndCycNo = 1;
    if (!Rows.IsEmpty()) {
        const TField& cycle = Rows.FieldByName(QStringLiteral("CycNo"));
        if (!cycle.IsNull() && cycle.AsInteger() > 0) EndCycNo = cycle.AsInteger();
    }
    // Only columns with a named code table get a lookup editor, and an editor already in place is
    // kept when another opportunity is loaded.
    TDBGridColumns& columns = m_grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        for (const GuideColumn& c : GuideColumns)
            if (c.lookup && *c.lookup && columns[i].FieldName().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0 && !columns[i].Editor())
                columns[i].SetEditor(TControlCellEditor::For(columns[i], TCellEditorKind::Lookup, QString::fromLatin1(c.lookup)));
}

void TTDF005_1_EndGuideForm::Confirm()
{
    try {
        // A row still being edited is posted first, so that the walk below sees its latest values.
        if (Rows.State() == dsEdit || Rows.State() == dsInsert) Rows.Post();
        if (m_endDate->isEmpty()) throw Exception(QStringLiteral("结案时间没有填写！"));
        QStringList lines;
        const TBookmark at = Rows.GetBookmark();
        // Each row whole; the server checks them all and writes them with the close.
        for (Rows.First(); !Rows.Eof(); Rows.Next()) {
            QStringList cells;
            // The text carries no column names, so the order of these fields is all that tells the
            // cells apart. ListSn and SUM are not sent.
            for (const char* name : {"ID", "SplTypeNo", "SplNo", "EquipmentNo", "PrdBrdNo", "MeasUnitNo", "Num", "Price", "CfgDescr"}) cells << cell(Rows, name);
            lines << cells.join(u'\t');
        }
        Rows.GotoBookmark(at);
        // A row deleted in the grid is just absent from @Rows; nothing else marks it as removed.
        bills::callProcedure(m_dm.DBConn, QStringLiteral("OpportunityClose;1"),
                             {{QStringLiteral("@ProjNo"), Variant(EndProjNo)}, {QStringLiteral("@Close"), Variant(1)},
                              {QStringLiteral("@EndDt"), Variant(DateTime::fromQDate(m_endDate->date()))},
                              {QStringLiteral("@Rows"), Variant(lines.join(u'\n'))}});
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMessage((own ? own->message() : QString::fromUtf8(e.what())) + QStringLiteral("保存失败！"));
        return;
    }
    // Reached only when the call came back without an exception.
    setModalResult(mrOk);
}

} // namespace orvia::modules::projects
