/*
 * Loads the rows of one unit into three grids and turns the row ticked in each into a piece of one
 * text line. The three Pick entries hold the state: each binds a dataset to its grid and keeps the
 * key and text of the ticked row. FormShow resets them and runs the queries, so UnitNo must be set
 * before that. A click in a grid goes to CellClick, which changes one Pick, and compose then joins
 * the three texts into the box and DeliveryInfo. The OK action decides its result from
 * DeliveryInfo alone.
 */
#include "modules/customers/dialogs/TTAF311Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// The tick is not selected from the database: the constructor adds it to each dataset as a
// calculated field, so it lives only as long as the form.
const QString TickField = QStringLiteral("mark");

bool isText(const TField& f) { return f.DataType() == ftString || f.DataType() == ftWideString || f.DataType() == ftMemo; }

// The labels where the dictionary gives none.
const std::pair<const char*, const char*> Labels[] = {
    {"ExteriorUnitAddress", "地址"}, {"MailNo", "邮编"},     {"CustDeptName", "部门"},
    {"TELNo", "电话"},               {"Name", "姓名"},       {"OfficeTELNo", "办公电话"}, {"MobileNo", "手机"},
};

} // namespace

TTAF311Form::TTAF311Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF311Form"));
    setWindowTitle(QStringLiteral("送货信息设置窗"));
    resize(760, 520);
    // The order matters: the grid pointers below and compose index the entries as 0 address, 1
    // department, 2 person. The grid members stay null until the loop creates the grids.
    m_picks = {Pick{&TBD030Dt, nullptr, "ExteriorUnitNo", "ExteriorUnitAddressNo", "VBD030",
                    {QStringLiteral("ExteriorUnitAddress"), QStringLiteral("MailNo")}, {}, {}},
               Pick{&TAD003Dt, nullptr, "CustNo", "CustDeptNo", "VAD003",
                    {QStringLiteral("CustDeptName"), QStringLiteral("TELNo")}, {}, {}},
               Pick{&TAD007Dt, nullptr, "CustNo", "CustManNo", "VAD007",
                    {QStringLiteral("Name"), QStringLiteral("OfficeTELNo"), QStringLiteral("MobileNo")}, {}, {}}};
    // Addresses whatever their flags; departments and persons in use.
    TBD030Dt.SetCommandText(QStringLiteral("SELECT * FROM TBD030 WHERE ExteriorUnitNo = :Unit"));
    TAD003Dt.SetCommandText(QStringLiteral("SELECT * FROM TAD003 WHERE StopUseState = 1 AND CustNo = :Unit"));
    TAD007Dt.SetCommandText(QStringLiteral("SELECT * FROM VAD007 WHERE StopUseState = 1 AND CustNo = :Unit"));

    auto* box = new QVBoxLayout(ClientArea());
    box->setContentsMargins(6, 6, 6, 6);
    auto* tools = new QHBoxLayout;
    auto* columns = new QToolButton(ClientArea());
    columns->setObjectName(QStringLiteral("ToolButtonColVisible"));
    columns->setText(QStringLiteral("字段"));
    tools->addWidget(columns);
    tools->addStretch(1);
    box->addLayout(tools);
    auto* grids = new QGridLayout;
    const char* names[] = {"GridTBD030", "GridTAD003", "GridTAD007"};
    for (int i = 0; i < 3; ++i) {
        Pick& p = m_picks[size_t(i)];
        // mid(4) drops "Grid", so GridTBD030 gives its dataset the name TBD030Dt.
        p.rows->SetName(QString::fromLatin1(names[i]).mid(4) + QStringLiteral("Dt"));
        p.rows->CreateField(TickField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        // The handler keeps a reference into m_picks, which stays valid because a std::array
        // member never relocates its elements. A row counts as ticked when its key equals the
        // stored one; the empty test keeps a row with an empty key from looking ticked while
        // nothing is.
        p.rows->OnCalcFields.add([this, &p](TDataSet& row) {
            row.FieldByName(TickField).SetValue(Variant(!p.ticked.isEmpty() && fieldText(row, QLatin1String(p.key)) == p.ticked));
        });
        auto* source = new TDataSource(this);
        source->setDataSet(p.rows);
        p.grid = new TDBGrid(ClientArea());
        p.grid->setObjectName(QLatin1String(names[i]));
        p.grid->SetDataSource(source);
        // A click in any column makes this the grid for the column chooser, even when CellClick
        // then ignores the column.
        p.grid->OnCellClick = [this, grid = p.grid](TColumn& column) {
            m_lastGrid = grid;
            CellClick(grid, column.FieldName());
        };
        new TGridColumnAutoFit(p.grid);
    }
    GridTBD030 = m_picks[0].grid;
    GridTAD003 = m_picks[1].grid;
    GridTAD007 = m_picks[2].grid;
    grids->addWidget(GridTBD030, 0, 0);
    grids->addWidget(GridTAD003, 0, 1);
    grids->addWidget(GridTAD007, 1, 0, 1, 2);
    box->addLayout(grids, 1);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("送货信息:"), ClientArea()));
    SendGoodsInfo = new QLineEdit(ClientArea());
    SendGoodsInfo->setObjectName(QStringLiteral("SendGoodsInfo"));
    SendGoodsInfo->setReadOnly(true);
    line->addWidget(SendGoodsInfo, 1);
    box->addLayout(line);

    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] { ActionOKExecute(); });
    // Removes the connections the Cancel button already has to this form, so that the click is
    // answered by ActionCancelExecute alone.
    disconnect(btnCancel(), nullptr, this, nullptr);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { ActionCancelExecute(); });
    connect(columns, &QToolButton::clicked, this, [this] { ActionColVisibleExecute(); });
}

