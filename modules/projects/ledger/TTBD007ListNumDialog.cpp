/*
 * Edits the serial numbers and configuration texts of one saved line's units without writing to
 * the database. Prepare loads the units, remembers their values and maps each number in the ledger
 * to its holder; it needs the registration number, mark and names set beforehand. Each post of a
 * unit then passes through checkUnit, which tests against that map and updates it. After the
 * dialog is confirmed the caller fetches the changed units with Typed and saves them itself.
 */
#include "modules/projects/ledger/TTBD007ListNumDialog.h"

#include "framework/data/bills/BillSql.h"
#include "modules/projects/common/RowText.h"
#include "modules/projects/ledger/TLedgerSerials.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {
// The separator keeps the two parts apart: number "A1" with text "B" must not compare equal to "A"
// with "1B".
QString values(const TDataSet& units) { return textOf(units, "PrdListNo") + QChar(0x1f) + units.FieldByName(QStringLiteral("CfgExp")).AsString(); }
} // namespace

TTBD007ListNumDialog::TTBD007ListNumDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TBD007ListNumDialog"));
    setWindowTitle(QStringLiteral("序列号编辑界面"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    EquipmentBox = new QLineEdit(ClientArea());
    EquipmentBox->setObjectName(QStringLiteral("edtEquipment"));
    EquipmentBox->setReadOnly(true);
    CountBox = new QLineEdit(ClientArea());
    CountBox->setObjectName(QStringLiteral("edtCount"));
    CountBox->setReadOnly(true);
    head->addRow(QStringLiteral("设备名称:"), EquipmentBox);
    head->addRow(QStringLiteral("数量:"), CountBox);
    column->addLayout(head);
    m_source = new TDataSource(this);
    m_source->setDataSet(&Units);
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("gridUnits"));
    Grid->SetDataSource(m_source);
    for (const auto& [field, title, readOnly] : {std::tuple{"RowNo", "行号", true}, std::tuple{"EquipmentSysNo", "设备系统号", true},
                                                 std::tuple{"PrdListNo", "序列号", false}}) {
        TColumn& c = Grid->Columns().Add(QString::fromLatin1(field));
        c.SetTitle(QString::fromUtf8(title));
        c.SetReadOnly(readOnly);
    }
    column->addWidget(Grid, 1);
    ConfigBox = new QPlainTextEdit(ClientArea());
    ConfigBox->setObjectName(QStringLiteral("memCfgExp"));
    ConfigBox->setMaximumHeight(70);
    column->addWidget(new QLabel(QStringLiteral("配置说明"), ClientArea()));
    column->addWidget(ConfigBox);
    // The memo is the current unit's configuration.
    Units.AfterScroll.add([this](TDataSet& units) {
        // Without the blocker, setting the text would fire textChanged and put a unit into edit
        // merely because the user scrolled to it.
        const QSignalBlocker quiet(ConfigBox);
        ConfigBox->setPlainText(units.Active() && !units.IsEmpty() ? units.FieldByName(QStringLiteral("CfgExp")).AsString() : QString());
    });
    connect(ConfigBox, &QPlainTextEdit::textChanged, this, [this] {
        if (!Units.Active() || Units.IsEmpty()) return;
        // Typing starts an edit only from browse state; in an edit or insert already running, the
        // text just joins it.
        if (Units.State() == dsBrowse) Units.Edit();
        Units.FieldByName(QStringLiteral("CfgExp")).SetValue(Variant(ConfigBox->toPlainText()));
    });
    // Leaving a changed row posts it as well, so numbers are checked row by row and not only on
    // confirming.
    Units.BeforePost.add([this](TDataSet& units) { checkUnit(units); });
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Confirm()) setModalResult(mrOk);
    });
    SetModalSize(QPoint(460, 400));
}

TTBD007ListNumDialog::~TTBD007ListNumDialog() = default;

