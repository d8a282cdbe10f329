/*
 * Edits one kind of setting for a set of bill kinds in a grid, with the variant described by a
 * table entry: captions, columns, extra query condition and whether a rebuild follows. Prepare
 * loads the rows into an in-memory table, clicks and typing change only that table, and OK writes
 * it back row by row through SaveBillKindSettings. The data module must be set before Prepare,
 * since loading reads from it. The numbering variant adds a mode lookup, a rule that locks the
 * prefix and a check for duplicate prefixes before saving.
 */
#include "modules/system/config/TBillKindSettingsDlg.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/config/BillKindSettingsCall.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvia::modules::system {

namespace {

// A grid column belonging to one variant. The width counts characters and is multiplied by 8 for
// pixels, so 14 becomes 112.
struct OwnColumn {
    const char* field;
    TFieldType type;
    const char* label;
    int width;
};

// What distinguishes one variant from another. For the variants with two switch columns the order
// matters: the first is the stored "on" value, the second its opposite.
struct Member {
    const char* name;
    const char* formCaption;
    const char* showCaption;
    std::vector<OwnColumn> columns;
    const char* condition; // added to the settings list of the kinds
    bool rebuild;          // the product's switch tables follow the save
};

// The setting's numeric value is the index, so the entries must stay in the order of the
// enumerators, and a new setting needs its entry at the matching place.
const Member& member(TBillKindSetting s)
{
    static const Member members[] = {
        {"TAS030_01_IdentityFrm", "单据号生成方式设置窗", "单据号生成方式设置",
         {{"NowBNPTypeName", ftString, "单据号生成方式", 230}, {"UserIdntNo", ftString, "前缀", 10}}, "", false},
        {"TAS030_01_AuditFrm", "审核设置", "单据复核审核功能设置",
         {{"IfNeedCheck", ftBoolean, "复核", 6},
          {"IfNeedAudit", ftBoolean, "审核", 6},
          {"IfNeedAudit2", ftBoolean, "审核2", 6},
          {"IfNeedAudit3", ftBoolean, "审核3", 6},
          {"UnDealCount", ftInteger, "未完成单据数量", 14}},
         " AND K.IfNeedCustomProc = 1", true},
        {"TAS030_01_CloseFrm", "关闭设置窗", "单据关闭功能启用/停用设置",
         {{"IfNeedClose", ftBoolean, "启用", 6}, {"IfNeedOpen", ftBoolean, "停用", 6}}, " AND K.IfNeedCustomProc = 1", false},
        {"TAS030_01_ExamFrm", "审批流设置窗", "单据审批流启用/停用设置",
         {{"ExamineFlowIfStart", ftBoolean, "启用", 6}, {"ExamineFlowIfStop", ftBoolean, "停用", 6}},
         " AND EXISTS (SELECT 1 FROM TAS089 A WHERE A.BlKindNo = K.BlKindNo AND A.ApplicationType = 3)", true},
        {"TAS030_01_AttachFrm", "附件设置窗", "单据附件功能启用/停用设置",
         {{"AttachIfStart", ftBoolean, "启用", 6}, {"AttachIfStop", ftBoolean, "停用", 6}}, "", false},
        {"TAS030_PrintAdmissFrm", "打印许可设置", "打印许可功能启用/停用设置",
         {{"IfStartPrintAdmiss", ftBoolean, "启用", 8}, {"IfStopPrintAdmiss", ftBoolean, "停用", 8}}, "", false},
    };
    return members[int(s)];
}

// The procedure's parameter for the "on" column of a switch dialog.
const char* switchParameter(TBillKindSetting s)
{
    switch (s) {
    case TBillKindSetting::Close: return "@IfNeedClose";
    case TBillKindSetting::Exam: return "@ExamineFlowIfStart";
    case TBillKindSetting::Attach: return "@AttachIfStart";
    case TBillKindSetting::PrintAdmiss: return "@PrintPermit";
    default: return nullptr;
    }
}

// The loaded columns; the own columns of the member are taken from them.
const char* const LoadQuery =
    "SELECT K.ID, K.BlKindNo, K.BlKindName, F.NoPath, ISNULL(K.NowBNPType, 3) AS NowBNPType, K.UserIdntNo, "
    "ISNULL(T.IFNeedCheck, 0) AS IfNeedCheck, ISNULL(T.IfNeedAudit, 0) AS IfNeedAudit, "
    "ISNULL(T.IfNeedAudit2, 0) AS IfNeedAudit2, ISNULL(T.IfNeedAudit3, 0) AS IfNeedAudit3, "
    "ISNULL(T.IfNeedClose, 0) AS IfNeedClose, ISNULL(K.ExamineFlowIfStart, 0) AS ExamineFlowIfStart, "
    "ISNULL(K.AttachIfStart, 0) AS AttachIfStart, "
    "CASE WHEN EXISTS (SELECT 1 FROM TAS085 P WHERE P.ObjectNo = K.ObjectNo AND P.HandleNo = '207') THEN 0 ELSE 1 END "
    "AS IfStartPrintAdmiss FROM TAS030 K JOIN TAS067 O ON O.ObjectNo = K.ObjectNo JOIN TAF201 F ON F.SysNo = O.SysNo "
    "LEFT OUTER JOIN TAS033 T ON T.BlKindNo = K.BlKindNo WHERE K.IfDisplayInMenu = 1 AND K.StopUseState = 1 "
    "AND F.NoPath IS NOT NULL AND F.PrdNo = %1 AND K.BlKindNo IN (%2)%3 ORDER BY F.NoPath, K.BlKindNo";

const char* const ModeDescription =
    "单据号生成方式：\n"
    "1. 连续序号：至少四位、不设上限的连续序号，从0001起逐一递增（0001、0002、0003……），不带前缀。\n"
    "2. 前缀+连续序号：前缀后接连续序号（前缀为JH时：JH0001、JH0002、JH0003……）。\n"
    "3. 前缀+日期+日连续序号：前缀、六位日期（年的后两位、两位月、两位日）与每天从0001重新开始的四位序号"
    "（前缀为JH，2006年3月25日：JH0603250001、JH0603250002……）。";

// Trimming lets padded database values compare equal to plain ones, as in the test for mode "1".
QString fieldText(TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }
bool flag(TDataSet& ds, const QString& name) { return ds.FieldByName(name).AsBoolean(); }

} // namespace

