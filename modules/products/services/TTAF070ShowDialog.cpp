/*
 * Shows the bill lines that charge one service item in a read-only grid, with filters by bill
 * number and date and an optional footer of sums. ShowItem must be called to load the rows, as the
 * constructor only builds the controls and connections. After that, edits in the filter boxes
 * restart a timer whose timeout runs ApplyFilter. The filter handler reads the boxes directly, so
 * narrowing happens on the rows already loaded, without a new query.
 */
#include "modules/products/services/TTAF070ShowDialog.h"

#include "framework/controls/GridRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {

// A date edit always returns some date, so emptiness has to be asked of TDateEdit. The cast holds
// because both date boxes come from optionalDate.
bool dateSet(const QDateEdit* edit) { return !static_cast<const TDateEdit*>(edit)->isEmpty(); }

QDateEdit* optionalDate(QWidget* parent, const char* name)
{
    auto* edit = new TDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The service lines of both kinds of bill: the service income bills' and the sales bills'.
const char* LinesSql =
    "SELECT * FROM (SELECT S.ServiceChargeNo, S.BlKindNo, S.BlNo, K.BlKindName, S.ServiceChargeName, S.MainMeasUnitName, S.Num, "
    "S.TxSum, S.UnTxSum, S.Tax, S.Taxrate, B.OperationDt FROM VBC027 S LEFT OUTER JOIN TBC003 B ON B.BlNo = S.BlNo AND "
    "B.BlKindNo = S.BlKindNo LEFT OUTER JOIN TAS030 K ON K.BlKindNo = S.BlKindNo "
    "UNION ALL SELECT S.ServiceChargeNo, S.BlKindNo, S.BlNo, K.BlKindName, S.ServiceChargeName, S.MainMeasUnitName, S.Num, "
    "S.TxSum, S.UnTxSum, S.Tax, S.Taxrate, B.OperationDt FROM VBB025 S LEFT OUTER JOIN TBB001 B ON B.BlNo = S.BlNo AND "
    "B.BlKindNo = S.BlKindNo LEFT OUTER JOIN TAS030 K ON K.BlKindNo = S.BlKindNo) VAF070SHOW WHERE ";

} // namespace

void TTAF070ShowDialog::ChooseColumns()
{
    // Made once and reused. The window flag makes it a dialog of its own, although it is a child
    // of this one.
    if (!m_columns) {
        m_columns = new TDialogFilterColumn(this);
        m_columns->setWindowFlags(Qt::Dialog);
    }
    // Loaded at every opening, so that it starts from the grid's present columns; they change only
    // on mrOk.
    m_columns->LoadFromGridEh(*SerGrid);
    if ((RunColumnDialog ? RunColumnDialog(*m_columns) : m_columns->ShowModal()) == mrOk) m_columns->ApplyToGridEh(*SerGrid);
}

TTAF070ShowDialog::TTAF070ShowDialog(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TAF070ShowDialog"));
    setWindowTitle(QStringLiteral("查看服务费明细"));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("单据号码:"), this));
    EdtBillNO = new QLineEdit(this);
    EdtBillNO->setObjectName(QStringLiteral("EdtBillNO"));
    bar->addWidget(EdtBillNO);
    bar->addWidget(new QLabel(QStringLiteral("业务日期:"), this));
    dtFrom = optionalDate(this, "dtFrom");
    bar->addWidget(dtFrom);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    dtTo = optionalDate(this, "dtTo");
    // The end date starts at the server's day and the start date is left alone. This comes before
    // the signals are connected, so it does not start the timer.
    dtTo->setDate(GetServerDateTime(&connection).date());
    bar->addWidget(dtTo);
    CheckSum = new QCheckBox(QStringLiteral("显示合计"), this);
    CheckSum->setObjectName(QStringLiteral("CheckSum"));
    bar->addWidget(CheckSum);
    bar->addStretch();
    layout->addLayout(bar);
    LabelShow = new QLabel(this);
    LabelShow->setObjectName(QStringLiteral("LabelShow"));
    layout->addWidget(LabelShow);
    m_source = new TDataSource(this);
    m_source->setDataSet(&SerDt);
    SerGrid = new TDBGrid(this);
    SerGrid->setObjectName(QStringLiteral("SerGrid"));
    SerGrid->SetReadOnly(true);
    SerGrid->SetDataSource(m_source);
    layout->addWidget(SerGrid, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    QPushButton* columns = buttons->addButton(QStringLiteral("显示列"), QDialogButtonBox::ActionRole);
    columns->setObjectName(QStringLiteral("btnViewCol"));
    connect(columns, &QPushButton::clicked, this, [this] { ChooseColumns(); });
    QPushButton* exporting = buttons->addButton(QStringLiteral("导出"), QDialogButtonBox::ActionRole);
    exporting->setObjectName(QStringLiteral("btnExport"));
    connect(exporting, &QPushButton::clicked, this, [this] { ExportGridWithSaveDlg(*SerGrid, windowTitle(), QStringLiteral(".xls|.xls")); });
    SerGrid->OnTitleClick = [this](TColumn& column) { ApplyGridTitleSort(SerGrid, column); };
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Needs the grid, so it is made after it, and it has to exist before ShowItem adds the summed
    // fields.
    m_footer = std::make_unique<TVQGridEhFooter>(SerGrid);

    // Typing waits a moment before the rows are narrowed.
    SerTimer = new QTimer(this);
    SerTimer->setSingleShot(true);
    SerTimer->setInterval(300);
    connect(SerTimer, &QTimer::timeout, this, [this] { ApplyFilter(); });
    // The overload without arguments restarts the running interval: three keys typed 100 ms apart
    // cause one ApplyFilter, 300 ms after the last.
    connect(EdtBillNO, &QLineEdit::textChanged, SerTimer, qOverload<>(&QTimer::start));
    for (QDateEdit* edit : {dtFrom, dtTo}) connect(edit, &QDateEdit::dateChanged, SerTimer, qOverload<>(&QTimer::start));
    connect(CheckSum, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_footer->ShowFooter();
        else m_footer->HideFooter();
    });
    SerDt.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        const QString number = EdtBillNO->text().trimmed();
        const TField& at = rows.FieldByName(QStringLiteral("OperationDt"));
        // Only the day is compared, so a line of 18:30 on the end date is still within the range.
        const QDate day = at.IsNull() ? QDate() : at.AsDateTime().date();
        // All the conditions must hold, and an empty box sets none. The number matches anywhere,
        // so "12" finds "A0123". Both dates are inclusive, and a line without a date is refused as
        // soon as either bound is set.
        accept = (number.isEmpty() || rows.FieldByName(QStringLiteral("BlNo")).AsString().contains(number))
                 && (!dateSet(dtFrom) || (day.isValid() && day >= dtFrom->date()))
                 && (!dateSet(dtTo) || (day.isValid() && day <= dtTo->date()));
    });
}

