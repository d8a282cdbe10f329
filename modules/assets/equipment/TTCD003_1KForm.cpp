/*
 * Shows a set of equipment units with their numbers and configuration texts, and holds the
 * function that stores such edits. Showing the dialog runs Load, so the caller fills in the public
 * selection fields beforehand. The grid and the text box work on the same current row of Pieces:
 * scrolling refreshes the box, and typing in the box puts the row into edit. m_loading keeps these
 * two directions from triggering each other. After mrOk the caller passes Pieces to
 * SaveEquipmentPieceInfo, which compares it with the table and sends the differences in one
 * procedure call.
 */
#include "modules/assets/equipment/TTCD003_1KForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

// A closed dataset, a missing field and a null all come back as an empty string, so callers cannot
// tell them apart.
QString textOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.Active() ? rows.FindField(QLatin1String(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool editing(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

} // namespace

TTCD003_1KForm::TTCD003_1KForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCD003_1KForm"));
    setWindowTitle(QStringLiteral("设置设备信息"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    EquipmentNm = new QLineEdit(ClientArea());
    EquipmentNm->setObjectName(QStringLiteral("EquipmentNm"));
    EquipmentNum = new QLineEdit(ClientArea());
    EquipmentNum->setObjectName(QStringLiteral("EquipmentNum"));
    for (QLineEdit* e : {EquipmentNm, EquipmentNum}) e->setReadOnly(true);
    head->addRow(QStringLiteral("设备名称:"), EquipmentNm);
    head->addRow(QStringLiteral("数量:"), EquipmentNum);
    column->addLayout(head);
    auto* body = new QHBoxLayout;
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("gridListNum"));
    Grid->SetDataSet(&Pieces);
    body->addWidget(Grid, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("配置信息"), ClientArea()));
    CfgMessage = new QPlainTextEdit(ClientArea());
    CfgMessage->setObjectName(QStringLiteral("EquipmentCfgMessage"));
    CfgMessage->setFrameShape(QFrame::NoFrame);
    right->addWidget(CfgMessage, 1);
    body->addLayout(right, 1);
    column->addLayout(body, 1);
    QObject::connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        // The last row may still be in edit, and its number has not been checked until it is
        // posted. If the post throws, the dialog result is not set.
        if (editing(Pieces)) Pieces.Post();
        setModalResult(mrOk);
    });
    QObject::connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this,
                     [this] { setModalResult(mrCancel); });
    SetModalSize(QPoint(640, 400));
    Pieces.BeforePost.add([this](TDataSet& rows) { m_numbers.Check(this, rows); });
    Pieces.AfterScroll.add([this](TDataSet&) { showCurrentCfg(); });
    // The configuration typed beside the grid belongs to the current unit.
    QObject::connect(CfgMessage, &QPlainTextEdit::textChanged, this, [this] {
        // Text set by the program also raises this signal, and without a current row there is
        // nowhere to store it.
        if (m_loading || !Pieces.Active() || Pieces.IsEmpty()) return;
        TField& cfg = Pieces.FieldByName(QStringLiteral("EquipmentCfgMessage"));
        const QString typed = CfgMessage->toPlainText();
        // Equal text must not open an edit; null and empty count as equal here.
        if ((cfg.IsNull() ? QString() : cfg.AsString()) == typed) return;
        if (!editing(Pieces)) Pieces.Edit();
        // An emptied box is stored as null, not as an empty string.
        cfg.SetValue(typed.isEmpty() ? Variant::null() : Variant(typed));
    });
}

void TTCD003_1KForm::showEvent(QShowEvent* event)
{
    TvqDialog::showEvent(event);
    Load();
}

void TTCD003_1KForm::Load()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Opening the list and walking it in m_numbers.Load move the cursor; the flag keeps those
    // scrolls from refilling the text box.
    m_loading = true;
    Pieces.Close();
    // Edits stay in the list until SaveEquipmentPieceInfo writes them to the table: the view is not written.
    Pieces.SetLockType(ltBatchOptimistic);
    // SaveEquipmentPieceInfo later takes its connection from this dataset.
    Pieces.SetConnection(&dm->DBConn);
    TSqlCondition q;
    q.sql(QStringLiteral("SELECT * FROM VCD009 WHERE "));
    // An explicit list wins: the registration row's bill number and mark are then ignored.
    if (!SysNoList.isEmpty()) q.inList(QStringLiteral("SysNo"), SysNoList);
    else q.sql(QStringLiteral("EquipmentBlNo = ")).value(Variant(RegBlNo)).sql(QStringLiteral(" AND EquipmentRowMark = ")).value(Variant(RegRowMark));
    OpenSqlCondition(Pieces, dm->DBConn, q.sql(QStringLiteral(" ORDER BY BankrollSn, EquipmentSn")));
    for (int i = 0; i < Pieces.FieldCount(); ++i) Pieces.Fields(i).SetVisible(false);
    int at = 0;
    for (const auto& [name, caption, editable] : {std::tuple{"EquipmentSn", "设备序号", false}, {"SysNo", "系统号", false},
                                                  {"UsedStateStr", "使用状态", false}, {"EquipmentNo", "设备编号", true}})
        if (TField* f = Pieces.FindField(QLatin1String(name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(caption));
            f->SetReadOnly(!editable);
            f->SetIndex(at++);
        }
    EquipmentNm->setText(RegEquipmentName);
    // This counts the units read, which need not equal the quantity on the registration row.
    EquipmentNum->setText(QString::number(Pieces.RecordCount()));
    // The units registered by equipment rows of the same code, and the numbers they have.
    m_numbers.Load(dm->DBConn, RegEquipmentNo, false, Pieces);
    m_loading = false;
    // Scrolls were ignored during loading, so the first unit's text has to be shown explicitly.
    showCurrentCfg();
}