void TTBD007ListNumDialog::Prepare(TADOConnection& connection)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        // A destructor restores the cursor, so it also comes back when a query throws.
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    Units.Close();
    // Batch mode keeps posted rows on the client; the changes leave this dialog only as the text
    // Typed builds.
    Units.SetLockType(ltBatchOptimistic);
    Units.SetConnection(&connection);
    Units.SetCommandText(QStringLiteral("SELECT * FROM VBD009 WHERE EquipmentRegNo = :Reg AND TBD008RowMark = :Mark ORDER BY RowNo"));
    Units.Parameters().ParamByName(QStringLiteral("Reg")).SetValue(Variant(EquipmentRegNo.trimmed()));
    Units.Parameters().ParamByName(QStringLiteral("Mark")).SetValue(Variant(RowMark));
    Units.Open();
    m_opened.clear();
    // Keyed by EquipmentSysNo, which is read-only in the grid, so a unit can still be matched
    // after its number has changed.
    for (Units.First(); !Units.Eof(); Units.Next()) m_opened.insert(textOf(Units, "EquipmentSysNo"), values(Units));
    Units.First();
    EquipmentBox->setText(EquipmentName);
    CountBox->setText(QString::number(Units.RecordCount()));
    // Who holds which number now, in the whole ledger.
    m_holders.clear();
    // Units without a number are left out, as blanks may repeat. A customer missing from TAF071 is
    // shown by number instead of name.
    auto held = bills::openRows(connection, QStringLiteral("SELECT S.PrdListNo, S.EquipmentSysNo, COALESCE(U.CAUnitNm, R.UserNo) AS UserNm FROM TBD009 S "
                                                           "INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo "
                                                           "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo WHERE S.PrdListNo <> ''"),
                                {});
    for (held->First(); !held->Eof(); held->Next())
        m_holders.insert(textOf(*held, "PrdListNo"), {textOf(*held, "EquipmentSysNo"), textOf(*held, "UserNm")});
    m_mayClose = true;
}

// Keeps m_holders in step with the grid. If unit 1 changes from A1 to A2, its A1 entry goes and A2
// is entered, so unit 2 may take A1 afterwards but is refused A2.
void TTBD007ListNumDialog::checkUnit(TDataSet& units)
{
    m_mayClose = true;
    const QString sysNo = textOf(units, "EquipmentSysNo"), serial = textOf(units, "PrdListNo");
    // The unit's own old number is free for another.
    for (auto it = m_holders.begin(); it != m_holders.end(); ++it)
        if (it->sysNo == sysNo) {
            m_holders.erase(it);
            // Erasing invalidates the iterator, so the loop has to end here; a unit holds one
            // number at a time.
            break;
        }
    if (serial.isEmpty()) return;
    if (const auto other = m_holders.constFind(serial); other != m_holders.cend()) {
        MessageBox(this, QStringLiteral("该序列号已被客户'%1'使用，不能重复录入！").arg(other->customer), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        // The post itself is not stopped: the unit goes through with an empty number, and
        // m_mayClose keeps the dialog open so that another can be typed.
        units.FieldByName(QStringLiteral("PrdListNo")).SetValue(Variant::null());
        m_mayClose = false;
        return;
    }
    // Entered under the current customer, whose name the message shows if another unit here
    // repeats the number.
    m_holders.insert(serial, {sysNo, UserName});
}

bool TTBD007ListNumDialog::Confirm()
{
    // Reset first, so a refusal met earlier while moving between rows does not block closing; only
    // the row posted now can.
    m_mayClose = true;
    if (Units.Active() && (Units.State() == dsEdit || Units.State() == dsInsert)) Units.Post();
    return m_mayClose;
}

QString TTBD007ListNumDialog::Typed()
{
    if (!Units.Active()) return {};
    Units.CheckBrowseMode();
    QJsonArray out;
    for (Units.First(); !Units.Eof(); Units.Next()) {
        // Units equal to their opening values are skipped, even if changed and changed back. With
        // three units and one new number the list holds one entry; with none changed the result is
        // empty.
        if (m_opened.value(textOf(Units, "EquipmentSysNo")) == values(Units)) continue;
        out.append(TypedUnit(Units, RowMark));
    }
    return TypedText(out);
}

} // namespace orvia::modules::projects