// The table's fields must exist before the grid is attached, because the grid's columns are then
// set up by field name. The handlers for scrolling and clicks are connected only after that.
TBillKindSettingsDlg::TBillKindSettingsDlg(TBillKindSetting setting, QWidget* parent) : TvqDialog(parent), m_setting(setting)
{
    const Member& m = member(setting);
    setObjectName(QString::fromLatin1(m.name));
    setCaption(QString::fromUtf8(m.formCaption));
    resize(setting == TBillKindSetting::Identity ? 720 : 520, 400);
    auto* row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(4, 4, 4, 4);
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("gridKinds"));
    row->addWidget(Grid, 1);
    if (setting == TBillKindSetting::Identity) {
        memDescription = new QPlainTextEdit(QString::fromUtf8(ModeDescription), ClientArea());
        memDescription->setObjectName(QStringLiteral("memDescription"));
        memDescription->setReadOnly(true);
        memDescription->setFixedWidth(220);
        row->addWidget(memDescription);
    }

    TFieldDefs& defs = m_table.FieldDefs();
    defs.Add(QStringLiteral("ID"), ftInteger);
    defs.Add(QStringLiteral("BlKindNo"), ftString, 20);
    defs.Add(QStringLiteral("BlKindName"), ftString, 100);
    defs.Add(QStringLiteral("NoPath"), ftString, 500);
    if (setting == TBillKindSetting::Identity) defs.Add(QStringLiteral("NowBNPType"), ftString, 100);
    // The mode name is skipped here: it is a lookup field, added further down, and has no stored
    // data of its own. The prefix gets 20 characters, other texts 100, and types without a length
    // 0.
    for (const OwnColumn& c : m.columns)
        if (qstrcmp(c.field, "NowBNPTypeName") != 0)
            defs.Add(QString::fromLatin1(c.field), c.type, c.type == ftString ? (qstrcmp(c.field, "UserIdntNo") == 0 ? 20 : 100) : 0);
    m_table.CreateDataSet();
    if (setting == TBillKindSetting::Identity) {
        // The modes of the code list, chosen in the grid by name.
        m_modes.FieldDefs().Add(QStringLiteral("ID"), ftString, 10);
        m_modes.FieldDefs().Add(QStringLiteral("Name"), ftString, 100);
        m_modes.CreateDataSet();
        m_modes.AppendRecord({Variant(QStringLiteral("1")), Variant(QStringLiteral("连续序号"))});
        m_modes.AppendRecord({Variant(QStringLiteral("2")), Variant(QStringLiteral("前缀+连续序号"))});
        m_modes.AppendRecord({Variant(QStringLiteral("3")), Variant(QStringLiteral("前缀+日期+日连续序号"))});
        // The name shown is found by matching the row's NowBNPType with ID in the mode list, so a
        // stored 3 appears as "前缀+日期+日连续序号".
        auto mode = std::make_unique<TField>(QStringLiteral("NowBNPTypeName"), ftString, 100, fkLookup);
        mode->KeyFields = QStringLiteral("NowBNPType");
        mode->LookupDataSet = &m_modes;
        mode->LookupKeyFields = QStringLiteral("ID");
        mode->LookupResultField = QStringLiteral("Name");
        m_table.AddField(std::move(mode));
        // A new mode takes effect on the prefix at once, without waiting for the user to move to
        // another row.
        m_modeChange = m_table.FieldByName(QStringLiteral("NowBNPType")).OnChange.connect([this](TField&) { applyPrefixRule(); });
    }
    Grid->SetDataSet(&m_table);
    // Everything starts hidden and read-only, and only the kind's name and the variant's own
    // columns are turned on. ID, NoPath and the raw mode stay in the table without being shown.
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn& col = Grid->Columns()[i];
        col.SetVisible(false);
        col.SetReadOnly(true);
        if (col.FieldName() == u"BlKindName") {
            col.SetVisible(true);
            col.SetTitle(QStringLiteral("单据种类"));
            col.SetWidth(19 * 8);
        }
        for (const OwnColumn& c : m.columns)
            if (col.FieldName() == QString::fromLatin1(c.field)) {
                col.SetVisible(true);
                col.SetTitle(QString::fromUtf8(c.label));
                col.SetWidth(c.width * 8);
                // Flags flip by a click on their cell (with their partner or
                // their ladder), never by the check box alone.
                col.SetReadOnly(c.type != ftString);
                if (c.type == ftInteger) col.SetAlignment(Qt::AlignCenter);
            }
    }
    // The mode column comes before the prefix.
    if (TColumn* c = Grid->Columns().FindColumnByField(QStringLiteral("NowBNPTypeName"))) c->SetIndex(1);
    Grid->OnCellClick = [this](TColumn& column) { Toggle(column.FieldName()); };
    // Whether the prefix may be edited depends on the row, but the read-only state belongs to the
    // whole column, so it is set again on each change of row.
    m_scroll = m_table.AfterScroll.connect([this](TDataSet&) { applyPrefixRule(); });
    m_fit = std::make_unique<TGridColumnAutoFit>(Grid);

    btnCancel()->setText(QStringLiteral("取消"));
    // Drops the connections the button already has, so that a click leads only to cancel() and its
    // question.
    btnCancel()->disconnect();
    connect(btnCancel(), &QPushButton::clicked, this, [this] { cancel(); });
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] { confirm(); });
    Initialize();
}