void TTCD003_1KForm::showCurrentCfg()
{
    if (m_loading) return;
    const bool was = m_loading;
    m_loading = true;
    // The box gets the trimmed text. Without the flag, a stored "8G " shown as "8G" would look
    // like typing and put the row into edit merely by scrolling to it.
    CfgMessage->setPlainText(Pieces.Active() && !Pieces.IsEmpty() ? textOf(Pieces, "EquipmentCfgMessage") : QString());
    m_loading = was;
}

// Works in three steps: collect the texts in the list, read the same units from TCD009, and send
// those that differ. The list must have the ID, EquipmentNo and EquipmentCfgMessage columns, and
// its cursor is left at the end. A closed list or one without a connection returns silently.
void SaveEquipmentPieceInfo(TCustomADODataSet& pieces)
{
    TADOConnection* connection = pieces.Connection();
    if (!connection || !pieces.Active()) return;
    // Posting runs the owner's BeforePost check, so a duplicate is cleared before the texts are
    // collected.
    if (editing(pieces)) pieces.Post();
    struct Piece {
        QString no, cfg;
    };
    QHash<QString, Piece> shown;
    QStringList ids;
    for (pieces.First(); !pieces.Eof(); pieces.Next()) {
        const QString id = textOf(pieces, "ID");
        const TField& cfg = pieces.FieldByName(QStringLiteral("EquipmentCfgMessage"));
        // The number is trimmed but the configuration is kept exactly, so a trailing space counts
        // as a change in the latter alone.
        shown.insert(id, {textOf(pieces, "EquipmentNo"), cfg.IsNull() ? QString() : cfg.AsString()});
        ids << id;
    }
    // An empty list would otherwise produce "IN ()", which is not valid SQL.
    if (ids.isEmpty()) return;
    // Only the units whose texts differ from the stored ones are written.
    TSqlCondition stored;
    stored.sql(QStringLiteral("SELECT ID, EquipmentNo, EquipmentCfgMessage, SysNo FROM TCD009 WHERE ID IN ("));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0) stored.sql(QStringLiteral(", "));
        stored.value(Variant(ids[i].toLongLong()));
    }
    stored.sql(QStringLiteral(")"));
    TADODataSet now;
    OpenSqlCondition(now, *connection, stored);
    std::vector<std::pair<QString, Piece>> changed;
    QHash<QString, QString> sysNoOf;
    // The walk follows the table's rows, so a unit deleted since the list was read is left out of
    // the write.
    for (now.First(); !now.Eof(); now.Next()) {
        const QString id = textOf(now, "ID");
        sysNoOf.insert(id, textOf(now, "SysNo"));
        const Piece& typed = shown[id];
        const TField& cfg = now.FieldByName(QStringLiteral("EquipmentCfgMessage"));
        if (typed.no != textOf(now, "EquipmentNo") || typed.cfg != (cfg.IsNull() ? QString() : cfg.AsString())) changed.emplace_back(id, typed);
    }
    if (changed.empty()) return;
    // The data server writes them at once and refuses a number another piece of the code holds.
    QJsonArray sysNos, numbers, configs;
    // The three arrays are matched by position, so each pass must append to all of them. If unit 5
    // got "A1" and unit 9 was cleared, the first two become ["5","9"] and ["A1",""].
    for (const auto& [id, piece] : changed) {
        sysNos.append(sysNoOf.value(id));
        numbers.append(piece.no);
        configs.append(piece.cfg);
    }
    const auto json = [](const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); };
    TADOStoredProc write;
    write.SetConnection(connection);
    write.SetProcedureName(QStringLiteral("SetEquipmentPieceInfo;1"));
    write.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(json(sysNos));
    write.Parameters().ParamByName(QStringLiteral("@EquipmentNo")).SetValue(json(numbers));
    write.Parameters().ParamByName(QStringLiteral("@CfgMessage")).SetValue(json(configs));
    write.ExecProc();
}

} // namespace orvia::modules::assets