// Defined here, where TVQGridEhFooter is a complete type, which the deletion of m_footer requires.
TTAF070ShowDialog::~TTAF070ShowDialog() = default;

void TTAF070ShowDialog::ShowItem(int kind, const QString& number, const QString& name)
{
    LabelShow->clear();
    TSqlCondition q;
    // The text ends in an open WHERE, so a condition must follow directly. Its outer SELECT wraps
    // both kinds of bill, which lets one condition and one ORDER BY serve the two.
    q.sql(QString::fromLatin1(LinesSql));
    if (kind == 1) {
        q.sql(QStringLiteral("ServiceChargeNo = ")).value(Variant(number));
        m_prefix = QStringLiteral("服务费：\"") + name + QStringLiteral("\" ，");
    } else {
        // An impossible condition returns no rows but still all the columns, so the labels and
        // grid set up below work as usual.
        q.sql(QStringLiteral("1 = 2"));
        m_prefix.clear();
    }
    q.sql(QStringLiteral(" ORDER BY BlNo"));
    // Filtering is off while the rows are replaced; ApplyFilter turns it on again at the end.
    SerDt.SetFiltered(false);
    SerDt.Close();
    OpenSqlCondition(SerDt, m_connection, q);
    const std::pair<const char*, const char*> labels[] = {
        {"BlNo", "单据号码"}, {"BlKindName", "单据类型"}, {"ServiceChargeName", "服务收入名称"}, {"MainMeasUnitName", "计量单位"},
        {"Num", "数量"},      {"TxSum", "含税金额"},     {"UnTxSum", "不含税金额"},             {"Tax", "税额"},
        {"Taxrate", "税率"},  {"OperationDt", "业务日期"}};
    // Each name here must be a column of LinesSql. Labels and visibility are set before the
    // columns are rebuilt, because the rebuild takes them from the fields.
    for (const auto& [field, label] : labels) SerDt.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"BlKindNo", "ServiceChargeNo"}) SerDt.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    // The list's columns follow the fields as set now (they were made when the rows first came).
    SerGrid->Columns().RebuildFromFields(SerDt);
    m_footer->AddFields(QStringLiteral("Num,TxSum,UnTxSum,Tax"), fvtSum);
    ApplyFilter();
}

void TTAF070ShowDialog::ApplyFilter()
{
    // The timer can fire before ShowItem has opened any rows; there is nothing to filter then.
    if (!SerDt.Active()) return;
    // Switching off and on makes the handler run over the rows again with the present contents of
    // the boxes.
    SerDt.SetFiltered(false);
    SerDt.SetFiltered(true);
    // The sums have to follow the narrowed rows, so this comes after filtering; a hidden footer is
    // left alone.
    if (CheckSum->isChecked()) m_footer->ApplyFooterTypes();
    // Written last, so that the count is taken with the filter in force. For kinds other than 1
    // the prefix is empty and only the count text remains.
    LabelShow->setText(QStringLiteral("%1服务明细记录数：%2").arg(m_prefix).arg(SerDt.RecordCount()));
}

} // namespace orvia::modules::products