TBillKindSettingsDlg::~TBillKindSettingsDlg() = default;

// Kinds and edit right are stored before load, which reads the kinds. The widths are fitted last,
// when the rows are there. Without the edit right the grid is disabled and OK hidden, which leaves
// a plain display.
void TBillKindSettingsDlg::Prepare(const QString& kinds, bool editable)
{
    m_kinds = BillKindList(kinds);
    m_editable = editable;
    setCaption(QString::fromUtf8(member(m_setting).showCaption));
    load();
    btnOK->setVisible(editable);
    Grid->setEnabled(editable);
    m_fit->AutoFit();
}

bool TBillKindSettingsDlg::ShowForBillKinds(const QString& kinds, bool editable)
{
    Prepare(kinds, editable);
    // True only when the dialog ended with OK, and confirm gives that result only after a complete
    // save.
    return ShowModal() == mrOk;
}

// Empties the table and fills it from the database. Without a data module or without kinds it
// stays empty. The query also leaves out kinds that are not shown in the menu, not in use or not
// part of the product, so there may be fewer rows than kinds asked for.
void TBillKindSettingsDlg::load()
{
    m_table.DisableControls();
    m_table.EmptyDataSet();
    TvqDM* dm = DataModule();
    if (dm && !m_kinds.isEmpty()) {
        QStringList quoted;
        for (const QString& k : m_kinds) quoted << sql::quotedLiteral(k);
        const QString product = PlainProductNo(dm->ProductNoList);
        TADODataSet ds;
        ds.SetConnection(&dm->DBConn);
        // One arg call with three texts replaces all places in a single pass. Chained calls would
        // also replace a "%2" that happened to stand inside a text already inserted.
        ds.SetCommandText(QString::fromLatin1(LoadQuery)
                              .arg(sql::quotedLiteral(product), quoted.join(u','), QString::fromLatin1(member(m_setting).condition)));
        ds.Open();
        // Only the audit variant has a column for the unfinished bills, so the others are spared
        // this query.
        const QHash<QString, int64_t> unfinished =
            m_setting == TBillKindSetting::Audit ? UnfinishedBillCounts(dm->DBConn, product) : QHash<QString, int64_t>();
        // The joins can yield a kind more than once. As the rows come ordered by NoPath, the one
        // with the lowest path is kept.
        QSet<QString> seen;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString kind = fieldText(ds, "BlKindNo");
            if (seen.contains(kind)) continue;
            seen.insert(kind);
            m_table.Append();
            m_table.FieldByName(QStringLiteral("ID")).SetValue(ds.FieldByName(QStringLiteral("ID")).Value());
            m_table.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(kind));
            m_table.FieldByName(QStringLiteral("BlKindName")).SetValue(Variant(fieldText(ds, "BlKindName")));
            m_table.FieldByName(QStringLiteral("NoPath")).SetValue(Variant(fieldText(ds, "NoPath")));
            switch (m_setting) {
            case TBillKindSetting::Identity: {
                const QString mode = fieldText(ds, "NowBNPType");
                m_table.FieldByName(QStringLiteral("NowBNPType")).SetValue(Variant(mode));
                // Mode 1 numbers without a prefix, so a prefix still stored is not taken over, and
                // the next save writes it as empty.
                m_table.FieldByName(QStringLiteral("UserIdntNo"))
                    .SetValue(Variant(mode == u"1" ? QString() : fieldText(ds, "UserIdntNo")));
                break;
            }
            case TBillKindSetting::Audit:
                for (const char* f : StepFields)
                    m_table.FieldByName(QString::fromLatin1(f)).SetValue(Variant(ds.FieldByName(QString::fromLatin1(f)).AsInteger() != 0));
                // A kind missing from the counts has no unfinished bills and shows 0.
                m_table.FieldByName(QStringLiteral("UnDealCount")).SetValue(Variant(unfinished.value(kind, 0)));
                break;
            default: {
                const auto& cols = member(m_setting).columns;
                // Only the first column comes from the query; the second is its negation. A stored
                // 1 gives 启用 true and 停用 false.
                const bool on = ds.FieldByName(QString::fromLatin1(cols[0].field)).AsInteger() != 0;
                m_table.FieldByName(QString::fromLatin1(cols[0].field)).SetValue(Variant(on));
                m_table.FieldByName(QString::fromLatin1(cols[1].field)).SetValue(Variant(!on));
            }
            }
            m_table.Post();
        }
    }
    m_table.First();
    m_table.EnableControls();
    // Called directly because an empty table has no row to scroll to, yet the prefix column still
    // needs a defined state.
    applyPrefixRule();
}