TTAF311Form::~TTAF311Form() = default;

// Searches by pointer and gives null for a grid that is not one of the three; CellClick and
// TickedKey both test for that.
TTAF311Form::Pick* TTAF311Form::pickOf(const TDBGrid* grid)
{
    for (Pick& p : m_picks)
        if (p.grid == grid) return &p;
    return nullptr;
}

// Shares the search above; the cast is harmless because the search changes nothing and the result
// is const again.
const TTAF311Form::Pick* TTAF311Form::pickOf(const TDBGrid* grid) const { return const_cast<TTAF311Form*>(this)->pickOf(grid); }

void TTAF311Form::FormShow()
{
    TvqDialog::FormShow();
    TvqDM* dm = DataModule();
    for (Pick& p : m_picks) {
        // A dialog shown again starts without ticks. The dataset is closed before its connection
        // and parameter change, and opened only once both are set; without a data module the
        // connection stays as it was.
        p.rows->Close();
        p.ticked.clear();
        p.text.clear();
        if (dm) p.rows->SetConnection(&dm->DBConn);
        p.rows->Parameters().ParamByName(QStringLiteral("Unit")).Value = Variant(UnitNo.trimmed());
        p.rows->Open();
        SetDisplayLabels(*p.rows, QLatin1String(p.captions));
        for (int f = 0; f < p.rows->FieldCount(); ++f) {
            TField& field = p.rows->Fields(f);
            // Visibility also steers the composed text, since CellClick passes over hidden fields.
            field.SetVisible(field.FieldName() == TickField || p.shown.contains(field.FieldName(), Qt::CaseInsensitive));
            // Runs after the dictionary labels are set: a label is replaced only while it still
            // equals the field name, so a dictionary label wins.
            for (const auto& [name, label] : Labels)
                if (field.FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && field.DisplayLabel() == field.FieldName())
                    field.SetDisplayLabel(QString::fromUtf8(label));
        }
    }
    // With all ticks cleared this empties the box and also overwrites a DeliveryInfo left from an
    // earlier showing or set by the caller.
    compose();
    if (GridTBD030->isVisible()) GridTBD030->setFocus();
}

void TTAF311Form::CellClick(TDBGrid* grid, const QString& field)
{
    Pick* p = pickOf(grid);
    if (!p || field.compare(TickField, Qt::CaseInsensitive) != 0 || !p->rows->Active() || p->rows->IsEmpty()) return;
    TDataSet& row = *p->rows;
    // The row is remembered by key, not by position. A second click on the ticked row clears it; a
    // click on another row overwrites the stored key, which is how a grid keeps at most one tick.
    const QString key = fieldText(row, QLatin1String(p->key));
    if (key == p->ticked) {
        p->ticked.clear();
        p->text.clear();
    } else {
        p->ticked = key;
        QString text;
        // Fields follow the dataset's order. With text fields holding A1 and 100 the result is
        // "地址:A1 邮编:100 "; a null field is left out together with its label, and the trailing
        // blank separates this text from the next grid's.
        for (int f = 0; f < row.FieldCount(); ++f) {
            const TField& value = row.Fields(f);
            if (value.FieldName() == TickField || !value.Visible() || !isText(value) || value.IsNull()) continue;
            text += value.DisplayLabel() + u':' + value.AsString() + u' ';
        }
        p->text = text;
    }
    // The tick column shows the grid's one ticked row.
    row.RecalcCurrentRow();
    grid->viewport()->update();
    compose();
}

QString TTAF311Form::TickedKey(const TDBGrid* grid) const
{
    const Pick* p = pickOf(grid);
    return p ? p->ticked : QString();
}

// Always rebuilds the whole line from the three stored texts, so the order of clicking has no
// influence. DeliveryInfo is read back from the box and thus matches what the box holds.
void TTAF311Form::compose()
{
    SendGoodsInfo->clear();
    SendGoodsInfo->setText(m_picks[0].text + m_picks[1].text + m_picks[2].text);
    DeliveryInfo = SendGoodsInfo->text();
}

// An empty text counts as no choice: ticking a row and unticking it again before OK gives
// mrCancel. A cancel leaves DeliveryInfo filled, so the caller must go by the modal result, not by
// the text.
void TTAF311Form::ActionOKExecute() { setModalResult(DeliveryInfo.isEmpty() ? mrCancel : mrOk); }

void TTAF311Form::ActionCancelExecute() { setModalResult(mrCancel); }

void TTAF311Form::ActCloseExecute() { close(); }

void TTAF311Form::ActionColVisibleExecute()
{
    // Before the first click in a grid the address grid is taken.
    TDBGrid* grid = m_lastGrid ? m_lastGrid : GridTBD030;
    TDialogFilterColumn chooser(this);
    chooser.setWindowFlags(Qt::Dialog);
    chooser.LoadFromGridEh(*grid);
    // The columns change only when the chooser ends with mrOk, but the save below runs either way.
    if ((runColumnChooser ? runColumnChooser(chooser) : chooser.ShowModal()) == mrOk) chooser.ApplyToGridEh(*grid);
    SaveGridIndividuation(grid);
}

} // namespace orvia::modules::customers