// Keeps the prefix empty and locked while the current row uses mode 1. It runs on scrolling, on a
// change of mode and after loading, and does nothing for the other variants.
void TBillKindSettingsDlg::applyPrefixRule()
{
    if (m_setting != TBillKindSetting::Identity || !m_table.Active()) return;
    TColumn* prefix = Grid->Columns().FindColumnByField(QStringLiteral("UserIdntNo"));
    if (!prefix) return;
    const bool running = !m_table.IsEmpty() && fieldText(m_table, "NowBNPType") == u"1";
    // The prefix is cleared only while the row is being edited. Merely moving onto a row must not
    // write to it.
    if (running && !fieldText(m_table, "UserIdntNo").isEmpty() && (m_table.State() == dsEdit || m_table.State() == dsInsert))
        m_table.FieldByName(QStringLiteral("UserIdntNo")).SetValue(Variant(QString()));
    prefix->SetReadOnly(running);
}

// Flips the clicked flag and adjusts the flags tied to it, then posts the row at once. Clicks on
// text or count columns find no match and are ignored, as are clicks without the edit right.
void TBillKindSettingsDlg::Toggle(const QString& field)
{
    if (!m_editable || m_table.IsEmpty()) return;
    const auto& cols = member(m_setting).columns;
    int at = -1;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].type == ftBoolean && field.compare(QString::fromLatin1(cols[i].field), Qt::CaseInsensitive) == 0) at = int(i);
    if (at < 0) return;
    const QString name = QString::fromLatin1(cols[size_t(at)].field);
    const bool on = !flag(m_table, name);
    m_table.Edit();
    if (m_setting == TBillKindSetting::Audit) {
        // Steps stay a leading part of check, audit 1, audit 2, audit 3.
        for (int i = 0; i < 4; ++i)
            if ((on && i <= at) || (!on && i >= at)) m_table.FieldByName(QString::fromLatin1(StepFields[i])).SetValue(Variant(on));
    } else {
        m_table.FieldByName(name).SetValue(Variant(on));
        // The partner takes the opposite value, so one of the two is on after each click: clicking
        // 启用 while it is on switches 停用 on.
        m_table.FieldByName(QString::fromLatin1(cols[at == 0 ? 1 : 0].field)).SetValue(Variant(!on));
    }
    m_table.Post();
}

// Tests each filled prefix first against the other kinds in the database, then against the other
// rows of the dialog. The first clash ends the search and is reported; empty prefixes may repeat
// freely.
bool TBillKindSettingsDlg::CheckPrefixes()
{
    if (m_table.State() == dsEdit || m_table.State() == dsInsert) m_table.Post();
    struct Row {
        QString kind, name, prefix;
    };
    std::vector<Row> rows;
    TDataSet copy;
    // The clone is walked in place of m_table, which drives the grid and the scroll handler.
    copy.Clone(m_table);
    for (copy.First(); !copy.Eof(); copy.Next())
        rows.push_back({fieldText(copy, "BlKindNo"), fieldText(copy, "BlKindName"), fieldText(copy, "UserIdntNo")});
    TvqDM* dm = DataModule();
    QString message;
    for (const Row& r : rows) {
        if (r.prefix.isEmpty()) continue;
        if (dm) {
            TADODataSet stored;
            stored.SetConnection(&dm->DBConn);
            // The stored values are those from before this save, so a prefix that another kind is
            // just giving up here still counts as taken.
            stored.SetCommandText(QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE UserIdntNo = %1 AND BlKindNo <> %2")
                                      .arg(sql::quotedLiteral(r.prefix), sql::quotedLiteral(r.kind)));
            stored.Open();
            if (!stored.IsEmpty()) {
                message = QStringLiteral("前缀不能重复，数据库已经存在前缀为“%1”的单据！").arg(r.prefix);
                break;
            }
        }
        QStringList others;
        // The row itself is left out by its kind. If two kinds both carry JH, the message names
        // the first and lists the second as the one it matches.
        for (const Row& o : rows)
            if (o.kind != r.kind && o.prefix == r.prefix) others << o.name;
        if (!others.isEmpty()) {
            message = QStringLiteral("前缀不能重复，%1的前缀“%2”与 %3 的相同").arg(r.name, r.prefix, others.join(u','));
            break;
        }
    }
    if (message.isEmpty()) return true;
    MessageBox(QApplication::activeWindow() ? QApplication::activeWindow() : this, message, captionHint(), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Writes every row, changed or not, with one call per kind. The first failure ends the loop, but
// rows before it have already been handed over, which is why a rebuild may still follow. Returns
// true only when neither step reported an error.
bool TBillKindSettingsDlg::SaveSettings()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_editable) return false;
    // A row still being edited is posted first, so that the clone below contains its last input.
    if (m_table.State() == dsEdit || m_table.State() == dsInsert) m_table.Post();
    const QString product = PlainProductNo(dm->ProductNoList);
    QString saved; // a kind already stored, for the switch tables' rebuild
    QString error;
    TDataSet rows;
    rows.Clone(m_table);
    try {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QHash<QString, Variant> values;
            if (m_setting == TBillKindSetting::Identity) {
                // A kind without a stored mode was loaded as 3 by the query's ISNULL, so saving
                // writes 3 for it.
                values.insert(QStringLiteral("@NowBNPType"), Variant(fieldText(rows, "NowBNPType").toInt()));
                values.insert(QStringLiteral("@UserIdntNo"), Variant(fieldText(rows, "UserIdntNo")));
            } else if (m_setting == TBillKindSetting::Audit) {
                const char* params[] = {"@IFNeedCheck", "@IfNeedAudit", "@IfNeedAudit2", "@IfNeedAudit3"};
                for (int i = 0; i < 4; ++i)
                    values.insert(QString::fromLatin1(params[i]), Variant(flag(rows, QString::fromLatin1(StepFields[i])) ? 1 : 0));
            } else {
                // Only the "on" column is sent; its partner carries no information of its own.
                values.insert(QString::fromLatin1(switchParameter(m_setting)),
                              Variant(flag(rows, QString::fromLatin1(member(m_setting).columns[0].field)) ? 1 : 0));
            }
            const QString kind = fieldText(rows, "BlKindNo");
            SaveBillKindSettings(dm->DBConn, kind, values);
            // Any one stored kind will do for the rebuild call, so the first is kept.
            if (saved.isEmpty()) saved = kind;
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Steps and approval decide operations of the product: its switch tables
    // follow whatever was stored, also when a later row failed.
    if (member(m_setting).rebuild && !saved.isEmpty()) {
        try {
            // Empty values and a product number make this call the rebuild, without new settings
            // for the kind.
            SaveBillKindSettings(dm->DBConn, saved, {}, product);
        } catch (const std::exception& e) {
            // The error from saving a row takes precedence, as it came first; a rebuild error
            // shows only when the rows went through.
            if (error.isEmpty()) error = QString::fromUtf8(e.what());
        }
    }
    if (error.isEmpty()) return true;
    MessageBox(this, error, captionError(), MB_OK | MB_ICONERROR);
    return false;
}

// A refused prefix or a failed save leaves the dialog open with its input, so the user can correct
// it and press OK again.
void TBillKindSettingsDlg::confirm()
{
    if (!m_editable) return;
    if (m_setting == TBillKindSetting::Identity && !CheckPrefixes()) return;
    if (SaveSettings()) setModalResult(mrOk);
}

void TBillKindSettingsDlg::cancel()
{
    // With the edit right, leaving is always confirmed, even if nothing was changed. In the
    // display-only form there is nothing to lose, so it closes without asking.
    if (m_editable && MessageBox(this, GetPhrase(1003), captionHint(), MB_YESNO) != IDYES) return;
    if (isModalRunning())
        setModalResult(mrCancel);
    else
        close();
}

namespace {

// Takes the data module from the nearest form above the owner that has one, and from the shared
// instance otherwise. This has to happen before the dialog is shown, because loading runs first.
bool showSetting(TBillKindSetting setting, QWidget* owner, const QString& kinds, bool editable)
{
    TBillKindSettingsDlg dlg(setting, owner);
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) {
            dlg.setDataModule(form->DataModule());
            break;
        }
    if (!dlg.DataModule()) dlg.setDataModule(TvqDM::Instance());
    return dlg.ShowForBillKinds(kinds, editable);
}

} // namespace

// The entry points differ only in the variant they pass. True means that OK was pressed and all
// rows were saved; a declined or failed dialog gives false.
bool ShowBlKindIdentityDlg(QWidget* owner, const QString& kinds, bool editable)
{
    return showSetting(TBillKindSetting::Identity, owner, kinds, editable);
}
bool ShowBlKindAuditDlg(QWidget* owner, const QString& kinds, bool editable)
{
    return showSetting(TBillKindSetting::Audit, owner, kinds, editable);
}
bool ShowBlKindCloseDlg(QWidget* owner, const QString& kinds, bool editable)
{
    return showSetting(TBillKindSetting::Close, owner, kinds, editable);
}
// Lists only kinds with a TAS089 entry of application type 3, and rebuilds the product's switch
// tables after saving.
bool ShowBlKindExamDlg(QWidget* owner, const QString& kinds, bool editable)
{
    return showSetting(TBillKindSetting::Exam, owner, kinds, editable);
}
bool ShowBlKindAttachDlg(QWidget* owner, const QString& kinds, bool editable)
{
    return showSetting(TBillKindSetting::Attach, owner, kinds, editable);
}
// The loaded state is derived, not read from a flag: permission counts as on when TAS085 has no
// row with HandleNo 207 for the kind's object.
bool ShowBlKindPrintAdmissDlg(QWidget* owner, const QString& kinds, bool editable)
{
    return showSetting(TBillKindSetting::PrintAdmiss, owner, kinds, editable);
}

} // namespace orvia::modules::system
